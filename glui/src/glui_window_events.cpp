// glui_window_events.cpp: a GLUI window's GLUT callbacks. Each finds the panel GLUT is calling
// back, makes its ImGui context current, hands the event to ImGui's GLUT backend or to the
// toolkit's focus, and draws the frame that takes it (glui_window.cpp). A pointer moving with
// no button held, or leaving, draws nothing: the window keeps its place, and ImGui is handed it
// before the next event or frame (Window::pointerMoved).
#include "glui_window.h"

#include "glui_internal.h"
#include "glui_platform.h"

#include <GL/freeglut.h>

#include <backends/imgui_impl_glut.h>
#include <imgui.h>

namespace glui_detail {

// Keys go to the toolkit's focus, and ImGui gets none: Tab and Shift+Tab move the focus, a
// text field of the toolkit's own takes the typing, and the focused control Space and the
// arrows. A key that does nothing draws nothing, and releases are nobody's.
void keyInto(Window *w, unsigned char c) {
    if (c == '\t' && (glutGetModifiers() & GLUT_ACTIVE_CTRL) && w->typesTabs()) {
        w->textKey(c, 0);
        w->frame();
    } else if (const int step = tabStep(c)) {
        w->moveFocus(step > 0);
        w->frame();
    } else if (w->textFocused()) {
        if (w->textKey(c, 0))
            w->frame();
    } else if (c == ' ' && w->focusKey(Key::Space)) {
        w->frame();
    }
}

void specialInto(Window *w, int key) {
    if (w->textFocused()) {
        if (w->textKey(0, key))
            w->frame();
        return;
    }
    static const struct {
        int glut;
        Key key;
    } arrows[] = {{GLUT_KEY_LEFT, Key::Left},
                  {GLUT_KEY_RIGHT, Key::Right},
                  {GLUT_KEY_UP, Key::Up},
                  {GLUT_KEY_DOWN, Key::Down}};
    for (const auto &arrow : arrows)
        if (arrow.glut == key && w->focusKey(arrow.key))
            w->frame();
}

namespace {

// The panel whose sub-window GLUT is calling back, with its ImGui context made current.
Window *calledWindow() {
    Window *w = windowOf(glutGetWindow());
    if (w)
        w->activate();
    return w;
}

// The same for an input event, after the pointer's moves that came before it.
Window *inputWindow() {
    Window *w = calledWindow();
    if (w) {
        w->givePointer();
        w->catchUpSize();
    }
    return w;
}

void onDisplay() {
    if (Window *w = calledWindow())
        w->frame();
}

void onReshape(int width, int height) {
    if (Window *w = calledWindow())
        w->reshaped(width, height);
}

void onMouse(int button, int state, int x, int y) {
    if (Window *w = inputWindow()) {
        // Again on a press, which may have activated the program's window and so given the
        // keyboard to it (Windows).
        if (state == GLUT_DOWN)
            keyboardFollowsPointer(true);
        // A left press in one GLUI window takes the focus from another's control.
        if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
            Window *other = focusedPanel();
            if (other && other != w) {
                other->dropFocus();
                w->activate();
            }
        }
        ImGui_ImplGLUT_MouseFunc(button, state, x, y);
        w->frame();
    }
}

void onMotion(int x, int y) {
    if (Window *w = inputWindow()) {
        ImGui_ImplGLUT_MotionFunc(x, y);
        w->frame();
    }
}

void onPassiveMotion(int x, int y) {
    if (Window *w = calledWindow())
        w->pointerMoved(x, y);
}

// Keys go to the window under the pointer (keyboardFollowsPointer makes it so where the
// platform does not), so a pointer leaving the panel takes the keyboard away from the spinner
// being typed into: the field is left, and its text taken, as on Enter.
void onEntry(int state) {
    Window *w = inputWindow();
    if (w)
        keyboardFollowsPointer(state == GLUT_ENTERED);
    if (!w || state != GLUT_LEFT || ImGui::IsAnyMouseDown())
        return;
    w->pointerLeft();
}

// The window for a key press: the panel's, if the key is the panel's (keyIsThePanels).
Window *keyWindow() {
    Window *w = inputWindow();
    return w && keyIsThePanels() ? w : nullptr;
}

void onKeyboard(unsigned char c, int, int) {
    if (Window *w = keyWindow())
        keyInto(w, c);
}

void onSpecial(int key, int, int) {
    if (Window *w = keyWindow())
        specialInto(w, key);
}

// A closed sub-window's kept GLUT window goes with its parent.
void onClose() {
    if (Window *w = calledWindow()) {
        w->shutDown();
        return;
    }
    const int window = glutGetWindow();
    for (Window *w : allWindows())
        if (w->keptWindow() == window)
            w->dropKept();
}

} // namespace

// All of the sub-window's callbacks, for the current window.
void installCallbacks() {
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutEntryFunc(onEntry);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecial);
    glutCloseFunc(onClose);
}

} // namespace glui_detail
