// Live variables changed by the program: a control keeps its own value, however often it is
// drawn, until sync_live (or GLUI_Master.sync_live_all) has it take them, with no callback.
#include "demo_panel.h"

#include <GL/glut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using glui_testing::Rect;

namespace {

// One control of the demo panel: a change of its live variable from code, a gesture that
// moves the control on from its value, and what the gesture leaves in the live variable when
// the control still has its own value (synced false) or took the program's (true).
struct LiveCase {
    const char *name;
    void (*changeFromCode)(DemoPanel &demo);
    void (*gesture)(DemoPanel &demo);
    bool (*gestureLeft)(const DemoPanel &demo, bool synced);
    int callbackId;
};

void pressArrow(DemoPanel &demo, GLUI_Control *control, KeySym key) {
    demo.click(control, control == demo.move ? "pad" : "ball");
    demo.x.key(key);
}

bool near(double a, double b) {
    return std::fabs(a - b) < 1e-3;
}

const LiveCase LIVE_CASES[] = {
    {"Checkbox", [](DemoPanel &demo) { demo.armed = 0; },
     [](DemoPanel &demo) { demo.click(demo.armedBox); },
     // Toggled from its own 1, or from the program's 0.
     [](const DemoPanel &demo, bool synced) { return demo.armed == (synced ? 1 : 0); },
     DemoPanel::ARMED},
    {"Spinner", [](DemoPanel &demo) { demo.speed = 2.0f; },
     [](DemoPanel &demo) { demo.click(demo.speedSpinner, "up"); },
     [](const DemoPanel &demo, bool synced) { return near(demo.speed, synced ? 2.1 : 1.1); },
     DemoPanel::SPEED},
    {"Translation",
     [](DemoPanel &demo) {
         demo.shift[0] = 5.0f;
         demo.shift[1] = 5.0f;
     },
     [](DemoPanel &demo) { pressArrow(demo, demo.move, XK_Right); },
     // One press moves it 6 pixels at a scale of 0.1.
     [](const DemoPanel &demo, bool synced) {
         return near(demo.shift[0], synced ? 5.6 : 0.6) && near(demo.shift[1], synced ? 5.0 : 0.0);
     },
     DemoPanel::MOVE},
    {"Rotation",
     // A quarter turn about the vertical axis.
     [](DemoPanel &demo) {
         std::fill(demo.matrix, demo.matrix + 16, 0.0f);
         demo.matrix[2] = -1.0f;
         demo.matrix[5] = 1.0f;
         demo.matrix[8] = 1.0f;
         demo.matrix[15] = 1.0f;
     },
     [](DemoPanel &demo) { pressArrow(demo, demo.turn, XK_Right); },
     // Right turns the ball by 7.08 degrees about the vertical axis, from rest or from the
     // quarter turn.
     [](const DemoPanel &demo, bool synced) {
         const double turned = std::acos(std::min(1.0f, std::max(-1.0f, demo.matrix[0])));
         const double degrees = turned * 180.0 / 3.14159265358979;
         return near(std::round(degrees * 10.0) / 10.0, synced ? 97.1 : 7.1);
     },
     DemoPanel::TURN},
};

std::ostream &operator<<(std::ostream &out, const LiveCase &c) {
    return out << c.name;
}

// Draws the panel again and again, as the program's own redraws and the user's pointer would.
void drawAFewTimes(DemoPanel &demo) {
    for (int i = 0; i < 3; ++i) {
        const long before = glui_testing::frame_count(demo.glui);
        glutPostWindowRedisplay(glui_testing::subwindow_id(demo.glui));
        ASSERT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > before; }));
    }
    demo.settle();
}

class LiveVariableTest : public testing::TestWithParam<LiveCase> {};

} // namespace

TEST_P(LiveVariableTest, ChangedFromCodeTheControlKeepsItsOwnValue) {
    DemoPanel demo;
    GetParam().changeFromCode(demo);
    drawAFewTimes(demo);
    GetParam().gesture(demo);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(GetParam().callbackId) == 1; }));
    EXPECT_TRUE(GetParam().gestureLeft(demo, false))
        << "the control took the program's value without sync_live";
}

TEST_P(LiveVariableTest, SyncLiveTakesTheProgramsValueWithoutACallback) {
    DemoPanel demo;
    GetParam().changeFromCode(demo);
    demo.glui->sync_live();
    drawAFewTimes(demo);
    EXPECT_EQ(demo.countCalls(GetParam().callbackId), 0) << "sync_live ran a callback";
    GetParam().gesture(demo);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(GetParam().callbackId) == 1; }));
    EXPECT_TRUE(GetParam().gestureLeft(demo, true)) << "the control kept its own value";
}

INSTANTIATE_TEST_SUITE_P(Controls, LiveVariableTest, testing::ValuesIn(LIVE_CASES),
                         caseName<LiveCase>);

namespace {

int tickInk(DemoPanel &demo, GLUI *glui, GLUI_Control *box) {
    Rect r;
    glui_testing::control_rect(box, &r);
    // In the main window's pixels: the sub-window's place in it.
    int previous = glutGetWindow();
    glutSetWindow(glui_testing::subwindow_id(glui));
    const int x = glutGet(GLUT_WINDOW_X), y = glutGet(GLUT_WINDOW_Y);
    glutSetWindow(previous);
    return testsupport::countPixels(demo.grab(), isInk, x + r.x, y + r.y, x + r.x + r.h,
                                    y + r.y + r.h);
}

} // namespace

// Every GLUI window shows the program's values at once, drawn: here the demo panel's check box
// and one in a second sub-window, on the right of the same main window.
TEST(SyncLiveAllTest, EveryWindowShowsTheProgramsValues) {
    DemoPanel demo;
    int second = 1;
    GLUI *other = GLUI_Master.create_glui_subwindow(demo.mainWindow, GLUI_SUBWINDOW_RIGHT);
    GLUI_Checkbox *otherBox = other->add_checkbox("Other", &second);
    other->set_main_gfx_window(demo.mainWindow);
    // Drawn at its place, and no more frames to come.
    DemoPanel::quietValue([&] { return glui_testing::frame_count(other); });
    int ticked = 0, otherTicked = 0;
    ASSERT_TRUE(demo.pumpUntil([&] {
        ticked = tickInk(demo, demo.glui, demo.armedBox);
        otherTicked = tickInk(demo, other, otherBox);
        return ticked > 0 && otherTicked > 0;
    }));
    demo.armed = 0;
    second = 0;
    drawAFewTimes(demo);
    EXPECT_EQ(tickInk(demo, demo.glui, demo.armedBox), ticked) << "cleared before sync_live_all";
    EXPECT_EQ(tickInk(demo, other, otherBox), otherTicked) << "cleared before sync_live_all";
    GLUI_Master.sync_live_all();
    EXPECT_TRUE(demo.pumpUntil([&] {
        return tickInk(demo, demo.glui, demo.armedBox) < ticked &&
               tickInk(demo, other, otherBox) < otherTicked;
    })) << "a box still shows its tick";
    EXPECT_EQ(demo.countCalls(DemoPanel::ARMED), 0);
    other->close();
}
