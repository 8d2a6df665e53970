// End to end: glui_probe --scrollbar and --list, their scroll bars and lists worked from outside
// with real pointer and key events (XTest) on the test's private Xvfb. It reads what the probe
// prints: each control's x_abs, y_abs, w and h, checked against GLUI's measured layout, and the
// callbacks with the values they saw.
#include "glui_probe.h"
#include "probe_output.h"

#include <testsupport/glui_controls_measured.h>
#include <testsupport/testsupport.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::GluiRect;
using testsupport::waitUntil;

// The probe started with one option, ready once its button's label is drawn, the last control
// made; the lines it prints that start with a prefix.
class ProbeScrollTest : public ProbeModeTest {
  protected:
    explicit ProbeScrollTest(const char *option) : ProbeModeTest(option) {}
    void SetUp() override {
        ProbeModeTest::SetUp();
        if (HasFatalFailure())
            return;
        const GluiRect b = rect("Button");
        ASSERT_TRUE(waitUntil(
            [&] {
                const testsupport::Image image = x.grab(window);
                return !image.empty() &&
                       testsupport::countPixels(
                           image, [](testsupport::Rgb c) { return c.r < 60 && c.g < 60; }, b.x + 4,
                           b.y + 4, b.x + b.w - 4, b.y + b.h - 4) > 0;
            },
            20s))
            << "the panel was never drawn";
        // The button clicked till its callback prints (a first click can come while the
        // window is still being set up); the tests read what comes after.
        auto buttonLines = [&] {
            size_t n = 0;
            for (const std::string &line : probeLines(program.output()))
                n += line.rfind("callback 1 ", 0) == 0 || line.rfind("list 1 ", 0) == 0;
            return n;
        };
        bool answered = false;
        for (int attempt = 0; attempt < 4 && !answered; ++attempt) {
            clickIn("Button", b.w / 2, b.h / 2);
            answered = waitUntil([&] { return buttonLines() > 0; }, 5s);
        }
        ASSERT_TRUE(answered) << "the button never ran its callback";
        x.sync();
        skipped = probeLines(program.output()).size();
    }

    void expectLayout(const testsupport::GluiLayoutRow *begin,
                      const testsupport::GluiLayoutRow *end) {
        for (const auto *row = begin; row != end; ++row)
            EXPECT_EQ(rect(row->name), row->layout) << row->name;
    }
};

class ProbeScrollbarTest : public ProbeScrollTest {
  protected:
    ProbeScrollbarTest() : ProbeScrollTest("--scrollbar") {}
    static std::string bar(int index) {
        return "scrollbar " + std::to_string(SCROLLBAR_FIRST + index) + " ";
    }
};

TEST_F(ProbeScrollbarTest, ReportsGluisLayout) {
    expectLayout(std::begin(testsupport::GLUI_SCROLLBAR_LAYOUT_ROWS),
                 std::end(testsupport::GLUI_SCROLLBAR_LAYOUT_ROWS));
}

// A click on the right arrow: a unit, then a growth step, a callback each; the thumb dragged:
// GLUI's formula, the value at each motion.
TEST_F(ProbeScrollbarTest, AClickStepsTwiceAndTheThumbFollowsThePointer) {
    clickIn("ScrollHint", 122, 8);
    EXPECT_TRUE(linesAre(bar(0), {"int=31 float=31", "int=32 float=32"}));
    const GluiRect r = rect("ScrollHint");
    // The thumb at 32 stands from 42 along the bar; pressed there, dragged to 76 and 107:
    // (76 - 24) * 100 / 82 is 63, and 107 gives more than 100.
    x.drag(window, r.x + 45, r.y + 8, r.x + 107, r.y + 30, 2);
    EXPECT_TRUE(linesAre(
        bar(0), {"int=31 float=31", "int=32 float=32", "int=63 float=63", "int=100 float=100"}));
}

// GLUI's Down steps a vertical bar up, as Up does; here it goes towards the bottom end.
TEST_F(ProbeScrollbarTest, DownStepsAVerticalBarTowardsItsBottomEnd) {
    clickIn("ScrollVint", 8, 80); // its thumb: the focus, no change
    x.key(XK_Down);
    EXPECT_TRUE(linesAre(bar(2), {"int=29 float=29", "int=28 float=28"}));
    x.key(XK_Up);
    EXPECT_TRUE(linesAre(
        bar(2), {"int=29 float=29", "int=28 float=28", "int=29 float=29", "int=30 float=30"}));
}

// Held on its up arrow, a float bar runs to its top end, and stops there.
TEST_F(ProbeScrollbarTest, AHeldFloatBarRunsToItsEnd) {
    const GluiRect r = rect("ScrollVflt");
    x.moveTo(window, r.x + 8, r.y + 8);
    x.press(1);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto seen = linesFrom(bar(3));
            return !seen.empty() && seen.back() == "int=1 float=1";
        },
        10s))
        << testing::PrintToString(linesFrom(bar(3)));
    x.release(1);
    const auto seen = linesFrom(bar(3));
    EXPECT_GT(seen.size(), 3u) << "one callback a frame of the hold";
}

class ProbeListTest : public ProbeScrollTest {
  protected:
    ProbeListTest() : ProbeScrollTest("--list") {}
    static std::string list(int index) {
        return "list " + std::to_string(LIST_FIRST + index) + " ";
    }
    // A press on line k of the list, from the first in view.
    void clickLine(const std::string &name, int k) { clickIn(name, 30, 13 + 15 * k); }
};

TEST_F(ProbeListTest, ReportsGluisLayout) {
    expectLayout(std::begin(testsupport::GLUI_LIST_LAYOUT_ROWS),
                 std::end(testsupport::GLUI_LIST_LAYOUT_ROWS));
}

// A press gives the line's place (ids 10 to 13: "beta" is 1), the live string its text.
TEST_F(ProbeListTest, APressGivesTheLinesPlaceAndTheLiveStringItsText) {
    clickLine("List", 1);
    EXPECT_TRUE(linesAre(list(0), {"item=1 start=0 live=beta"}));
    clickLine("List", 1);
    EXPECT_TRUE(linesAre(list(0), {"item=1 start=0 live=beta", "item=1 start=0 live=beta"}));
}

// GLUI's Down goes one past the last line; here it stops there, and the keys run no callback.
TEST_F(ProbeListTest, DownStopsAtTheLastLine) {
    clickLine("List", 2);
    x.key(XK_Down);
    x.key(XK_Down);
    x.key(XK_Down);
    clickIn("Button", 10, 10);
    EXPECT_TRUE(linesAre("list 1 ", {"item=3 start=0 live=delta"}));
    EXPECT_EQ(linesFrom(list(0)).size(), 1u);
}

// The scroll bar moves the view two lines a click, and a press then takes the line there.
TEST_F(ProbeListTest, TheScrollBarMovesTheView) {
    clickIn("ListScrolledBar", 8, 122);
    clickLine("ListScrolled", 0);
    EXPECT_TRUE(linesAre(list(1), {"item=2 start=2 live=alpha"}));
}

} // namespace
