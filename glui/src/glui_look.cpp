// glui_look.cpp: the panel drawn as GLUI draws it, pixel for pixel where its pictures show it:
// the face, the light, shadow and dark lines of each frame and their corners, the marks on
// rollouts, check boxes and spinner arrows. The translation pad's four-way arrow is the
// toolkit's own, in GLUI's colours; the arcball's ball is drawn with OpenGL (glui_ball.cpp).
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

namespace {

const ImU32 FACE = IM_COL32(192, 192, 192, 255);
const ImU32 LIGHT = IM_COL32(255, 255, 255, 255);
const ImU32 SHADOW = IM_COL32(128, 128, 128, 255);
const ImU32 DARK = IM_COL32(0, 0, 0, 255);
const ImU32 TEXT = IM_COL32(1, 1, 1, 255);
// A spinner's arrows: their face, a shade darker than the panel's, and their shadow.
const ImU32 ARROW_FACE = IM_COL32(191, 191, 191, 255);
const ImU32 ARROW_SHADOW = IM_COL32(127, 127, 127, 255);
// The translation pad's arrows: their face and their shadow.
const ImU32 PAD_FACE = IM_COL32(210, 210, 210, 255);
const ImU32 PAD_SHADOW = IM_COL32(115, 115, 115, 255);

void fill(ImDrawList *dl, int x0, int y0, int x1, int y1, ImU32 c) {
    if (x1 >= x0 && y1 >= y0)
        dl->AddRectFilled(ImVec2((float)x0, (float)y0), ImVec2((float)x1 + 1.0f, (float)y1 + 1.0f),
                          c);
}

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
    // Raised: light top and left, a shadow inside the dark bottom and right. Pressed, the
    // other way round.
    hline(dl, r.x, x1 - 1, r.y, pressed ? DARK : LIGHT);
    vline(dl, r.x, r.y, y1 - 1, pressed ? DARK : LIGHT);
    if (pressed) {
        hline(dl, r.x + 1, x1 - 1, r.y + 1, SHADOW);
        vline(dl, r.x + 1, r.y + 1, y1 - 1, SHADOW);
    } else {
        vline(dl, x1 - 1, r.y + 1, y1 - 1, SHADOW);
        hline(dl, r.x + 1, x1 - 1, y1 - 1, SHADOW);
    }
    vline(dl, x1, r.y, y1, pressed ? LIGHT : DARK);
    hline(dl, r.x, x1, y1, pressed ? LIGHT : DARK);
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

void textField(ImDrawList *dl, const Rect &r) {
    const int x1 = right(r), y1 = bottom(r);
    // Sunken: shadow and dark top and left, light and a paler shadow bottom and right; the
    // white box for the text inside, a pixel clear of the top and right edges.
    hline(dl, r.x, x1 - 1, r.y, SHADOW);
    vline(dl, r.x, r.y, y1 - 1, SHADOW);
    hline(dl, r.x + 1, x1 - 2, r.y + 1, DARK);
    vline(dl, r.x + 1, r.y + 1, y1 - 2, DARK);
    vline(dl, x1, r.y + 1, y1, LIGHT);
    hline(dl, r.x, x1, y1, LIGHT);
    vline(dl, x1 - 1, r.y + 2, y1 - 2, ARROW_FACE);
    hline(dl, r.x + 1, x1 - 1, y1 - 1, ARROW_FACE);
    fill(dl, r.x + 2, r.y + 3, x1 - 3, y1 - 2, LIGHT);
}

Rect textFieldBox(const Rect &r) {
    return Rect{r.x + 2, r.y + 3, r.w - 5, r.h - 5};
}

void checkBox(ImDrawList *dl, const Rect &r, bool checked, bool pressed) {
    const int x1 = right(r), y1 = bottom(r);
    hline(dl, r.x, x1 - 1, r.y, SHADOW);
    vline(dl, r.x, r.y, y1 - 1, SHADOW);
    hline(dl, r.x + 1, x1 - 2, r.y + 1, DARK);
    vline(dl, r.x + 1, r.y + 1, y1 - 2, DARK);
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
                hline(dl, ix + run.from, ix + run.to, row, DARK);
        ++row;
    }
}

void spinnerArrows(ImDrawList *dl, const Rect &r, bool upPressed, bool downPressed) {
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
            hline(dl, cx - reach, cx + reach, first + k, DARK);
            pixel(dl, cx + reach + 1, first + k, ARROW_SHADOW);
        }
    };
    arrowButton(r.y + 1, mid, upPressed, true);
    hline(dl, r.x, x1 - 1, mid + 1, LIGHT);
    arrowButton(mid + 2, y1 - 1, downPressed, false);
}

void padArrows(ImDrawList *dl, const Rect &box) {
    // A four-way arrow lit from the top left: edges facing up or left light, the others in
    // shadow, with a dark line beyond those facing down or right. Its heads are 45-degree
    // triangles of HEAD rows; the shafts are 9 and 10 pixels across (the horizontal one has
    // a two-pixel tip).
    constexpr int HEAD = 8;
    const int cx = box.x + 26, cy = box.y + 25; // the vertical shaft's middle column; the
                                                // horizontal shaft's upper middle row
    const int top = box.y + 5, bottom = box.y + 46, left = box.x + 6, rightTip = box.x + 46;
    const int sx0 = cx - 4, sx1 = cx + 4; // vertical shaft's columns
    const int sy0 = cy - 4, sy1 = cy + 5; // horizontal shaft's rows

    // Shafts: fill, then the edges, each broken where the other shaft crosses.
    fill(dl, sx0, top + HEAD, sx1, bottom - HEAD, PAD_FACE);
    fill(dl, left + HEAD, sy0, rightTip - HEAD, sy1, PAD_FACE);
    for (const int part : {0, 1}) {
        const int ya = part ? sy1 + 1 : top + HEAD + 1, yb = part ? bottom - HEAD - 1 : sy0 - 1;
        vline(dl, sx0, ya, yb, LIGHT);
        vline(dl, sx0 + 1, ya, yb, FACE);
        vline(dl, sx1 - 1, ya, yb, PAD_SHADOW);
        vline(dl, sx1, ya, yb, DARK);
        const int xa = part ? sx1 + 1 : left + HEAD + 1, xb = part ? rightTip - HEAD - 1 : sx0 - 1;
        hline(dl, xa, xb, sy0, LIGHT);
        hline(dl, xa, xb, sy0 + 1, FACE);
        hline(dl, xa, xb, sy1 - 1, PAD_SHADOW);
        hline(dl, xa, xb, sy1, DARK);
    }

    // A head, d rows behind its tip, spanning lateral offsets -d to d + wide; at(d, l) is the
    // pixel. Its two sides and its base are light, shadow, or shadow with a dark line beyond.
    enum Edge { LIT, SHADED, SHADED_DARK };
    auto head = [&](auto at, int wide, Edge sideA, Edge sideB, Edge base) {
        auto put = [&](int d, int l, ImU32 c) {
            const ImVec2 p = at(d, l);
            pixel(dl, (int)p.x, (int)p.y, c);
        };
        auto edgeColour = [](Edge e) { return e == LIT ? LIGHT : PAD_SHADOW; };
        for (int d = 0; d <= HEAD; ++d) {
            const int l0 = -d, l1 = d + wide;
            for (int l = l0 + 2; l <= l1 - 2; ++l)
                put(d, l, d == HEAD ? edgeColour(base) : PAD_FACE);
            put(d, l0 + 1, edgeColour(sideA));
            put(d, l0, edgeColour(sideA));
            put(d, l1 - 1, edgeColour(sideB));
            put(d, l1, edgeColour(sideB));
            if (sideB == SHADED_DARK && d > 0)
                put(d, l1 + 1, DARK);
        }
        if (base == SHADED_DARK)
            for (int l = -HEAD; l <= HEAD + wide; ++l)
                put(HEAD + 1, l, DARK);
    };
    head([&](int d, int l) { return ImVec2((float)(cx + l), (float)(top + d)); }, 0, LIT, SHADED,
         SHADED_DARK);
    head([&](int d, int l) { return ImVec2((float)(cx + l), (float)(bottom - d)); }, 0, SHADED,
         SHADED_DARK, LIT);
    head([&](int d, int l) { return ImVec2((float)(left + d), (float)(cy + l)); }, 1, LIT, SHADED,
         SHADED_DARK);
    head([&](int d, int l) { return ImVec2((float)(rightTip - d), (float)(cy + l)); }, 1, SHADED,
         SHADED_DARK, LIT);
    // The shafts run on through the heads' bases.
    fill(dl, sx0 + 2, top + HEAD, sx1 - 2, top + HEAD + 1, PAD_FACE);
    fill(dl, sx0 + 2, bottom - HEAD - 1, sx1 - 2, bottom - HEAD, PAD_FACE);
    fill(dl, left + HEAD, sy0 + 2, left + HEAD + 1, sy1 - 2, PAD_FACE);
    fill(dl, rightTip - HEAD - 1, sy0 + 2, rightTip - HEAD, sy1 - 2, PAD_FACE);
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

void label(ImDrawList *dl, int x, int y, const std::string &s) {
    dl->AddText(ImVec2((float)x, (float)y), TEXT, s.c_str(), s.c_str() + s.size());
}

int textWidth(const std::string &s) {
    return font::textWidth(s);
}

} // namespace look
} // namespace glui_detail
