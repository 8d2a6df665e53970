// glui_internal.h: the toolkit's controls as its files share them, and nothing else sees.
//
// Every public control (GLUI_Button, ...) is the program's face of a node: it holds its Node,
// which the toolkit reaches with node_of(), and the node knows it back (Node::handle). A
// public constructor makes its kind's node with the factory in the kind's file and hands it to
// build(), which puts it in its parent. Node does layout (measure, then arrange), drawing and
// the value API of GLUI_Control (Node::setIntVal, ...), which each kind overrides as it needs.
//
// Calls go one way. The panel (glui_window.cpp, the object behind GLUI) calls its nodes:
// measure, arrange, draw, the focus and the keys. A node calls no panel code: it reports to the
// Host it sits in, a small interface the panel implements, and the panel acts on the reports
// (the layout arranged again, the callbacks run) after the frame or before the next. No
// control's draw() changes the layout that is being drawn.
//
// Keyboard focus is the toolkit's own, not ImGui's (the panel's ImGui window has no
// navigation): Tab and Shift+Tab walk the focus stops in layout order, and the focused stop
// takes Space and the arrow keys; a text field of the toolkit's own takes the typing, from
// GLUT's key callbacks (ImGui gets no key).
#ifndef GLUI_COMPAT_INTERNAL_H
#define GLUI_COMPAT_INTERNAL_H

#include "glui_look.h"

#include <GL/glui.h>

#include <imgui.h>

#include <string>
#include <vector>

namespace glui_detail {

struct Size {
    int w = 0, h = 0;
};

// GLUI's layout, in the rectangles it reports for its controls (x_abs, y_abs, w, h): measured
// on GLUI 2.37, and robot_panel's panel built against it is laid out by these to the pixel.
// What every container shares is here; each control's own numbers are in its file, and the
// text's in glui_font.h.
constexpr int LAYOUT_MARGIN = 6; // a window's or container's columns from its sides and bottom,
                                 // and from its top but for a title
constexpr int CONTROL_GAP = 3;   // between two controls one above the other
constexpr int PANEL_GAP = 3;     // a panel's own room above and below it
constexpr int COLUMN_GAP = 6;    // from one column to the next
constexpr int COLUMN_PAD = 6;    // added to a column's widest control: every column made by
                                 // add_column, left of its left-aligned controls; and the first
                                 // column when it is the only one

// How a control sits in a column wider than itself.
enum class Align { Left, Center, Right };

class Node;
class Container;
class Host;

// The keys a focused control acts on.
enum class Key { Space, Left, Right, Up, Down };

// A key for a text field of the toolkit's own (an edit text, a spinner's field), which takes
// the keys from GLUT rather than through ImGui: a typed character as GLUT gives it
// (Ctrl+A as 1, BackSpace 8, Return 13, Delete 127), or a special key (GLUT_KEY_*, ch 0), with
// the modifiers held. Shift, Ctrl or Alt pressed alone comes as a special key of its own
// (freeglut's GLUT_KEY_SHIFT_L to GLUT_KEY_ALT_R), which no field acts on.
struct TextKey {
    unsigned char ch = 0;
    int special = 0;
    bool shift = false, ctrl = false, alt = false;
};

// One place the focus stops at: a control, and which of its stops (a spinner has two).
struct FocusStop {
    Node *node = nullptr;
    int stop = 0;
    bool operator==(const FocusStop &o) const { return node == o.node && stop == o.stop; }
};

// What follows the pointer over a panel as the next press will find it: a list box's menu,
// which freeglut opens on a press of the button it is attached to (glui_listbox.cpp).
class PointerWatch {
  public:
    // The pointer moved, no button held, to (x, y) over the host's window, GLUT's current one.
    virtual void pointerMoved(const Host *host, int x, int y) = 0;
    // The host drew a frame: what it drew (a control disabled, hidden or moved) is what the
    // next press finds.
    virtual void frameDrawn(const Host *host) = 0;
    // A control of the host was disabled or enabled.
    virtual void enabledChanged(const Host *host) = 0;

  protected:
    ~PointerWatch() = default;
};

// What a node tells the panel it sits in, and the little it asks of it.
class Host {
  public:
    // The program added a control or a column, or set a label, a size or an alignment: the
    // panel is laid out again.
    virtual void programChanged() = 0;
    // The panel's top level, which controls made with the window as parent go into.
    virtual Container *topLevel() const = 0;
    // The watch hears of the panel's pointer, frames and enabling from now on (once, however
    // often it asks).
    virtual void watchPointer(PointerWatch *watch) = 0;
    // The node's size, label or shown children changed: the panel is arranged again before its
    // next frame, and drawn again.
    virtual void layoutChanged() = 0;
    // The node looks different: the panel is drawn again.
    virtual void redraw() = 0;
    // The user changed the node: its callback runs after the frame, and the scene is redisplayed.
    virtual void userChanged(Node *node) = 0;
    // A press of the pointer on the node gives it the focus, after the frame.
    virtual void takeFocus(const FocusStop &stop) = 0;
    virtual bool hasFocus(const FocusStop &stop) const = 0;
    // Another frame right after this one, to finish what this one began.
    virtual void needFrame() = 0;
    // A frame now, for a node's timer: the panel is not inside any GLUT callback of its own.
    virtual void drawNow() = 0;
    virtual bool closed() const = 0;
    // The node was disabled or enabled: if it, or a node inside it, has the focus, it loses
    // it; the panel is drawn again.
    virtual void enabledChanged(Node *node) = 0;
    // Arranges the panel now if its layout is stale (for the test support, which asks where a
    // node is).
    virtual void arrange() = 0;
    // The GLUI window the node is in, as the program knows it.
    virtual GLUI *gluiWindow() = 0;
    // Every control's public data (GLUI_Control::int_val, ...) takes its state.
    virtual void publishAll() = 0;

  protected:
    ~Host() = default;
};

class Node {
  public:
    Node(Host *host, const std::string &name, int id, GLUI_CB cb);
    virtual ~Node() = default;

    virtual const char *kind() const = 0;
    // Where the node sits in a column wider than itself, unless the program set it.
    virtual Align align() const { return Align::Left; }
    Align alignment() const { return hasAlignment ? setAlignment : align(); }
    // Draws the node, inert while it is disabled (nested: a disabled panel's controls too).
    // It is how anything draws a node: a container draws its children by render(), never by
    // draw(), so that none is drawn or hit as enabled while it or a container round it is not.
    void render();
    // Whether what is being drawn looks enabled: neither the node being drawn nor a container
    // round it is disabled.
    static bool drawnEnabled();
    // The node's size in GLUI's layout (natural): the rectangle GLUI reports for it.
    virtual Size measure() = 0;
    // Places the node at its rectangle in GLUI's layout (layout), and so where it is drawn and
    // hit (rect, drawnRect); a container places its children.
    virtual void arrange(const Rect &layout, bool visible);
    // Where the node draws and takes the pointer, from its rectangle in GLUI's layout: as
    // GLUI draws it, a frame may reach a pixel beyond that rectangle, a label start inside it.
    virtual Rect drawnRect(const Rect &layout) const { return layout; }
    // The pieces of the control that tests may aim at ("title", "ball", "field", ...).
    struct Part {
        const char *name;
        Rect rect;
    };
    virtual std::vector<Part> parts() const { return {}; }
    // The nodes inside, in layout order.
    virtual std::vector<const Node *> children() const { return {}; }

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
    virtual void focusLeft(int /*stop*/, bool /*byKey*/) {}
    // The pointer left the panel while the node had the focus at the stop; true if that did
    // something, for which the panel is drawn.
    virtual bool pointerLeft(int /*stop*/) { return false; }
    // The program changed the live variable: the control takes its value from it, redraws, and
    // runs no callback (GLUI's sync_live). Nothing else reads a live variable: a control keeps
    // showing its own value until then. A container passes it to its children.
    virtual void syncLive() {}
    // Whether the stop is a text field of the toolkit's own: while it has the focus, every
    // key but Tab, Shift+Tab and Escape (which leave it) goes to textKey, which returns whether
    // the key did something.
    virtual bool editsText(int /*stop*/) const { return false; }
    // Whether such a field types a tab character on Ctrl+Tab, which then goes to textKey;
    // otherwise Ctrl+Tab moves the focus as Tab does.
    virtual bool typesTabs(int /*stop*/) const { return false; }
    virtual bool textKey(int /*stop*/, const TextKey & /*key*/) { return false; }

    // A width or height the program set (set_w, set_h; 0: none) replaces the node's own
    // least one (BUTTON_WIDTH, ...); what its label needs it still gets.
    int widthFor(int least, int needed) const;
    int heightFor(int least) const;

    // The value API of GLUI_Control, from code: shown at once, the live variable written, no
    // callback. A kind with no value of its own keeps what it is given.
    virtual void setIntVal(int v) { storedInt = v; }
    virtual int intVal() const { return storedInt; }
    virtual void setFloatVal(float v) { storedFloat = v; }
    virtual float floatVal() const { return storedFloat; }
    virtual void setText(const std::string &t) { storedText = t; }
    virtual const char *text() const { return storedText.c_str(); }
    // A disabled node takes no clicks (render) and no keys, and leaves the Tab order.
    void setEnabled(bool on);
    // Copies the node's state into the program's object, GLUI's public data (GLUI_Control's
    // glui, user_id, ..., text); publishTree does the same for the nodes inside it too.
    void publish();
    void publishTree();

    Host *host;
    GLUI_Control *handle = nullptr; // the program's object; null for the window's top level
    std::string name;
    int id;
    GLUI_CB cb;
    Size natural;    // in GLUI's layout, as measured
    Rect layout;     // in GLUI's layout, as arranged
    Rect rect;       // where it is drawn and hit
    Rect columnSpan; // the x and width of the column it stands in (y and h unused)
    bool visible = true;
    bool enabled = true;
    // What the program asked for: set_w, set_h (0: nothing), set_alignment.
    int wantW = 0, wantH = 0;
    bool hasAlignment = false;
    Align setAlignment = Align::Left;

  protected:
    // The node's own drawing and hit boxes, for render() alone to call.
    virtual void draw() = 0;
    // The user changed the control: its callback and the redisplay of the scene follow.
    void userChanged() { host->userChanged(this); }
    bool hasFocus(int stop = 0) const {
        return host->hasFocus(FocusStop{const_cast<Node *>(this), stop});
    }
    // A press of the pointer on the control gives it the focus, so Tab goes on from there.
    void takeFocus(int stop = 0) { host->takeFocus(FocusStop{this, stop}); }
    // The label at (x, y), greyed while the node is disabled, with the focus mark around it
    // while the node has the focus.
    void drawLabel(ImDrawList *dl, int x, int y) const;

  private:
    int storedInt = 0;
    float storedFloat = 0.0f;
    std::string storedText;
};

// A panel, rollout or the window's top level: children in one or more columns.
class Container : public Node {
  public:
    Container(Host *host, const std::string &name, int type);

    Align align() const override { return Align::Center; }
    Size measure() override;
    void arrange(const Rect &rect, bool visible) override;
    void draw() override;
    std::vector<const Node *> children() const override;
    void collectStops(std::vector<FocusStop> &out) override;
    void syncLive() override;

    // The panel that adds a child or a column arranges itself again.
    void add(Node *child);
    // A new column, right of the last; its node (kind "column") is placed over the column's
    // width and the container's content height.
    Node *addColumn(bool bar);
    // Whether the node stands a panel's PANEL_GAP apart from its neighbours.
    virtual bool isPanel() const { return false; }

  protected:
    // Space between the container's edge and its columns, in GLUI's layout.
    virtual int insetTop() const { return LAYOUT_MARGIN; }
    virtual int insetBottom() const { return LAYOUT_MARGIN; }
    virtual int minWidth() const { return 0; }
    virtual bool childrenVisible() const { return true; }
    void drawColumns();

    int type;

  private:
    struct Column {
        Node *node = nullptr; // none for the first column
        bool bar = false;
        std::vector<Node *> nodes;
        int width = 0, height = 0; // the column's width (its widest control, and COLUMN_PAD)
        int x = 0;                 // left edge, once arranged
    };
    // The room a node takes in its column: a panel's gaps too.
    static int slotHeight(const Node *n);
    std::vector<Column> columns;
};

// The program's object and its node, tied together.
struct Access {
    static Node *node(const GLUI_Control *control) { return control ? control->node : nullptr; }
    static void bind(GLUI_Control *control, Node *node) {
        control->node = node;
        node->handle = control;
    }
};

inline Node *node_of(const GLUI_Control *control) {
    return Access::node(control);
}

// GLUI takes labels as C strings; a null one reads as empty here.
inline std::string textOf(const char *text) {
    return text ? text : "";
}

// Where a control made with a parent goes: that parent's container (the window's top level, a
// panel or a rollout) and the panel it is in; null for any other parent.
struct Place {
    Host *host = nullptr;
    Container *container = nullptr;
};
Place placeOf(GLUI_Node *parent);
// Ties the control to its new node, adds the node to the container (unless null: a node that
// put itself in its parent, as a radio button does), and has the panel laid out again; while
// the panel is being built, at once, so that it never shows at a stale width.
void adopt(GLUI_Control *control, Container *container, Node *node);

// An add_*_to_panel function's parent: the panel, or the window for none.
inline GLUI_Node *parentOf(GLUI *glui, GLUI_Panel *panel) {
    return panel ? static_cast<GLUI_Node *>(panel) : glui;
}

// The body of a public constructor: make(host) is the kind's factory call.
template <class Make> void build(GLUI_Control *control, GLUI_Node *parent, Make make) {
    const Place place = placeOf(parent);
    if (place.container)
        adopt(control, place.container, make(place.host));
}

// An ImGui item covering r (ImGui's InvisibleButton), with the button's state this frame.
struct HitBox {
    bool hovered = false;
    bool held = false;      // pressed and not yet released
    bool activated = false; // pressed in this frame
    bool clicked = false;   // released over it in this frame, having been pressed on it
};
HitBox hitBox(const Rect &r, const char *str_id);

// Current ImGui mouse position in sub-window pixels.
ImVec2 mousePos();

// The window's top level, which holds its controls (glui_controls.cpp). Every other kind's
// node, its factory, constructors and add functions are in the kind's own file.
Container *newTopLevel(Host *host);

// Whether a special key is Shift, Ctrl or Alt pressed alone, which freeglut reports as keys.
bool isModifierKey(int special);

} // namespace glui_detail

#endif
