// glui_window.cpp: the control sub-window (Window, the object behind GLUI), its GLUT callbacks,
// the ImGui frame, GLUI_Master and the add functions.
//
// Each panel has its own ImGui context and draws with ImGui's OpenGL2 renderer in its own GL
// context. There is no frame loop: frames are drawn for each event, right inside the GLUT
// callback, because ImGui reads the input at each frame and the next frame may be long in
// coming: ImGui 1.86 would miss a press and release that both arrive between two frames.
// Each callback's events are taken in that callback's frame (imgui_versions.h: ImGui 1.87 and
// later are told not to hand them out over several). Hover-only motion just posts a redisplay.
// A GLUI window is a sub-window docked on one side of its parent, or a top-level window of its
// own. freeglut tells a sub-window nothing when its parent is resized, so a slow GLUT timer
// compares the parent's size with the one the panel was placed for and does nothing else; a
// reshape callback handed to GLUI_Master places the panels at once, before the program's.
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
#include <map>
#include <string>
#include <vector>

GLUI_Master_Object GLUI_Master;

namespace glui_detail {

namespace {

constexpr int WATCH_INTERVAL_MS = 250;

// Where a panel sits: on a side of its parent, or in a window of its own.
enum class Side { Left, Right, Top, Bottom, TopLevel };

Side sideOf(long flags) {
    if (flags & GLUI_SUBWINDOW_RIGHT)
        return Side::Right;
    if (flags & GLUI_SUBWINDOW_TOP)
        return Side::Top;
    if (flags & GLUI_SUBWINDOW_BOTTOM)
        return Side::Bottom;
    return Side::Left;
}

// The object behind GLUI: one GLUT sub-window with its own ImGui context and the tree of its
// controls. Its state is its own: the controls tell it what happened through Host.
class Window final : public GLUI, public Host {
  public:
    // A sub-window on a side of parentWindow, of that size, or (parentWindow 0, Side::TopLevel)
    // a window of its own; at is where the GLUT window was made.
    Window(int parentWindow, Side side, int subWindow, const Rect &at, int parentWidth,
           int parentHeight);

    int subWindow() const { return subId; }
    int parentWindow() const { return parentId; }
    bool alive() const { return !dead; }
    // A closed sub-window's GLUT window, hidden, until its parent takes it along or a new
    // sub-window of the same parent takes it over (0: none).
    int keptWindow() const { return kept; }
    void dropKept() { kept = 0; }
    bool shown() const { return !dead && !hiddenNow; }
    // The part of its parent a shown sub-window covers, in GL's viewport terms (origin at the
    // bottom left) of a parent of the given size, taken off area.
    void uncover(Rect &area) const;
    // This window's own area, for a viewport while it is current.
    Rect ownArea() const { return Rect{0, 0, width, height}; }
    void hide();
    void show();
    void close();
    // The focused control loses the focus (a click on the program's window).
    void dropFocus();
    // Places the sub-window for a parent of that size, now.
    void followParent(int parentWidth, int parentHeight);
    // Lays the controls out and places the window for them, now, if either is stale.
    void placeNow() {
        ensureLayout();
        place();
    }
    // Makes the panel's ImGui context current.
    void activate() const { ImGui::SetCurrentContext(context); }
    void setMainWindow(int window) { gfxId = window; }
    Container *topLevel() const { return top; }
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
    // Whether the focused stop is a text field of the toolkit's own, and a key for it (a
    // typed character, or a special key with c 0): true if it did something. Escape takes the
    // field's text and leaves it.
    bool textFocused() const;
    bool textKey(unsigned char c, int special);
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
    void enableAll(bool on);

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
    GLUI *gluiWindow() override { return this; }
    // Every control's public data (GLUI_Control::int_val, ...) takes its state.
    void publishAll() {
        if (top)
            top->publishTree();
    }
    void enabledChanged(Node *node) override;

  private:
    // Brings rectangles up to date, and the size the window wants.
    void ensureLayout();
    // Moves and sizes the window to its side of the parent (as last measured) and the size its
    // controls want; the current GLUT window is left as it was.
    void place();
    void reportLayout();
    void setFocus(const FocusStop &to, bool byKey);
    // One frame and its callbacks; returns whether it was the first at a new size.
    bool drawFrame();
    void runCallbacks();
    // Where callbacks run and redisplays go: the main graphics window, else the parent, else
    // (a top-level window without either) the panel's own.
    int sceneWindow() const { return gfxId > 0 ? gfxId : parentId > 0 ? parentId : subId; }

    int parentId;
    Side side;
    int subId;
    int gfxId = -1;
    bool dead = false;
    int kept = 0;
    bool hiddenNow = false;
    int x = 0, y = 0;             // a sub-window's place in its parent
    int width, height;            // as last placed
    int parentW = 0, parentH = 0; // the parent's size it was placed for
    int wantWidth = 0, wantHeight = 0;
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

// Whether a sub-window is open, which the size watch is for.
bool anyDocked() {
    for (Window *w : allWindows())
        if (w->alive() && w->parentWindow() > 0)
            return true;
    return false;
}

bool watchArmed = false;

// A GLUT window kept by a closed sub-window of that parent, now no longer kept; 0 if none.
int takeKeptWindow(int parent) {
    for (Window *w : allWindows())
        if (const int kept = w->keptWindow(); kept && w->parentWindow() == parent) {
            w->dropKept();
            return kept;
        }
    return 0;
}

Window *windowOf(int glutId) {
    for (Window *w : allWindows())
        if (w->alive() && w->subWindow() == glutId)
            return w;
    return nullptr;
}

Window *windowOf(GLUI *glui) {
    return static_cast<Window *>(glui);
}

// The window whose control took the focus last, while it keeps it: keys over the program's
// window go there when the program hands its keyboard callbacks to GLUI_Master.
Window *focusedWindow = nullptr;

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
        glui_detail::menuUnderPointer(w, x, y);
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

// A key press for the panel w, whose ImGui context is current.
void keyInto(Window *w, unsigned char c, int x, int y) {
    if (const int step = tabStep(c)) {
        w->moveFocus(step > 0);
        w->frame();
    } else if (w->fieldHasKeys()) {
        ImGui_ImplGLUT_KeyboardFunc(c, x, y);
        w->frame();
    } else if (w->textFocused()) {
        if (w->textKey(c, 0))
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

void onKeyboard(unsigned char c, int x, int y) {
    if (Window *w = keyWindow())
        keyInto(w, c, x, y);
}

void keyUpInto(Window *w, unsigned char c, int x, int y) {
    ImGui_ImplGLUT_KeyboardUpFunc(c, x, y);
    if (w->fieldHasKeys())
        w->frame();
}

void onKeyboardUp(unsigned char c, int x, int y) {
    if (Window *w = inputWindow())
        keyUpInto(w, c, x, y);
}

void specialInto(Window *w, int key, int x, int y) {
    if (w->fieldHasKeys()) {
        ImGui_ImplGLUT_SpecialFunc(key, x, y);
        w->frame();
        return;
    }
    if (w->textFocused()) {
        if (w->textKey(0, key))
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

void onSpecial(int key, int x, int y) {
    if (Window *w = keyWindow())
        specialInto(w, key, x, y);
}

void specialUpInto(Window *w, int key, int x, int y) {
    ImGui_ImplGLUT_SpecialUpFunc(key, x, y);
    if (w->fieldHasKeys())
        w->frame();
}

void onSpecialUp(int key, int x, int y) {
    if (Window *w = inputWindow())
        specialUpInto(w, key, x, y);
}

// A closed sub-window's kept GLUT window goes with its parent.
void onClose() {
    if (Window *w = calledWindow()) {
        w->shutDown();
        return;
    }
    const int window = glutGetWindow();
    for (Window *w : allWindows())
        if (w->keptWindow() == window)
            w->dropKept();
}

// The program's GLUT callbacks handed to GLUI_Master, for each of its windows.
struct Routed {
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
};

Routed &routedOf(int window) {
    static std::map<int, Routed> *all = new std::map<int, Routed>;
    return (*all)[window];
}

// The panel whose control has the focus, if it is shown.
Window *focusedPanel() {
    return focusedWindow && focusedWindow->shown() ? focusedWindow : nullptr;
}

// The panels docked in the window first, so that the program's callback finds them placed
// (get_viewport_area gives the part they leave).
void masterReshape(int width, int height) {
    const int window = glutGetWindow();
    for (Window *w : allWindows())
        if (w->alive() && w->parentWindow() == window)
            w->followParent(width, height);
    if (auto *program = routedOf(window).reshape)
        program(width, height);
}

// While a control has the focus, the keys typed over the program's window are its, as if
// typed over the panel (the release right after: the program's window keeps its own key-up
// callbacks). Else they are the program's.
void masterKeyboard(unsigned char c, int x, int y) {
    const int window = glutGetWindow();
    if (Window *w = focusedPanel()) {
        w->activate();
        w->catchUpSize();
        keyInto(w, c, x, y);
        keyUpInto(w, c, x, y);
    } else if (auto *program = routedOf(window).keyboard) {
        program(c, x, y);
    }
}

void masterSpecial(int key, int x, int y) {
    const int window = glutGetWindow();
    if (Window *w = focusedPanel()) {
        w->activate();
        w->catchUpSize();
        specialInto(w, key, x, y);
        specialUpInto(w, key, x, y);
    } else if (auto *program = routedOf(window).special) {
        program(key, x, y);
    }
}

// A press on the program's window takes the focus from the focused control.
void masterMouse(int button, int state, int x, int y) {
    const int window = glutGetWindow();
    if (state == GLUT_DOWN)
        if (Window *w = focusedPanel())
            w->dropFocus();
    if (auto *program = routedOf(window).mouse)
        program(button, state, x, y);
}

void armWatch();

void watchParents(int) {
    watchArmed = false;
    for (Window *w : allWindows())
        w->watchParent();
    if (anyDocked())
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
    // A disabled control draws its own disabled look, undimmed.
    style.DisabledAlpha = 1.0f;
    style.Colors[ImGuiCol_Text] = ImGui::ColorConvertU32ToFloat4(look::text());
    style.Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(look::face());
    style.Colors[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_FrameBgHovered] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.Colors[ImGuiCol_FrameBgActive] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
}

Window::Window(int parentWindow, Side side, int subWindow, const Rect &at, int parentWidth,
               int parentHeight)
    : parentId(parentWindow), side(side), subId(subWindow), x(at.x), y(at.y), width(at.w),
      height(at.h), parentW(parentWidth), parentH(parentHeight) {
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

// Whether inner is outer or inside it.
bool contains(const Node *outer, const Node *inner) {
    if (outer == inner)
        return true;
    for (const Node *child : outer->children())
        if (contains(child, inner))
            return true;
    return false;
}

void Window::enabledChanged(Node *node) {
    // As if Tab had moved the focus on: a field being typed into takes its text and lets go.
    if (!node->enabled && focus.node && contains(node, focus.node))
        setFocus(FocusStop(), true);
    menuLetGo(this);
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

void Window::hide() {
    if (dead || hiddenNow)
        return;
    hiddenNow = true;
    int previous = glutGetWindow();
    glutSetWindow(subId);
    glutHideWindow();
    if (previous && previous != subId)
        glutSetWindow(previous);
}

void Window::show() {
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
void Window::close() {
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
    if (to.node)
        focusedWindow = this;
    else if (focusedWindow == this)
        focusedWindow = nullptr;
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

bool Window::textFocused() const {
    return focus.node && focus.node->visible && focus.node->editsText(focus.stop);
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
                                                        (mods & GLUT_ACTIVE_CTRL) != 0});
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
    ensureLayout();
    place();

    // A node wants more frames only for a bounded few, so this ends.
    bool resized = drawFrame();
    while (!dead && frameWanted)
        resized = drawFrame() || resized;
    menuAfterFrame(this);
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
    // A sub-window's edge; a window of its own has none.
    if (parentId > 0)
        look::windowEdge(ImGui::GetWindowDrawList(), (int)io.DisplaySize.x, (int)io.DisplaySize.y);
    top->draw();
    ImGui::End();
    // The focus that a press asked for, now that the frame is drawn. A press on no control
    // leaves a text field of the toolkit's own, as one on another control does.
    if (focusAsked)
        setFocus(focusWanted, false);
    else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && textFocused())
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

} // namespace

} // namespace glui_detail

using glui_detail::node_of;
using glui_detail::Window;

// ---------------------------------------------------------------------------------------------
// GLUI_Master

namespace {

// The panel's window needs double buffering whatever the program chose for its own windows;
// the program's choices for its next windows are left as they were.
struct OwnDisplayMode {
    OwnDisplayMode() { glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE); }
    ~OwnDisplayMode() { glutInitDisplayMode((unsigned)mode); }
    OwnDisplayMode(const OwnDisplayMode &) = delete;
    OwnDisplayMode &operator=(const OwnDisplayMode &) = delete;
    int mode = glutGet(GLUT_INIT_DISPLAY_MODE);
};

GLUI *adoptWindow(Window *w, int glutId, int previous) {
    glui_detail::installCallbacks();
    glui_detail::acceptShiftTab();
    glui_detail::allWindows().push_back(w);
    glui_detail::test_hooks::panelMade(w, glutId);
    if (w->parentWindow() > 0)
        glui_detail::armWatch();
    if (previous)
        glutSetWindow(previous);
    return w;
}

} // namespace

GLUI *GLUI_Master_Object::create_glui_subwindow(int parent_window, long flags) {
    using glui_detail::Side;
    const int previous = glutGetWindow();
    glutSetWindow(parent_window);
    const int pw = glutGet(GLUT_WINDOW_WIDTH), ph = glutGet(GLUT_WINDOW_HEIGHT);
    // As narrow (or as low) as an empty panel; the controls widen it as they come.
    const int thin = 2 * glui_detail::LAYOUT_MARGIN;
    const Side side = glui_detail::sideOf(flags);
    glui_detail::Rect at{0, 0, thin, ph};
    if (side == Side::Right)
        at.x = pw - thin;
    else if (side == Side::Top || side == Side::Bottom)
        at = glui_detail::Rect{0, side == Side::Bottom ? ph - thin : 0, pw, thin};
    int sub = glui_detail::takeKeptWindow(parent_window);
    if (sub) {
        // Taken as it stands, so that the panel's idea of its size is the window's: placed
        // again, the window hears of a change, if any.
        glutSetWindow(sub);
        at = glui_detail::Rect{glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y),
                               glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        glutShowWindow();
    } else {
        OwnDisplayMode mode;
        sub = glutCreateSubWindow(parent_window, at.x, at.y, at.w, at.h);
    }
    return adoptWindow(new Window(parent_window, side, sub, at, pw, ph), sub, previous);
}

GLUI *GLUI_Master_Object::create_glui(const char *name, long, int x, int y) {
    const int previous = glutGetWindow();
    const int initX = glutGet(GLUT_INIT_WINDOW_X), initY = glutGet(GLUT_INIT_WINDOW_Y);
    const int initW = glutGet(GLUT_INIT_WINDOW_WIDTH), initH = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    const int thin = 2 * glui_detail::LAYOUT_MARGIN;
    const glui_detail::Rect at{x, y, thin, thin};
    int id;
    {
        OwnDisplayMode mode;
        // A negative place leaves it to the window system.
        glutInitWindowPosition(x, y);
        glutInitWindowSize(at.w, at.h);
        id = glutCreateWindow(name ? name : "");
        glutInitWindowPosition(initX, initY);
        glutInitWindowSize(initW, initH);
    }
    return adoptWindow(new Window(0, glui_detail::Side::TopLevel, id, at, 0, 0), id, previous);
}

void GLUI_Master_Object::get_viewport_area(int *x, int *y, int *w, int *h) {
    const int window = glutGetWindow();
    glui_detail::Rect area;
    if (Window *own = glui_detail::windowOf(window)) {
        area = own->ownArea();
    } else {
        area = glui_detail::Rect{0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        for (Window *p : glui_detail::allWindows())
            if (p->alive() && p->parentWindow() == window) {
                p->placeNow();
                p->uncover(area);
            }
        glutSetWindow(window);
    }
    *x = area.x;
    *y = area.y;
    *w = std::max(area.w, 0);
    *h = std::max(area.h, 0);
}

void GLUI_Master_Object::auto_set_viewport() {
    int x, y, w, h;
    get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)()) {
    glutIdleFunc(f);
}

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int width, int height)) {
    glui_detail::routedOf(glutGetWindow()).reshape = f;
    glutReshapeFunc(f ? glui_detail::masterReshape : nullptr);
}

void GLUI_Master_Object::set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y)) {
    glui_detail::routedOf(glutGetWindow()).keyboard = f;
    glutKeyboardFunc(f ? glui_detail::masterKeyboard : nullptr);
}

void GLUI_Master_Object::set_glutSpecialFunc(void (*f)(int key, int x, int y)) {
    glui_detail::routedOf(glutGetWindow()).special = f;
    glutSpecialFunc(f ? glui_detail::masterSpecial : nullptr);
}

void GLUI_Master_Object::set_glutMouseFunc(void (*f)(int button, int state, int x, int y)) {
    glui_detail::routedOf(glutGetWindow()).mouse = f;
    glutMouseFunc(f ? glui_detail::masterMouse : nullptr);
}

GLUI *GLUI_Master_Object::find_glui_by_window_id(int window_id) {
    return glui_detail::windowOf(window_id);
}

void GLUI_Master_Object::close_all() {
    for (Window *w : glui_detail::allWindows())
        w->close();
}

void GLUI_Master_Object::reshape() {
    for (Window *w : glui_detail::allWindows())
        w->watchParent();
}

float GLUI_Master_Object::get_version() {
    return GLUI_VERSION;
}

void GLUI_Master_Object::sync_live_all() {
    for (Window *w : glui_detail::allWindows())
        w->syncLive();
}

// ---------------------------------------------------------------------------------------------
// Where controls go

namespace glui_detail {

Place placeOf(GLUI_Node *parent) {
    if (auto *control = dynamic_cast<GLUI_Control *>(parent)) {
        Container *c = dynamic_cast<Container *>(node_of(control));
        return c ? Place{c->host, c} : Place();
    }
    if (auto *glui = dynamic_cast<GLUI *>(parent)) {
        Window *w = windowOf(glui);
        return Place{w, w->topLevel()};
    }
    return Place();
}

void adopt(GLUI_Control *control, Container *container, Node *node) {
    Access::bind(control, node);
    if (container)
        container->add(node);
    windowOf(node)->programChanged();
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
    glui_detail::windowOf(this)->hide();
}

void GLUI::show() {
    glui_detail::windowOf(this)->show();
}

void GLUI::close() {
    glui_detail::windowOf(this)->close();
}

void GLUI::enable() {
    glui_detail::windowOf(this)->enableAll(true);
}

void GLUI::disable() {
    glui_detail::windowOf(this)->enableAll(false);
}

// ---------------------------------------------------------------------------------------------
// GLUI_CB and GLUI_Control

void GLUI_CB::operator()(GLUI_Control *control) const {
    if (objCB)
        objCB(control);
    else if (idCB)
        idCB(control ? control->get_id() : -1);
}

namespace {

// After a change from code the control's public data (and its neighbours', a radio group's
// buttons) shows the new state at once.
void published(glui_detail::Node *n) {
    glui_detail::windowOf(n)->publishAll();
}

} // namespace

void GLUI_Control::set_int_val(int new_int) {
    if (glui_detail::Node *n = node_of(this)) {
        n->setIntVal(new_int);
        published(n);
    }
}

int GLUI_Control::get_int_val() const {
    const glui_detail::Node *n = node_of(this);
    return n ? n->intVal() : 0;
}

void GLUI_Control::set_float_val(float new_float) {
    if (glui_detail::Node *n = node_of(this)) {
        n->setFloatVal(new_float);
        published(n);
    }
}

float GLUI_Control::get_float_val() const {
    const glui_detail::Node *n = node_of(this);
    return n ? n->floatVal() : 0.0f;
}

void GLUI_Control::set_text(const GLUI_String &new_text) {
    if (glui_detail::Node *n = node_of(this)) {
        n->setText(new_text);
        published(n);
    }
}

const GLUI_String &GLUI_Control::get_text() const {
    // The reference is to the public text, taken fresh from the control.
    if (const glui_detail::Node *n = node_of(this))
        const_cast<GLUI_Control *>(this)->text = n->text();
    return text;
}

void GLUI_Control::set_name(const GLUI_String &new_name) {
    glui_detail::Node *n = node_of(this);
    if (!n || new_name == n->name)
        return;
    n->name = new_name;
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

void GLUI_Control::set_id(int id) {
    if (glui_detail::Node *n = node_of(this)) {
        n->id = id;
        published(n);
    }
}

void GLUI_Control::enable() {
    if (glui_detail::Node *n = node_of(this)) {
        n->setEnabled(true);
        published(n);
    }
}

void GLUI_Control::disable() {
    if (glui_detail::Node *n = node_of(this)) {
        n->setEnabled(false);
        published(n);
    }
}

namespace {

// What the program asks of a control's size or place: kept, and the panel laid out again.
void relayout(GLUI_Control *control, int glui_detail::Node::*field, int value) {
    glui_detail::Node *n = node_of(control);
    if (!n || n->*field == value)
        return;
    n->*field = value;
    glui_detail::windowOf(n)->programChanged();
}

} // namespace

void GLUI_Control::set_w(int new_w) {
    relayout(this, &glui_detail::Node::wantW, new_w);
}

void GLUI_Control::set_h(int new_h) {
    relayout(this, &glui_detail::Node::wantH, new_h);
}

// Any other value is taken as GLUI_ALIGN_LEFT.
void GLUI_Control::set_alignment(int new_align) {
    using glui_detail::Align;
    glui_detail::Node *n = node_of(this);
    if (!n)
        return;
    n->hasAlignment = true;
    n->setAlignment = new_align == GLUI_ALIGN_CENTER  ? Align::Center
                      : new_align == GLUI_ALIGN_RIGHT ? Align::Right
                                                      : Align::Left;
    glui_detail::windowOf(n)->programChanged();
}
