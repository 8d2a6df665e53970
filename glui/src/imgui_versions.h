// imgui_versions.h: every difference between the Dear ImGui versions the toolkit builds with,
// and every use of ImGui's internals (imgui_internal.h, which promises nothing from one version
// to the next), in one place. Debian 12, 13 and testing ship 1.86, 1.90.1 and 1.92.2b; each
// entry is keyed on IMGUI_VERSION_NUM of the first release with the change (work-in-progress
// builds between releases are not told apart). Dropping an old release means deleting its
// branches here.
//
// Only glui_window.cpp includes this, for the calls below; the rest of the toolkit uses
// ImGui's public API, as all the versions share it.
//
// INTERNALS (what no public call does, and why the toolkit needs it)
//  ImFontLoader, ImFontAtlasPackAddRect(), ImFontAtlasPackGetRect(),
//  ImFontAtlasBakedSetFontGlyphBitmap() (1.92): a font of bitmaps that come from no font file
//                      is a font loader, whose glyphs go into the atlas through these
//                      (addFont).
//
// CHANGES (date of the change in ImGui, ImGui release: what changed, what the toolkit does)
//  2025-06-25, 1.92.0: fonts are baked at each size they are used at, each glyph when it is
//                      first drawn, by a font loader (ImFontLoader, imgui_internal.h); custom
//                      glyphs in the atlas are obsolete. The panel's font is a loader over
//                      freeglut's glyphs, which draws each at any size as its bitmap (addFont).
//  2025-06-11, 1.92.0: the OpenGL2 backend makes and updates the font texture itself, from the
//                      atlas, as glyphs are needed (ImGuiBackendFlags_RendererHasTextures).
//                      Building the atlas before the backend is initialised preloads every
//                      glyph and trips an assertion, so it is built only for older versions
//                      (addFont).
//  2023-04-17, 1.89.6: ImGui_ImplGLUT_NewFrame() no longer calls ImGui::NewFrame(): the
//                      caller does, after it, as with every other backend (newFrame).
//  2022-02-07, 1.87:   input goes through a queue of events (io.AddMousePosEvent(), ...),
//                      trickled by default: events of one frame that would hide each other
//                      (a press and a release, a typed character and its key) are handed out
//                      over several frames. The panel draws a frame for each GLUT callback, so
//                      no two such events share one, and a frame that comes only with the next
//                      event would leave the rest waiting: the queue is taken whole, as 1.86
//                      took its input (takeEventsWhole). Writing io.MousePos is obsolete; the
//                      pointer leaving is an event too (pointerLeft).
#ifndef GLUI_COMPAT_IMGUI_VERSIONS_H
#define GLUI_COMPAT_IMGUI_VERSIONS_H

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#if IMGUI_VERSION_NUM >= 19200
// The font loader's types and the atlas's packing calls (INTERNALS, above) are internal only.
#include <imgui_internal.h>
#endif

#include "glui_font.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace glui_detail {
namespace imgui_versions {

#if IMGUI_VERSION_NUM >= 19200
// freeglut's glyphs as an ImGui font loader: each glyph goes into the atlas when ImGui first
// needs it, at whatever size, as the bitmap it is.
namespace bitmapLoader {

inline bool contains(ImFontAtlas *, ImFontConfig *, ImWchar c) {
    return c >= font::FIRST_CHAR && c <= font::LAST_CHAR;
}

inline bool bakedInit(ImFontAtlas *, ImFontConfig *, ImFontBaked *baked, void *) {
    baked->Ascent = (float)font::BASELINE;
    baked->Descent = (float)(font::BASELINE - font::LINE_HEIGHT);
    return true;
}

inline bool loadGlyph(ImFontAtlas *atlas, ImFontConfig *src, ImFontBaked *baked, void *, ImWchar c,
                      ImFontGlyph *out, float *outAdvance) {
    if (!contains(atlas, src, c))
        return false;
    const font::Glyph &g = font::glyphs()[(size_t)(c - font::FIRST_CHAR)];
    if (outAdvance) {
        *outAdvance = (float)g.advance;
        return true;
    }
    out->Codepoint = c;
    out->AdvanceX = (float)g.advance;
    if (g.w == 0)
        return true;
    const ImFontAtlasRectId id = ImFontAtlasPackAddRect(atlas, g.w, g.h);
    if (id == ImFontAtlasRectId_Invalid)
        return false;
    out->X0 = (float)g.x;
    out->Y0 = (float)g.y;
    out->X1 = (float)(g.x + g.w);
    out->Y1 = (float)(g.y + g.h);
    out->Visible = true;
    out->PackId = id;
    ImFontAtlasBakedSetFontGlyphBitmap(atlas, baked, src, out, ImFontAtlasPackGetRect(atlas, id),
                                       g.alpha.data(), ImTextureFormat_Alpha8, g.w);
    return true;
}

// The loader, which the atlas keeps a pointer to. Of this file's own linkage, as everything
// here, so that an installed libglui.so exports nothing with ImGui's names in it.
static ImFontLoader loader;

} // namespace bitmapLoader
#else
// A font's glyph ranges, which the atlas keeps a pointer to.
static const ImWchar SPACE_ONLY[] = {' ', ' ', 0};
#endif

// The panel's font, made of freeglut's glyphs (glui_font.h), each one drawn as its bitmap at
// its place, with freeglut's advances; the line is font::LINE_HEIGHT high. The glyphs are read
// from the current GL context if they have not been yet.
inline ImFont *addFont() {
    ImGuiIO &io = ImGui::GetIO();
    const std::vector<font::Glyph> &glyphs = font::glyphs();
    ImFontConfig config;
    config.SizePixels = (float)font::LINE_HEIGHT;
    std::snprintf(config.Name, sizeof config.Name, "%s", "Helvetica 12 (freeglut)");
#if IMGUI_VERSION_NUM >= 19200
    ImFontLoader &loader = bitmapLoader::loader;
    loader.Name = "freeglut bitmap";
    loader.FontSrcContainsGlyph = bitmapLoader::contains;
    loader.FontBakedInit = bitmapLoader::bakedInit;
    loader.FontBakedLoadGlyph = bitmapLoader::loadGlyph;
    config.FontLoader = &loader;
    // No font file: nothing for the atlas to copy.
    config.FontData = nullptr;
    config.FontDataSize = 0;
    config.FontDataOwnedByAtlas = true;
    (void)glyphs;
    return io.Fonts->AddFont(&config);
#else
    // Older ImGui makes a font only from a font file: its own, with nothing of it but the
    // space, which the custom glyph for ' ' then replaces (the glyph added last wins).
    config.GlyphRanges = SPACE_ONLY;
    ImFont *f = io.Fonts->AddFontDefault(&config);
    std::vector<int> rects;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const font::Glyph &g = glyphs[i];
        // A space's rectangle is one clear pixel: a custom rectangle cannot be empty.
        rects.push_back(io.Fonts->AddCustomRectFontGlyph(
            f, (ImWchar)(font::FIRST_CHAR + (int)i), std::max(g.w, 1), std::max(g.h, 1),
            (float)g.advance, ImVec2((float)g.x, (float)g.y)));
    }
    io.Fonts->Build();
    unsigned char *pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const font::Glyph &g = glyphs[i];
        const ImFontAtlasCustomRect *r = io.Fonts->GetCustomRectByIndex(rects[i]);
        for (int y = 0; y < g.h; ++y)
            std::copy_n(g.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(g.w), g.w,
                        pixels + (size_t)(r->Y + y) * (size_t)width + r->X);
    }
    return f;
#endif
}

inline void sampleNearest(GLuint texture) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, (GLuint)previous);
}

// Bitmap glyphs are drawn texel for pixel, so the font texture is sampled without filtering;
// ImGui's OpenGL2 renderer makes it with linear filtering. Called after ImGui::Render(),
// before the draw data is rendered. 1.92's renderer makes and updates the texture within
// RenderDrawData: here it is brought up to date first, as RenderDrawData would.
inline void sharpenFontTexture(ImDrawData *drawData) {
#if IMGUI_VERSION_NUM >= 19200
    if (!drawData->Textures)
        return;
    for (ImTextureData *tex : *drawData->Textures)
        if (tex->Status != ImTextureStatus_OK) {
            ImGui_ImplOpenGL2_UpdateTexture(tex);
            if (tex->TexID != ImTextureID_Invalid)
                sampleNearest((GLuint)(intptr_t)tex->TexID);
        }
#else
    // Made by the first ImGui_ImplOpenGL2_NewFrame() and kept.
    (void)drawData;
    sampleNearest((GLuint)(intptr_t)ImGui::GetIO().Fonts->TexID);
#endif
}

// Starts a frame of the current context.
inline void newFrame() {
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplGLUT_NewFrame();
#if IMGUI_VERSION_NUM >= 18960
    ImGui::NewFrame();
#endif
}

// Each frame takes all the input that came before it, so that none waits for another frame.
inline void takeEventsWhole(ImGuiIO &io) {
#if IMGUI_VERSION_NUM >= 18700
    io.ConfigInputTrickleEventQueue = false;
#else
    // Input is state, read whole by the next frame.
    (void)io;
#endif
}

// The pointer has left the panel: no control is under it.
inline void pointerLeft(ImGuiIO &io) {
#if IMGUI_VERSION_NUM >= 18700
    io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
#else
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
#endif
}

} // namespace imgui_versions
} // namespace glui_detail

#endif
