// glui_window.h: the object behind GLUI (Window), as the window's own files share it: the
// window itself (glui_window.cpp), its GLUT callbacks (glui_window_events.cpp) and GLUI_Master
// (glui_master.cpp), which makes the windows and routes the program's callbacks into them.
// The controls never see it: they know their window only as the Host it implements.
//
// Calls go one way: GLUI_Master calls the callbacks' routing and the window, the callbacks call
// the window, the window calls its controls.
#ifndef GLUI_COMPAT_WINDOW_H
#define GLUI_COMPAT_WINDOW_H

#include "glui_internal.h"

#include <imgui.h>

#include <vector>

namespace glui_detail {

// Where a panel sits: on a side of its parent, or in a window of its own.
enum class Side { Left, Right, Top, Bottom, TopLevel };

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
    // GLUI's hide, show and close, under names of their own: GLUI's are not virtual, and the
    // same names here would hide them.
    void hideWindow();
    void showWindow();
    void closeWindow();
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
    // Whether that field types a tab character on Ctrl+Tab.
    bool typesTabs() const;
    bool textKey(unsigned char c, int special);
    // The pointer moved, no button held, to (x, y): the watches hear of it at once, ImGui with
    // the next event or frame, and nothing is drawn. No control's look follows the pointer
    // unless a button holds the control; so only while ImGui has a button down (its release
    // went elsewhere, to a menu) is the panel drawn again.
    void pointerMoved(int x, int y);
    // The pointer left the panel: the watches hear of it at once, and the focused control (a
    // float spinner's field being typed into takes its text); if that did something, the
    // panel is drawn now, else nothing is.
    void pointerLeft();
    // Hands ImGui the pointer's place (or its absence) as last seen, if it has not had it.
    void givePointer();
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
    void needFrame() override { frameWanted = true; }
    void drawNow() override { frame(); }
    bool closed() const override { return dead; }
    void arrange() override { ensureLayout(); }
    GLUI *gluiWindow() override { return this; }
    void publishAll() override {
        if (top)
            top->publishTree();
    }
    void enabledChanged(Node *node) override;
    // While the panel is being built it is sized at once, so that it never shows at a stale
    // width.
    void programChanged() override;
    Container *topLevel() const override { return top; }
    void watchPointer(PointerWatch *watch) override;

  private:
    // Brings rectangles up to date, and the size the window wants.
    void ensureLayout();
    // Moves and sizes the window to its side of the parent (as last measured) and the size its
    // controls want; the current GLUT window is left as it was.
    void place();
    void reportLayout();
    void setFocus(const FocusStop &to, bool byKey);
    // Whether this frame's left press was on the node, where it is drawn.
    static bool pressedOn(const Node *node);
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
    bool frameWanted = false;
    bool frameFollows = false; // a key is being handled, and frame() comes next

    std::vector<Node *> pending; // callbacks to run after the frame
    bool postScene = false;
    std::vector<PointerWatch *> watches;

    // The pointer as last seen, not yet handed to ImGui: only its latest place matters, and
    // ImGui 1.87 and later would queue every move until the next frame.
    bool pointerWaiting = false;
    bool pointerGone = false; // it left the window
    int pointerX = 0, pointerY = 0;
};

// Every panel ever made. A closed panel stays listed, dead: programs may still hold pointers
// to it and its controls, which are never freed. The list itself is never destroyed either,
// so that all of them stay reachable to the very end (and no leak checker calls them lost).
std::vector<Window *> &allWindows();

// The live panel in that GLUT window, if any.
Window *windowOf(int glutId);

inline Window *windowOf(GLUI *glui) {
    return static_cast<Window *>(glui);
}

// The panel whose control has the focus, if it is shown: keys over the program's window go
// there when the program hands its keyboard callbacks to GLUI_Master.
Window *focusedPanel();

// glui_window_events.cpp: all of a GLUI window's GLUT callbacks, for the current window.
void installCallbacks();
// A key press for the panel w, whose ImGui context is current, as its own GLUT callbacks
// hand it on (c a typed character, key a special key).
void keyInto(Window *w, unsigned char c);
void specialInto(Window *w, int key);

} // namespace glui_detail

#endif
