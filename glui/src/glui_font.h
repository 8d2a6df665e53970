// glui_font.h: the panel's one font, GLUT's Helvetica 12 (GLUT_BITMAP_HELVETICA_12), as
// freeglut draws it. Nothing of the font is kept in the toolkit: the advances are
// glutBitmapWidth's, and the glyphs' pixels are what glutBitmapCharacter draws, read back once
// from the first panel's GL context. ImGui gets a font made of those glyphs
// (imgui_versions::addFont), so that it measures, lays out, edits and draws text with them.
#ifndef GLUI_COMPAT_FONT_H
#define GLUI_COMPAT_FONT_H

#include <string>
#include <vector>

namespace glui_detail {
namespace font {

// The characters the font holds; any other one is drawn and measured as '?'.
constexpr int FIRST_CHAR = 32, LAST_CHAR = 126;
// One line of text, in rows from its top: an empty row, the capitals' 9 rows down to the
// baseline, the descenders' 3 rows.
constexpr int LINE_HEIGHT = 13;
constexpr int BASELINE = 9; // row of the baseline, from the line's top

// A glyph's inked box, relative to the pen at the top-left of the line, and its alpha values
// (w * h, row by row from the top, 0 or 255).
struct Glyph {
    int advance = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<unsigned char> alpha;
};

// The width freeglut advances by for the character; no GL context is needed.
int advance(unsigned char c);
// The width of the text as the panel draws it: the sum of the advances.
int textWidth(const std::string &text);

// The glyphs of FIRST_CHAR to LAST_CHAR, in that order. The first call draws them with freeglut
// into a framebuffer object of its own in the current GL context and reads them back, leaving
// every GL state as it was, whatever the size of the context's window. A GL without framebuffer
// objects has them drawn into the back buffer instead, which must then be at least 14 pixels
// wide and 16 high, and is left cleared.
const std::vector<Glyph> &glyphs();

} // namespace font
} // namespace glui_detail

#endif
