// What the toolkit does differently on each platform, behind two functions. The build picks
// the platform's file: glui_platform_posix.cpp (X11) or glui_platform_windows.cpp.
#pragma once

namespace glui_detail {

// Puts from in place of to in one step, replacing to if it exists (the layout file, which a
// reader may open at any moment); false if that fails. POSIX: rename. Windows: MoveFileEx,
// since rename fails there on an existing target.
bool replaceFile(const char *from, const char *to);

// Called on a press in the panel's sub-window, whose GL context is current: from then on the
// keyboard is the panel's. X11: nothing to do, keys go to the window under the pointer
// (freeglut asks for no focus of its own). Windows: keys go to the window with the focus,
// which freeglut never gives a sub-window, so the toolkit takes it for the sub-window.
void takeKeyboardFocus();

} // namespace glui_detail
