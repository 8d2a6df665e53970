// glui_test_hooks.h: where the toolkit tells its test support what happened.
//
// Built with GLUI_TEST_HOOKS (the CMake option of the same name, which test builds set),
// glui_test_hooks.cpp keeps what only tests read: the frames each panel has drawn, the ticks
// of the spinners' repeat timer, the layout file that GLUI_DUMP_LAYOUT names, and the answers
// of GL/glui_testing.h. Built without, as what ships is, these calls are empty and the library
// carries none of it. The hooks only listen: they change nothing of the panel.
#ifndef GLUI_COMPAT_TEST_HOOKS_H
#define GLUI_COMPAT_TEST_HOOKS_H

#include "glui_internal.h"

namespace glui_detail {
namespace test_hooks {

#if GLUI_TEST_HOOKS
// A panel was made, in the GLUT sub-window subWindow.
void panelMade(const GLUI *panel, int subWindow);
// The panel was arranged or placed: window is the sub-window in the parent's pixels (docked),
// or a window of its own on the screen; top its controls.
void layoutArranged(const GLUI *panel, const Rect &window, const Node &top, bool docked);
void frameDrawn(const GLUI *panel);
// The keyboard focus moved to the stop (node null: no control has it).
void focusMoved(const GLUI *panel, const FocusStop &to);
void panelClosed(const GLUI *panel);
// The spinners' repeat timer: a tick armed, a tick run, a tick that found the spinner's arrow
// held.
void repeatArmed();
void repeatRan();
void repeatTicked(const Node &spinner);
// A scroll bar's zone was pressed with the bar at value; a held bar made its steps due ms
// after the press, to value.
void scrollbarPressed(const Node &bar, double value);
void scrollbarStepped(const Node &bar, double ms, double value);
#else
inline void panelMade(const GLUI *, int) {}
inline void layoutArranged(const GLUI *, const Rect &, const Node &, bool) {}
inline void frameDrawn(const GLUI *) {}
inline void focusMoved(const GLUI *, const FocusStop &) {}
inline void panelClosed(const GLUI *) {}
inline void repeatArmed() {}
inline void repeatRan() {}
inline void repeatTicked(const Node &) {}
inline void scrollbarPressed(const Node &, double) {}
inline void scrollbarStepped(const Node &, double, double) {}
#endif

} // namespace test_hooks
} // namespace glui_detail

#endif
