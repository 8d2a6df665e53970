// glui_internal.h: the toolkit's insides, shared by its .cpp files and by nothing else.
//
// Every public control class (GLUI_Button, ...) is a handle; the object behind it is a
// "node" class here that derives from both the handle and Node, so the toolkit reaches a
// control's state with node_of(). Node does layout (measure, then arrange) and drawing.
// Window is the object behind GLUI: one GLUT sub-window with its own ImGui context.
//
// Keyboard focus is the toolkit's own, not ImGui's (the panel's ImGui window has no
// navigation): Tab and Shift+Tab walk the focus stops in layout order, and the focused stop
// takes Space and the arrow keys. Only a spinner's text field, while it is being edited, gets
// the keys through ImGui.
#ifndef GLUI_COMPAT_INTERNAL_H
#define GLUI_COMPAT_INTERNAL_H

#include <GL/glui.h>

#include <imgui.h>

#include <string>
#include <vector>

struct ImGuiContext;
struct ImDrawList;

namespace glui_detail {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Size {
    int w = 0, h = 0;
};

// Sizes of the panel's pieces, in pixels.
constexpr int WINDOW_MARGIN = 6;       // above the first control
constexpr int WINDOW_SIDE_MARGIN = 10; // left and right of the widest control, as GLUI has it
constexpr int CONTROL_GAP = 4;
constexpr int COLUMN_GAP = 10;
constexpr int PANEL_PAD = 6;
constexpr int TEXT_HEIGHT = 13;
constexpr int LINE_HEIGHT = 15;
constexpr int BUTTON_MIN_WIDTH = 100;
constexpr int BUTTON_HEIGHT = 20;
constexpr int CHECK_BOX = 13;
constexpr int ROLLOUT_TITLE_HEIGHT = 18;
constexpr int SPINNER_FIELD_WIDTH = 70;
constexpr int SPINNER_HEIGHT = 21;
constexpr int SPINNER_ARROW_WIDTH = 12;
constexpr int MANIPULATOR_BOX = 52;

// How a control sits in a column wider than itself.
enum class Align { Left, Center, Stretch };

class Window;
class Container;
class Node;

// The keys a focused control acts on.
enum class Key { Space, Left, Right, Up, Down };

// One place the focus stops at: a control, and which of its stops (a spinner has two).
struct FocusStop {
    Node *node = nullptr;
    int stop = 0;
    bool operator==(const FocusStop &o) const { return node == o.node && stop == o.stop; }
};

class Node {
  public:
    Node(Window *window, const std::string &name, int id, GLUI_CB cb);
    virtual ~Node() = default;

    virtual const char *kind() const = 0;
    virtual Align align() const { return Align::Center; }
    virtual Size measure() = 0;
    // Places the node in a rectangle at least as large as its measured size.
    virtual void arrange(const Rect &rect, bool visible);
    virtual void draw() = 0;
    // The pieces of the control that tests may aim at ("title", "ball", "field", ...).
    struct Part {
        const char *name;
        Rect rect;
    };
    virtual std::vector<Part> parts() const { return {}; }
    // The nodes inside, in layout order.
    virtual std::vector<const Node *> children() const { return {}; }

    void setName(const std::string &name);
    // The user changed the control: queue its callback and the redisplay of the scene.
    void userChanged();

    // How many focus stops the node makes (0: Tab passes it by).
    virtual int focusStops() const { return 0; }
    // Appends the node's shown stops in Tab order; a container adds its own, then its
    // children's.
    virtual void collectStops(std::vector<FocusStop> &out);
    // A key at one of the node's stops while it has the focus; true if the key did something.
    // Unless a node says otherwise, Space works it (press) and other keys do nothing.
    virtual bool keyPress(int /*stop*/, Key key) { return key == Key::Space && press(); }
    virtual bool press() { return false; }
    // The focus came to one of the node's stops, or left it: by Tab or Shift+Tab when byKey,
    // else by a press of the pointer on another control.
    virtual void focusEntered(int /*stop*/, bool /*byKey*/) {}
    // Whether the stop is a text field, which typing goes into.
    virtual bool takesText(int /*stop*/) const { return false; }
    virtual void focusLeft(int /*stop*/, bool /*byKey*/) {}
    bool hasFocus(int stop = 0) const;
    // A press of the pointer on the control gives it the focus, so Tab goes on from there.
    void takeFocus(int stop = 0);
    // The label at (x, y), with the focus mark around it while the node has the focus.
    void drawLabel(ImDrawList *dl, int x, int y) const;

    Window *window;
    Container *parent = nullptr;
    std::string name;
    int id;
    GLUI_CB cb;
    Size natural;
    Rect rect;
    bool visible = true;
};

// A panel, rollout or the window's top level: children in one or more columns.
class Container : public Node {
  public:
    Container(Window *window, const std::string &name, int type);

    Align align() const override { return Align::Stretch; }
    Size measure() override;
    void arrange(const Rect &rect, bool visible) override;
    void draw() override;
    std::vector<const Node *> children() const override;
    void collectStops(std::vector<FocusStop> &out) override;

    void add(Node *child);
    void addColumn(bool bar);

  protected:
    // Space between the container's edge and its columns.
    virtual int insetTop() const;
    virtual int insetSide() const;
    virtual int minWidth() const;
    virtual bool childrenVisible() const { return true; }
    void drawColumns();

    int type;

  private:
    struct Column {
        bool bar = false;
        std::vector<Node *> nodes;
        int width = 0, height = 0;
        int x = 0; // left edge, once arranged
    };
    std::vector<Column> columns;
};

Node *node_of(const GLUI_Control *control);

// Drawing in the panel's look: grey face, light top-left edges, dark bottom-right edges.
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
int textWidth(const std::string &s);
} // namespace look

// An ImGui item covering r, with ImGui's button behaviour (flags are ImGuiButtonFlags).
// Returns whether it was pressed this frame.
bool hitBox(const Rect &r, const char *str_id, int flags, bool *hovered, bool *held);

// Current ImGui mouse position in sub-window pixels.
ImVec2 mousePos();

// Factories for the node kinds, so each .cpp keeps its classes to itself.
GLUI_Button *newButton(Window *w, const std::string &name, int id, GLUI_CB cb);
GLUI_StaticText *newStaticText(Window *w, const std::string &name);
GLUI_Checkbox *newCheckbox(Window *w, const std::string &name, int *live, int id, GLUI_CB cb);
GLUI_Panel *newPanel(Window *w, const std::string &name, int type);
GLUI_Rollout *newRollout(Window *w, const std::string &name, bool open, int type);
GLUI_Rotation *newRotation(Window *w, const std::string &name, float *live, int id, GLUI_CB cb);
GLUI_Translation *newTranslation(Window *w, const std::string &name, float *live, int id,
                                 GLUI_CB cb);
GLUI_Spinner *newSpinner(Window *w, const std::string &name, int type, void *live, int id,
                         GLUI_CB cb);
Container *newTopLevel(Window *w);

class Window : public GLUI {
  public:
    Window(int parentWindow, int subWindow);

    // Marks the layout stale and asks for a redraw of the panel.
    void layoutChanged();
    // Asks for a redraw of the panel only.
    void redraw();
    void queueCallback(Node *node);
    void sceneChanged() { postScene = true; }
    // Brings rectangles up to date; returns the width the sub-window wants.
    void ensureLayout();
    // Draws now, in the sub-window, as many frames as the queued input takes (and the few a
    // node asks for, needFrame), each followed by the callbacks it queued.
    void frame();
    void watchParent();
    void shutDown();

    // Tab (forwards) and Shift+Tab: the next shown stop, or none after the last (and before
    // the first); from none, the first (or the last).
    void moveFocus(bool forwards);
    void setFocus(const FocusStop &to, bool byKey);
    // A key for the focused stop; true if it did something.
    bool focusKey(Key key);
    // Typing at a focused text stop that no longer takes the keys (left by Return): it takes
    // them again; false if the focus is on no such stop.
    bool retakeText();
    // A node wants another frame to finish what the last one began (a field taking the keys).
    void needFrame() { frameWanted = true; }
    Container *panelOf(GLUI_Panel *panel);
    // Where callbacks run and redisplays go: the main graphics window, else the parent.
    int sceneWindow() const { return gfxId > 0 ? gfxId : parentId; }

    int parentId;
    int subId;
    int gfxId = -1;
    bool alive = true;
    bool dropFocus = false;
    FocusStop focus;         // node null: no control has the focus
    bool textActive = false; // a spinner's field takes the keys (as of the last frame)
    bool drawnOnce = false;  // a frame has been drawn
    int width = 0, height = 0;
    int wantWidth = 0;
    ImVec2 drawnSize; // display size of the last frame drawn
    ImGuiContext *context = nullptr;
    Container *top = nullptr;

  private:
    // One frame and its callbacks; returns whether it was the first at a new size.
    bool drawFrame();
    void runCallbacks();

    bool layoutDirty = true;
    bool postScene = false;
    bool frameWanted = false;
    bool frameFollows = false; // a key is being handled, and frame() comes next
    std::vector<Node *> pending;
};

// The window's ImGui context must be current.
void activate(Window *w);

} // namespace glui_detail

#endif
