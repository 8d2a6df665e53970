// The toolkit's platform functions (glui_platform.h) on Windows.
#include "glui_platform.h"

#include <windows.h>

#include <GL/glut.h>

bool glui_detail::replaceFile(const char *from, const char *to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

void glui_detail::keyboardFollowsPointer(bool entered) {
    // The window of the current GL context: the sub-window, inside its callbacks.
    HWND window = WindowFromDC(wglGetCurrentDC());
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
    HWND window = WindowFromDC(wglGetCurrentDC());
    POINT pointer;
    if (!window || !GetCursorPos(&pointer))
        return true;
    HWND under = WindowFromPoint(pointer);
    return under == window || IsChild(window, under);
}
