// glui_look.h: the panel's drawing style (glui_look.cpp): a grey face, light top-left edges and
// dark bottom-right edges, black text in ImGui's default font. It draws into an ImGui draw
// list at the rectangles it is given and knows nothing of the controls.
#ifndef GLUI_COMPAT_LOOK_H
#define GLUI_COMPAT_LOOK_H

#include <imgui.h>

#include <string>

namespace glui_detail {

// A rectangle in sub-window pixels, origin top-left.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The height of a line of text, in pixels.
constexpr int TEXT_HEIGHT = 13;

namespace look {

ImU32 face();
ImU32 text();
void raised(ImDrawList *dl, const Rect &r, bool pressed = false);
void sunken(ImDrawList *dl, const Rect &r, ImU32 fill);
// The focus mark: a dotted rectangle just around a label drawn at (x, y).
void focusMark(ImDrawList *dl, int x, int y, const std::string &label);
void etched(ImDrawList *dl, const Rect &r);
void etchedLine(ImDrawList *dl, int x, int y0, int y1);
void label(ImDrawList *dl, int x, int y, const std::string &s);
// A check box's tick in a square of side size at (x, y).
void tick(ImDrawList *dl, float x, float y, float size);
int textWidth(const std::string &s);

} // namespace look
} // namespace glui_detail

#endif
