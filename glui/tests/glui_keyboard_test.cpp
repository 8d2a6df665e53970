// The panel worked from the keyboard, with real key events (XTest) and the pointer resting
// over the panel, as keys reach it: Tab and Shift+Tab through the focus stops, Space on each
// kind of control, the arrow keys on the arcball, the pad and the spinner, typing into the
// spinner's field, and the focus mark on screen.
#include "demo_panel.h"

#include <testsupport/glui_measured.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;
using testsupport::Image;
using testsupport::Rgb;

struct Stop {
    GLUI_Control *control; // null: no control has the focus
    int stop;
};

std::string describe(GLUI_Control *control, int stop) {
    if (!control)
        return "nothing";
    return std::string("'") + control->get_name() + "'" + (stop ? " (its field)" : "");
}

class Keyboard {
  public:
    // Starts with no control focused.
    explicit Keyboard(DemoPanel &demo) : demo(demo) {
        // Under the last control: keys go to the window under the pointer.
        const Rect last = demo.rect(demo.marker);
        demo.x.moveTo(demo.xWindow, last.x + 4, last.y + last.h + 20);
        // The demo's settle() clicked "Marker", the last stop; the stop after it is none.
        tab();
        EXPECT_TRUE(focusIs({nullptr, 0}));
    }

    void tab(int n = 1) {
        for (int i = 0; i < n; ++i)
            demo.x.key(XK_Tab);
    }
    void backTab(int n = 1) {
        for (int i = 0; i < n; ++i)
            demo.x.shiftKey(XK_Tab);
    }
    void press(KeySym key, int n = 1) {
        for (int i = 0; i < n; ++i)
            demo.x.key(key);
    }
    // Waits for the focus to be at want; false (with a message) if it never comes there.
    testing::AssertionResult focusIs(const Stop &want) {
        GLUI_Control *now = nullptr;
        int stop = 0;
        const bool came = demo.pumpUntil([&] {
            now = glui_testing::focused_control(demo.glui, &stop);
            return now == want.control && (!now || stop == want.stop);
        });
        if (came)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the focus is on " << describe(now, stop)
                                           << ", not on " << describe(want.control, want.stop);
    }

    DemoPanel &demo;
};

// The demo's stops in Tab order: each control once, the spinner twice (arrows, field).
std::vector<Stop> tabOrder(DemoPanel &d) {
    return {{d.fire, 0},  {d.armedBox, 0},     {d.tools, 0},        {d.turn, 0},  {d.move, 0},
            {d.inner, 0}, {d.speedSpinner, 0}, {d.speedSpinner, 1}, {d.marker, 0}};
}

TEST(FocusTest, TabWalksEveryStopInLayoutOrderThenNoneThenWraps) {
    DemoPanel demo;
    Keyboard keys(demo);
    int n = 0;
    for (const Stop &s : tabOrder(demo)) {
        keys.tab();
        ++n;
        ASSERT_TRUE(keys.focusIs(s)) << "after " << n << " Tabs";
    }
    keys.tab();
    ASSERT_TRUE(keys.focusIs({nullptr, 0})) << "after the last stop";
    keys.tab();
    EXPECT_TRUE(keys.focusIs({demo.fire, 0})) << "no wrap to the first stop";
}

TEST(FocusTest, ShiftTabWalksTheSameStopsBackwards) {
    DemoPanel demo;
    Keyboard keys(demo);
    std::vector<Stop> order = tabOrder(demo);
    for (auto s = order.rbegin(); s != order.rend(); ++s) {
        keys.backTab();
        ASSERT_TRUE(keys.focusIs(*s)) << "Shift+Tab from the start";
    }
    keys.backTab();
    ASSERT_TRUE(keys.focusIs({nullptr, 0}));
    // Forwards and back again in the middle.
    keys.tab(4);
    ASSERT_TRUE(keys.focusIs({demo.turn, 0}));
    keys.backTab();
    EXPECT_TRUE(keys.focusIs({demo.tools, 0}));
}

// The other kinds, added after the demo's "Marker": an edit text one stop, an int spinner two,
// each radio button one, a list box and a one-axis pad one each; static text, separator, panel
// and column none, nor a disabled control. Then the stop with nothing focused, the wrap, and
// Shift+Tab back over the same stops.
TEST(FocusTest, EveryKindsStopsInCreationOrder) {
    DemoPanel demo;
    GLUI *g = demo.glui;
    static int radio = 0, listed = 0, ints = 0;
    static float along = 0.0f;
    g->add_statictext("Static");
    g->add_separator();
    GLUI_EditText *edit = g->add_edittext("Txt");
    GLUI_Spinner *spin = g->add_spinner("SpI", GLUI_SPINNER_INT, &ints);
    GLUI_RadioGroup *group = g->add_radiogroup(&radio);
    std::vector<GLUI_Control *> buttons;
    for (const char *name : {"R0", "R1", "R2"})
        buttons.push_back(g->add_radiobutton_to_group(group, name));
    GLUI_Listbox *list = g->add_listbox("Lst", &listed);
    list->add_item(1, "One");
    GLUI_Panel *panel = g->add_panel("P");
    GLUI_Button *inPanel = g->add_button_to_panel(panel, "InP");
    g->add_edittext("Off")->disable();
    g->add_column();
    GLUI_Translation *pad = g->add_translation("TrX", GLUI_TRANSLATION_X, &along);
    const std::vector<Stop> order = {
        {demo.marker, 0}, {edit, 0}, {spin, 0},    {spin, 1}, {buttons[0], 0}, {buttons[1], 0},
        {buttons[2], 0},  {list, 0}, {inPanel, 0}, {pad, 0},  {nullptr, 0},    {demo.fire, 0}};
    auto focusIs = [&](const Stop &want) {
        GLUI_Control *now = nullptr;
        int stop = 0;
        const bool came = demo.pumpUntil([&] {
            now = glui_testing::focused_control(g, &stop);
            return now == want.control && (!now || stop == want.stop);
        });
        return came ? testing::AssertionSuccess()
                    : testing::AssertionFailure()
                          << "the focus is on " << describe(now, stop) << ", not on "
                          << describe(want.control, want.stop);
    };
    // The pointer over the panel, where keys go; settle() leaves "Marker" focused.
    const Rect marker = demo.rect(demo.marker);
    demo.x.moveTo(demo.xWindow, marker.x + 4, marker.y + marker.h + 2);
    demo.settle();
    ASSERT_TRUE(focusIs(order.front()));
    for (size_t i = 1; i < order.size(); ++i) {
        demo.x.key(XK_Tab);
        ASSERT_TRUE(focusIs(order[i])) << "Tab " << i;
    }
    for (size_t i = order.size() - 1; i-- > 0;) {
        demo.x.shiftKey(XK_Tab);
        ASSERT_TRUE(focusIs(order[i])) << "Shift+Tab back to stop " << i;
    }
}

TEST(FocusTest, AClosedRolloutsControlsAreNoStops) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(3);
    ASSERT_TRUE(keys.focusIs({demo.tools, 0}));
    keys.press(XK_space);
    ASSERT_TRUE(demo.pumpUntil([&] { return !demo.shown(demo.inner); }))
        << "Space did not close the rollout";
    keys.tab();
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 0}));
    keys.backTab(2);
    EXPECT_TRUE(keys.focusIs({demo.armedBox, 0}));
}

TEST(FocusTest, AClickGivesTheFocusAndTabGoesOnFromThere) {
    DemoPanel demo;
    Keyboard keys(demo);
    demo.click(demo.inner);
    ASSERT_TRUE(keys.focusIs({demo.inner, 0}));
    keys.tab();
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 0}));
    demo.drag(demo.move, "pad", 3, 0);
    ASSERT_TRUE(keys.focusIs({demo.move, 0}));
    demo.click(demo.speedSpinner, "field");
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    keys.backTab();
    EXPECT_TRUE(keys.focusIs({demo.speedSpinner, 0}));
}

// The keys with Caps Lock or Num Lock on work as with no lock: X reports the lock among the
// modifiers of every key, and Shift+Tab's rebinding has to allow for it.
struct LockCase {
    const char *name;
    KeySym lock;
    int tabs, backTabs; // from no focus
    bool space;         // then Space
    int armed;          // Armed's value afterwards
};

std::ostream &operator<<(std::ostream &out, const LockCase &c) {
    return out << c.name;
}

class LockTest : public testing::TestWithParam<LockCase> {};

TEST_P(LockTest, KeysWorkWithALockOn) {
    const LockCase &c = GetParam();
    DemoPanel demo;
    Keyboard keys(demo);
    demo.x.setLock(c.lock, true);
    struct Unlock {
        testsupport::XSession &x;
        KeySym lock;
        ~Unlock() { x.setLock(lock, false); }
    } unlock{demo.x, c.lock};
    keys.tab(c.tabs);
    keys.backTab(c.backTabs);
    const std::vector<Stop> order = tabOrder(demo);
    const Stop want = c.tabs ? order[c.tabs - 1] : order[order.size() - c.backTabs];
    EXPECT_TRUE(keys.focusIs(want)) << c.tabs << " Tabs and " << c.backTabs << " Shift+Tabs";
    if (c.space) {
        keys.press(XK_space);
        EXPECT_TRUE(demo.pumpUntil([&] { return demo.armed == c.armed; }))
            << "Space left Armed at " << demo.armed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockTest,
    testing::Values(LockCase{"TabWithNumLock", XK_Num_Lock, 1, 0, false, 1},
                    LockCase{"ShiftTabWithNumLock", XK_Num_Lock, 0, 1, false, 1},
                    LockCase{"SpaceOnACheckBoxWithNumLock", XK_Num_Lock, 2, 0, true, 0},
                    LockCase{"TabWithCapsLock", XK_Caps_Lock, 1, 0, false, 1},
                    LockCase{"ShiftTabWithCapsLock", XK_Caps_Lock, 0, 1, false, 1},
                    LockCase{"SpaceOnACheckBoxWithCapsLock", XK_Caps_Lock, 2, 0, true, 0}),
    caseName<LockCase>);

// What Space (or Return) does at a stop, reached by Tabs from the start.
struct SpaceCase {
    const char *name;
    int tabs;
    KeySym key;
    int fire, armed, inner; // calls of Fire's callback, Armed's value, Inner shown
};

std::ostream &operator<<(std::ostream &out, const SpaceCase &c) {
    return out << c.name;
}

class SpaceTest : public testing::TestWithParam<SpaceCase> {};

TEST_P(SpaceTest, SpaceWorksTheFocusedControl) {
    const SpaceCase &c = GetParam();
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(c.tabs);
    keys.press(c.key);
    // Waits for what is to happen, or (for nothing) for the marker's click to be handled.
    demo.pumpUntil([&] {
        return demo.countCalls(DemoPanel::FIRE) == c.fire && demo.armed == c.armed &&
               demo.shown(demo.inner) == (c.inner != 0);
    });
    demo.settle();
    EXPECT_EQ(demo.countCalls(DemoPanel::FIRE), c.fire);
    EXPECT_EQ(demo.armed, c.armed);
    EXPECT_EQ(demo.countCalls(DemoPanel::ARMED), c.armed ? 0 : 1);
    EXPECT_EQ(demo.shown(demo.inner), c.inner != 0);
    if (c.fire) {
        EXPECT_EQ(demo.lastCall(DemoPanel::FIRE).window, demo.mainWindow);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SpaceTest,
                         testing::Values(SpaceCase{"PressesAButton", 1, XK_space, 1, 1, 1},
                                         SpaceCase{"ReturnPressesNoButton", 1, XK_Return, 0, 1, 1},
                                         SpaceCase{"TogglesACheckBox", 2, XK_space, 0, 0, 1},
                                         SpaceCase{"ClosesARollout", 3, XK_space, 0, 1, 0},
                                         SpaceCase{"DoesNothingOnTheArcball", 4, XK_space, 0, 1, 1},
                                         SpaceCase{"DoesNothingWithoutFocus", 0, XK_space, 0, 1,
                                                   1}),
                         caseName<SpaceCase>);

TEST(SpaceTest, ASecondSpaceOpensTheRolloutAgain) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(3);
    keys.press(XK_space);
    ASSERT_TRUE(demo.pumpUntil([&] { return !demo.shown(demo.inner); }));
    keys.press(XK_space);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.shown(demo.inner); }));
    EXPECT_TRUE(keys.focusIs({demo.tools, 0}));
}

double turnOf(const float *m) {
    return 360.0 * std::acos(std::fmax(-1.0, std::fmin(1.0, (double)m[0])));
}

class ArcballKeysTest : public testing::TestWithParam<testsupport::ArcballKeys> {};

TEST_P(ArcballKeysTest, ArrowsTurnTheBallAsGluisDo) {
    const testsupport::ArcballKeys &k = GetParam();
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(4);
    ASSERT_TRUE(keys.focusIs({demo.turn, 0}));
    const int before = demo.countCalls(DemoPanel::TURN);
    const std::string presses = k.keys;
    for (char c : presses)
        keys.press(c == 'R' ? XK_Right : c == 'L' ? XK_Left : c == 'U' ? XK_Up : XK_Down);
    ASSERT_TRUE(demo.pumpUntil([&] {
        return demo.countCalls(DemoPanel::TURN) - before == (int)presses.size();
    })) << "not every press called back";
    EXPECT_TRUE(testsupport::turnsAsGlui(turnOf(demo.matrix), k.turn))
        << "turned by " << turnOf(demo.matrix) << " degrees, GLUI by " << k.turn;
}

INSTANTIATE_TEST_SUITE_P(Glui, ArcballKeysTest, testing::ValuesIn(testsupport::GLUI_ARCBALL_KEYS),
                         caseName<testsupport::ArcballKeys>);

struct PadKeys {
    const char *name;
    KeySym key;
    int presses;
    float x, y; // the pad's value afterwards (scale factor 0.1)
};

std::ostream &operator<<(std::ostream &out, const PadKeys &p) {
    return out << p.name;
}

class PadKeysTest : public testing::TestWithParam<PadKeys> {};

TEST_P(PadKeysTest, EachArrowMovesThePadAsASixPixelDrag) {
    const PadKeys &p = GetParam();
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(5);
    ASSERT_TRUE(keys.focusIs({demo.move, 0}));
    keys.press(p.key, p.presses);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::MOVE) == p.presses; }));
    EXPECT_NEAR(demo.shift[0], p.x, 1e-5);
    EXPECT_NEAR(demo.shift[1], p.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Arrows, PadKeysTest,
                         testing::Values(PadKeys{"Right", XK_Right, 1, 0.6f, 0.0f},
                                         PadKeys{"LeftFive", XK_Left, 5, -3.0f, 0.0f},
                                         PadKeys{"Up", XK_Up, 1, 0.0f, 0.6f},
                                         PadKeys{"DownTwo", XK_Down, 2, 0.0f, -1.2f}),
                         caseName<PadKeys>);

TEST(SpinnerKeysTest, UpAndDownAtTheArrowsStepAsAClickDoes) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(7);
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 0}));
    keys.press(XK_Up, 3);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::SPEED) == 3; }));
    EXPECT_NEAR(demo.speed, 1.3f, 1e-5);
    keys.press(XK_Down, 10);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.speed == 0.5f; })) << "Speed is " << demo.speed;
    // Left and Right do nothing there.
    keys.press(XK_Right);
    keys.press(XK_Up);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.speed > 0.5f; }));
    EXPECT_NEAR(demo.speed, 0.6f, 1e-5);
}

TEST(SpinnerKeysTest, TabIntoTheFieldSelectsItsTextAndReturnTakesTheTyping) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(8);
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    demo.x.type("2\n");
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed == 2.0f; })) << "Speed is " << demo.speed;
}

// After Return the focus stays on the field, and typing there starts a new value.
TEST(SpinnerKeysTest, TypingAfterReturnGoesIntoTheFieldAgain) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(8);
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    demo.x.type("2\n");
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.speed == 2.0f; })) << "Speed is " << demo.speed;
    demo.x.type("1.5\n");
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed == 1.5f; })) << "Speed is " << demo.speed;
    EXPECT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
}

TEST(SpinnerKeysTest, TabOutOfTheFieldTakesTheTypingAndMovesOn) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(8);
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    keys.press(XK_BackSpace, 3);
    demo.x.type("5");
    keys.tab();
    ASSERT_TRUE(keys.focusIs({demo.marker, 0}));
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed == 2.5f; })) << "Speed is " << demo.speed;
    // Shift+Tab leaves it the same way, backwards.
    keys.backTab();
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    demo.x.type("0.75");
    keys.backTab();
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 0}));
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed == 0.75f; })) << "Speed is " << demo.speed;
}

// A click on a control drawn before the field, while it is being typed into, moves the focus
// there and is a whole click: the field is left as the press takes the focus, not dropped a
// frame later under the held button.
TEST(SpinnerKeysTest, AClickOnAnEarlierControlWhileTypingIsNotLost) {
    DemoPanel demo;
    Keyboard keys(demo);
    keys.tab(8);
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    demo.x.type("2");
    demo.click(demo.fire);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::FIRE) == 1; }))
        << "the click on Fire was lost";
    EXPECT_TRUE(keys.focusIs({demo.fire, 0}));
    EXPECT_FLOAT_EQ(demo.speed, 2.0f);
}

bool isInk(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}

// The mark is a dotted rectangle, all four sides of it, round the focused control alone.
TEST(FocusMarkTest, ADottedRectangleMarksTheFocusedControlOnly) {
    DemoPanel demo;
    Keyboard keys(demo);
    const std::vector<GLUI_Control *> controls = {demo.fire, demo.armedBox, demo.turn};
    // Round each control and a pixel beyond, where a check box's mark reaches: the box is as
    // high as its label's line, the mark a pixel higher.
    auto marks = [&](const Image &image) {
        std::vector<int> n;
        for (GLUI_Control *c : controls) {
            const Rect r = demo.rect(c);
            n.push_back(testsupport::countDottedPixels(image, isInk, r.x - 1, r.y - 1,
                                                       r.x + r.w + 1, r.y + r.h + 1));
        }
        return n;
    };
    const Image unfocused = demo.grab();
    const std::vector<int> none = marks(unfocused);
    // Looked for a little beyond the control's box, which the mark may pass by a pixel or two.
    auto sides = [&](const Image &image, GLUI_Control *c) {
        const Rect r = demo.rect(c);
        return testsupport::dottedRectangleFaults(unfocused, image, isInk, r.x - 4, r.y - 4,
                                                  r.x + r.w + 4, r.y + r.h + 4);
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        keys.tab(i == 2 ? 2 : 1);
        ASSERT_TRUE(keys.focusIs({controls[i], 0}));
        std::vector<int> now;
        Image image;
        EXPECT_TRUE(demo.pumpUntil([&] {
            image = demo.grab();
            now = marks(image);
            return now[i] > none[i] + 10 && sides(image, controls[i]).empty();
        })) << "no whole dotted mark on "
            << controls[i]->get_name();
        EXPECT_EQ(sides(image, controls[i]), "") << "the mark on " << controls[i]->get_name();
        for (size_t j = 0; j < controls.size(); ++j)
            if (j != i) {
                EXPECT_LE(now[j], none[j]) << "a mark on " << controls[j]->get_name();
            }
    }
}

// A key draws the panel a few times at most, not again and again; a key that does nothing
// draws nothing.
TEST(FocusFramesTest, AKeyDrawsThePanelAFewTimesAndAUselessKeyNone) {
    DemoPanel demo;
    Keyboard keys(demo);
    auto frames = [&] { return glui_testing::frame_count(demo.glui); };
    const long idle = DemoPanel::quietValue(frames);
    keys.tab();
    ASSERT_TRUE(keys.focusIs({demo.fire, 0}));
    const long afterTab = DemoPanel::quietValue(frames);
    EXPECT_GE(afterTab - idle, 1);
    EXPECT_LE(afterTab - idle, 3);
    keys.press(XK_Left); // Fire takes no arrows
    keys.press(XK_Return);
    EXPECT_EQ(DemoPanel::quietValue(frames), afterTab);
    // Into the spinner's field, which selects its text.
    keys.tab(6);
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 0}));
    const long atArrows = DemoPanel::quietValue(frames);
    keys.tab();
    ASSERT_TRUE(keys.focusIs({demo.speedSpinner, 1}));
    const long inField = DemoPanel::quietValue(frames);
    EXPECT_GE(inField - atArrows, 1);
    EXPECT_LE(inField - atArrows, 4);
}

} // namespace
