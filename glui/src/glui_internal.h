// glui_internal.h: the toolkit's insides, shared by its .cpp files and by nothing else.
//
// Every public control class (GLUI_Button, ...) is a handle; the object behind it is a
// "node" class here that derives from both the handle and Node, so the toolkit reaches a
// control's state with node_of(). Node does layout (measure, then arrange) and drawing.
// Window is the object behind GLUI: one GLUT sub-window with its own ImGui context.
#ifndef GLUI_COMPAT_INTERNAL_H
#define GLUI_COMPAT_INTERNAL_H

#include <GL/glui.h>
#include <GL/glui_testing.h>

#include <imgui.h>

#include <string>
#include <vector>

struct ImGuiContext;
struct ImDrawList;

namespace glui_detail {

using Rect = glui_testing::Rect;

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
    bool partRect(const char *part, Rect *rect) const;
    // Appends the layout lines of the node, its parts and its children (glui_testing.h).
    virtual void dump(std::string &out, int dx, int dy) const;

    void setName(const std::string &name);
    // The user changed the control: queue its callback and the redisplay of the scene.
    void userChanged();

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
    void dump(std::string &out, int dx, int dy) const override;

    void add(Node *child);
    void addColumn(bool bar);

  protected:
    // Space between the container's edge and its columns.
    virtual int insetTop() const;
    virtual int insetSide() const;
    virtual int minWidth() const;
    virtual bool childrenVisible() const { return true; }
    void drawColumns();
    void dumpChildren(std::string &out, int dx, int dy) const;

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

// One layout line: "<kind> x y w h label", offset by (dx, dy).
void appendLine(std::string &out, const std::string &kind, const Rect &r, int dx, int dy,
                const std::string &label);

// Drawing in the panel's look: grey face, light top-left edges, dark bottom-right edges.
namespace look {
ImU32 face();
ImU32 text();
void raised(ImDrawList *dl, const Rect &r, bool pressed = false);
void sunken(ImDrawList *dl, const Rect &r, ImU32 fill);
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
    // Draws now, in the sub-window, as many frames as the queued input takes, each followed by
    // the callbacks it queued.
    void frame();
    void watchParent();
    void shutDown();
    Container *panelOf(GLUI_Panel *panel);
    // Where callbacks run and redisplays go: the main graphics window, else the parent.
    int sceneWindow() const { return gfxId > 0 ? gfxId : parentId; }

    int parentId;
    int subId;
    int gfxId = -1;
    bool alive = true;
    bool dropFocus = false;
    long frames = 0;
    int width = 0, height = 0;
    int wantWidth = 0;
    ImVec2 drawnSize; // display size of the last frame drawn
    ImGuiContext *context = nullptr;
    Container *top = nullptr;

  private:
    // One frame and its callbacks; returns whether it was the first at a new size.
    bool drawFrame();
    void runCallbacks();
    void writeLayoutDump();

    bool layoutDirty = true;
    bool postScene = false;
    std::vector<Node *> pending;
    std::string lastDump;
};

// The window's ImGui context must be current.
void activate(Window *w);

} // namespace glui_detail

#endif
