// End to end: glui_probe --textbox, its text boxes worked from outside with real pointer and
// key events (XTest) on the test's private Xvfb. It reads what the probe prints: each control's
// x_abs, y_abs, w and h, checked against GLUI's measured layout, and the boxes' callbacks with
// their live text.
#include "glui_probe.h"
#include "probe_output.h"

#include <testsupport/glui_controls_measured.h>
#include <testsupport/testsupport.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::GluiRect;
using testsupport::waitUntil;

class ProbeTextBoxTest : public ProbeModeTest {
  protected:
    ProbeTextBoxTest() : ProbeModeTest("--textbox") {}
    void SetUp() override {
        ProbeModeTest::SetUp();
        if (HasFatalFailure())
            return;
        // Ready once the last box's inside is drawn white.
        const GluiRect small = rect("TextBoxSmall");
        ASSERT_TRUE(waitUntil(
            [&] {
                const testsupport::Image image = x.grab(window);
                return !image.empty() && image.at(small.x + small.w / 2, small.y + small.h / 2) ==
                                             testsupport::Rgb{255, 255, 255};
            },
            20s))
            << "the text boxes were never drawn";
    }

    // The callback lines of the box with that id, in order.
    std::vector<std::string> calls(int id) const { return linesFrom(prefixOf(id)); }
    // Waits for the box's callback lines to be these.
    testing::AssertionResult callsAre(int id, const std::vector<std::string> &want) {
        return linesAre(prefixOf(id), want);
    }
    static std::string prefixOf(int id) { return "textbox " + std::to_string(id) + " text="; }
};

TEST_F(ProbeTextBoxTest, ReportsGluisLayout) {
    for (const auto &row : testsupport::GLUI_TEXTBOX_LAYOUT_ROWS)
        EXPECT_EQ(rect(row.name), row.layout) << row.name;
}

// Typed lines, a tab by Ctrl+Tab and the caret moved by Up and Left are in the text the
// callback gets when Escape leaves the box; nothing before.
TEST_F(ProbeTextBoxTest, TypedTextReachesTheCallbackOnlyWhenTheBoxIsLeft) {
    clickIn("TextBox", 60, 60);
    x.type("ab\ncd");
    x.ctrlKey(XK_Tab);
    x.type("e");
    x.key(XK_Up);
    x.type("|");
    // The caret's column, 57 pixels in (past "cd" and the tab's stop at 50), lies beyond
    // "ab": Up puts it at the end of "ab".
    EXPECT_TRUE(callsAre(TEXTBOX, {})) << "typing ran the callback";
    x.key(XK_Escape);
    EXPECT_TRUE(callsAre(TEXTBOX, {"ab|\\ncd\\te"}));
}

// Tab moves the focus from box to box, and on to the second box's scroll bar and the button,
// never putting a tab into the text; Shift+Tab comes back.
TEST_F(ProbeTextBoxTest, TabAndShiftTabMoveTheFocusOnAndBack) {
    clickIn("TextBox", 60, 60);
    x.type("one");
    x.key(XK_Tab);
    EXPECT_TRUE(callsAre(TEXTBOX, {"one"})) << "Tab did not leave the first box";
    x.type("two");
    x.shiftKey(XK_Tab);
    EXPECT_TRUE(callsAre(TEXTBOX_SCROLLED, {"two"})) << "Shift+Tab did not leave the second box";
    // Back in the first, focused by Shift+Tab: its whole text selected, replaced by a key.
    x.type("1");
    x.key(XK_Tab);
    EXPECT_TRUE(callsAre(TEXTBOX, {"one", "1"}));
}

// Up and Down work in the second box too, 180 pixels down its window, and keep the column;
// Shift pressed alone leaves a selection for the next key to replace.
TEST_F(ProbeTextBoxTest, LowerBoxUpDownAndShiftAlone) {
    clickIn("TextBoxScrolled", 60, 100);
    x.type("abcd\nabcd\nabcd");
    x.key(XK_Left);
    x.key(XK_Up);
    x.key(XK_Up);
    x.key(XK_Down);
    x.type("|");
    x.shiftKey(XK_Right);
    x.key(XK_Shift_L);
    x.type("x");
    x.key(XK_Escape);
    EXPECT_TRUE(callsAre(TEXTBOX_SCROLLED, {"abcd\\nabc|x\\nabcd"}));
}

} // namespace
