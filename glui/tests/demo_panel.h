// demo_panel.h: a small program built on the toolkit alone, run inside the test process.
//
// Each DemoPanel opens its own main window with a control sub-window holding one control of
// each kind, bound to live variables the tests read. Tests drive it with real X events
// (XTest, through the harness's XSession) and pump GLUT's events until what they wait for
// has happened. Layout, top to bottom:
//
//   "Fire" button (id 7)          "Armed" check box (id 8)        an empty line
//   rollout "Tools": "Turn" arcball (id 10) | "Move" pad (id 11, scale 0.1); "Inner" button (9)
//   "Speed" float spinner (id 12, clamped to 0.5 .. 2.5)
//   "Marker" button (id 99): clicked by settle() to know that earlier input was handled
#ifndef GLUI_TESTS_DEMO_PANEL_H
#define GLUI_TESTS_DEMO_PANEL_H

#include <GL/glui.h>
#include <GL/glui_testing.h>

#include <testsupport/testsupport.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Names each case of a table of test cases by its name field.
template <class Case> std::string caseName(const testing::TestParamInfo<Case> &info) {
    return info.param.name;
}

// Text, tick and frame pixels: near black.
bool isInk(testsupport::Rgb c);
// The ink pixels of image within r.
int inkIn(const testsupport::Image &image, const glui_testing::Rect &r);

class DemoPanel {
  public:
    enum Id { FIRE = 7, ARMED = 8, INNER = 9, TURN = 10, MOVE = 11, SPEED = 12, MARKER = 99 };

    // One run of a control callback: its id, the current GLUT window and the check box's
    // live variable at that moment.
    struct Call {
        int id;
        int window;
        int armed;
    };

    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 320;
    // The main window's own colour, so the tests can tell the panel from the scene.
    static const testsupport::Rgb SCENE;

    DemoPanel();
    ~DemoPanel();
    DemoPanel(const DemoPanel &) = delete;
    DemoPanel &operator=(const DemoPanel &) = delete;

    // Where a control (or part of it) is, in main-window pixels; fails the test if hidden.
    glui_testing::Rect rect(GLUI_Control *control, const char *part = nullptr);
    bool shown(GLUI_Control *control);

    void click(GLUI_Control *control, const char *part = nullptr);
    void drag(GLUI_Control *control, const char *part, int dx, int dy, int steps = 5);
    // Clicks the spinner's field, types text (replacing the selected old text) and Return.
    void typeIntoSpinner(const std::string &text);
    // Clicks "Marker" and waits for its callback: all input sent before has been handled.
    void settle();
    // Pumps GLUT events until pred holds (or a generous timeout passes).
    bool pumpUntil(const std::function<bool()> &pred);
    // Pumps GLUT events until the toolkit's watch on the window's size, which runs every 250 ms
    // whatever else goes on, has fired n more times: idle time measured in the loop's own
    // rounds, however slowly a loaded machine runs them. (The tests link the timer record.)
    static bool pumpWatchTicks(int n);
    // Pumps GLUT events until count() has stayed the same over a tick of the size watch (what
    // was already posted is done); returns its value then. Fails the test if it never does.
    static long quietValue(const std::function<long()> &count);
    testsupport::Image grab();
    int countCalls(int id) const;
    // The latest run of the callback with that id (id -1 if there was none).
    Call lastCall(int id) const;

    testsupport::XSession x;
    Window xWindow = 0;
    int mainWindow = 0;
    GLUI *glui = nullptr;
    GLUI_Button *fire = nullptr;
    GLUI_Checkbox *armedBox = nullptr;
    GLUI_Rollout *tools = nullptr;
    GLUI_Rotation *turn = nullptr;
    GLUI_Translation *move = nullptr;
    GLUI_Button *inner = nullptr;
    GLUI_Spinner *speedSpinner = nullptr;
    GLUI_Button *marker = nullptr;

    int armed = 1;
    float matrix[16] = {};
    float shift[2] = {0.0f, 0.0f};
    float speed = 1.0f;
    std::vector<Call> calls;
    long sceneFrames = 0; // frames the main window has drawn
};

// A main window of its own with a control sub-window at its left, for the tests of one kind of
// control in a layout of GLUI's measured probes: the test adds its controls to glui, then
// show() adds the "Marker" button last, which settle() clicks, and waits for the panel.
class ControlWindow {
  public:
    ControlWindow(int width, int height, const std::string &title);
    ~ControlWindow();
    ControlWindow(const ControlWindow &) = delete;
    ControlWindow &operator=(const ControlWindow &) = delete;

    void show();
    static bool pumpUntil(const std::function<bool()> &pred);
    // A click at (lx, ly) from the control's top-left corner.
    void clickAt(GLUI_Control *control, int lx, int ly);
    // Clicks "Marker" and waits for its callback: all input sent before has been handled.
    void settle();
    // Waits until the panel has drawn all it was sent and stays idle.
    void idle();

    testsupport::XSession x;
    Window xWindow = 0;
    int mainWindow = 0;
    GLUI *glui = nullptr;
    GLUI_Button *marker = nullptr;
    int markerCalls = 0;

  private:
    std::string title;
};

#endif
