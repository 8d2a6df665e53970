// glui_master.cpp: GLUI_Master, which makes the GLUI windows (glui_window.h), keeps watch on
// their parents' sizes, gives the viewport they leave, and routes the program's GLUT callbacks
// handed to it through the panels first.
//
// freeglut tells a sub-window nothing when its parent is resized, so a slow GLUT timer
// compares the parent's size with the one the panel was placed for and does nothing else; a
// reshape callback handed to GLUI_Master places the panels at once, before the program's.
#include "glui_window.h"

#include "glui_internal.h"
#include "glui_platform.h"
#include "glui_test_hooks.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <map>

GLUI_Master_Object GLUI_Master;

namespace glui_detail {

namespace {

constexpr int WATCH_INTERVAL_MS = 250;

Side sideOf(long flags) {
    if (flags & GLUI_SUBWINDOW_RIGHT)
        return Side::Right;
    if (flags & GLUI_SUBWINDOW_TOP)
        return Side::Top;
    if (flags & GLUI_SUBWINDOW_BOTTOM)
        return Side::Bottom;
    return Side::Left;
}

// Whether a sub-window is open, which the size watch is for.
bool anyDocked() {
    for (Window *w : allWindows())
        if (w->alive() && w->parentWindow() > 0)
            return true;
    return false;
}

bool watchArmed = false;

// A GLUT window kept by a closed sub-window of that parent, now no longer kept; 0 if none.
int takeKeptWindow(int parent) {
    for (Window *w : allWindows())
        if (const int kept = w->keptWindow(); kept && w->parentWindow() == parent) {
            w->dropKept();
            return kept;
        }
    return 0;
}

// The program's GLUT callbacks handed to GLUI_Master, for each of its windows.
struct Routed {
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
};

Routed &routedOf(int window) {
    static std::map<int, Routed> *all = new std::map<int, Routed>;
    return (*all)[window];
}

// The panels docked in the window first, so that the program's callback finds them placed
// (get_viewport_area gives the part they leave).
void masterReshape(int width, int height) {
    const int window = glutGetWindow();
    for (Window *w : allWindows())
        if (w->alive() && w->parentWindow() == window)
            w->followParent(width, height);
    if (auto *program = routedOf(window).reshape)
        program(width, height);
}

// While a control has the focus, the keys typed over the program's window are its, as if
// typed over the panel (the program's window keeps its own key-up callbacks). Else they are
// the program's.
void masterKeyboard(unsigned char c, int x, int y) {
    const int window = glutGetWindow();
    if (Window *w = focusedPanel()) {
        w->activate();
        w->catchUpSize();
        keyInto(w, c);
    } else if (auto *program = routedOf(window).keyboard) {
        program(c, x, y);
    }
}

void masterSpecial(int key, int x, int y) {
    const int window = glutGetWindow();
    if (Window *w = focusedPanel()) {
        w->activate();
        w->catchUpSize();
        specialInto(w, key);
    } else if (auto *program = routedOf(window).special) {
        program(key, x, y);
    }
}

// A press on the program's window takes the focus from the focused control.
void masterMouse(int button, int state, int x, int y) {
    const int window = glutGetWindow();
    if (state == GLUT_DOWN)
        if (Window *w = focusedPanel())
            w->dropFocus();
    if (auto *program = routedOf(window).mouse)
        program(button, state, x, y);
}

void armWatch();

void watchParents(int) {
    watchArmed = false;
    for (Window *w : allWindows())
        w->watchParent();
    if (anyDocked())
        armWatch();
}

void armWatch() {
    if (watchArmed)
        return;
    watchArmed = true;
    glutTimerFunc(WATCH_INTERVAL_MS, watchParents, 0);
}

} // namespace

} // namespace glui_detail

using glui_detail::Window;

namespace {

// The panel's window needs double buffering whatever the program chose for its own windows;
// the program's choices for its next windows are left as they were.
struct OwnDisplayMode {
    OwnDisplayMode() { glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE); }
    ~OwnDisplayMode() { glutInitDisplayMode((unsigned)mode); }
    OwnDisplayMode(const OwnDisplayMode &) = delete;
    OwnDisplayMode &operator=(const OwnDisplayMode &) = delete;
    int mode = glutGet(GLUT_INIT_DISPLAY_MODE);
};

GLUI *adoptWindow(Window *w, int glutId, int previous) {
    glui_detail::installCallbacks();
    glui_detail::acceptShiftTab();
    glui_detail::allWindows().push_back(w);
    glui_detail::test_hooks::panelMade(w, glutId);
    if (w->parentWindow() > 0)
        glui_detail::armWatch();
    if (previous)
        glutSetWindow(previous);
    return w;
}

} // namespace

GLUI *GLUI_Master_Object::create_glui_subwindow(int parent_window, long flags) {
    using glui_detail::Side;
    const int previous = glutGetWindow();
    glutSetWindow(parent_window);
    const int pw = glutGet(GLUT_WINDOW_WIDTH), ph = glutGet(GLUT_WINDOW_HEIGHT);
    // As narrow (or as low) as an empty panel; the controls widen it as they come.
    const int thin = 2 * glui_detail::LAYOUT_MARGIN;
    const Side side = glui_detail::sideOf(flags);
    glui_detail::Rect at{0, 0, thin, ph};
    if (side == Side::Right)
        at.x = pw - thin;
    else if (side == Side::Top || side == Side::Bottom)
        at = glui_detail::Rect{0, side == Side::Bottom ? ph - thin : 0, pw, thin};
    int sub = glui_detail::takeKeptWindow(parent_window);
    if (sub) {
        // Taken as it stands, so that the panel's idea of its size is the window's: placed
        // again, the window hears of a change, if any.
        glutSetWindow(sub);
        at = glui_detail::Rect{glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y),
                               glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        glutShowWindow();
    } else {
        OwnDisplayMode mode;
        sub = glutCreateSubWindow(parent_window, at.x, at.y, at.w, at.h);
    }
    return adoptWindow(new Window(parent_window, side, sub, at, pw, ph), sub, previous);
}

GLUI *GLUI_Master_Object::create_glui(const char *name, long, int x, int y) {
    const int previous = glutGetWindow();
    const int initX = glutGet(GLUT_INIT_WINDOW_X), initY = glutGet(GLUT_INIT_WINDOW_Y);
    const int initW = glutGet(GLUT_INIT_WINDOW_WIDTH), initH = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    // No place given: where GLUT's next window would go, the program's glutInitWindowPosition.
    if (x < 0 && y < 0) {
        x = initX;
        y = initY;
    }
    const int thin = 2 * glui_detail::LAYOUT_MARGIN;
    const glui_detail::Rect at{x, y, thin, thin};
    int id;
    {
        OwnDisplayMode mode;
        // A negative place (none given anywhere) leaves it to the window system.
        glutInitWindowPosition(x, y);
        glutInitWindowSize(at.w, at.h);
        id = glutCreateWindow(name ? name : "");
        glutInitWindowPosition(initX, initY);
        glutInitWindowSize(initW, initH);
    }
    return adoptWindow(new Window(0, glui_detail::Side::TopLevel, id, at, 0, 0), id, previous);
}

void GLUI_Master_Object::get_viewport_area(int *x, int *y, int *w, int *h) {
    const int window = glutGetWindow();
    glui_detail::Rect area;
    if (Window *own = glui_detail::windowOf(window)) {
        area = own->ownArea();
    } else {
        area = glui_detail::Rect{0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        for (Window *p : glui_detail::allWindows())
            if (p->alive() && p->parentWindow() == window) {
                p->placeNow();
                p->uncover(area);
            }
        glutSetWindow(window);
    }
    *x = area.x;
    *y = area.y;
    *w = std::max(area.w, 0);
    *h = std::max(area.h, 0);
}

void GLUI_Master_Object::auto_set_viewport() {
    int x, y, w, h;
    get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)()) {
    glutIdleFunc(f);
}

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int width, int height)) {
    glui_detail::routedOf(glutGetWindow()).reshape = f;
    glutReshapeFunc(f ? glui_detail::masterReshape : nullptr);
}

void GLUI_Master_Object::set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y)) {
    glui_detail::routedOf(glutGetWindow()).keyboard = f;
    glutKeyboardFunc(f ? glui_detail::masterKeyboard : nullptr);
}

void GLUI_Master_Object::set_glutSpecialFunc(void (*f)(int key, int x, int y)) {
    glui_detail::routedOf(glutGetWindow()).special = f;
    glutSpecialFunc(f ? glui_detail::masterSpecial : nullptr);
}

void GLUI_Master_Object::set_glutMouseFunc(void (*f)(int button, int state, int x, int y)) {
    glui_detail::routedOf(glutGetWindow()).mouse = f;
    glutMouseFunc(f ? glui_detail::masterMouse : nullptr);
}

void GLUI_Master_Object::set_glutDisplayFunc(void (*f)()) {
    glutDisplayFunc(f);
}
void GLUI_Master_Object::set_glutTimerFunc(unsigned int millis, void (*f)(int value), int value) {
    glutTimerFunc(millis, f, value);
}
void GLUI_Master_Object::set_glutOverlayDisplayFunc(void (*f)()) {
    glutOverlayDisplayFunc(f);
}
void GLUI_Master_Object::set_glutSpaceballMotionFunc(Int3_CB f) {
    glutSpaceballMotionFunc(f);
}
void GLUI_Master_Object::set_glutSpaceballRotateFunc(Int3_CB f) {
    glutSpaceballRotateFunc(f);
}
void GLUI_Master_Object::set_glutSpaceballButtonFunc(Int2_CB f) {
    glutSpaceballButtonFunc(f);
}
void GLUI_Master_Object::set_glutTabletMotionFunc(Int2_CB f) {
    glutTabletMotionFunc(f);
}
void GLUI_Master_Object::set_glutTabletButtonFunc(Int4_CB f) {
    glutTabletButtonFunc(f);
}
void GLUI_Master_Object::set_glutMenuStatusFunc(Int3_CB f) {
    glutMenuStatusFunc(f);
}
void GLUI_Master_Object::set_glutMenuStateFunc(Int1_CB f) {
    glutMenuStateFunc(f);
}
void GLUI_Master_Object::set_glutButtonBoxFunc(Int2_CB f) {
    glutButtonBoxFunc(f);
}
void GLUI_Master_Object::set_glutDialsFunc(Int2_CB f) {
    glutDialsFunc(f);
}

GLUI *GLUI_Master_Object::find_glui_by_window_id(int window_id) {
    return glui_detail::windowOf(window_id);
}

void GLUI_Master_Object::close_all() {
    for (Window *w : glui_detail::allWindows())
        w->closeWindow();
}

void GLUI_Master_Object::reshape() {
    for (Window *w : glui_detail::allWindows())
        w->watchParent();
}

float GLUI_Master_Object::get_version() {
    return GLUI_VERSION;
}

void GLUI_Master_Object::sync_live_all() {
    for (Window *w : glui_detail::allWindows())
        w->syncLive();
}
