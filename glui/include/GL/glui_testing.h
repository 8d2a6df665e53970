// GL/glui_testing.h: hooks for tests of programs built on GL/glui.h. Not part of GLUI's API,
// and only in a toolkit built with its test hooks (the CMake option GLUI_TEST_HOOKS).
//
// In-process tests can ask where a control is drawn, how many frames a panel has drawn and
// what the spinners' arrow-repeat timer has done.
// Out-of-process tests set GLUI_DUMP_LAYOUT=<file> in the program's environment instead: after
// each layout change the toolkit rewrites <file> (atomically, by rename) with one line per
// visible control or control part:
//
//     <kind> <x> <y> <w> <h> <label>
//
// in the parent window's pixels, origin at its top-left corner. The first line of each panel is
// "window x y w h" (the sub-window). A GLUI window of its own (create_glui) starts with
// "toplevel x y w h", its place on the screen as asked for and its size, and its controls'
// lines are in its own pixels. Each control's line has its kind, and a part's line the
// control's kind and the part's name: button, statictext, checkbox, separator, panel, rollout,
// rollout.title, rotation, rotation.ball, translation, translation.pad, spinner, spinner.field,
// spinner.up, spinner.down, edittext, edittext.field, radiogroup, radiobutton,
// radiobutton.circle, listbox, listbox.box, scrollbar, scrollbar.left, scrollbar.right
// (horizontal), scrollbar.up, scrollbar.down (vertical), scrollbar.track, scrollbar.thumb (none
// while the range is empty), textbox, list. The label is the rest of the line and may be empty
// or hold spaces. Columns have no line.
// Controls inside a closed rollout are left out.
#ifndef GLUI_COMPAT_GLUI_TESTING_H
#define GLUI_COMPAT_GLUI_TESTING_H

#include <GL/glui.h>

#include <vector>

namespace glui_testing {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int centerX() const { return x + w / 2; }
    int centerY() const { return y + h / 2; }
};

// Where the control (or one of its parts: "title", "ball", "pad", "field", "up", "down") is
// drawn, in sub-window pixels. False when it is hidden in a closed rollout or has no such part.
bool control_rect(GLUI_Control *control, Rect *rect, const char *part = nullptr);

// The control with the keyboard focus, and which of its stops (a spinner's arrows are 0, its
// text field 1); null when none has it.
GLUI_Control *focused_control(GLUI *glui, int *stop = nullptr);

// Frames the panel has drawn since it was created.
long frame_count(GLUI *glui);

// The GLUT window id of the panel's sub-window.
int subwindow_id(GLUI *glui);

// Ticks of the arrow-repeat timer that found one of the spinner's arrows held. Each steps the
// value once if the pointer is on the arrow.
long spinner_repeat_ticks(GLUI_Spinner *spinner);

// Whether the arrow-repeat timer is armed. It is while an arrow is held, and after the release
// until the tick last armed has come (GLUT cannot take a timer back); that tick does nothing.
bool spinner_repeat_armed();

// A scroll bar's last press on an arrow or the track, and the hold after it: first the value at
// the press (ms 0), then at each frame of the hold that made its steps due, the time since the
// press on the toolkit's clock (ms) and the value the steps left.
struct ScrollStep {
    double ms;
    double value;
};
std::vector<ScrollStep> scrollbar_hold(GLUI_Scrollbar *bar);

} // namespace glui_testing

#endif
