// glui_edittext.h: the toolkit's own one-line text field, as GLUI's edit text edits: the text,
// its caret and selection, GLUI's keys (Ctrl+A, Ctrl+K, words broken at " ,." ...), the
// filtering of typed characters for int and float fields, the numbers' parsing and formatting,
// and its drawing and mouse handling. The edit text (glui_edittext.cpp) and the int spinner's
// and the spinners' fields (glui_spinner_int.cpp, glui_spinner_float.cpp) are made of it; what
// a commit does with the text is theirs.
//
// It is driven by GLUT's key callbacks (TextKey), not by ImGui's InputText, whose keys differ
// from GLUI's.
#ifndef GLUI_COMPAT_EDITTEXT_H
#define GLUI_COMPAT_EDITTEXT_H

#include "glui_internal.h"
#include "glui_look.h"

#include <imgui.h>

#include <cstddef>
#include <string>

namespace glui_detail {

// What the field's text holds, as GLUI_EDITTEXT_TEXT, _INT and _FLOAT.
enum class TextKind { Text, Int, Float };

// The field's frame: a box of the spinner field's look, 21 pixels high.
constexpr int EDIT_BOX_HEIGHT = 21;
constexpr int EDIT_TEXT_X = 5; // the text from the frame's left edge, as in the spinner's field
constexpr int EDIT_TEXT_Y = 4; // a line's top from the frame's top
// GLUI puts the caret at the character boundary nearest to the click as if the text began
// this far into the frame (measured: "abcdef" clicked 2, 5, 10, 15, 20 and 45 pixels into the
// box gives 0, 0, 1, 2, 3 and 6).
constexpr int EDIT_HIT_X = 2;

class TextField {
  public:
    // How a key ended: it did nothing, changed the text, caret or selection, or was Return
    // (or keypad Enter), which the owner takes as a commit.
    enum class Result { Ignored, Changed, Commit };

    TextField(TextKind kind, size_t maxLength) : kind(kind), maxLength(maxLength) {}

    Result key(const TextKey &k);
    // Where the frame is, for the pointer (draw() sets it too).
    void place(const Rect &r) { box = r; }
    // The pointer pressed at sub-window x, or held and moved there (a drag selects). A press
    // that selects the whole text instead (pressSelectingAll) starts no drag.
    void press(int x);
    void pressSelectingAll();
    void dragTo(int x);
    void selectAll();
    void clearSelection() { anchor = caret; }
    // Replaces the text (cut to the field's length), the caret at its end.
    void setText(const std::string &s);
    const std::string &text() const { return value; }
    size_t selectionStart() const { return std::min(anchor, caret); }
    size_t selectionEnd() const { return std::max(anchor, caret); }

    // The frame at r, the text scrolled to keep the caret in sight; the caret and the
    // selection only while focused. Disabled, the box is the panel's grey and the text greyed.
    void draw(ImDrawList *dl, const Rect &r, bool focused, bool enabled);

  private:
    bool accepts(unsigned char c) const;
    void insert(unsigned char c);
    // Deletes the selection; false if there is none.
    bool deleteSelection();
    void moveTo(size_t at, bool extend);
    size_t wordLeft() const;
    size_t wordRight() const;
    int widthTo(size_t at) const;
    size_t indexAt(int x) const;

    TextKind kind;
    size_t maxLength;
    std::string value;
    size_t caret = 0;
    size_t anchor = 0;     // the selection's other end; equal to caret: none
    int scroll = 0;        // pixels of the text scrolled out at the left
    Rect box;              // where the frame was last drawn, for the pointer
    bool dragging = false; // the press being held puts the caret, so a drag selects
};

// The pointer on a control's field at box: a press puts the caret under it, or with wholeText
// selects the whole text, and a drag on from a press that put the caret selects; the host is
// redrawn. Returns whether the press came in this frame, which gives the control the focus.
bool fieldPointer(TextField &field, const Rect &box, Host *host, bool wholeText);

// A key for a control's field, the host redrawn if it was the field's: Return (or keypad
// Enter) runs the control's commit and leaves the whole text selected. False if the field
// ignored the key.
template <class Commit>
bool fieldKey(TextField &field, const TextKey &key, Host *host, Commit commit) {
    switch (field.key(key)) {
    case TextField::Result::Ignored:
        return false;
    case TextField::Result::Commit:
        commit();
        field.selectAll();
        break;
    case TextField::Result::Changed:
        break;
    }
    host->redraw();
    return true;
}

// The number in an int field's text: optional "-" and digits; anything else (empty, "-") is 0,
// and a number beyond int's range is its nearest end.
int parseIntText(const std::string &s);
// The int field's text for v.
std::string formatIntText(int v);
// The number in a float field's text, 0 if there is none.
double parseFloatText(const std::string &s);
// As GLUI shows a float: six significant digits, ".0" after a whole number ("12.0",
// "3.14159", "1.23457e+06", "0.000123456").
std::string formatFloatText(double v);

// GLUI's edit text layout: the box from EDIT_BOX_X, or further right after a longer label,
// and the control EDIT_WIDTH wide, or wider so that the box keeps its least width
// (EDIT_MIN_BOX for an edit text, less for an int spinner's).
constexpr int EDIT_WIDTH = 130;
constexpr int EDIT_HEIGHT = 20;
constexpr int EDIT_BOX_X = 55;
constexpr int EDIT_LABEL_ROOM = 2; // a long label's width plus this puts the box
constexpr int EDIT_LABEL_GAP = 3;  // from the label's end to the box
constexpr int EDIT_MIN_BOX = 50;
int editBoxX(const std::string &label);
// The label, right-aligned before the box of a control at r.
void drawEditLabel(ImDrawList *dl, const Rect &r, const std::string &label, bool enabled);
// The box of a control at r, for its label: its frame reaches a pixel right of and below
// the control's rectangle, as GLUI's does.
Rect editBox(const Rect &r, const std::string &label);

} // namespace glui_detail

#endif
