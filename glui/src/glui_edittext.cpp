// glui_edittext.cpp: the toolkit's text field (glui_edittext.h) and GLUI_EditText, a label and
// that field, bound to a live std::string, char buffer, int or float.
//
// The field takes its keys from GLUT (the window hands them over as TextKey) and keeps GLUI's
// bindings. Typed text is only shown until it is taken: on Return (the field keeps the focus,
// its text selected), Tab, Escape or a click elsewhere. Then the live variable takes it, and
// the callback runs if the text differs from the last text taken. A char buffer's size is not
// known: the field holds at most CHAR_LIVE_MAX characters for one, and writes no more into it.
#include "glui_edittext.h"
#include "glui_internal.h"
#include "glui_look.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace glui_detail {

namespace {

// The bar painted behind selected characters; draw() repaints those characters over it in
// SELECTED_TEXT.
constexpr ImU32 SELECTION = IM_COL32(0, 0, 128, 255);
constexpr ImU32 SELECTED_TEXT = IM_COL32(255, 255, 255, 255);

// A plain range test, so the answer does not depend on the C locale as isdigit's may.
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Words end at these; "_" belongs to a word.
bool breaksWords(char c) {
    // Other punctuation counts as part of a word: "a-b" is one word, while "3.14" is two.
    return c == ' ' || c == ',' || c == '.';
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Numbers

int parseIntText(const std::string &s) {
    // strtol sets errno only when it fails, so an ERANGE left by an earlier call would make a good
    // number look out of range.
    errno = 0;
    char *end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // With no digits to read, strtol leaves end at the start: "" and "-" both give 0 here.
    if (end == s.c_str())
        return 0;
    // Both tests are needed. Where long has 64 bits, "3000000000" fits it without ERANGE and only
    // the comparison with INT_MAX catches it; where long has 32 bits, only errno does. The sign of
    // v then picks the end.
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        return v < 0 ? INT_MIN : INT_MAX;
    return (int)v;
}

// Reads the longest number at the front and ignores what follows, so "1.5x" gives 1.5. A number
// too large for a double, such as "1e999", comes back infinite and counts as 0.
double parseFloatText(const std::string &s) {
    char *end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end == s.c_str() || !std::isfinite(v) ? 0.0 : v;
}

std::string formatIntText(int v) {
    return std::to_string(v);
}

// %g writes well under 64 characters, which leaves room for the ".0" added below.
std::string formatFloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    // A point, an exponent or the "n" of "inf" and "nan" means the text is left alone: 12 becomes
    // "12.0", but 1000000 stays "1e+06".
    if (!std::strpbrk(buf, ".en"))
        std::strcat(buf, ".0");
    return buf;
}

// Relies on GLUT numbering the left and right Shift, Ctrl and Alt keys in one unbroken run.
bool isModifierKey(int special) {
    return special >= GLUT_KEY_SHIFT_L && special <= GLUT_KEY_ALT_R;
}

// ---------------------------------------------------------------------------------------------
// TextField

bool TextField::accepts(unsigned char c) const {
    // Only printable ASCII can be typed, so each typed character is one byte, as the caret's steps
    // of one expect.
    if (c < ' ' || c > '~')
        return false;
    if (kind == TextKind::Text)
        return true;
    // The text as it will be once the selection is replaced: a sign only in front, one point.
    const size_t at = selectionStart();
    const std::string rest = value.substr(0, at) + value.substr(selectionEnd());
    const bool signAhead = !rest.empty() && rest[0] == '-';
    // With "-5" wholly selected, rest is empty and a new "-" is taken; with the caret after the
    // "5" of "5", it is refused.
    if (c == '-')
        return at == 0 && !signAhead;
    // With the caret in front of "-5", a digit would give "3-5", so nothing goes in before a sign
    // that stays.
    if (at == 0 && signAhead)
        return false;
    if (isDigit(c))
        return true;
    // A point inside the selection does not count, as it is about to go: with ".5" selected in
    // "1.5", typing "." works. An "e" cannot be typed, though formatFloatText may show one.
    return kind == TextKind::Float && c == '.' && rest.find('.') == std::string::npos;
}

// The selection goes before the length is checked, so a full field still lets a character replace
// selected ones.
void TextField::insert(unsigned char c) {
    deleteSelection();
    if (value.size() >= maxLength)
        return;
    value.insert(caret, 1, (char)c);
    anchor = ++caret;
}

// The result tells key() whether BackSpace or Delete has done its work, or must still remove a
// single character.
bool TextField::deleteSelection() {
    if (anchor == caret)
        return false;
    const size_t from = selectionStart();
    value.erase(from, selectionEnd() - from);
    caret = anchor = from;
    return true;
}

// Cutting at to the text's length here lets callers pass a position past the end. With extend the
// anchor stays put, so the selection grows or shrinks from it.
void TextField::moveTo(size_t at, bool extend) {
    caret = std::min(at, value.size());
    if (!extend)
        anchor = caret;
}

// Passes the separators before the caret first, then the word: in "one, two" it goes from 8 to 5,
// and from there to 0.
size_t TextField::wordLeft() const {
    size_t at = caret;
    while (at > 0 && breaksWords(value[at - 1]))
        --at;
    while (at > 0 && !breaksWords(value[at - 1]))
        --at;
    return at;
}

// Passes the rest of the word, then the separators, to land where the next word starts: in "one,
// two" it goes from 0 to 5.
size_t TextField::wordRight() const {
    size_t at = caret;
    while (at < value.size() && !breaksWords(value[at]))
        ++at;
    while (at < value.size() && breaksWords(value[at]))
        ++at;
    return at;
}

TextField::Result TextField::key(const TextKey &k) {
    // Kept to tell at the end whether the key had any effect. One without, such as Home at the
    // start with no selection, is Ignored and causes no redraw.
    const size_t before = caret, anchorBefore = anchor;
    const std::string textBefore = value;
    if (k.special) {
        switch (k.special) {
        case GLUT_KEY_LEFT:
            // The test for 0 matters because caret is unsigned: 0 - 1 would wrap to a huge
            // position, which moveTo would cut to the end of the text.
            moveTo(k.ctrl ? wordLeft() : (caret > 0 ? caret - 1 : 0), k.shift);
            break;
        case GLUT_KEY_RIGHT:
            // At the end of the text, caret + 1 is one too far and moveTo cuts it back.
            moveTo(k.ctrl ? wordRight() : caret + 1, k.shift);
            break;
        case GLUT_KEY_HOME:
            moveTo(0, k.shift);
            break;
        case GLUT_KEY_END:
            moveTo(value.size(), k.shift);
            break;
        case GLUT_KEY_DELETE:
            if (!deleteSelection() && caret < value.size())
                value.erase(caret, 1);
            break;
        default: // Up, Down, PageUp, Shift, Ctrl, Alt and the rest do nothing
            return Result::Ignored;
        }
    } else {
        switch (k.ch) {
        case '\r':
            // Returned before the comparison below, so Return commits even if nothing was edited.
            // The text is untouched here; the owner decides what to do with it.
            return Result::Commit;
        case 1: // Ctrl+A
            // Ctrl+A goes to the start of the line; it does not select the text.
            moveTo(0, false);
            break;
        case 5: // Ctrl+E
            moveTo(value.size(), false);
            break;
        case '\b': // BackSpace, Ctrl+H
            if (!deleteSelection() && caret > 0) {
                value.erase(--caret, 1);
                // The anchor has to follow the caret, or it would be left one place to the right
                // and a selection would appear.
                anchor = caret;
            }
            break;
        case 4:   // Ctrl+D
        case 127: // Delete
            if (!deleteSelection() && caret < value.size())
                value.erase(caret, 1);
            break;
        case 21: // Ctrl+U
            // Clears the whole text, not just the part before the caret.
            value.clear();
            caret = anchor = 0;
            break;
        case 11: // Ctrl+K
            value.erase(caret);
            // The anchor may lie in the part just erased: with the caret at 2 and the anchor at 6,
            // it would point past the end.
            anchor = caret;
            break;
        default:
            // Any typed character replaces the selection, shifted or not.
            if (!accepts(k.ch))
                return Result::Ignored;
            // If the field is full and nothing is selected, insert() does nothing and the
            // comparison below gives Ignored.
            insert(k.ch);
            break;
        }
    }
    // The anchor is compared too, since End with the caret already at the end may only drop a
    // selection.
    const bool changed = caret != before || anchor != anchorBefore || value != textBefore;
    return changed ? Result::Changed : Result::Ignored;
}

void TextField::selectAll() {
    anchor = 0;
    caret = value.size();
}

// The text is not passed through accepts(), which filters typed characters only. A maxLength of
// npos cuts nothing.
void TextField::setText(const std::string &s) {
    value = s.substr(0, maxLength);
    caret = anchor = value.size();
}

// Drawing and clicks both measure through this, so the caret, the selection and the hit boundaries
// agree.
int TextField::widthTo(size_t at) const {
    return look::textWidth(value.substr(0, at));
}

size_t TextField::indexAt(int x) const {
    // Turns the pointer's x into pixels from the text's start, adding back what is scrolled out:
    // with the box at 100 and a scroll of 30, a click at 110 gives 38.
    const int at = x - (box.x + EDIT_HIT_X) + scroll;
    size_t best = 0;
    int bestDistance = INT_MAX;
    // Runs to size() inclusive, so the place after the last character can be chosen; an empty text
    // gives 0.
    for (size_t i = 0; i <= value.size(); ++i) {
        const int d = std::abs(widthTo(i) - at);
        // The first of two boundaries as near.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void TextField::press(int x) {
    // Without extend the anchor lands under the pointer too, and a drag then selects from there.
    moveTo(indexAt(x), false);
    dragging = true;
}

void TextField::pressSelectingAll() {
    selectAll();
    // Otherwise the next dragTo() of the same press would move the caret and spoil the whole
    // selection.
    dragging = false;
}

void TextField::dragTo(int x) {
    if (dragging)
        moveTo(indexAt(x), true);
}

bool fieldPointer(TextField &field, const Rect &box, Host *host, bool wholeText) {
    // Must come before press() and dragTo(), which measure from the box; on the first frame draw()
    // has not set it yet.
    field.place(box);
    const HitBox hit = hitBox(box, "field");
    if (hit.activated) {
        if (wholeText)
            field.pressSelectingAll();
        else
            field.press((int)mousePos().x);
        host->redraw();
    } else if (hit.held) {
        field.dragTo((int)mousePos().x);
        host->redraw();
    }
    return hit.activated;
}

void TextField::draw(ImDrawList *dl, const Rect &r, bool focused, bool enabled) {
    box = r;
    look::textField(dl, r, enabled);
    const Rect inside = look::textFieldBox(r);
    // Scrolled so that the caret stays in the box, and no further than the text needs.
    const int room = std::max(inside.x + inside.w - (r.x + EDIT_TEXT_X) - 1, 1);
    const int caretX = widthTo(caret);
    // Takes back scroll that a shortened text no longer needs: with a room of 80, a text 200 wide
    // allows up to 120, and one 60 wide allows 0.
    scroll = std::min(scroll, std::max(widthTo(value.size()) - room, 0));
    // Moves only as far as the caret requires: with a room of 80 and no scroll, a caret at 150
    // gives 70. Moving the caret back to 60 then gives 60.
    if (caretX - scroll > room)
        scroll = caretX - room;
    if (caretX < scroll)
        scroll = caretX;

    const int textX = r.x + EDIT_TEXT_X - scroll, textY = r.y + EDIT_TEXT_Y;
    // Keeps the scrolled-out text from painting over the frame and the label. It is intersected
    // with the clip already in force and must be popped before returning.
    dl->PushClipRect(ImVec2((float)inside.x, (float)inside.y),
                     ImVec2((float)(inside.x + inside.w), (float)(inside.y + inside.h)), true);
    look::label(dl, textX, textY, value, enabled);
    if (focused && anchor != caret) {
        // The selection is painted over the text already drawn: first the bar, then the selected
        // characters again in white at the same place.
        const int x0 = textX + widthTo(selectionStart()), x1 = textX + widthTo(selectionEnd());
        dl->AddRectFilled(ImVec2((float)x0, (float)textY),
                          ImVec2((float)x1, (float)(textY + TEXT_HEIGHT)), SELECTION);
        const std::string selected =
            value.substr(selectionStart(), selectionEnd() - selectionStart());
        dl->AddText(ImVec2((float)x0, (float)textY), SELECTED_TEXT, selected.c_str(),
                    selected.c_str() + selected.size());
    }
    if (focused) {
        const float x = (float)(textX + caretX);
        dl->AddRectFilled(ImVec2(x, (float)textY), ImVec2(x + 1.0f, (float)(textY + TEXT_HEIGHT)),
                          look::text());
    }
    dl->PopClipRect();
}

} // namespace glui_detail

// ---------------------------------------------------------------------------------------------
// GLUI_EditText

namespace glui_detail {

// A label 40 pixels wide leaves the box at 55; one 70 wide pushes it to 72.
int editBoxX(const std::string &label) {
    return std::max(EDIT_BOX_X, look::textWidth(label) + EDIT_LABEL_ROOM);
}

Rect editBox(const Rect &r, const std::string &label) {
    const int x = editBoxX(label);
    // With r.w 130 and the box at 55, the width is 76, so the right edge is at 131, one pixel past
    // the control.
    return Rect{r.x + x, r.y, r.w - x + 1, EDIT_BOX_HEIGHT};
}

void drawEditLabel(ImDrawList *dl, const Rect &r, const std::string &label, bool enabled) {
    // A label 40 wide starts at 55 - 3 - 40 = 12. For one 70 wide the sum is 72 - 3 - 70 = -1, so
    // it starts at the control's left edge.
    const int x = r.x + std::max(editBoxX(label) - EDIT_LABEL_GAP - look::textWidth(label), 0);
    const int y = r.y + EDIT_TEXT_Y;
    look::label(dl, x, y, label, enabled);
}

namespace {

// A char buffer live variable gets at most this many characters and the NUL: the fixed text
// size of earlier GLUIs. GLUI 2.37 copies any length into a buffer whose size it cannot know.
constexpr size_t CHAR_LIVE_MAX = 299;

// The control keeps three things in step: the field's text, the number parsed from it, and the
// live variable. Typing changes the text alone; commit() carries it to the other two, and the
// setters called from code change all that apply at once.
class EditTextNode final : public Node {
  public:
    // Only a char buffer limits the field's length; a std::string, a number or an unbound field
    // has no limit.
    EditTextNode(Host *host, const std::string &name, TextKind kind, void *live,
                 std::string *liveString, int id, GLUI_CB cb)
        : Node(host, name, id, cb), textKind(kind), live(live), liveString(liveString),
          field(kind, live && textKind == TextKind::Text ? CHAR_LIVE_MAX : std::string::npos) {
        readLive();
        // The starting text counts as taken, so entering and leaving the field without typing runs
        // no callback.
        lastTaken = field.text();
    }

    const char *kind() const override { return "edittext"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        // A width set by the program replaces EDIT_WIDTH; the label and the least box still fit.
        natural = Size{widthFor(EDIT_WIDTH, editBoxX(name) + EDIT_MIN_BOX), EDIT_HEIGHT};
        return natural;
    }

    // The same rectangle that draw() uses, so the reported part matches what is on the screen.
    std::vector<Part> parts() const override { return {{"field", editBox(rect, name)}}; }

    void draw() override {
        // Each field's hit box is named "field", so the node's address is what tells two edit
        // texts in one window apart.
        ImGui::PushID(this);
        ImDrawList *dl = ImGui::GetWindowDrawList();
        const Rect box = editBox(rect, name);
        const bool on = drawnEnabled();
        drawEditLabel(dl, rect, name, on);
        if (fieldPointer(field, box, host, false))
            takeFocus();
        field.draw(dl, box, hasFocus(), on);
        ImGui::PopID();
    }

    int focusStops() const override { return 1; }
    bool editsText(int) const override { return true; }

    bool textKey(int, const TextKey &key) override {
        // fieldKey selects the text after the commit, which matters because commit() may set the
        // text anew and so drop a selection.
        return fieldKey(field, key, host, [this] { commit(); });
    }

    // Arriving by key selects everything, ready to be typed over. After a click the caret stays
    // where press() put it.
    void focusEntered(int, bool byKey) override {
        if (byKey)
            field.selectAll();
        host->redraw();
    }

    void focusLeft(int, bool) override {
        commit();
        field.clearSelection();
        host->redraw();
    }

    // With a live variable bound, its value replaces text typed but not yet taken.
    void syncLive() override {
        readLive();
        host->redraw();
    }

    // From code: no callback, and the last text taken stays.
    void setText(const std::string &s) override {
        field.setText(s);
        if (textKind == TextKind::Int)
            intValue = clampInt(parseIntText(field.text()));
        else if (textKind == TextKind::Float)
            floatValue = clampFloat(parseFloatText(field.text()));
        writeLive();
        host->redraw();
    }
    // Points into the field's own string, so it holds only until the text next changes.
    const char *text() const override { return field.text().c_str(); }

    // The two setters forward to each other only for the other number kind, so they cannot loop. A
    // text field ignores both.
    void setIntVal(int v) override {
        if (textKind == TextKind::Float) {
            setFloatVal((float)v);
        } else if (textKind == TextKind::Int) {
            intValue = clampInt(v);
            field.setText(formatIntText(intValue));
            writeLive();
            host->redraw();
        }
    }
    // A number field gives the number last taken or set, not the digits being typed; a text field
    // parses its text at each call.
    int intVal() const override {
        if (textKind == TextKind::Float)
            return (int)floatValue;
        return textKind == TextKind::Int ? intValue : parseIntText(field.text());
    }

    void setFloatVal(float v) override {
        if (textKind == TextKind::Int) {
            setIntVal((int)v);
        } else if (textKind == TextKind::Float) {
            floatValue = clampFloat(v);
            field.setText(formatFloatText(floatValue));
            writeLive();
            host->redraw();
        }
    }
    float floatVal() const override {
        if (textKind == TextKind::Int)
            return (float)intValue;
        return textKind == TextKind::Float ? floatValue : (float)parseFloatText(field.text());
    }

    // Any limit type but none clamps: a wrapping edit text would make no sense.
    void setLimits(double lo, double hi, int type) {
        // Limits given in the wrong order are swapped. The present number then goes through its
        // setter, which clamps it, rewrites the text and stores it in the live variable, with no
        // callback.
        limited = type != GLUI_LIMIT_NONE;
        low = std::min(lo, hi);
        high = std::max(lo, hi);
        if (textKind == TextKind::Int)
            setIntVal(intValue);
        else if (textKind == TextKind::Float)
            setFloatVal(floatValue);
    }

  private:
    // Compared as double, which holds each 32-bit int exactly, so the limits lose nothing for an
    // int field.
    int clampInt(int v) const {
        return limited ? (int)std::min(std::max((double)v, low), high) : v;
    }
    float clampFloat(double v) const {
        return (float)(limited ? std::min(std::max(v, low), high) : v);
    }

    // A text field with nothing bound keeps its text. From a char buffer at most CHAR_LIVE_MAX
    // characters are read, even if no NUL turns up among them.
    void readLive() {
        switch (textKind) {
        case TextKind::Text:
            if (liveString)
                field.setText(*liveString);
            else if (live)
                field.setText(std::string(static_cast<const char *>(live),
                                          strnlen(static_cast<const char *>(live), CHAR_LIVE_MAX)));
            break;
        case TextKind::Int:
            intValue = live ? *static_cast<int *>(live) : 0;
            field.setText(formatIntText(intValue));
            break;
        case TextKind::Float:
            floatValue = live ? *static_cast<float *>(live) : 0.0f;
            field.setText(formatFloatText(floatValue));
            break;
        }
    }

    void writeLive() {
        switch (textKind) {
        case TextKind::Text:
            if (liveString) {
                *liveString = field.text();
            } else if (live) {
                const std::string &t = field.text();
                // The NUL goes to index n, so a five-character text writes six bytes and the
                // longest one writes 300.
                const size_t n = std::min(t.size(), CHAR_LIVE_MAX);
                std::memcpy(live, t.data(), n);
                static_cast<char *>(live)[n] = '\0';
            }
            break;
        case TextKind::Int:
            if (live)
                *static_cast<int *>(live) = intValue;
            break;
        case TextKind::Float:
            if (live)
                *static_cast<float *>(live) = floatValue;
            break;
        }
    }

    // The live variable takes the text; the callback runs if it differs from the last taken.
    // An int field's text stays as typed unless the limits changed its number; a float
    // field's is shown as GLUI shows the number.
    void commit() {
        if (textKind == TextKind::Int) {
            // With limits 0 to 10, "50" becomes 10 and the text is rewritten as "10". "007" stays
            // as typed with the number 7, and since texts are compared, it differs from a last "7"
            // and runs the callback.
            const int typed = parseIntText(field.text());
            intValue = clampInt(typed);
            if (intValue != typed)
                field.setText(formatIntText(intValue));
        } else if (textKind == TextKind::Float) {
            floatValue = clampFloat(parseFloatText(field.text()));
            // Formatting comes before the comparison: "2" typed over a last taken "2.0" turns into
            // "2.0" again and runs no callback.
            field.setText(formatFloatText(floatValue));
        }
        // Stored before the callback runs, so the callback finds the new value in the live
        // variable.
        writeLive();
        if (field.text() != lastTaken) {
            // Updated before userChanged(), so a commit set off from within the callback sees no
            // difference and does not run it again.
            lastTaken = field.text();
            userChanged();
        }
        host->redraw();
    }

    // Declared before field, whose initializer reads it: members are initialized in the order of
    // their declaration.
    TextKind textKind;
    // Not owned: the caller's variable must outlive the control. textKind alone decides whether it
    // is read as char, int or float.
    void *live;
    std::string *liveString;
    TextField field;
    // Changed only by commit() after construction; text set from code or read from the live
    // variable leaves it as it was.
    std::string lastTaken;
    // This and floatValue may lag behind the text while the user types. Only the one that matches
    // textKind is used.
    int intValue = 0;
    float floatValue = 0.0f;
    bool limited = false;
    // Both ends are inclusive, and they mean nothing while limited is false.
    double low = 0.0, high = 0.0;
};

// type GLUI_EDITTEXT_TEXT (live a char *, at most 299 characters and the NUL), _INT (int *) or
// _FLOAT (float *), bound to live or to liveString (a GLUI_EDITTEXT_TEXT one); both may be null.
Node *newEditText(Host *host, const std::string &name, int type, void *live,
                  std::string *liveString, int id, GLUI_CB cb) {
    // A type that is neither int nor float makes a text field.
    const TextKind kind = type == GLUI_EDITTEXT_INT     ? TextKind::Int
                          : type == GLUI_EDITTEXT_FLOAT ? TextKind::Float
                                                        : TextKind::Text;
    return new EditTextNode(host, name, kind, live, liveString, id, cb);
}

} // namespace

} // namespace glui_detail

using glui_detail::Host;
using glui_detail::textOf;

// Nothing checks live_var against data_type: an int * passed with GLUI_EDITTEXT_FLOAT would be
// read and written as a float.
GLUI_EditText::GLUI_EditText(GLUI_Node *parent, const char *name, int data_type, void *live_var,
                             int id, GLUI_CB cb) {
    glui_detail::build(this, parent, [&](Host *host) {
        return glui_detail::newEditText(host, textOf(name), data_type, live_var, nullptr, id, cb);
    });
}

// This and the next two overloads take the data type from the pointer's own type, so the two
// cannot disagree.
GLUI_EditText::GLUI_EditText(GLUI_Node *parent, const char *name, char *live_var, int id,
                             GLUI_CB cb)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_TEXT, live_var, id, cb) {}

GLUI_EditText::GLUI_EditText(GLUI_Node *parent, const char *name, int *live_var, int id, GLUI_CB cb)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_INT, live_var, id, cb) {}

GLUI_EditText::GLUI_EditText(GLUI_Node *parent, const char *name, float *live_var, int id,
                             GLUI_CB cb)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_FLOAT, live_var, id, cb) {}

// The string's address is kept, so it must live as long as the control. It goes in as liveString,
// never through the void pointer, which for a text field means a char buffer.
GLUI_EditText::GLUI_EditText(GLUI_Node *parent, const char *name, GLUI_String &live_var, int id,
                             GLUI_CB cb) {
    glui_detail::build(this, parent, [&](Host *host) {
        return glui_detail::newEditText(host, textOf(name), GLUI_EDITTEXT_TEXT, nullptr, &live_var,
                                        id, cb);
    });
}

void GLUI_EditText::set_int_limits(int low, int high, int limit_type) {
    // Does nothing if the control has no node. The cast holds because the constructors above build
    // only an EditTextNode.
    if (glui_detail::Node *n = glui_detail::node_of(this))
        static_cast<glui_detail::EditTextNode *>(n)->setLimits(low, high, limit_type);
}

void GLUI_EditText::set_float_limits(float low, float high, int limit_type) {
    if (glui_detail::Node *n = glui_detail::node_of(this))
        static_cast<glui_detail::EditTextNode *>(n)->setLimits(low, high, limit_type);
}

using glui_detail::parentOf;

// data_type must fit what live_var points to, as in the constructor this calls.
GLUI_EditText *GLUI::add_edittext(const char *name, int data_type, void *live_var, int id,
                                  GLUI_CB cb) {
    return new GLUI_EditText(this, name, data_type, live_var, id, cb);
}

// A string variable has to come this way: its address given as a void * would be taken for a char
// buffer.
GLUI_EditText *GLUI::add_edittext(const char *name, GLUI_String &live_var, int id, GLUI_CB cb) {
    return new GLUI_EditText(this, name, live_var, id, cb);
}

// Differs from add_edittext only in the parent, which parentOf picks from this window and the
// panel.
GLUI_EditText *GLUI::add_edittext_to_panel(GLUI_Panel *panel, const char *name, int data_type,
                                           void *live_var, int id, GLUI_CB cb) {
    return new GLUI_EditText(parentOf(this, panel), name, data_type, live_var, id, cb);
}

GLUI_EditText *GLUI::add_edittext_to_panel(GLUI_Panel *panel, const char *name,
                                           GLUI_String &live_var, int id, GLUI_CB cb) {
    return new GLUI_EditText(parentOf(this, panel), name, live_var, id, cb);
}
