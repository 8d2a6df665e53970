// The panel's sub-window: where it sits, following its parent's size, staying idle, and the
// layout file that out-of-process tests read (GLUI_DUMP_LAYOUT).
#include "demo_panel.h"

#include <testsupport/timer_log.h>

#include <GL/glut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using glui_testing::Rect;
using testsupport::Image;
using testsupport::Rgb;

namespace {

// The panel's face, and the shadow and light lines of its edge, as GLUI's.
const Rgb PANEL_FACE{192, 192, 192}, PANEL_SHADOW{128, 128, 128}, PANEL_LIGHT{255, 255, 255};

int panelWidth(DemoPanel &demo) {
    int previous = glutGetWindow();
    glutSetWindow(glui_testing::subwindow_id(demo.glui));
    int w = glutGet(GLUT_WINDOW_WIDTH);
    glutSetWindow(previous);
    return w;
}

// Pixels of the panel's left margin, its edge and its bare face, over the given height of the
// main window.
int faceInLeftMargin(const Image &image, int height) {
    return testsupport::countPixels(
        image, [](Rgb c) { return c == PANEL_FACE || c == PANEL_SHADOW || c == PANEL_LIGHT; }, 0, 0,
        3, height);
}

int sceneInColumn(const Image &image, int x, int height) {
    return testsupport::countPixels(
        image, [](Rgb c) { return c == DemoPanel::SCENE; }, x, 0, x + 1, height);
}

} // namespace

TEST(SubwindowTest, CoversTheParentsLeftEdgeOverItsFullHeight) {
    DemoPanel demo;
    const int w = panelWidth(demo);
    ASSERT_TRUE(demo.pumpUntil([&] {
        Image image = demo.grab();
        return faceInLeftMargin(image, DemoPanel::HEIGHT) == 3 * DemoPanel::HEIGHT &&
               sceneInColumn(image, w + 2, DemoPanel::HEIGHT) == DemoPanel::HEIGHT;
    }));
    // As wide as its widest control needs, and no wider than a panel should be.
    Rect spinner = demo.rect(demo.speedSpinner);
    EXPECT_GE(w, spinner.x + spinner.w);
    EXPECT_LT(w, DemoPanel::WIDTH / 2);
}

TEST(SubwindowTest, FollowsTheParentWhenItIsResized) {
    DemoPanel demo;
    const int taller = DemoPanel::HEIGHT + 130;
    demo.x.resize(demo.xWindow, DemoPanel::WIDTH, taller);
    EXPECT_TRUE(demo.pumpUntil([&] {
        Image image = demo.grab();
        return image.height == taller && faceInLeftMargin(image, taller) == 3 * taller;
    }));

    const int shorter = DemoPanel::HEIGHT - 60;
    demo.x.resize(demo.xWindow, DemoPanel::WIDTH, shorter);
    EXPECT_TRUE(demo.pumpUntil([&] {
        int previous = glutGetWindow();
        glutSetWindow(glui_testing::subwindow_id(demo.glui));
        int h = glutGet(GLUT_WINDOW_HEIGHT);
        glutSetWindow(previous);
        return h == shorter;
    }));
    // Still working at its new size.
    demo.click(demo.fire);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::FIRE) == 1; }));
}

TEST(SubwindowTest, DrawsNothingWhileNothingHappens) {
    DemoPanel demo;
    // Let what is already posted (the redraw after the last click) be drawn first.
    const long before = DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    // The parent-size watch runs several times.
    ASSERT_TRUE(DemoPanel::pumpWatchTicks(6)) << "the size watch does not tick";
    EXPECT_EQ(glui_testing::frame_count(demo.glui), before);
    // And it is not asleep: an event draws.
    demo.click(demo.fire);
    EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > before; }));
}

// As with GLUI, the sub-window GLUT last called back stays current: a program's
// glutPostRedisplay from a timer must name its main window itself.
TEST(SubwindowTest, ArmsNoTimerButItsSizeWatchWhileIdle) {
    const std::size_t mark = testsupport::timerCalls().size();
    DemoPanel demo;
    const auto all = testsupport::timerCalls();
    // The watch is the first timer of the process (a panel made earlier may have armed it).
    ASSERT_FALSE(all.empty()) << "the panel armed no size watch";
    const testsupport::TimerCallback watch = all.front().callback;
    std::vector<testsupport::TimerCall> calls;
    ASSERT_TRUE(demo.pumpUntil([&] {
        calls = testsupport::timerCalls();
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(mark));
        return testsupport::firedCount(calls) >= 3;
    }));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "call " << calls[i].id << "; " << testsupport::describeTimerCalls(calls));
        EXPECT_EQ(calls[i].callback, watch) << "a timer other than the size watch";
        EXPECT_EQ(calls[i].ms, 250u);
        if (i > 0) {
            EXPECT_EQ(calls[i].armedBy, calls[i - 1].id) << "not re-armed by the watch itself";
        }
    }
}

TEST(SubwindowTest, LeavesItsSubWindowCurrentAfterItsOwnEvents) {
    DemoPanel demo;
    demo.click(demo.tools, "title"); // a change of the panel alone, no redraw of the scene
    ASSERT_TRUE(demo.pumpUntil([&] { return !demo.shown(demo.inner); }));
    DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    EXPECT_EQ(glutGetWindow(), glui_testing::subwindow_id(demo.glui));
}

namespace {

// The toolkit's timers are armed for at most this long: a held arrow's first repeat (the size
// watch comes every 250 ms).
constexpr std::chrono::milliseconds LONGEST_TIMER{300};

struct CloseCase {
    const char *name;
    bool arrowHeld; // the spinner's up arrow is held down, so its repeat timer is armed too
};

std::ostream &operator<<(std::ostream &out, const CloseCase &c) {
    return out << c.name;
}

class CloseTest : public testing::TestWithParam<CloseCase> {};

} // namespace

// The main window closed by the window manager, with every timer of the toolkit due in the same
// round of GLUT's loop: the ticks find the panel gone and do nothing, so freeglut has nothing to
// complain about and does not end the process.
TEST_P(CloseTest, TimersDueAtTheCloseDoNothing) {
    DemoPanel demo;
    if (GetParam().arrowHeld) {
        const Rect up = demo.rect(demo.speedSpinner, "up");
        demo.x.moveTo(demo.xWindow, up.centerX(), up.centerY());
        demo.x.press(1);
        ASSERT_TRUE(demo.pumpUntil([&] { return demo.speed > 1.0f; })) << "the press did not step";
        ASSERT_TRUE(glui_testing::spinner_repeat_armed());
    }
    // The window the user works is current when the close comes.
    glutSetWindow(glui_testing::subwindow_id(demo.glui));
    testsupport::closeGlutWindowByWindowManager(demo.mainWindow);
    testsupport::waitUntilGlutTimersDue(LONGEST_TIMER);

    const std::size_t before = testsupport::timerCalls().size();
    EXPECT_EQ(testsupport::glutMessagesDuring([] { glutMainLoopEvent(); }), "");
    EXPECT_EQ(glutGetWindow(), 0) << "a window is still there, or a tick made one current";
    const auto calls = testsupport::timerCalls();
    const std::vector<testsupport::TimerCall> due(calls.begin(),
                                                  calls.begin() + static_cast<long>(before));
    EXPECT_EQ(testsupport::firedCount(due), static_cast<long>(before))
        << "not every tick came with the close:\n"
        << testsupport::describeTimerCalls(due);
    EXPECT_EQ(calls.size(), before) << "a tick armed another:\n"
                                    << testsupport::describeTimerCalls(calls);
    EXPECT_FALSE(glui_testing::spinner_repeat_armed()) << "the arrow's repeat went on";
    demo.x.release(1);
    demo.x.sync();
}

INSTANTIATE_TEST_SUITE_P(Timers, CloseTest,
                         testing::Values(CloseCase{"Idle", false}, CloseCase{"ArrowHeld", true}),
                         [](const testing::TestParamInfo<CloseCase> &info) {
                             return std::string(info.param.name);
                         });

namespace {

// The layout file's lines, keyed by "<kind> <label>".
struct LayoutFile {
    std::string path;
    std::string text() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool has(const std::string &kind, const std::string &label, Rect *r = nullptr) const {
        std::istringstream lines(text());
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string k, rest;
            Rect got;
            fields >> k >> got.x >> got.y >> got.w >> got.h;
            std::getline(fields, rest);
            if (k == kind && rest == " " + label) {
                if (r)
                    *r = got;
                return true;
            }
        }
        return false;
    }
};

class LayoutDumpTest : public testing::Test {
  protected:
    void SetUp() override {
        file.path = testing::TempDir() + "glui_layout_" + std::to_string(getpid()) + ".txt";
        std::remove(file.path.c_str());
        setenv("GLUI_DUMP_LAYOUT", file.path.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("GLUI_DUMP_LAYOUT");
        std::remove(file.path.c_str());
    }
    LayoutFile file;
};

} // namespace

TEST_F(LayoutDumpTest, ListsEveryShownControlWhereItIsDrawn) {
    DemoPanel demo;
    ASSERT_TRUE(demo.pumpUntil([&] { return file.has("button", "Marker"); })) << file.text();
    struct Expected {
        const char *kind;
        GLUI_Control *control;
        const char *part;
    } expected[] = {
        {"button", demo.fire, nullptr},          {"checkbox", demo.armedBox, nullptr},
        {"rollout.title", demo.tools, "title"},  {"rotation.ball", demo.turn, "ball"},
        {"translation.pad", demo.move, "pad"},   {"spinner.field", demo.speedSpinner, "field"},
        {"spinner.up", demo.speedSpinner, "up"}, {"spinner.down", demo.speedSpinner, "down"}};
    for (const Expected &e : expected) {
        Rect inFile;
        ASSERT_TRUE(file.has(e.kind, e.control->get_name(), &inFile)) << e.kind << "\n"
                                                                      << file.text();
        Rect drawn = demo.rect(e.control, e.part);
        EXPECT_EQ(inFile.x, drawn.x) << e.kind;
        EXPECT_EQ(inFile.y, drawn.y) << e.kind;
        EXPECT_EQ(inFile.w, drawn.w) << e.kind;
        EXPECT_EQ(inFile.h, drawn.h) << e.kind;
    }
    Rect window;
    ASSERT_TRUE(file.has("window", "", &window)) << file.text();
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.w, panelWidth(demo));
    EXPECT_EQ(window.h, DemoPanel::HEIGHT);
}

TEST_F(LayoutDumpTest, IsRewrittenWhenTheLayoutChanges) {
    DemoPanel demo;
    ASSERT_TRUE(demo.pumpUntil([&] { return file.has("button", "Inner"); })) << file.text();
    demo.click(demo.tools, "title");
    EXPECT_TRUE(demo.pumpUntil([&] { return !file.has("button", "Inner"); })) << file.text();
    demo.fire->set_name("Cease");
    EXPECT_TRUE(demo.pumpUntil([&] { return file.has("button", "Cease"); })) << file.text();
}

// GLUI::disable disables every control of the window, inside rollouts too; enable undoes it.
TEST(SubwindowTest, DisableAndEnableWorkOnEveryControl) {
    DemoPanel demo;
    demo.calls.clear(); // settle()'s click on Marker
    demo.glui->disable();
    demo.click(demo.fire);
    demo.click(demo.armedBox);
    demo.click(demo.inner);
    demo.click(demo.speedSpinner, "up");
    // Tab finds no stop.
    demo.x.key(XK_Tab);
    // Every event handled: the panel draws no more.
    DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    EXPECT_TRUE(demo.calls.empty())
        << "a disabled control ran its callback, id " << demo.calls.front().id;
    EXPECT_EQ(demo.armed, 1);
    EXPECT_FLOAT_EQ(demo.speed, 1.0f);
    EXPECT_EQ(glui_testing::focused_control(demo.glui), nullptr);

    demo.glui->enable();
    demo.click(demo.inner);
    demo.click(demo.armedBox);
    EXPECT_TRUE(demo.pumpUntil([&] {
        return demo.countCalls(DemoPanel::INNER) == 1 && demo.countCalls(DemoPanel::ARMED) == 1;
    }));
    EXPECT_EQ(demo.armed, 0);
}
