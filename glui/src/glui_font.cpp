// glui_font.cpp: GLUT's Helvetica 12 taken from freeglut at run time (glui_font.h).
//
// Each glyph is drawn alone with glutBitmapCharacter into a small cell of a framebuffer object
// of its own, white on black, and read back with glReadPixels; its inked box, relative to the
// raster position, is what ImGui gets. Drawn this way the glyphs are freeglut's own on every
// platform freeglut runs on, and no copy of them sits in the toolkit.
//
// Not into the window's back buffer: at a window's first frame Mesa's drawable may still have
// the size the window was made with, a GLUI window's 12 x 12 before its layout widened it, and
// rows read beyond it are lost (a capital's top row, in the program's first GLUI window when
// that is a window of its own). Only a GL without framebuffer objects falls back to the back
// buffer, which then must be at least a cell large.
#include "glui_font.h"

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace glui_detail {
namespace font {

namespace {

void *const FONT = GLUT_BITMAP_HELVETICA_12;

// The corner the glyphs are drawn into, and the raster position in it (from the bottom-left,
// as GL counts): Helvetica 12's glyphs reach 3 rows below the baseline and 8 above, and 11
// columns right of the pen at most ('@'). A panel's sub-window is at least as large: its
// margins alone are 13 pixels wide.
constexpr int CELL_W = 14, CELL_H = 16;
constexpr int PEN_X = 1, PEN_Y = 4;

Glyph capture(int c) {
    Glyph g;
    g.advance = advance((unsigned char)c);
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(PEN_X, PEN_Y);
    glutBitmapCharacter(FONT, c);
    std::vector<unsigned char> red(static_cast<size_t>(CELL_W) * CELL_H);
    glReadPixels(0, 0, CELL_W, CELL_H, GL_RED, GL_UNSIGNED_BYTE, red.data());
    // Rows from the top of the line, columns from the pen.
    int left = CELL_W, right = -1, top = CELL_H, bottom = -1;
    for (int row = 0; row < CELL_H; ++row)
        for (int col = 0; col < CELL_W; ++col)
            if (red[row * CELL_W + col] >= 128) {
                const int x = col - PEN_X, y = PEN_Y + BASELINE - row;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return g; // a space
    g.x = left;
    g.y = top;
    g.w = right - left + 1;
    g.h = bottom - top + 1;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const int row = PEN_Y + BASELINE - (g.y + y), col = PEN_X + g.x + x;
            g.alpha.push_back(red[row * CELL_W + col] >= 128 ? 255 : 0);
        }
    return g;
}

// A framebuffer object of one cell, bound for drawing and reading while it lives; if the GL
// has none, nothing is bound (ok() false) and the glyphs go to the back buffer.
class CellBuffer {
  public:
    CellBuffer() {
        const char *ext = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
        if (!ext || !std::strstr(ext, "GL_EXT_framebuffer_object") || !gen || !bind || !del ||
            !genRb || !bindRb || !delRb || !storage || !attach || !status)
            return;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous);
        gen(1, &fbo);
        genRb(1, &colour);
        bindRb(GL_RENDERBUFFER_EXT, colour);
        storage(GL_RENDERBUFFER_EXT, GL_RGBA8, CELL_W, CELL_H);
        bindRb(GL_RENDERBUFFER_EXT, 0);
        bind(GL_FRAMEBUFFER_EXT, fbo);
        attach(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
        bound = status(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
        if (!bound)
            release();
    }
    ~CellBuffer() {
        if (fbo)
            release();
    }
    CellBuffer(const CellBuffer &) = delete;
    CellBuffer &operator=(const CellBuffer &) = delete;
    bool ok() const { return bound; }

  private:
    template <class F> static F proc(const char *name) {
        return reinterpret_cast<F>(glutGetProcAddress(name));
    }
    void release() {
        bind(GL_FRAMEBUFFER_EXT, (GLuint)previous);
        del(1, &fbo);
        delRb(1, &colour);
        fbo = 0;
        bound = false;
    }

    PFNGLGENFRAMEBUFFERSEXTPROC gen = proc<PFNGLGENFRAMEBUFFERSEXTPROC>("glGenFramebuffersEXT");
    PFNGLBINDFRAMEBUFFEREXTPROC bind = proc<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT");
    PFNGLDELETEFRAMEBUFFERSEXTPROC del =
        proc<PFNGLDELETEFRAMEBUFFERSEXTPROC>("glDeleteFramebuffersEXT");
    PFNGLGENRENDERBUFFERSEXTPROC genRb =
        proc<PFNGLGENRENDERBUFFERSEXTPROC>("glGenRenderbuffersEXT");
    PFNGLBINDRENDERBUFFEREXTPROC bindRb =
        proc<PFNGLBINDRENDERBUFFEREXTPROC>("glBindRenderbufferEXT");
    PFNGLDELETERENDERBUFFERSEXTPROC delRb =
        proc<PFNGLDELETERENDERBUFFERSEXTPROC>("glDeleteRenderbuffersEXT");
    PFNGLRENDERBUFFERSTORAGEEXTPROC storage =
        proc<PFNGLRENDERBUFFERSTORAGEEXTPROC>("glRenderbufferStorageEXT");
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC attach =
        proc<PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC>("glFramebufferRenderbufferEXT");
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC status =
        proc<PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC>("glCheckFramebufferStatusEXT");
    GLint previous = 0;
    GLuint fbo = 0, colour = 0;
    bool bound = false;
};

std::vector<Glyph> captureAll() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, CELL_W, 0.0, CELL_H, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // Nothing but the bitmap's own pixels may reach the buffer.
    const GLenum off[] = {GL_TEXTURE_2D, GL_BLEND,         GL_DEPTH_TEST, GL_LIGHTING,
                          GL_FOG,        GL_SCISSOR_TEST,  GL_ALPHA_TEST, GL_STENCIL_TEST,
                          GL_DITHER,     GL_COLOR_LOGIC_OP};
    for (GLenum cap : off)
        glDisable(cap);
    glViewport(0, 0, CELL_W, CELL_H);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);

    std::vector<Glyph> all;
    {
        // Let go of before the attributes are popped: the window's draw buffer (GL_BACK) is
        // no framebuffer object's. While bound, the object's own buffers are drawn and read.
        CellBuffer cell;
        if (!cell.ok()) {
            glDrawBuffer(GL_BACK);
            glReadBuffer(GL_BACK);
        }
        for (int c = FIRST_CHAR; c <= LAST_CHAR; ++c)
            all.push_back(capture(c));
        if (!cell.ok())
            glClear(GL_COLOR_BUFFER_BIT);
    }

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    return all;
}

} // namespace

int advance(unsigned char c) {
    if (c < FIRST_CHAR || c > LAST_CHAR)
        c = '?';
    return glutBitmapWidth(FONT, c);
}

int textWidth(const std::string &text) {
    int width = 0;
    for (unsigned char c : text)
        // A character of UTF-8 is one lead byte and its continuation bytes (0x80 to 0xbf);
        // ImGui shows it as one '?'.
        if (c < 0x80 || c >= 0xc0)
            width += advance(c);
    return width;
}

const std::vector<Glyph> &glyphs() {
    static const std::vector<Glyph> *all = new std::vector<Glyph>(captureAll());
    return *all;
}

} // namespace font
} // namespace glui_detail
