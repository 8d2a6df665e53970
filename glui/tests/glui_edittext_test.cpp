// The edit text, added below the demo panel's controls and worked with real X events: a click
// puts the caret, the keys edit as GLUI's do, typed text is taken on Return, Tab, Escape or a
// click elsewhere (the callback only for a changed text), int and float fields filter what is
// typed and show their numbers as GLUI does, a char buffer gets no more than it can hold, and
// the layout is GLUI's.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;

constexpr int EDIT = 40;

// Counts callback runs for the edit text under test. It is shared by the whole program, so the
// EditPanel constructor, or a test that builds its own panel, sets it back to 0.
int editCalls = 0;
void countEdit(int id) {
    if (id == EDIT)
        ++editCalls;
}

// A key as a test presses it: a keysym, with Control or Shift held.
struct Key {
    KeySym sym;
    bool ctrl = false;
    bool shift = false;
};
// Short forms for the key tables; a key without a modifier is written there as just its keysym in
// braces.
Key ctrl(KeySym sym) {
    return Key{sym, true, false};
}
Key shift(KeySym sym) {
    return Key{sym, false, true};
}

// The demo panel with one edit text below its controls.
class EditPanel {
  public:
    // Binds the edit text to the live variable of its type: intLive or floatLive through the
    // untyped pointer, and otherwise the string text through the overload that takes a
    // std::string.
    explicit EditPanel(int type = GLUI_EDITTEXT_TEXT, const char *label = "Txt") {
        editCalls = 0;
        // The casts give the branches one common type; an int * and a float * cannot meet in a
        // conditional expression.
        void *live = type == GLUI_EDITTEXT_INT     ? (void *)&intLive
                     : type == GLUI_EDITTEXT_FLOAT ? (void *)&floatLive
                                                   : nullptr;
        if (live)
            edit = demo.glui->add_edittext(label, type, live, EDIT, countEdit);
        else
            edit = demo.glui->add_edittext(label, text, EDIT, countEdit);
        // Tests ask for the box and click in it straight away, so the constructor returns only
        // after a frame that includes the new control.
        drawn();
    }

    // Waits for the panel to draw again, with the controls added since where the layout
    // puts them.
    void drawn() {
        // Read after the controls were added, so only a later frame can end the wait. A test that
        // adds another control must call this again before it clicks or measures.
        const long frames = glui_testing::frame_count(demo.glui);
        EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > frames; }));
    }

    // Asked for afresh on each use, so it follows the layout when more controls are added.
    Rect box() { return demo.rect(edit, "field"); }
    // A click this many pixels into the box.
    void clickInto(int dx) {
        const Rect b = box();
        demo.x.click(demo.xWindow, b.x + dx, b.centerY());
    }
    // Focus with the caret after the text.
    void clickAtEnd() { clickInto(box().w - 4); }
    // Sends the keys in order. Control is looked at first and passes Shift along, so a key with
    // both flags goes out as one chord rather than losing its Shift.
    void press(const std::vector<Key> &keys) {
        for (const Key &k : keys) {
            if (k.ctrl)
                demo.x.ctrlKey(k.sym, k.shift);
            else if (k.shift)
                demo.x.shiftKey(k.sym);
            else
                demo.x.key(k.sym);
        }
    }
    // Pumps events until the field's text equals want, or the wait gives up. The result carries
    // the text actually found, so a failure says what was there instead.
    testing::AssertionResult shows(const std::string &want) {
        const bool came = demo.pumpUntil([&] { return edit->get_text() == want; });
        if (came)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the field shows \"" << edit->get_text() << "\", not \"" << want << "\"";
    }
    GLUI_Control *focused() { return glui_testing::focused_control(demo.glui); }
    bool focusComes() {
        return demo.pumpUntil([&] { return focused() == edit; });
    }

    DemoPanel demo;
    // The constructor binds just one of these three, by type; the other two keep their initial
    // values.
    std::string text;
    int intLive = 0;
    float floatLive = 0.0f;
    GLUI_EditText *edit = nullptr;
};

// ---- Keys: the text set, a click at its end, the keys, then "|" typed, which shows where the
// caret is (and replaces the selection: it is a shifted key).
struct KeyRow {
    const char *name;
    std::string start;
    // Pressed with the caret already after the last character of start. For LeftByOne the caret
    // goes from 3 to 2 in "abc", and the typed "|" gives "ab|c".
    std::vector<Key> keys;
    std::string expected;
    int calls = 0; // the callback's runs: Return takes the text set
};

std::ostream &operator<<(std::ostream &out, const KeyRow &r) {
    return out << r.name;
}

class EditKeysTest : public testing::TestWithParam<KeyRow> {};

TEST_P(EditKeysTest, KeyEditsAsGluisDoes) {
    const KeyRow &row = GetParam();
    EditPanel panel;
    panel.edit->set_text(row.start);
    ASSERT_TRUE(panel.shows(row.start));
    panel.clickAtEnd();
    panel.press(row.keys);
    panel.demo.x.type("|");
    EXPECT_TRUE(panel.shows(row.expected));
    EXPECT_EQ(editCalls, row.calls) << "typing ran the callback";
    if (row.calls == 0) {
        EXPECT_EQ(panel.text, row.start) << "typing reached the live variable";
    }
}

// Words start at 0, 8, 12 and 16, after a space, a comma and a point. From the end at 19,
// Control-Left stops at 16, 12, 8 and 0, with no stop at 4 after the underscore.
const std::string WORDS = "foo_bar baz,qux.end";

// A selection shows itself by what "|" replaces. In ShiftHomeSelects the caret goes to 3 and
// Shift-Home selects "abc", leaving "|d". In ReturnSelectsAll the whole text is replaced, and the
// one callback comes from Return. CtrlUClears starts with the caret before "c" to show that the
// text after the caret goes too.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    testing::Values(
        KeyRow{"LeftByOne", "abc", {{XK_Left}}, "ab|c"},
        KeyRow{"RightByOne", "abc", {{XK_Home}, {XK_Right}}, "a|bc"},
        KeyRow{"RightStopsAtTheEnd", "abc", {{XK_Right}}, "abc|"},
        KeyRow{"Home", "abc", {{XK_Home}}, "|abc"}, KeyRow{"CtrlA", "abc", {ctrl(XK_a)}, "|abc"},
        KeyRow{"End", "abc", {{XK_Home}, {XK_End}}, "abc|"},
        KeyRow{"CtrlE", "abc", {{XK_Home}, ctrl(XK_e)}, "abc|"},
        KeyRow{"CtrlLeftToTheWordAfterAPoint", WORDS, {ctrl(XK_Left)}, "foo_bar baz,qux.|end"},
        KeyRow{"CtrlLeftPastAComma", WORDS, {ctrl(XK_Left), ctrl(XK_Left)}, "foo_bar baz,|qux.end"},
        KeyRow{"CtrlLeftNotAtAnUnderscore",
               WORDS,
               {ctrl(XK_Left), ctrl(XK_Left), ctrl(XK_Left), ctrl(XK_Left)},
               "|foo_bar baz,qux.end"},
        KeyRow{"CtrlRightPastASpace", WORDS, {{XK_Home}, ctrl(XK_Right)}, "foo_bar |baz,qux.end"},
        KeyRow{"CtrlRightTwice",
               WORDS,
               {{XK_Home}, ctrl(XK_Right), ctrl(XK_Right)},
               "foo_bar baz,|qux.end"},
        KeyRow{"Delete", "abc", {{XK_Home}, {XK_Delete}}, "|bc"},
        KeyRow{"CtrlD", "abc", {{XK_Home}, ctrl(XK_d)}, "|bc"},
        KeyRow{"BackSpace", "abc", {{XK_BackSpace}}, "ab|"},
        KeyRow{"CtrlH", "abc", {ctrl(XK_h)}, "ab|"},
        KeyRow{"BackSpaceTakesTheSelection",
               "abcd",
               {shift(XK_Left), shift(XK_Left), {XK_BackSpace}},
               "ab|"},
        KeyRow{"CtrlUClears", "abc", {{XK_Left}, ctrl(XK_u)}, "|"},
        KeyRow{"CtrlKToTheEnd", "abcdef", {{XK_Home}, {XK_Right}, {XK_Right}, ctrl(XK_k)}, "ab|"},
        KeyRow{"ShiftLeftSelects", "abcd", {shift(XK_Left), shift(XK_Left)}, "ab|"},
        KeyRow{"ShiftRightSelects", "abcd", {{XK_Home}, shift(XK_Right), shift(XK_Right)}, "|cd"},
        KeyRow{"ShiftHomeSelects", "abcd", {{XK_Left}, shift(XK_Home)}, "|d"},
        KeyRow{
            "UpDownAndPageUpDoNothing", "abc", {{XK_Left}, {XK_Up}, {XK_Down}, {XK_Prior}}, "ab|c"},
        // GLUI inserts a shifted key and keeps the selection; any key replaces it here.
        KeyRow{"ShiftedKeyReplacesTheSelection",
               "abcd",
               {shift(XK_Left), shift(XK_Left), {XK_Q}},
               "abQ|"},
        KeyRow{"PercentReplacesTheSelection", "abcd", {shift(XK_Home), {XK_percent}}, "%|"},
        KeyRow{"ReturnSelectsAll", "abc", {{XK_Left}, {XK_Return}}, "|", 1}),
    caseName<KeyRow>);

// ---- The pointer
class CaretClickTest : public testing::TestWithParam<testsupport::GluiCaretClick> {};

TEST_P(CaretClickTest, ClickPutsTheCaretAtTheNearestBoundary) {
    EditPanel panel;
    panel.edit->set_text(testsupport::GLUI_CARET_TEXT);
    panel.clickInto(GetParam().intoBox);
    // The focus is waited for first, so a click that missed is reported as such and not as a wrong
    // caret position.
    EXPECT_TRUE(panel.focusComes()) << "the click gave no focus";
    panel.demo.x.type("|");
    std::string want = testsupport::GLUI_CARET_TEXT;
    // The expected text has the bar at the caret's index: index 0 puts it before the first
    // character, and an index equal to the length puts it after the last.
    want.insert((size_t)GetParam().caret, "|");
    EXPECT_TRUE(panel.shows(want)) << GetParam().intoBox << " px into the box";
    EXPECT_EQ(editCalls, 0);
}

// These rows have no name of their own, so the pixel offset serves. Test names must be unique, so
// an offset may appear only once in the table.
std::string clickName(const testing::TestParamInfo<testsupport::GluiCaretClick> &info) {
    return "At" + std::to_string(info.param.intoBox);
}

INSTANTIATE_TEST_SUITE_P(Clicks, CaretClickTest, testing::ValuesIn(testsupport::GLUI_CARET_CLICKS),
                         clickName);

TEST(EditTextTest, DragSelects) {
    EditPanel panel;
    panel.edit->set_text("abcdef");
    const Rect b = panel.box();
    // From before "a" to between "c" and "d" (boundaries 7 pixels apart, from 2 into the box).
    panel.demo.x.drag(panel.demo.xWindow, b.x + 2, b.centerY(), b.x + 2 + 21, b.centerY());
    panel.demo.x.type("|");
    // The drag covers three characters of 7 pixels, so "abc" is selected and the bar takes its
    // place.
    EXPECT_TRUE(panel.shows("|def"));
}

TEST(EditTextTest, DoubleClickSelectsNothing) {
    EditPanel panel;
    panel.edit->set_text("abc def");
    // Boundaries lie at 2, 9 and 16 pixels, so both clicks put the caret between "b" and "c". Had
    // the second one selected the word, the bar would have replaced "abc".
    panel.clickInto(16);
    panel.clickInto(16);
    panel.demo.x.type("|");
    EXPECT_TRUE(panel.shows("ab|c def"));
}

// ---- Taking the text
struct CommitRow {
    const char *name;
    // What ends the typing; whether the field keeps the focus.
    void (*gesture)(EditPanel &);
    bool keepsFocus;
};

std::ostream &operator<<(std::ostream &out, const CommitRow &r) {
    return out << r.name;
}

class EditCommitTest : public testing::TestWithParam<CommitRow> {};

// Types into an empty field, ends the typing with the row's gesture, then makes the gesture again.
// The live variable and the callback may change only at the first gesture.
TEST_P(EditCommitTest, TextIsTakenOnceAndOnlyThen) {
    EditPanel panel;
    panel.clickAtEnd();
    panel.demo.x.type("abc");
    ASSERT_TRUE(panel.shows("abc"));
    EXPECT_EQ(panel.text, "") << "typing reached the live variable";
    EXPECT_EQ(editCalls, 0) << "typing ran the callback";
    GetParam().gesture(panel);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.text == "abc"; }))
        << "the live variable holds \"" << panel.text << "\"";
    // Checked without a further wait: by the time the live variable is seen to hold the text, the
    // callback must have run too.
    EXPECT_EQ(editCalls, 1);
    if (GetParam().keepsFocus) {
        EXPECT_EQ(panel.focused(), panel.edit) << "the field lost the focus";
    } else {
        EXPECT_NE(panel.focused(), panel.edit) << "the field kept the focus";
    }
    // The same text again runs no callback.
    GetParam().gesture(panel);
    // After Return the field still has the focus and takes an equal text; after the other gestures
    // it has already lost it. In both cases a late callback gets time to show up before the count
    // is read.
    panel.demo.settle();
    EXPECT_EQ(editCalls, 1) << "an unchanged text ran the callback";
    EXPECT_EQ(panel.edit->get_text(), std::string("abc")) << "the gesture reverted the text";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, EditCommitTest,
    testing::Values(CommitRow{"Return", [](EditPanel &p) { p.demo.x.key(XK_Return); }, true},
                    CommitRow{"KeypadEnter", [](EditPanel &p) { p.demo.x.key(XK_KP_Enter); }, true},
                    CommitRow{"Tab", [](EditPanel &p) { p.demo.x.key(XK_Tab); }, false},
                    CommitRow{"Escape", [](EditPanel &p) { p.demo.x.key(XK_Escape); }, false},
                    CommitRow{"ClickOnAnotherControl",
                              [](EditPanel &p) { p.demo.click(p.demo.fire); }, false},
                    CommitRow{"ClickOnNoControl",
                              [](EditPanel &p) {
                                  // The edit text is the last control added, so 8 pixels below its
                                  // bottom edge there is no other control to hit.
                                  const Rect r = p.demo.rect(p.edit);
                                  p.demo.x.click(p.demo.xWindow, r.x + 2, r.y + r.h + 8);
                              },
                              false}),
    caseName<CommitRow>);

TEST(EditTextTest, SetTextLeavesTheLastTakenTextSoReturnTakesIt) {
    EditPanel panel;
    panel.edit->set_text("code");
    panel.clickAtEnd();
    panel.demo.x.key(XK_Return);
    panel.demo.settle();
    // The text set from code had not been taken yet, so Return counts it as changed although
    // nothing was typed. From then on "code" is the taken text, and the second Return finds no
    // difference.
    EXPECT_EQ(editCalls, 1);
    // A click and Return with nothing typed: the text taken last.
    panel.clickAtEnd();
    panel.demo.x.key(XK_Return);
    panel.demo.settle();
    EXPECT_EQ(editCalls, 1);
}

TEST(EditTextTest, TabSelectsTheNextFieldsText) {
    EditPanel panel;
    std::string second;
    GLUI_EditText *next = panel.demo.glui->add_edittext("Two", second);
    next->set_text("old");
    // The second field was added after the constructor's wait, so the layout has to be drawn again
    // before the click.
    panel.drawn();
    panel.clickAtEnd();
    panel.demo.x.key(XK_Tab);
    // No click comes between: Tab must both move the focus and select "old". With the focus alone,
    // the typed letters would be added to the old text.
    panel.demo.x.type("new");
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return std::string(next->get_text()) == "new"; }))
        << "the next field shows \"" << next->get_text() << "\"";
}

TEST(EditTextTest, AStringTakesAnyLength) {
    EditPanel panel;
    panel.clickAtEnd();
    const std::string typed(1100, 'w');
    panel.demo.x.type(typed);
    panel.demo.x.key(XK_Return);
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.text.size() == typed.size(); }))
        << panel.text.size() << " characters taken";
}

// GLUI cannot know a char buffer's size; this one holds 299 characters and the NUL, with
// guard bytes after it that must stay as they are.
class CharBufferPanel {
  public:
    static constexpr int MAX = testsupport::GLUI_CHAR_LIVE_VAR_MAX;
    CharBufferPanel() {
        std::memset(buffer.text, 0, sizeof buffer.text);
        std::memset(buffer.guard, 0xa5, sizeof buffer.guard);
        editCalls = 0;
        edit = demo.glui->add_edittext("Buf", GLUI_EDITTEXT_TEXT, buffer.text, EDIT, countEdit);
        const long frames = glui_testing::frame_count(demo.glui);
        EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > frames; }));
    }
    bool guardIntact() const {
        for (unsigned char g : buffer.guard)
            if (g != 0xa5)
                return false;
        return true;
    }
    // Focus with the caret after the text.
    void clickAtEnd() {
        const Rect b = demo.rect(edit, "field");
        demo.x.click(demo.xWindow, b.x + b.w - 4, b.centerY());
    }
    // Return, and the text taken.
    void take() {
        demo.x.key(XK_Return);
        EXPECT_TRUE(demo.pumpUntil([&] { return editCalls == 1; })) << "Return took no text";
    }

    DemoPanel demo;
    struct Guarded {
        char text[MAX + 1];
        unsigned char guard[64];
    } buffer;
    GLUI_EditText *edit = nullptr;
};

TEST(EditTextTest, ACharBufferGetsNoMoreThanItHolds) {
    constexpr int MAX = CharBufferPanel::MAX;
    CharBufferPanel panel;
    GLUI_EditText *edit = panel.edit;
    panel.edit->set_text(std::string(400, 's').c_str());
    EXPECT_EQ(std::strlen(panel.buffer.text), (size_t)MAX);
    EXPECT_EQ(edit->get_text().size(), (size_t)MAX);
    EXPECT_TRUE(panel.guardIntact()) << "set_text wrote past the buffer";

    panel.clickAtEnd();
    panel.demo.x.ctrlKey(XK_u);
    panel.demo.x.type(std::string(MAX + 10, 't'));
    panel.take();
    EXPECT_EQ(std::string(panel.buffer.text), std::string(MAX, 't'));
    EXPECT_TRUE(panel.guardIntact()) << "typing wrote past the buffer";
}

// Text past the buffer's size, however it comes: the field, get_text() and the buffer keep the
// same first 299 characters, so the field never shows what the program does not have.
struct OverflowRow {
    const char *name;
    void (*fill)(CharBufferPanel &);
    std::string expected;
};

std::ostream &operator<<(std::ostream &out, const OverflowRow &r) {
    return out << r.name;
}

class CharBufferOverflowTest : public testing::TestWithParam<OverflowRow> {};

TEST_P(CharBufferOverflowTest, FieldGetTextAndBufferHoldTheSameText) {
    CharBufferPanel panel;
    GetParam().fill(panel);
    const std::string field = panel.edit->get_text();
    const std::string buffer = panel.buffer.text;
    EXPECT_EQ(field.size(), GetParam().expected.size())
        << "the field holds " << field.size() << " characters, the buffer " << buffer.size();
    EXPECT_EQ(field, GetParam().expected) << "the field holds other text than was put in";
    EXPECT_EQ(buffer, field) << "the buffer holds " << buffer.size()
                             << " characters, the field shows " << field.size();
    EXPECT_TRUE(panel.guardIntact()) << "the text was written past the buffer";
}

constexpr int BUFFER_MAX = CharBufferPanel::MAX;

INSTANTIATE_TEST_SUITE_P(
    Overflows, CharBufferOverflowTest,
    testing::Values(
        OverflowRow{"SetText",
                    [](CharBufferPanel &p) { p.edit->set_text(std::string(400, 's').c_str()); },
                    std::string(BUFFER_MAX, 's')},
        // Up to the end, a key at a time, each shown before the next, and on past it.
        OverflowRow{"TypedKeyByKey",
                    [](CharBufferPanel &p) {
                        const size_t start = BUFFER_MAX - 2;
                        p.edit->set_text(std::string(start, 's').c_str());
                        p.clickAtEnd();
                        p.demo.x.key(XK_End); // the long text scrolls: the click is in it
                        for (size_t typed = 1; typed <= 4; ++typed) {
                            p.demo.x.key(XK_k);
                            // Past the end the field does not change, so nothing is to wait
                            // for: the keys are handled in order, before the Return.
                            if (start + typed <= BUFFER_MAX) {
                                EXPECT_TRUE(p.demo.pumpUntil([&] {
                                    return p.edit->get_text().size() == start + typed;
                                })) << "the field did not take a typed key";
                            }
                        }
                        p.take();
                    },
                    std::string(BUFFER_MAX - 2, 's') + "kk"},
        // As much as a paste brings, all the keys at once.
        OverflowRow{"PasteLengthBurst",
                    [](CharBufferPanel &p) {
                        p.clickAtEnd();
                        p.demo.x.type(std::string(BUFFER_MAX + 50, 'p'));
                        p.take();
                    },
                    std::string(BUFFER_MAX, 'p')}),
    caseName<OverflowRow>);

// ---- Numbers
class IntEntryTest : public testing::TestWithParam<testsupport::GluiIntEntry> {};

// Replaces whatever the field holds and takes the result. The click brings the focus, and
// Control-U is needed because a number field may already show a number, which the typed characters
// would otherwise join.
void enter(EditPanel &panel, const char *typed) {
    panel.clickAtEnd();
    panel.demo.x.ctrlKey(XK_u);
    panel.demo.x.type(typed);
    panel.demo.x.key(XK_Return);
}

TEST_P(IntEntryTest, TypedAndTaken) {
    EditPanel panel(GLUI_EDITTEXT_INT);
    EXPECT_EQ(std::string(panel.edit->get_text()), testsupport::GLUI_EDITTEXT_INT_EMPTY);
    panel.intLive = 77; // changed from code: the field keeps its own value until it is taken
    enter(panel, GetParam().typed);
    EXPECT_TRUE(panel.shows(GetParam().shown));
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return editCalls == 1; }));
    // The taken number overwrites the 77 put there from code, and the live variable and the
    // control must agree on it.
    EXPECT_EQ(panel.intLive, GetParam().value);
    EXPECT_EQ(panel.edit->get_int_val(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Entries, IntEntryTest, testing::ValuesIn(testsupport::GLUI_INT_ENTRIES));

class IntLimitedEntryTest : public testing::TestWithParam<testsupport::GluiIntEntry> {};

TEST_P(IntLimitedEntryTest, ClampedToTheLimits) {
    EditPanel panel(GLUI_EDITTEXT_INT);
    panel.edit->set_int_limits(testsupport::GLUI_INT_LIMIT_LOW, testsupport::GLUI_INT_LIMIT_HIGH);
    enter(panel, GetParam().typed);
    EXPECT_TRUE(panel.shows(GetParam().shown));
    // Waits for the value and not for the callback, so an entry that is clamped to the number
    // already held passes as well.
    EXPECT_TRUE(panel.demo.pumpUntil([&] { return panel.intLive == GetParam().value; }))
        << "the live variable holds " << panel.intLive;
}

INSTANTIATE_TEST_SUITE_P(Entries, IntLimitedEntryTest,
                         testing::ValuesIn(testsupport::GLUI_INT_LIMITED_ENTRIES));

TEST(IntEditTextTest, MinusOnlyFirst) {
    EditPanel panel(GLUI_EDITTEXT_INT);
    enter(panel, "1-2");
    EXPECT_TRUE(panel.shows("12"));
    // Return left the whole text selected; Home drops the selection, so the sign goes in front of
    // "12" instead of replacing it.
    panel.demo.x.key(XK_Home);
    panel.demo.x.type("-");
    EXPECT_TRUE(panel.shows("-12"));
    // A second sign, and a digit before the sign, are refused; the "3" shows they were
    // handled.
    panel.demo.x.key(XK_Home);
    panel.demo.x.type("-5");
    panel.demo.x.key(XK_End);
    panel.demo.x.type("3");
    // Neither "-" nor "5" may go in before the sign, so "-12" is unchanged until the "3" is added
    // at its end.
    EXPECT_TRUE(panel.shows("-123"));
}

class FloatEntryTest : public testing::TestWithParam<testsupport::GluiFloatEntry> {};

TEST_P(FloatEntryTest, TypedAndTaken) {
    EditPanel panel(GLUI_EDITTEXT_FLOAT);
    EXPECT_EQ(std::string(panel.edit->get_text()), testsupport::GLUI_EDITTEXT_FLOAT_EMPTY);
    enter(panel, GetParam().typed);
    EXPECT_TRUE(panel.shows(GetParam().shown));
    // Read after the shown text has settled. The comparison allows for float rounding, while the
    // text has to match exactly.
    EXPECT_FLOAT_EQ(panel.floatLive, GetParam().value);
    EXPECT_FLOAT_EQ(panel.edit->get_float_val(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Entries, FloatEntryTest,
                         testing::ValuesIn(testsupport::GLUI_FLOAT_ENTRIES));

TEST(FloatEditTextTest, TheLetterEIsRefused) {
    EditPanel panel(GLUI_EDITTEXT_FLOAT);
    enter(panel, "1e5");
    // The refused letter leaves "15", which Return then shows as a float with one decimal. Read as
    // an exponent, the entry would have been 100000.
    EXPECT_TRUE(panel.shows("15.0"));
}

TEST(FloatEditTextTest, LimitsClamp) {
    EditPanel panel(GLUI_EDITTEXT_FLOAT);
    panel.edit->set_float_limits(testsupport::GLUI_FLOAT_LIMIT_LOW,
                                 testsupport::GLUI_FLOAT_LIMIT_HIGH);
    // All entries go through one panel in turn, so each also starts from the clamped value that
    // the one before it left.
    for (const auto &e : testsupport::GLUI_FLOAT_LIMITED_ENTRIES) {
        enter(panel, e.typed);
        EXPECT_TRUE(panel.shows(e.shown)) << e;
        EXPECT_FLOAT_EQ(panel.floatLive, e.value) << e;
    }
}

TEST(FloatEditTextTest, ValuesFromCodeShowAsGluisDo) {
    EditPanel panel(GLUI_EDITTEXT_FLOAT);
    for (const auto &s : testsupport::GLUI_FLOAT_SHOWN) {
        panel.edit->set_float_val((float)s.value);
        // No pumping is needed: a value set from code changes the text and the live variable
        // within the call.
        EXPECT_EQ(std::string(panel.edit->get_text()), s.shown) << s.value;
        EXPECT_FLOAT_EQ(panel.floatLive, (float)s.value);
    }
    EXPECT_EQ(editCalls, 0) << "a value from code ran the callback";
}

TEST(IntEditTextTest, ValuesFromCode) {
    EditPanel panel(GLUI_EDITTEXT_INT);
    panel.edit->set_int_val(42);
    EXPECT_EQ(std::string(panel.edit->get_text()), "42");
    EXPECT_EQ(panel.intLive, 42);
    EXPECT_FLOAT_EQ(panel.edit->get_float_val(), 42.0f);
    panel.edit->set_int_limits(0, 10);
    // Setting limits clamps at once, without waiting for an entry: 42 becomes 10 in the live
    // variable. The 7 set next lies within 0 to 10 and is kept as it is.
    EXPECT_EQ(panel.intLive, 10) << "new limits leave the value outside";
    panel.edit->set_text("7");
    EXPECT_EQ(panel.edit->get_int_val(), 7);
    EXPECT_EQ(editCalls, 0);
}

TEST(EditTextTest, SyncLiveShowsTheLiveVariable) {
    EditPanel panel;
    panel.text = "from code";
    EXPECT_EQ(panel.edit->get_text(), "");
    panel.demo.glui->sync_live();
    EXPECT_EQ(panel.edit->get_text(), "from code");
    EXPECT_EQ(editCalls, 0);
}

// Disabled: the box in the panel's grey, the text grey 102 (over its white shadow); a click
// and typing do nothing; set_text still shows.
TEST(EditTextTest, DisabledLooksGreyAndTakesNoClickOrKey) {
    EditPanel panel;
    panel.edit->set_text("abc");
    panel.edit->disable();
    panel.drawn();
    const Rect box = panel.box();
    const testsupport::Image img = panel.demo.grab();
    EXPECT_EQ(img.at(box.x + box.w - 8, box.centerY()).r, testsupport::GLUI_DISABLED_BOX)
        << "the box's inside";
    int darkest = 255;
    for (int x = box.x + 3; x < box.x + 30; ++x)
        for (int y = box.y + 3; y < box.y + box.h - 3; ++y)
            darkest = std::min<int>(darkest, img.at(x, y).r);
    EXPECT_EQ(darkest, testsupport::GLUI_DISABLED_TEXT) << "the text's darkest ink";

    panel.clickAtEnd();
    panel.demo.x.type("x");
    panel.demo.x.key(XK_Return);
    panel.demo.settle();
    EXPECT_EQ(panel.edit->get_text(), "abc");
    EXPECT_EQ(editCalls, 0);
    panel.edit->set_text("def");
    EXPECT_EQ(panel.edit->get_text(), "def");
    panel.edit->enable();
    panel.clickAtEnd();
    panel.demo.x.type("x");
    EXPECT_TRUE(panel.shows("defx")) << "enable() did not undo disable()";
}

// ---- Layout: the control's size and where its box starts, for a short and a long label.
TEST(EditTextLayoutTest, BoxAndWidthFollowTheLabel) {
    EditPanel panel;
    GLUI_EditText *longer =
        panel.demo.glui->add_edittext(testsupport::GLUI_EDITTEXT_LONG_LABEL.label);
    panel.drawn();
    const Rect r = panel.demo.rect(panel.edit), box = panel.box();
    const auto &row = testsupport::GLUI_LAYOUT_ROWS[4];
    // The row is picked by its position, so its name is checked first; a table in another order
    // then fails here and not with puzzling sizes.
    ASSERT_STREQ(row.name, "EditText");
    EXPECT_EQ(r.w, row.layout.w);
    EXPECT_EQ(r.h, row.layout.h);
    EXPECT_EQ(box.x - r.x, testsupport::GLUI_EDITTEXT_BOX_FROM);
    // The constant names the last pixel that belongs to the box, hence the minus 1: a box 5 wide
    // that starts at 10 ends at 14.
    EXPECT_EQ(box.x + box.w - 1 - r.x, testsupport::GLUI_EDITTEXT_BOX_TO);
    const Rect lr = panel.demo.rect(longer), lbox = panel.demo.rect(longer, "field");
    EXPECT_EQ(lbox.x - lr.x, testsupport::GLUI_EDITTEXT_LONG_LABEL.boxFrom);
    EXPECT_EQ(lr.w, testsupport::GLUI_EDITTEXT_LONG_LABEL.w);
}

// The label's ink ends at x+51, and the white box starts at x+55 (pixels read back).
TEST(EditTextLayoutTest, LabelEndsBeforeTheWhiteBox) {
    EditPanel panel;
    const Rect r = panel.demo.rect(panel.edit);
    const testsupport::Image img = panel.demo.grab();
    // Columns are scanned from left to right, so the last dark one found is the rightmost. The
    // scan stops before the box, whose border would count as ink. With no ink at all it stays -1
    // and the comparison fails.
    int lastInk = -1;
    for (int x = r.x; x < r.x + testsupport::GLUI_EDITTEXT_BOX_FROM; ++x)
        for (int y = r.y; y < r.y + r.h; ++y)
            if (img.at(x, y).r < 64)
                lastInk = x;
    EXPECT_EQ(lastInk - r.x, testsupport::GLUI_EDITTEXT_LABEL_END);
}

} // namespace
