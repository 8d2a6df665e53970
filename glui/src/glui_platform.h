// What the toolkit does differently on each platform, behind three functions. The build picks
// the platform's file: glui_platform_posix.cpp (X11) or glui_platform_windows.cpp.
#pragma once

namespace glui_detail {

// Puts from in place of to in one step, replacing to if it exists (the layout file, which a
// reader may open at any moment); false if that fails. POSIX: rename. Windows: MoveFileEx,
// since rename fails there on an existing target.
bool replaceFile(const char *from, const char *to);

// Called when the pointer enters (entered) or leaves the panel's window, and with true on a
// press in it; the window's GL context is current: keys go to the window under the pointer,
// as the toolkit expects (a GLUI window of its own: to it while it is the active window). X11:
// nothing to do, the X server sends them there (freeglut asks for no focus of its own). Windows:
// keys go to the window with the focus, which freeglut never gives a sub-window, so the toolkit
// moves the focus to the sub-window on entering and back to its parent on leaving, while the
// program's window is the one the user works in; a top-level GLUI window is left to Windows.
void keyboardFollowsPointer(bool entered);

// Whether a key press that came to the panel's sub-window, whose GL context is current, is the
// panel's: the pointer is over it. X11: always, the X server sends keys to the window under the
// pointer. Windows: the focus follows the pointer only as fast as the leave is noticed, so a
// key typed at once after the pointer left for the scene still comes to the panel; it is the
// main window's then (which takes none in these programs), and the panel drops it; a top-level
// GLUI window takes every key it gets. Key releases always go on, so no key stays held.
bool keyIsThePanels();

// Called once a panel's sub-window exists, with its GL context current: from then on Shift+Tab
// reaches GLUT's keyboard callback, as a key that tabStep tells from a Tab. X11: reports
// Shift+Tab as the keysym ISO_Left_Tab, which freeglut drops, so it is rebound to a byte of its
// own. Windows: sends a Tab with Shift held, which freeglut passes on; nothing to do.
void acceptShiftTab();

// For a key that came to GLUT's keyboard callback: 1 for Tab, -1 for Shift+Tab, 0 for any other
// key. X11: Shift+Tab is acceptShiftTab's byte, and a Tab is a Tab whatever GLUT's modifiers
// say (freeglut counts Caps Lock as Shift). Windows: a Tab with Shift held is Shift+Tab.
int tabStep(unsigned char c);

// Called when a GLUT pop-up menu of the toolkit's has just opened on a press in the panel, the
// sub-window's GL context current: the rest of that press (the drag and the release) goes to
// the menu, and button events that came to the panel before the menu showed are dropped
// (freeglut would close the menu on them in the turn that opened it, and leave its window
// mapped). X11: the press's implicit grab would send the rest to the panel, whose coordinates
// freeglut misreads in the menu, so the grab is let go. Windows: freeglut captures the mouse
// for no press that opens a menu, so the rest goes to the window under the pointer anyway.
void menuTakesPointer();

} // namespace glui_detail
