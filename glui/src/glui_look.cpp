// glui_look.cpp: the panel's drawing style (glui_look.h).
#include "glui_look.h"

#include "glui_font.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace glui_detail {
namespace look {

static const ImU32 FACE = IM_COL32(191, 191, 191, 255);
static const ImU32 LIGHT = IM_COL32(255, 255, 255, 255);
static const ImU32 SHADOW = IM_COL32(128, 128, 128, 255);
static const ImU32 DARK = IM_COL32(0, 0, 0, 255);

ImU32 face() {
    return FACE;
}
ImU32 text() {
    return DARK;
}

// Pixel-exact lines as one-pixel rectangles: ImGui's lines are anti-aliased and blur bevels.
static void hline(ImDrawList *dl, int x0, int x1, int y, ImU32 c) {
    dl->AddRectFilled(ImVec2((float)x0, (float)y), ImVec2((float)x1, (float)y + 1.0f), c);
}

static void vline(ImDrawList *dl, int x, int y0, int y1, ImU32 c) {
    dl->AddRectFilled(ImVec2((float)x, (float)y0), ImVec2((float)x + 1.0f, (float)y1), c);
}

static void bevel(ImDrawList *dl, const Rect &r, ImU32 topLeft, ImU32 bottomRight) {
    hline(dl, r.x, r.x + r.w, r.y, topLeft);
    vline(dl, r.x, r.y, r.y + r.h, topLeft);
    hline(dl, r.x, r.x + r.w, r.y + r.h - 1, bottomRight);
    vline(dl, r.x + r.w - 1, r.y, r.y + r.h, bottomRight);
}

static Rect shrink(const Rect &r, int by) {
    return Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

void raised(ImDrawList *dl, const Rect &r, bool pressed) {
    dl->AddRectFilled(ImVec2((float)r.x, (float)r.y),
                      ImVec2((float)(r.x + r.w), (float)(r.y + r.h)), FACE);
    if (pressed) {
        bevel(dl, r, DARK, LIGHT);
        bevel(dl, shrink(r, 1), SHADOW, FACE);
    } else {
        bevel(dl, r, LIGHT, DARK);
        bevel(dl, shrink(r, 1), FACE, SHADOW);
    }
}

void sunken(ImDrawList *dl, const Rect &r, ImU32 fill) {
    dl->AddRectFilled(ImVec2((float)r.x, (float)r.y),
                      ImVec2((float)(r.x + r.w), (float)(r.y + r.h)), fill);
    bevel(dl, r, SHADOW, LIGHT);
    bevel(dl, shrink(r, 1), DARK, FACE);
}

void etched(ImDrawList *dl, const Rect &r) {
    bevel(dl, Rect{r.x, r.y, r.w - 1, r.h - 1}, SHADOW, SHADOW);
    bevel(dl, Rect{r.x + 1, r.y + 1, r.w - 1, r.h - 1}, LIGHT, LIGHT);
}

void etchedLine(ImDrawList *dl, int x, int y0, int y1) {
    vline(dl, x, y0, y1, SHADOW);
    vline(dl, x + 1, y0, y1, LIGHT);
}

void focusMark(ImDrawList *dl, int x, int y, const std::string &s) {
    const Rect r{x - 2, y - 1, textWidth(s) + 4, TEXT_HEIGHT + 2};
    // Every other pixel, as a dotted line is drawn on a pixel grid.
    for (int px = r.x; px < r.x + r.w; px += 2) {
        hline(dl, px, px + 1, r.y, DARK);
        hline(dl, px, px + 1, r.y + r.h - 1, DARK);
    }
    for (int py = r.y; py < r.y + r.h; py += 2) {
        vline(dl, r.x, py, py + 1, DARK);
        vline(dl, r.x + r.w - 1, py, py + 1, DARK);
    }
}

void label(ImDrawList *dl, int x, int y, const std::string &s) {
    dl->AddText(ImVec2((float)x, (float)y), DARK, s.c_str(), s.c_str() + s.size());
}

// The tick ImGui's own check box draws (ImGui::RenderCheckMark, not in its public API): a
// stroke down to the lower third and up to the top right corner.
void tick(ImDrawList *dl, float x, float y, float size) {
    const float thickness = std::max(size / 5.0f, 1.0f);
    size -= thickness * 0.5f;
    x += thickness * 0.25f;
    y += thickness * 0.25f;
    const float third = size / 3.0f;
    const float bx = x + third, by = y + size - third * 0.5f;
    dl->PathLineTo(ImVec2(bx - third, by - third));
    dl->PathLineTo(ImVec2(bx, by));
    dl->PathLineTo(ImVec2(bx + third * 2.0f, by - third * 2.0f));
    dl->PathStroke(text(), 0, thickness);
}

int textWidth(const std::string &s) {
    return font::textWidth(s);
}

} // namespace look
} // namespace glui_detail
