// The toolkit's platform functions (glui_platform.h) on Windows.
#include "glui_platform.h"

#include <windows.h>

#include <GL/glut.h>

bool glui_detail::replaceFile(const char *from, const char *to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

namespace {

// The window of the current GL context (the panel's, inside its callbacks), if it is a
// sub-window: a GLUI window of its own gets the keys as any top-level window does, while it is
// the active one.
HWND currentSubWindow() {
    HWND window = WindowFromDC(wglGetCurrentDC());
    return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) ? window : nullptr;
}

} // namespace

void glui_detail::keyboardFollowsPointer(bool entered) {
    HWND window = currentSubWindow();
    if (!window || GetForegroundWindow() != GetAncestor(window, GA_ROOT))
        return;
    if (entered)
        SetFocus(window);
    else if (GetFocus() == window)
        SetFocus(GetParent(window));
}

void glui_detail::acceptShiftTab() {}

int glui_detail::tabStep(unsigned char c) {
    if (c != '\t')
        return 0;
    return (glutGetModifiers() & GLUT_ACTIVE_SHIFT) ? -1 : 1;
}

bool glui_detail::keyIsThePanels() {
    HWND window = currentSubWindow();
    POINT pointer;
    if (!window || !GetCursorPos(&pointer))
        return true;
    HWND under = WindowFromPoint(pointer);
    return under == window || IsChild(window, under);
}

// Button messages already queued for the panel were made before the menu showed: dropped, as
// on X11, so that freeglut does not close the menu in the turn that opened it.
void glui_detail::menuTakesPointer() {
    HWND window = WindowFromDC(wglGetCurrentDC());
    MSG early;
    while (window && PeekMessageA(&early, window, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}
