// The toolkit's platform functions (glui_platform.h) on Windows.
#include "glui_platform.h"

#include <windows.h>

bool glui_detail::replaceFile(const char *from, const char *to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

void glui_detail::takeKeyboardFocus() {
    // The window of the current GL context: the sub-window, inside its mouse callback.
    if (HWND window = WindowFromDC(wglGetCurrentDC()))
        SetFocus(window);
}
