// End to end: glui_probe, one of each control, worked from outside with real pointer and key
// events (XTest) on the test's private Xvfb. Each case runs the program twice over, once with
// the controls made by the add_* functions and once by the constructors, and reads what it
// prints: every callback with the live variables, and each control's x_abs, y_abs, w and h,
// which are checked against GLUI's measured layout.
#include "glui_probe.h"
#include "probe_output.h"

#include <testsupport/glui_controls_measured.h>
#include <testsupport/testsupport.h>

#include <X11/keysym.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::GluiRect;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::waitUntil;

// One callback line: the id and the live variables then.
struct Callback {
    int id = 0;
    int check = 0, intValue = 0, spinInt = 0, radio = 0, list = 0;
    float floatValue = 0, spinFloat = 0, x = 0, y = 0, z = 0;
    std::string text;
};

std::optional<Callback> parseCallback(const std::string &line) {
    Callback c;
    int textAt = -1;
    if (std::sscanf(line.c_str(),
                    "callback %d check=%d int=%d float=%f spinI=%d spinF=%f radio=%d list=%d "
                    "x=%f y=%f z=%f text=%n",
                    &c.id, &c.check, &c.intValue, &c.floatValue, &c.spinInt, &c.spinFloat, &c.radio,
                    &c.list, &c.x, &c.y, &c.z, &textAt) != 11 ||
        textAt < 0)
        return std::nullopt;
    c.text = line.substr(static_cast<size_t>(textAt));
    return c;
}

enum class Form { ADD, CONSTRUCTORS };

void PrintTo(Form form, std::ostream *out) {
    *out << (form == Form::ADD ? "add_*" : "constructors");
}

std::string formName(const testing::TestParamInfo<Form> &info) {
    return info.param == Form::ADD ? "Add" : "Constructors";
}

class ProbeTest : public testing::TestWithParam<Form> {
  protected:
    void SetUp() override {
        std::vector<std::string> args = extraArgs();
        if (GetParam() == Form::CONSTRUCTORS)
            args.push_back("--constructors");
        program = testsupport::startProgram(GLUI_PROBE_EXE, args);
        auto found = x.findWindow("GLUI probe", 20s);
        ASSERT_TRUE(found) << "no window titled GLUI probe; output:\n" << program.output();
        window = *found;
        ASSERT_TRUE(waitUntil([&] { return readLayout(); }, 20s)) << "no layout printed; output:\n"
                                                                  << program.output();
        // Ready once the panel is drawn down to the window's bottom and across its width; the
        // layout is final then.
        ASSERT_TRUE(waitUntil([&] { return drawnPanel(); }, 20s)) << "the panel was never drawn";
        ASSERT_TRUE(readLayout());
        // Keys go to the window under the pointer: over the panel, below every control.
        const GluiRect last = rect("PanelNone");
        x.moveTo(window, last.x, last.y + last.h + 40);
    }
    void TearDown() override {
        program.kill();
        program.waitExit(5s);
    }
    virtual std::vector<std::string> extraArgs() const { return {}; }

    std::vector<std::string> lines() const { return probeLines(program.output()); }
    // The last complete layout block printed; false while there is none.
    bool readLayout() { return readProbeLayout(program.output(), layout); }
    // Where GLUI's layout puts the control (ReportsGluisLayout checks that ours does).
    static GluiRect measured(const std::string &name) {
        for (const auto &row : testsupport::GLUI_LAYOUT_ROWS)
            if (row.name == name)
                return row.layout;
        ADD_FAILURE() << "no measured row " << name;
        return {};
    }
    GluiRect rect(const std::string &name) const { return probeRect(layout, name); }

    bool drawnPanel() {
        const Image image = x.grab(window);
        // Across the whole width the panel takes: the sub-window grows as it is built, and
        // the server may show its last width a few frames after the first.
        return !image.empty() && image.at(3, image.height - 4) == PANEL_FACE &&
               image.at(testsupport::GLUI_ALL_CONTROLS_W - 3, image.height - 4) == PANEL_FACE;
    }

    std::vector<Callback> callbacks() const {
        std::vector<Callback> all;
        for (const std::string &line : lines())
            if (auto c = parseCallback(line))
                all.push_back(*c);
        return all;
    }
    // Waits for the callback after the first `seen`, and fails unless it is the only one since.
    std::optional<Callback> nextCallback(size_t seen) {
        std::vector<Callback> all;
        if (!waitUntil([&] { return (all = callbacks()).size() > seen; }, 20s)) {
            ADD_FAILURE() << "no callback; output:\n" << program.output();
            return std::nullopt;
        }
        return all[seen];
    }

    // Clicks "Btn" and waits for its callback: every callback before has run. Returns how
    // many have run, that one with them.
    size_t settle() {
        const size_t before = callbacks().size();
        clickCentre("Button");
        std::vector<Callback> all;
        if (!waitUntil(
                [&] { return (all = callbacks()).size() > before && all.back().id == BUTTON; },
                20s))
            ADD_FAILURE() << "no callback of Btn; output:\n" << program.output();
        return all.size();
    }
    void clickAt(const GluiRect &r, int dx, int dy) { x.click(window, r.x + dx, r.y + dy); }
    void clearField(const std::string &name);
    // Waits for the list box's menu to be shown; fails the test if it is not.
    std::optional<struct OpenMenu> waitForMenu();
    // Empties the field, types text and Return; the callback after the first `seen`.
    std::optional<Callback> enter(const std::string &field, const std::string &typed, size_t seen);
    void clickCentre(const std::string &name) {
        const GluiRect r = rect(name);
        clickAt(r, r.w / 2, r.h / 2);
    }

    static constexpr Rgb PANEL_FACE{192, 192, 192};
    static constexpr Rgb SCENE{51, 76, 102}; // glui_probe's clear colour

    testsupport::XSession x;
    testsupport::ChildProcess program;
    Window window = 0;
    std::map<std::string, GluiRect> layout;
};

INSTANTIATE_TEST_SUITE_P(BothForms, ProbeTest, testing::Values(Form::ADD, Form::CONSTRUCTORS),
                         formName);

// ---- Layout ----

TEST_P(ProbeTest, ReportsGluisLayout) {
    for (const auto &row : testsupport::GLUI_LAYOUT_ROWS) {
        const std::string name = row.name;
        // The spinner's own field is no public control of ours; add_separator and add_column
        // give no control to read.
        if (name == "IntSpinnerEditText" ||
            (GetParam() == Form::ADD && (name == "Separator" || name == "Column")))
            continue;
        if (name == "Column") {
            // GLUI reports the column as high as the tallest column, which here is the first,
            // shorter than GLUI's probe's: it held more below its panels.
            const GluiRect c = rect(name), last = rect("PanelNone");
            EXPECT_EQ((GluiRect{c.x, c.y, c.w, last.y + last.h + testsupport::GLUI_PANEL_MARGIN}),
                      (GluiRect{row.layout.x, row.layout.y, row.layout.w, c.y + c.h}));
            continue;
        }
        EXPECT_EQ(rect(name), row.layout) << name;
    }

    // The translations centred in the two columns after the first (each as wide as they are,
    // and 6), X and Y 3 apart, Z at the top of the next column.
    using testsupport::GLUI_TRANSLATION_H;
    using testsupport::GLUI_TRANSLATION_W;
    const GluiRect column = measured("Column");
    const int inset = (column.w - GLUI_TRANSLATION_W) / 2;
    const int nextColumnX = column.x + column.w + testsupport::GLUI_COLUMN_GAP;
    EXPECT_EQ(rect("TranslationX"),
              (GluiRect{column.x + inset, column.y, GLUI_TRANSLATION_W, GLUI_TRANSLATION_H}));
    EXPECT_EQ(
        rect("TranslationY"),
        (GluiRect{column.x + inset, column.y + GLUI_TRANSLATION_H + testsupport::GLUI_CONTROL_GAP,
                  GLUI_TRANSLATION_W, GLUI_TRANSLATION_H}));
    EXPECT_EQ(rect("TranslationZ"),
              (GluiRect{nextColumnX + inset, column.y, GLUI_TRANSLATION_W, GLUI_TRANSLATION_H}));

    // The sub-window as wide as GLUI's with these three columns: the scene starts right of it.
    // The sub-window grows as the panel is built, and the server may show the last width a
    // little after the first frame: wait for it to reach the width, then check both sides.
    const int w = testsupport::GLUI_ALL_CONTROLS_W;
    Image image;
    waitUntil(
        [&] {
            image = x.grab(window);
            return !image.empty() && image.at(w - 1, 300) != SCENE;
        },
        20s);
    EXPECT_NE(image.at(w - 1, 300), SCENE) << "the sub-window is narrower than " << w;
    EXPECT_EQ(image.at(w, 300), SCENE) << "the sub-window is wider than " << w;
}

// Rows of the look where a pixel tells: the separator's two rows, the column's bar.
TEST_P(ProbeTest, DrawsTheSeparatorsRowsAndTheColumnsBar) {
    const Image image = x.grab(window);
    const GluiRect sep = measured("Separator");
    const int mid = sep.x + sep.w / 2;
    EXPECT_EQ(image.at(mid, sep.y + testsupport::GLUI_SEPARATOR_GREY_DY), (Rgb{128, 128, 128}));
    EXPECT_EQ(image.at(mid, sep.y + testsupport::GLUI_SEPARATOR_WHITE_DY), (Rgb{255, 255, 255}));
    EXPECT_EQ(image.at(mid, sep.y + testsupport::GLUI_SEPARATOR_GREY_DY - 1), PANEL_FACE);
    EXPECT_EQ(image.at(mid, sep.y + testsupport::GLUI_SEPARATOR_WHITE_DY + 1), PANEL_FACE);

    // The bar runs from the top margin down the tallest column, this probe's first.
    const GluiRect last = rect("PanelNone");
    for (int y : {testsupport::GLUI_COLUMN_BAR_FROM_Y, 100, last.y + last.h}) {
        EXPECT_EQ(image.at(testsupport::GLUI_COLUMN_BAR_GREY_X, y), (Rgb{128, 128, 128})) << y;
        EXPECT_EQ(image.at(testsupport::GLUI_COLUMN_BAR_WHITE_X, y), (Rgb{255, 255, 255})) << y;
    }
}

// ---- Look ----

// GLUI's own drawing of the left sub-window: this probe, with no options, built against GLUI
// 2.37 and taken a few seconds after start.
constexpr int PROBE_WIDTH = testsupport::GLUI_ALL_CONTROLS_W, PROBE_HEIGHT = 600;
// Each channel within this many levels of GLUI's, in at least this share of the pixels.
constexpr int LOOK_TOLERANCE = 8;
constexpr double LOOK_LEAST_EQUAL = 0.999;

TEST_P(ProbeTest, LeftSubWindowLooksAsGluiDrawsIt) {
    const Image reference = Image::readPng(GLUI_PROBE_REFERENCE);
    ASSERT_FALSE(reference.empty()) << "cannot read " << GLUI_PROBE_REFERENCE;
    ASSERT_EQ(reference.width, PROBE_WIDTH);
    ASSERT_EQ(reference.height, PROBE_HEIGHT);
    // The best of a few seconds: a frame caught half copied (Wine) would count as different.
    Image panel;
    testsupport::Likeness best;
    waitUntil(
        [&] {
            const Image now = x.grab(window).crop(0, 0, PROBE_WIDTH, PROBE_HEIGHT);
            const testsupport::Likeness next =
                testsupport::compareWithReference(now, reference, LOOK_TOLERANCE);
            if (panel.empty() || next.equal > best.equal) {
                best = next;
                panel = now;
            }
            return best.share() >= LOOK_LEAST_EQUAL;
        },
        5s);
    // Kept for whoever looks into a failure; each case runs in a process of its own.
    const std::string kept =
        testing::TempDir() + "glui_probe_look." + std::to_string(getpid()) + ".png";
    char share[16];
    std::snprintf(share, sizeof share, "%.2f%%", 100.0 * best.share());
    EXPECT_GE(best.share(), LOOK_LEAST_EQUAL)
        << share << " of the sub-window's pixels equal GLUI's (each channel within "
        << LOOK_TOLERANCE << " levels); the others:" << best.differences
        << "\nthe sub-window as it showed: " << (panel.writePng(kept) ? kept : "(not written)");
    std::printf("the sub-window equals GLUI's in %s of its pixels\n", share);
}

// ---- Gestures ----

TEST_P(ProbeTest, ButtonsRunTheirCallbackOnAReleaseInside) {
    const struct {
        const char *name;
        int id;
    } buttons[] = {{"Button", BUTTON},
                   {"PanelEmbossedButton", BUTTON_EMBOSSED},
                   {"PanelRaisedButton", BUTTON_RAISED},
                   {"PanelNoneButton", BUTTON_NONE}};
    size_t seen = 0;
    for (const auto &b : buttons) {
        clickCentre(b.name);
        auto c = nextCallback(seen++);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->id, b.id) << b.name;
    }
    // Pressed, then released outside: nothing, as the next callback (the check box's) shows.
    const GluiRect button = rect("Button");
    x.drag(window, button.x + 10, button.y + 10, button.x + 10, button.y + 60);
    clickCentre("Checkbox");
    auto c = nextCallback(seen);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, CHECKBOX);
}

TEST_P(ProbeTest, CheckBoxTogglesOnItsBoxAndItsLabel) {
    const GluiRect box = rect("Checkbox");
    clickAt(box, testsupport::GLUI_CHECKBOX_BOX_DX + 6, 6);
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, CHECKBOX);
    EXPECT_EQ(c->check, 1);
    clickAt(box, testsupport::GLUI_CHECKBOX_LABEL_DX + 4, 6);
    c = nextCallback(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->check, 0);
}

// ---- Edit texts ----

std::optional<Callback> ProbeTest::enter(const std::string &field, const std::string &typed,
                                         size_t seen) {
    clearField(field);
    x.type(typed);
    x.key(XK_Return);
    return nextCallback(seen);
}

// Clicks into the field's box, at its right end, and empties it.
void ProbeTest::clearField(const std::string &name) {
    const GluiRect r = rect(name);
    clickAt(r, testsupport::GLUI_EDITTEXT_BOX_TO - 4, r.h / 2);
    x.key(XK_End);
    for (int i = 0; i < 12; ++i)
        x.key(XK_BackSpace);
}

TEST_P(ProbeTest, EditTextTakesTheTextOnReturnTabAndAClickElsewhere) {
    clearField("EditText");
    x.type("abc");
    x.key(XK_Return);
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, EDIT_TEXT);
    EXPECT_EQ(c->text, "abc");

    // Unchanged: no callback, as the next one (the button's) shows.
    x.key(XK_Return);
    clickCentre("Button");
    c = nextCallback(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, BUTTON);

    // Tab takes it, and moves on to the INT field with its text selected: typing replaces it.
    const GluiRect r = rect("EditText");
    clickAt(r, testsupport::GLUI_EDITTEXT_BOX_TO - 4, r.h / 2);
    x.key(XK_End);
    x.type("d\t12\n");
    c = nextCallback(2);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, EDIT_TEXT);
    EXPECT_EQ(c->text, "abcd");
    c = nextCallback(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, EDIT_INT);
    EXPECT_EQ(c->intValue, 12);

    // A click elsewhere takes it, and Escape does too.
    clickAt(r, testsupport::GLUI_EDITTEXT_BOX_TO - 4, r.h / 2);
    x.type("e");
    clickCentre("StaticText");
    c = nextCallback(4);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "abcde");
    clickAt(r, testsupport::GLUI_EDITTEXT_BOX_TO - 4, r.h / 2);
    x.type("f");
    x.key(XK_Escape);
    c = nextCallback(5);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "abcdef");

    // After Return the field keeps the focus, its text selected, and any typed key replaces
    // the selection, shifted ones too.
    clickAt(r, testsupport::GLUI_EDITTEXT_BOX_TO - 4, r.h / 2);
    x.key(XK_End);
    x.type("g\nQ%\n");
    c = nextCallback(6);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "abcdefg");
    c = nextCallback(7);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "Q%");
}

// The add_* form binds the text field to a char buffer, which takes 299 characters and the
// NUL; the constructors' form to a std::string, which takes any length.
TEST_P(ProbeTest, EditTextTakesAsMuchAsItsLiveVariableHolds) {
    const std::string typed(310, 'w');
    auto c = enter("EditText", typed, 0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, EDIT_TEXT);
    const size_t expected =
        GetParam() == Form::ADD ? size_t(testsupport::GLUI_CHAR_LIVE_VAR_MAX) : typed.size();
    EXPECT_EQ(c->text, std::string(expected, 'w'));
}

// Each row typed into an emptied field and taken with Return; each gives a value other than
// the row's before it, so each runs the callback.
TEST_P(ProbeTest, IntAndFloatEditTextsFilterAndReadWhatIsTyped) {
    size_t seen = 0;
    for (const auto &row : testsupport::GLUI_INT_ENTRIES) {
        auto c = enter("EditTextInt", row.typed, seen++);
        ASSERT_TRUE(c) << row;
        EXPECT_EQ(c->id, EDIT_INT) << row;
        EXPECT_EQ(c->intValue, row.value) << row;
    }
    for (const auto &row : testsupport::GLUI_FLOAT_ENTRIES) {
        auto c = enter("EditTextFloat", row.typed, seen++);
        ASSERT_TRUE(c) << row;
        EXPECT_EQ(c->id, EDIT_FLOAT) << row;
        EXPECT_FLOAT_EQ(c->floatValue, row.value) << row;
    }
}

// ---- Int spinner ----

TEST_P(ProbeTest, IntSpinnerStepsByOneAClickAndTakesTypedNumbers) {
    const GluiRect r = rect("IntSpinner");
    const int arrowX =
        (testsupport::GLUI_SPINNER_ARROWS_FROM + testsupport::GLUI_SPINNER_ARROWS_TO) / 2;
    size_t seen = 0;
    for (int expected : {1, 2, 3}) {
        clickAt(r, arrowX, testsupport::GLUI_SPINNER_ARROWS_TOP + 3);
        auto c = nextCallback(seen++);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->id, SPINNER_INT);
        EXPECT_EQ(c->spinInt, expected);
    }
    clickAt(r, arrowX, testsupport::GLUI_SPINNER_ARROWS_BOTTOM - 3);
    auto c = nextCallback(seen++);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->spinInt, 2);

    // Focused by that click: Up and Down step it.
    x.key(XK_Up);
    c = nextCallback(seen++);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->spinInt, 3);

    // Its field takes typing as an INT edit text does, with the spinner's id.
    c = enter("IntSpinner", "4.2", seen++);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, SPINNER_INT);
    EXPECT_EQ(c->spinInt, 42);
}

// ---- Radio group ----

TEST_P(ProbeTest, RadioGroupTakesTheIndexOfTheButtonClicked) {
    const auto button = [&](int i) { return rect("RadioButton" + std::to_string(i)); };
    // The label, the circle; then the selected one again and right of the 39 px, which do
    // nothing, as the next callback (the check box's) shows.
    clickAt(button(1), testsupport::GLUI_RADIOBUTTON_LABEL_DX + 4, 6);
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, RADIO);
    EXPECT_EQ(c->radio, 1);
    clickAt(button(0), testsupport::GLUI_RADIOBUTTON_CIRCLE_DX + 6, 8);
    c = nextCallback(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->radio, 0);
    clickAt(button(0), testsupport::GLUI_RADIOBUTTON_CIRCLE_DX + 6, 8);
    clickAt(button(2), testsupport::GLUI_RADIOBUTTON_W + 6, 6);
    clickCentre("Checkbox");
    c = nextCallback(2);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, CHECKBOX);
    EXPECT_EQ(c->radio, 0);
}

// ---- List box ----

// freeglut's pop-up menu of the list box's items, open on the screen; its middle of item i.
struct OpenMenu {
    testsupport::XSession::Geometry at;
    int items;
    int itemX() const { return at.x + at.width / 2; }
    int itemY(int i) const {
        const int border = 2, entry = (at.height - 2 * border) / items;
        return at.y + border + i * entry + entry / 2;
    }
};

std::optional<OpenMenu> ProbeTest::waitForMenu() {
    auto menu = x.findWindow("freeglut menu", 20s);
    if (!menu || !waitUntil([&] { return x.viewable(*menu); }, 20s)) {
        ADD_FAILURE() << "no menu opened";
        return std::nullopt;
    }
    return OpenMenu{x.geometry(*menu), 3};
}

TEST_P(ProbeTest, ListBoxGivesTheIdOfTheItemChosenInItsMenu) {
    const GluiRect r = rect("Listbox");
    const int boxX = testsupport::GLUI_LISTBOX_BOX_FROM + 8;
    // A click on the box opens the menu; a click on an item chooses it.
    clickAt(r, boxX, r.h / 2);
    auto menu = waitForMenu();
    ASSERT_TRUE(menu);
    x.moveTo(x.root(), menu->itemX(), menu->itemY(1));
    x.press(1);
    x.release(1);
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, LISTBOX);
    EXPECT_EQ(c->list, 20);

    if (!testsupport::programLauncher().empty())
        GTEST_SKIP() << "press, drag and release is not checked through a launcher: Wine's X11 "
                        "driver gives the moves and the release to the window of the press, as "
                        "X's implicit grab does, where Windows gives them to the menu under the "
                        "pointer";
    // Pressed on the box, dragged onto an item and released there: that item.
    x.moveTo(window, r.x + boxX, r.y + r.h / 2);
    x.press(1);
    menu = waitForMenu();
    ASSERT_TRUE(menu);
    x.moveTo(x.root(), menu->itemX(), menu->itemY(2));
    x.release(1);
    c = nextCallback(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->list, 30);
}

// Whether every window freeglut has made for a menu is unmapped.
bool noMenuShows(testsupport::XSession &x) {
    auto menu = x.findWindow("freeglut menu", 0s);
    return !menu || !x.viewable(*menu);
}

// A press and a release on the box and a move away, all read in one go, as a fast hand (or a
// loaded machine) gives them. freeglut opens the menu where the pointer went, up and left of
// the box, over the radio button R1. Whatever the menu makes of the clicks that follow, once
// it is done R1 takes a click, and no menu window is left on the screen.
TEST_P(ProbeTest, AClickOnTheListBoxAndAMoveAwayInOneGoLeaveNoMenuOnTheScreen) {
    const GluiRect r = rect("Listbox"), under = rect("RadioButton1");
    const int boxX = r.x + testsupport::GLUI_LISTBOX_BOX_FROM + 8, boxY = r.y + r.h / 2;
    x.moveTo(window, boxX, boxY);
    x.clickAndMoveAway(window, boxX - 30, boxY - 40);
    ASSERT_TRUE(waitForMenu());
    std::vector<Callback> all;
    auto radioRan = [&] {
        all = callbacks();
        return !all.empty() && all.back().id == RADIO && all.back().radio == 1;
    };
    for (int click = 0; click < 3 && !radioRan(); ++click) {
        clickAt(under, testsupport::GLUI_RADIOBUTTON_LABEL_DX + 4, under.h / 2);
        waitUntil(radioRan, 5s);
    }
    ASSERT_TRUE(radioRan()) << "three clicks on R1 did not choose it; output:\n"
                            << program.output();
    EXPECT_TRUE(noMenuShows(x)) << "a menu window is still mapped after the menu was done";
}

// With the menu open, a click elsewhere in the panel closes it, and the menu opens again only
// on a press on the box: the next click reaches the control under it. (freeglut takes the
// press that closes a menu, so that first click reaches nothing.)
TEST_P(ProbeTest, AClickOutsideTheOpenListBoxMenuClosesItAndTheNextReachesTheControl) {
    const GluiRect r = rect("Listbox");
    clickAt(r, testsupport::GLUI_LISTBOX_BOX_FROM + 8, r.h / 2);
    ASSERT_TRUE(waitForMenu());
    clickCentre("Button");
    clickCentre("Button");
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, BUTTON) << "the menu took the clicks on Btn";
    EXPECT_TRUE(noMenuShows(x)) << "the menu opened again at the click";

    // A press on the box opens it again.
    clickAt(r, testsupport::GLUI_LISTBOX_BOX_FROM + 8, r.h / 2);
    EXPECT_TRUE(waitForMenu());
}

// ---- Translations ----

// Dragged along its axis (rightwards, upwards, upwards), each moves its own live variable only,
// as far as the drag went (scale factor 1).
TEST_P(ProbeTest, OneAxisTranslationsMoveTheirOwnLiveVariable) {
    const struct {
        const char *name;
        int id;
        int dx, dy;
    } drags[] = {{"TranslationX", TRANSLATION_X, 20, 0},
                 {"TranslationY", TRANSLATION_Y, 0, -20},
                 {"TranslationZ", TRANSLATION_Z, 0, -20}};
    for (const auto &d : drags) {
        const GluiRect r = rect(d.name);
        const size_t seen = settle();
        x.drag(window, r.x + 25, r.y + 27, r.x + 25 + d.dx, r.y + 27 + d.dy);
        auto c = nextCallback(seen);
        ASSERT_TRUE(c) << d.name;
        EXPECT_EQ(c->id, d.id) << d.name;
    }
    settle();
    const Callback last = callbacks().back();
    EXPECT_FLOAT_EQ(last.x, 20.0f);
    EXPECT_FLOAT_EQ(last.y, 20.0f);
    EXPECT_FLOAT_EQ(last.z, 20.0f);
}

// ---- Tab order ----

// Each stop in creation order, and what shows that it has the focus: the keys typed there and
// the callback they run. A field's keys end with the Tab that takes its text and moves on.
struct TabStop {
    const char *name;
    const char *typed;
    KeySym key;
    int id;
};
const TabStop TAB_STOPS[] = {
    {"Button", "", XK_space, BUTTON},
    {"Checkbox", "", XK_space, CHECKBOX},
    {"EditText", "t", XK_Tab, EDIT_TEXT},
    {"EditTextInt", "5", XK_Tab, EDIT_INT},
    {"EditTextFloat", "2", XK_Tab, EDIT_FLOAT},
    {"IntSpinner arrows", "", XK_Up, SPINNER_INT},
    {"IntSpinner field", "7", XK_Tab, SPINNER_INT},
    {"FloatSpinner arrows", "", XK_Up, SPINNER_FLOAT},
    {"FloatSpinner field", "1", XK_Tab, SPINNER_FLOAT},
    {"RadioButton0", "", XK_space, RADIO},
    {"RadioButton1", "", XK_space, RADIO},
    {"RadioButton2", "", XK_space, RADIO},
    {"Listbox", "", XK_Down, LISTBOX},
    {"PanelEmbossedButton", "", XK_space, BUTTON_EMBOSSED},
    {"PanelRaisedButton", "", XK_space, BUTTON_RAISED},
    {"PanelNoneButton", "", XK_space, BUTTON_NONE},
    {"TranslationX", "", XK_Right, TRANSLATION_X},
    {"TranslationY", "", XK_Up, TRANSLATION_Y},
    {"TranslationZ", "", XK_Up, TRANSLATION_Z},
};

TEST_P(ProbeTest, TabVisitsEveryStopInCreationOrderThenNoneAndWraps) {
    size_t seen = 0;
    bool moved = false; // the last stop's Tab has already moved on
    for (const TabStop &stop : TAB_STOPS) {
        if (!moved)
            x.key(XK_Tab);
        x.type(stop.typed);
        x.key(stop.key);
        moved = stop.key == XK_Tab;
        auto c = nextCallback(seen++);
        ASSERT_TRUE(c) << stop.name;
        ASSERT_EQ(c->id, stop.id) << "Tab did not reach " << stop.name;
    }
    // The stop with nothing focused: Space does nothing there. Then it wraps to the first.
    x.key(XK_Tab);
    x.key(XK_space);
    x.key(XK_Tab);
    x.key(XK_space);
    auto c = nextCallback(seen++);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, BUTTON) << "after the stop with no focus, Tab did not wrap to the first";
    // Shift+Tab goes back, over the stop with no focus, to the last.
    x.shiftKey(XK_Tab);
    x.shiftKey(XK_Tab);
    x.key(XK_Up);
    c = nextCallback(seen++);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, TRANSLATION_Z);
}

} // namespace

// ---- Windows ----

// With --windows: a GLUI window of its own and a sub-window on the right, a button each, and
// the program's reshape and keyboard callbacks through GLUI_Master.
class ProbeWindowsTest : public ProbeTest {
  protected:
    std::vector<std::string> extraArgs() const override { return {"--windows"}; }

    // The last line that starts with prefix, its numbers read into r; false if there is none.
    bool lastLine(const std::string &prefix, GluiRect *r) const {
        bool found = false;
        for (const std::string &line : lines())
            if (line.compare(0, prefix.size(), prefix) == 0 &&
                std::sscanf(line.c_str() + prefix.size(), "%d %d %d %d", &r->x, &r->y, &r->w,
                            &r->h) == 4)
                found = true;
        return found;
    }
    bool hasLine(const std::string &want) const {
        for (const std::string &line : lines())
            if (line == want)
                return true;
        return false;
    }
    // Keys over the scene, between the two sub-windows, go to the program's callback.
    void keyOverScene(KeySym key) {
        x.moveTo(window, 400, 300);
        x.key(key);
    }
};

INSTANTIATE_TEST_SUITE_P(AddForm, ProbeWindowsTest, testing::Values(Form::ADD), formName);

TEST_P(ProbeWindowsTest, AWindowOfItsOwnAndARightSubWindowGoWhereGluisGo) {
    const testsupport::GluiWindowRow &right = testsupport::GLUI_WINDOW_ROWS[1];
    const testsupport::GluiWindowRow &own = testsupport::GLUI_WINDOW_ROWS[4];
    ASSERT_EQ(right.flags, testsupport::GLUI_MEASURED_SUBWINDOW_RIGHT);
    ASSERT_EQ(own.flags, 0);
    ASSERT_EQ(testsupport::GLUI_WINDOW_ROWS[0].flags, testsupport::GLUI_MEASURED_SUBWINDOW_LEFT);
    GluiRect placed{};
    EXPECT_TRUE(waitUntil(
        [&] { return lastLine("window Right ", &placed) && placed == right.oneButton.window; },
        20s))
        << "the right sub-window is at " << placed;
    // The viewport beside both sub-windows, as the program's reshape callback saw it.
    GluiRect viewport{}, left{};
    // The left one holds one of each control: GLUI's row for all of them.
    ASSERT_TRUE(lastLine("window Left ", &left));
    EXPECT_EQ(left, testsupport::GLUI_WINDOW_ROWS[0].allControls.window);
    ASSERT_TRUE(waitUntil([&] { return lastLine("viewport ", &viewport); }, 20s));
    EXPECT_EQ(viewport, (GluiRect{left.w, 0, 800 - left.w - right.oneButton.window.w, 600}));

    auto found = x.findWindow("GLUI probe window", 20s);
    ASSERT_TRUE(found) << "no window of its own";
    ASSERT_TRUE(waitUntil([&] { return x.viewable(*found); }, 20s));
    const testsupport::XSession::Geometry g = x.geometry(*found);
    EXPECT_EQ(g.width, own.oneButton.window.w);
    EXPECT_EQ(g.height, own.oneButton.window.h);
    // Through a launcher the place is not checked: under Wine the window manager places the
    // frame, and Windows' 50, 50 is the frame's corner, not the drawing area's.
    if (testsupport::programLauncher().empty()) {
        EXPECT_EQ(g.x, own.oneButton.window.x);
        EXPECT_EQ(g.y, own.oneButton.window.y);
    }

    // Both buttons work, with real clicks: on the screen and in the main window.
    x.click(*found, testsupport::GLUI_LONE_BUTTON_X + 20, 15);
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, WINDOW_BUTTON);
    x.click(window, right.oneButton.window.x + testsupport::GLUI_LONE_BUTTON_X + 20, 15);
    c = nextCallback(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, RIGHT_BUTTON);
}

TEST_P(ProbeWindowsTest, HideShowAndCloseTheWindowOfItsOwn) {
    auto found = x.findWindow("GLUI probe window", 20s);
    ASSERT_TRUE(found) << "no window of its own";
    const Window own = *found;
    ASSERT_TRUE(waitUntil([&] { return x.viewable(own); }, 20s));
    if (!testsupport::programLauncher().empty()) {
        // Windows sends the keys to the active window, which the window of its own, made last,
        // is; a click on the main window (the right button: the case counts the left one's)
        // makes that one active, as a user would.
        x.click(window, 400, 300, 3);
        ASSERT_TRUE(waitUntil([&] { return hasLine("mouse 2 1"); }, 20s))
            << "no right button's release reached the program";
    }
    keyOverScene(XK_h);
    keyOverScene(XK_h);
    EXPECT_TRUE(waitUntil([&] { return !x.viewable(own); }, 20s)) << "still shown after h";
    keyOverScene(XK_s);
    ASSERT_TRUE(waitUntil([&] { return x.viewable(own); }, 20s)) << "not shown again after s";
    x.click(own, testsupport::GLUI_LONE_BUTTON_X + 20, 15);
    auto c = nextCallback(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, WINDOW_BUTTON);

    // The button has the focus, and takes the keys typed over the main window, until a click
    // there takes it away.
    x.click(window, 400, 300);
    ASSERT_TRUE(waitUntil([&] { return hasLine("mouse 0 1"); }, 20s))
        << "no release reached the program";
    keyOverScene(XK_c);
    EXPECT_TRUE(waitUntil([&] { return hasLine("closed 0"); }, 20s))
        << "find_glui_by_window_id still finds it; output:\n"
        << program.output();
    EXPECT_TRUE(waitUntil([&] { return x.title(own).empty(); }, 20s))
        << "the window is still there";
    // The program goes on.
    clickCentre("Button");
    c = nextCallback(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, BUTTON);
}
