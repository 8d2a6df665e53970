// What GLUI 2.37 does with its other controls and its windows, measured with probe programs in
// an 800x600 main window on Xvfb: the rectangles its layout reports in each control's public
// x_abs, y_abs, w and h (pixels from the GLUI window's top left, y down), where it draws their
// parts, how its edit texts read and show numbers, and where its windows go. The toolkit's unit
// tests and the end-to-end tests of its probe program share this one copy.
#ifndef TESTSUPPORT_GLUI_CONTROLS_MEASURED_H
#define TESTSUPPORT_GLUI_CONTROLS_MEASURED_H

#include <ostream>

namespace testsupport {

struct GluiRect {
    int x, y, w, h;
};

inline bool operator==(const GluiRect &a, const GluiRect &b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
inline std::ostream &operator<<(std::ostream &out, const GluiRect &r) {
    return out << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
}

// ---- Layout of one of each control, in this order, in a LEFT sub-window ----
// The first column: static text "Static", separator, button "Btn", check box "Chk", edit text
// "Txt" (of any kind: the first at 72, the next ones below it by the gap rule), int spinner
// "SpI", the radio group (R0, R1, R2), list box "Lst" with three items, the panels EMBOSSED
// "PE", RAISED "PR" and NONE "PN" with a button each; then a column with its bar, and the
// translations.
struct GluiLayoutRow {
    const char *name;
    GluiRect layout;
};

inline constexpr GluiLayoutRow GLUI_LAYOUT_ROWS[] = {
    {"StaticText", {6, 6, 100, 13}},
    {"Separator", {6, 22, 100, 8}},
    {"Button", {28, 33, 100, 20}},
    {"Checkbox", {6, 56, 46, 13}},
    {"EditText", {6, 72, 130, 20}},
    {"IntSpinner", {6, 141, 145, 20}},
    {"IntSpinnerEditText", {6, 141, 130, 20}},
    {"RadioGroup", {6, 187, 39, 45}},
    {"RadioButton0", {6, 187, 39, 13}},
    {"RadioButton1", {6, 203, 39, 13}},
    {"RadioButton2", {6, 219, 39, 13}},
    {"Listbox", {6, 235, 86, 20}},
    {"PanelEmbossed", {19, 261, 118, 40}},
    {"PanelRaised", {19, 310, 118, 32}},
    {"PanelNone", {19, 351, 118, 32}},
    {"Column", {157, 6, 56, 453}},
};

inline std::ostream &operator<<(std::ostream &out, const GluiLayoutRow &r) {
    return out << r.name;
}

// Where each panel's button stands (x, y).
struct GluiPoint {
    int x, y;
};
inline constexpr GluiPoint GLUI_PANEL_EMBOSSED_BUTTON = {28, 275};
inline constexpr GluiPoint GLUI_PANEL_RAISED_BUTTON = {28, 316};
inline constexpr GluiPoint GLUI_PANEL_NONE_BUTTON = {28, 357};

// Each translation (X, Y, Z alike) is 50 x 68: the graphic from x to x+50, y+2 to y+52, the
// label centred in the rows y+56..y+64, as the XY pad.
inline constexpr int GLUI_TRANSLATION_W = 50;
inline constexpr int GLUI_TRANSLATION_H = 68;

// ---- Where the parts are drawn, as offsets from the control's x_abs, y_abs ----
// Static text: the glyphs start at x+1, y+1; w is at least 100 and grows with the text.
inline constexpr int GLUI_STATICTEXT_MIN_W = 100;
inline constexpr int GLUI_STATICTEXT_H = 13;
inline constexpr int GLUI_STATICTEXT_GLYPHS_DX = 1, GLUI_STATICTEXT_GLYPHS_DY = 1;

// Separator: a grey row at y+3 and a white row at y+4, over about 5% to 95% of its column.
inline constexpr int GLUI_SEPARATOR_GREY_DY = 3, GLUI_SEPARATOR_WHITE_DY = 4;
inline constexpr int GLUI_SEPARATOR_GREY = 128, GLUI_SEPARATOR_WHITE = 255;
struct GluiSeparatorSpan {
    int columnWidth;
    int from, to; // first and last window x of the two rows, inclusive
};
inline constexpr GluiSeparatorSpan GLUI_SEPARATOR_SPANS[] = {
    {106, 11, 106},
    {151, 13, 149},
    {206, 16, 201},
    {306, 21, 296},
};

// Check box: a 13x13 box at +1, +1; the label at x+19.
inline constexpr int GLUI_CHECKBOX_BOX_DX = 1, GLUI_CHECKBOX_BOX_DY = 1, GLUI_CHECKBOX_BOX = 13;
inline constexpr int GLUI_CHECKBOX_LABEL_DX = 19;

// Edit text: a white box from x+55 to x+130, y to y+20; the label right-aligned, ending at
// x+51. A long label shrinks the box, to 50 px at least, and widens the control.
inline constexpr int GLUI_EDITTEXT_BOX_FROM = 55, GLUI_EDITTEXT_BOX_TO = 130;
inline constexpr int GLUI_EDITTEXT_LABEL_END = 51;
inline constexpr int GLUI_EDITTEXT_MIN_BOX = 50;
struct GluiLongLabel {
    const char *label;
    int boxFrom; // the box's left, from x_abs
    int w;       // the control's w
};
inline constexpr GluiLongLabel GLUI_EDITTEXT_LONG_LABEL = {"LongerLabelHere", 99, 149};
// How an empty field of each kind shows at first.
inline constexpr const char *GLUI_EDITTEXT_INT_EMPTY = "0";
inline constexpr const char *GLUI_EDITTEXT_FLOAT_EMPTY = "0.0";

// Int spinner: arrows at x+133..x+144, y+3..y+18, the up arrow the top 8 px. A long label
// shrinks its box to 36 px at least.
inline constexpr int GLUI_SPINNER_ARROWS_FROM = 133, GLUI_SPINNER_ARROWS_TO = 144;
inline constexpr int GLUI_SPINNER_ARROWS_TOP = 3, GLUI_SPINNER_ARROWS_BOTTOM = 18;
inline constexpr int GLUI_SPINNER_UP_ARROW_H = 8;
inline constexpr int GLUI_SPINNER_MIN_BOX = 36;

// Radio buttons: 16 px apart, each 39 x 13; a 12x12 circle at +2, +2; the label at x+19. A
// click right of the button's 39 px does nothing.
inline constexpr int GLUI_RADIOBUTTON_PITCH = 16;
inline constexpr int GLUI_RADIOBUTTON_W = 39, GLUI_RADIOBUTTON_H = 13;
inline constexpr int GLUI_RADIOBUTTON_CIRCLE_DX = 2, GLUI_RADIOBUTTON_CIRCLE_DY = 2;
inline constexpr int GLUI_RADIOBUTTON_CIRCLE = 12;
inline constexpr int GLUI_RADIOBUTTON_LABEL_DX = 19;

// List box: the label at x+1; a box from x+13 to x+86 with an arrow button at its right end.
inline constexpr int GLUI_LISTBOX_LABEL_DX = 1;
inline constexpr int GLUI_LISTBOX_BOX_FROM = 13, GLUI_LISTBOX_BOX_TO = 86;

// Panels: EMBOSSED has a grey and white frame whose top line is at y+4, broken under the name,
// which is drawn at x+8; RAISED is white top and left, grey bottom and right, its name not
// drawn; NONE draws only its controls.
inline constexpr int GLUI_PANEL_TOP_LINE_DY = 4;
inline constexpr int GLUI_PANEL_NAME_DX = 8;

// The column's bar: 2 px, grey at window x 155, white at 156, from y 7 to 458.
inline constexpr int GLUI_COLUMN_BAR_GREY_X = 155, GLUI_COLUMN_BAR_WHITE_X = 156;
inline constexpr int GLUI_COLUMN_BAR_FROM_Y = 7, GLUI_COLUMN_BAR_TO_Y = 458;

// Disabled look: labels and text grey (102) with a white 1-px shadow; edit boxes filled with
// the panel grey (192); check box and radio outlines 64.
inline constexpr int GLUI_DISABLED_TEXT = 102;
inline constexpr int GLUI_DISABLED_BOX = 192;
inline constexpr int GLUI_DISABLED_OUTLINE = 64;

// ---- The layout rules ----
inline constexpr int GLUI_CONTROL_GAP = 3;  // between two controls
inline constexpr int GLUI_PANEL_MARGIN = 3; // a panel adds this above and below it
inline constexpr int GLUI_FIRST_COLUMN_X = 6;
inline constexpr int GLUI_COLUMN_GAP = 6;       // a new column at the previous x + its width + 6
inline constexpr int GLUI_WINDOW_MARGIN_W = 6;  // width: last column's x + its width + 6
inline constexpr int GLUI_WINDOW_MARGIN_H = 12; // height: the tallest column + 12

// Centring examples: where the buttons stand (x) in small windows.
inline constexpr int GLUI_LONE_BUTTON_X = 9;
inline constexpr int GLUI_BUTTON_AFTER_EDITTEXT_X = 24;
// An edit text, a button, a column, a button.
inline constexpr int GLUI_BUTTONS_ACROSS_COLUMN_X[] = {21, 145};

// Width grows with the text.
struct GluiWidthForText {
    const char *control;
    int characters;
    int w;
};
inline constexpr GluiWidthForText GLUI_WIDTHS_FOR_TEXT[] = {
    {"StaticText", 35, 248},
    {"Button", 28, 205},
};

// ---- Edit text: a click in the box puts the caret at the nearest character boundary ----
inline constexpr const char *GLUI_CARET_TEXT = "abcdef";
struct GluiCaretClick {
    int intoBox; // pixels from the box's left edge
    int caret;   // characters before the caret
};
inline constexpr GluiCaretClick GLUI_CARET_CLICKS[] = {
    {2, 0}, {5, 0}, {10, 1}, {15, 2}, {20, 3}, {45, 6},
};

// ---- Edit text numbers: what is typed, then Return: what it shows and the live variable ----
// Refused keys never reach the field ("." and letters in INT, "e" and a second "." in FLOAT;
// "-" only first in INT).
struct GluiIntEntry {
    const char *typed;
    const char *shown;
    int value;
};
inline constexpr GluiIntEntry GLUI_INT_ENTRIES[] = {
    {"12", "12", 12},
    {"1.5", "15", 15},
    {"abc", "", 0},
    {"-3", "-3", -3},
};
// With set_int_limits(0, 10).
inline constexpr int GLUI_INT_LIMIT_LOW = 0, GLUI_INT_LIMIT_HIGH = 10;
inline constexpr GluiIntEntry GLUI_INT_LIMITED_ENTRIES[] = {
    {"20", "10", 10},
    {"-3", "0", 0},
};

struct GluiFloatEntry {
    const char *typed;
    const char *shown;
    float value;
};
inline constexpr GluiFloatEntry GLUI_FLOAT_ENTRIES[] = {
    {"2.5.1", "2.51", 2.51f},
    {"12", "12.0", 12.0f},
    {"abc", "0.0", 0.0f},
};
// With set_float_limits(0, 10).
inline constexpr float GLUI_FLOAT_LIMIT_LOW = 0.0f, GLUI_FLOAT_LIMIT_HIGH = 10.0f;
inline constexpr GluiFloatEntry GLUI_FLOAT_LIMITED_ENTRIES[] = {
    {"20", "10.0", 10.0f},
};

// A FLOAT edit text's value set from code, and how it shows.
struct GluiFloatShown {
    double value;
    const char *shown;
};
inline constexpr GluiFloatShown GLUI_FLOAT_SHOWN[] = {
    {12.0, "12.0"},
    {3.14159265, "3.14159"},
    {1234567.0, "1.23457e+06"},
    {0.000123456, "0.000123456"},
};

inline std::ostream &operator<<(std::ostream &out, const GluiIntEntry &e) {
    return out << '"' << e.typed << '"';
}
inline std::ostream &operator<<(std::ostream &out, const GluiFloatEntry &e) {
    return out << '"' << e.typed << '"';
}

// An edit text bound to a char * live variable takes at most this many characters, and the NUL.
inline constexpr int GLUI_CHAR_LIVE_VAR_MAX = 299;

// ---- Windows: where each kind goes in an 800x600 main window ----
// GLUI_SUBWINDOW_TOP, _BOTTOM, _LEFT and _RIGHT; a top-level window has none of them.
inline constexpr long GLUI_MEASURED_SUBWINDOW_TOP = 1L << 2;
inline constexpr long GLUI_MEASURED_SUBWINDOW_BOTTOM = 1L << 3;
inline constexpr long GLUI_MEASURED_SUBWINDOW_LEFT = 1L << 4;
inline constexpr long GLUI_MEASURED_SUBWINDOW_RIGHT = 1L << 5;

inline constexpr int GLUI_MAIN_WINDOW_W = 800, GLUI_MAIN_WINDOW_H = 600;
// The two probes: one of each control (three columns) and a single button.
inline constexpr int GLUI_ALL_CONTROLS_W = 281, GLUI_ALL_CONTROLS_H = 465;
inline constexpr int GLUI_ONE_BUTTON_W = 118, GLUI_ONE_BUTTON_H = 32;

// The window's place (a sub-window's within the main window, y down; a top-level window's on
// the screen) and size, and the viewport get_viewport_area gives (GL's: origin bottom left).
struct GluiPlacement {
    GluiRect window;
    GluiRect viewport;
};
struct GluiWindowRow {
    const char *name;
    long flags; // 0: a top-level window, create_glui("Probe", 0, 50, 50)
    GluiPlacement allControls;
    GluiPlacement oneButton;
};

inline constexpr GluiWindowRow GLUI_WINDOW_ROWS[] = {
    {"Left",
     GLUI_MEASURED_SUBWINDOW_LEFT,
     {{0, 0, 281, 600}, {281, 0, 519, 600}},
     {{0, 0, 118, 600}, {118, 0, 682, 600}}},
    {"Right",
     GLUI_MEASURED_SUBWINDOW_RIGHT,
     {{519, 0, 281, 600}, {0, 0, 519, 600}},
     {{682, 0, 118, 600}, {0, 0, 682, 600}}},
    {"Top",
     GLUI_MEASURED_SUBWINDOW_TOP,
     {{0, 0, 800, 465}, {0, 0, 800, 135}},
     {{0, 0, 800, 32}, {0, 0, 800, 568}}},
    {"Bottom",
     GLUI_MEASURED_SUBWINDOW_BOTTOM,
     {{0, 135, 800, 465}, {0, 465, 800, 135}},
     {{0, 568, 800, 32}, {0, 32, 800, 568}}},
    {"TopLevel", 0, {{50, 50, 281, 465}, {0, 0, 800, 600}}, {{50, 50, 118, 32}, {0, 0, 800, 600}}},
};

inline std::ostream &operator<<(std::ostream &out, const GluiWindowRow &r) {
    return out << r.name;
}

// A sub-window's frame: 1 px of grey (128) all round, and a white inner line along its top and
// left. A top-level window has none.
inline constexpr int GLUI_SUBWINDOW_FRAME_GREY = 128;

// A LEFT sub-window 163 px wide, its main window resized to 700x500 with the reshape callback
// handed to GLUI_Master: the sub-window follows (163 x 500), and get_viewport_area in the
// callback gives the main window's part beside it; called while the sub-window is the current
// GLUT window, it gives the sub-window's own size.
inline constexpr int GLUI_RESHAPED_MAIN_W = 700, GLUI_RESHAPED_MAIN_H = 500;
inline constexpr GluiRect GLUI_RESHAPED_SUBWINDOW = {0, 0, 163, 500};
inline constexpr GluiRect GLUI_RESHAPED_VIEWPORT = {163, 0, 537, 500};
inline constexpr GluiRect GLUI_VIEWPORT_IN_SUBWINDOW = {0, 0, 163, 500};

// ---- Text boxes (GLUI_TextBox), in a LEFT sub-window, top to bottom ----
// Static text "top", a text box bound to a string, static text "after", a scrolled text box (in
// its hidden panel, its scroll bar right of it), "after", a text box with set_w(200) and
// set_h(60), "after", and a scrolled one with set_w(30) (50, the least) and set_h(40).
inline constexpr GluiLayoutRow GLUI_TEXTBOX_LAYOUT_ROWS[] = {
    {"TextBoxTop", {6, 6, 100, 13}},
    {"TextBox", {6, 22, 130, 130}},
    {"TextBoxAfter", {6, 155, 100, 13}},
    {"TextBoxScrolled", {40, 180, 130, 130}},
    {"TextBoxScrolledBar", {172, 180, 16, 130}},
    {"TextBoxAfterScrolled", {6, 322, 100, 13}},
    {"TextBoxSized", {6, 338, 200, 60}},
    {"TextBoxAfterSized", {6, 401, 100, 13}},
    {"TextBoxSmall", {80, 426, 50, 40}},
    {"TextBoxSmallBar", {132, 426, 16, 40}},
};

// ---- Scroll bars, in a LEFT sub-window ----
// Static text "top", a horizontal int bar (live 30), "after-Hint", a horizontal bar with no live
// variable, a static text 223 wide (the first column's width), a vertical int bar (live 30),
// a static text, a vertical float bar (live 0.25), a static text, a horizontal float bar with
// set_w(200), a vertical int bar with set_h(60), a horizontal one with set_h(40) (ignored), a
// vertical one with set_w(40) (ignored); a column with its bar, a static text and a horizontal
// int bar.
inline constexpr GluiLayoutRow GLUI_SCROLLBAR_LAYOUT_ROWS[] = {
    {"ScrollTop", {6, 6, 100, 13}},         {"ScrollHint", {52, 22, 130, 16}},
    {"ScrollAfterHint", {6, 41, 100, 13}},  {"ScrollHdef", {52, 57, 130, 16}},
    {"ScrollVint", {109, 92, 16, 130}},     {"ScrollVflt", {109, 241, 16, 130}},
    {"ScrollHfltWide", {17, 390, 200, 16}}, {"ScrollVintShort", {109, 409, 16, 60}},
    {"ScrollHintTall", {52, 472, 130, 16}}, {"ScrollVintWide", {109, 491, 16, 130}},
    {"ScrollColumn", {235, 6, 136, 615}},   {"ScrollHcol2", {238, 22, 130, 16}},
};

// ---- Lists, in a LEFT sub-window ----
// Static text "top", a list, "after", a scrolled list (in its hidden panel, its scroll bar right
// of it), "after", a scrolled list with set_w(200) and set_h(60), and a static text 221 wide (the
// only column then 227 wide).
inline constexpr GluiLayoutRow GLUI_LIST_LAYOUT_ROWS[] = {
    {"ListTop", {6, 6, 100, 13}},
    {"List", {6, 22, 130, 130}},
    {"ListAfter", {6, 155, 100, 13}},
    {"ListScrolled", {50, 180, 130, 130}},
    {"ListScrolledBar", {182, 180, 16, 130}},
    {"ListAfterScrolled", {6, 322, 100, 13}},
    {"ListSized", {15, 347, 200, 60}},
    {"ListSizedBar", {217, 347, 16, 60}},
};

} // namespace testsupport

#endif
