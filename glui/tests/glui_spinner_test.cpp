// The float spinner "Speed" (clamped to 0.5 .. 2.5): typed text, its arrows clicked and held,
// and how the arrows' step follows a spinner's type and range.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>
#include <testsupport/timer_log.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;
using testsupport::TimerCall;

bool repeatArmed() {
    return glui_testing::spinner_repeat_armed();
}

struct Typed {
    const char *name;
    std::string text;
    float expected;
    bool accepted; // the callback runs only for text that is taken
};

std::ostream &operator<<(std::ostream &out, const Typed &t) {
    return out << t.name;
}

class SpinnerTypingTest : public testing::TestWithParam<Typed> {};

TEST_P(SpinnerTypingTest, EnterTakesFiniteNumbersWithinLimits) {
    DemoPanel demo;
    demo.typeIntoSpinner(GetParam().text);
    demo.settle();
    EXPECT_FLOAT_EQ(demo.speed, GetParam().expected);
    EXPECT_EQ(demo.countCalls(DemoPanel::SPEED), GetParam().accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpinnerTypingTest,
    testing::Values(
        Typed{"InRange", "2", 2.0f, true}, Typed{"Fraction", "1.75", 1.75f, true},
        Typed{"Spaces", " 2.25 ", 2.25f, true}, Typed{"AboveClampsToHigh", "5", 2.5f, true},
        Typed{"BelowClampsToLow", "0.1", 0.5f, true},
        Typed{"NegativeClampsToLow", "-3", 0.5f, true},
        Typed{"HugeClampsToHigh", "1e30", 2.5f, true}, Typed{"Letters", "abc", 1.0f, false},
        Typed{"NotANumber", "nan", 1.0f, false}, Typed{"Infinity", "inf", 1.0f, false},
        Typed{"MinusInfinity", "-inf", 1.0f, false}, Typed{"Empty", "", 1.0f, false},
        Typed{"TrailingJunk", "1.5x", 1.0f, false}, Typed{"TooLargeForFloat", "1e60", 1.0f, false},
        Typed{"VeryLong", std::string(300, '7'), 1.0f, false},
        Typed{"LongButFinite", "2." + std::string(60, '0'), 1.0f, false}),
    caseName<Typed>);

TEST(SpinnerTest, RefusedTextLeavesTheFieldWorking) {
    DemoPanel demo;
    demo.typeIntoSpinner("abc");
    demo.typeIntoSpinner("2");
    demo.settle();
    EXPECT_FLOAT_EQ(demo.speed, 2.0f);
}

TEST(SpinnerTest, LeavingTheFieldTakesTheText) {
    DemoPanel demo;
    demo.click(demo.speedSpinner, "field");
    demo.x.type("2");
    demo.settle(); // a click on another control
    EXPECT_FLOAT_EQ(demo.speed, 2.0f);
}

// Keys go to the window under the pointer, so the pointer moving off the panel ends the typing.
TEST(SpinnerTest, ThePointerLeavingThePanelTakesTheText) {
    DemoPanel demo;
    demo.click(demo.speedSpinner, "field");
    demo.x.type("2");
    demo.x.moveTo(demo.xWindow, DemoPanel::WIDTH - 20, DemoPanel::HEIGHT / 2);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed == 2.0f; })) << "Speed is " << demo.speed;
}

// An arrow worked from a typed start; expected is the value after one click, or where a hold
// ends.
struct ArrowCase {
    const char *name;
    std::string start;
    const char *arrow;
    float expected;
};

std::ostream &operator<<(std::ostream &out, const ArrowCase &a) {
    return out << a.name;
}

class SpinnerArrowTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(SpinnerArrowTest, ClickStepsOnceWithinLimits) {
    DemoPanel demo;
    demo.typeIntoSpinner(GetParam().start);
    demo.click(demo.speedSpinner, GetParam().arrow);
    demo.settle();
    // The repeat tick armed by the press finds the arrow released and steps nothing.
    ASSERT_TRUE(demo.pumpUntil([] { return !repeatArmed(); }));
    EXPECT_NEAR(demo.speed, GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Arrows, SpinnerArrowTest,
                         testing::Values(ArrowCase{"Up", "1", "up", 1.1f},
                                         ArrowCase{"Down", "1", "down", 0.9f},
                                         ArrowCase{"UpAtHigh", "2.5", "up", 2.5f},
                                         ArrowCase{"DownAtLow", "0.5", "down", 0.5f}),
                         caseName<ArrowCase>);

// Disabled: the field's box in the panel's grey, the value and the label grey 102 over a white
// shadow, the arrows greyed; a click steps nothing; enable() brings the white box back.
TEST(SpinnerTest, DisabledLooksGreyAndStepsNothing) {
    DemoPanel demo;
    const Rect field = demo.rect(demo.speedSpinner, "field"),
               up = demo.rect(demo.speedSpinner, "up"), whole = demo.rect(demo.speedSpinner);
    const testsupport::Rgb grey{testsupport::GLUI_DISABLED_TEXT, testsupport::GLUI_DISABLED_TEXT,
                                testsupport::GLUI_DISABLED_TEXT},
        white{255, 255, 255};
    auto greys = [&](const testsupport::Image &im, const Rect &r) {
        return testsupport::countPixels(
            im, [&](testsupport::Rgb c) { return c == grey; }, r.x, r.y, r.x + r.w, r.y + r.h);
    };
    const Rect label{whole.x, whole.y, field.x - whole.x, whole.h};
    const int insideX = field.x + field.w - 6;
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.grab().at(insideX, field.centerY()) == white; }));
    demo.speedSpinner->disable();
    testsupport::Image im;
    ASSERT_TRUE(demo.pumpUntil([&] {
        im = demo.grab();
        return im.at(insideX, field.centerY()).r == testsupport::GLUI_DISABLED_BOX;
    })) << "the field's box is not the panel's grey";
    EXPECT_GT(greys(im, field), 0) << "the value is not greyed";
    EXPECT_GT(greys(im, up), 0) << "the arrows are not greyed";
    EXPECT_GT(greys(im, label), 0) << "the label is not greyed";
    EXPECT_EQ(
        testsupport::countPixels(im, isInk, label.x, label.y, label.x + label.w, label.y + label.h),
        0)
        << "the label still has black ink";
    demo.click(demo.speedSpinner, "up");
    demo.settle();
    EXPECT_EQ(demo.speed, 1.0f);
    EXPECT_EQ(demo.countCalls(DemoPanel::SPEED), 0);
    demo.speedSpinner->enable();
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.grab().at(insideX, field.centerY()) == white; }))
        << "enable() did not bring the white box back";
}

TEST(SpinnerTest, EveryFastArrowClickCounts) {
    DemoPanel demo;
    for (int i = 0; i < 5; ++i)
        demo.click(demo.speedSpinner, "down");
    demo.settle();
    EXPECT_NEAR(demo.speed, 0.5f, 1e-5);
}

// An arrow held down with a real press, released at the end of its scope. While it is held the
// value takes one step for the press and one per repeat tick (while the pointer is on the
// arrow), so each check compares the value against the ticks the toolkit counted.
class HeldArrow {
  public:
    HeldArrow(DemoPanel &demo, const char *arrow)
        : demo(demo), at(demo.rect(demo.speedSpinner, arrow)), start(demo.speed),
          direction(std::string(arrow) == "up" ? 1 : -1), ticksBefore(ticks()) {
        demo.x.moveTo(demo.xWindow, at.centerX(), at.centerY());
        demo.x.press(1);
        EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed != start; }))
            << "the press did not step";
    }
    ~HeldArrow() { release(); }

    void release() {
        if (held)
            demo.x.release(1);
        held = false;
    }
    long ticks() const { return glui_testing::spinner_repeat_ticks(demo.speedSpinner); }
    // Pumps GLUT until the repeat timer has ticked n more times.
    bool waitTicks(long n) {
        const long goal = ticks() + n;
        return demo.pumpUntil([&] { return ticks() >= goal; });
    }
    // The value a press and every tick since, each one step of 0.1, give within the limits.
    float expected() const {
        const double v = start + direction * 0.1 * (1 + ticks() - ticksBefore);
        return (float)std::min(std::max(v, 0.5), 2.5);
    }
    bool matches() const { return std::fabs(demo.speed - expected()) < 1e-4f; }

    DemoPanel &demo;
    const Rect at;
    const float start;
    const int direction;
    const long ticksBefore;
    bool held = true;
};

class SpinnerHoldTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(SpinnerHoldTest, HeldArrowKeepsSteppingUpToTheLimitAndStaysThere) {
    const ArrowCase &h = GetParam();
    DemoPanel demo;
    demo.typeIntoSpinner(h.start);
    demo.settle();
    const int callsBefore = demo.countCalls(DemoPanel::SPEED);
    const int stepsToLimit = (int)std::lround(std::fabs(h.expected - demo.speed) / 0.1f);

    HeldArrow hold(demo, h.arrow);
    bool inStep = true;
    EXPECT_TRUE(demo.pumpUntil([&] {
        inStep = inStep && hold.matches();
        return demo.speed == h.expected;
    })) << "held, the value stopped at "
        << demo.speed;
    EXPECT_TRUE(inStep) << "the value took steps the press and the ticks do not account for";
    // The clamp holds while the ticks go on, and a step that changes nothing calls back nothing.
    ASSERT_TRUE(hold.waitTicks(3));
    EXPECT_FLOAT_EQ(demo.speed, h.expected);
    EXPECT_EQ(demo.countCalls(DemoPanel::SPEED) - callsBefore, stepsToLimit);
}

INSTANTIATE_TEST_SUITE_P(Holds, SpinnerHoldTest,
                         testing::Values(ArrowCase{"Up", "1", "up", 2.5f},
                                         ArrowCase{"Down", "1", "down", 0.5f},
                                         ArrowCase{"UpNearHigh", "2.4", "up", 2.5f},
                                         ArrowCase{"DownNearLow", "0.6", "down", 0.5f}),
                         caseName<ArrowCase>);

TEST(SpinnerTest, PointerMotionOnAHeldArrowAddsNoSteps) {
    DemoPanel demo;
    demo.typeIntoSpinner("0.5");
    demo.settle();
    HeldArrow hold(demo, "up");
    ASSERT_TRUE(hold.waitTicks(2));
    // A burst of 50 motion events, all on the arrow; each draws a frame.
    const long framesBefore = glui_testing::frame_count(demo.glui);
    const int dx = hold.at.w / 2 - 1, dy = hold.at.h / 2 - 1;
    for (int i = 0; i < 50; ++i)
        demo.x.moveTo(demo.xWindow, hold.at.centerX() + (i % 2 ? dx : -dx),
                      hold.at.centerY() + (i % 3 - 1) * dy);
    ASSERT_TRUE(hold.waitTicks(2)) << "the motion stopped the repeat";
    EXPECT_GE(glui_testing::frame_count(demo.glui) - framesBefore, 50)
        << "the motion did not reach the panel while the arrow was held";
    hold.release();
    demo.settle();
    EXPECT_TRUE(hold.matches()) << demo.speed << " after " << hold.ticks() - hold.ticksBefore
                                << " ticks";
}

TEST(SpinnerTest, HeldArrowPausesWhileThePointerIsOffIt) {
    DemoPanel demo;
    HeldArrow hold(demo, "up");
    ASSERT_TRUE(hold.waitTicks(1));
    const Rect field = demo.rect(demo.speedSpinner, "field");
    demo.x.moveTo(demo.xWindow, field.centerX(), field.centerY());
    // GLUT handles the waiting motion before the next timer, so after a tick it is off.
    ASSERT_TRUE(hold.waitTicks(1));
    const float off = demo.speed;
    ASSERT_TRUE(hold.waitTicks(3));
    EXPECT_FLOAT_EQ(demo.speed, off);
    demo.x.moveTo(demo.xWindow, hold.at.centerX(), hold.at.centerY());
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.speed > off; })) << "back on, it stays paused";
}

TEST(SpinnerTest, ReleasedArrowStopsStepping) {
    DemoPanel demo;
    HeldArrow hold(demo, "down");
    ASSERT_TRUE(hold.waitTicks(2));
    hold.release();
    demo.settle();
    // The last tick armed comes after the release, does nothing and arms no other.
    ASSERT_TRUE(demo.pumpUntil([] { return !repeatArmed(); }));
    const float released = demo.speed;
    const long frames = DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    // Several repeat periods with nothing armed, timed by the size watch's ticks: nothing
    // steps and nothing is drawn.
    ASSERT_TRUE(DemoPanel::pumpWatchTicks(3)) << "the size watch does not tick";
    EXPECT_FALSE(repeatArmed());
    EXPECT_FLOAT_EQ(demo.speed, released);
    EXPECT_EQ(glui_testing::frame_count(demo.glui), frames);
}

// The toolkit's watch on the parent's size is the first timer a test process arms: the first
// panel arms it, before any arrow can be pressed.
testsupport::TimerCallback sizeWatch() {
    const auto calls = testsupport::timerCalls();
    return calls.empty() ? nullptr : calls.front().callback;
}

// The arrow-repeat timer's calls from the mark-th call on: all of them but the size watch's.
std::vector<TimerCall> repeatCallsFrom(std::size_t mark) {
    const auto calls = testsupport::timerCalls();
    std::vector<TimerCall> repeat;
    for (std::size_t i = mark; i < calls.size(); ++i)
        if (calls[i].callback != sizeWatch())
            repeat.push_back(calls[i]);
    return repeat;
}

bool hasFired(int id) {
    return testsupport::timerCalls()[static_cast<std::size_t>(id) - 1].fired;
}

TEST(SpinnerTimerTest, HoldArmsTheDelayThenTheIntervalPerTickAndTheReleaseNothingMore) {
    DemoPanel demo;
    ASSERT_NE(sizeWatch(), nullptr) << "the panel armed no size watch";
    const std::size_t mark = testsupport::timerCalls().size();
    HeldArrow hold(demo, "up");
    std::vector<TimerCall> repeat = repeatCallsFrom(mark);
    ASSERT_FALSE(repeat.empty()) << "the press armed no timer";
    EXPECT_EQ(repeat[0].ms, 300u) << "the delay before the first repeat";
    EXPECT_EQ(repeat[0].armedBy, 0) << "not armed by the press";

    ASSERT_TRUE(hold.waitTicks(10));
    repeat = repeatCallsFrom(mark);
    // Each tick that found the arrow held armed the next one, and nothing else armed any.
    EXPECT_EQ(repeat.size(), 1u + static_cast<std::size_t>(hold.ticks() - hold.ticksBefore))
        << testsupport::describeTimerCalls(repeat);
    for (std::size_t i = 1; i < repeat.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "repeat call " << i);
        EXPECT_EQ(repeat[i].ms, 100u) << "the interval between repeats";
        EXPECT_EQ(repeat[i].armedBy, repeat[i - 1].id);
    }

    hold.release();
    demo.settle();
    const std::size_t released = repeatCallsFrom(mark).size();
    // The tick armed last comes after the release, and arms nothing.
    ASSERT_TRUE(demo.pumpUntil([&] {
        const auto repeat = repeatCallsFrom(mark);
        return !repeat.empty() && repeat.back().fired;
    }));
    EXPECT_EQ(repeatCallsFrom(mark).size(), released)
        << testsupport::describeTimerCalls(repeatCallsFrom(mark));
}

TEST(SpinnerTimerTest, TickArmedForAnEarlierHoldStepsNothing) {
    // Press, release and press again before the first press's tick has come: GLUT cannot take
    // that tick back, so it comes during the second hold and must leave it to its own ticks.
    for (int attempt = 1;; ++attempt) {
        DemoPanel demo;
        const Rect up = demo.rect(demo.speedSpinner, "up");
        const std::size_t mark = testsupport::timerCalls().size();
        auto pressesArmed = [&] { return testsupport::callsArmedBy(repeatCallsFrom(mark), 0); };
        demo.x.moveTo(demo.xWindow, up.centerX(), up.centerY());
        demo.x.press(1);
        ASSERT_TRUE(demo.pumpUntil([&] { return pressesArmed().size() == 1; }));
        demo.x.release(1);
        demo.x.press(1);
        ASSERT_TRUE(demo.pumpUntil([&] { return pressesArmed().size() == 2; }))
            << "the second press armed no timer";
        const TimerCall stale = pressesArmed()[0], second = pressesArmed()[1];
        if (stale.fired) {
            // The first tick came before the second press was handled: a slow machine. Again.
            demo.x.release(1);
            ASSERT_LT(attempt, 5) << "the first hold's tick always came before the second press";
            continue;
        }
        const float pressed = demo.speed;
        EXPECT_NEAR(pressed, 1.2f, 1e-5) << "one step per press";
        EXPECT_EQ(second.ms, 300u);

        // The second hold's ticks, each armed by the one before, step once each.
        auto secondsTicks = [&] {
            long fired = 0;
            for (int id = second.id; id != 0;) {
                if (!hasFired(id))
                    break;
                ++fired;
                const auto next = testsupport::callsArmedBy(testsupport::timerCalls(), id);
                id = next.empty() ? 0 : next.front().id;
            }
            return fired;
        };

        // The second hold's own first tick is due soon after the stale one and may come in
        // the same pump: only its steps may show.
        ASSERT_TRUE(demo.pumpUntil([&] { return hasFired(stale.id); }));
        EXPECT_NEAR(demo.speed, pressed + 0.1f * (float)secondsTicks(), 1e-4)
            << "the earlier hold's tick stepped";
        EXPECT_TRUE(testsupport::callsArmedBy(testsupport::timerCalls(), stale.id).empty())
            << "the earlier hold's tick armed another";
        ASSERT_TRUE(demo.pumpUntil([&] { return secondsTicks() >= 3; }));
        EXPECT_NEAR(demo.speed, pressed + 0.1f * (float)secondsTicks(), 1e-4);
        demo.x.release(1);
        demo.settle();
        return;
    }
}

// A spinner of each type and range, added to the demo panel, clicked up once and down twice.
struct Range {
    const char *name;
    bool isInt;
    bool limited;
    double low, high, start, step;
};

std::ostream &operator<<(std::ostream &out, const Range &r) {
    return out << r.name;
}

class SpinnerStepTest : public testing::TestWithParam<Range> {};

TEST_P(SpinnerStepTest, ArrowStepFollowsTypeAndRange) {
    const Range &r = GetParam();
    DemoPanel demo;
    float f = (float)r.start;
    int i = (int)r.start;
    GLUI_Spinner *probe = demo.glui->add_spinner(
        "Probe", r.isInt ? GLUI_SPINNER_INT : GLUI_SPINNER_FLOAT, r.isInt ? (void *)&i : &f);
    if (r.limited && r.isInt)
        probe->set_int_limits((int)r.low, (int)r.high);
    else if (r.limited)
        probe->set_float_limits((float)r.low, (float)r.high);
    auto value = [&] { return r.isInt ? (double)i : (double)f; };
    // Drawn where the layout puts it once the panel has drawn again.
    const long frames = glui_testing::frame_count(demo.glui);
    ASSERT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > frames; }));

    demo.click(probe, "up");
    demo.settle();
    EXPECT_NEAR(value(), r.start + r.step, 1e-4 * r.step);
    demo.click(probe, "down");
    demo.click(probe, "down");
    demo.settle();
    EXPECT_NEAR(value(), r.start - r.step, 1e-4 * r.step);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SpinnerStepTest,
    testing::Values(Range{"FloatSpeedRange", false, true, 0.5, 2.5, 1.0, 0.1},
                    Range{"FloatUnit", false, true, 0.0, 1.0, 0.5, 0.01},
                    Range{"FloatHundred", false, true, 0.0, 100.0, 50.0, 1.0},
                    Range{"FloatWide", false, true, -1000.0, 1000.0, 0.0, 100.0},
                    Range{"FloatNarrowStepsByTheLeastShown", false, true, 0.0, 0.01, 0.005, 0.001},
                    Range{"FloatUnlimited", false, false, 0.0, 0.0, 1.0, 0.1},
                    Range{"IntWide", true, true, 0.0, 1000.0, 500.0, 1.0},
                    Range{"IntUnlimited", true, false, 0.0, 0.0, 5.0, 1.0}),
    caseName<Range>);

} // namespace
