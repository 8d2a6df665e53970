// glui_window.cpp: the control sub-window (Window, the object behind GLUI), its GLUT callbacks,
// the ImGui frame, GLUI_Master and the add functions.
//
// Each panel has its own ImGui context and draws with ImGui's OpenGL2 renderer in its own GL
// context. There is no frame loop: frames are drawn for each event, right inside the GLUT
// callback, because ImGui reads the input at each frame and the next frame may be long in
// coming: ImGui 1.86 would miss a press and release that both arrive between two frames.
// Each callback's events are taken in that callback's frame (imgui_versions.h: ImGui 1.87 and
// later are told not to hand them out over several). Hover-only motion just posts a redisplay.
// freeglut tells a sub-window nothing when its parent is resized, so a slow GLUT timer
// compares the parent's height with the panel's and does nothing else.
//
// The window calls its controls (glui_internal.h); they report back only through Host, which
// it implements: what they report is taken up after the frame, or before the next.
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_platform.h"
#include "glui_test_hooks.h"
#include "imgui_versions.h"

#include <GL/freeglut.h>

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

GLUI_Master_Object GLUI_Master;

namespace glui_detail {

namespace {

constexpr int WATCH_INTERVAL_MS = 250;

// The object behind GLUI: one GLUT sub-window with its own ImGui context and the tree of its
// controls. Its state is its own: the controls tell it what happened through Host.
class Window final : public GLUI, public Host {
  public:
    Window(int parentWindow, int subWindow, int width, int height);

    int subWindow() const { return subId; }
    bool alive() const { return !dead; }
    // Makes the panel's ImGui context current.
    void activate() const { ImGui::SetCurrentContext(context); }
    void setMainWindow(int window) { gfxId = window; }
    Container *panelOf(GLUI_Panel *panel);
    // The program added a control or a column, or set a label: while the panel is being
    // built it is sized at once, so that it never shows at a stale width.
    void programChanged();

    // Draws now, in the sub-window, as many frames as the events take (one, and the few more a
    // node asks for, needFrame), each followed by the callbacks it queued.
    void frame();
    // For an input event: ImGui finds the window under the mouse from the previous frame's
    // rectangles, clipped to that frame's display size, so after a resize one frame at the new
    // size comes first (with the old input, so it changes nothing) or the event could miss.
    void catchUpSize();
    void reshaped(int width, int height);
    // Tab (forwards) and Shift+Tab: the next shown stop, or none after the last (and before
    // the first); from none, the first (or the last).
    void moveFocus(bool forwards);
    // A key for the focused stop; true if it did something.
    bool focusKey(Key key);
    // Typing at a focused text stop that no longer takes the keys (left by Return): it takes
    // them again; false if the focus is on no such stop.
    bool retakeText();
    // Whether a spinner's field takes the keys (as of the last frame).
    bool fieldHasKeys() const { return textActive; }
    // The pointer left the panel: the field being typed into is left, its text taken.
    void pointerLeft();
    void watchParent();
    void shutDown();
    void syncLive();

    // Host
    void layoutChanged() override;
    void redraw() override;
    void userChanged(Node *node) override;
    void takeFocus(const FocusStop &stop) override;
    bool hasFocus(const FocusStop &stop) const override { return focus == stop; }
    void fieldTakesKeys() override { textActive = true; }
    void needFrame() override { frameWanted = true; }
    void drawNow() override { frame(); }
    bool closed() const override { return dead; }
    void arrange() override { ensureLayout(); }

  private:
    // Brings rectangles up to date, and the width the sub-window wants.
    void ensureLayout();
    void setFocus(const FocusStop &to, bool byKey);
    // One frame and its callbacks; returns whether it was the first at a new size.
    bool drawFrame();
    void runCallbacks();
    // Where callbacks run and redisplays go: the main graphics window, else the parent.
    int sceneWindow() const { return gfxId > 0 ? gfxId : parentId; }

    int parentId;
    int subId;
    int gfxId = -1;
    bool dead = false;
    int width, height;
    int wantWidth = 0;
    ImGuiContext *context = nullptr;
    Container *top = nullptr;
    bool drawnOnce = false; // a frame has been drawn
    ImVec2 drawnSize;       // display size of the last frame drawn
    bool layoutDirty = true;

    FocusStop focus;         // node null: no control has the focus
    FocusStop focusWanted;   // what a press asked for, while focusAsked
    bool focusAsked = false; // a press asked for the focus in this frame
    bool textActive = false; // a spinner's field takes the keys (as of the last frame)
    bool dropField = false;  // the next frame takes the keys from the field
    bool frameWanted = false;
    bool frameFollows = false; // a key is being handled, and frame() comes next

    std::vector<Node *> pending; // callbacks to run after the frame
    bool postScene = false;
};

// Every panel ever made. A closed panel stays listed, dead: programs may still hold pointers
// to it and its controls, which are never freed. The list itself is never destroyed either,
// so that all of them stay reachable to the very end (and no leak checker calls them lost).
std::vector<Window *> &allWindows() {
    static std::vector<Window *> *all = new std::vector<Window *>;
    return *all;
}

bool anyAlive() {
    for (Window *w : allWindows())
        if (w->alive())
            return true;
    return false;
}

bool watchArmed = false;

Window *windowOf(int glutId) {
    for (Window *w : allWindows())
        if (w->alive() && w->subWindow() == glutId)
            return w;
    return nullptr;
}

Window *windowOf(GLUI *glui) {
    return static_cast<Window *>(glui);
}

// Every node's host is the window it was made for.
Window *windowOf(const Node *node) {
    return static_cast<Window *>(node->host);
}

// The panel whose sub-window GLUT is calling back, with its ImGui context made current.
Window *calledWindow() {
    Window *w = windowOf(glutGetWindow());
    if (w)
        w->activate();
    return w;
}

// The same for an input event.
Window *inputWindow() {
    Window *w = calledWindow();
    if (w)
        w->catchUpSize();
    return w;
}

void onDisplay() {
    if (Window *w = calledWindow())
        w->frame();
}

void onReshape(int width, int height) {
    if (Window *w = calledWindow())
        w->reshaped(width, height);
}

void onMouse(int button, int state, int x, int y) {
    if (Window *w = inputWindow()) {
        // Again on a press, which may have activated the program's window and so given the
        // keyboard to it (Windows).
        if (state == GLUT_DOWN)
            keyboardFollowsPointer(true);
        ImGui_ImplGLUT_MouseFunc(button, state, x, y);
        w->frame();
    }
}

void onMotion(int x, int y) {
    if (Window *w = inputWindow()) {
        ImGui_ImplGLUT_MotionFunc(x, y);
        w->frame();
    }
}

void onPassiveMotion(int x, int y) {
    if (Window *w = inputWindow()) {
        ImGui_ImplGLUT_MotionFunc(x, y);
        w->redraw();
    }
}

// Keys go to the window under the pointer (keyboardFollowsPointer makes it so where the
// platform does not), so a pointer leaving the panel takes the keyboard away from the spinner
// being typed into: the field is left, and its text taken, as on Enter.
void onEntry(int state) {
    Window *w = inputWindow();
    if (w)
        keyboardFollowsPointer(state == GLUT_ENTERED);
    if (!w || state != GLUT_LEFT || ImGui::IsAnyMouseDown())
        return;
    w->pointerLeft();
}

// Keys go to the toolkit's focus, except while a spinner's field takes them (ImGui's
// InputText): Tab and Shift+Tab always move the focus, and leave the field. A key that does
// nothing draws nothing. Releases always go on to ImGui, so that its idea of which keys are
// down stays right, but draw only while the field takes the keys.
// The window for a key press: the panel's, if the key is the panel's (keyIsThePanels).
Window *keyWindow() {
    Window *w = inputWindow();
    return w && keyIsThePanels() ? w : nullptr;
}

void onKeyboard(unsigned char c, int x, int y) {
    Window *w = keyWindow();
    if (!w)
        return;
    if (const int step = tabStep(c)) {
        w->moveFocus(step > 0);
        w->frame();
    } else if (w->fieldHasKeys()) {
        ImGui_ImplGLUT_KeyboardFunc(c, x, y);
        w->frame();
    } else if (c == ' ' && w->focusKey(Key::Space)) {
        w->frame();
    } else if ((c >= ' ' || c == '\b') && w->retakeText()) {
        // A field left by Return takes the keys again, with its text selected, and this key.
        w->frame();
        if (w->fieldHasKeys()) {
            ImGui_ImplGLUT_KeyboardFunc(c, x, y);
            w->frame();
        }
    }
}

void onKeyboardUp(unsigned char c, int x, int y) {
    if (Window *w = inputWindow()) {
        ImGui_ImplGLUT_KeyboardUpFunc(c, x, y);
        if (w->fieldHasKeys())
            w->frame();
    }
}

void onSpecial(int key, int x, int y) {
    Window *w = keyWindow();
    if (!w)
        return;
    if (w->fieldHasKeys()) {
        ImGui_ImplGLUT_SpecialFunc(key, x, y);
        w->frame();
        return;
    }
    static const struct {
        int glut;
        Key key;
    } arrows[] = {{GLUT_KEY_LEFT, Key::Left},
                  {GLUT_KEY_RIGHT, Key::Right},
                  {GLUT_KEY_UP, Key::Up},
                  {GLUT_KEY_DOWN, Key::Down}};
    for (const auto &arrow : arrows)
        if (arrow.glut == key && w->focusKey(arrow.key))
            w->frame();
}

void onSpecialUp(int key, int x, int y) {
    if (Window *w = inputWindow()) {
        ImGui_ImplGLUT_SpecialUpFunc(key, x, y);
        if (w->fieldHasKeys())
            w->frame();
    }
}

void onClose() {
    if (Window *w = calledWindow())
        w->shutDown();
}

void armWatch();

void watchParents(int) {
    watchArmed = false;
    for (Window *w : allWindows())
        w->watchParent();
    if (anyAlive())
        armWatch();
}

void armWatch() {
    if (watchArmed)
        return;
    watchArmed = true;
    glutTimerFunc(WATCH_INTERVAL_MS, watchParents, 0);
}

// All of the sub-window's callbacks, for the current window.
void installCallbacks() {
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutEntryFunc(onEntry);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onKeyboardUp);
    glutSpecialFunc(onSpecial);
    glutSpecialUpFunc(onSpecialUp);
    glutCloseFunc(onClose);
}

void setStyle() {
    ImGuiStyle &style = ImGui::GetStyle();
    ImGui::StyleColorsLight(&style);
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.WindowRounding = 0.0f;
    style.WindowBorderSize = 0.0f;
    style.FrameRounding = 0.0f;
    style.FrameBorderSize = 0.0f;
    style.Colors[ImGuiCol_Text] = ImGui::ColorConvertU32ToFloat4(look::text());
    style.Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(look::face());
    style.Colors[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_FrameBgHovered] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_FrameBgActive] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
}

Window::Window(int parentWindow, int subWindow, int width, int height)
    : parentId(parentWindow), subId(subWindow), width(width), height(height) {
    context = ImGui::CreateContext();
    activate();
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    imgui_versions::takeEventsWhole(io);
    setStyle();
    ImGui_ImplGLUT_Init();
    ImGui_ImplOpenGL2_Init();
    io.DisplaySize = ImVec2((float)width, (float)height);
    top = newTopLevel(this);
}

Container *Window::panelOf(GLUI_Panel *panel) {
    if (!panel)
        return top;
    return dynamic_cast<Container *>(node_of(panel));
}

void Window::programChanged() {
    layoutChanged();
    if (drawnOnce || dead)
        return;
    ensureLayout();
    if (wantWidth != width) {
        width = wantWidth;
        int previous = glutGetWindow();
        glutSetWindow(subId);
        glutReshapeWindow(width, height);
        if (previous)
            glutSetWindow(previous);
    }
}

void Window::layoutChanged() {
    layoutDirty = true;
    redraw();
}

void Window::redraw() {
    // Inside a key's handling the frame comes right after; a posted one would be a second.
    if (!dead && !frameFollows)
        glutPostWindowRedisplay(subId);
}

void Window::userChanged(Node *node) {
    if (node->cb)
        pending.push_back(node);
    postScene = true;
}

void Window::takeFocus(const FocusStop &stop) {
    focusWanted = stop;
    focusAsked = true;
}

void Window::reshaped(int width, int height) {
    ImGui::GetIO().DisplaySize = ImVec2((float)width, (float)height);
    redraw();
}

void Window::catchUpSize() {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    if (drawnSize.x != size.x || drawnSize.y != size.y)
        frame();
}

void Window::pointerLeft() {
    imgui_versions::pointerLeft(ImGui::GetIO());
    dropField = true;
    frame();
}

void Window::moveFocus(bool forwards) {
    ensureLayout();
    std::vector<FocusStop> stops;
    top->collectStops(stops);
    // Index stops.size() stands for "no focus", the one stop between the last and the first.
    const size_t none = stops.size();
    size_t at = std::find(stops.begin(), stops.end(), focus) - stops.begin();
    at = forwards ? (at + 1) % (none + 1) : (at + none) % (none + 1);
    frameFollows = true;
    setFocus(at == none ? FocusStop() : stops[at], true);
    frameFollows = false;
}

void Window::setFocus(const FocusStop &to, bool byKey) {
    if (to == focus)
        return;
    const FocusStop from = focus;
    focus = to;
    test_hooks::focusMoved(this, focus);
    if (from.node && from.node->focusLeft(from.stop, byKey))
        dropField = true;
    if (to.node)
        to.node->focusEntered(to.stop, byKey);
    redraw();
}

bool Window::retakeText() {
    if (!focus.node || !focus.node->visible || !focus.node->takesText(focus.stop))
        return false;
    focus.node->focusEntered(focus.stop, true);
    return true;
}

bool Window::focusKey(Key key) {
    if (!focus.node || !focus.node->visible)
        return false;
    frameFollows = true;
    const bool acted = focus.node->keyPress(focus.stop, key);
    frameFollows = false;
    return acted;
}

void Window::ensureLayout() {
    if (!layoutDirty || dead)
        return;
    layoutDirty = false;
    activate();
    // The top level is the window's whole size, in GLUI's layout: its last column's right
    // edge and the margin, and its tallest column and the margins.
    Size s = top->measure();
    wantWidth = s.w;
    top->arrange(Rect{0, 0, s.w, s.h}, true);
    // The sub-window sits at the parent's origin, so its pixels are the parent's.
    test_hooks::layoutArranged(this, Rect{0, 0, wantWidth, height}, *top);
}

void Window::frame() {
    if (dead)
        return;
    int previous = glutGetWindow();
    if (previous != subId)
        glutSetWindow(subId);
    activate();
    ensureLayout();
    if (wantWidth != width) {
        width = wantWidth;
        glutReshapeWindow(width, height);
    }

    // A node wants more frames only for a bounded few, so this ends.
    bool resized = drawFrame();
    while (!dead && frameWanted)
        resized = drawFrame() || resized;
    if (layoutDirty || resized)
        redraw();
    // As GLUI does, the panel's sub-window stays current after GLUT's own callbacks of it: a
    // program that posts redisplays from a timer must make its main window current itself.
    if (previous && previous != subId)
        glutSetWindow(previous);
}

bool Window::drawFrame() {
    ImGuiIO &io = ImGui::GetIO();
    // Made at the first frame, with the sub-window's GL context current and its window shown,
    // where freeglut's glyphs can be read back; the layout measures text without it.
    if (io.Fonts->Fonts.empty())
        imgui_versions::addFont();
    imgui_versions::newFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("panel", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
    if (dropField) {
        dropField = false;
        imgui_versions::releaseActiveItem();
    }
    frameWanted = false;
    textActive = false;
    focusAsked = false;
    look::windowEdge(ImGui::GetWindowDrawList(), (int)io.DisplaySize.x, (int)io.DisplaySize.y);
    top->draw();
    ImGui::End();
    // The focus that a press asked for, now that the frame is drawn.
    if (focusAsked)
        setFocus(focusWanted, false);
    ImGui::Render();

    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT);
    glViewport(0, 0, (GLsizei)io.DisplaySize.x, (GLsizei)io.DisplaySize.y);
    ImVec4 bg = ImGui::ColorConvertU32ToFloat4(look::face());
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    imgui_versions::sharpenFontTexture(ImGui::GetDrawData());
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    glPopAttrib();
    glutSwapBuffers();
    drawnOnce = true;
    test_hooks::frameDrawn(this);
    // Mesa's software drawables may take the new window size only after the next swap, so
    // the first frame at a new size can land in the old buffer: draw one more.
    const bool resized = drawnSize.x != io.DisplaySize.x || drawnSize.y != io.DisplaySize.y;
    drawnSize = io.DisplaySize;

    runCallbacks();
    return resized;
}

void Window::runCallbacks() {
    std::vector<Node *> todo;
    todo.swap(pending);
    bool post = postScene;
    postScene = false;
    if (todo.empty() && !post)
        return;
    int target = sceneWindow();
    int previous = glutGetWindow();
    for (Node *n : todo) {
        glutSetWindow(target);
        n->cb(dynamic_cast<GLUI_Control *>(n));
    }
    if (post)
        glutPostWindowRedisplay(target);
    if (previous)
        glutSetWindow(previous);
    // A callback may have worked another panel, whose context is now current.
    if (!dead)
        activate();
}

void Window::watchParent() {
    if (dead)
        return;
    int previous = glutGetWindow();
    glutSetWindow(parentId);
    int h = glutGet(GLUT_WINDOW_HEIGHT);
    if (h != height) {
        height = h;
        glutSetWindow(subId);
        glutReshapeWindow(std::max(width, 1), height);
        layoutDirty = true;
    }
    if (previous)
        glutSetWindow(previous);
}

void Window::syncLive() {
    if (dead)
        return;
    activate();
    top->syncLive();
}

void Window::shutDown() {
    if (dead)
        return;
    activate();
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext(context);
    context = nullptr;
    dead = true;
    test_hooks::panelClosed(this);
}

} // namespace

} // namespace glui_detail

using glui_detail::node_of;
using glui_detail::Window;

// ---------------------------------------------------------------------------------------------
// GLUI_Master

GLUI *GLUI_Master_Object::create_glui_subwindow(int parent_window, long) {
    int previous = glutGetWindow();
    glutSetWindow(parent_window);
    int height = glutGet(GLUT_WINDOW_HEIGHT);
    // The panel needs double buffering whatever the program chose for its own windows.
    int mode = glutGet(GLUT_INIT_DISPLAY_MODE);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    int width = 2 * glui_detail::LAYOUT_MARGIN;
    int sub = glutCreateSubWindow(parent_window, 0, 0, width, height);
    glutInitDisplayMode((unsigned)mode);
    glui_detail::installCallbacks();
    glui_detail::acceptShiftTab();

    Window *w = new Window(parent_window, sub, width, height);
    glui_detail::allWindows().push_back(w);
    glui_detail::test_hooks::panelMade(w, sub);
    glui_detail::armWatch();
    if (previous)
        glutSetWindow(previous);
    return w;
}

void GLUI_Master_Object::sync_live_all() {
    for (Window *w : glui_detail::allWindows())
        w->syncLive();
}

// ---------------------------------------------------------------------------------------------
// GLUI

namespace {

// GLUI takes labels as C strings; a null one reads as empty here.
std::string textOf(const char *text) {
    return text ? text : "";
}

template <class T> T *adopt(GLUI *glui, GLUI_Panel *panel, T *control) {
    Window *w = glui_detail::windowOf(glui);
    if (glui_detail::Container *c = w->panelOf(panel)) {
        c->add(node_of(control));
        w->programChanged();
    }
    return control;
}

} // namespace

GLUI_Button *GLUI::add_button(const char *name, int id, GLUI_CB cb) {
    return add_button_to_panel(nullptr, name, id, cb);
}

GLUI_Button *GLUI::add_button_to_panel(GLUI_Panel *panel, const char *name, int id, GLUI_CB cb) {
    return adopt(this, panel,
                 glui_detail::newButton(glui_detail::windowOf(this), textOf(name), id, cb));
}

GLUI_StaticText *GLUI::add_statictext(const char *name) {
    return add_statictext_to_panel(nullptr, name);
}

GLUI_StaticText *GLUI::add_statictext_to_panel(GLUI_Panel *panel, const char *name) {
    return adopt(this, panel,
                 glui_detail::newStaticText(glui_detail::windowOf(this), textOf(name)));
}

GLUI_Checkbox *GLUI::add_checkbox(const char *name, int *live_var, int id, GLUI_CB cb) {
    return add_checkbox_to_panel(nullptr, name, live_var, id, cb);
}

GLUI_Checkbox *GLUI::add_checkbox_to_panel(GLUI_Panel *panel, const char *name, int *live_var,
                                           int id, GLUI_CB cb) {
    return adopt(
        this, panel,
        glui_detail::newCheckbox(glui_detail::windowOf(this), textOf(name), live_var, id, cb));
}

GLUI_Panel *GLUI::add_panel(const char *name, int type) {
    return add_panel_to_panel(nullptr, name, type);
}

GLUI_Panel *GLUI::add_panel_to_panel(GLUI_Panel *panel, const char *name, int type) {
    return adopt(this, panel,
                 glui_detail::newPanel(glui_detail::windowOf(this), textOf(name), type));
}

GLUI_Rollout *GLUI::add_rollout(const char *name, int open, int type) {
    return add_rollout_to_panel(nullptr, name, open, type);
}

GLUI_Rollout *GLUI::add_rollout_to_panel(GLUI_Panel *panel, const char *name, int open, int type) {
    return adopt(
        this, panel,
        glui_detail::newRollout(glui_detail::windowOf(this), textOf(name), open != 0, type));
}

void GLUI::add_column(int draw_bar) {
    add_column_to_panel(nullptr, draw_bar);
}

void GLUI::add_column_to_panel(GLUI_Panel *panel, int draw_bar) {
    Window *w = glui_detail::windowOf(this);
    if (glui_detail::Container *c = w->panelOf(panel)) {
        c->addColumn(draw_bar != 0);
        w->programChanged();
    }
}

GLUI_Rotation *GLUI::add_rotation(const char *name, float *live_var, int id, GLUI_CB cb) {
    return add_rotation_to_panel(nullptr, name, live_var, id, cb);
}

GLUI_Rotation *GLUI::add_rotation_to_panel(GLUI_Panel *panel, const char *name, float *live_var,
                                           int id, GLUI_CB cb) {
    return adopt(
        this, panel,
        glui_detail::newRotation(glui_detail::windowOf(this), textOf(name), live_var, id, cb));
}

GLUI_Translation *GLUI::add_translation(const char *name, int trans_type, float *live_var, int id,
                                        GLUI_CB cb) {
    return add_translation_to_panel(nullptr, name, trans_type, live_var, id, cb);
}

// Only GLUI_TRANSLATION_XY exists here; every type gets the two-component pad.
GLUI_Translation *GLUI::add_translation_to_panel(GLUI_Panel *panel, const char *name, int,
                                                 float *live_var, int id, GLUI_CB cb) {
    return adopt(
        this, panel,
        glui_detail::newTranslation(glui_detail::windowOf(this), textOf(name), live_var, id, cb));
}

GLUI_Spinner *GLUI::add_spinner(const char *name, int data_type, void *live_var, int id,
                                GLUI_CB cb) {
    return add_spinner_to_panel(nullptr, name, data_type, live_var, id, cb);
}

GLUI_Spinner *GLUI::add_spinner_to_panel(GLUI_Panel *panel, const char *name, int data_type,
                                         void *live_var, int id, GLUI_CB cb) {
    return adopt(this, panel,
                 glui_detail::newSpinner(glui_detail::windowOf(this), textOf(name), data_type,
                                         live_var, id, cb));
}

void GLUI::set_main_gfx_window(int window_id) {
    glui_detail::windowOf(this)->setMainWindow(window_id);
}

int GLUI::get_glut_window_id() {
    return glui_detail::windowOf(this)->subWindow();
}

void GLUI::sync_live() {
    glui_detail::windowOf(this)->syncLive();
}

// ---------------------------------------------------------------------------------------------
// GLUI_CB and GLUI_Control

void GLUI_CB::operator()(GLUI_Control *control) const {
    if (objCB)
        objCB(control);
    else if (idCB)
        idCB(control ? control->get_id() : -1);
}

void GLUI_Control::set_name(const char *name) {
    glui_detail::Node *n = node_of(this);
    const std::string text = textOf(name);
    if (!n || text == n->name)
        return;
    n->name = text;
    glui_detail::windowOf(n)->programChanged();
}

const char *GLUI_Control::get_name() const {
    glui_detail::Node *n = node_of(this);
    return n ? n->name.c_str() : "";
}

int GLUI_Control::get_id() const {
    glui_detail::Node *n = node_of(this);
    return n ? n->id : -1;
}
