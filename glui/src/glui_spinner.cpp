// glui_spinner.cpp: the number field with up and down arrows (int or float).
//
// The field is ImGui's InputText; typed text is taken when the field is deactivated, which
// ImGui does on Enter and on a click elsewhere (and the window does when the pointer leaves
// the panel). Text that is not a finite number is refused, so a live variable never holds
// NaN or infinity. An arrow steps the value once on the press; held down, it steps again
// after a short delay and then at a steady rate, driven by a GLUT timer that is armed only
// while an arrow is held (so an idle panel still draws nothing). Pointer motion adds no steps:
// with a frame per event, stepping per frame would make a wobbling hand spin the value.
// The spinner makes two focus stops, as GLUI's does: its arrows, which Up and Down step as a
// click does, and its field, which Tab enters with the whole text selected and leaves with
// the text taken.
#include "glui_edittext.h"
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_test_hooks.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

// No number needs more characters than this; anything longer is refused, not cut short.
constexpr size_t MAX_NUMBER_TEXT = 32;
// A float spinner without limits steps by this much.
constexpr double FLOAT_STEP = 0.1;
// Three decimals are shown, so a smaller step could not be seen.
constexpr double MIN_FLOAT_STEP = 0.001;
// A limited float spinner crosses its range in 20 to 200 steps.
constexpr double STEPS_PER_RANGE = 20.0;
constexpr int REPEAT_DELAY_MS = 300;
constexpr int REPEAT_INTERVAL_MS = 100;
// An int spinner's held arrow steps at once and then about 60 times a second, as GLUI's.
constexpr int INT_REPEAT_MS = 16;
// Frames to wait for ImGui to give the field the keys once Tab has come to it.
constexpr int ENTER_FRAMES = 3;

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
void formatFloat(double v, char *buf, size_t size) {
    std::snprintf(buf, size, "%.3f", v);
    char *dot = std::strchr(buf, '.');
    if (!dot)
        return;
    char *last = buf + std::strlen(buf) - 1;
    while (last > dot + 1 && *last == '0')
        *last-- = '\0';
}

// The held arrow. One pointer holds at most one arrow, in all panels together.
struct Repeat {
    Node *spinner = nullptr;
    int interval = REPEAT_INTERVAL_MS;
    bool up = false;
    bool due = false; // a tick has come and the next frame steps
    // Numbers each hold: GLUT cannot take a timer back, so a tick armed for an earlier hold
    // still comes, and must do nothing.
    int hold = 0;
} repeat;

void repeatTick(int hold);

void armRepeat(int ms) {
    test_hooks::repeatArmed();
    glutTimerFunc((unsigned)ms, repeatTick, repeat.hold);
}

class SpinnerNode final : public Node {
  public:
    enum Stop { ARROWS = 0, FIELD = 1 };

    SpinnerNode(Host *host, const std::string &name, int type, void *live, int id, GLUI_CB cb)
        : Node(host, name, id, cb), isFloat(type == GLUI_SPINNER_FLOAT), live(live) {
        if (live)
            value = isFloat ? (double)*static_cast<float *>(live) : *static_cast<int *>(live);
        format();
    }

    const char *kind() const override { return "spinner"; }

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
        if (on)
            drawField(dl);
        else
            drawDisabledField(dl);
        const bool upDown = workArrow(true), downDown = workArrow(false);
        look::spinnerArrows(dl, arrowsRect(), upDown, downDown, on);
        ImGui::PopID();
    }

    int focusStops() const override { return 2; }

    bool keyPress(int stop, Key key) override {
        if (stop != ARROWS || (key != Key::Up && key != Key::Down))
            return false;
        store(stepped(key == Key::Up), true);
        return true;
    }

    bool takesText(int stop) const override { return stop == FIELD; }

    void focusEntered(int stop, bool byKey) override {
        if (stop == FIELD && byKey) {
            enterField = true;
            host->needFrame();
        }
    }

    // Leaving the field by key takes its text, as a click elsewhere does. After a click ImGui
    // leaves the field itself; taking the keys from ImGui then would also let go of the
    // control being pressed, and lose its click.
    bool focusLeft(int stop, bool byKey) override {
        enterField = false;
        return stop == FIELD && editing && byKey;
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
    const char *text() const override { return shown; }

    void setLimits(double lo, double hi) {
        limited = true;
        low = std::min(lo, hi);
        high = std::max(lo, hi);
        if (isFloat && high > low) {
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
        if (!live || editing)
            return;
        store(isFloat ? (double)*static_cast<float *>(live) : *static_cast<int *>(live), false);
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

    void format() {
        if (isFloat)
            formatFloat(value, shown, sizeof shown);
        else
            std::snprintf(shown, sizeof shown, "%d", (int)value);
    }

    // Clamps, rounds to the spinner's type and stores; returns whether the value changed.
    bool store(double v, bool byUser) {
        if (limited)
            v = std::min(std::max(v, low), high);
        v = isFloat ? (double)(float)v : std::round(v);
        if (!isFloat)
            v = std::min(std::max(v, (double)INT_MIN), (double)INT_MAX);
        if (v == value)
            return false;
        value = v;
        if (!editing)
            format();
        writeLive();
        if (byUser)
            userChanged();
        host->redraw();
        return true;
    }

    void writeLive() {
        if (!live)
            return;
        if (isFloat)
            *static_cast<float *>(live) = (float)value;
        else
            *static_cast<int *>(live) = (int)value;
    }

    void drawField(ImDrawList *dl) {
        const Rect f = fieldRect();
        look::textField(dl, f);
        if (!editing)
            format();
        // ImGui's field on the white box, its text 5 pixels from the frame's left edge and a
        // line's top 4 below its top, as GLUI's.
        const Rect white = look::textFieldBox(f);
        ImGui::SetCursorScreenPos(ImVec2((float)white.x, (float)white.y));
        ImGui::SetNextItemWidth((float)white.w);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2((float)(f.x + 5 - white.x), (float)(f.y + 4 - white.y)));
        // The same call in ImGui 1.86, 1.90 and 1.92, with the panel's window kept out of ImGui's
        // own navigation.
        if (enterField)
            ImGui::SetKeyboardFocusHere(0);
        ImGui::InputText("##field", shown, sizeof shown, ImGuiInputTextFlags_AutoSelectAll);
        ImGui::PopStyleVar();
        if (ImGui::IsItemActive()) {
            editing = true;
            enterField = false;
            host->fieldTakesKeys();
            if (!hasFocus(FIELD))
                takeFocus(FIELD);
        } else if (enterField) {
            // ImGui gives the field the keys a frame or two after it is asked to.
            if (++enterFrames > ENTER_FRAMES)
                enterField = false;
            else
                host->needFrame();
        }
        if (!enterField)
            enterFrames = 0;
        if (ImGui::IsItemDeactivated()) {
            editing = false;
            double v;
            if (parseNumber(shown, &v))
                store(v, true);
            format();
        }
    }

    // Disabled: the box in the panel's grey and the value greyed where ImGui's field puts its
    // text. What was being typed is dropped, as the field takes no keys now.
    void drawDisabledField(ImDrawList *dl) {
        const Rect f = fieldRect();
        look::textField(dl, f, false);
        editing = false;
        format();
        look::label(dl, f.x + 5, f.y + 4, shown, false);
    }

    // One step on from the value, kept to a thousandth of a step, so that float rounding does
    // not creep up over many steps (fifteen tenths up from 1 must be 2.5, not just below it).
    double stepped(bool up) const {
        const double grain = step / 1000.0;
        return std::round((value + (up ? step : -step)) / grain) * grain;
    }

    // Works one arrow; returns whether it shows pressed.
    bool workArrow(bool up) {
        Rect r = arrowRect(up);
        // An arrow steps as it is pressed, not when it is let go.
        const HitBox box = hitBox(r, up ? "up" : "down");
        const bool hovered = box.hovered, held = box.held;
        if (held)
            takeFocus(ARROWS);
        if (box.activated) {
            store(stepped(up), true);
            repeat.spinner = this;
            repeat.interval = REPEAT_INTERVAL_MS;
            repeat.up = up;
            repeat.due = false;
            ++repeat.hold;
            armRepeat(REPEAT_DELAY_MS);
        } else if (repeat.spinner == this && repeat.up == up) {
            if (!held)
                repeat.spinner = nullptr;
            // Off the arrow, the hold pauses, as a scroll bar's arrow does.
            else if (repeat.due && hovered)
                store(stepped(up), true);
            repeat.due = false;
        }
        return held && hovered;
    }

    bool isFloat;
    void *live;
    double value = 0.0;
    bool limited = false;
    double low = 0.0, high = 0.0;
    char shown[128]; // the field's text
    bool editing = false;
    bool enterField = false; // Tab came to the field: it is to take the keys
    int enterFrames = 0;
    double step = isFloat ? FLOAT_STEP : 1.0;
};

// Draws a frame of the held arrow's panel, in which the arrow steps, and comes again while the
// arrow stays held.
void repeatTick(int hold) {
    test_hooks::repeatRan();
    Node *s = repeat.spinner;
    if (!s || hold != repeat.hold)
        return;
    if (s->host->closed()) {
        repeat.spinner = nullptr;
        return;
    }
    test_hooks::repeatTicked(*s);
    repeat.due = true;
    s->host->drawNow();
    if (repeat.spinner == s && hold == repeat.hold)
        armRepeat(repeat.interval);
}

// ---------------------------------------------------------------------------------------------
// The int spinner: GLUI's int edit text with the arrows at its right, as GLUI lays it out. Its
// field is the toolkit's own text field, taking typing as an int edit text does. A click on an
// arrow steps exactly once (GLUI's steps an inner float by about 1.4); held, it steps again at
// once and then every INT_REPEAT_MS; dragged up or down from the arrow it moves by
// DRAG_UNITS / DRAG_PIXELS a pixel, and the repeat stops. WRAP comes round past either end and
// reaches both (GLUI's never shows the high end), and a step that changes nothing runs no
// callback.

constexpr int INT_SPINNER_MIN_BOX = 36;
constexpr int INT_ARROWS_X = 3; // the arrows from the field's control width
constexpr int INT_ARROWS_Y = 3;
constexpr int INT_ARROWS_RIGHT = 15; // the arrows and the room right of them
constexpr int INT_UP_ARROW_HEIGHT = 8;
// The drag: two fifths of a unit a pixel.
constexpr int DRAG_UNITS = 2, DRAG_PIXELS = 5;

class IntSpinnerNode final : public Node {
  public:
    enum Stop { ARROWS = 0, FIELD = 1 };

    IntSpinnerNode(Host *host, const std::string &name, int *live, int id, GLUI_CB cb)
        : Node(host, name, id, cb), live(live), field(TextKind::Int, std::string::npos) {
        value = live ? *live : 0;
        showValue();
    }

    const char *kind() const override { return "spinner"; }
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
        field.place(box);
        const HitBox hit = hitBox(box, "field");
        if (hit.activated) {
            field.press((int)mousePos().x);
            takeFocus(FIELD);
            host->redraw();
        } else if (hit.held) {
            field.dragTo((int)mousePos().x);
            host->redraw();
        }
        field.draw(dl, box, hasFocus(FIELD), on);
        const bool upDown = workArrow(true), downDown = workArrow(false);
        const Rect up = arrowRect(true), down = arrowRect(false);
        look::spinnerArrows(dl, Rect{up.x, up.y, up.w, up.h + down.h}, upDown, downDown, on);
        ImGui::PopID();
    }

    int focusStops() const override { return 2; }

    bool keyPress(int stop, Key key) override {
        if (stop != ARROWS || (key != Key::Up && key != Key::Down))
            return false;
        step(key == Key::Up);
        return true;
    }

    bool editsText(int stop) const override { return stop == FIELD; }

    bool textKey(int, const TextKey &key) override {
        return fieldKey(field, key, host, [this] { apply(); });
    }

    void focusEntered(int stop, bool byKey) override {
        if (stop == FIELD && byKey)
            field.selectAll();
        host->redraw();
    }

    bool focusLeft(int stop, bool) override {
        if (stop == FIELD) {
            apply();
            field.clearSelection();
        }
        host->redraw();
        return false;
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

    void setLimits(int lo, int hi, int type) {
        limitType = type;
        low = std::min(lo, hi);
        high = std::max(lo, hi);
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
    void apply() {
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
                apply();
            step(up);
            pressY = y;
            dragging = false;
            repeat.spinner = this;
            repeat.interval = INT_REPEAT_MS;
            repeat.up = up;
            repeat.due = false;
            ++repeat.hold;
            armRepeat(INT_REPEAT_MS);
        } else if (repeat.spinner == this && repeat.up == up) {
            if (!box.held) {
                repeat.spinner = nullptr;
            } else if (dragging || y != pressY) {
                // A drag up or down: the value follows the pointer from where the drag began,
                // and the arrow steps no more.
                if (!dragging)
                    dragBase = value;
                dragging = true;
                store((long long)dragBase + (long long)(pressY - y) * DRAG_UNITS / DRAG_PIXELS);
            } else if (repeat.due && box.hovered) {
                step(up);
            }
            repeat.due = false;
        }
        return box.held && box.hovered;
    }

    int *live;
    TextField field;
    int value = 0;
    int limitType = GLUI_LIMIT_NONE;
    int low = 0, high = 0;
    int pressY = 0;
    bool dragging = false;
    int dragBase = 0;
};

} // namespace

Node *newSpinner(Host *host, const std::string &name, int type, void *live, int id, GLUI_CB cb) {
    if (type != GLUI_SPINNER_FLOAT)
        return new IntSpinnerNode(host, name, static_cast<int *>(live), id, cb);
    return new SpinnerNode(host, name, type, live, id, cb);
}

} // namespace glui_detail

using glui_detail::Host;

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, int data_type, int id, GLUI_CB cb)
    : GLUI_Spinner(parent, name, data_type, nullptr, id, cb) {}

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, int *live_var, int id, GLUI_CB cb)
    : GLUI_Spinner(parent, name, GLUI_SPINNER_INT, live_var, id, cb) {}

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, float *live_var, int id, GLUI_CB cb)
    : GLUI_Spinner(parent, name, GLUI_SPINNER_FLOAT, live_var, id, cb) {}

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, int data_type, void *live_var,
                           int id, GLUI_CB cb) {
    glui_detail::build(this, parent, [&](Host *host) {
        return glui_detail::newSpinner(host, glui_detail::textOf(name), data_type, live_var, id,
                                       cb);
    });
}

using glui_detail::parentOf;
GLUI_Spinner *GLUI::add_spinner(const char *name, int data_type, void *live_var, int id,
                                GLUI_CB cb) {
    return new GLUI_Spinner(this, name, data_type, live_var, id, cb);
}

GLUI_Spinner *GLUI::add_spinner_to_panel(GLUI_Panel *panel, const char *name, int data_type,
                                         void *live_var, int id, GLUI_CB cb) {
    return new GLUI_Spinner(parentOf(this, panel), name, data_type, live_var, id, cb);
}

// A float spinner only clamps, whatever the limit type; an int spinner clamps, wraps or has
// no limits.
void GLUI_Spinner::set_float_limits(float low, float high, int limit_type) {
    glui_detail::Node *n = glui_detail::node_of(this);
    if (auto *i = dynamic_cast<glui_detail::IntSpinnerNode *>(n))
        i->setLimits((int)low, (int)high, limit_type);
    else if (n)
        static_cast<glui_detail::SpinnerNode *>(n)->setLimits(low, high);
}

void GLUI_Spinner::set_int_limits(int low, int high, int limit_type) {
    glui_detail::Node *n = glui_detail::node_of(this);
    if (auto *i = dynamic_cast<glui_detail::IntSpinnerNode *>(n))
        i->setLimits(low, high, limit_type);
    else if (n)
        static_cast<glui_detail::SpinnerNode *>(n)->setLimits(low, high);
}
