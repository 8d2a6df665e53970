// The list box "Lst", added below the demo panel's controls with the items A, B and C (ids 10,
// 20 and 30), worked with real X events: its layout, freeglut's pop-up menu of its items, the
// keys, and values from code; and a press where the pointer rests after the box was disabled,
// hidden or moved under it.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;

constexpr int LIST = 50;
constexpr int WINDOW_AT = 40; // the demo window's place on the screen, x and y
constexpr int ITEM_IDS[] = {10, 20, 30};

std::vector<int> listCalls; // the live variable at each run of the list box's callback
int *liveOfList = nullptr;

void recordList(int id) {
    if (id == LIST)
        listCalls.push_back(*liveOfList);
}

// An open pop-up menu of freeglut's: its window on the screen.
struct OpenMenu {
    int x, y, w, h; // root coordinates
    int items;
    // The middle of item i (from 0), in root coordinates.
    int itemX() const { return x + w / 2; }
    int itemY(int i) const {
        const int border = 2, entry = (h - 2 * border) / items;
        return y + border + i * entry + entry / 2;
    }
};

// freeglut's menu windows are children of the root, named "freeglut menu"; the open one is
// mapped.
std::optional<OpenMenu> openMenu(Display *dpy, int items) {
    ::Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<OpenMenu> found;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        char *name = nullptr;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(dpy, children[i], &name) && name) {
            if (std::string(name) == "freeglut menu")
                found = OpenMenu{a.x, a.y, a.width, a.height, items};
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

class ListboxTest : public testing::Test {
  protected:
    // The box below the demo panel's controls, or (atTop false) where the fixture puts it,
    // with build().
    explicit ListboxTest(bool atTop = true) {
        // Away from the screen's corner, as a program's window is: freeglut reads the release
        // of a press that opened a menu in the pressed window's coordinates, which are the
        // screen's only there.
        glutSetWindow(demo.mainWindow);
        glutPositionWindow(WINDOW_AT, WINDOW_AT);
        if (!demo.pumpUntil([&] { return demo.x.geometry(demo.xWindow).x == WINDOW_AT; }))
            ADD_FAILURE() << "the demo window did not move";
        listCalls.clear();
        liveOfList = &chosen;
        if (atTop)
            build(nullptr);
    }

    // The box, at the panel's top level or in panel, with the items A, B and C.
    void build(GLUI_Panel *panel) {
        list = panel ? demo.glui->add_listbox_to_panel(panel, "Lst", &chosen, LIST, recordList)
                     : demo.glui->add_listbox("Lst", &chosen, LIST, recordList);
        list->add_item(ITEM_IDS[0], "A");
        list->add_item(ITEM_IDS[1], "B");
        list->add_item(ITEM_IDS[2], "C");
        demo.settle();
    }

    ::Display *dpy() { return demo.x.dpy(); }

    // Waits for the menu to open, at most a few seconds.
    std::optional<OpenMenu> waitForMenu(int items = 3) {
        std::optional<OpenMenu> menu;
        demo.pumpUntil([&] { return (menu = openMenu(dpy(), items)).has_value(); });
        return menu;
    }
    bool menuCloses() {
        return demo.pumpUntil([&] { return !openMenu(dpy(), 3); });
    }

    // Presses on the box's text and releases there: the menu opens at the pointer.
    std::optional<OpenMenu> openByClick() {
        const Rect b = demo.rect(list, "box");
        demo.x.click(demo.xWindow, b.x + 8, b.centerY());
        return waitForMenu();
    }

    void clickItem(const OpenMenu &menu, int i) {
        demo.x.moveTo(demo.x.root(), menu.itemX(), menu.itemY(i));
        demo.x.press(1);
        demo.x.release(1);
    }

    // Once all input sent has been handled and the panel is idle (without a click, which
    // would move the focus or close a menu), the callback has run n times in all.
    void expectCalls(size_t n) {
        demo.x.sync();
        DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
        EXPECT_EQ(listCalls.size(), n);
    }

    DemoPanel demo;
    int chosen = ITEM_IDS[0];
    GLUI_Listbox *list = nullptr;
};

TEST_F(ListboxTest, LaidOutAsGluisWithTheBoxAfterItsLabel) {
    const Rect r = demo.rect(list);
    const Rect b = demo.rect(list, "box");
    EXPECT_EQ(r.w, testsupport::GLUI_LISTBOX_BOX_TO);
    EXPECT_EQ(r.h, 20);
    EXPECT_EQ(b.x, r.x + testsupport::GLUI_LISTBOX_BOX_FROM);
    EXPECT_EQ(b.x + b.w, r.x + testsupport::GLUI_LISTBOX_BOX_TO);
}

TEST_F(ListboxTest, APressOpensTheMenuAtThePointerAndAnItemChosenGivesItsId) {
    const Rect b = demo.rect(list, "box");
    const testsupport::XSession::Geometry at = demo.x.geometry(demo.xWindow);
    const std::optional<OpenMenu> menu = openByClick();
    ASSERT_TRUE(menu) << "no menu opened";
    EXPECT_EQ(menu->x, at.x + b.x + 8);
    EXPECT_EQ(menu->y, at.y + b.centerY());
    expectCalls(0);

    clickItem(*menu, 1);
    EXPECT_TRUE(menuCloses());
    expectCalls(1);
    EXPECT_EQ(chosen, ITEM_IDS[1]);
    EXPECT_EQ(list->get_int_val(), ITEM_IDS[1]);
    EXPECT_EQ(listCalls.back(), ITEM_IDS[1]) << "the live variable is set before the callback";
    EXPECT_EQ(glui_testing::focused_control(demo.glui), list);

    // The item chosen already: the menu closes, nothing runs.
    const std::optional<OpenMenu> again = openByClick();
    ASSERT_TRUE(again);
    clickItem(*again, 1);
    EXPECT_TRUE(menuCloses());
    expectCalls(1);
}

// GLUI's menu stays open after a press, drag and release; ours takes the item.
TEST_F(ListboxTest, PressDragOntoAnItemAndReleaseChoosesIt) {
    const Rect b = demo.rect(list, "box");
    const testsupport::XSession::Geometry at = demo.x.geometry(demo.xWindow);
    demo.x.moveTo(demo.xWindow, b.x + 8, b.centerY());
    demo.x.press(1);
    const std::optional<OpenMenu> menu = waitForMenu();
    ASSERT_TRUE(menu) << "no menu opened";
    for (int step = 1; step <= 4; ++step)
        demo.x.moveTo(demo.x.root(), at.x + b.x + 8 + (menu->itemX() - at.x - b.x - 8) * step / 4,
                      at.y + b.centerY() + (menu->itemY(2) - at.y - b.centerY()) * step / 4);
    demo.x.release(1);
    EXPECT_TRUE(menuCloses());
    expectCalls(1);
    EXPECT_EQ(chosen, ITEM_IDS[2]);
}

// The menu is the list box's only: a press anywhere else, in the panel or in the program's
// window, opens none and works what is there.
TEST_F(ListboxTest, NoMenuOpensOutsideTheBox) {
    demo.click(demo.fire);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::FIRE) == 1; }));
    const testsupport::XSession::Geometry g = demo.x.geometry(demo.xWindow);
    demo.x.click(demo.xWindow, g.width - 20, g.height - 20);
    demo.settle();
    EXPECT_FALSE(openMenu(dpy(), 3));
    // From the box straight onto the scene, and a press there.
    const Rect b = demo.rect(list, "box");
    demo.x.moveTo(demo.xWindow, b.x + 8, b.centerY());
    demo.x.click(demo.xWindow, g.width - 20, b.centerY());
    demo.settle();
    EXPECT_FALSE(openMenu(dpy(), 3));
    expectCalls(0);
}

TEST_F(ListboxTest, DownAndUpChooseTheNextAndPreviousItemStoppingAtTheEnds) {
    // The stop after "Marker", which settle() clicked.
    demo.x.key(XK_Tab);
    ASSERT_TRUE(demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == list; }));
    const struct {
        KeySym key;
        int value;
        size_t calls;
    } steps[] = {{XK_space, 10, 0}, {XK_Return, 10, 0}, {XK_Up, 10, 0}, {XK_Down, 20, 1},
                 {XK_Down, 30, 2},  {XK_Down, 30, 2},   {XK_Up, 20, 3}, {XK_Up, 10, 4}};
    for (const auto &s : steps) {
        demo.x.key(s.key);
        expectCalls(s.calls);
        EXPECT_EQ(chosen, s.value) << "after the key " << s.key;
    }
    EXPECT_FALSE(openMenu(dpy(), 3));
}

TEST_F(ListboxTest, SetFromCodeShowsTheItemWithNoCallbackAndIgnoresAnUnknownId) {
    list->set_int_val(ITEM_IDS[2]);
    EXPECT_EQ(list->get_int_val(), ITEM_IDS[2]);
    EXPECT_EQ(chosen, ITEM_IDS[2]);
    list->set_int_val(99);
    EXPECT_EQ(list->get_int_val(), ITEM_IDS[2]);
    EXPECT_EQ(chosen, ITEM_IDS[2]);
    expectCalls(0);
    // "C" is shown: the menu from there goes up to "B".
    demo.x.key(XK_Tab);
    ASSERT_TRUE(demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == list; }));
    demo.x.key(XK_Up);
    expectCalls(1);
    EXPECT_EQ(chosen, ITEM_IDS[1]);
}

TEST_F(ListboxTest, DeletedItemsLeaveTheMenu) {
    EXPECT_TRUE(list->delete_item(ITEM_IDS[0]));
    EXPECT_TRUE(list->delete_item("C"));
    EXPECT_FALSE(list->delete_item("D"));
    EXPECT_FALSE(list->delete_item(ITEM_IDS[0]));
    std::optional<OpenMenu> menu = openByClick();
    ASSERT_TRUE(menu);
    menu->items = 1;
    const std::optional<OpenMenu> full = [&] {
        clickItem(*menu, 0);
        menuCloses();
        list->add_item(ITEM_IDS[2], "C");
        list->add_item(40, "D");
        return openByClick();
    }();
    expectCalls(1);
    EXPECT_EQ(chosen, ITEM_IDS[1]);
    ASSERT_TRUE(full);
    // Three entries now, as tall as each of the one before.
    EXPECT_EQ(full->h - 4, 3 * (menu->h - 4));
    clickItem(*full, 2);
    EXPECT_TRUE(menuCloses());
    expectCalls(2);
    EXPECT_EQ(chosen, 40);
}

// Disabled, a press on the box opens no menu and Tab passes it by; set from code, it still
// shows the item. Enabled again, it works.
TEST_F(ListboxTest, DisabledItOpensNoMenuAndTakesNoKeysUntilEnabled) {
    list->disable();
    const Rect b = demo.rect(list, "box");
    demo.x.click(demo.xWindow, b.x + 8, b.centerY());
    demo.x.key(XK_Tab);
    demo.x.key(XK_Down);
    expectCalls(0);
    EXPECT_FALSE(openMenu(dpy(), 3));
    EXPECT_NE(glui_testing::focused_control(demo.glui), list);
    list->set_int_val(ITEM_IDS[2]);
    EXPECT_EQ(chosen, ITEM_IDS[2]);

    list->enable();
    // Away from the box and back, as a pointer comes to it.
    demo.x.moveTo(demo.xWindow, b.x + 8, b.y - 30);
    const std::optional<OpenMenu> menu = openByClick();
    ASSERT_TRUE(menu) << "no menu once enabled";
    clickItem(*menu, 0);
    EXPECT_TRUE(menuCloses());
    expectCalls(1);
    EXPECT_EQ(chosen, ITEM_IDS[0]);
}

// freeglut opens the menu on the press itself, before the toolkit sees it: so what the program
// does while the pointer rests on the box, without a move of the pointer, must take the menu
// away before the next press, and a press must open it again once the box is back.
// The box here stands in a panel ("Frame") in a rollout ("Fold"), at the top of a second
// column, with a fourth, long item; the pointer rests near its left end, or its right end.
struct Held {
    DemoPanel &demo;
    GLUI_Rollout *fold;
    GLUI_Panel *frame;
    GLUI_Listbox *list;
};

// How a change comes: from a GLUT timer, or from the program between two events (the press
// is already on its way, no frame comes first), or by the user's keys.
enum class Comes { FromTimer, BetweenEvents, ByKeys };

struct RestingCase {
    const char *name;
    Comes comes;
    bool atRightEnd;
    void (*away)(Held &); // takes the box from under the pointer, or makes it inert
    void (*back)(Held &);
};

constexpr int LONG_ITEM = 40;
const char *const LONG_TEXT = "The longest item";

const RestingCase RESTING_CASES[] = {
    {"ItsOwnDisableFromATimer", Comes::FromTimer, false, [](Held &h) { h.list->disable(); },
     [](Held &h) { h.list->enable(); }},
    {"ItsOwnDisableBetweenEvents", Comes::BetweenEvents, false, [](Held &h) { h.list->disable(); },
     [](Held &h) { h.list->enable(); }},
    {"ThePanelRoundItDisabledBetweenEvents", Comes::BetweenEvents, false,
     [](Held &h) { h.frame->disable(); }, [](Held &h) { h.frame->enable(); }},
    {"TheWholePanelDisabledFromATimer", Comes::FromTimer, false,
     [](Held &h) { h.demo.glui->disable(); }, [](Held &h) { h.demo.glui->enable(); }},
    {"TheLongItemDeletedFromATimer", Comes::FromTimer, true,
     [](Held &h) { h.list->delete_item(LONG_ITEM); },
     [](Held &h) { h.list->add_item(LONG_ITEM, LONG_TEXT); }},
    // Tab from "Marker" comes to the rollout's title, and Space closes it. The press on the
    // empty space left takes the focus away; Shift+Tab from no focus comes back to the title,
    // the last stop while the rollout is closed, and Space opens it.
    {"TheRolloutRoundItClosedByKeys", Comes::ByKeys, false,
     [](Held &h) {
         h.demo.x.key(XK_Tab);
         h.demo.x.key(XK_space);
     },
     [](Held &h) {
         h.demo.x.shiftKey(XK_Tab);
         h.demo.x.key(XK_space);
     }},
};

void PrintTo(const RestingCase &c, std::ostream *os) {
    *os << c.name;
}

// What the timer is to do, and to what.
void (*timerChange)(Held &) = nullptr;
std::optional<Held> timerHeld;
bool timerRan = false;

void runTimerChange(int) {
    timerChange(*timerHeld);
    timerRan = true;
}

class RestingPointerTest : public ListboxTest, public testing::WithParamInterface<RestingCase> {
  protected:
    RestingPointerTest() : ListboxTest(false) {
        demo.glui->add_column(false);
        fold = demo.glui->add_rollout("Fold");
        frame = demo.glui->add_panel_to_panel(fold, "Frame");
        build(frame);
        list->add_item(LONG_ITEM, LONG_TEXT);
        // Keeps the panel as wide when the long item goes, so that the pointer stays on it.
        demo.glui->add_statictext_to_panel(frame, "Holds the panel this wide");
        demo.settle();
    }

    // Does what the case says, as it says it comes; once this returns, the program has done
    // it, but no more than that may have been handled.
    void apply(void (*change)(Held &)) {
        Held held{demo, fold, frame, list};
        if (GetParam().comes != Comes::FromTimer) {
            change(held);
            return;
        }
        timerRan = false;
        timerChange = change;
        timerHeld.emplace(held);
        glutTimerFunc(0, runTimerChange, 0);
        EXPECT_TRUE(demo.pumpUntil([] { return timerRan; })) << "the timer did not run";
    }

    // A press and a release where the pointer rests; nothing moves it.
    void pressInPlace() {
        demo.x.press(1);
        demo.x.release(1);
    }

    // Closes a menu that should not have opened, by a click on the scene, and puts the
    // pointer back at (x, y).
    void closeAnyMenu(int x, int y) {
        if (!openMenu(dpy(), 4))
            return;
        const testsupport::XSession::Geometry g = demo.x.geometry(demo.xWindow);
        demo.x.click(demo.xWindow, g.width - 20, g.height - 20);
        menuCloses();
        demo.x.moveTo(demo.xWindow, x, y);
    }

    GLUI_Rollout *fold = nullptr;
    GLUI_Panel *frame = nullptr;
};

TEST_P(RestingPointerTest, APressOpensNoMenuOnceTheBoxIsGoneAndOneWhenItIsBack) {
    const Rect b = demo.rect(list, "box");
    const int restX = GetParam().atRightEnd ? b.x + b.w - 6 : b.x + 8;
    demo.x.moveTo(demo.xWindow, restX, b.centerY());
    DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });

    apply(GetParam().away);
    pressInPlace();
    demo.x.sync();
    DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    if (GetParam().comes == Comes::ByKeys) {
        EXPECT_FALSE(demo.shown(list)) << "the keys did not close the rollout";
    }
    EXPECT_FALSE(openMenu(dpy(), 3)) << "a menu opened on the press";
    closeAnyMenu(restX, b.centerY());
    expectCalls(0);
    EXPECT_EQ(chosen, ITEM_IDS[0]);

    // Back, and the panel has drawn it so: the next press opens the menu.
    apply(GetParam().back);
    demo.x.sync();
    DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    pressInPlace();
    const std::optional<OpenMenu> menu = waitForMenu(4);
    ASSERT_TRUE(menu) << "no menu once the box is back";
    clickItem(*menu, 1);
    EXPECT_TRUE(menuCloses());
    expectCalls(1);
    EXPECT_EQ(chosen, ITEM_IDS[1]);
}

INSTANTIATE_TEST_SUITE_P(Changes, RestingPointerTest, testing::ValuesIn(RESTING_CASES),
                         caseName<RestingCase>);

} // namespace
