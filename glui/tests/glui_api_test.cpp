// The toolkit's public API as a GLUI program uses it: the constructor form beside the add_*
// functions, the value API of every control from code, disable() and enable(), and the
// rectangle the layout reports in x_abs, y_abs, w and h.
#include "demo_panel.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using glui_testing::Rect;

namespace {

// Null is a normal argument here: it stands for no focused control in focusIs's messages.
std::string describe(GLUI_Control *control) {
    return control ? std::string("'") + control->get_name() + "'" : "nothing";
}

// Waits for the focus to be on want (null: none); false, with a message, if it never is.
testing::AssertionResult focusIs(DemoPanel &demo, GLUI_Control *want) {
    // Kept outside the predicate, so that the failure message names the control seen at the last
    // poll.
    GLUI_Control *now = nullptr;
    if (demo.pumpUntil([&] { return (now = glui_testing::focused_control(demo.glui)) == want; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the focus is on " << describe(now) << ", not on " << describe(want);
}

// The pointer under the last control, so that keys reach the panel, and no control focused.
void keysFromNone(DemoPanel &demo) {
    // This relies on "Marker" having the focus, so it belongs right after the DemoPanel
    // constructor or a settle(). The point 20 pixels below the button is still in the panel but on
    // no control.
    const Rect last = demo.rect(demo.marker);
    demo.x.moveTo(demo.xWindow, last.x + 4, last.y + last.h + 20);
    // settle() clicked "Marker", the last stop; the stop after it is none.
    demo.x.key(XK_Tab);
    EXPECT_TRUE(focusIs(demo, nullptr));
}

// ---------------------------------------------------------------------------------------------
// The constructor form and the add_* form

int liveInt = 3;
// Both controls of a pair are bound to the same variable, so a difference in the values they
// report comes from the control and not from the data. At namespace scope the variables also
// outlive the windows whose controls point to them.
float liveFloat = 1.25f;
float liveMatrix[16];
float livePair[2];
std::string liveString = "words";
char liveChars[300] = "chars";

// One control made both ways: add(glui, panel) with the add_* functions (panel null: the top
// level), make(parent) with GLUI's constructors.
struct FormCase {
    std::string name;
    std::function<GLUI_Control *(GLUI *, GLUI_Panel *)> add;
    std::function<GLUI_Control *(GLUI_Node *)> make;
};

// GoogleTest prints a failing case through this operator; without it the message would show the
// raw bytes of the struct. The other case types below have one for the same reason.
std::ostream &operator<<(std::ostream &out, const FormCase &c) {
    return out << c.name;
}

class ConstructorFormTest : public testing::TestWithParam<FormCase> {};

// What the program sees of a control: its rectangle, label, id and value.
std::string seen(GLUI_Control *c) {
    // One string holds it all, so a single EXPECT_EQ compares every field and its message shows
    // both controls in full.
    return std::to_string(c->x_abs) + "," + std::to_string(c->y_abs) + " " + std::to_string(c->w) +
           "x" + std::to_string(c->h) + " '" + c->get_name() + "' id " +
           std::to_string(c->get_id()) + " int " + std::to_string(c->get_int_val()) + " float " +
           std::to_string(c->get_float_val()) + " text '" + c->get_text() + "'";
}

// The control at the top level and inside a panel, after a button, in a panel of each form;
// both panels are laid out alike to the pixel.
TEST_P(ConstructorFormTest, MakesTheSameControlInTheSamePlace) {
    DemoPanel demo;
    const FormCase &c = GetParam();
    // Two fresh sub-windows, one for each form, get the same sequence of controls: a lead button,
    // the control, a panel, and the control again inside the panel.
    GLUI *byAdd = GLUI_Master.create_glui_subwindow(demo.mainWindow, GLUI_SUBWINDOW_LEFT);
    byAdd->add_button("Lead", 1);
    GLUI_Control *topAdded = c.add(byAdd, nullptr);
    GLUI_Panel *panelAdded = byAdd->add_panel("Box");
    GLUI_Control *innerAdded = c.add(byAdd, panelAdded);

    GLUI *byNew = GLUI_Master.create_glui_subwindow(demo.mainWindow, GLUI_SUBWINDOW_LEFT);
    // The result of new is not kept or deleted: the constructor hangs the control on its parent,
    // and it belongs to the window from then on.
    new GLUI_Button(byNew, "Lead", 1);
    GLUI_Control *topMade = c.make(byNew);
    GLUI_Panel *panelMade = new GLUI_Panel(byNew, "Box");
    GLUI_Control *innerMade = c.make(panelMade);

    Rect added, made;
    // Asserted rather than expected, because the comparisons below would otherwise read rectangles
    // that were never filled.
    ASSERT_TRUE(glui_testing::control_rect(innerAdded, &added));
    ASSERT_TRUE(glui_testing::control_rect(innerMade, &made));
    // A control of a different height at the top level also shifts the panel below it, so the
    // first of these failures is the one to read.
    EXPECT_EQ(seen(topMade), seen(topAdded)) << "at the top level";
    EXPECT_EQ(seen(panelMade), seen(panelAdded)) << "the panel";
    EXPECT_EQ(seen(innerMade), seen(innerAdded)) << "in the panel";
    EXPECT_EQ(made.x, added.x);
    EXPECT_EQ(made.y, added.y);
    EXPECT_EQ(made.w, added.w);
    EXPECT_EQ(made.h, added.h);
    // Equal rectangles alone would also pass if both forms left the control outside the panel;
    // this catches that.
    EXPECT_GT(innerAdded->y_abs, panelAdded->y_abs) << "not put in the panel";
}

// The two functions of a case must agree in label, id and variable, since seen() compares all of
// these. The make functions take a GLUI_Node because the test passes them a window the first time
// and a panel the second.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ConstructorFormTest,
    testing::Values(
        FormCase{"Button",
                 [](GLUI *g, GLUI_Panel *p) { return g->add_button_to_panel(p, "Press", 5); },
                 [](GLUI_Node *parent) { return new GLUI_Button(parent, "Press", 5); }},
        FormCase{"ButtonWithoutPanel",
                 [](GLUI *g, GLUI_Panel *p) {
                     // add_button takes no panel, so this case differs from "Button" at the top
                     // level, where that one passes a null panel to add_button_to_panel.
                     return p ? g->add_button_to_panel(p, "Press", 5) : g->add_button("Press", 5);
                 },
                 [](GLUI_Node *parent) { return new GLUI_Button(parent, "Press", 5); }},
        FormCase{"StaticText",
                 [](GLUI *g, GLUI_Panel *p) { return g->add_statictext_to_panel(p, "Words"); },
                 [](GLUI_Node *parent) { return new GLUI_StaticText(parent, "Words"); }},
        FormCase{
            "Checkbox",
            [](GLUI *g, GLUI_Panel *p) { return g->add_checkbox_to_panel(p, "Tick", &liveInt, 6); },
            [](GLUI_Node *parent) { return new GLUI_Checkbox(parent, "Tick", &liveInt, 6); }},
        FormCase{"RaisedPanel",
                 [](GLUI *g, GLUI_Panel *p) {
                     // The container is what is returned and compared. It holds a button, so its
                     // width and height also depend on how its contents are laid out.
                     GLUI_Panel *in = g->add_panel_to_panel(p, "Raised", GLUI_PANEL_RAISED);
                     g->add_button_to_panel(in, "In");
                     return in;
                 },
                 [](GLUI_Node *parent) {
                     GLUI_Panel *in = new GLUI_Panel(parent, "Raised", GLUI_PANEL_RAISED);
                     new GLUI_Button(in, "In");
                     return in;
                 }},
        FormCase{"Rollout",
                 [](GLUI *g, GLUI_Panel *p) {
                     // Opened at once, so that the button inside takes up room in the rollout's
                     // rectangle.
                     GLUI_Rollout *in = g->add_rollout_to_panel(p, "Roll", true);
                     g->add_button_to_panel(in, "In");
                     return in;
                 },
                 [](GLUI_Node *parent) {
                     GLUI_Rollout *in = new GLUI_Rollout(parent, "Roll", true);
                     new GLUI_Button(in, "In");
                     return in;
                 }},
        FormCase{"ButtonAfterAColumn",
                 [](GLUI *g, GLUI_Panel *p) {
                     g->add_button_to_panel(p, "Left");
                     g->add_column_to_panel(p, true);
                     // The control after the column is the one compared: its x_abs shows whether
                     // both forms start the second column at the same place.
                     return g->add_button_to_panel(p, "Right");
                 },
                 [](GLUI_Node *parent) {
                     new GLUI_Button(parent, "Left");
                     new GLUI_Column(parent, true);
                     return new GLUI_Button(parent, "Right");
                 }},
        FormCase{
            "Rotation",
            [](GLUI *g, GLUI_Panel *p) {
                return g->add_rotation_to_panel(p, "Ball", liveMatrix, 7);
            },
            [](GLUI_Node *parent) { return new GLUI_Rotation(parent, "Ball", liveMatrix, 7); }},
        FormCase{"Translation",
                 [](GLUI *g, GLUI_Panel *p) {
                     return g->add_translation_to_panel(p, "Pad", GLUI_TRANSLATION_XY, livePair, 8);
                 },
                 [](GLUI_Node *parent) {
                     return new GLUI_Translation(parent, "Pad", GLUI_TRANSLATION_XY, livePair, 8);
                 }},
        FormCase{"IntSpinnerOfAnIntVariable",
                 [](GLUI *g, GLUI_Panel *p) {
                     // The add_* form is told the kind of number, while the constructor takes it
                     // from the pointer's type, int * here and float * in the next case. Both have
                     // to end up as the same spinner.
                     return g->add_spinner_to_panel(p, "Count", GLUI_SPINNER_INT, &liveInt, 9);
                 },
                 [](GLUI_Node *parent) { return new GLUI_Spinner(parent, "Count", &liveInt, 9); }},
        FormCase{
            "FloatSpinnerOfAFloatVariable",
            [](GLUI *g, GLUI_Panel *p) {
                return g->add_spinner_to_panel(p, "Rate", GLUI_SPINNER_FLOAT, &liveFloat, 10);
            },
            [](GLUI_Node *parent) { return new GLUI_Spinner(parent, "Rate", &liveFloat, 10); }},
        FormCase{
            "EditTextOfAString",
            [](GLUI *g, GLUI_Panel *p) {
                return g->add_edittext_to_panel(p, "Text", liveString, 12);
            },
            [](GLUI_Node *parent) { return new GLUI_EditText(parent, "Text", liveString, 12); }},
        FormCase{
            "EditTextOfChars",
            [](GLUI *g, GLUI_Panel *p) {
                // Here too the add_* form names the type and the constructor goes by the argument,
                // a char array.
                return g->add_edittext_to_panel(p, "Text", GLUI_EDITTEXT_TEXT, liveChars, 13);
            },
            [](GLUI_Node *parent) { return new GLUI_EditText(parent, "Text", liveChars, 13); }},
        FormCase{"IntEditText",
                 [](GLUI *g, GLUI_Panel *p) {
                     return g->add_edittext_to_panel(p, "Int", GLUI_EDITTEXT_INT, &liveInt, 14);
                 },
                 [](GLUI_Node *parent) { return new GLUI_EditText(parent, "Int", &liveInt, 14); }},
        FormCase{
            "FloatEditText",
            [](GLUI *g, GLUI_Panel *p) {
                return g->add_edittext_to_panel(p, "Float", GLUI_EDITTEXT_FLOAT, &liveFloat, 15);
            },
            [](GLUI_Node *parent) { return new GLUI_EditText(parent, "Float", &liveFloat, 15); }},
        FormCase{"FloatSpinnerWithoutAVariable",
                 [](GLUI *g, GLUI_Panel *p) {
                     // A null variable in the one form corresponds to leaving the argument out in
                     // the other: the spinner then has no program variable behind it.
                     return g->add_spinner_to_panel(p, "Rate", GLUI_SPINNER_FLOAT, nullptr, 11);
                 },
                 [](GLUI_Node *parent) {
                     return new GLUI_Spinner(parent, "Rate", GLUI_SPINNER_FLOAT, 11);
                 }}),
    caseName<FormCase>);

// ---------------------------------------------------------------------------------------------
// The value API from code

// The callback of the controls the cases add themselves, which the demo does not record.
int addedCalls = 0;
// Kept apart from demo.calls, so that total still counts the demo's own callbacks. The functions
// that add a control with this callback reset the counter, since it outlives each test.
void countAdded(int) {
    ++addedCalls;
}

// A value set from code, read back, in the live variable, and no callback run.
struct ValueCase {
    std::string name;
    std::function<GLUI_Control *(DemoPanel &)> control;
    std::function<void(GLUI_Control *)> set;
    // What get_int_val gives afterwards, also when a float was set: a float spinner at 1.5 reports
    // 1, and one at 2.5 reports 2.
    int wantInt;
    float wantFloat;
    // The live variable afterwards, as an int (null: none to look at).
    std::function<int(DemoPanel &)> live;
    // Not looked at when live is null.
    int wantLive;
};

std::ostream &operator<<(std::ostream &out, const ValueCase &c) {
    return out << c.name;
}

// The plain TESTs of this name below do not use this fixture: they derive from testing::Test,
// while the table's cases run under the EachKind prefix.
class ValueApiTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueApiTest, SetFromCodeReadsBackWithoutACallback) {
    DemoPanel demo;
    const ValueCase &c = GetParam();
    GLUI_Control *control = c.control(demo);
    // Taken after the control is made, and not 0 even then: the demo's constructor has already
    // clicked "Marker" once.
    const size_t callsBefore = demo.calls.size();
    c.set(control);
    EXPECT_EQ(control->get_int_val(), c.wantInt);
    EXPECT_FLOAT_EQ(control->get_float_val(), c.wantFloat);
    // A GLUI program may read the public fields in place of the getters, so both have to follow
    // the value.
    EXPECT_EQ(control->int_val, c.wantInt) << "the public int_val";
    EXPECT_FLOAT_EQ(control->float_val, c.wantFloat) << "the public float_val";
    if (c.live) {
        EXPECT_EQ(c.live(demo), c.wantLive) << "the live variable";
    }
    // A callback that was merely queued would be missed by an immediate check; by the time
    // Marker's click is handled it would have run.
    demo.settle();
    // settle() adds the Marker's call, and nothing else may come.
    EXPECT_EQ(demo.calls.size(), callsBefore + 1) << "a callback ran for a value set from code";
    // The spinner from limitedIntSpinner reports here and not in demo.calls, so the check above
    // does not cover it.
    EXPECT_EQ(addedCalls, 0) << "a callback ran for a value set from code";
}

// At namespace scope because the functions in the tables capture nothing, and so that it outlives
// the spinner bound to it.
int counter = 0;

// Each call starts again from 2 within the limits 0 to 10: 7 can be set as it is, 20 ends at 10,
// and a refused text leaves the 2. The globals are reset because earlier cases in the same process
// may have changed them.
GLUI_Control *limitedIntSpinner(DemoPanel &demo) {
    counter = 2;
    addedCalls = 0;
    GLUI_Spinner *s = demo.glui->add_spinner("Count", GLUI_SPINNER_INT, &counter, 20, countAdded);
    s->set_int_limits(0, 10);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    EachControl, ValueApiTest,
    testing::Values(ValueCase{"CheckboxCleared", [](DemoPanel &d) { return d.armedBox; },
                              [](GLUI_Control *c) { c->set_int_val(0); }, 0, 0.0f,
                              [](DemoPanel &d) { return d.armed; }, 0},
                    // Kept as given, as GLUI keeps it.
                    ValueCase{"CheckboxFive", [](DemoPanel &d) { return d.armedBox; },
                              [](GLUI_Control *c) { c->set_int_val(5); }, 5, 0.0f,
                              [](DemoPanel &d) { return d.armed; }, 5},
                    ValueCase{"IntSpinner", limitedIntSpinner,
                              [](GLUI_Control *c) { c->set_int_val(7); }, 7, 7.0f,
                              [](DemoPanel &) { return counter; }, 7},
                    ValueCase{"IntSpinnerClamped", limitedIntSpinner,
                              [](GLUI_Control *c) { c->set_int_val(20); }, 10, 10.0f,
                              [](DemoPanel &) { return counter; }, 10},
                    ValueCase{"FloatSpinner", [](DemoPanel &d) { return d.speedSpinner; },
                              [](GLUI_Control *c) { c->set_float_val(1.5f); }, 1, 1.5f,
                              [](DemoPanel &d) { return (int)(d.speed * 10.0f); }, 15},
                    ValueCase{"FloatSpinnerClamped", [](DemoPanel &d) { return d.speedSpinner; },
                              [](GLUI_Control *c) { c->set_float_val(9.0f); }, 2, 2.5f,
                              [](DemoPanel &d) { return (int)(d.speed * 10.0f); }, 25},
                    // Controls with no value of their own keep what they are given.
                    ValueCase{"Button", [](DemoPanel &d) { return d.fire; },
                              [](GLUI_Control *c) {
                                  // The int goes in first and is still expected to be 3 after the
                                  // float is set. On a spinner the same second call would have
                                  // changed both.
                                  c->set_int_val(3);
                                  c->set_float_val(0.5f);
                              },
                              3, 0.5f, nullptr, 0},
                    ValueCase{"Rollout", [](DemoPanel &d) { return d.tools; },
                              [](GLUI_Control *c) { c->set_int_val(-4); }, -4, 0.0f, nullptr, 0},
                    ValueCase{"Rotation", [](DemoPanel &d) { return d.turn; },
                              [](GLUI_Control *c) { c->set_float_val(2.0f); }, 0, 2.0f, nullptr, 0},
                    ValueCase{"Translation", [](DemoPanel &d) { return d.move; },
                              [](GLUI_Control *c) { c->set_int_val(9); }, 9, 0.0f, nullptr, 0}),
    caseName<ValueCase>);

TEST(ValueApiTest, IdNameAndTextRoundTrip) {
    DemoPanel demo;
    demo.fire->set_id(70);
    EXPECT_EQ(demo.fire->get_id(), 70);
    demo.fire->set_name("Shoot");
    EXPECT_STREQ(demo.fire->get_name(), "Shoot");
    demo.fire->set_text("kept");
    EXPECT_EQ(demo.fire->get_text(), "kept");
    // Checked again after set_text, to show that the text did not overwrite the label set before
    // it.
    EXPECT_STREQ(demo.fire->get_name(), "Shoot") << "a button's text is not its label";
    // The id given is the one its callback gets.
    demo.click(demo.fire);
    // The button was made with the id FIRE, so a call recorded as 70 shows that the id is read
    // when the click is handled, not fixed at creation.
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(70) == 1; }));
    EXPECT_EQ(demo.countCalls(DemoPanel::FIRE), 0);
}

// A spinner's text is its field's, as shown, following the value set from code.
TEST(ValueApiTest, SpinnerTextIsItsFieldsText) {
    DemoPanel demo;
    GLUI_Control *ints = limitedIntSpinner(demo);
    EXPECT_EQ(ints->get_text(), "2");
    ints->set_int_val(7);
    EXPECT_EQ(ints->get_text(), "7");
    // A whole number keeps one decimal in a float spinner, "1.0", and 1.25 shows both of its
    // digits.
    EXPECT_EQ(demo.speedSpinner->get_text(), "1.0");
    demo.speedSpinner->set_float_val(1.25f);
    EXPECT_EQ(demo.speedSpinner->get_text(), "1.25");
}

// set_text on a spinner takes the text as typed text is taken, but runs no callback: a number
// is set, through the limits, and shown; anything else is refused and the value stays. On a
// list box it chooses the item with that text; get_text gives the item shown.
struct TextCase {
    std::string name;
    std::function<GLUI_Control *(DemoPanel &)> control;
    std::string text;
    std::string wantText; // get_text afterwards
    float wantFloat;      // get_float_val (get_int_val for the list box)
    // Needed in each case, since the test calls it without asking whether it is set, unlike the
    // one in ValueCase.
    std::function<float(DemoPanel &)> live;
};

std::ostream &operator<<(std::ostream &out, const TextCase &c) {
    return out << c.name;
}

class TextApiTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextApiTest, SetTextIsTakenAsTypedWithoutACallback) {
    DemoPanel demo;
    const TextCase &c = GetParam();
    GLUI_Control *control = c.control(demo);
    const size_t callsBefore = demo.calls.size();
    control->set_text(c.text);
    EXPECT_EQ(std::string(control->get_text()), c.wantText);
    EXPECT_EQ(control->text, c.wantText) << "the public text";
    // A list box's value is the id of the chosen item, an int. The ids used here are small enough
    // for the float field to hold exactly.
    if (dynamic_cast<GLUI_Listbox *>(control))
        EXPECT_EQ(control->get_int_val(), (int)c.wantFloat);
    else
        EXPECT_FLOAT_EQ(control->get_float_val(), c.wantFloat);
    EXPECT_FLOAT_EQ(c.live(demo), c.wantFloat) << "the live variable";
    demo.settle();
    EXPECT_EQ(demo.calls.size(), callsBefore + 1) << "a callback ran for a text set from code";
    EXPECT_EQ(addedCalls, 0) << "a callback ran for a text set from code";
}

int gait = 20;

// The list opens on "Run", because gait is 20 when the items are added. The ids are not the items'
// positions, so a box that stored the index, 2 for "Hop", would fail against the expected 30.
GLUI_Control *gaitListbox(DemoPanel &demo) {
    gait = 20;
    addedCalls = 0;
    GLUI_Listbox *box = demo.glui->add_listbox("Gait", &gait, 21, countAdded);
    box->add_item(10, "Walk");
    box->add_item(20, "Run");
    box->add_item(30, "Hop");
    return box;
}

// These bring each live variable to float, the type in which TextCase compares them.
float countLive(DemoPanel &) {
    return (float)counter;
}
float speedLive(DemoPanel &d) {
    return d.speed;
}
float gaitLive(DemoPanel &) {
    return (float)gait;
}

// A number outside the limits is accepted and clamped, so "-3" gives 0 and "20" gives 10. Text
// that is no number of the spinner's kind is refused: "1.5" leaves an int spinner at 2 and does
// not round or cut to 1. After a refusal the shown text goes back to the value as well.
INSTANTIATE_TEST_SUITE_P(
    EachKind, TextApiTest,
    testing::Values(
        TextCase{"IntSpinnerNumber", limitedIntSpinner, "7", "7", 7.0f, countLive},
        TextCase{"IntSpinnerClamped", limitedIntSpinner, "20", "10", 10.0f, countLive},
        TextCase{"IntSpinnerNegative", limitedIntSpinner, "-3", "0", 0.0f, countLive},
        TextCase{"IntSpinnerDecimalRefused", limitedIntSpinner, "1.5", "2", 2.0f, countLive},
        TextCase{"IntSpinnerWordRefused", limitedIntSpinner, "abc", "2", 2.0f, countLive},
        TextCase{"IntSpinnerEmptyRefused", limitedIntSpinner, "", "2", 2.0f, countLive},
        TextCase{"IntSpinnerSignRefused", limitedIntSpinner, "-", "2", 2.0f, countLive},
        TextCase{"FloatSpinnerNumber", [](DemoPanel &d) { return d.speedSpinner; }, "1.25", "1.25",
                 1.25f, speedLive},
        TextCase{"FloatSpinnerClamped", [](DemoPanel &d) { return d.speedSpinner; }, "9", "2.5",
                 2.5f, speedLive},
        TextCase{"FloatSpinnerWordRefused", [](DemoPanel &d) { return d.speedSpinner; }, "abc",
                 "1.0", 1.0f, speedLive},
        TextCase{"ListboxItem", gaitListbox, "Hop", "Hop", 30.0f, gaitLive},
        TextCase{"ListboxNoSuchItem", gaitListbox, "Fly", "Run", 20.0f, gaitLive}),
    caseName<TextCase>);

// A static text's text is what it shows; set_text changes it and its width.
TEST(ValueApiTest, StaticTextSetTextChangesWhatIsDrawn) {
    DemoPanel demo;
    GLUI_StaticText *text = demo.glui->add_statictext("Hi");
    Rect r = demo.rect(text);
    // The short text must be on the screen before its ink is counted: a baseline of 0 would let
    // the last check pass on any ink.
    ASSERT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), r) > 0; }));
    const int shortInk = inkIn(demo.grab(), r);
    text->set_text("Hello, world");
    EXPECT_EQ(text->get_text(), "Hello, world");
    EXPECT_STREQ(text->get_name(), "Hello, world");
    // The layout follows while events are pumped, so the rectangle is polled until it is wider
    // than the old one and then read again for the ink count.
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.rect(text).w > r.w; }));
    r = demo.rect(text);
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), r) > shortInk; }))
        << "the new text is not drawn";
}

// set_int_val draws the box as it leaves it: cleared, then ticked for any value but 0.
TEST(ValueApiTest, CheckboxSetIntValIsDrawn) {
    DemoPanel demo;
    const Rect r = demo.rect(demo.armedBox);
    // A square at the left end of the row with the row's height as its side: a row 90 wide and 17
    // high gives 17 by 17. It takes in the tick box and leaves out most of the label.
    const Rect box{r.x, r.y, r.h, r.h};
    int ticked = 0;
    // The demo starts with armed at 1, so this is the ink of a ticked box, kept from the last poll
    // as the measure for the checks below.
    ASSERT_TRUE(demo.pumpUntil([&] { return (ticked = inkIn(demo.grab(), box)) > 0; }));
    demo.armedBox->set_int_val(0);
    // Fewer pixels, not none: the frame of the box is ink too and stays when the tick goes.
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) < ticked; }))
        << "still drawn ticked";
    demo.armedBox->set_int_val(5);
    // Exactly the count measured for the value 1, so 5 must be drawn with the same tick.
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) == ticked; }))
        << "5 not drawn ticked";
    // The next click clears it, as from 1.
    demo.click(demo.armedBox);
    // A count of 1 belongs to this click: neither call of set_int_val above has added one.
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::ARMED) == 1; }));
    EXPECT_EQ(demo.armed, 0);
    EXPECT_EQ(demo.armedBox->get_int_val(), 0);
}

// ---------------------------------------------------------------------------------------------
// disable() and enable()

// A click on the control that runs its callback while it is enabled.
// disabled: what is disabled; clicked: what is clicked (the same, or a control inside it).
struct ClickCase {
    std::string name;
    std::function<GLUI_Control *(DemoPanel &)> disabled;
    std::function<GLUI_Control *(DemoPanel &)> clicked;
    // The part of the control to click, as DemoPanel::click takes it; null means the control as a
    // whole.
    const char *part;
    // The callback id to count, which is that of the clicked control, not of the disabled one.
    int id;
};

// Named functions, because most cases use the same control twice, once as the one disabled and
// once as the one clicked.
GLUI_Control *fire(DemoPanel &d) {
    return d.fire;
}
GLUI_Control *armedBox(DemoPanel &d) {
    return d.armedBox;
}
GLUI_Control *speedSpinner(DemoPanel &d) {
    return d.speedSpinner;
}
GLUI_Control *tools(DemoPanel &d) {
    return d.tools;
}
GLUI_Control *inner(DemoPanel &d) {
    return d.inner;
}

std::ostream &operator<<(std::ostream &out, const ClickCase &c) {
    return out << c.name;
}

class DisableTest : public testing::TestWithParam<ClickCase> {};

TEST_P(DisableTest, ADisabledControlTakesNoClickTillEnabled) {
    DemoPanel demo;
    const ClickCase &c = GetParam();
    GLUI_Control *control = c.disabled(demo), *clicked = c.clicked(demo);
    const int armed = demo.armed;
    const float speed = demo.speed;
    control->disable();
    demo.click(clicked, c.part);
    // Without this, a count of 0 might mean just that the click had not been handled yet.
    demo.settle();
    EXPECT_EQ(demo.countCalls(c.id), 0) << "a click on the disabled control worked it";
    EXPECT_EQ(demo.armed, armed);
    EXPECT_EQ(demo.speed, speed);
    EXPECT_NE(glui_testing::focused_control(demo.glui), clicked) << "it took the focus";
    control->enable();
    // The same click as before, so its earlier failure to act can be put down to disable() and not
    // to a missed target.
    demo.click(clicked, c.part);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.countCalls(c.id) == 1; }))
        << "enable() did not undo it";
}

// The spinner is clicked on "down" from 1.0, which leaves room above its lower limit of 0.5 for a
// step to show. In the last case the button is still found and clicked, so a disabled rollout has
// to stay open.
INSTANTIATE_TEST_SUITE_P(
    EachKind, DisableTest,
    testing::Values(ClickCase{"Button", fire, fire, nullptr, DemoPanel::FIRE},
                    ClickCase{"Checkbox", armedBox, armedBox, nullptr, DemoPanel::ARMED},
                    ClickCase{"SpinnerArrow", speedSpinner, speedSpinner, "down", DemoPanel::SPEED},
                    // A disabled rollout's controls are disabled with it.
                    ClickCase{"ButtonInADisabledRollout", tools, inner, nullptr, DemoPanel::INNER}),
    caseName<ClickCase>);

TEST(DisableTest, ADisabledCheckboxStillTakesItsValueFromCode) {
    DemoPanel demo;
    const Rect r = demo.rect(demo.armedBox);
    const Rect box{r.x, r.y, r.h, r.h};
    int ticked = 0;
    ASSERT_TRUE(demo.pumpUntil([&] { return (ticked = inkIn(demo.grab(), box)) > 0; }));
    demo.armedBox->disable();
    // disable() bars the user's input, not the program's. The value and the live variable have
    // changed when the call returns, so they are checked without pumping; the drawing needs a
    // wait.
    demo.armedBox->set_int_val(0);
    EXPECT_EQ(demo.armed, 0);
    EXPECT_EQ(demo.armedBox->get_int_val(), 0);
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) < ticked; }))
        << "not redrawn cleared";
}

TEST(DisableTest, ADisabledControlLeavesTheTabOrder) {
    DemoPanel demo;
    // With no control focused, the next Tab goes to the first stop, which makes the order below
    // predictable.
    keysFromNone(demo);
    demo.armedBox->disable();
    demo.x.key(XK_Tab);
    // Each step waits for the focus before the next key is sent, and is asserted because the later
    // steps count on where this one ended.
    ASSERT_TRUE(focusIs(demo, demo.fire));
    demo.x.key(XK_Tab);
    ASSERT_TRUE(focusIs(demo, demo.tools)) << "Tab stopped at the disabled check box";
    // Nor does a disabled rollout, nor its controls.
    demo.tools->disable();
    // The rollout had the focus and loses it, so the Tab after this starts from the beginning
    // again and reaches "Fire".
    ASSERT_TRUE(focusIs(demo, nullptr));
    demo.x.key(XK_Tab);
    ASSERT_TRUE(focusIs(demo, demo.fire));
    demo.x.key(XK_Tab);
    // One Tab from "Fire" passes the check box, the rollout and all that is in it.
    ASSERT_TRUE(focusIs(demo, demo.speedSpinner));
    demo.armedBox->enable();
    demo.tools->enable();
    // Going backwards from the spinner, the nearest stop is the last control inside the rollout,
    // so this shows that its contents came back and not just its header.
    demo.x.shiftKey(XK_Tab);
    ASSERT_TRUE(focusIs(demo, demo.inner)) << "enable() did not bring the rollout's back";
}

TEST(DisableTest, DisablingTheFocusedControlTakesItsFocusAndKeys) {
    DemoPanel demo;
    keysFromNone(demo);
    // The first Tab goes from none to "Fire", the second to the check box.
    demo.x.key(XK_Tab);
    demo.x.key(XK_Tab);
    ASSERT_TRUE(focusIs(demo, demo.armedBox));
    demo.armedBox->disable();
    ASSERT_TRUE(focusIs(demo, nullptr));
    // The pointer is still where keysFromNone left it, over the panel, so Space does reach the
    // panel and finds no control to work.
    demo.x.key(XK_space);
    // The click on "Marker" comes after the key, so once it is handled the Space has been handled
    // too.
    demo.settle();
    EXPECT_EQ(demo.armed, 1) << "Space toggled the disabled check box";
    EXPECT_EQ(demo.countCalls(DemoPanel::ARMED), 0);
}

// Disabling a panel takes the focus from a control inside it.
TEST(DisableTest, DisablingARolloutTakesTheFocusFromItsControls) {
    DemoPanel demo;
    // A click is enough to give the button the focus. There is no settle() in this test, because
    // its click on "Marker" would move the focus by itself.
    demo.click(demo.inner);
    ASSERT_TRUE(focusIs(demo, demo.inner));
    demo.tools->disable();
    EXPECT_TRUE(focusIs(demo, nullptr));
}

// ---------------------------------------------------------------------------------------------
// x_abs, y_abs, w, h

// Filled by the layout, and kept up with it: each control below the one before it, the second
// column right of the first, a rollout's button inside it.
TEST(LayoutFieldsTest, TheLayoutFillsEveryControlsRectangle) {
    DemoPanel demo;
    // The top-level controls in the order they were added. Those inside "Tools" are left out,
    // since they lie within its rectangle and not below it.
    const std::vector<GLUI_Control *> stack = {demo.fire, demo.armedBox, demo.tools,
                                               demo.speedSpinner, demo.marker};
    for (GLUI_Control *c :
         std::vector<GLUI_Control *>{demo.fire, demo.armedBox, demo.tools, demo.turn, demo.move,
                                     demo.inner, demo.speedSpinner, demo.marker}) {
        EXPECT_GT(c->w, 0) << describe(c);
        EXPECT_GT(c->h, 0) << describe(c);
        EXPECT_GT(c->x_abs, 0) << describe(c);
    }
    // Starts at 1 because each control is compared with the one before it. A control may touch the
    // bottom edge of its predecessor or leave a gap, as the empty text between the check box and
    // the rollout does.
    for (size_t i = 1; i < stack.size(); ++i)
        EXPECT_GE(stack[i]->y_abs, stack[i - 1]->y_abs + stack[i - 1]->h) << describe(stack[i]);
    // The column added between the two puts "Move" beside "Turn": it starts no further left than
    // Turn's right edge, and at the same height.
    EXPECT_GE(demo.move->x_abs, demo.turn->x_abs + demo.turn->w);
    EXPECT_EQ(demo.move->y_abs, demo.turn->y_abs);
    EXPECT_GT(demo.inner->y_abs, demo.tools->y_abs);
    // Together with the line before, this holds the button between the rollout's top and bottom
    // edges.
    EXPECT_LE(demo.inner->y_abs + demo.inner->h, demo.tools->y_abs + demo.tools->h);

    // The width is saved first because the new label widens the button once events are pumped, and
    // the wait is for a change against this value.
    const int width = demo.fire->w;
    demo.fire->set_name("A much longer label than Fire");
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.fire->w > width; }))
        << "w did not follow a longer label";
}

} // namespace
