/*
 * Opens a GLUT window with a GLUI panel inside the test process, sends it real X events and pumps
 * GLUT's loop until a condition holds. GLUT and GLUI callbacks are plain functions, so they reach
 * the live object through a file-level pointer that the constructor sets and the destructor
 * clears. Sending input does not wait for its callback: a test has to pump, through pumpUntil or
 * settle, before it looks at the result. DemoPanel is ready once constructed, while ControlWindow
 * needs its controls added and then show() before it can be clicked.
 */
#include "demo_panel.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <testsupport/timer_log.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

using glui_testing::Rect;
using testsupport::Rgb;

// Its blue, 120, is over isInk's limit of 60, so the bare scene does not count as ink.
const Rgb DemoPanel::SCENE{20, 40, 120};

bool isInk(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}

int inkIn(const testsupport::Image &image, const Rect &r) {
    return testsupport::countPixels(image, isInk, r.x, r.y, r.x + r.w, r.y + r.h);
}

namespace {

// One panel at a time: a second DemoPanel would take over the callbacks of the first, and
// destroying either clears the pointer.
DemoPanel *active = nullptr;
// Numbers the windows of both classes, so that titles differ for findWindow, which goes by title.
int windowsOpened = 0;

// The window and the check box's variable are read inside the callback, since both may have
// changed by the time a test looks.
void record(int id) {
    if (active)
        active->calls.push_back(DemoPanel::Call{id, glutGetWindow(), active->armed});
}

void drawScene() {
    if (active)
        ++active->sceneFrames;
    glClearColor(DemoPanel::SCENE.r / 255.0f, DemoPanel::SCENE.g / 255.0f,
                 DemoPanel::SCENE.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

// glutGet answers for the current window, so the window is made current for the query and the
// earlier one is put back.
int glutWidth(int window) {
    int previous = glutGetWindow();
    glutSetWindow(window);
    int w = glutGet(GLUT_WINDOW_WIDTH);
    glutSetWindow(previous);
    return w;
}

} // namespace

DemoPanel::DemoPanel() {
    active = this;
    const std::string title = "glui demo " + std::to_string(++windowsOpened);
    mainWindow = testsupport::createGlutWindow(WIDTH, HEIGHT, title.c_str());
    glutDisplayFunc(drawScene);

    glui = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_LEFT);
    fire = glui->add_button("Fire", FIRE, record);
    armedBox = glui->add_checkbox("Armed", &armed, ARMED, record);
    glui->add_statictext("");
    tools = glui->add_rollout("Tools", true);
    GLUI_Panel *pair = glui->add_panel_to_panel(tools, "", GLUI_PANEL_NONE);
    turn = glui->add_rotation_to_panel(pair, "Turn", matrix, TURN, record);
    glui->add_column_to_panel(pair, false);
    move = glui->add_translation_to_panel(pair, "Move", GLUI_TRANSLATION_XY, shift, MOVE, record);
    move->scale_factor = 0.1f;
    inner = glui->add_button_to_panel(tools, "Inner", INNER, record);
    speedSpinner = glui->add_spinner("Speed", GLUI_SPINNER_FLOAT, &speed, SPEED, record);
    speedSpinner->set_float_limits(0.5f, 2.5f, GLUI_LIMIT_CLAMP);
    marker = glui->add_button("Marker", MARKER, record);
    glui->set_main_gfx_window(mainWindow);

    std::optional<Window> found = x.findWindow(title);
    if (!found)
        throw std::runtime_error("the demo window did not appear");
    xWindow = *found;
    // Up once the panel has drawn and taken the width its controls need.
    Rect last = rect(marker);
    // The sub-window is at the main window's left, so the right edge of the last control is a
    // width the sub-window has to exceed.
    const int wanted = last.x + last.w;
    if (!pumpUntil([&] {
            return x.viewable(xWindow) && glui_testing::frame_count(glui) > 0 &&
                   glutWidth(glui_testing::subwindow_id(glui)) > wanted;
        }))
        throw std::runtime_error("the demo panel did not come up");
    settle();
}

// The pointer is cleared first, so that a callback run by the last event round finds no panel and
// does nothing.
DemoPanel::~DemoPanel() {
    active = nullptr;
    glutDestroyWindow(mainWindow);
    // freeglut destroys windows at its next event round.
    glutMainLoopEvent();
}

// A hidden control fails the test without ending it: the caller goes on with the Rect as it was
// default-made.
Rect DemoPanel::rect(GLUI_Control *control, const char *part) {
    Rect r;
    if (!glui_testing::control_rect(control, &r, part))
        ADD_FAILURE() << "control " << control->get_name() << " is not shown";
    return r;
}

bool DemoPanel::shown(GLUI_Control *control) {
    Rect r;
    return glui_testing::control_rect(control, &r);
}

void DemoPanel::click(GLUI_Control *control, const char *part) {
    Rect r = rect(control, part);
    x.click(xWindow, r.centerX(), r.centerY());
}

void DemoPanel::drag(GLUI_Control *control, const char *part, int dx, int dy, int steps) {
    Rect r = rect(control, part);
    x.drag(xWindow, r.centerX(), r.centerY(), r.centerX() + dx, r.centerY() + dy, steps);
}

void DemoPanel::typeIntoSpinner(const std::string &text) {
    // The click selects the whole old text, so typing replaces it.
    click(speedSpinner, "field");
    // Typing nothing would leave the selected text in place, so an empty text is entered by
    // deleting the selection.
    if (text.empty())
        x.key(XK_BackSpace);
    else
        x.type(text);
    x.key(XK_Return);
}

// Earlier clicks on Marker, the constructor's included, stay in calls, so the wait is for a count
// above the one taken before this click.
void DemoPanel::settle() {
    const int before = countCalls(MARKER);
    click(marker);
    if (!pumpUntil([&] { return countCalls(MARKER) > before; }))
        ADD_FAILURE() << "the panel did not handle a click on Marker";
}

bool DemoPanel::pumpUntil(const std::function<bool()> &pred) {
    return testsupport::pumpGlutEventsUntil(pred, std::chrono::seconds(10));
}

bool DemoPanel::pumpWatchTicks(int n) {
    // The first panel arms the size watch before any other timer of the test process.
    auto fired = [] {
        const auto calls = testsupport::timerCalls();
        return calls.empty()
                   ? 0L
                   : testsupport::firedCount(testsupport::callsTo(calls, calls.front().callback));
    };
    // The goal is relative: with 3 ticks fired and n = 2 it waits for the fifth, allowing 10
    // seconds for each tick.
    const long goal = fired() + n;
    return testsupport::pumpGlutEventsUntil([&] { return fired() >= goal; },
                                            std::chrono::seconds(10) * n);
}

// Counts of 3, 5, 5 give two rounds, a tick after each, and return 5. The start value of -1
// matches no real count, so at least one tick passes before a value is taken as steady.
long DemoPanel::quietValue(const std::function<long()> &count) {
    long before = -1;
    for (int round = 0; before != count(); ++round) {
        if (round == 40) {
            ADD_FAILURE() << "the count goes on changing: " << count();
            break;
        }
        before = count();
        if (!pumpWatchTicks(1))
            ADD_FAILURE() << "the panel's size watch does not tick";
    }
    return before;
}

testsupport::Image DemoPanel::grab() {
    return x.grab(xWindow);
}

int DemoPanel::countCalls(int id) const {
    int n = 0;
    for (const Call &c : calls)
        n += c.id == id;
    return n;
}

DemoPanel::Call DemoPanel::lastCall(int id) const {
    for (auto c = calls.rbegin(); c != calls.rend(); ++c)
        if (c->id == id)
            return *c;
    return Call{-1, 0, 0};
}

// ---------------------------------------------------------------------------------------------
// ControlWindow

namespace {

ControlWindow *shownWindow = nullptr;

void markerClicked(int) {
    if (shownWindow)
        ++shownWindow->markerCalls;
}

void drawControlScene() {
    glClearColor(DemoPanel::SCENE.r / 255.0f, DemoPanel::SCENE.g / 255.0f,
                 DemoPanel::SCENE.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

} // namespace

ControlWindow::ControlWindow(int width, int height, const std::string &name)
    : title(name + " " + std::to_string(++windowsOpened)) {
    shownWindow = this;
    mainWindow = testsupport::createGlutWindow(width, height, title.c_str());
    glutDisplayFunc(drawControlScene);
    glui = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_LEFT);
    glui->set_main_gfx_window(mainWindow);
}

ControlWindow::~ControlWindow() {
    shownWindow = nullptr;
    glutDestroyWindow(mainWindow);
    glutMainLoopEvent();
}

// Until this has run, marker is null and xWindow is 0, so settle() and clickAt() must wait for it.
// The title is kept from the constructor for the lookup here.
void ControlWindow::show() {
    marker = new GLUI_Button(glui, "Marker", DemoPanel::MARKER, markerClicked);
    std::optional<Window> found = x.findWindow(title);
    if (!found)
        throw std::runtime_error("the window did not appear");
    xWindow = *found;
    if (!pumpUntil([&] { return x.viewable(xWindow) && glui_testing::frame_count(glui) > 0; }))
        throw std::runtime_error("the panel did not come up");
    settle();
}

bool ControlWindow::pumpUntil(const std::function<bool()> &pred) {
    return testsupport::pumpGlutEventsUntil(pred, std::chrono::seconds(10));
}

void ControlWindow::clickAt(GLUI_Control *control, int lx, int ly) {
    x.click(xWindow, control->x_abs + lx, control->y_abs + ly);
}

void ControlWindow::settle() {
    const int before = markerCalls;
    clickAt(marker, 10, 10);
    if (!pumpUntil([&] { return markerCalls > before; }))
        ADD_FAILURE() << "the panel did not handle a click on Marker";
}

// The panel counts as idle once a tick of the size watch passes with no new frame.
void ControlWindow::idle() {
    x.sync();
    DemoPanel::quietValue([&] { return glui_testing::frame_count(glui); });
}
