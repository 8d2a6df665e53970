// glui_spinner.h: what the two spinners share (glui_spinner_float.cpp, glui_spinner_int.cpp):
// their two focus stops, their limits, their arrows' size and the held arrow's repeat.
//
// An arrow steps once as it is pressed; held down, it steps again by a GLUT timer that is armed
// only while an arrow is held, so an idle panel still draws nothing. Each tick draws a frame of
// the spinner's panel, in which the held arrow takes the tick as a step. Pointer motion adds no
// steps: with a frame per event, stepping per frame would make a wobbling hand spin the value.
#ifndef GLUI_COMPAT_SPINNER_H
#define GLUI_COMPAT_SPINNER_H

#include "glui_edittext.h"
#include "glui_internal.h"
#include "glui_test_hooks.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <string>

namespace glui_detail {

constexpr int SPINNER_ARROW_WIDTH = 12; // both arrows, one above the other
constexpr int SPINNER_ARROW_HEIGHT = 16;

// The held arrow. One pointer holds at most one arrow, in all panels together.
struct ArrowRepeat {
    Node *spinner = nullptr;
    int interval = 0;
    bool up = false;
    bool due = false; // a tick has come and the next frame steps
    // Numbers each hold: GLUT cannot take a timer back, so a tick armed for an earlier hold
    // still comes, and must do nothing.
    int hold = 0;
};

inline ArrowRepeat arrowRepeat;

inline void arrowTick(int hold);

inline void armArrowTick(int ms) {
    test_hooks::repeatArmed();
    glutTimerFunc((unsigned)ms, arrowTick, arrowRepeat.hold);
}

// Draws a frame of the held arrow's panel, in which the arrow steps, and comes again while the
// arrow stays held.
inline void arrowTick(int hold) {
    test_hooks::repeatRan();
    Node *s = arrowRepeat.spinner;
    if (!s || hold != arrowRepeat.hold)
        return;
    if (s->host->closed()) {
        arrowRepeat.spinner = nullptr;
        return;
    }
    test_hooks::repeatTicked(*s);
    arrowRepeat.due = true;
    s->host->drawNow();
    if (arrowRepeat.spinner == s && hold == arrowRepeat.hold)
        armArrowTick(arrowRepeat.interval);
}

// A spinner of either type: its arrows and its field are its two focus stops, as GLUI's. Tab
// comes into the field with its whole text selected, for typing to replace, and leaving the
// field by key or by a press elsewhere takes its text.
class SpinnerNode : public Node {
  public:
    enum Stop { ARROWS = 0, FIELD = 1 };

    SpinnerNode(Host *host, const std::string &name, int id, GLUI_CB cb, TextKind kind,
                size_t maxText)
        : Node(host, name, id, cb), field(kind, maxText) {}
    const char *kind() const override { return "spinner"; }
    int focusStops() const override { return 2; }
    bool editsText(int stop) const override { return stop == FIELD; }

    void focusEntered(int stop, bool byKey) override {
        if (stop == FIELD && byKey)
            field.selectAll();
        host->redraw();
    }

    void focusLeft(int stop, bool) override {
        if (stop == FIELD) {
            takeField();
            field.clearSelection();
        }
        host->redraw();
    }

    // GLUI_Spinner's set_float_limits and set_int_limits (a float spinner only clamps).
    virtual void setLimits(double low, double high, int limitType) = 0;

  protected:
    // The field's text is taken: the value from it, or the field shows the value again.
    virtual void takeField() = 0;

    TextField field;

    // The arrow (up or down) was pressed in this frame: held, it steps again after firstMs and
    // then every intervalMs.
    void holdArrow(bool up, int firstMs, int intervalMs) {
        arrowRepeat.spinner = this;
        arrowRepeat.interval = intervalMs;
        arrowRepeat.up = up;
        arrowRepeat.due = false;
        ++arrowRepeat.hold;
        armArrowTick(firstMs);
    }
    // Whether the arrow is the one held down, as of its press.
    bool arrowHeld(bool up) const { return arrowRepeat.spinner == this && arrowRepeat.up == up; }
    // The held arrow was let go.
    static void releaseArrow() { arrowRepeat.spinner = nullptr; }
    // Whether a tick came since the last frame; it is taken, step or no step.
    static bool takeTick() {
        const bool due = arrowRepeat.due;
        arrowRepeat.due = false;
        return due;
    }
};

Node *newFloatSpinner(Host *host, const std::string &name, float *live, int id, GLUI_CB cb);
Node *newIntSpinner(Host *host, const std::string &name, int *live, int id, GLUI_CB cb);

} // namespace glui_detail

#endif
