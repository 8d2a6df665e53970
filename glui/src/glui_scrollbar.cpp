// glui_scrollbar.cpp: the scroll bar (GLUI_Scrollbar), horizontal or vertical, of ints or
// floats, and the wrapper panel that a list or a text box stands in with its bar
// (glui_scrollbar.h).
//
// A bar is two arrow boxes at its ends, a checkered track between them and a thumb on it at the
// value's place. Along the bar there are three zones, as GLUI has them: everything before the
// thumb (the first arrow and the track up to it) steps the value towards the bar's first end,
// everything after it towards the second, and the thumb drags it. A vertical bar has its second
// end, the high one, at the top. A step is a click's: an int bar moves a unit and, a frame later
// (so that each callback sees its own value), a growth step; a float bar one growth step. Held,
// the bar goes on by the clock, not by frames, so it runs the same on every machine: an int bar
// a unit every 20 ms, a float bar by a step that grows 1.05 times every 3.5 ms, from a 800th of
// the range to a 100th. A GLUT timer draws the frames while a zone is held, and only then.
// The arrow keys step as a click does: Left and Down towards the low end, Right and Up towards
// the high one (GLUI's Down steps up, as its Up does).
#include "glui_scrollbar.h"

#include "glui_internal.h"
#include "glui_look.h"
#include "glui_test_hooks.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace glui_detail {

namespace {

// GLUI's sizes: a bar is 130 long and 16 across, each arrow box and the thumb 16 long.
constexpr int BAR_LENGTH = 130;
constexpr int BAR_WIDTH = GLUI_SCROLL_ARROW_WIDTH;
constexpr int ARROW_BOX = GLUI_SCROLL_ARROW_WIDTH;
constexpr int THUMB_LENGTH = GLUI_SCROLL_BOX_STD_HEIGHT;
// The thumb's middle from its start: a drag puts it under the pointer.
constexpr int THUMB_MIDDLE = ARROW_BOX + THUMB_LENGTH / 2;
// The bar is painted a row below its rectangle's top, as GLUI paints it.
constexpr int PAINT_Y = 1;
// The focus mark's dotted square inside the thumb, from the thumb's corner.
constexpr int FOCUS_IN = 2;
constexpr int FOCUS_OUT = 12;
// The default ranges, widened to take the live variable's first value.
constexpr int INT_HIGH = 100;
constexpr float FLOAT_HIGH = 1.0f;
// A step: a 800th of the range (for an int bar a unit at the least) times GROWTH, growing by
// GROWTH each HOLD_CYCLE_MS while held, up to a 100th of the range (GLUI's idle-cycle rate,
// here by the clock); an int bar held steps a unit every INT_HOLD_MS.
constexpr double FIRST_STEP_PART = 800.0;
constexpr double MAX_STEP_PART = 100.0;
constexpr double GROWTH = GLUI_SCROLL_DEFAULT_GROWTH_EXP;
constexpr double HOLD_CYCLE_MS = 3.5;
constexpr double INT_HOLD_MS = 20.0;
// How often a held bar's timer draws a frame, to make the steps due by then.
constexpr int HOLD_TICK_MS = 10;

const ImU32 TRACK = IM_COL32(212, 208, 200, 255);

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The arrows' triangles, in their box: four rows of 1, 3, 5 and 7 pixels, tip first.
constexpr int TRIANGLE_ROWS = 4;
constexpr int TRIANGLE_TIP_ALONG = 5; // a left arrow's tip from the box's left edge
constexpr int TRIANGLE_RIGHT_TIP = 9; // a right arrow's
constexpr int TRIANGLE_TIP_ACROSS = 7;
constexpr int TRIANGLE_UP_TIP = 6; // an up arrow's tip from the box's top
constexpr int TRIANGLE_UP_MIDDLE = 7;

enum class Dir { Left, Right, Up, Down };

void pixel(ImDrawList *dl, int x, int y, ImU32 c) {
    look::fill(dl, x, y, x, y, c);
}

// An arrow's triangle in the box at (x, y), pointing dir.
void triangle(ImDrawList *dl, int x, int y, Dir dir, ImU32 c) {
    for (int row = 0; row < TRIANGLE_ROWS; ++row) {
        switch (dir) {
        case Dir::Left:
            look::fill(dl, x + TRIANGLE_TIP_ALONG + row, y + TRIANGLE_TIP_ACROSS - row,
                       x + TRIANGLE_TIP_ALONG + row, y + TRIANGLE_TIP_ACROSS + row, c);
            break;
        case Dir::Right:
            look::fill(dl, x + TRIANGLE_RIGHT_TIP - row, y + TRIANGLE_TIP_ACROSS - row,
                       x + TRIANGLE_RIGHT_TIP - row, y + TRIANGLE_TIP_ACROSS + row, c);
            break;
        case Dir::Up:
            look::fill(dl, x + TRIANGLE_UP_MIDDLE - row, y + TRIANGLE_UP_TIP + row,
                       x + TRIANGLE_UP_MIDDLE + row, y + TRIANGLE_UP_TIP + row, c);
            break;
        case Dir::Down:
            look::fill(dl, x + TRIANGLE_UP_MIDDLE - row,
                       y + TRIANGLE_UP_TIP + TRIANGLE_ROWS - 1 - row, x + TRIANGLE_UP_MIDDLE + row,
                       y + TRIANGLE_UP_TIP + TRIANGLE_ROWS - 1 - row, c);
            break;
        }
    }
}

// A raised 16 x 16 box at (x, y), as GLUI draws an arrow box and the thumb: light top and left
// lines (the top one stops a pixel short), dark right and bottom ones, shadow ones inside
// those.
void raisedBox(ImDrawList *dl, int x, int y) {
    const int r = x + ARROW_BOX - 1, b = y + ARROW_BOX - 1;
    look::fill(dl, x + 1, y + 1, r - 1, b - 1, look::face());
    look::fill(dl, x, y, r - 1, y, look::light());
    look::fill(dl, x, y, x, b - 1, look::light());
    look::fill(dl, r, y + 1, r, b, look::dark());
    look::fill(dl, x, b, r, b, look::dark());
    look::fill(dl, r - 1, y + 2, r - 1, b - 1, look::shadow());
    look::fill(dl, x + 1, b - 1, r - 1, b - 1, look::shadow());
}

// A held arrow: a shadow outline a pixel above and beyond the box, its top-right pixel left out.
void pressedBox(ImDrawList *dl, int x, int y) {
    const int r = x + ARROW_BOX, t = y - 1, b = y + ARROW_BOX - 1;
    look::fill(dl, x + 1, y, r - 1, b - 1, look::face());
    look::fill(dl, x, t, r - 1, t, look::shadow());
    look::fill(dl, x, t, x, b, look::shadow());
    look::fill(dl, r, y, r, b, look::shadow());
    look::fill(dl, x, b, r, b, look::shadow());
}

void arrowBox(ImDrawList *dl, int x, int y, Dir dir, bool pressed, bool enabled) {
    if (pressed) {
        pressedBox(dl, x, y);
        triangle(dl, x + 1, y + 1, dir, look::dark());
        return;
    }
    raisedBox(dl, x, y);
    if (enabled) {
        triangle(dl, x, y, dir, look::dark());
    } else {
        triangle(dl, x + 1, y + 1, dir, look::light());
        triangle(dl, x, y, dir, look::shadow());
    }
}

// The checkered track from (x0, y0) to (x1, y1): beige where the pixel's offset from the bar's
// corner (ox, oy) sums to an odd number, white where even.
void track(ImDrawList *dl, int x0, int y0, int x1, int y1, int ox, int oy) {
    look::fill(dl, x0, y0, x1, y1, look::light());
    for (int y = y0; y <= y1; ++y)
        for (int x = x0 + ((x0 - ox + y - oy) % 2 == 0 ? 1 : 0); x <= x1; x += 2)
            pixel(dl, x, y, TRACK);
}

// The focus mark inside the thumb at (x, y): every other pixel of a square, as GLUI's stippled
// line loop comes out. A vertical thumb's sides and bottom fall on other pixels than a
// horizontal one's, and which depends on the thumb's row being even or odd.
void thumbFocus(ImDrawList *dl, int x, int y, bool vertical) {
    for (int d = FOCUS_IN; d < FOCUS_OUT; d += 2)
        pixel(dl, x + d, y + FOCUS_IN, look::dark());
    if (!vertical) {
        for (int d = FOCUS_IN; d < FOCUS_OUT; d += 2)
            pixel(dl, x + d, y + FOCUS_OUT, look::dark());
        for (int d = FOCUS_IN + 1; d < FOCUS_OUT; d += 2) {
            pixel(dl, x + FOCUS_IN, y + d, look::dark());
            pixel(dl, x + FOCUS_OUT, y + d, look::dark());
        }
        return;
    }
    const bool odd = (y & 1) != 0;
    for (int d = FOCUS_IN + 1; d < FOCUS_OUT; ++d)
        pixel(dl, x + (((d & 1) != 0) != odd ? FOCUS_IN : FOCUS_OUT), y + d, look::dark());
    pixel(dl, x + FOCUS_IN, y + FOCUS_OUT, look::dark());
    for (int d = FOCUS_IN + (odd ? 1 : 2); d <= FOCUS_OUT - (odd ? 1 : 0); d += 2)
        pixel(dl, x + d, y + FOCUS_OUT, look::dark());
}

// The held zone; one pointer holds one zone, in all panels together.
struct Hold {
    Node *bar = nullptr;
    int hold = 0; // numbers each hold, so that a tick armed for an earlier one does nothing
} held;

void holdTick(int hold);

class ScrollbarImpl final : public ScrollbarNode {
  public:
    enum class Zone { None, Low, Thumb, High };

    ScrollbarImpl(Host *host, const std::string &name, bool horizontal, bool isFloat, void *live,
                  int id, GLUI_CB cb)
        : ScrollbarNode(host, name, id, cb), horizontal(horizontal), isFloat(isFloat), live(live) {
        if (live)
            value = isFloat ? (double)*static_cast<float *>(live) : *static_cast<int *>(live);
        const double high = isFloat ? FLOAT_HIGH : INT_HIGH;
        intLow = (int)std::min(0.0, value);
        intHigh = (int)std::max(high, value);
        floatLow = std::min(0.0, value);
        floatHigh = std::max(high, value);
    }

    const char *kind() const override { return "scrollbar"; }
    Align align() const override { return Align::Center; }

    Size measure() override {
        natural = horizontal ? Size{wantW > 0 ? wantW : BAR_LENGTH, BAR_WIDTH}
                             : Size{BAR_WIDTH, wantH > 0 ? wantH : BAR_LENGTH};
        return natural;
    }

    std::vector<Part> parts() const override {
        const int len = length();
        std::vector<Part> out{{horizontal ? "left" : "up", alongRect(0, ARROW_BOX)},
                              {horizontal ? "right" : "down", alongRect(len - ARROW_BOX, len)},
                              {"track", alongRect(ARROW_BOX, len - ARROW_BOX)}};
        if (low() != high())
            out.push_back(Part{"thumb", alongRect(thumbStart(), thumbStart() + THUMB_LENGTH)});
        return out;
    }

    void draw() override;

    int focusStops() const override { return 1; }

    bool keyPress(int, Key key) override {
        if (key == Key::Space || (horizontal != (key == Key::Left || key == Key::Right)))
            return false;
        click(key == Key::Right || key == Key::Up ? Zone::High : Zone::Low);
        return true;
    }

    void setIntVal(int v) override { store(v, false); }
    int intVal() const override { return (int)value; }
    void setFloatVal(float v) override { store(v, false); }
    float floatVal() const override { return (float)value; }

    // Clamped into the range; the live variable then holds the value shown.
    void syncLive() override {
        if (!live)
            return;
        store(isFloat ? (double)*static_cast<float *>(live) : *static_cast<int *>(live), false);
        writeLive();
    }

    void setIntLimits(int lo, int hi) override {
        if (lo == intLow && hi == intHigh && lo == floatLow && hi == floatHigh)
            return;
        intLow = lo;
        intHigh = hi;
        floatLow = lo;
        floatHigh = hi;
        store(value, false);
        host->redraw();
    }

    void setFloatLimits(float lo, float hi) override {
        floatLow = lo;
        floatHigh = hi;
        store(value, false);
        host->redraw();
    }

    void setSpeed(float s) override { speed = s; }
    void follow(std::function<void(int)> f) override { owner = std::move(f); }

    // A tick of the hold's timer: the steps due by now, in this frame and the next few.
    void tick() {
        holdDue = true;
        host->drawNow();
    }
    bool holding() const { return heldZone == Zone::Low || heldZone == Zone::High; }

  private:
    double low() const { return isFloat ? floatLow : intLow; }
    double high() const { return isFloat ? floatHigh : intHigh; }
    double range() const { return std::fabs(high() - low()); }
    int length() const { return horizontal ? rect.w : rect.h; }
    int trackLength() const { return length() - 2 * ARROW_BOX; }
    // Where the thumb starts along the bar, from its first end (the left or the top).
    int thumbStart() const {
        if (low() == high())
            return ARROW_BOX;
        const double part = horizontal ? value - low() : high() - value;
        return ARROW_BOX + (int)(part * (trackLength() - THUMB_LENGTH) / (high() - low()));
    }
    // The rectangle from a to b along the bar, across its whole width.
    Rect alongRect(int a, int b) const {
        return horizontal ? Rect{rect.x + a, rect.y, b - a, rect.h}
                          : Rect{rect.x, rect.y + a, rect.w, b - a};
    }

    // Where a press at p (from the bar's first end) lands.
    Zone zoneAt(int p) const {
        const int start = thumbStart() - ARROW_BOX;
        if (p <= ARROW_BOX + start)
            return horizontal ? Zone::Low : Zone::High;
        if (p >= ARROW_BOX + THUMB_LENGTH + start)
            return horizontal ? Zone::High : Zone::Low;
        return Zone::Thumb;
    }
    int along(const ImVec2 &at) const {
        return horizontal ? (int)at.x - rect.x : (int)at.y - rect.y;
    }

    // Towards the zone's end: +1 or -1 in value.
    double towards(Zone z) const {
        const double sign = high() >= low() ? 1.0 : -1.0;
        return z == Zone::High ? sign : -sign;
    }

    // A click's first step: an int bar's unit, then (a frame later) its growth step; a float
    // bar's growth step alone.
    void click(Zone z) {
        stepZone = z;
        if (isFloat) {
            step(towards(z) * growthStep(1));
            return;
        }
        step(towards(z));
        growthDue = 1;
    }

    // The n-th growth step of a hold (1: a click's), as GLUI grows it, capped at a 100th of the
    // range; an int bar's is at least a unit.
    double growthStep(int n) const {
        const double first =
            isFloat ? range() / FIRST_STEP_PART : std::max(1.0, range() / FIRST_STEP_PART);
        const double grown = first * std::pow(GROWTH, n);
        const double cap = std::max(range() / MAX_STEP_PART, first * GROWTH);
        const double s = std::min(grown, cap) * speed;
        return isFloat ? s : std::trunc(s);
    }

    // The steps of a hold due by now: an int bar's units one a frame (each with its callback),
    // a float bar's growth steps all at once.
    void holdSteps() {
        const double ms = nowMs() - holdStart;
        if (isFloat) {
            const int due = 1 + (int)(ms / HOLD_CYCLE_MS);
            double moved = 0.0;
            for (; cyclesDone < due; ++cyclesDone)
                moved += growthStep(cyclesDone + 1);
            if (moved != 0.0)
                step(towards(stepZone) * moved);
        } else if (unitsDone < (int)(ms / INT_HOLD_MS)) {
            ++unitsDone;
            step(towards(stepZone));
            // One unit a frame, each with its callback, until the hold has caught up.
            if (unitsDone < (int)(ms / INT_HOLD_MS)) {
                holdDue = true;
                host->needFrame();
                return;
            }
        }
        test_hooks::scrollbarStepped(*this, ms, value);
    }

    // A step the user made: the callback runs if the value changed, and at the bar's very
    // first step whatever it did, as GLUI's does.
    void step(double by) {
        const bool changed = store(value + by, true);
        if (changed || !calledBack) {
            calledBack = true;
            userChanged();
        }
    }

    // Clamped, rounded to the bar's type and stored; returns whether the value changed.
    bool store(double v, bool byUser) {
        v = std::min(std::max(v, std::min(low(), high())), std::max(low(), high()));
        v = isFloat ? (double)(float)v : std::trunc(v);
        if (v == value)
            return false;
        value = v;
        writeLive();
        host->redraw();
        if (byUser && owner)
            owner((int)value);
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

    // The drag: the thumb's middle under the pointer at p, as GLUI maps it (in ints for an int
    // bar, cut towards zero).
    void dragTo(int p) {
        const int span = trackLength() - THUMB_LENGTH;
        if (span <= 0 || low() == high())
            return;
        const int off = p - THUMB_MIDDLE;
        double v;
        if (isFloat)
            v = horizontal ? low() + off * (high() - low()) / span
                           : high() - off * (high() - low()) / span;
        else
            v = horizontal ? intLow + (long long)off * (intHigh - intLow) / span
                           : intHigh - (long long)off * (intHigh - intLow) / span;
        if (store(v, true)) {
            calledBack = true;
            userChanged();
        }
    }

    void startHold(Zone z) {
        heldZone = z;
        holdStart = nowMs();
        cyclesDone = 1;
        unitsDone = 0;
        ++held.hold;
        held.bar = this;
        test_hooks::scrollbarPressed(*this, value);
        click(z);
        glutTimerFunc((unsigned)HOLD_TICK_MS, holdTick, held.hold);
    }

    void work(const HitBox &hit);

    bool horizontal;
    bool isFloat;
    void *live;
    double value = 0.0;
    int intLow = 0, intHigh = INT_HIGH;
    double floatLow = 0.0, floatHigh = FLOAT_HIGH;
    float speed = 1.0f;
    std::function<void(int)> owner;
    bool calledBack = false; // the callback has run once
    Zone heldZone = Zone::None;
    Zone stepZone = Zone::None;
    int growthDue = 0; // an int click's growth step: 1 due after this frame, 2 in this one
    bool holdDue = false;
    double holdStart = 0.0;
    int cyclesDone = 0, unitsDone = 0;
    int pressAt = 0;
    bool dragged = false;
};

void ScrollbarImpl::work(const HitBox &hit) {
    const ImVec2 at = mousePos();
    if (hit.activated) {
        takeFocus();
        pressAt = along(at);
        dragged = false;
        const Zone z = zoneAt(pressAt);
        if (z == Zone::Thumb)
            heldZone = z;
        else
            startHold(z);
        return;
    }
    if (!hit.held) {
        if (heldZone != Zone::None && held.bar == this)
            held.bar = nullptr;
        heldZone = Zone::None;
        return;
    }
    if (heldZone == Zone::Thumb && (dragged || along(at) != pressAt)) {
        dragged = true;
        dragTo(along(at));
    } else if (holding() && holdDue) {
        holdDue = false;
        holdSteps();
    }
}

void ScrollbarImpl::draw() {
    ImGui::PushID(this);
    const bool on = drawnEnabled();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    if (growthDue == 2) {
        growthDue = 0;
        step(towards(stepZone) * growthStep(1));
    }
    const HitBox hit = hitBox(rect, "bar");
    work(hit);
    // A click's first step (here or by a key before this frame) has its callback after this
    // frame; its growth step comes in the next.
    if (growthDue == 1) {
        growthDue = 2;
        host->needFrame();
    }
    // A click on a disabled bar takes the focus from whichever control had it.
    if (!on && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        host->takeFocus(FocusStop());

    const int x = rect.x, y = rect.y + PAINT_Y, len = length();
    const bool lowHeld = heldZone == (horizontal ? Zone::Low : Zone::High);
    const bool highHeld = heldZone == (horizontal ? Zone::High : Zone::Low);
    if (horizontal) {
        arrowBox(dl, x, y, Dir::Left, on && lowHeld, on);
        arrowBox(dl, x + len - ARROW_BOX, y, Dir::Right, on && highHeld, on);
        track(dl, x + ARROW_BOX, y, x + len - ARROW_BOX - 1, y + BAR_WIDTH - 1, rect.x, rect.y);
    } else {
        arrowBox(dl, x, y, Dir::Up, on && lowHeld, on);
        arrowBox(dl, x, y + len - ARROW_BOX, Dir::Down, on && highHeld, on);
        track(dl, x, y + ARROW_BOX, x + BAR_WIDTH - 1, y + len - ARROW_BOX - 1, rect.x, rect.y);
    }
    if (on && low() != high() && trackLength() >= THUMB_LENGTH) {
        const int t = thumbStart();
        const int tx = horizontal ? x + t : x, ty = horizontal ? y : y + t;
        raisedBox(dl, tx, ty);
        // A vertical thumb has a row of the face under it, on the track or, at the bottom, on
        // the arrow's top line, as GLUI paints it.
        if (!horizontal)
            look::fill(dl, tx, ty + THUMB_LENGTH, tx + BAR_WIDTH - 1, ty + THUMB_LENGTH,
                       look::face());
        if (hasFocus())
            thumbFocus(dl, tx, ty, !horizontal);
    }
    ImGui::PopID();
}

void holdTick(int hold) {
    auto *bar = static_cast<ScrollbarImpl *>(held.bar);
    if (!bar || hold != held.hold || !bar->holding())
        return;
    if (bar->host->closed()) {
        held.bar = nullptr;
        return;
    }
    bar->tick();
    if (held.bar == bar && hold == held.hold)
        glutTimerFunc((unsigned)HOLD_TICK_MS, holdTick, hold);
}

// The panel a list or a text box stands in with its bar: the control at the margin, the bar
// right of it, as high as the control; the panel's own width leaves the bar poking out of it,
// as GLUI's does.
constexpr int WRAPPER_WIDTH_EXTRA = 20;
constexpr int WRAPPER_HEIGHT_EXTRA = 12;
constexpr int WRAPPED_BAR_GAP = 2;

class WrapperNode final : public Container {
  public:
    explicit WrapperNode(Host *host) : Container(host, "", GLUI_PANEL_NONE) {}
    const char *kind() const override { return "panel"; }
    bool isPanel() const override { return true; }

    Size measure() override {
        const std::vector<Node *> parts = inside();
        for (Node *n : parts)
            n->measure();
        const Size s = parts.empty() ? Size() : parts.front()->natural;
        natural = Size{s.w + WRAPPER_WIDTH_EXTRA, s.h + WRAPPER_HEIGHT_EXTRA};
        return natural;
    }

    void arrange(const Rect &r, bool vis) override {
        Node::arrange(r, vis);
        const std::vector<Node *> parts = inside();
        if (parts.empty())
            return;
        Node *content = parts.front();
        const Rect c{r.x + LAYOUT_MARGIN, r.y + LAYOUT_MARGIN, content->natural.w,
                     content->natural.h};
        content->columnSpan = Rect{c.x, 0, c.w, 0};
        content->arrange(c, vis);
        for (size_t i = 1; i < parts.size(); ++i) {
            parts[i]->columnSpan = content->columnSpan;
            parts[i]->arrange(Rect{c.x + c.w + WRAPPED_BAR_GAP, c.y, BAR_WIDTH, c.h}, vis);
        }
    }

  private:
    std::vector<Node *> inside() const {
        std::vector<Node *> out;
        for (const Node *n : children())
            out.push_back(const_cast<Node *>(n));
        return out;
    }
};

class WrapperPanel final : public GLUI_Panel {};

} // namespace

ScrollbarNode *scrollbarNode(GLUI_Scrollbar *bar) {
    return static_cast<ScrollbarNode *>(node_of(bar));
}

GLUI_Panel *newScrollWrapper(GLUI_Node *parent) {
    const Place place = placeOf(parent);
    if (!place.container)
        return nullptr;
    auto *panel = new WrapperPanel;
    adopt(panel, place.container, new WrapperNode(place.host));
    return panel;
}

} // namespace glui_detail

namespace {

glui_detail::ScrollbarNode *barOf(GLUI_Scrollbar *bar) {
    return glui_detail::scrollbarNode(bar);
}

// The constructors' body: type GLUI_SCROLL_FLOAT with a float * (or none), else ints.
void buildBar(GLUI_Scrollbar *bar, GLUI_Node *parent, const GLUI_String &name, int horz_vert,
              bool isFloat, void *live, int id, GLUI_CB cb) {
    glui_detail::build(bar, parent, [&](glui_detail::Host *host) {
        return new glui_detail::ScrollbarImpl(host, name, horz_vert == GLUI_SCROLL_HORIZONTAL,
                                              isFloat, live, id, cb);
    });
}

} // namespace

GLUI_Scrollbar::GLUI_Scrollbar(GLUI_Node *parent, const GLUI_String &name, int horz_vert,
                               int data_type, int id, GLUI_CB callback)
    : horizontal(horz_vert == GLUI_SCROLL_HORIZONTAL) {
    buildBar(this, parent, name, horz_vert, data_type == GLUI_SCROLL_FLOAT, nullptr, id, callback);
}

GLUI_Scrollbar::GLUI_Scrollbar(GLUI_Node *parent, const GLUI_String &name, int horz_vert,
                               int *live_var, int id, GLUI_CB callback)
    : horizontal(horz_vert == GLUI_SCROLL_HORIZONTAL) {
    buildBar(this, parent, name, horz_vert, false, live_var, id, callback);
}

GLUI_Scrollbar::GLUI_Scrollbar(GLUI_Node *parent, const GLUI_String &name, int horz_vert,
                               float *live_var, int id, GLUI_CB callback)
    : horizontal(horz_vert == GLUI_SCROLL_HORIZONTAL) {
    buildBar(this, parent, name, horz_vert, true, live_var, id, callback);
}

void GLUI_Scrollbar::set_int_limits(int low, int high, int) {
    if (glui_detail::ScrollbarNode *n = barOf(this))
        n->setIntLimits(low, high);
}

void GLUI_Scrollbar::set_float_limits(float low, float high, int) {
    if (glui_detail::ScrollbarNode *n = barOf(this))
        n->setFloatLimits(low, high);
}

void GLUI_Scrollbar::set_speed(float speed) {
    if (glui_detail::ScrollbarNode *n = barOf(this))
        n->setSpeed(speed);
}

void GLUI_Scrollbar::set_object_callback(GLUI_CB cb, GLUI_Control *obj) {
    glui_detail::ScrollbarNode *n = barOf(this);
    if (!n || !obj)
        return;
    associated_object = obj;
    n->cb = cb;
}

void GLUI_Scrollbar::set_w(int new_w) {
    if (horizontal)
        GLUI_Control::set_w(new_w);
}

void GLUI_Scrollbar::set_h(int new_h) {
    if (!horizontal)
        GLUI_Control::set_h(new_h);
}
