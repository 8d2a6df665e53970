// glui_listbox.cpp: the list box (GLUI_Listbox): a label, a box showing the chosen item and an
// arrow button, and a GLUT pop-up menu of its items.
//
// The menu is freeglut's own, as GLUI's is. freeglut opens a menu on a press of the button it
// is attached to, anywhere in the window, before the panel hears of the press; so each box's
// menu is attached to the left button of the panel's sub-window only while the pointer rests
// over that box, enabled and shown, and never to any other window. The panel's passive motion
// decides (menuUnderPointer), and again each frame, with the pointer where it last was
// (menuAfterFrame): a box disabled, hidden or moved from under a pointer at rest is drawn so
// before the next press comes. Disabling detaches at once (menuLetGo), for a press already
// on its way; re-enabling waits for the frame.
// freeglut ends the program if a menu is attached, detached or changed while any menu is
// open: GLUT's menu status callback, which reports every menu's opening and closing, is
// registered with the first list box, and menus are touched only while none is open. A menu's
// entries are rebuilt from the items when it is next attached.
// The menu's callback carries the box (freeglut's user data) and runs with the panel's
// sub-window current; the box takes the item, and a frame is drawn at once for its callback.
// Pressing, dragging onto an item and releasing chooses it: on X11 the press's implicit grab
// would give the release to the panel, whose coordinates freeglut misreads in the menu, so
// the grab is let go once the menu opens (menuTakesPointer) and the release comes to the menu;
// button events that came before the menu showed are dropped there. A press outside the open
// menu closes it and opens none: the menu attached is the one under the pointer then.
// Values are the items' ids as given to add_item, not their places in the list.
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_platform.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

constexpr int LISTBOX_HEIGHT = 20;
// The box is drawn from right after the label's text (its pen from the control's left edge),
// a row below the control's height too; a press opens the menu from this many pixels before
// it, under the label's end (measured on GLUI: "Lst" is drawn from x + 16, pressed from
// x + 13).
constexpr int LISTBOX_LABEL_X = 0;
constexpr int LISTBOX_PRESS_BEFORE_BOX = 3;
constexpr int LISTBOX_MIN_BOX = 73; // from the pressed box's left edge
// A wide item widens the box: by its width and this, for the insets and the arrow button.
constexpr int LISTBOX_ITEM_ROOM = 28;
constexpr int LISTBOX_TEXT_X = 5; // the item's pen from the drawn box's left edge
constexpr int LISTBOX_TEXT_Y = 4; // the label's and the item's line from the control's top

class ListboxNode;

// Whether any GLUT menu (the program's or a list box's) is open now.
bool menusInUse = false;

std::vector<ListboxNode *> &allListboxes() {
    static std::vector<ListboxNode *> *all = new std::vector<ListboxNode *>;
    return *all;
}

class ListboxNode final : public Node {
  public:
    struct Item {
        int id;
        std::string text;
    };

    ListboxNode(Host *host, const std::string &name, int *live, int id, GLUI_CB cb);
    const char *kind() const override { return "listbox"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        int widest = 0;
        for (const Item &item : items)
            widest = std::max(widest, look::textWidth(item.text));
        natural =
            Size{boxX() + std::max(LISTBOX_MIN_BOX, widest + LISTBOX_ITEM_ROOM), LISTBOX_HEIGHT};
        return natural;
    }

    void draw() override {
        if (focusOnOpen) {
            focusOnOpen = false;
            takeFocus();
        }
        const bool shownEnabled = drawnEnabled();
        // While the box itself is enabled, that says whether a panel round it is.
        if (enabled)
            panelsEnabled = shownEnabled;
        ImDrawList *dl = ImGui::GetWindowDrawList();
        const int drawnX = rect.x + LISTBOX_LABEL_X + look::textWidth(name);
        const Rect drawn{drawnX, rect.y, rect.x + rect.w + 1 - drawnX, LISTBOX_HEIGHT + 1};
        look::listBox(dl, drawn, shownEnabled);
        const Item *item = current();
        if (item)
            look::label(dl, drawn.x + LISTBOX_TEXT_X, rect.y + LISTBOX_TEXT_Y, item->text,
                        shownEnabled);
        drawLabel(dl, rect.x + LISTBOX_LABEL_X, rect.y + LISTBOX_TEXT_Y);
    }

    std::vector<Part> parts() const override { return {{"box", box()}}; }

    int focusStops() const override { return 1; }
    // Down and Up choose the next and the previous item, stopping at the ends; Space and
    // Return do nothing.
    bool keyPress(int, Key key) override {
        if (key != Key::Down && key != Key::Up)
            return false;
        const int at = indexOf(value);
        const int to = key == Key::Down ? at + 1 : (at < 0 ? -1 : at - 1);
        if (to < 0 || to >= (int)items.size())
            return false;
        return choose(items[(size_t)to].id);
    }

    bool choose(int itemId) {
        if (itemId == value || indexOf(itemId) < 0)
            return false;
        setIntVal(itemId);
        userChanged();
        return true;
    }

    // From code: an id with no item is ignored.
    void setIntVal(int itemId) override {
        if (indexOf(itemId) < 0)
            return;
        value = itemId;
        if (live)
            *live = itemId;
        host->redraw();
    }
    int intVal() const override { return value; }
    // The shown item's text; from code, the first item with that text is chosen, as
    // setIntVal would, and text of no item is ignored.
    const char *text() const override {
        const Item *item = current();
        return item ? item->text.c_str() : "";
    }
    void setText(const std::string &t) override {
        for (const Item &item : items)
            if (item.text == t) {
                setIntVal(item.id);
                return;
            }
    }

    // As from code: an id with no item leaves the box as it was.
    void syncLive() override {
        if (live && *live != value)
            setIntVal(*live);
    }

    void addItem(int itemId, const std::string &text) {
        items.push_back(Item{itemId, text});
        changed();
    }

    bool deleteItem(int itemId) { return erase(indexOf(itemId)); }

    bool deleteItem(const std::string &text) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].text == text)
                return erase((int)i);
        return false;
    }

    // Whether (x, y) is on the box, and a press there may open the menu.
    bool over(int x, int y) const {
        const Rect b = box();
        return visible && enabled && panelsEnabled && x >= b.x && x < b.x + b.w && y >= b.y &&
               y < b.y + b.h;
    }

    // The menu, made or brought up to date; only while no menu is open.
    int menu() {
        const int previous = glutGetMenu();
        if (!menuId)
            menuId = glutCreateMenuUcall(menuChosen, this);
        if (menuStale) {
            glutSetMenu(menuId);
            while (glutGet(GLUT_MENU_NUM_ITEMS) > 0)
                glutRemoveMenuItem(1);
            for (const Item &item : items)
                glutAddMenuEntry(item.text.c_str(), item.id);
            menuStale = false;
        }
        if (previous)
            glutSetMenu(previous);
        return menuId;
    }

    bool owns(int menu) const { return menu && menu == menuId; }

    // The menu opened: the box takes the focus at the next frame.
    void menuOpened() {
        focusOnOpen = true;
        host->redraw();
    }

  private:
    static void menuChosen(int itemId, void *box) {
        auto *self = static_cast<ListboxNode *>(box);
        if (self->choose(itemId))
            self->host->drawNow();
    }

    Rect box() const { return Rect{rect.x + boxX(), rect.y, rect.w - boxX(), LISTBOX_HEIGHT}; }
    int boxX() const {
        return std::max(0, LISTBOX_LABEL_X + look::textWidth(name) - LISTBOX_PRESS_BEFORE_BOX);
    }
    int indexOf(int itemId) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].id == itemId)
                return (int)i;
        return -1;
    }
    const Item *current() const {
        const int at = indexOf(value);
        return at < 0 ? nullptr : &items[(size_t)at];
    }
    bool erase(int at) {
        if (at < 0)
            return false;
        items.erase(items.begin() + at);
        changed();
        return true;
    }
    void changed() {
        menuStale = true;
        host->layoutChanged();
    }

    std::vector<Item> items;
    int *live;
    int value;
    int menuId = 0;
    bool menuStale = true;
    bool focusOnOpen = false;
    bool panelsEnabled = true; // no panel round the box was disabled, as last drawn
};

void menuUnderPointer(const Host *host, int x, int y);

// Where the pointer was over a panel when a box's menu closed, until the panel sees it move:
// while the menu was open the panel heard of no motion, and the place it saw last is the box.
struct PointerAtClose {
    const Host *host = nullptr;
    int x = 0, y = 0;
};
PointerAtClose pointerAtClose;

// A menu closing may have been closed by a press outside it, which freeglut goes on to take
// as a press that opens the menu attached to the button, wherever it is: the menu attached is
// made the one of the box under the pointer now, if any, so that press opens a menu only on a
// box, and no menu outside (the press itself opens nothing else: freeglut has taken it).
void menuStatus(int status, int x, int y) {
    menusInUse = status == GLUT_MENU_IN_USE;
    const int menu = glutGetMenu();
    for (ListboxNode *box : allListboxes())
        if (box->owns(menu)) {
            if (menusInUse) {
                menuTakesPointer();
                box->menuOpened();
            } else {
                pointerAtClose = PointerAtClose{box->host, x, y};
                menuUnderPointer(box->host, x, y);
            }
        }
}

// The menu attached to a panel's sub-window's left button, 0 for none.
struct Attached {
    const Host *host;
    int window;
    int menu;
};

std::vector<Attached> &attachedMenus() {
    static std::vector<Attached> *all = new std::vector<Attached>;
    return *all;
}

// Attaches want (0: none) to the left button of GLUT's current window, at's.
void attach(Attached &at, int want) {
    if (at.menu == want)
        return;
    const int previous = glutGetMenu();
    if (want) {
        glutSetMenu(want);
        glutAttachMenu(GLUT_LEFT_BUTTON);
    } else {
        glutSetMenu(at.menu);
        glutDetachMenu(GLUT_LEFT_BUTTON);
    }
    at.menu = want;
    if (previous)
        glutSetMenu(previous);
}

// The pointer moved, no button held, to (x, y) over the host's sub-window, which is GLUT's
// current window: the menu of the list box under it, if any, is attached to the window's left
// button, and none otherwise.
void menuUnderPointer(const Host *host, int x, int y) {
    if (allListboxes().empty() || menusInUse || host->closed())
        return;
    int want = 0;
    for (ListboxNode *box : allListboxes())
        if (box->host == host && box->over(x, y))
            want = box->menu();
    auto &attached = attachedMenus();
    auto at = std::find_if(attached.begin(), attached.end(),
                           [&](const Attached &a) { return a.host == host; });
    if (at == attached.end())
        at = attached.insert(attached.end(), Attached{host, glutGetWindow(), 0});
    attach(*at, want);
}

// The same after each frame, with the pointer where the panel last saw it: what the frame
// drew (a box disabled, hidden or moved) is what the next press finds.
void menuAfterFrame(const Host *host) {
    if (allListboxes().empty() || host->closed())
        return;
    if (pointerAtClose.host == host) {
        menuUnderPointer(host, pointerAtClose.x, pointerAtClose.y);
        return;
    }
    const ImVec2 at = ImGui::GetIO().MousePos;
    if (ImGui::IsMousePosValid(&at))
        menuUnderPointer(host, (int)at.x, (int)at.y);
    else
        menuUnderPointer(host, -1, -1);
}

// A control of the host was disabled or enabled: no menu stays attached until the next frame,
// for a press that comes first.
void menuLetGo(const Host *host) {
    if (menusInUse || host->closed())
        return;
    for (Attached &at : attachedMenus())
        if (at.host == host && at.menu) {
            const int previous = glutGetWindow();
            glutSetWindow(at.window);
            attach(at, 0);
            if (previous)
                glutSetWindow(previous);
        }
}

// Every panel with a list box has its menus follow its pointer.
class MenuWatch final : public PointerWatch {
  public:
    void pointerMoved(const Host *host, int x, int y) override {
        if (pointerAtClose.host == host)
            pointerAtClose = PointerAtClose();
        menuUnderPointer(host, x, y);
    }
    void frameDrawn(const Host *host) override { menuAfterFrame(host); }
    void enabledChanged(const Host *host) override { menuLetGo(host); }
};

MenuWatch menuWatch;

} // namespace

ListboxNode::ListboxNode(Host *host, const std::string &name, int *live, int id, GLUI_CB cb)
    : Node(host, name, id, cb), live(live), value(live ? *live : 0) {
    if (allListboxes().empty())
        glutMenuStatusFunc(menuStatus);
    allListboxes().push_back(this);
    host->watchPointer(&menuWatch);
}

namespace {

Node *newListbox(Host *host, const std::string &name, int *live, int id, GLUI_CB cb) {
    return new ListboxNode(host, name, live, id, cb);
}

} // namespace

} // namespace glui_detail

namespace {

glui_detail::ListboxNode *boxOf(GLUI_Listbox *box) {
    return static_cast<glui_detail::ListboxNode *>(glui_detail::node_of(box));
}

} // namespace

GLUI_Listbox::GLUI_Listbox(GLUI_Node *parent, const char *name, int *live_var, int id, GLUI_CB cb) {
    glui_detail::build(this, parent, [&](glui_detail::Host *host) {
        return glui_detail::newListbox(host, glui_detail::textOf(name), live_var, id, cb);
    });
}

int GLUI_Listbox::add_item(int id, const char *text) {
    glui_detail::ListboxNode *box = boxOf(this);
    if (!box)
        return false;
    box->addItem(id, glui_detail::textOf(text));
    return true;
}

int GLUI_Listbox::delete_item(int id) {
    glui_detail::ListboxNode *box = boxOf(this);
    return box && box->deleteItem(id);
}

int GLUI_Listbox::delete_item(const char *text) {
    glui_detail::ListboxNode *box = boxOf(this);
    return box && box->deleteItem(glui_detail::textOf(text));
}

GLUI_Listbox *GLUI::add_listbox(const char *name, int *live_var, int id, GLUI_CB cb) {
    return new GLUI_Listbox(this, name, live_var, id, cb);
}

GLUI_Listbox *GLUI::add_listbox_to_panel(GLUI_Panel *panel, const char *name, int *live_var, int id,
                                         GLUI_CB cb) {
    return new GLUI_Listbox(glui_detail::parentOf(this, panel), name, live_var, id, cb);
}
