// glui_spinner_int.cpp: the int spinner, GLUI's int edit text with the arrows at its right, as
// GLUI lays it out. Its field is the toolkit's own text field, taking typing as an int edit
// text does (Return or Tab apply it). A click on an arrow steps exactly once (GLUI's steps an
// inner float by about 1.4); held, it steps again at once and then every INT_REPEAT_MS;
// dragged up or down from the arrow it moves by DRAG_UNITS / DRAG_PIXELS a pixel, and the
// repeat stops. WRAP comes round past either end and reaches both (GLUI's never shows the high
// end), and a step that changes nothing runs no callback.
#include "glui_edittext.h"
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_spinner.h"

#include <imgui.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

// An int spinner's held arrow steps at once and then about 60 times a second, as GLUI's.
constexpr int INT_REPEAT_MS = 16;
constexpr int INT_SPINNER_MIN_BOX = 36;
constexpr int INT_ARROWS_X = 3; // the arrows from the field's control width
constexpr int INT_ARROWS_Y = 3;
constexpr int INT_ARROWS_RIGHT = 15; // the arrows and the room right of them
constexpr int INT_UP_ARROW_HEIGHT = 8;
// The drag: two fifths of a unit a pixel.
constexpr int DRAG_UNITS = 2, DRAG_PIXELS = 5;

class IntSpinnerNode final : public SpinnerNode {
  public:
    IntSpinnerNode(Host *host, const std::string &name, int *live, int id, GLUI_CB cb)
        : SpinnerNode(host, name, id, cb, TextKind::Int, std::string::npos), live(live) {
        value = live ? *live : 0;
        showValue();
    }

    Align align() const override { return Align::Left; }

    Size measure() override {
        // As an edit text's, the arrows right of it.
        natural = Size{widthFor(EDIT_WIDTH + INT_ARROWS_RIGHT,
                                editBoxX(name) + INT_SPINNER_MIN_BOX + INT_ARROWS_RIGHT),
                       EDIT_HEIGHT};
        return natural;
    }

    std::vector<Part> parts() const override {
        return {{"field", editBox(editRect(), name)},
                {"up", arrowRect(true)},
                {"down", arrowRect(false)}};
    }

    void draw() override {
        ImGui::PushID(this);
        ImDrawList *dl = ImGui::GetWindowDrawList();
        const Rect box = editBox(editRect(), name);
        const bool on = drawnEnabled();
        drawEditLabel(dl, editRect(), name, on);
        if (fieldPointer(field, box, host, false))
            takeFocus(FIELD);
        field.draw(dl, box, hasFocus(FIELD), on);
        const bool upDown = workArrow(true), downDown = workArrow(false);
        const Rect up = arrowRect(true), down = arrowRect(false);
        look::spinnerArrows(dl, Rect{up.x, up.y, up.w, up.h + down.h}, upDown, downDown, on);
        ImGui::PopID();
    }

    bool keyPress(int stop, Key key) override {
        if (stop != ARROWS || (key != Key::Up && key != Key::Down))
            return false;
        step(key == Key::Up);
        return true;
    }

    bool textKey(int, const TextKey &key) override {
        return fieldKey(field, key, host, [this] { takeField(); });
    }

    void syncLive() override {
        if (!live)
            return;
        value = limited(*live);
        showValue();
        host->redraw();
    }

    // From code: through the limits, the live variable written, no callback.
    void setIntVal(int v) override {
        value = limited(v);
        if (live)
            *live = value;
        showValue();
        host->redraw();
    }
    int intVal() const override { return value; }
    // From code, as setIntVal: only what the field could hold as a number ("-" and digits),
    // anything else refused.
    void setText(const std::string &t) override {
        const size_t digits = !t.empty() && t[0] == '-' ? 1 : 0;
        if (t.size() > digits && t.find_first_not_of("0123456789", digits) == std::string::npos)
            setIntVal(parseIntText(t));
    }
    const char *text() const override { return field.text().c_str(); }
    void setFloatVal(float v) override { setIntVal((int)std::lround(v)); }
    float floatVal() const override { return (float)value; }

    void setLimits(double lo, double hi, int type) override {
        limitType = type;
        low = std::min((int)lo, (int)hi);
        high = std::max((int)lo, (int)hi);
        // The program's doing: the live variable follows, with no callback.
        value = limited(value);
        if (live)
            *live = value;
        showValue();
        host->redraw();
    }

  private:
    Rect editRect() const { return Rect{rect.x, rect.y, rect.w - INT_ARROWS_RIGHT, EDIT_HEIGHT}; }

    Rect arrowRect(bool up) const {
        const Rect e = editRect();
        const int y = rect.y + INT_ARROWS_Y;
        return Rect{e.x + e.w + INT_ARROWS_X, up ? y : y + INT_UP_ARROW_HEIGHT, SPINNER_ARROW_WIDTH,
                    up ? INT_UP_ARROW_HEIGHT : SPINNER_ARROW_HEIGHT - INT_UP_ARROW_HEIGHT};
    }

    int limited(long long v) const {
        if (limitType == GLUI_LIMIT_CLAMP)
            return (int)std::min(std::max(v, (long long)low), (long long)high);
        if (limitType == GLUI_LIMIT_WRAP) {
            const long long range = (long long)high - low + 1;
            return (int)(low + (((v - low) % range) + range) % range);
        }
        return (int)std::min(std::max(v, (long long)INT_MIN), (long long)INT_MAX);
    }

    void showValue() { field.setText(formatIntText(value)); }

    // Returns whether the value changed; only then the callback runs.
    bool store(long long v) {
        const int next = limited(v);
        showValue();
        if (next == value)
            return false;
        value = next;
        showValue();
        if (live)
            *live = value;
        userChanged();
        host->redraw();
        return true;
    }

    // One step of an arrow or a key, summed past the ends of int so that the limits, or none,
    // stop it or wrap it there.
    bool step(bool up) { return store((long long)value + (up ? 1 : -1)); }

    // The typed text, taken as an int edit text takes it.
    void takeField() override {
        store(parseIntText(field.text()));
        showValue();
    }

    // Works one arrow; returns whether it shows pressed.
    bool workArrow(bool up) {
        const HitBox box = hitBox(arrowRect(up), up ? "up" : "down");
        const int y = (int)mousePos().y;
        if (box.held)
            takeFocus(ARROWS);
        if (box.activated) {
            // Text typed into the field counts first, as if the field were left before.
            if (hasFocus(FIELD))
                takeField();
            step(up);
            pressY = y;
            dragging = false;
            holdArrow(up, INT_REPEAT_MS, INT_REPEAT_MS);
        } else if (arrowHeld(up)) {
            const bool tick = takeTick();
            if (!box.held) {
                releaseArrow();
            } else if (dragging || y != pressY) {
                // A drag up or down: the value follows the pointer from where the drag began,
                // and the arrow steps no more.
                if (!dragging)
                    dragBase = value;
                dragging = true;
                store((long long)dragBase + (long long)(pressY - y) * DRAG_UNITS / DRAG_PIXELS);
            } else if (tick && box.hovered) {
                step(up);
            }
        }
        return box.held && box.hovered;
    }

    int *live;
    int value = 0;
    int limitType = GLUI_LIMIT_NONE;
    int low = 0, high = 0;
    int pressY = 0;
    bool dragging = false;
    int dragBase = 0;
};

} // namespace

Node *newIntSpinner(Host *host, const std::string &name, int *live, int id, GLUI_CB cb) {
    return new IntSpinnerNode(host, name, live, id, cb);
}

} // namespace glui_detail
