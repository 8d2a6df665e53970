// glui_internal.h: the toolkit's controls as its files share them, and nothing else sees.
//
// Every public control class (GLUI_Button, ...) is a handle; the object behind it is a
// "node" class that derives from both the handle and Node, so the toolkit reaches a control's
// state with node_of(). Node does layout (measure, then arrange) and drawing.
//
// Calls go one way. The panel (glui_window.cpp, the object behind GLUI) calls its nodes:
// measure, arrange, draw, the focus and the keys. A node calls no panel code: it reports to the
// Host it sits in, a small interface the panel implements, and the panel acts on the reports
// (the layout arranged again, the callbacks run) after the frame or before the next. No
// control's draw() changes the layout that is being drawn.
//
// Keyboard focus is the toolkit's own, not ImGui's (the panel's ImGui window has no
// navigation): Tab and Shift+Tab walk the focus stops in layout order, and the focused stop
// takes Space and the arrow keys. Only a spinner's text field, while it is being edited, gets
// the keys through ImGui.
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

// Sizes of the panel's pieces, in pixels (TEXT_HEIGHT is the look's), as GLUI's panel shows
// them: robot_panel's panel built against GLUI 2.37 is laid out by these to the pixel.
constexpr int WINDOW_MARGIN = 6;       // above the first control
constexpr int WINDOW_LEFT_MARGIN = 7;  // left of the widest control
constexpr int WINDOW_RIGHT_MARGIN = 6; // right of it
constexpr int CONTROL_GAP = 3;         // between two controls one above the other
constexpr int COLUMN_GAP = 12;         // between two columns
constexpr int EMPTY_COLUMN_WIDTH = 7;  // a column with no controls still takes its place
constexpr int PANEL_PAD = 6;           // inside an embossed panel's frame
constexpr int PLAIN_PANEL_SIDE = 3;    // a borderless panel's columns from its sides
constexpr int PLAIN_PANEL_TOP = 6;     // and from its top and bottom
constexpr int LINE_HEIGHT = 15;        // a static text's line
constexpr int BUTTON_MIN_WIDTH = 101;
constexpr int BUTTON_TEXT_MARGIN = 17; // a wider label's width plus this makes the button's
constexpr int BUTTON_HEIGHT = 21;
constexpr int CHECK_BOX = 13;
constexpr int CHECK_LABEL_X = 17; // the label from the box's left edge
constexpr int ROLLOUT_TITLE_HEIGHT = 17;
constexpr int ROLLOUT_TOP = 18;    // its first control from its top
constexpr int ROLLOUT_SIDE = 14;   // its controls from its sides
constexpr int ROLLOUT_BOTTOM = 6;  // below its last control
constexpr int ROLLOUT_FRAME_X = 2; // its groove from its sides
constexpr int ROLLOUT_TITLE_X = 7; // its title bar from its sides
constexpr int ROLLOUT_FRAME_Y = 3; // its groove's top from its top
constexpr int SPINNER_HEIGHT = 20;
constexpr int SPINNER_FIELD_HEIGHT = 21; // the field's frame reaches a pixel above the control
constexpr int SPINNER_LABEL_X = 10;      // room left of the label
constexpr int SPINNER_LABEL_GAP = 3;     // from the label to the field
constexpr int SPINNER_FIELD_WIDTH = 76;
constexpr int SPINNER_ARROW_GAP = 2; // from the field to the arrows
constexpr int SPINNER_ARROW_WIDTH = 12;
constexpr int SPINNER_ARROW_HEIGHT = 16;
constexpr int SPINNER_RIGHT = 1; // room right of the arrows
constexpr int MANIPULATOR_BOX = 51;
constexpr int MANIPULATOR_TOP = 5; // the box from the control's top
constexpr int MANIPULATOR_LABEL_GAP = 2;
constexpr int MANIPULATOR_BOTTOM = 3; // below the label's line

// How a control sits in a column wider than itself.
enum class Align { Left, Center, Stretch };

class Node;

// The keys a focused control acts on.
enum class Key { Space, Left, Right, Up, Down };

// One place the focus stops at: a control, and which of its stops (a spinner has two).
struct FocusStop {
    Node *node = nullptr;
    int stop = 0;
    bool operator==(const FocusStop &o) const { return node == o.node && stop == o.stop; }
};

// What a node tells the panel it sits in, and the little it asks of it.
class Host {
  public:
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
    // A text field takes the keys (ImGui's) in this frame.
    virtual void fieldTakesKeys() = 0;
    // Another frame right after this one, to finish what this one began (a field taking the
    // keys).
    virtual void needFrame() = 0;
    // A frame now, for a node's timer: the panel is not inside any GLUT callback of its own.
    virtual void drawNow() = 0;
    virtual bool closed() const = 0;
    // Arranges the panel now if its layout is stale (for the test support, which asks where a
    // node is).
    virtual void arrange() = 0;

  protected:
    ~Host() = default;
};

class Node {
  public:
    Node(Host *host, const std::string &name, int id, GLUI_CB cb);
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
    // Returns whether ImGui must let go of the keys (a field being typed into, left by key).
    virtual bool focusLeft(int /*stop*/, bool /*byKey*/) { return false; }
    // The program changed the live variable: the control takes its value from it, redraws, and
    // runs no callback (GLUI's sync_live). Nothing else reads a live variable: a control keeps
    // showing its own value until then. A container passes it to its children.
    virtual void syncLive() {}

    Host *host;
    std::string name;
    int id;
    GLUI_CB cb;
    Size natural;
    Rect rect;
    bool visible = true;

  protected:
    // The user changed the control: its callback and the redisplay of the scene follow.
    void userChanged() { host->userChanged(this); }
    bool hasFocus(int stop = 0) const {
        return host->hasFocus(FocusStop{const_cast<Node *>(this), stop});
    }
    // A press of the pointer on the control gives it the focus, so Tab goes on from there.
    void takeFocus(int stop = 0) { host->takeFocus(FocusStop{this, stop}); }
    // The label at (x, y), with the focus mark around it while the node has the focus.
    void drawLabel(ImDrawList *dl, int x, int y) const;
};

// A panel, rollout or the window's top level: children in one or more columns.
class Container : public Node {
  public:
    Container(Host *host, const std::string &name, int type);

    Align align() const override { return Align::Stretch; }
    Size measure() override;
    void arrange(const Rect &rect, bool visible) override;
    void draw() override;
    std::vector<const Node *> children() const override;
    void collectStops(std::vector<FocusStop> &out) override;
    void syncLive() override;

    // The panel that adds a child or a column arranges itself again.
    void add(Node *child);
    void addColumn(bool bar);

  protected:
    // Space between the container's edge and its columns.
    virtual int insetTop() const;
    virtual int insetSide() const;
    virtual int insetBottom() const;
    virtual int minWidth() const;
    virtual bool childrenVisible() const { return true; }
    void drawColumns();
    int columnsWidth() const;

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

// Factories for the node kinds, so each .cpp keeps its classes to itself.
GLUI_Button *newButton(Host *host, const std::string &name, int id, GLUI_CB cb);
GLUI_StaticText *newStaticText(Host *host, const std::string &name);
GLUI_Checkbox *newCheckbox(Host *host, const std::string &name, int *live, int id, GLUI_CB cb);
GLUI_Panel *newPanel(Host *host, const std::string &name, int type);
GLUI_Rollout *newRollout(Host *host, const std::string &name, bool open, int type);
GLUI_Rotation *newRotation(Host *host, const std::string &name, float *live, int id, GLUI_CB cb);
GLUI_Translation *newTranslation(Host *host, const std::string &name, float *live, int id,
                                 GLUI_CB cb);
GLUI_Spinner *newSpinner(Host *host, const std::string &name, int type, void *live, int id,
                         GLUI_CB cb);
Container *newTopLevel(Host *host);

} // namespace glui_detail

#endif
