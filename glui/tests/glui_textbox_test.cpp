// The multi-line text box, in a GLUI sub-window on the left of an 800x600 main window as GLUI
// was measured, worked with real X events: GLUI's layout with and without a scroll bar, its
// look to the pixel (frame, text, caret, selection, wrapping, tab stops, the disabled look),
// the pointer and every key, the live variable and the callback, the Tab order; and where it
// does better than GLUI: Tab leaves it, Up and Down keep the caret's column wherever the box
// stands, the view follows the caret at once, and Shift, Ctrl or Alt pressed alone changes no
// text field's selection.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::GluiRect;
using testsupport::Image;
using testsupport::Rgb;

namespace {

constexpr int BOX_ID = 40, PREV_ID = 41, NEXT_ID = 42;

int boxCalls = 0;
std::string textInCallback;
void countBox(GLUI_Control *c) {
    if (c->get_id() == BOX_ID) {
        ++boxCalls;
        textInCallback = c->get_text();
    }
}

// A key as a test presses it: a keysym, with Control, Shift or Alt held.
struct Key {
    KeySym sym;
    bool ctrl = false, shift = false, alt = false;
};
Key ctrl(KeySym sym) {
    return Key{sym, true, false, false};
}
Key shift(KeySym sym) {
    return Key{sym, false, true, false};
}
Key alt(KeySym sym) {
    return Key{sym, false, false, true};
}

// The text box's window (ControlWindow: a GLUI sub-window on the left of a main window, as
// GLUI was probed). The default build: button "Prev", the text box (bound to live, no scroll
// bar), button "Next"; with above, that many static texts before them, so the box stands lower
// in its window.
class BoxWindow : public ControlWindow {
  public:
    using Build = std::function<void(GLUI *, BoxWindow &)>;

    explicit BoxWindow(int above = 0)
        : BoxWindow([above](GLUI *glui, BoxWindow &w) {
              for (int i = 0; i < above; ++i)
                  glui->add_statictext("above");
              w.prev = glui->add_button("Prev", PREV_ID);
              w.box = new GLUI_TextBox(glui, w.live, false, BOX_ID, countBox);
              w.next = glui->add_button("Next", NEXT_ID);
          }) {}

    explicit BoxWindow(const Build &build) : ControlWindow(800, 600, "glui textbox") {
        boxCalls = 0;
        textInCallback.clear();
        build(glui, *this);
        show();
    }

    // Sets the text from code and waits for it to be drawn.
    void setText(const std::string &s) {
        const long frames = glui_testing::frame_count(glui);
        box->set_text(s);
        pumpUntil([&] { return glui_testing::frame_count(glui) > frames; });
    }
    // A click at (lx, ly) in the box's pixels.
    void clickAt(int lx, int ly) { ControlWindow::clickAt(box, lx, ly); }
    // Focus with the caret at the end of the text: a click below its last line.
    void clickAtEnd() { clickAt(box->w - 10, box->h - 6); }
    void press(const std::vector<Key> &keys) {
        for (const Key &k : keys) {
            if (k.ctrl)
                x.ctrlKey(k.sym, k.shift);
            else if (k.shift)
                x.shiftKey(k.sym);
            else if (k.alt)
                x.altKey(k.sym);
            else
                x.key(k.sym);
        }
    }
    testing::AssertionResult shows(const std::string &want) {
        if (pumpUntil([&] { return box->get_text() == want; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the box holds \"" << box->get_text() << "\", not \"" << want << "\"";
    }
    GLUI_Control *focused() { return glui_testing::focused_control(glui); }
    bool focusOn(GLUI_Control *c) {
        return pumpUntil([&] { return focused() == c; });
    }
    // The window's picture once pred holds of it (or the last one taken).
    Image grabWhen(const std::function<bool(const Image &)> &pred) {
        Image image;
        pumpUntil([&] {
            image = x.grab(xWindow);
            return pred(image);
        });
        return image;
    }

    GLUI_Button *prev = nullptr, *next = nullptr;
    GLUI_TextBox *box = nullptr;
    std::string live;
};

// ---------------------------------------------------------------------------------------------
// Layout

// The controls of GLUI's text box layout, named as its measured rows are.
std::map<std::string, GLUI_Control *> buildMeasuredBoxes(GLUI *glui, std::string &a,
                                                         std::string &b) {
    std::map<std::string, GLUI_Control *> c;
    c["TextBoxTop"] = new GLUI_StaticText(glui, "top");
    c["TextBox"] = new GLUI_TextBox(glui, a);
    c["TextBoxAfter"] = new GLUI_StaticText(glui, "after");
    auto *scrolled = new GLUI_TextBox(glui, b, true);
    c["TextBoxScrolled"] = scrolled;
    c["TextBoxAfterScrolled"] = new GLUI_StaticText(glui, "after");
    auto *sized = new GLUI_TextBox(glui);
    sized->set_w(200);
    sized->set_h(60);
    c["TextBoxSized"] = sized;
    c["TextBoxAfterSized"] = new GLUI_StaticText(glui, "after");
    auto *small = new GLUI_TextBox(glui, true);
    small->set_w(30);
    small->set_h(40);
    c["TextBoxSmall"] = small;
    c["TextBoxScrolledBar"] = scrolled->scrollbar;
    c["TextBoxSmallBar"] = small->scrollbar;
    return c;
}

TEST(TextBoxLayoutTest, EachBoxItsBarAndTheControlsAroundThemWhereGluiPutThem) {
    std::map<std::string, GLUI_Control *> controls;
    std::string a, b;
    BoxWindow w([&](GLUI *glui, BoxWindow &) { controls = buildMeasuredBoxes(glui, a, b); });
    for (const auto &row : testsupport::GLUI_TEXTBOX_LAYOUT_ROWS) {
        const GLUI_Control *c = controls.at(row.name);
        ASSERT_NE(c, nullptr) << row.name;
        EXPECT_EQ((GluiRect{c->x_abs, c->y_abs, c->w, c->h}), row.layout) << row.name;
    }
    auto *plain = static_cast<GLUI_TextBox *>(controls.at("TextBox"));
    EXPECT_EQ(plain->scrollbar, nullptr);
    EXPECT_EQ(plain->visible_lines, 8);
}

TEST(TextBoxScrollTest, TheBarTakesTheViewAndComesAndGoesWithTheBox) {
    BoxWindow w([](GLUI *glui, BoxWindow &b) {
        b.prev = glui->add_button("Prev", PREV_ID);
        b.box = new GLUI_TextBox(glui, b.live, true, BOX_ID, countBox);
        b.next = glui->add_button("Next", NEXT_ID);
    });
    GLUI_Scrollbar *bar = w.box->scrollbar;
    ASSERT_NE(bar, nullptr);
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line" + std::to_string(i) + (i < 19 ? "\n" : "");
    w.setText(text);
    EXPECT_EQ(bar->get_int_val(), 0) << "the view's first line";
    // The caret at the end: the view follows it, line12 to line19 shown as in GLUI's
    // picture, and the bar the view.
    w.clickAt(60, 120);
    w.press({{XK_End}});
    EXPECT_TRUE(w.pumpUntil([&] { return w.box->start_line == 12; })) << w.box->start_line;
    EXPECT_EQ(bar->get_int_val(), 12);
    // The bar's up arrow scrolls the view by two lines, as an int bar's click steps; the box's
    // callback does not run.
    w.x.click(w.xWindow, bar->x_abs + 8, bar->y_abs + 8);
    EXPECT_TRUE(w.pumpUntil([&] { return w.box->start_line == 10; })) << w.box->start_line;
    EXPECT_EQ(bar->get_int_val(), 10);
    // Its thumb dragged to the bottom: the view ends a screenful less one line from the
    // last line, as GLUI's (num_lines - 7).
    glui_testing::Rect thumb;
    ASSERT_TRUE(glui_testing::control_rect(bar, &thumb, "thumb"));
    w.x.drag(w.xWindow, thumb.centerX(), thumb.centerY(), thumb.centerX(),
             bar->y_abs + bar->h + 40);
    EXPECT_TRUE(w.pumpUntil([&] { return w.box->start_line == 13; })) << w.box->start_line;
    // set_text puts the view back at the first line.
    w.setText("short");
    EXPECT_EQ(w.box->start_line, 0);
    EXPECT_EQ(bar->get_int_val(), 0);
    EXPECT_EQ(boxCalls, 0);
    // Disabled with the box, out of the Tab order with it; back with it.
    w.box->disable();
    EXPECT_FALSE(bar->enabled);
    w.x.click(w.xWindow, w.prev->x_abs + 5, w.prev->y_abs + 5);
    ASSERT_TRUE(w.focusOn(w.prev));
    w.x.key(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.next)) << "Tab stopped at the disabled box or its bar";
    w.box->enable();
    EXPECT_TRUE(bar->enabled);
    w.x.shiftKey(XK_Tab);
    EXPECT_TRUE(w.focusOn(bar)) << "Shift+Tab from Next comes to the bar first";
    w.x.shiftKey(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.box));
}

// ---------------------------------------------------------------------------------------------
// Look

// GLUI's pixels, in the box's pixels from (x0, y0); legend: . face, g grey 128, K black, W
// white, l light grey 191, k text (1, 1, 1).
struct PixelMap {
    const char *name;
    int x0, y0;
    std::vector<const char *> rows;
};

Rgb colourOf(char c) {
    switch (c) {
    case '.':
        return Rgb{192, 192, 192};
    case 'g':
        return Rgb{128, 128, 128};
    case 'K':
        return Rgb{0, 0, 0};
    case 'W':
        return Rgb{255, 255, 255};
    case 'l':
        return Rgb{191, 191, 191};
    case 'k':
        return Rgb{1, 1, 1};
    case 'D':
        return Rgb{64, 64, 64};
    case 'd':
        return Rgb{204, 204, 204};
    }
    throw std::invalid_argument(std::string("no colour for ") + c);
}

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The pixels that differ from the map, as "(x,y) want got" lines; empty if none.
std::string differences(const Image &image, int bx, int by, const PixelMap &map) {
    std::string out;
    int shown = 0;
    for (size_t row = 0; row < map.rows.size(); ++row)
        for (int col = 0; map.rows[row][col]; ++col) {
            const int lx = map.x0 + col, ly = map.y0 + (int)row;
            const Rgb want = colourOf(map.rows[row][col]);
            const Rgb got = image.at(bx + lx, by + ly);
            if (!same(want, got) && shown++ < 12)
                out += "(" + std::to_string(lx) + "," + std::to_string(ly) + ") want " +
                       map.rows[row][col] + " got " + std::to_string(got.r) + "," +
                       std::to_string(got.g) + "," + std::to_string(got.b) + "\n";
        }
    return out;
}

// "one", "two", "three", the caret after "two".
const PixelMap TOP_LEFT_CARET_AFTER_TWO{"top left, the caret after two",
                                        -1,
                                        -1,
                                        {
                                            "...............................", // -1
                                            ".gggggggggggggggggggggggggggggg", // 0
                                            ".gKKKKKKKKKKKKKKKKKKKKKKKKKKKKK", // 1
                                            ".gK............................", // 2
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 3
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 4
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 5
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 6
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 7
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 8
                                            ".gKWWWWWkkkWWWkWkkWWWWkkkWWWWWW", // 9
                                            ".gKWWWWkWWWkWWkkWWkWWkWWWkWWWWW", // 10
                                            ".gKWWWWkWWWkWWkWWWkWWkWWWkWWWWW", // 11
                                            ".gKWWWWkWWWkWWkWWWkWWkkkkkWWWWW", // 12
                                            ".gKWWWWkWWWkWWkWWWkWWkWWWWWWWWW", // 13
                                            ".gKWWWWkWWWkWWkWWWkWWkWWWkWWWWW", // 14
                                            ".gKWWWWWkkkWWWkWWWkWWWkkkWWWWWW", // 15
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 16
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 17
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 18
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWKWWWWW", // 19
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWKKWWWW", // 20
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWKKWWWW", // 21
                                            ".gKWWWWkWWWWWWWWWWWWWWWWWKKWWWW", // 22
                                            ".gKWWWWkWWWWWWWWWWWWWWWWWKKWWWW", // 23
                                            ".gKWWWkkkkWWWkWWWkWWkkkWWKKWWWW", // 24
                                            ".gKWWWWkWkWWWkWWWkWkWWWkWKWWWWW", // 25
                                            ".gKWWWWkWWkWWkWWkWWkWWWkWKKWWWW", // 26
                                            ".gKWWWWkWWkWWkWWkWWkWWWkWKKWWWW", // 27
                                            ".gKWWWWkWWkWkWkWkWWkWWWkWKKWWWW", // 28
                                            ".gKWWWWkWWWkWWWkWWWkWWWkWKKWWWW", // 29
                                            ".gKWWWWkkWWkWWWkWWWWkkkWWKKWWWW", // 30
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWKKWWWW", // 31
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 32
                                            ".gKWWWWWWWWWWWWWWWWWWWWWWWWWWWW", // 33
                                        }};

const PixelMap BOTTOM_RIGHT{"bottom right",
                            117,
                            117,
                            {
                                "WWWWWWWWWWW.lW.", // 117
                                "WWWWWWWWWWW.lW.", // 118
                                "WWWWWWWWWWW.lW.", // 119
                                "WWWWWWWWWWW.lW.", // 120
                                "WWWWWWWWWWW.lW.", // 121
                                "WWWWWWWWWWW.lW.", // 122
                                "WWWWWWWWWWW.lW.", // 123
                                "WWWWWWWWWWW.lW.", // 124
                                "WWWWWWWWWWW.lW.", // 125
                                "WWWWWWWWWWW.lW.", // 126
                                "WWWWWWWWWWW.lW.", // 127
                                "WWWWWWWWWWW.lW.", // 128
                                "lllllllllllllW.", // 129
                                "WWWWWWWWWWWWWW.", // 130
                                "...............", // 131
                            }};

TEST(TextBoxLookTest, FrameTextAndCaretAsGluiDrewThem) {
    BoxWindow w;
    w.setText("one\ntwo\nthree");
    w.clickAt(60, 28); // right of "two"'s end
    ASSERT_TRUE(w.focusOn(w.box));
    const int bx = w.box->x_abs, by = w.box->y_abs;
    for (const PixelMap *map : {&TOP_LEFT_CARET_AFTER_TWO, &BOTTOM_RIGHT}) {
        std::string diff;
        w.grabWhen([&](const Image &image) {
            diff = differences(image, bx, by, *map);
            return diff.empty();
        });
        EXPECT_EQ(diff, "") << map->name;
    }
}

int countColour(const Image &image, int x0, int y0, int x1, int y1, Rgb c) {
    return testsupport::countPixels(
        image, [c](Rgb p) { return same(p, c); }, x0, y0, x1, y1);
}

TEST(TextBoxLookTest, DisabledItsLinesDarkGreyItsInsideLightGreyItsTextGrey) {
    BoxWindow w;
    w.setText("one");
    w.box->disable();
    const int bx = w.box->x_abs, by = w.box->y_abs;
    const Rgb outline{64, 64, 64}, inside{204, 204, 204}, text{65, 65, 65};
    const Image image =
        w.grabWhen([&](const Image &im) { return same(im.at(bx + 1, by + 5), outline); });
    EXPECT_TRUE(same(image.at(bx + 1, by + 5), outline)) << "the left inner line";
    EXPECT_TRUE(same(image.at(bx + 20, by + 1), outline)) << "the top inner line";
    EXPECT_TRUE(same(image.at(bx + 60, by + 60), inside)) << "the inside";
    EXPECT_TRUE(same(image.at(bx, by + 5), Rgb{128, 128, 128})) << "the outer line";
    EXPECT_GT(countColour(image, bx + 5, by + 6, bx + 30, by + 19, text), 10) << "the text";
    EXPECT_EQ(countColour(image, bx + 5, by + 6, bx + 30, by + 19, Rgb{1, 1, 1}), 0)
        << "black text in a disabled box";
    // A click gives it no focus.
    w.clickAt(20, 10);
    w.settle();
    w.x.type("x");
    w.settle();
    EXPECT_EQ(w.box->get_text(), "one");
}

// ---- Against GLUI's pictures of the same boxes (cut 3 pixels round the box) ----

struct PictureRow {
    const char *name;
    const char *picture;
    std::string text;
    bool scroll = false;
    bool disabled = false;
    bool caretAtEnd = false; // focused by a click, the caret moved to the end by End
};

std::ostream &operator<<(std::ostream &out, const PictureRow &r) {
    return out << r.name;
}

std::string numberedLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "line" + std::to_string(i) + (i + 1 < n ? "\n" : "");
    return text;
}

const std::string FOXES = "The quick brown fox jumps over the lazy dog. The quick brown fox "
                          "jumps over the lazy dog. The quick brown fox jumps over the lazy dog.";

class TextBoxPictureTest : public testing::TestWithParam<PictureRow> {};

// The picture's pixels from 1 outside the box's frame to 1 beyond its right and bottom ends
// (with its scroll bar, when it has one), against the window's there.
TEST_P(TextBoxPictureTest, LooksAsGluisPicture) {
    const PictureRow &row = GetParam();
    BoxWindow w(
        [&](GLUI *glui, BoxWindow &b) { b.box = new GLUI_TextBox(glui, b.live, row.scroll); });
    w.setText(row.text);
    if (row.disabled)
        w.box->disable();
    if (row.caretAtEnd) {
        w.clickAtEnd();
        ASSERT_TRUE(w.focusOn(w.box));
        w.x.key(XK_End);
    }
    const Image want = Image::readPng(std::string(GLUI_TEST_DATA) + "/" + row.picture);
    ASSERT_FALSE(want.empty()) << row.picture;
    const int right =
        row.scroll ? w.box->scrollbar->x_abs + w.box->scrollbar->w - w.box->x_abs : w.box->w + 1;
    std::string first;
    const auto wrongPixels = [&](const Image &image) {
        int wrong = 0;
        first.clear();
        for (int ly = -1; ly <= w.box->h + 1; ++ly)
            for (int lx = -1; lx <= right; ++lx) {
                const Rgb g = want.at(lx + 3, ly + 3);
                const Rgb got = image.at(w.box->x_abs + lx, w.box->y_abs + ly);
                if (!same(g, got) && ++wrong <= 6)
                    first += " (" + std::to_string(lx) + "," + std::to_string(ly) + ") is " +
                             testing::PrintToString(got) + " not " + testing::PrintToString(g) +
                             ";";
            }
        return wrong;
    };
    const Image image = w.grabWhen([&](const Image &im) { return wrongPixels(im) == 0; });
    EXPECT_EQ(wrongPixels(image), 0) << row.picture << ":" << first;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TextBoxPictureTest,
    testing::Values(PictureRow{"Default", "tb1_default.png", "one\ntwo\nthree"},
                    PictureRow{"TabStops", "tb1_tabs.png", "a\tb\tc\nxx\tyy"},
                    PictureRow{"Disabled", "tb1_disabled.png", "a\tb\tc\nxx\tyy", false, true},
                    PictureRow{"LongTextWrapped", "tb1_long_wrapped.png", FOXES},
                    PictureRow{"ScrolledToTheEnd", "tb2_end.png", numberedLines(20), true, false,
                               true}),
    caseName<PictureRow>);

// The selection: a band of 15 rows per line from the selected part's start to its end, a
// selected newline 4 pixels of it, its characters white.
TEST(TextBoxLookTest, SelectionBandsTouchAndANewlineAddsFourPixels) {
    BoxWindow w;
    w.setText("one\ntwo");
    w.clickAtEnd();
    // "e\ntwo" selected: from after "on" (x 5 + 14) on line 0.
    w.press({shift(XK_Left), shift(XK_Left), shift(XK_Left), shift(XK_Left), shift(XK_Left)});
    const Rgb blue{0, 0, 153};
    const int bx = w.box->x_abs, by = w.box->y_abs;
    const Image image =
        w.grabWhen([&](const Image &im) { return same(im.at(bx + 29, by + 7), blue); });
    // Line 0: x 19 .. 19 + 7 ("e") + 4 (the newline) - 1, rows 6 .. 20.
    EXPECT_TRUE(same(image.at(bx + 18, by + 12), Rgb{255, 255, 255})) << "before the selection";
    EXPECT_EQ(countColour(image, bx + 19, by + 6, bx + 30, by + 21, blue) +
                  countColour(image, bx + 19, by + 6, bx + 30, by + 21, Rgb{255, 255, 255}),
              11 * 15)
        << "line 0's band";
    EXPECT_TRUE(same(image.at(bx + 30, by + 12), Rgb{255, 255, 255})) << "after the newline";
    EXPECT_TRUE(same(image.at(bx + 29, by + 6), blue) && same(image.at(bx + 29, by + 20), blue));
    EXPECT_TRUE(same(image.at(bx + 29, by + 5), Rgb{255, 255, 255})) << "above the band";
    // Line 1: "two" from x 5, rows 21 .. 35, the bands touching.
    EXPECT_TRUE(same(image.at(bx + 5, by + 21), blue) && same(image.at(bx + 23, by + 35), blue));
    EXPECT_TRUE(same(image.at(bx + 24, by + 28), Rgb{255, 255, 255})) << "after two";
    EXPECT_GT(countColour(image, bx + 5, by + 21, bx + 24, by + 36, Rgb{255, 255, 255}), 10)
        << "the selected text in white";
    EXPECT_EQ(countColour(image, bx + 2, by + 3, bx + 128, by + 128, Rgb{0, 0, 0}), 0)
        << "a caret beside the selection";
}

// The first ink column of the line's text from x0, in the box's pixels; -1 if none.
int firstInkAfter(const Image &image, const GLUI_Control *box, int line, int x0) {
    for (int x = x0; x < box->w - 2; ++x)
        for (int y = 6 + 15 * line; y < 21 + 15 * line; ++y)
            if (isInk(image.at(box->x_abs + x, box->y_abs + y)))
                return x;
    return -1;
}

TEST(TextBoxLookTest, TabStopsFromTheTextsStartEveryTabWidth) {
    BoxWindow w;
    w.setText("a\tb\n\tc");
    // "b" at the stop 50 pixels into the text (raster x 55, ink from 56), "c" too.
    Image image = w.grabWhen([&](const Image &im) { return firstInkAfter(im, w.box, 1, 3) > 0; });
    EXPECT_EQ(firstInkAfter(image, w.box, 0, 20), 56);
    EXPECT_EQ(firstInkAfter(image, w.box, 1, 3), 56);
    w.box->set_tab_w(20);
    image = w.grabWhen([&](const Image &im) { return firstInkAfter(im, w.box, 1, 3) == 26; });
    EXPECT_EQ(firstInkAfter(image, w.box, 0, 14), 26);
    EXPECT_EQ(firstInkAfter(image, w.box, 1, 3), 26);
    EXPECT_EQ(w.box->tab_width, 20);
}

// Wrapping by characters: a line takes them while its width with the next stays below
// w - 10; each line is drawn 15 pixels below the last.
TEST(TextBoxLookTest, LongTextWrapsByCharactersAtTheBoxsWidth) {
    BoxWindow w;
    // 13 "w"s of 9 pixels are 117 < 120; a 14th would make 126.
    w.setText(std::string(20, 'w') + " brown");
    EXPECT_EQ(w.box->num_lines, 2);
    w.clickAt(6, 8);
    w.press({{XK_Down}});
    w.x.type("|");
    EXPECT_TRUE(w.shows(std::string(13, 'w') + "|" + std::string(7, 'w') + " brown"));
    // "wwwwwww brown" is 63 + 4 + 38: it fits; seven more "w"s do not.
    w.setText(std::string(13, 'w') + std::string(14, 'w'));
    EXPECT_EQ(w.box->num_lines, 3);
    w.setText(std::string(13, 'w') + "\n" + std::string(13, 'w'));
    EXPECT_EQ(w.box->num_lines, 2);
}

// ---------------------------------------------------------------------------------------------
// The pointer

TEST(TextBoxPointerTest, ClickPutsTheCaretAfterACharacterPastItsMiddle) {
    // GLUI's, on "one": x 0-8 before it, 9-15 after "o", 16-22 after "n", 23 on after "e".
    const struct {
        int x;
        const char *want;
    } clicks[] = {{0, "|one"},  {8, "|one"},  {9, "o|ne"},  {15, "o|ne"},
                  {16, "on|e"}, {22, "on|e"}, {23, "one|"}, {90, "one|"}};
    for (const auto &click : clicks) {
        BoxWindow w;
        w.setText("one");
        w.clickAt(click.x, 10);
        ASSERT_TRUE(w.focusOn(w.box));
        w.x.type("|");
        EXPECT_TRUE(w.shows(click.want)) << "a click at x " << click.x;
    }
}

TEST(TextBoxPointerTest, ClickChoosesTheLineByItsBand) {
    const struct {
        int y;
        const char *want;
    } clicks[] = {{2, "|one\ntwo\nthree"},  {20, "|one\ntwo\nthree"}, {21, "one\n|two\nthree"},
                  {35, "one\n|two\nthree"}, {36, "one\ntwo\n|three"}, {100, "one\ntwo\nthree|"}};
    for (const auto &click : clicks) {
        BoxWindow w;
        w.setText("one\ntwo\nthree");
        w.clickAt(5, click.y);
        ASSERT_TRUE(w.focusOn(w.box));
        w.x.type("|");
        EXPECT_TRUE(w.shows(click.want)) << "a click at y " << click.y;
    }
}

TEST(TextBoxPointerTest, DragSelectsFromThePressToThePointer) {
    BoxWindow w;
    w.setText("one\ntwo");
    w.x.drag(w.xWindow, w.box->x_abs + 9, w.box->y_abs + 10, w.box->x_abs + 16, w.box->y_abs + 28);
    w.x.type("|");
    EXPECT_TRUE(w.shows("o|o"));
}

TEST(TextBoxPointerTest, DoubleClickIsTwoClicks) {
    BoxWindow w;
    w.setText("one two");
    w.clickAt(16, 10);
    w.clickAt(16, 10);
    w.x.type("|");
    EXPECT_TRUE(w.shows("on|e two"));
}

// ---------------------------------------------------------------------------------------------
// Keys: the text set, a click below its last line (the caret at its end), the keys, then "|"
// typed, which shows where the caret is and replaces the selection.

struct KeyRow {
    const char *name;
    std::string start;
    std::vector<Key> keys;
    std::string expected;
};

std::ostream &operator<<(std::ostream &out, const KeyRow &r) {
    return out << r.name;
}

class TextBoxKeysTest : public testing::TestWithParam<KeyRow> {};

TEST_P(TextBoxKeysTest, KeyEditsAsGluisTextBoxDoes) {
    const KeyRow &row = GetParam();
    BoxWindow w;
    w.setText(row.start);
    w.clickAtEnd();
    ASSERT_TRUE(w.focusOn(w.box));
    w.press(row.keys);
    w.x.type("|");
    EXPECT_TRUE(w.shows(row.expected));
    EXPECT_EQ(boxCalls, 0) << "typing ran the callback";
    EXPECT_EQ(w.live, row.start) << "typing reached the live variable";
}

const std::string WORDS = "abc def.ghi";
const std::string LINES = "one\ntwo\nthree";

INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxKeysTest,
    testing::Values(
        KeyRow{"TypedCharactersGoIn", "ab", {{XK_x}, {XK_Y}}, "abxY|"},
        KeyRow{"ReturnTypesANewline", "ab", {{XK_Return}}, "ab\n|"},
        KeyRow{"KeypadEnterTypesANewline", "ab", {{XK_KP_Enter}}, "ab\n|"},
        KeyRow{"CtrlTabTypesATab", "ab", {ctrl(XK_Tab)}, "ab\t|"},
        KeyRow{"BackSpace", "abc", {{XK_BackSpace}}, "ab|"},
        KeyRow{"BackSpaceJoinsLines", "ab\n", {{XK_BackSpace}}, "ab|"},
        KeyRow{"CtrlH", "abc", {ctrl(XK_h)}, "ab|"},
        KeyRow{"Delete", "abc", {{XK_Left}, {XK_Left}, {XK_Delete}}, "a|c"},
        KeyRow{"CtrlD", "abc", {{XK_Left}, {XK_Left}, ctrl(XK_d)}, "a|c"},
        KeyRow{"CtrlDeleteToTheNextBreak", WORDS, {{XK_Home}, ctrl(XK_Delete)}, "|def.ghi"},
        KeyRow{"AltDToTheNextBreak", WORDS, {{XK_Home}, alt(XK_d)}, "|def.ghi"},
        KeyRow{"LeftAndRight", "abc", {{XK_Left}, {XK_Left}, {XK_Right}}, "ab|c"},
        KeyRow{"LeftStopsAtTheStart", "ab", {{XK_Left}, {XK_Left}, {XK_Left}}, "|ab"},
        KeyRow{"RightStopsAtTheEnd", "ab", {{XK_Right}}, "ab|"},
        KeyRow{"LeftCrossesANewline", "ab\ncd", {{XK_Left}, {XK_Left}, {XK_Left}}, "ab|\ncd"},
        KeyRow{"CtrlLeftAfterTheBreak", WORDS, {ctrl(XK_Left)}, "abc def.|ghi"},
        KeyRow{"CtrlLeftTwice", WORDS, {ctrl(XK_Left), ctrl(XK_Left)}, "abc |def.ghi"},
        KeyRow{"CtrlRight", WORDS, {{XK_Home}, ctrl(XK_Right)}, "abc |def.ghi"},
        KeyRow{
            "CtrlRightTwice", WORDS, {{XK_Home}, ctrl(XK_Right), ctrl(XK_Right)}, "abc def.|ghi"},
        KeyRow{"AltBAndAltF", WORDS, {alt(XK_b), alt(XK_b), alt(XK_f)}, "abc def.|ghi"},
        KeyRow{"BreaksAtColonDashCommaTabNewline",
               "a:b-c,d\te\nf",
               {ctrl(XK_Left), ctrl(XK_Left), ctrl(XK_Left), ctrl(XK_Left), ctrl(XK_Left)},
               "a:|b-c,d\te\nf"},
        KeyRow{"HomeGoesToTheWholeTextsStart", LINES, {{XK_Home}}, "|" + LINES},
        KeyRow{"CtrlA", LINES, {ctrl(XK_a)}, "|" + LINES},
        KeyRow{"EndGoesToTheWholeTextsEnd", LINES, {{XK_Home}, {XK_End}}, LINES + "|"},
        KeyRow{"CtrlE", LINES, {{XK_Home}, ctrl(XK_e)}, LINES + "|"},
        KeyRow{"ShiftLeftSelects", "abcd", {shift(XK_Left), shift(XK_Left)}, "ab|"},
        KeyRow{"ShiftRightSelects", "abcd", {{XK_Home}, shift(XK_Right), shift(XK_Right)}, "|cd"},
        KeyRow{"ShiftUpSelectsToTheLineAbove", "ab\ncd", {shift(XK_Up)}, "ab|"},
        KeyRow{"ShiftDownSelectsToTheLineBelow", "ab\ncd", {{XK_Up}, shift(XK_Down)}, "ab|"},
        KeyRow{"PageUpLetsTheSelectionGo", "abcd", {shift(XK_Left), {XK_Prior}}, "abc|d"},
        KeyRow{"PageDownLetsTheSelectionGo", "abcd", {shift(XK_Left), {XK_Next}}, "abc|d"},
        KeyRow{"CtrlUErasesAll", LINES, {{XK_Up}, ctrl(XK_u)}, "|"},
        KeyRow{"CtrlKToTheWholeTextsEnd", LINES, {{XK_Up}, {XK_Up}, ctrl(XK_k)}, "one|"},
        KeyRow{"OtherCtrlKeysDoNothing",
               "ab",
               {ctrl(XK_z), ctrl(XK_m), ctrl(XK_j), ctrl(XK_b)},
               "ab|"},
        KeyRow{"OtherAltKeysDoNothing", "ab", {alt(XK_x), alt(XK_q)}, "ab|"},
        // Up and Down keep the column the caret had, through a shorter line.
        KeyRow{"UpKeepsTheColumn",
               "abcdef\nabcdef",
               {{XK_Left}, {XK_Left}, {XK_Up}},
               "abcd|ef\nabcdef"},
        KeyRow{"UpThroughAShortLineKeepsTheColumn",
               "abcdef\nab\nabcdef",
               {{XK_Left}, {XK_Up}, {XK_Up}},
               "abcde|f\nab\nabcdef"},
        KeyRow{"UpOnAShortLineGoesToItsEnd",
               "abcdef\nab\nabcdef",
               {{XK_Left}, {XK_Up}},
               "abcdef\nab|\nabcdef"},
        KeyRow{"DownKeepsTheColumn",
               "abcdef\nabcdef",
               {{XK_Home}, {XK_Right}, {XK_Right}, {XK_Down}},
               "abcdef\nab|cdef"},
        KeyRow{"CtrlPAndCtrlN",
               "abc\nabc\nabc",
               {{XK_Left}, ctrl(XK_p), ctrl(XK_p), ctrl(XK_n)},
               "abc\nab|c\nabc"},
        KeyRow{"UpOnTheFirstLineDoesNothing", "abc", {{XK_Left}, {XK_Up}}, "ab|c"},
        KeyRow{"DownOnTheLastLineDoesNothing",
               "abc\nabc",
               {{XK_Home}, {XK_Down}, {XK_Down}},
               "abc\n|abc"},
        // Pressed alone, Shift, Ctrl and Alt leave the selection, which "x" then replaces.
        KeyRow{
            "ShiftAloneKeepsTheSelection", "abcd", {shift(XK_Left), {XK_Shift_L}, {XK_x}}, "abcx|"},
        KeyRow{"CtrlAloneKeepsTheSelection",
               "abcd",
               {shift(XK_Left), {XK_Control_L}, {XK_Control_R}, {XK_x}},
               "abcx|"},
        KeyRow{"AltAloneKeepsTheSelection", "abcd", {shift(XK_Left), {XK_Alt_L}, {XK_x}}, "abcx|"},
        KeyRow{"ACapitalReplacesTheSelection",
               "abcd",
               {shift(XK_Left), shift(XK_Left), {XK_Q}},
               "abQ|"}),
    caseName<KeyRow>);

// ---------------------------------------------------------------------------------------------
// Focus, the live variable and the callback

TEST(TextBoxFocusTest, TabIntoItSelectsAllTabOutLeavesTheTextAndShiftTabComesBack) {
    BoxWindow w;
    w.setText("keep me");
    w.x.click(w.xWindow, w.prev->x_abs + 5, w.prev->y_abs + 5);
    ASSERT_TRUE(w.focusOn(w.prev));
    w.x.key(XK_Tab);
    ASSERT_TRUE(w.focusOn(w.box)) << "Tab did not come to the box";
    EXPECT_EQ(w.box->sel_start, 7);
    EXPECT_EQ(w.box->insertion_pt, 0) << "the caret at the start";
    w.x.key(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.next)) << "Tab did not leave the box";
    EXPECT_TRUE(w.shows("keep me")) << "Tab changed the text";
    w.x.shiftKey(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.box)) << "Shift+Tab did not come back to the box";
    w.x.shiftKey(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.prev)) << "Shift+Tab did not leave the box";
    EXPECT_TRUE(w.shows("keep me"));
    EXPECT_EQ(boxCalls, 0);
    // Focused by Tab, a key replaces the whole text.
    w.x.key(XK_Tab);
    ASSERT_TRUE(w.focusOn(w.box));
    w.x.type("x");
    EXPECT_TRUE(w.shows("x"));
}

TEST(TextBoxFocusTest, ADisabledBoxLeavesTheTabOrder) {
    BoxWindow w;
    w.box->disable();
    w.x.click(w.xWindow, w.prev->x_abs + 5, w.prev->y_abs + 5);
    ASSERT_TRUE(w.focusOn(w.prev));
    w.x.key(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.next)) << "Tab stopped at the disabled box";
    w.box->enable();
    w.x.shiftKey(XK_Tab);
    EXPECT_TRUE(w.focusOn(w.box)) << "the box enabled again is not in the Tab order";
}

struct LeaveRow {
    const char *name;
    void (*leave)(BoxWindow &);
};

std::ostream &operator<<(std::ostream &out, const LeaveRow &r) {
    return out << r.name;
}

class TextBoxLeaveTest : public testing::TestWithParam<LeaveRow> {};

TEST_P(TextBoxLeaveTest, TheLiveVariableTakesTheTextAndTheCallbackRunsIfItChanged) {
    BoxWindow w;
    w.clickAtEnd();
    ASSERT_TRUE(w.focusOn(w.box));
    w.x.type("ab\ncd");
    ASSERT_TRUE(w.shows("ab\ncd"));
    EXPECT_EQ(w.live, "");
    EXPECT_EQ(boxCalls, 0);
    GetParam().leave(w);
    EXPECT_TRUE(w.pumpUntil([&] { return w.live == "ab\ncd"; })) << "live: \"" << w.live << "\"";
    EXPECT_TRUE(w.pumpUntil([&] { return boxCalls == 1; })) << boxCalls << " callbacks";
    EXPECT_EQ(textInCallback, "ab\ncd");
    EXPECT_NE(w.focused(), w.box);
    // In and out again with nothing changed: no callback.
    w.clickAtEnd();
    ASSERT_TRUE(w.focusOn(w.box));
    GetParam().leave(w);
    w.settle();
    EXPECT_EQ(boxCalls, 1) << "an unchanged text ran the callback";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TextBoxLeaveTest,
    testing::Values(LeaveRow{"Escape", [](BoxWindow &w) { w.x.key(XK_Escape); }},
                    LeaveRow{"Tab", [](BoxWindow &w) { w.x.key(XK_Tab); }},
                    LeaveRow{"ClickOnAnotherControl", [](BoxWindow &w) { w.settle(); }}),
    caseName<LeaveRow>);

TEST(TextBoxValueTest, SetTextAndSyncLiveRunNoCallback) {
    BoxWindow w;
    w.box->set_text("from code");
    EXPECT_EQ(w.live, "from code") << "set_text leaves the live variable";
    EXPECT_EQ(w.box->get_text(), "from code");
    w.live = "from the program";
    EXPECT_EQ(w.box->get_text(), "from code") << "read without sync_live";
    w.glui->sync_live();
    EXPECT_TRUE(w.shows("from the program"));
    w.settle();
    EXPECT_EQ(boxCalls, 0);
}

// No length limit: 400 typed characters are all kept.
TEST(TextBoxValueTest, FourHundredTypedCharactersAreKept) {
    BoxWindow w;
    w.clickAtEnd();
    ASSERT_TRUE(w.focusOn(w.box));
    std::string typed;
    for (int i = 0; i < 400; ++i)
        typed += (char)('a' + i % 26);
    w.x.type(typed);
    w.x.key(XK_Escape);
    EXPECT_TRUE(w.pumpUntil([&] { return w.live == typed; }))
        << w.live.size() << " characters kept";
    EXPECT_GT(w.box->num_lines, 8);
}

TEST(TextBoxValueTest, ConstructedWithTheLiveVariablesText) {
    std::string text = "first\nsecond";
    GLUI_TextBox *box = nullptr;
    BoxWindow w([&](GLUI *glui, BoxWindow &) { box = new GLUI_TextBox(glui, text); });
    EXPECT_EQ(box->get_text(), "first\nsecond");
    EXPECT_EQ(box->num_lines, 2);
}

// ---------------------------------------------------------------------------------------------
// Where GLUI goes wrong

// Up and Down keep the caret's column wherever the box stands in its window (GLUI's work only
// near its window's top).
TEST(TextBoxUpDownTest, WorkWhereverTheBoxStands) {
    for (int above : {0, 1, 10}) {
        BoxWindow w(above);
        w.setText("abcdef\nabcdef\nabcdef");
        w.clickAtEnd();
        ASSERT_TRUE(w.focusOn(w.box));
        w.press({{XK_Left}, {XK_Left}, {XK_Up}, {XK_Up}, {XK_Down}});
        w.x.type("|");
        EXPECT_TRUE(w.shows("abcdef\nabcd|ef\nabcdef")) << "the box at y " << w.box->y_abs;
    }
}

// Focused by Tab, with no click before, Up and Down work too.
TEST(TextBoxUpDownTest, WorkAfterFocusByTab) {
    BoxWindow w;
    w.setText("ab\ncd");
    w.x.click(w.xWindow, w.prev->x_abs + 5, w.prev->y_abs + 5);
    w.x.key(XK_Tab);
    ASSERT_TRUE(w.focusOn(w.box));
    w.press({{XK_Down}, {XK_Right}});
    w.x.type("|");
    EXPECT_TRUE(w.shows("ab\nc|d"));
}

// The caret's bar: its pure black pixels in the box's inside (the text is (1, 1, 1)).
int caretPixels(const Image &image, const GLUI_Control *box) {
    return countColour(image, box->x_abs + 2, box->y_abs + 3, box->x_abs + box->w - 2,
                       box->y_abs + box->h - 1, Rgb{0, 0, 0});
}

// The view scrolls with the caret at once: after each key the caret is drawn in the box.
TEST(TextBoxViewTest, TheCaretIsAlwaysInView) {
    BoxWindow w;
    w.clickAtEnd();
    ASSERT_TRUE(w.focusOn(w.box));
    for (int line = 1; line <= 11; ++line) {
        w.x.type(std::to_string(line) + "\n");
        const int visible = w.box->visible_lines;
        const Image image =
            w.grabWhen([&](const Image &im) { return caretPixels(im, w.box) == 24; });
        EXPECT_EQ(caretPixels(image, w.box), 24) << "after line " << line << " and Return";
        EXPECT_GE(w.box->curr_line, w.box->start_line);
        EXPECT_LT(w.box->curr_line, w.box->start_line + visible);
    }
    EXPECT_EQ(w.box->start_line, 11 - 7);
    // Back up to the top, one line at a time.
    w.press({{XK_Up}, {XK_Up}, {XK_Up}, {XK_Up}, {XK_Up}, {XK_Up}, {XK_Up}, {XK_Up}, {XK_Up}});
    EXPECT_TRUE(w.pumpUntil([&] { return w.box->curr_line == 2; }));
    EXPECT_EQ(w.box->start_line, 2);
    const Image image = w.grabWhen([&](const Image &im) { return caretPixels(im, w.box) == 24; });
    EXPECT_EQ(caretPixels(image, w.box), 24) << "after Up";
}

TEST(TextBoxViewTest, SetStartLineShowsThatLineFirst) {
    BoxWindow w;
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "line" + std::to_string(i) + "\n";
    w.setText(text);
    w.box->set_start_line(3);
    EXPECT_EQ(w.box->start_line, 3);
    // The view's top line is now "line3": a click there puts the caret before it.
    w.clickAt(5, 10);
    w.x.type("|");
    EXPECT_TRUE(w.shows(text.substr(0, 18) + "|" + text.substr(18)));
}

// Shift, Ctrl or Alt pressed alone leaves every text field's selection alone: a key typed
// then replaces it. Each field's text is selected, by Tab or by Shift+Home.
struct FieldRow {
    const char *name;
    KeySym modifier;
};

std::ostream &operator<<(std::ostream &out, const FieldRow &r) {
    return out << r.name;
}

class ModifierAloneTest : public testing::TestWithParam<FieldRow> {};

TEST_P(ModifierAloneTest, EveryTextFieldKeepsItsSelection) {
    std::string text = "old";
    int intValue = 123;
    float floatValue = 4.5f;
    GLUI_EditText *edit = nullptr;
    GLUI_Spinner *intSpinner = nullptr, *floatSpinner = nullptr;
    BoxWindow w([&](GLUI *glui, BoxWindow &b) {
        b.prev = glui->add_button("Prev");
        edit = glui->add_edittext("Txt", text);
        intSpinner = glui->add_spinner("SpI", GLUI_SPINNER_INT, &intValue);
        floatSpinner = glui->add_spinner("SpF", GLUI_SPINNER_FLOAT, &floatValue);
        b.box = new GLUI_TextBox(glui, b.live);
        b.next = glui->add_button("Next");
    });
    w.box->set_text("old");
    // Tab from "Prev" selects each field's whole text in turn (a spinner: its arrows first).
    w.x.click(w.xWindow, w.prev->x_abs + 5, w.prev->y_abs + 5);
    ASSERT_TRUE(w.focusOn(w.prev));
    // The spinners' typed text is taken on Return.
    const struct {
        GLUI_Control *control;
        int tabs;
        const char *typed;
        std::function<bool()> replaced;
    } fields[] = {
        {edit, 1, "x", [&] { return std::string(edit->get_text()) == "x"; }},
        {intSpinner, 2, "7\n", [&] { return intSpinner->get_int_val() == 7; }},
        {floatSpinner, 2, "8\n", [&] { return floatSpinner->get_float_val() == 8.0f; }},
        {w.box, 1, "x", [&] { return w.box->get_text() == "x"; }},
    };
    for (const auto &field : fields) {
        for (int i = 0; i < field.tabs; ++i)
            w.x.key(XK_Tab);
        ASSERT_TRUE(w.focusOn(field.control)) << field.control->get_name();
        w.x.key(GetParam().modifier);
        w.x.type(field.typed);
        EXPECT_TRUE(w.pumpUntil(field.replaced))
            << field.control->get_name() << " holds \"" << field.control->get_text() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, ModifierAloneTest,
                         testing::Values(FieldRow{"ShiftL", XK_Shift_L},
                                         FieldRow{"ShiftR", XK_Shift_R},
                                         FieldRow{"ControlL", XK_Control_L},
                                         FieldRow{"ControlR", XK_Control_R},
                                         FieldRow{"AltL", XK_Alt_L}),
                         caseName<FieldRow>);

} // namespace
