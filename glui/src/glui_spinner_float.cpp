// glui_spinner_float.cpp: the float spinner, a number field with up and down arrows right of
// it, laid out as GLUI's.
//
// Its field is the toolkit's own text field (glui_edittext.h), which takes any text as it is
// typed; the text is taken on Return, on a click elsewhere, when the focus leaves the field and
// when the pointer leaves the panel, and text that is not a finite number is refused then, so a
// live variable never holds NaN or infinity. A click into a field that is not being typed into
// selects its whole text, so typing replaces it. An arrow steps the value by the spinner's step;
// held, it steps again after REPEAT_DELAY_MS and then every REPEAT_INTERVAL_MS.
#include "glui_edittext.h"
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_spinner.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

// GLUI's float spinner, measured: its rectangle, and where it draws in it.
constexpr int SPINNER_WIDTH = 145;
constexpr int SPINNER_HEIGHT = 20;
constexpr int SPINNER_FIELD_X = 55; // its field from its left edge
constexpr int SPINNER_FIELD_WIDTH = 76;
constexpr int SPINNER_FIELD_HEIGHT = 21; // the field's frame reaches a pixel above the control
constexpr int SPINNER_LABEL_X = 10;      // room left of the label
constexpr int SPINNER_LABEL_GAP = 3;     // from the label to the field
constexpr int SPINNER_ARROW_GAP = 2;     // from the field to the arrows
constexpr int SPINNER_RIGHT = 1;         // room right of the arrows

// No number needs more characters than this; anything longer is refused, not cut short.
constexpr size_t MAX_NUMBER_TEXT = 32;
// The field holds at most this much typed text.
constexpr size_t MAX_FIELD_TEXT = 127;
// A float spinner without limits steps by this much.
constexpr double FLOAT_STEP = 0.1;
// Three decimals are shown, so a smaller step could not be seen.
constexpr double MIN_FLOAT_STEP = 0.001;
// A limited float spinner crosses its range in 20 to 200 steps.
constexpr double STEPS_PER_RANGE = 20.0;
constexpr int REPEAT_DELAY_MS = 300;
constexpr int REPEAT_INTERVAL_MS = 100;

bool parseNumber(const char *text, double *out) {
    size_t len = std::strlen(text);
    if (len == 0 || len > MAX_NUMBER_TEXT)
        return false;
    char *end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text)
        return false;
    while (*end && std::isspace((unsigned char)*end))
        ++end;
    if (*end || !std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return false;
    *out = v;
    return true;
}

// "1.0", "2.5", "1.25": at most three decimals, at least one.
std::string formatFloat(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    char *dot = std::strchr(buf, '.');
    if (!dot)
        return buf;
    char *last = buf + std::strlen(buf) - 1;
    while (last > dot + 1 && *last == '0')
        *last-- = '\0';
    return buf;
}

class FloatSpinnerNode final : public SpinnerNode {
  public:
    FloatSpinnerNode(Host *host, const std::string &name, float *live, int id, GLUI_CB cb)
        : SpinnerNode(host, name, id, cb, TextKind::Text, MAX_FIELD_TEXT), live(live) {
        if (live)
            value = *live;
        showValue();
    }

    Size measure() override {
        natural = Size{SPINNER_WIDTH, SPINNER_HEIGHT};
        return natural;
    }

    // Drawn and hit: the label, the field at SPINNER_FIELD_X and the arrows right of it, a
    // pixel below the rectangle's top (the field's frame reaches back up to it).
    Rect drawnRect(const Rect &r) const override {
        const int w = SPINNER_LABEL_X + look::textWidth(name) + SPINNER_LABEL_GAP +
                      SPINNER_FIELD_WIDTH + SPINNER_ARROW_GAP + SPINNER_ARROW_WIDTH + SPINNER_RIGHT;
        return Rect{r.x + SPINNER_FIELD_X + SPINNER_FIELD_WIDTH + SPINNER_ARROW_GAP +
                        SPINNER_ARROW_WIDTH + SPINNER_RIGHT - w,
                    r.y + SPINNER_FIELD_HEIGHT - SPINNER_HEIGHT, w, SPINNER_HEIGHT};
    }

    std::vector<Part> parts() const override {
        return {{"field", fieldRect()}, {"up", arrowRect(true)}, {"down", arrowRect(false)}};
    }

    void draw() override {
        ImGui::PushID(this);
        ImDrawList *dl = ImGui::GetWindowDrawList();
        // The label ends just left of the field, which keeps to the right with the arrows.
        const Rect f = fieldRect();
        const bool on = drawnEnabled();
        look::label(dl, f.x - SPINNER_LABEL_GAP - look::textWidth(name),
                    f.y + (f.h - TEXT_HEIGHT) / 2, name, on);
        if (fieldPointer(field, f, host, !typing)) {
            typing = true;
            takeFocus(FIELD);
        }
        field.draw(dl, f, hasFocus(FIELD), on);
        const bool upDown = workArrow(true), downDown = workArrow(false);
        look::spinnerArrows(dl, arrowsRect(), upDown, downDown, on);
        ImGui::PopID();
    }

    bool keyPress(int stop, Key key) override {
        if (stop != ARROWS || (key != Key::Up && key != Key::Down))
            return false;
        store(stepped(key == Key::Up), true);
        return true;
    }

    bool textKey(int, const TextKey &key) override {
        bool taken = false;
        const bool acted = fieldKey(field, key, host, [this, &taken] {
            takeField();
            taken = true;
        });
        if (acted && !taken)
            typing = true;
        return acted;
    }

    void focusEntered(int stop, bool byKey) override {
        SpinnerNode::focusEntered(stop, byKey);
        if (stop == FIELD && byKey)
            typing = true;
    }

    // Keys go to the window under the pointer, so the pointer leaving the panel ends the
    // typing: the text is taken, as on Return.
    bool pointerLeft(int stop) override {
        if (stop != FIELD || !typing)
            return false;
        takeField();
        field.selectAll();
        host->redraw();
        return true;
    }

    void setIntVal(int v) override { store(v, false); }
    int intVal() const override { return (int)value; }
    void setFloatVal(float v) override { store(v, false); }
    float floatVal() const override { return (float)value; }
    // From code, taken as typed text is, but with no callback: a number is set and shown,
    // anything else refused.
    void setText(const std::string &t) override {
        double v;
        if (parseNumber(t.c_str(), &v))
            store(v, false);
    }
    const char *text() const override { return field.text().c_str(); }

    void setLimits(double lo, double hi, int) override {
        limited = true;
        low = std::min(lo, hi);
        high = std::max(lo, hi);
        if (high > low) {
            // The largest power of ten that is at most 1/STEPS_PER_RANGE of the range; the
            // small bias keeps log10 of an exact power of ten from falling just below it.
            double k = std::floor(std::log10((high - low) / STEPS_PER_RANGE) + 1e-9);
            step = std::max(std::pow(10.0, k), MIN_FLOAT_STEP);
        }
        // Bring a value that is now out of range inside it; this is the program's doing, so
        // the live variable is updated without a callback.
        store(value, false);
    }

    // Clamped to the limits as a value from code is; the live variable then holds the value
    // shown, even where clamping left the value as it was.
    void syncLive() override {
        if (!live || typing)
            return;
        store(*live, false);
        writeLive();
    }

  private:
    // The field at the bottom of the control, the arrows in the middle of its height.
    Rect fieldRect() const {
        return Rect{rect.x + rect.w - SPINNER_RIGHT - SPINNER_ARROW_WIDTH - SPINNER_ARROW_GAP -
                        SPINNER_FIELD_WIDTH,
                    rect.y + rect.h - SPINNER_FIELD_HEIGHT, SPINNER_FIELD_WIDTH,
                    SPINNER_FIELD_HEIGHT};
    }

    Rect arrowsRect() const {
        const Rect f = fieldRect();
        return Rect{f.x + f.w + SPINNER_ARROW_GAP, f.y + (f.h - SPINNER_ARROW_HEIGHT + 1) / 2,
                    SPINNER_ARROW_WIDTH, SPINNER_ARROW_HEIGHT};
    }

    Rect arrowRect(bool up) const {
        const Rect r = arrowsRect();
        const int half = r.h / 2;
        return Rect{r.x, up ? r.y : r.y + half, r.w, up ? half : r.h - half};
    }

    void showValue() { field.setText(formatFloat(value)); }

    // Clamps, rounds to a float and stores; returns whether the value changed. Text being
    // typed stays until it is taken.
    bool store(double v, bool byUser) {
        if (limited)
            v = std::min(std::max(v, low), high);
        v = (double)(float)v;
        if (v == value)
            return false;
        value = v;
        if (!typing)
            showValue();
        writeLive();
        if (byUser)
            userChanged();
        host->redraw();
        return true;
    }

    void writeLive() {
        if (live)
            *live = (float)value;
    }

    // The typed text: a finite number is stored, anything else refused; the field shows the
    // value again.
    void takeField() override {
        if (!typing)
            return;
        typing = false;
        double v;
        if (parseNumber(field.text().c_str(), &v))
            store(v, true);
        showValue();
    }

    // One step on from the value, kept to a thousandth of a step, so that float rounding does
    // not creep up over many steps (fifteen tenths up from 1 must be 2.5, not just below it).
    double stepped(bool up) const {
        const double grain = step / 1000.0;
        return std::round((value + (up ? step : -step)) / grain) * grain;
    }

    // Works one arrow; returns whether it shows pressed.
    bool workArrow(bool up) {
        // An arrow steps as it is pressed, not when it is let go.
        const HitBox box = hitBox(arrowRect(up), up ? "up" : "down");
        if (box.held)
            takeFocus(ARROWS);
        if (box.activated) {
            store(stepped(up), true);
            holdArrow(up, REPEAT_DELAY_MS, REPEAT_INTERVAL_MS);
        } else if (arrowHeld(up)) {
            const bool tick = takeTick();
            if (!box.held)
                releaseArrow();
            // Off the arrow, the hold pauses, as a scroll bar's arrow does.
            else if (tick && box.hovered)
                store(stepped(up), true);
        }
        return box.held && box.hovered;
    }

    float *live;
    double value = 0.0;
    bool limited = false;
    double low = 0.0, high = 0.0;
    // The field is being typed into, as ImGui's field would be active: from a press on it, Tab
    // into it or a key that changed it, until its text is taken.
    bool typing = false;
    double step = FLOAT_STEP;
};

} // namespace

Node *newFloatSpinner(Host *host, const std::string &name, float *live, int id, GLUI_CB cb) {
    return new FloatSpinnerNode(host, name, live, id, cb);
}

} // namespace glui_detail
