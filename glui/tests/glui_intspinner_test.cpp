// The int spinner, added below the demo panel's controls: a click on an arrow steps exactly
// once, a held arrow repeats at once and quickly, a drag from it moves the value, CLAMP and
// WRAP at their ends, the arrow keys, typing into its field, and its layout.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>
#include <testsupport/timer_log.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;

constexpr int SPIN = 41;

int spinCalls = 0;
void countSpin(int id) {
    if (id == SPIN)
        ++spinCalls;
}

class IntSpinnerPanel {
  public:
    explicit IntSpinnerPanel(int start = 0, const char *label = "SpI") : value(start) {
        spinCalls = 0;
        spinner = demo.glui->add_spinner(label, GLUI_SPINNER_INT, &value, SPIN, countSpin);
        const long frames = glui_testing::frame_count(demo.glui);
        EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > frames; }));
    }
    void clicks(const char *arrow, int n) {
        for (int i = 0; i < n; ++i)
            demo.click(spinner, arrow);
        demo.settle();
        EXPECT_TRUE(demo.pumpUntil([] { return !glui_testing::spinner_repeat_armed(); }));
    }

    // A click in the field, its text cleared (Ctrl+U) and the text typed, not yet taken.
    void typeIntoField(const std::string &text) {
        const Rect box = demo.rect(spinner, "field");
        demo.x.click(demo.xWindow, box.x + box.w - 4, box.centerY());
        demo.x.ctrlKey(XK_u);
        demo.x.type(text);
    }

    DemoPanel demo;
    int value;
    GLUI_Spinner *spinner = nullptr;
};

// Clicks from a start, with limits, and where they end; the callback runs once for each click
// that changed the value.
struct ClickRow {
    const char *name;
    int limitType; // -1: no limits set
    int start;
    const char *arrow;
    int clicks;
    int expected;
    int calls;
};

std::ostream &operator<<(std::ostream &out, const ClickRow &r) {
    return out << r.name;
}

class IntSpinnerClickTest : public testing::TestWithParam<ClickRow> {};

TEST_P(IntSpinnerClickTest, EachClickStepsOnce) {
    const ClickRow &row = GetParam();
    IntSpinnerPanel panel(row.start);
    if (row.limitType >= 0)
        panel.spinner->set_int_limits(0, 5, row.limitType);
    panel.clicks(row.arrow, row.clicks);
    EXPECT_EQ(panel.value, row.expected);
    EXPECT_EQ(spinCalls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, IntSpinnerClickTest,
    testing::Values(
        // GLUI's clicks show 1, 2, 4, 5, 7: it steps an inner float by about 1.4.
        ClickRow{"UpAddsExactlyOne", -1, 0, "up", 5, 5, 5},
        ClickRow{"DownSubtractsOne", -1, 0, "down", 3, -3, 3},
        // At a CLAMP limit, GLUI runs the callback for a click that changes nothing.
        ClickRow{"ClampStopsAtTheTop", GLUI_LIMIT_CLAMP, 3, "up", 4, 5, 2},
        ClickRow{"ClampStopsAtTheBottom", GLUI_LIMIT_CLAMP, 1, "down", 3, 0, 1},
        // GLUI's WRAP(0, 5) cycles 0 to 4 and never shows 5.
        ClickRow{"WrapReachesTheTop", GLUI_LIMIT_WRAP, 3, "up", 2, 5, 2},
        ClickRow{"WrapComesRoundUp", GLUI_LIMIT_WRAP, 4, "up", 3, 1, 3},
        ClickRow{"WrapComesRoundDown", GLUI_LIMIT_WRAP, 1, "down", 2, 5, 2}),
    caseName<ClickRow>);

// At the ends of int a step stops there (no limits, CLAMP over the whole range) or comes
// round to the other end (WRAP over the whole range), by every gesture that steps: a click,
// the Up and Down keys, a held arrow's repeat and a drag from an arrow.
enum class Gesture { Click, Key, Hold, Drag };

struct EndRow {
    const char *name;
    int limitType; // -1: no limits set; else over INT_MIN .. INT_MAX
    int start;
    bool up;
    Gesture gesture;
    int expected;
};

std::ostream &operator<<(std::ostream &out, const EndRow &r) {
    return out << r.name;
}

class IntSpinnerEndsTest : public testing::TestWithParam<EndRow> {};

TEST_P(IntSpinnerEndsTest, AStepPastTheEndsOfIntStopsOrWraps) {
    const EndRow &row = GetParam();
    IntSpinnerPanel panel(row.start);
    if (row.limitType >= 0)
        panel.spinner->set_int_limits(INT_MIN, INT_MAX, row.limitType);
    const char *arrow = row.up ? "up" : "down";
    const Rect r = panel.demo.rect(panel.spinner, arrow);
    DemoPanel &demo = panel.demo;
    switch (row.gesture) {
    case Gesture::Click:
        panel.clicks(arrow, 1);
        break;
    case Gesture::Key:
        // A click on the other arrow gives the arrows the focus and steps back first; three
        // keys then take the value one past where it was.
        demo.click(panel.spinner, row.up ? "down" : "up");
        for (int i = 0; i < 3; ++i)
            demo.x.key(row.up ? XK_Up : XK_Down);
        break;
    case Gesture::Hold:
        demo.x.moveTo(demo.xWindow, r.centerX(), r.centerY());
        demo.x.press(1);
        ASSERT_TRUE(
            demo.pumpUntil([&] { return glui_testing::spinner_repeat_ticks(panel.spinner) >= 3; }));
        demo.x.release(1);
        break;
    case Gesture::Drag: {
        // 20 pixels take the value 8 on from where the press left it.
        const int dy = row.up ? -20 : 20;
        demo.x.moveTo(demo.xWindow, r.centerX(), r.centerY());
        demo.x.press(1);
        demo.x.moveTo(demo.xWindow, r.centerX(), r.centerY() + dy / 20);
        demo.x.moveTo(demo.xWindow, r.centerX(), r.centerY() + dy);
        break;
    }
    }
    EXPECT_TRUE(demo.pumpUntil([&] { return panel.value == row.expected; }))
        << panel.value << ", not " << row.expected;
    demo.x.release(1);
    demo.settle();
    EXPECT_EQ(panel.value, row.expected);
    EXPECT_EQ(panel.spinner->get_int_val(), row.expected);
}

constexpr int NONE = -1;

INSTANTIATE_TEST_SUITE_P(
    Ends, IntSpinnerEndsTest,
    testing::Values(
        EndRow{"ClickUpStopsAtMax", NONE, INT_MAX, true, Gesture::Click, INT_MAX},
        EndRow{"ClickDownStopsAtMin", NONE, INT_MIN, false, Gesture::Click, INT_MIN},
        EndRow{"KeyUpStopsAtMax", NONE, INT_MAX, true, Gesture::Key, INT_MAX},
        EndRow{"KeyDownStopsAtMin", NONE, INT_MIN, false, Gesture::Key, INT_MIN},
        EndRow{"HeldUpStopsAtMax", NONE, INT_MAX - 1, true, Gesture::Hold, INT_MAX},
        EndRow{"HeldDownStopsAtMin", NONE, INT_MIN + 1, false, Gesture::Hold, INT_MIN},
        EndRow{"DragUpStopsAtMax", NONE, INT_MAX - 3, true, Gesture::Drag, INT_MAX},
        EndRow{"DragDownStopsAtMin", NONE, INT_MIN + 3, false, Gesture::Drag, INT_MIN},
        EndRow{"ClampClickUpStopsAtMax", GLUI_LIMIT_CLAMP, INT_MAX, true, Gesture::Click, INT_MAX},
        EndRow{"ClampHeldDownStopsAtMin", GLUI_LIMIT_CLAMP, INT_MIN, false, Gesture::Hold, INT_MIN},
        EndRow{"WrapClickUpComesRoundToMin", GLUI_LIMIT_WRAP, INT_MAX, true, Gesture::Click,
               INT_MIN},
        EndRow{"WrapClickDownComesRoundToMax", GLUI_LIMIT_WRAP, INT_MIN, false, Gesture::Click,
               INT_MAX},
        EndRow{"WrapKeyUpComesRoundToMin", GLUI_LIMIT_WRAP, INT_MAX - 1, true, Gesture::Key,
               INT_MIN},
        EndRow{"WrapDragUpComesRound", GLUI_LIMIT_WRAP, INT_MAX - 1, true, Gesture::Drag,
               INT_MIN + 7}),
    caseName<EndRow>);

// As typed: the largest int taken by Return, then a click on the up arrow keeps it.
TEST(IntSpinnerTest, TheLargestIntTypedStaysThereAfterAClickUp) {
    IntSpinnerPanel panel;
    panel.typeIntoField("2147483647");
    panel.demo.x.key(XK_Return);
    ASSERT_TRUE(panel.demo.pumpUntil([&] { return panel.value == INT_MAX; })) << panel.value;
    panel.clicks("up", 1);
    EXPECT_EQ(panel.value, INT_MAX);
    EXPECT_EQ(panel.spinner->get_text(), "2147483647");
}

// A held arrow steps at once and then every 16 ms (about 60 a second), one step a tick.
TEST(IntSpinnerTest, HeldArrowRepeatsAtOnceAndQuickly) {
    IntSpinnerPanel panel;
    const std::size_t mark = testsupport::timerCalls().size();
    const Rect up = panel.demo.rect(panel.spinner, "up");
    panel.demo.x.moveTo(panel.demo.xWindow, up.centerX(), up.centerY());
    panel.demo.x.press(1);
    ASSERT_TRUE(panel.demo.pumpUntil(
        [&] { return glui_testing::spinner_repeat_ticks(panel.spinner) >= 5; }));
    panel.demo.x.release(1);
    panel.demo.settle();
    const long ticks = glui_testing::spinner_repeat_ticks(panel.spinner);
    EXPECT_EQ(panel.value, 1 + ticks) << "one step for the press and one a tick";
    const auto calls = testsupport::timerCalls();
    bool armedAt16 = false;
    for (std::size_t i = mark; i < calls.size(); ++i)
        armedAt16 = armedAt16 || calls[i].ms == 16u;
    EXPECT_TRUE(armedAt16) << testsupport::describeTimerCalls(calls);
}

// A drag up from the arrow adds two fifths of a pixel, and stops the repeat.
TEST(IntSpinnerTest, DragFromTheArrowMovesTheValueAndStopsTheRepeat) {
    IntSpinnerPanel panel;
    const Rect up = panel.demo.rect(panel.spinner, "up");
    panel.demo.x.moveTo(panel.demo.xWindow, up.centerX(), up.centerY());
    panel.demo.x.press(1);
    // One pixel up starts the drag (no whole unit yet); the value then holds still.
    panel.demo.x.moveTo(panel.demo.xWindow, up.centerX(), up.centerY() - 1);
    const long atDragStart = DemoPanel::quietValue([&] { return (long)panel.value; });
    panel.demo.x.moveTo(panel.demo.xWindow, up.centerX(), up.centerY() - 11);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.value == atDragStart + 4; }))
        << "after 11 pixels up: " << panel.value << ", from " << atDragStart;
    panel.demo.x.moveTo(panel.demo.xWindow, up.centerX(), up.centerY() + 10);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.value == atDragStart - 4; }))
        << "after 10 pixels down: " << panel.value << ", from " << atDragStart;
    EXPECT_EQ(DemoPanel::quietValue([&] { return (long)panel.value; }), atDragStart - 4)
        << "the repeat went on during the drag";
    panel.demo.x.release(1);
    panel.demo.settle();
}

// Sideways, the pointer starts no drag: the held arrow goes on repeating.
TEST(IntSpinnerTest, ASidewaysDragLeavesTheRepeatGoing) {
    IntSpinnerPanel panel;
    const Rect up = panel.demo.rect(panel.spinner, "up");
    panel.demo.x.moveTo(panel.demo.xWindow, up.x + 1, up.centerY());
    panel.demo.x.press(1);
    panel.demo.x.moveTo(panel.demo.xWindow, up.x + up.w - 2, up.centerY());
    const long ticks = glui_testing::spinner_repeat_ticks(panel.spinner);
    EXPECT_TRUE(panel.demo.pumpUntil(
        [&] { return glui_testing::spinner_repeat_ticks(panel.spinner) >= ticks + 3; }));
    panel.demo.x.release(1);
    panel.demo.settle();
    EXPECT_EQ(panel.value, 1 + glui_testing::spinner_repeat_ticks(panel.spinner))
        << "one step for the press and one a tick";
}

TEST(IntSpinnerTest, UpAndDownKeysStepByOne) {
    IntSpinnerPanel panel(10);
    panel.clicks("up", 1);
    panel.demo.click(panel.spinner, "up");
    panel.demo.x.key(XK_Up);
    panel.demo.x.key(XK_Up);
    panel.demo.x.key(XK_Down);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.value == 13; })) << panel.value;
}

TEST(IntSpinnerTest, ItsFieldTakesTypingAsAnIntEditText) {
    IntSpinnerPanel panel;
    panel.typeIntoField("1.5");
    panel.demo.x.key(XK_Return);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.value == 15; })) << panel.value;
    EXPECT_EQ(spinCalls, 1);
    panel.demo.x.type("-7");
    panel.demo.x.key(XK_Tab);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.value == -7; })) << panel.value;
    EXPECT_EQ(spinCalls, 2);
}

// Pixels of the disabled text's grey in the up arrow: its triangle, greyed.
int greyedPixels(IntSpinnerPanel &panel) {
    const Rect up = panel.demo.rect(panel.spinner, "up");
    const testsupport::Image img = panel.demo.grab();
    int n = 0;
    for (int x = up.x; x < up.x + up.w; ++x)
        for (int y = up.y; y < up.y + up.h; ++y)
            n += img.at(x, y).r == testsupport::GLUI_DISABLED_TEXT;
    return n;
}

TEST(IntSpinnerTest, DisabledArrowsAreGreyedAndStepNothing) {
    IntSpinnerPanel panel(3);
    EXPECT_EQ(greyedPixels(panel), 0);
    panel.spinner->disable();
    const long frames = glui_testing::frame_count(panel.demo.glui);
    ASSERT_TRUE(
        panel.demo.pumpUntil([&] { return glui_testing::frame_count(panel.demo.glui) > frames; }));
    EXPECT_GT(greyedPixels(panel), 0) << "the arrows are not greyed";
    panel.clicks("up", 2);
    EXPECT_EQ(panel.value, 3);
    EXPECT_EQ(spinCalls, 0);
    panel.spinner->enable();
    panel.clicks("up", 1);
    EXPECT_EQ(panel.value, 4);
}

TEST(IntSpinnerTest, AnArrowClickedAfterTypingStepsFromTheTypedValue) {
    IntSpinnerPanel panel;
    panel.typeIntoField("7");
    panel.clicks("up", 1);
    EXPECT_EQ(panel.value, 8);
}

TEST(IntSpinnerLayoutTest, FieldAndArrowsWhereGluisAre) {
    IntSpinnerPanel panel;
    const Rect r = panel.demo.rect(panel.spinner);
    const auto &row = testsupport::GLUI_LAYOUT_ROWS[5];
    ASSERT_STREQ(row.name, "IntSpinner");
    EXPECT_EQ(r.w, row.layout.w);
    EXPECT_EQ(r.h, row.layout.h);
    const Rect box = panel.demo.rect(panel.spinner, "field");
    EXPECT_EQ(box.x - r.x, testsupport::GLUI_EDITTEXT_BOX_FROM);
    const Rect up = panel.demo.rect(panel.spinner, "up"),
               down = panel.demo.rect(panel.spinner, "down");
    EXPECT_EQ(up.x - r.x, testsupport::GLUI_SPINNER_ARROWS_FROM);
    EXPECT_EQ(up.x + up.w - 1 - r.x, testsupport::GLUI_SPINNER_ARROWS_TO);
    EXPECT_EQ(up.y - r.y, testsupport::GLUI_SPINNER_ARROWS_TOP);
    EXPECT_EQ(up.h, testsupport::GLUI_SPINNER_UP_ARROW_H);
    EXPECT_EQ(down.y + down.h - 1 - r.y, testsupport::GLUI_SPINNER_ARROWS_BOTTOM);

    GLUI_Spinner *longer =
        panel.demo.glui->add_spinner(testsupport::GLUI_EDITTEXT_LONG_LABEL.label, GLUI_SPINNER_INT);
    const long frames = glui_testing::frame_count(panel.demo.glui);
    ASSERT_TRUE(
        panel.demo.pumpUntil([&] { return glui_testing::frame_count(panel.demo.glui) > frames; }));
    const Rect lr = panel.demo.rect(longer), lbox = panel.demo.rect(longer, "field");
    const Rect lup = panel.demo.rect(longer, "up");
    // The field's control ends where the arrows' gap begins.
    EXPECT_EQ(lup.x - 3 - lbox.x, testsupport::GLUI_SPINNER_MIN_BOX);
    EXPECT_EQ(lbox.x - lr.x, testsupport::GLUI_EDITTEXT_LONG_LABEL.boxFrom);
}

} // namespace
