// glui_window.cpp: the object behind GLUI (Window, glui_window.h): a sub-window docked on one
// side of its parent or a top-level window of its own, its place, the ImGui frame, the focus,
// the callbacks' queue, and GLUI's own members.
//
// Each panel has its own ImGui context and draws with ImGui's OpenGL2 renderer in its own GL
// context. There is no frame loop: frames are drawn for each event, right inside the GLUT
// callback (glui_window_events.cpp), because ImGui reads the input at each frame and the next
// frame may be long in coming: ImGui 1.86 would miss a press and release that both arrive
// between two frames. Each callback's events are taken in that callback's frame
// (imgui_versions.h: ImGui 1.87 and later are told not to hand them out over several). An event
// that changes nothing seen draws nothing: a pointer moving with no button held, or leaving
// while no field takes the keys, is only remembered (pointerMoved, pointerLeft).
//
// The window calls its controls (glui_internal.h); they report back only through Host, which
// it implements: what they report is taken up after the frame, or before the next.
#include "glui_window.h"

#include "glui_internal.h"
#include "glui_look.h"
#include "glui_test_hooks.h"
#include "imgui_versions.h"

#include <GL/freeglut.h>

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

namespace glui_detail {

std::vector<Window *> &allWindows() {
    static std::vector<Window *> *all = new std::vector<Window *>;
    return *all;
}

Window *windowOf(int glutId) {
    for (Window *w : allWindows())
        if (w->alive() && w->subWindow() == glutId)
            return w;
    return nullptr;
}

namespace {

// The window whose control took the focus last, while it keeps it.
Window *focusedWindow = nullptr;

void setStyle() {
    ImGuiStyle &style = ImGui::GetStyle();
    ImGui::StyleColorsLight(&style);
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.WindowRounding = 0.0f;
    style.WindowBorderSize = 0.0f;
    style.FrameRounding = 0.0f;
    style.FrameBorderSize = 0.0f;
    // A disabled control draws its own disabled look, undimmed.
    style.DisabledAlpha = 1.0f;
    style.Colors[ImGuiCol_Text] = ImGui::ColorConvertU32ToFloat4(look::text());
    style.Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(look::face());
    style.Colors[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_FrameBgHovered] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_FrameBgActive] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
}

// Whether inner is outer or inside it.
bool contains(const Node *outer, const Node *inner) {
    if (outer == inner)
        return true;
    for (const Node *child : outer->children())
        if (contains(child, inner))
            return true;
    return false;
}

} // namespace

Window *focusedPanel() {
    return focusedWindow && focusedWindow->shown() ? focusedWindow : nullptr;
}

Window::Window(int parentWindow, Side side, int subWindow, const Rect &at, int parentWidth,
               int parentHeight)
    : parentId(parentWindow), side(side), subId(subWindow), x(at.x), y(at.y), width(at.w),
      height(at.h), parentW(parentWidth), parentH(parentHeight) {
    // The ImGui headers the toolkit was built with must be those of the ImGui it runs with,
    // which for the Windows build is a library of its own.
    IMGUI_CHECKVERSION();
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

void Window::enabledChanged(Node *node) {
    // As if Tab had moved the focus on: a field being typed into takes its text and lets go.
    if (!node->enabled && focus.node && contains(node, focus.node))
        setFocus(FocusStop(), true);
    for (PointerWatch *watch : watches)
        watch->enabledChanged(this);
    redraw();
}

void Window::programChanged() {
    layoutChanged();
    if (drawnOnce || dead)
        return;
    ensureLayout();
    place();
}

void Window::place() {
    if (dead)
        return;
    Rect to{x, y, wantWidth, wantHeight};
    switch (side) {
    case Side::Left:
        to = Rect{0, 0, wantWidth, parentH};
        break;
    case Side::Right:
        to = Rect{parentW - wantWidth, 0, wantWidth, parentH};
        break;
    case Side::Top:
        to = Rect{0, 0, parentW, wantHeight};
        break;
    case Side::Bottom:
        to = Rect{0, parentH - wantHeight, parentW, wantHeight};
        break;
    case Side::TopLevel:
        break;
    }
    to.w = std::max(to.w, 1);
    to.h = std::max(to.h, 1);
    if (to.x == x && to.y == y && to.w == width && to.h == height)
        return;
    int previous = glutGetWindow();
    glutSetWindow(subId);
    if (to.x != x || to.y != y)
        glutPositionWindow(to.x, to.y);
    if (to.w != width || to.h != height)
        glutReshapeWindow(to.w, to.h);
    x = to.x;
    y = to.y;
    width = to.w;
    height = to.h;
    if (previous && previous != subId)
        glutSetWindow(previous);
    reportLayout();
}

void Window::followParent(int parentWidth, int parentHeight) {
    if (dead || parentId <= 0)
        return;
    parentW = parentWidth;
    parentH = parentHeight;
    place();
}

void Window::uncover(Rect &area) const {
    if (!shown() || parentId <= 0)
        return;
    switch (side) {
    case Side::Left:
        area.x += width;
        area.w -= width;
        break;
    case Side::Right:
        area.w -= width;
        break;
    case Side::Top:
        area.h -= height;
        break;
    case Side::Bottom:
        area.y += height;
        area.h -= height;
        break;
    case Side::TopLevel:
        break;
    }
}

void Window::hideWindow() {
    if (dead || hiddenNow)
        return;
    hiddenNow = true;
    int previous = glutGetWindow();
    glutSetWindow(subId);
    glutHideWindow();
    if (previous && previous != subId)
        glutSetWindow(previous);
}

void Window::showWindow() {
    if (dead || !hiddenNow)
        return;
    hiddenNow = false;
    int previous = glutGetWindow();
    glutSetWindow(subId);
    glutShowWindow();
    redraw();
    if (previous && previous != subId)
        glutSetWindow(previous);
}

// A sub-window's GLUT window is only hidden: the program may already have destroyed the
// parent in this turn of the loop, and freeglut, told to destroy the sub-window too, would
// free it twice (once with its parent, and again from its list). Nothing tells whether it
// did, so the GLUT window is kept for the parent to take along, or for the next sub-window.
void Window::closeWindow() {
    if (dead)
        return;
    int previous = glutGetWindow();
    // The panel's GL context is current while its textures go.
    glutSetWindow(subId);
    shutDown();
    if (parentId > 0) {
        glutHideWindow();
        kept = subId;
    } else {
        glutDestroyWindow(subId);
    }
    // Not left on the closed panel's window (and freeglut has none current once it is gone).
    if (previous && previous != subId)
        glutSetWindow(previous);
    else if (sceneWindow() != subId)
        glutSetWindow(sceneWindow());
}

bool Window::pressedOn(const Node *node) {
    const ImVec2 at = ImGui::GetIO().MouseClickedPos[ImGuiMouseButton_Left];
    const Rect &r = node->rect;
    return node->visible && at.x >= r.x && at.x < r.x + r.w && at.y >= r.y && at.y < r.y + r.h;
}

void Window::dropFocus() {
    if (dead || !focus.node)
        return;
    activate();
    // As a key would take it away: a field being typed into is left, and its text taken.
    setFocus(FocusStop(), true);
    frame();
}

void Window::reportLayout() {
    // A sub-window's controls are reported in its parent's pixels.
    const bool docked = parentId > 0;
    test_hooks::layoutArranged(this, Rect{x, y, width, height}, *top, docked);
}

void Window::layoutChanged() {
    layoutDirty = true;
    redraw();
}

void Window::redraw() {
    // Whatever changed how a control looks, from code or from the user, its public data
    // shows at once.
    publishAll();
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
    pointerWaiting = true;
    pointerGone = true;
    for (PointerWatch *watch : watches)
        watch->pointerMoved(this, -1, -1);
    frameFollows = true;
    const bool acted = focus.node && focus.node->pointerLeft(focus.stop);
    frameFollows = false;
    if (!acted)
        return;
    givePointer();
    frame();
}

void Window::givePointer() {
    if (!pointerWaiting || dead)
        return;
    pointerWaiting = false;
    if (pointerGone)
        imgui_versions::pointerLeft(ImGui::GetIO());
    else
        ImGui_ImplGLUT_MotionFunc(pointerX, pointerY);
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
    if (to.node)
        focusedWindow = this;
    else if (focusedWindow == this)
        focusedWindow = nullptr;
    test_hooks::focusMoved(this, focus);
    if (from.node)
        from.node->focusLeft(from.stop, byKey);
    if (to.node)
        to.node->focusEntered(to.stop, byKey);
    redraw();
}

bool Window::textFocused() const {
    return focus.node && focus.node->visible && focus.node->editsText(focus.stop);
}

bool Window::typesTabs() const {
    return textFocused() && focus.node->typesTabs(focus.stop);
}

bool Window::textKey(unsigned char c, int special) {
    if (!textFocused())
        return false;
    frameFollows = true;
    bool acted = true;
    if (c == 27) {
        setFocus(FocusStop(), true);
    } else {
        const int mods = glutGetModifiers();
        acted = focus.node->textKey(focus.stop, TextKey{c, special, (mods & GLUT_ACTIVE_SHIFT) != 0,
                                                        (mods & GLUT_ACTIVE_CTRL) != 0,
                                                        (mods & GLUT_ACTIVE_ALT) != 0});
    }
    frameFollows = false;
    return acted;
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
    wantHeight = s.h;
    top->arrange(Rect{0, 0, s.w, s.h}, true);
    reportLayout();
}

void Window::frame() {
    if (dead)
        return;
    int previous = glutGetWindow();
    if (previous != subId)
        glutSetWindow(subId);
    activate();
    givePointer();
    ensureLayout();
    place();

    // A node wants more frames only for a bounded few, so this ends.
    bool resized = drawFrame();
    while (!dead && frameWanted)
        resized = drawFrame() || resized;
    for (PointerWatch *watch : watches)
        watch->frameDrawn(this);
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
    frameWanted = false;
    focusAsked = false;
    // A sub-window's edge; a window of its own has none.
    if (parentId > 0)
        look::windowEdge(ImGui::GetWindowDrawList(), (int)io.DisplaySize.x, (int)io.DisplaySize.y);
    top->render();
    ImGui::End();
    // The focus that a press asked for, now that the frame is drawn. A left press that no
    // control took (on a disabled one, a panel's empty space, a label beside a field) takes
    // the focus away, unless it is on the focused control; from a text field of the toolkit's
    // own, a press anywhere else does.
    if (focusAsked)
        setFocus(focusWanted, false);
    else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && focus.node &&
             (textFocused() || !pressedOn(focus.node)))
        setFocus(FocusStop(), false);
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

    // The callbacks read what the frame did in the controls' public data.
    publishAll();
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
        n->cb(n->handle);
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
    if (dead || parentId <= 0)
        return;
    int previous = glutGetWindow();
    glutSetWindow(parentId);
    const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    if (previous)
        glutSetWindow(previous);
    if (w != parentW || h != parentH)
        followParent(w, h);
}

void Window::syncLive() {
    if (dead)
        return;
    activate();
    top->syncLive();
    publishAll();
}

namespace {

// The control's own enable() or disable(), which a kind may widen (a radio group's buttons).
void enableTree(const Node *node, bool on) {
    for (const Node *child : node->children()) {
        if (GLUI_Control *control = child->handle)
            on ? control->enable() : control->disable();
        else
            const_cast<Node *>(child)->setEnabled(on);
        enableTree(child, on);
    }
}

} // namespace

void Window::enableAll(bool on) {
    if (dead)
        return;
    activate();
    enableTree(top, on);
    publishAll();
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
    if (focusedWindow == this)
        focusedWindow = nullptr;
    test_hooks::panelClosed(this);
}

void Window::pointerMoved(int x, int y) {
    pointerWaiting = true;
    pointerGone = false;
    pointerX = x;
    pointerY = y;
    for (PointerWatch *watch : watches)
        watch->pointerMoved(this, x, y);
    if (ImGui::IsAnyMouseDown()) {
        givePointer();
        redraw();
    }
}

void Window::watchPointer(PointerWatch *watch) {
    if (std::find(watches.begin(), watches.end(), watch) == watches.end())
        watches.push_back(watch);
}

} // namespace glui_detail

// ---------------------------------------------------------------------------------------------
// GLUI

void GLUI::set_main_gfx_window(int window_id) {
    glui_detail::windowOf(this)->setMainWindow(window_id);
}

int GLUI::get_glut_window_id() {
    return glui_detail::windowOf(this)->subWindow();
}

void GLUI::sync_live() {
    glui_detail::windowOf(this)->syncLive();
}

void GLUI::hide() {
    glui_detail::windowOf(this)->hideWindow();
}

void GLUI::show() {
    glui_detail::windowOf(this)->showWindow();
}

void GLUI::close() {
    glui_detail::windowOf(this)->closeWindow();
}

void GLUI::enable() {
    glui_detail::windowOf(this)->enableAll(true);
}

void GLUI::disable() {
    glui_detail::windowOf(this)->enableAll(false);
}
