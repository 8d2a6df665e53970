// glui_look.cpp: the panel drawn as GLUI draws it, pixel for pixel where its pictures show it:
// the face, the light, shadow and dark lines of each frame and their corners, the marks on
// rollouts, check boxes and spinner arrows, the radio buttons, the list box and the one-axis
// pads' arrows. The XY pad's four-way arrow is the toolkit's own, in GLUI's colours; the
// arcball's ball is drawn with OpenGL (glui_ball.cpp).
//
// Everything is made of one-pixel rectangles in ImGui's draw list, so nothing is blurred by
// anti-aliasing. Lines are given by their first and last pixel, both drawn.
#include "glui_look.h"

#include "glui_font.h"

#include <imgui.h>

#include <cmath>
#include <string>

namespace glui_detail {
namespace look {

void fill(ImDrawList *dl, int x0, int y0, int x1, int y1, ImU32 c) {
    if (x1 >= x0 && y1 >= y0)
        dl->AddRectFilled(ImVec2((float)x0, (float)y0), ImVec2((float)x1 + 1.0f, (float)y1 + 1.0f),
                          c);
}

namespace {

const ImU32 FACE = IM_COL32(192, 192, 192, 255);
const ImU32 LIGHT = IM_COL32(255, 255, 255, 255);
const ImU32 SHADOW = IM_COL32(128, 128, 128, 255);
const ImU32 DARK = IM_COL32(0, 0, 0, 255);
const ImU32 TEXT = IM_COL32(1, 1, 1, 255);
const ImU32 DISABLED_TEXT = IM_COL32(102, 102, 102, 255);
const ImU32 DISABLED_OUTLINE = IM_COL32(64, 64, 64, 255);
// A disabled multi-line text's inside and text; the selection's band in it.
const ImU32 DISABLED_AREA = IM_COL32(204, 204, 204, 255);
const ImU32 DISABLED_AREA_TEXT = IM_COL32(65, 65, 65, 255);
const ImU32 SELECTION = IM_COL32(0, 0, 153, 255);
// A spinner's arrows: their face, a shade darker than the panel's, and their shadow.
const ImU32 ARROW_FACE = IM_COL32(191, 191, 191, 255);
const ImU32 ARROW_SHADOW = IM_COL32(127, 127, 127, 255);
// The translation pad's arrows: their face and their shadow.
const ImU32 PAD_FACE = IM_COL32(210, 210, 210, 255);
const ImU32 PAD_SHADOW = IM_COL32(115, 115, 115, 255);

void hline(ImDrawList *dl, int x0, int x1, int y, ImU32 c) {
    fill(dl, x0, y, x1, y, c);
}

void vline(ImDrawList *dl, int x, int y0, int y1, ImU32 c) {
    fill(dl, x, y0, x, y1, c);
}

void pixel(ImDrawList *dl, int x, int y, ImU32 c) {
    fill(dl, x, y, x, y, c);
}

int right(const Rect &r) {
    return r.x + r.w - 1;
}

int bottom(const Rect &r) {
    return r.y + r.h - 1;
}

} // namespace

ImU32 face() {
    return FACE;
}

ImU32 text() {
    return TEXT;
}

ImU32 light() {
    return LIGHT;
}

ImU32 shadow() {
    return SHADOW;
}

ImU32 dark() {
    return DARK;
}

void windowEdge(ImDrawList *dl, int width, int height) {
    const Rect r{0, 0, width, height};
    hline(dl, 0, right(r), 0, SHADOW);
    vline(dl, 0, 0, bottom(r), SHADOW);
    vline(dl, right(r), 0, bottom(r), SHADOW);
    hline(dl, 0, right(r), bottom(r), SHADOW);
    hline(dl, 1, right(r) - 1, 1, LIGHT);
    vline(dl, 1, 1, bottom(r) - 1, LIGHT);
}

void button(ImDrawList *dl, const Rect &r, bool pressed) {
    const int x1 = right(r), y1 = bottom(r);
    fill(dl, r.x, r.y, x1, y1, FACE);
    if (pressed) {
        // Sunken in a thick dark frame: two dark lines all round, a shadow inside them along
        // the top and left.
        for (int k = 0; k < 2; ++k) {
            hline(dl, r.x + k, x1 - k, r.y + k, DARK);
            hline(dl, r.x + k, x1 - k, y1 - k, DARK);
            vline(dl, r.x + k, r.y + k, y1 - k, DARK);
            vline(dl, x1 - k, r.y + k, y1 - k, DARK);
        }
        hline(dl, r.x + 2, x1 - 2, r.y + 2, SHADOW);
        vline(dl, r.x + 2, r.y + 2, y1 - 2, SHADOW);
        return;
    }
    // Raised: light top and left, a shadow inside the dark bottom and right.
    hline(dl, r.x, x1 - 1, r.y, LIGHT);
    vline(dl, r.x, r.y, y1 - 1, LIGHT);
    vline(dl, x1 - 1, r.y + 1, y1 - 1, SHADOW);
    hline(dl, r.x + 1, x1 - 1, y1 - 1, SHADOW);
    vline(dl, x1, r.y, y1, DARK);
    hline(dl, r.x, x1, y1, DARK);
}

void rolloutTitle(ImDrawList *dl, const Rect &r, bool open, bool pressed) {
    const int x1 = right(r), y1 = bottom(r);
    fill(dl, r.x, r.y, x1, y1, FACE);
    hline(dl, r.x, x1 - 1, r.y, pressed ? DARK : LIGHT);
    vline(dl, r.x, r.y, y1 - 1, pressed ? DARK : LIGHT);
    vline(dl, x1 - 1, r.y + 1, y1 - 1, pressed ? FACE : SHADOW);
    vline(dl, x1, r.y, y1 - 1, pressed ? LIGHT : DARK);
    hline(dl, r.x, x1, y1, pressed ? LIGHT : DARK);
    // "-" while open, "+" while closed: dark strokes with a light edge under or right of
    // them, near the right end.
    const int mx0 = x1 - 14, mx1 = x1 - 6, my = r.y + 8, cx = (mx0 + mx1) / 2;
    hline(dl, mx0, mx1, my, DARK);
    hline(dl, mx0, mx1, my + 1, LIGHT);
    if (!open) {
        vline(dl, cx, my - 4, my + 4, DARK);
        vline(dl, cx + 1, my - 4, my - 1, LIGHT);
        vline(dl, cx + 1, my + 2, my + 5, LIGHT);
    }
}

void etched(ImDrawList *dl, int x0, int y0, int x1, int y1) {
    // A groove: a shadow line, and a light one a pixel further right and down.
    hline(dl, x0, x1 + 1, y1 + 1, LIGHT);
    vline(dl, x1 + 1, y0, y1 + 1, LIGHT);
    hline(dl, x0 + 1, x1, y0 + 1, LIGHT);
    vline(dl, x0 + 1, y0 + 1, y1, LIGHT);
    hline(dl, x0, x1, y0, SHADOW);
    vline(dl, x0, y0, y1, SHADOW);
    vline(dl, x1, y0, y1, SHADOW);
    hline(dl, x0, x1, y1, SHADOW);
}

namespace {

// Sunken: shadow and dark top and left, light and a paler shadow bottom and right; the box
// for the text inside, a pixel clear of the top and right edges.
void sunkenBox(ImDrawList *dl, const Rect &r, ImU32 dark, ImU32 inside) {
    const int x1 = right(r), y1 = bottom(r);
    hline(dl, r.x, x1 - 1, r.y, SHADOW);
    vline(dl, r.x, r.y, y1 - 1, SHADOW);
    hline(dl, r.x + 1, x1 - 2, r.y + 1, dark);
    vline(dl, r.x + 1, r.y + 1, y1 - 2, dark);
    vline(dl, x1, r.y + 1, y1, LIGHT);
    hline(dl, r.x, x1, y1, LIGHT);
    vline(dl, x1 - 1, r.y + 2, y1 - 2, ARROW_FACE);
    hline(dl, r.x + 1, x1 - 1, y1 - 1, ARROW_FACE);
    fill(dl, r.x + 2, r.y + 3, x1 - 3, y1 - 2, inside);
}

} // namespace

void textField(ImDrawList *dl, const Rect &r, bool enabled) {
    sunkenBox(dl, r, DARK, enabled ? LIGHT : FACE);
}

void textArea(ImDrawList *dl, const Rect &r, bool enabled) {
    sunkenBox(dl, r, enabled ? DARK : DISABLED_OUTLINE, enabled ? LIGHT : DISABLED_AREA);
}

ImU32 disabledAreaText() {
    return DISABLED_AREA_TEXT;
}

ImU32 selection() {
    return SELECTION;
}

Rect textFieldBox(const Rect &r) {
    return Rect{r.x + 2, r.y + 3, r.w - 5, r.h - 5};
}

void checkBox(ImDrawList *dl, const Rect &r, bool checked, bool pressed, bool enabled) {
    const int x1 = right(r), y1 = bottom(r);
    const ImU32 dark = enabled ? DARK : DISABLED_OUTLINE;
    hline(dl, r.x, x1 - 1, r.y, SHADOW);
    vline(dl, r.x, r.y, y1 - 1, SHADOW);
    hline(dl, r.x + 1, x1 - 2, r.y + 1, dark);
    vline(dl, r.x + 1, r.y + 1, y1 - 2, dark);
    vline(dl, x1, r.y, y1, LIGHT);
    hline(dl, r.x, x1, y1, LIGHT);
    const int ix = r.x + 2, iy = r.y + 2;
    fill(dl, ix, iy, x1 - 2, y1 - 2, pressed ? FACE : LIGHT);
    if (!checked)
        return;
    // The tick, row by row from the box's second inside row: its runs of dark pixels, as
    // offsets from the inside's left edge.
    static const struct {
        int from, to;
    } tick[][2] = {
        {{7, 7}, {0, -1}}, {{6, 7}, {0, -1}}, {{1, 1}, {5, 7}},  {{1, 2}, {4, 6}},
        {{1, 5}, {0, -1}}, {{2, 4}, {0, -1}}, {{3, 3}, {0, -1}},
    };
    int row = iy + 1;
    for (const auto &runs : tick) {
        for (const auto &run : runs)
            if (run.to >= run.from)
                hline(dl, ix + run.from, ix + run.to, row, dark);
        ++row;
    }
}

void radioButton(ImDrawList *dl, const Rect &r, bool chosen, bool enabled) {
    // Sunken as the check box is: the pixels whose centres lie within half a pixel of a circle,
    // the outer one in shadow on its top-left half and light on the other, the inner one dark
    // on the top-left half and the face on the other; white inside, and a dark dot in the
    // middle while chosen.
    const float cx = (float)r.x + (float)r.w / 2.0f, cy = (float)r.y + (float)r.h / 2.0f;
    const float outer = (float)r.w / 2.0f - 0.5f;
    const ImU32 dark = enabled ? DARK : DISABLED_OUTLINE;
    for (int y = r.y; y <= bottom(r); ++y)
        for (int x = r.x; x <= right(r); ++x) {
            const float dx = (float)x + 0.5f - cx, dy = (float)y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            // On the dividing diagonal the upper pixel goes to the top-left half.
            const bool topLeft = dx + dy < 0.0f || (dx + dy == 0.0f && dy < 0.0f);
            if (std::fabs(d - outer) < 0.5f)
                pixel(dl, x, y, topLeft ? SHADOW : LIGHT);
            else if (std::fabs(d - (outer - 1.0f)) < 0.5f)
                pixel(dl, x, y, topLeft ? dark : FACE);
            else if (d < outer - 1.0f)
                pixel(dl, x, y, chosen && d < 2.0f ? dark : LIGHT);
        }
}

void listBox(ImDrawList *dl, const Rect &r, bool enabled) {
    const int x1 = right(r), y1 = bottom(r);
    textField(dl, r, enabled);
    // The white box starts a pixel further in than a text field's.
    vline(dl, r.x + 2, r.y + 3, y1 - 2, FACE);
    // The arrow button over the box's right end: a face's grey outer line at its top and left,
    // light inside it, a shadow and a dark line at its right and bottom; a triangle pointing
    // down in its middle.
    const int bx0 = x1 - 11, by0 = r.y + 3, bx1 = x1 - 1, by1 = y1 - 1;
    fill(dl, bx0, by0, bx1, by1, ARROW_FACE);
    hline(dl, bx0 + 1, bx1 - 2, by0 + 1, LIGHT);
    vline(dl, bx0 + 1, by0 + 1, by1 - 2, LIGHT);
    vline(dl, bx1 - 1, by0 + 1, by1 - 1, ARROW_SHADOW);
    hline(dl, bx0 + 1, bx1 - 1, by1 - 1, ARROW_SHADOW);
    vline(dl, bx1, by0, by1, DARK);
    hline(dl, bx0, bx1, by1, DARK);
    const int cx = x1 - 6, top = r.y + 10;
    for (int k = 0; k < 3; ++k)
        hline(dl, cx - 2 + k, cx + 2 - k, top + k, enabled ? DARK : DISABLED_TEXT);
}

void spinnerArrows(ImDrawList *dl, const Rect &r, bool upPressed, bool downPressed, bool enabled) {
    const int x1 = right(r), y1 = bottom(r);
    const int mid = r.y + (r.h - 2) / 2; // the up arrow's last row
    fill(dl, r.x + 1, r.y + 1, x1 - 1, y1 - 1, ARROW_FACE);
    hline(dl, r.x, x1, r.y, LIGHT);
    vline(dl, r.x, r.y, y1, LIGHT);
    vline(dl, x1, r.y + 1, y1, DARK);
    hline(dl, r.x + 1, x1, y1, DARK);
    // Each half a button of its own: its shadow right and below, its light line above
    // (the box's for the up arrow). Pressed, the shadow goes to the top and left.
    auto arrowButton = [&](int top, int last, bool pressed, bool up) {
        if (pressed) {
            hline(dl, r.x + 1, x1 - 1, top, ARROW_SHADOW);
            vline(dl, r.x + 1, top, last, ARROW_SHADOW);
        } else {
            vline(dl, x1 - 1, up ? top + 1 : top, last - 1, ARROW_SHADOW);
            hline(dl, r.x + 1, x1 - 1, last, ARROW_SHADOW);
        }
        // A triangle of three rows, pointing up or down, its shadow right of each row.
        const int cx = r.x + (r.w - 1) / 2 + (pressed ? 1 : 0);
        const int first = (up ? top + 2 : top + 1) + (pressed ? 1 : 0);
        for (int k = 0; k < 3; ++k) {
            const int reach = up ? k : 2 - k;
            hline(dl, cx - reach, cx + reach, first + k, enabled ? DARK : DISABLED_TEXT);
            pixel(dl, cx + reach + 1, first + k, enabled ? ARROW_SHADOW : LIGHT);
        }
    };
    arrowButton(r.y + 1, mid, upPressed, true);
    hline(dl, r.x, x1 - 1, mid + 1, LIGHT);
    arrowButton(mid + 2, y1 - 1, downPressed, false);
}

namespace {

// An arrow's head: at(d, l) is the pixel d behind its tip and l across; at its depth d it spans
// l = -d to d + wide, a 45-degree triangle. Each side is light, shadow, or shadow with a dark
// line beyond it; the base is a shadow line with a dark one beyond, or a light line with the
// face inside.
enum Edge { LIT, SHADED, SHADED_DARK };

template <class At>
void arrowHead(ImDrawList *dl, At at, int depth, int wide, Edge sideA, Edge sideB, Edge base) {
    auto put = [&](int d, int l, ImU32 c) {
        const ImVec2 p = at(d, l);
        pixel(dl, (int)p.x, (int)p.y, c);
    };
    auto inner = [](Edge e) { return e == LIT ? LIGHT : PAD_SHADOW; };
    auto outer = [](Edge e) { return e == LIT ? LIGHT : e == SHADED ? PAD_SHADOW : DARK; };
    if (wide == 0) {
        put(0, 0, PAD_SHADOW);
    } else {
        put(0, 0, inner(sideA));
        put(0, 1, outer(sideB));
    }
    for (int d = 1; d < depth; ++d) {
        const int l0 = -d, l1 = d + wide;
        for (int l = l0 + 2; l <= l1 - 2; ++l)
            put(d, l, PAD_FACE);
        put(d, l0, outer(sideA));
        put(d, l0 + 1, inner(sideA));
        put(d, l1 - 1, inner(sideB));
        put(d, l1, outer(sideB));
    }
    const int d = depth - 1, l0 = -d, l1 = d + wide;
    if (base == LIT) {
        for (int l = l0 + 1; l <= l1 - 2; ++l)
            put(d, l, FACE);
        for (int l = l0; l <= l1; ++l)
            put(depth, l, LIGHT);
    } else {
        for (int l = l0 + 2; l <= l1 - 2; ++l)
            put(d, l, PAD_SHADOW);
        for (int l = l0; l <= l1; ++l)
            put(depth, l, DARK);
    }
}

// The four-way arrow of the XY pad.
void fourWayArrow(ImDrawList *dl, const Rect &box) {
    // Lit from the top left: edges facing up or left light (and a line of the panel's face
    // inside a straight one), the others in shadow, with a dark line beyond those facing down
    // or right. The shafts are 9 and 10 pixels across, so the vertical heads have a one-pixel
    // tip and the horizontal ones two.
    const int cx = box.x + 26, cy = box.y + 25; // the vertical shaft's middle column; the
                                                // horizontal shaft's upper middle row
    const int top = box.y + 5, bottom = box.y + 46, left = box.x + 6, rightTip = box.x + 46;
    constexpr int UPRIGHT_DEPTH = 9, SIDEWAYS_DEPTH = 8; // from a tip to its base line

    arrowHead(
        dl, [&](int d, int l) { return ImVec2((float)(cx + l), (float)(top + d)); }, UPRIGHT_DEPTH,
        0, LIT, SHADED, SHADED_DARK);
    arrowHead(
        dl, [&](int d, int l) { return ImVec2((float)(cx + l), (float)(bottom - d)); },
        UPRIGHT_DEPTH, 0, SHADED, SHADED_DARK, LIT);
    arrowHead(
        dl, [&](int d, int l) { return ImVec2((float)(left + d), (float)(cy + l)); },
        SIDEWAYS_DEPTH, 1, LIT, SHADED, SHADED_DARK);
    arrowHead(
        dl, [&](int d, int l) { return ImVec2((float)(rightTip - d), (float)(cy + l)); },
        SIDEWAYS_DEPTH, 1, SHADED, SHADED_DARK, LIT);

    // The shafts, over the heads' bases: light, face, fill, shadow, dark across each; where
    // they cross, the fill.
    const int vTop = top + UPRIGHT_DEPTH, vBottom = bottom - UPRIGHT_DEPTH;
    const int hLeft = left + SIDEWAYS_DEPTH, hRight = rightTip - SIDEWAYS_DEPTH;
    fill(dl, cx - 3, vTop - 1, cx - 3, vBottom + 1, FACE);
    fill(dl, cx - 2, vTop - 1, cx + 2, vBottom + 1, PAD_FACE);
    fill(dl, hLeft - 1, cy - 3, hRight + 1, cy - 3, FACE);
    fill(dl, hLeft - 1, cy - 2, hRight + 1, cy + 3, PAD_FACE);
    for (const int ya : {vTop, cy + 5}) {
        const int yb = ya == vTop ? cy - 5 : vBottom;
        vline(dl, cx - 4, ya, yb, LIGHT);
        vline(dl, cx + 3, ya, yb, PAD_SHADOW);
        vline(dl, cx + 4, ya, yb, DARK);
    }
    hline(dl, hLeft, cx - 4, cy - 4, LIGHT);
    hline(dl, cx + 4, hRight, cy - 4, LIGHT);
    hline(dl, hLeft - 1, cx - 5, cy + 4, PAD_SHADOW);
    hline(dl, cx + 5, hRight + 1, cy + 4, PAD_SHADOW);
    hline(dl, hLeft, cx - 5, cy + 5, DARK);
    hline(dl, cx + 4, hRight, cy + 5, DARK);
    fill(dl, cx - 3, cy - 4, cx + 3, cy - 4, PAD_FACE);
    fill(dl, cx - 4, cy - 3, cx + 4, cy - 3, PAD_FACE);
    fill(dl, cx - 4, cy + 4, cx + 4, cy + 4, PAD_FACE);
}

// A one-axis pad's arrow, drawn along the axis: a head at each end of a shaft, both with a
// two-pixel tip. Flat, the heads are alike and the shaft ten pixels across; in perspective
// (the Z pad's, seen from above and in front) the far head, at the top, is smaller than the
// near one, and the shaft widens from one to the other.
constexpr int AXIS_FAR_TIP = 5, AXIS_NEAR_TIP = 46; // along the axis, from the box's edge
constexpr int AXIS_TIP = 25;                        // across: the tip's first pixel
constexpr int AXIS_DEPTH = 9;                       // a flat head, from its tip to its base
constexpr int FAR_DEPTH = 7, NEAR_DEPTH = 15;       // in perspective
// The shaft's edges, from its middle line: flat, 4.5 pixels all along; in perspective, 2 at the
// far head's base, and a pixel further out every 3.5 pixels towards the near head.
constexpr float AXIS_HALF_WIDTH = 4.5f;
constexpr float FAR_HALF_WIDTH = 2.0f, HALF_WIDTH_GROWTH = 2.0f / 7.0f;

void oneAxisArrow(ImDrawList *dl, const Rect &box, bool upright, bool inPerspective) {
    // (a, c): a along the axis, c across it, both from the box's top-left corner.
    auto at = [&](int a, int c) {
        return upright ? ImVec2((float)(box.x + c), (float)(box.y + a))
                       : ImVec2((float)(box.x + a), (float)(box.y + c));
    };
    auto put = [&](int a, int c, ImU32 colour) {
        const ImVec2 p = at(a, c);
        pixel(dl, (int)p.x, (int)p.y, colour);
    };
    const int farDepth = inPerspective ? FAR_DEPTH : AXIS_DEPTH;
    const int nearDepth = inPerspective ? NEAR_DEPTH : AXIS_DEPTH;
    arrowHead(
        dl, [&](int d, int l) { return at(AXIS_FAR_TIP + d, AXIS_TIP + l); }, farDepth, 1, LIT,
        SHADED, SHADED_DARK);
    arrowHead(
        dl, [&](int d, int l) { return at(AXIS_NEAR_TIP - d, AXIS_TIP + l); }, nearDepth, 1, SHADED,
        SHADED_DARK, LIT);

    // The shaft, row by row across, over the heads' bases: a light edge, the face, the fill,
    // a shadow and a dark edge, each edge mirroring the other about the middle line.
    const int first = AXIS_FAR_TIP + farDepth, last = AXIS_NEAR_TIP - nearDepth;
    const float middle = (float)AXIS_TIP + 0.5f; // between the tip's two pixels
    for (int a = first - 1; a <= last + 1; ++a) {
        const float half = inPerspective ? FAR_HALF_WIDTH + HALF_WIDTH_GROWTH * (float)(a - first)
                                         : AXIS_HALF_WIDTH;
        const int lit = (int)std::floor(middle - half), dark = 2 * AXIS_TIP + 1 - lit;
        for (int c = lit + 2; c <= dark - 2; ++c)
            put(a, c, PAD_FACE);
        if (a > last)
            continue;
        put(a, lit + 1, FACE);
        put(a, dark - 1, PAD_SHADOW);
        if (a == first - 1 || a == first || a == last)
            continue;
        put(a, lit, LIGHT);
        put(a, dark, DARK);
    }
}

} // namespace

void padArrows(ImDrawList *dl, const Rect &box, PadAxes axes, bool inPerspective) {
    if (axes == PadAxes::Both)
        fourWayArrow(dl, box);
    else
        oneAxisArrow(dl, box, axes == PadAxes::Upright, inPerspective);
}

void ballRing(ImDrawList *dl, float cx, float cy, float radius) {
    // The pixels whose centres lie within half a pixel of a circle: the outer circle in shadow
    // on its top-left half and light on the other, the inner one dark on the top-left half
    // only. The halves part along a line a little steeper than the diagonal.
    const int reach = (int)std::ceil(radius) + 1;
    for (int y = (int)cy - reach; y <= (int)cy + reach; ++y)
        for (int x = (int)cx - reach; x <= (int)cx + reach; ++x) {
            const float dx = (float)x + 0.5f - cx, dy = (float)y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const bool topLeft = 0.755f * dx + 0.656f * dy < 0.0f;
            if (std::fabs(d - radius) < 0.5f)
                pixel(dl, x, y, topLeft ? SHADOW : LIGHT);
            else if (topLeft && std::fabs(d - (radius - 1.0f)) < 0.5f)
                pixel(dl, x, y, DARK);
        }
}

void etchedLine(ImDrawList *dl, int x, int y0, int y1) {
    vline(dl, x, y0, y1, SHADOW);
    vline(dl, x + 1, y0, y1, LIGHT);
}

void raised(ImDrawList *dl, int x0, int y0, int x1, int y1) {
    hline(dl, x0, x1, y0, LIGHT);
    vline(dl, x0, y0, y1, LIGHT);
    vline(dl, x1, y0 + 1, y1, SHADOW);
    hline(dl, x0 + 1, x1, y1, SHADOW);
}

void separator(ImDrawList *dl, int x0, int x1, int y) {
    hline(dl, x0, x1, y, SHADOW);
    hline(dl, x0, x1, y + 1, LIGHT);
}

void focusMark(ImDrawList *dl, int x, int y, const std::string &s) {
    const Rect r{x - 2, y - 1, textWidth(s) + 4, TEXT_HEIGHT + 2};
    // Every other pixel, as a dotted line is drawn on a pixel grid.
    for (int px = r.x; px <= right(r); px += 2) {
        pixel(dl, px, r.y, DARK);
        pixel(dl, px, bottom(r), DARK);
    }
    for (int py = r.y; py <= bottom(r); py += 2) {
        pixel(dl, r.x, py, DARK);
        pixel(dl, right(r), py, DARK);
    }
}

void label(ImDrawList *dl, int x, int y, const std::string &s, bool enabled) {
    const char *begin = s.c_str(), *end = begin + s.size();
    if (enabled) {
        dl->AddText(ImVec2((float)x, (float)y), TEXT, begin, end);
        return;
    }
    dl->AddText(ImVec2((float)x + 1.0f, (float)y + 1.0f), LIGHT, begin, end);
    dl->AddText(ImVec2((float)x, (float)y), DISABLED_TEXT, begin, end);
}

int textWidth(const std::string &s) {
    return font::textWidth(s);
}

} // namespace look
} // namespace glui_detail
