// imgui_versions.h: every difference between the Dear ImGui versions the toolkit builds with,
// and every use of ImGui's internals (imgui_internal.h, which promises nothing from one version
// to the next), in one place. Debian 12, 13 and testing ship 1.86, 1.90.1 and 1.92.2b; each
// entry is keyed on IMGUI_VERSION_NUM of the first release with the change (work-in-progress
// builds between releases are not told apart). Dropping an old release means deleting its
// branches here.
//
// Only glui_window.cpp and glui_look.cpp include this, for the calls below; the rest of the
// toolkit uses ImGui's public API, as all the versions share it.
//
// INTERNALS (what no public call does, and why the toolkit needs it)
//  ImGui::ClearActiveID(): a spinner's field left by Tab must give up the keys, and its text be
//                      taken, as a click elsewhere does; nothing public ends an item's
//                      activity (releaseActiveItem).
//
// CHANGES (date of the change in ImGui, ImGui release: what changed, what the toolkit does)
//  2025-06-25, 1.92.0: fonts are baked at each size they are used at; ImFont::FontSize is gone
//                      and the size given to AddFont() is ImFont::LegacySize. Text is measured
//                      at that size, outside a frame too (fontSize).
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
#include <imgui_internal.h>

#include <cfloat>

namespace glui_detail {
namespace imgui_versions {

// The size the font was added at: the one size the panel draws text at.
inline float fontSize(const ImFont *font) {
#if IMGUI_VERSION_NUM >= 19200
    return font->LegacySize;
#else
    return font->FontSize;
#endif
}

// ImGui's default font, ready for measuring text before the first frame.
inline void addFont(ImGuiIO &io) {
    io.Fonts->AddFontDefault();
#if IMGUI_VERSION_NUM < 19200
    // Older renderers take a finished atlas; 1.92 bakes glyphs on demand, outside frames too.
    io.Fonts->Build();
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

// Ends the activity of ImGui's active item (a text field taking the keys) at once; called
// within a frame, before the item is drawn.
inline void releaseActiveItem() {
    ImGui::ClearActiveID();
}

} // namespace imgui_versions
} // namespace glui_detail

#endif
