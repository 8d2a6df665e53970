// glui_look.h: the panel drawn as GLUI draws it (glui_look.cpp; the arcball's ball in
// glui_ball.cpp): a grey face, frames of light, shadow and dark lines, black text in GLUT's
// Helvetica 12 (glui_font.h). It draws into an ImGui draw list at the rectangles it is given
// and knows nothing of the controls.
#ifndef GLUI_COMPAT_LOOK_H
#define GLUI_COMPAT_LOOK_H

#include "glui_font.h"

#include <imgui.h>

#include <string>

namespace glui_detail {

// A rectangle in sub-window pixels, origin top-left.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The height of a line of text, in pixels.
constexpr int TEXT_HEIGHT = font::LINE_HEIGHT;

namespace look {

// For the arcball's turns and its ball's sphere.
constexpr float PI = 3.14159265f;

ImU32 face();
ImU32 text();
ImU32 light();
ImU32 shadow();
ImU32 dark();

// The sub-window's edge: a shadow line all round, a light one inside it at the top and left.
void windowEdge(ImDrawList *dl, int width, int height);
// A button's raised face, or its pressed one: sunken, in a thick dark frame.
void button(ImDrawList *dl, const Rect &r, bool pressed);
// A rollout's title bar, with its "-" (open) or "+" (closed).
void rolloutTitle(ImDrawList *dl, const Rect &r, bool open, bool pressed);
// A groove round the shadow line's rectangle from (x0, y0) to (x1, y1), pixels included; its
// light line lies a pixel further right and down.
void etched(ImDrawList *dl, int x0, int y0, int x1, int y1);
// A sunken text field, and the white box inside it that the text goes in; disabled, the box
// is the face's grey.
void textField(ImDrawList *dl, const Rect &r, bool enabled = true);
Rect textFieldBox(const Rect &r);
// A multi-line text's sunken box, of the text field's frame; disabled, its dark lines are
// disabledOutline() and its inside a light grey. Its text then is disabledAreaText(), with no
// light copy; a selection is a selection() band with the text on it in light().
void textArea(ImDrawList *dl, const Rect &r, bool enabled = true);
ImU32 disabledAreaText();
ImU32 selection();
// A check box, ticked or not, its inside grey while pressed; disabled, its dark outline and
// tick are disabledOutline().
void checkBox(ImDrawList *dl, const Rect &r, bool checked, bool pressed, bool enabled = true);
// A radio button's round box in a 12 x 12 square, with a dot while chosen; disabled, its dark
// outline and dot are disabledOutline().
void radioButton(ImDrawList *dl, const Rect &r, bool chosen, bool enabled = true);
// A list box's sunken box over all of r, with its arrow button at the right end; disabled, the
// box is the face's grey and the arrow greyed.
void listBox(ImDrawList *dl, const Rect &r, bool enabled = true);
// A spinner's pair of arrow buttons, one above the other; disabled, the arrows greyed as
// disabled text is.
void spinnerArrows(ImDrawList *dl, const Rect &r, bool upPressed, bool downPressed,
                   bool enabled = true);
// The translation pad's arrow, in its box: four-way, or two-way along one axis; upright, it may
// be drawn in perspective, as the Z pad's arrow pointing away.
enum class PadAxes { Both, Sideways, Upright };
void padArrows(ImDrawList *dl, const Rect &box, PadAxes axes = PadAxes::Both,
               bool inPerspective = false);
// The arcball's sunken ring, centred on (cx, cy) (pixel edges, not centres), and its ball.
void ballRing(ImDrawList *dl, float cx, float cy, float radius);
struct BallDrawing {
    float cx = 0.0f, cy = 0.0f, radius = 0.0f;
    const float *rotation = nullptr; // column-major, the ball's frame (x right, y up)
};
// The ball is drawn by OpenGL when ImGui renders the list: what it reads must stay until then.
void ball(ImDrawList *dl, const BallDrawing &ball);
// A column's bar: a shadow line and a light one right of it, from y0 to y1 (included).
void etchedLine(ImDrawList *dl, int x, int y0, int y1);
// A raised frame: light top and left lines, shadow bottom and right ones, from (x0, y0) to
// (x1, y1), pixels included.
void raised(ImDrawList *dl, int x0, int y0, int x1, int y1);
// A separator's groove: a shadow row at y and a light one under it, from x0 to x1 (included).
void separator(ImDrawList *dl, int x0, int x1, int y);
// A filled rectangle from (x0, y0) to (x1, y1), pixels included.
void fill(ImDrawList *dl, int x0, int y0, int x1, int y1, ImU32 c);
// The focus mark: a dotted rectangle just around a label drawn with its line's top-left at
// (x, y).
void focusMark(ImDrawList *dl, int x, int y, const std::string &label);
// Text with its line's top-left at (x, y), in the panel's font. Disabled, as GLUI greys it:
// disabledText() with a light copy a pixel right and down, under it.
void label(ImDrawList *dl, int x, int y, const std::string &s, bool enabled = true);
int textWidth(const std::string &s);

} // namespace look
} // namespace glui_detail

#endif
