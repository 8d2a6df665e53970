// The list, in a panel laid out as GLUI's measured one (a list without a scroll bar, one with,
// one with and set_w, set_h; and a list of a long line), worked with real X events: its layout,
// its look against GLUI's pictures, presses, the keys, its scroll bar, the items from code, the
// callbacks and the live string.
#include "demo_panel.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <testsupport/glui_controls_measured.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;
using testsupport::GluiRect;
using testsupport::Image;
using testsupport::Rgb;

constexpr int LIST_ID = 40;
constexpr int ITEM_IDS[] = {10, 11, 12, 13};

std::vector<std::string> calls; // the highlighted text at each run of a list's callback
std::vector<GLUI_Control *> objectCalls;

void recordList(GLUI_Control *c) {
    calls.push_back(c->get_text());
}
void recordObject(GLUI_Control *c) {
    objectCalls.push_back(c);
}
// A column of GLUI's measured width, 227: a line of that width in it.
const char *const LONG_TEXT = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaai";
const char *const LONG_ITEM = "a very long item text that will not fit";

class ListPanel : public ControlWindow {
  public:
    ListPanel() : ControlWindow(640, 480, "lists") {
        calls.clear();
        objectCalls.clear();
        new GLUI_StaticText(glui, "top");
        plain = new GLUI_List(glui, live, false, LIST_ID, recordList);
        const char *names[] = {"alpha", "beta", "gamma", "delta"};
        for (int i = 0; i < 4; ++i)
            plain->add_item(ITEM_IDS[i], names[i]);
        after = new GLUI_StaticText(glui, "after");
        scrolled = new GLUI_List(glui, true, LIST_ID + 1, recordList);
        for (int i = 0; i < 20; ++i)
            scrolled->add_item(i, "item " + std::to_string(i));
        afterScrolled = new GLUI_StaticText(glui, "after scrolled");
        small = new GLUI_List(glui, true, LIST_ID + 2);
        small->set_w(200);
        small->set_h(60);
        new GLUI_StaticText(glui, LONG_TEXT);
        new GLUI_Column(glui, true);
        longList = new GLUI_List(glui, false, LIST_ID + 3, recordList);
        for (const char *t : {"one", "two", LONG_ITEM})
            longList->add_item(0, t);
        show();
    }

    // A press on line k (from the first shown) of the list.
    void clickLine(GLUI_Control *c, int k) { clickAt(c, 30, 13 + 15 * k); }

    // Keys go to the panel while the pointer rests over it, here away from every control.
    void keys(std::initializer_list<KeySym> list) {
        x.moveTo(xWindow, marker->x_abs + 60, marker->y_abs + 80);
        for (KeySym k : list)
            x.key(k);
        idle();
    }

    GLUI_String live = "listlive";
    GLUI_List *plain, *scrolled, *small, *longList;
    GLUI_StaticText *after, *afterScrolled;
};

class ListTest : public testing::Test {
  protected:
    ListPanel p;
};

TEST_F(ListTest, LaidOutAsGluisWithTheScrollBarInAPanelOfItsOwn) {
    auto rectOf = [](GLUI_Control *c) { return GluiRect{c->x_abs, c->y_abs, c->w, c->h}; };
    EXPECT_EQ(rectOf(p.plain), (GluiRect{6, 22, 130, 130}));
    EXPECT_EQ(rectOf(p.scrolled), (GluiRect{50, 180, 130, 130}));
    EXPECT_EQ(rectOf(p.scrolled->scrollbar), (GluiRect{182, 180, 16, 130}));
    EXPECT_EQ(rectOf(p.small), (GluiRect{15, 347, 200, 60}));
    EXPECT_EQ(rectOf(p.small->scrollbar), (GluiRect{217, 347, 16, 60}));
    EXPECT_EQ(p.plain->scrollbar, nullptr);
    // The panels round the scrolled lists, GLUI's 44, 174, 150 x 142 and 9, 341, 220 x 72: the
    // lists 6 in, and a panel's gaps above and below them.
    EXPECT_EQ(rectOf(p.after), (GluiRect{6, 155, 100, 13}));
    EXPECT_EQ(rectOf(p.afterScrolled), (GluiRect{6, 322, 100, 13}));
    EXPECT_EQ(p.plain->visible_lines, 7);
    EXPECT_EQ(p.small->visible_lines, 2);
    EXPECT_EQ(p.scrolled->num_lines, 20);
}

TEST_F(ListTest, SetWGivesFiftyAtTheLeast) {
    p.longList->set_w(30);
    p.idle();
    EXPECT_EQ(p.longList->w, 50);
    p.longList->set_h(40);
    p.idle();
    EXPECT_EQ(p.longList->h, 40);
}

// ---- Look, against GLUI's pictures of the same lists (cut 3 pixels round the list) ----

// The picture's pixels from 1 outside the control's frame to 1 beyond its right and bottom
// ends (width wide), against the window's at the control.
void expectLooksAs(const Image &image, GLUI_Control *c, const char *picture, int width,
                   int fromX = -1) {
    const Image want = Image::readPng(std::string(GLUI_TEST_DATA) + "/" + picture);
    ASSERT_FALSE(want.empty()) << picture;
    int wrong = 0;
    std::string first;
    for (int ly = -1; ly <= c->h + 1; ++ly)
        for (int lx = fromX; lx <= width; ++lx) {
            const Rgb w = want.at(lx + 3, ly + 3), got = image.at(c->x_abs + lx, c->y_abs + ly);
            if (w != got && ++wrong <= 6)
                first += " (" + std::to_string(lx) + "," + std::to_string(ly) + ") is " +
                         testing::PrintToString(got) + " not " + testing::PrintToString(w) + ";";
        }
    EXPECT_EQ(wrong, 0) << picture << ":" << first;
}

TEST_F(ListTest, LooksAsGluisPictures) {
    Image image = p.x.grab(p.xWindow);
    expectLooksAs(image, p.plain, "list1_default.png", 131);
    expectLooksAs(image, p.scrolled, "list2_default.png", 149);
    expectLooksAs(image, p.longList, "list3_default.png", 131);

    // A pressed line is highlighted; the focus shows nothing more.
    p.clickLine(p.plain, 1);
    p.clickLine(p.longList, 2);
    p.idle();
    ASSERT_EQ(glui_testing::focused_control(p.glui), p.longList);
    p.clickLine(p.plain, 1);
    p.idle();
    image = p.x.grab(p.xWindow);
    expectLooksAs(image, p.plain, "list1_beta_selected_focused.png", 131);
    expectLooksAs(image, p.longList, "list3_long_selected.png", 131);

    // GLUI's picture of a disabled list, after two lines deleted and one added.
    p.plain->delete_item("beta");
    p.plain->delete_item(ITEM_IDS[2]);
    p.plain->add_item(14, "added");
    p.plain->disable();
    p.idle();
    expectLooksAs(p.x.grab(p.xWindow), p.plain, "list1_disabled.png", 131);
}

// ---- Presses ----

TEST_F(ListTest, APressHighlightsTheLineAndRunsTheCallbackEachTime) {
    p.clickLine(p.plain, 1);
    p.idle();
    EXPECT_EQ(glui_testing::focused_control(p.glui), p.plain);
    EXPECT_EQ(p.plain->get_current_item(), 1) << "the line's place, not its id";
    EXPECT_EQ(p.plain->curr_line, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"beta"}));
    p.clickLine(p.plain, 1);
    p.idle();
    EXPECT_EQ(calls, (std::vector<std::string>{"beta", "beta"}));

    // The frame's top rows count for the first line; below the last line, only the focus.
    p.clickAt(p.plain, 30, 2);
    p.idle();
    EXPECT_EQ(p.plain->get_current_item(), 0);
    p.settle();
    calls.clear();
    p.clickLine(p.plain, 5);
    p.idle();
    EXPECT_EQ(glui_testing::focused_control(p.glui), p.plain);
    EXPECT_EQ(p.plain->get_current_item(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListTest, TheObjectCallbackRunsOnlyWithAnObjectAtEachPressOrOnASecondOne) {
    p.plain->set_object_callback(recordObject, nullptr);
    p.clickLine(p.plain, 0);
    p.idle();
    EXPECT_TRUE(objectCalls.empty());

    p.plain->set_object_callback(recordObject, p.marker);
    EXPECT_EQ(p.plain->associated_object, p.marker);
    p.clickLine(p.plain, 0);
    p.idle();
    EXPECT_EQ(objectCalls, (std::vector<GLUI_Control *>{p.plain}));

    // Three fast presses, on two lines: the last two make a double click, the first two none.
    p.plain->set_click_type(GLUI_DOUBLE_CLICK);
    objectCalls.clear();
    p.clickLine(p.plain, 2);
    p.clickLine(p.plain, 3);
    p.clickLine(p.plain, 3);
    p.idle();
    EXPECT_EQ(objectCalls.size(), 1u);
    // A second press on the same line, later than 300 ms after the first.
    objectCalls.clear();
    p.clickLine(p.plain, 1);
    p.idle();
    const auto after = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    p.pumpUntil([&] { return std::chrono::steady_clock::now() >= after; });
    p.clickLine(p.plain, 1);
    p.idle();
    EXPECT_TRUE(objectCalls.empty());
}

// ---- Keys ----

TEST_F(ListTest, UpAndDownMoveTheHighlightToTheLastLineAndNoFurtherWithNoCallback) {
    p.clickLine(p.plain, 2);
    p.idle();
    calls.clear();
    p.keys({XK_Down, XK_Down, XK_Down});
    EXPECT_EQ(p.plain->get_current_item(), 3) << "the last line, and no further";
    EXPECT_EQ(p.live, "delta");
    p.keys({XK_Up, XK_Up, XK_Up, XK_Up, XK_Up});
    EXPECT_EQ(p.plain->get_current_item(), 0);
    p.keys({XK_Home, XK_End, XK_Page_Down, XK_Return, XK_space, XK_a, XK_Left, XK_Right});
    EXPECT_EQ(p.plain->get_current_item(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(glui_testing::focused_control(p.glui), p.plain);
}

TEST_F(ListTest, TheViewFollowsTheHighlightAndTheBarShowsTheFirstLineInView) {
    p.clickLine(p.scrolled, 0);
    p.idle();
    std::vector<KeySym> down(14, XK_Down);
    for (KeySym k : down)
        p.keys({k});
    EXPECT_EQ(p.scrolled->get_current_item(), 14);
    EXPECT_EQ(p.scrolled->start_line, 7);
    EXPECT_EQ(p.scrolled->scrollbar->get_int_val(), 7) << "the first line in view";
    const Image image = p.x.grab(p.xWindow);
    // The lines as GLUI shows them; its bar stands at the highlighted line, ours at 7 of 13.
    expectLooksAs(image, p.scrolled, "list2_scrolled_by_keys.png", 131);
    Rect thumb;
    ASSERT_TRUE(glui_testing::control_rect(p.scrolled->scrollbar, &thumb, "thumb"));
    EXPECT_EQ(thumb.y - p.scrolled->scrollbar->y_abs, 16 + 7 * 82 / 13);

    // Up past the first line in view brings it back.
    for (int i = 0; i < 8; ++i)
        p.keys({XK_Up});
    EXPECT_EQ(p.scrolled->start_line, 6);
}

TEST_F(ListTest, TheMouseWheelDoesNothing) {
    for (int button : {5, 5, 4})
        p.x.click(p.xWindow, p.scrolled->x_abs + 30, p.scrolled->y_abs + 30, button);
    p.idle();
    EXPECT_EQ(p.scrolled->start_line, 0);
    EXPECT_EQ(p.scrolled->get_current_item(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListTest, TheBarMovesTheViewTwoLinesAClickAndNotTheHighlight) {
    p.clickLine(p.scrolled, 1);
    p.idle();
    calls.clear();
    GLUI_Scrollbar *bar = p.scrolled->scrollbar;
    for (int i = 0; i < 3; ++i)
        p.clickAt(bar, 8, bar->h - 8);
    p.idle();
    EXPECT_EQ(p.scrolled->start_line, 6);
    EXPECT_EQ(p.scrolled->get_current_item(), 1);
    EXPECT_TRUE(calls.empty()) << "scrolling runs none of the list's callbacks";
    p.clickAt(bar, 8, 8);
    p.idle();
    EXPECT_EQ(p.scrolled->start_line, 4);
    // The bar's end: the last line on the first row of those shown but 7.
    for (int i = 0; i < 6; ++i)
        p.clickAt(bar, 8, bar->h - 8);
    p.idle();
    EXPECT_EQ(p.scrolled->start_line, 13);
    // GLUI's picture: line 14 highlighted, the bar at its end and focused.
    p.clickLine(p.scrolled, 1);
    p.clickAt(bar, 8, bar->h - 8);
    p.idle();
    EXPECT_EQ(p.scrolled->get_current_item(), 14);
    EXPECT_EQ(p.scrolled->start_line, 13);
    expectLooksAs(p.x.grab(p.xWindow), p.scrolled, "list2_sb_down.png", 149);
}

TEST_F(ListTest, SetStartLineMovesTheViewAndTheBar) {
    p.scrolled->set_start_line(5);
    p.idle();
    EXPECT_EQ(p.scrolled->start_line, 5);
    EXPECT_EQ(p.scrolled->scrollbar->get_int_val(), 5);
    p.scrolled->set_start_line(50);
    EXPECT_EQ(p.scrolled->start_line, 13) << "no further than the bar goes";
}

TEST_F(ListTest, TabGoesFromTheListToItsBar) {
    p.clickLine(p.plain, 0);
    p.idle();
    const std::vector<GLUI_Control *> want{
        p.scrolled, p.scrolled->scrollbar, p.small, p.small->scrollbar, p.longList, p.marker};
    std::vector<GLUI_Control *> seen;
    for (size_t i = 0; i < want.size(); ++i) {
        p.keys({XK_Tab});
        seen.push_back(glui_testing::focused_control(p.glui));
    }
    EXPECT_EQ(seen, want);
}

// ---- Items from code, the live string ----

TEST_F(ListTest, ItemsAddedOrDeletedShowAtOnce) {
    const long before = glui_testing::frame_count(p.glui);
    p.longList->delete_all();
    EXPECT_TRUE(p.pumpUntil([&] { return glui_testing::frame_count(p.glui) > before; }))
        << "deleting draws the list again by itself";
    p.idle();
    // GLUI's list1_empty.png still shows the lines deleted: its list is not drawn again.
    const Image empty = p.x.grab(p.xWindow);
    const GLUI_List *l = p.longList;
    EXPECT_EQ(testsupport::countPixels(
                  empty,
                  [](Rgb c) {
                      return c != Rgb{255, 255, 255};
                  },
                  l->x_abs + 2, l->y_abs + 3, l->x_abs + l->w - 2, l->y_abs + l->h - 1),
              0)
        << "the list's inside is white";

    const char *names[] = {"alpha", "beta", "gamma", "delta"};
    for (int i = 0; i < 4; ++i) {
        const long frames = glui_testing::frame_count(p.glui);
        p.longList->add_item(ITEM_IDS[i], names[i]);
        EXPECT_TRUE(p.pumpUntil([&] { return glui_testing::frame_count(p.glui) > frames; }));
    }
    p.idle();
    expectLooksAs(p.x.grab(p.xWindow), p.longList, "list1_default.png", 131);

    const long frames = glui_testing::frame_count(p.glui);
    EXPECT_EQ(p.longList->delete_item("gamma"), 1);
    EXPECT_TRUE(p.pumpUntil([&] { return glui_testing::frame_count(p.glui) > frames; }));
    EXPECT_EQ(p.longList->num_lines, 3);
}

TEST_F(ListTest, ItemsAreFoundAndDeletedByTextOrId) {
    GLUI_List_Item *beta = p.plain->get_item_ptr("beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->id, ITEM_IDS[1]);
    EXPECT_EQ(p.plain->get_item_ptr(ITEM_IDS[2])->text, "gamma");
    EXPECT_EQ(p.plain->get_item_ptr("omega"), nullptr);
    EXPECT_EQ(p.plain->get_item_ptr(99), nullptr);
    EXPECT_EQ(p.plain->get_int_val(), ITEM_IDS[0] + 1) << "GLUI's: the first id and one";

    // The highlighted line stays highlighted when a line before it goes.
    p.clickLine(p.plain, 2);
    p.idle();
    EXPECT_EQ(p.plain->delete_item(ITEM_IDS[0]), 1);
    EXPECT_EQ(p.plain->get_current_item(), 1);
    EXPECT_EQ(p.live, "gamma");
    EXPECT_EQ(p.plain->delete_item(ITEM_IDS[0]), 0);
    EXPECT_EQ(p.plain->delete_item("omega"), 0);
    EXPECT_EQ(p.plain->delete_item("gamma"), 1);
    EXPECT_EQ(p.live, "delta") << "the line that came to its place";
    EXPECT_EQ(p.plain->delete_all(), 1);
    EXPECT_EQ(p.plain->num_lines, 0);
    EXPECT_EQ(p.live, "");
}

TEST_F(ListTest, TheLiveStringHoldsTheHighlightedLinesText) {
    EXPECT_EQ(p.live, "alpha");
    p.clickLine(p.plain, 2);
    p.idle();
    EXPECT_EQ(p.live, "gamma");
    EXPECT_EQ(calls, (std::vector<std::string>{"gamma"})) << "written before the callback";
    p.keys({XK_Up});
    EXPECT_EQ(p.live, "beta");
    // sync_live: a line with the program's text is highlighted, else the text comes back.
    p.live = "delta";
    p.glui->sync_live();
    EXPECT_EQ(p.plain->get_current_item(), 3);
    p.live = "omega";
    p.glui->sync_live();
    EXPECT_EQ(p.plain->get_current_item(), 3);
    EXPECT_EQ(p.live, "delta");
    p.idle();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ListTest, DisabledItTakesNoPressNorKeyAndItsBarGoesWithIt) {
    p.scrolled->disable();
    p.clickLine(p.scrolled, 2);
    p.clickAt(p.scrolled->scrollbar, 8, 120);
    p.idle();
    EXPECT_EQ(p.scrolled->get_current_item(), 0);
    EXPECT_EQ(p.scrolled->start_line, 0);
    EXPECT_TRUE(calls.empty());
    p.scrolled->enable();
    p.clickAt(p.scrolled->scrollbar, 8, 120);
    p.idle();
    EXPECT_EQ(p.scrolled->start_line, 2);
}

} // namespace
