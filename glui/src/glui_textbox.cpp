// glui_textbox.cpp: the multi-line text box (GLUI_TextBox): its text wrapped into lines at the
// box's width, the caret and selection, GLUI's keys and pointer, and the drawing; with scroll,
// the box stands in the scroll bar's wrapper panel (glui_scrollbar.h), and bar and view follow
// each other.
//
// It takes its keys from GLUT as the edit text does (TextKey), with GLUI's bindings for a text
// box, but for these, which GLUI gets wrong: Tab and Shift+Tab move the focus on (the window
// does it; Ctrl+Tab types the tab character); Up and Down go to the line above or below at the
// column the caret had when the first of them was pressed; every change scrolls the caret into
// view at once; and Shift, Ctrl or Alt pressed alone does nothing.
// Indexes count the text's bytes. A line is a piece of the text: it ends at a newline, which
// belongs to it, or where the next character would no longer fit (a wrap).
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_scrollbar.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

// GLUI's layout of a text box (a scrolled one stands in the scroll bar's wrapper panel).
constexpr int TEXTBOX_WIDTH = GLUI_TEXTBOX_WIDTH;
constexpr int TEXTBOX_HEIGHT = GLUI_TEXTBOX_HEIGHT;
constexpr int TEXTBOX_MIN_WIDTH = GLUI_TEXTBOX_MIN_TEXT_WIDTH;

// Where it draws, in the box's pixels.
constexpr int TEXT_X = 2 + GLUI_TEXTBOX_BOXINNERMARGINX; // the text's raster start
constexpr int WRAP_ROOM = 10; // a line's text stays narrower than the box's width less this
constexpr int LINE_STEP = 15; // from one line to the next
constexpr int FIRST_BASELINE = 15;
constexpr int CARET_TOP = 4; // the caret's rows from a line's band: 15k + 4 ...
constexpr int CARET_ROWS = 13;
constexpr int CARET_RIGHT_GAP = 6; // the right column misses its top pixel and this one
constexpr int SELECTION_TOP = 6;   // a selection's band: 15k + 6 ...
constexpr int SELECTION_ROWS = 15;
constexpr int NEWLINE_WIDTH = 4;          // a selected newline's band
constexpr int INSIDE_X = 2, INSIDE_Y = 3; // the white inside's top left

// Words end at these.
bool breaksWords(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == ':' || c == '-' || c == '.' || c == ',';
}

class TextBoxNode final : public Node {
  public:
    TextBoxNode(Host *host, std::string *live, int id, GLUI_CB cb)
        : Node(host, "textbox", id, cb), live(live) {
        if (live)
            value = *live;
        rewrap();
    }

    const char *kind() const override { return "textbox"; }

    Size measure() override {
        natural = Size{widthFor(TEXTBOX_WIDTH, TEXTBOX_MIN_WIDTH), heightFor(TEXTBOX_HEIGHT)};
        return natural;
    }

    void arrange(const Rect &r, bool vis) override {
        const bool resized = r.w != layout.w;
        Node::arrange(r, vis);
        if (resized)
            rewrap();
        fitView();
        publishBox();
    }

    void draw() override;

    int focusStops() const override { return 1; }
    bool editsText(int) const override { return true; }
    bool typesTabs(int) const override { return true; }
    bool textKey(int, const TextKey &key) override;

    void focusEntered(int, bool byKey) override {
        textAtFocus = value;
        if (byKey) {
            // All of it selected, the caret at the start.
            anchor = value.size();
            moveCaret(0, true);
        }
        changed();
    }

    void focusLeft(int, bool) override {
        writeLive();
        anchor = caret;
        if (value != textAtFocus) {
            textAtFocus = value;
            userChanged();
        }
        changed(false);
    }

    void syncLive() override {
        if (live)
            replaceText(*live);
    }

    void setText(const std::string &s) override {
        replaceText(s);
        writeLive();
    }
    const char *text() const override { return value.c_str(); }

    void setTabWidth(int w) {
        tabWidth = std::max(w, 1);
        changed(false);
    }

    void setStartLine(int l) {
        startLine = l;
        changed(false);
    }

    // The scroll bar beside the box: its range is the view's first lines, top first, and a
    // value the user gives it is the first line shown.
    void attach(ScrollbarNode *scrollbar) {
        bar = scrollbar;
        bar->follow([this](int line) {
            startLine = line;
            changed(false);
        });
        changed(false);
    }

  private:
    struct Line {
        size_t begin = 0, end = 0; // end: at its newline, or where the next line begins
        bool newline = false;
    };

    // The pixel the text's raster reaches after the character c that starts at x (from the
    // text's start): a tab goes on to the next tab stop.
    int advanceFrom(int x, unsigned char c) const {
        return c == '\t' ? (x / tabWidth + 1) * tabWidth : x + look::textWidth(std::string(1, c));
    }
    int xOf(const Line &line, size_t at) const {
        int x = 0;
        for (size_t i = line.begin; i < at && i < line.end; ++i)
            x = advanceFrom(x, (unsigned char)value[i]);
        return x;
    }

    // Breaks the text into lines: a line takes characters while its width with the next one
    // stays below the box's width less WRAP_ROOM, and at least one.
    void rewrap() {
        lines.clear();
        const int room = (layout.w > 0    ? layout.w
                          : natural.w > 0 ? natural.w
                                          : TEXTBOX_WIDTH) -
                         WRAP_ROOM;
        Line line;
        int x = 0;
        for (size_t i = 0; i < value.size(); ++i) {
            const unsigned char c = (unsigned char)value[i];
            if (c == '\n') {
                line.end = i;
                line.newline = true;
                lines.push_back(line);
                line = Line{i + 1, i + 1, false};
                x = 0;
                continue;
            }
            const int next = advanceFrom(x, c);
            if (next >= room && i > line.begin) {
                line.end = i;
                lines.push_back(line);
                line = Line{i, i, false};
                x = advanceFrom(0, c);
            } else {
                x = next;
            }
        }
        line.end = value.size();
        lines.push_back(line);
    }

    // The line the index is shown on: at a wrap, the next line's start.
    int lineOf(size_t at) const {
        int l = 0;
        while (l + 1 < (int)lines.size() && lines[l + 1].begin <= at)
            ++l;
        return l;
    }
    // The last index a caret can take on a line: before a wrap's next line begins.
    size_t lastOn(const Line &line) const {
        return !line.newline && line.end > line.begin && &line != &lines.back() ? line.end - 1
                                                                                : line.end;
    }
    // The index on the line nearest to x pixels from the text's start, as GLUI puts a click:
    // after a character once x is more than half its width past its left edge.
    size_t indexAt(const Line &line, int x) const {
        size_t at = line.begin;
        int left = 0;
        while (at < lastOn(line)) {
            const int right = advanceFrom(left, (unsigned char)value[at]);
            if (x - left <= (right - left) / 2)
                break;
            left = right;
            ++at;
        }
        return at;
    }

    int visibleLines() const {
        return std::max((layout.h - SELECTION_TOP - SELECTION_ROWS - 1) / LINE_STEP + 1, 1);
    }
    // The view scrolls until the last line is the first but a screenful less one, as GLUI's.
    int maxStartLine() const { return std::max((int)lines.size() - (visibleLines() - 1), 0); }

    // Keeps the caret's line in view.
    void followCaret() {
        const int l = lineOf(caret);
        if (l < startLine)
            startLine = l;
        else if (l >= startLine + visibleLines())
            startLine = l - visibleLines() + 1;
    }

    void moveCaret(size_t at, bool extend) {
        caret = std::min(at, value.size());
        if (!extend)
            anchor = caret;
        goalX = -1;
    }
    bool hasSelection() const { return anchor != caret; }
    size_t selectionStart() const { return std::min(anchor, caret); }
    size_t selectionEnd() const { return std::max(anchor, caret); }
    bool deleteSelection() {
        if (!hasSelection())
            return false;
        erase(selectionStart(), selectionEnd());
        return true;
    }
    void erase(size_t from, size_t to) {
        value.erase(from, to - from);
        caret = anchor = from;
        goalX = -1;
    }
    void insert(char c) {
        deleteSelection();
        value.insert(caret, 1, c);
        anchor = ++caret;
        goalX = -1;
    }
    size_t wordLeft() const {
        size_t at = caret > 0 ? caret - 1 : 0;
        while (at > 0 && !breaksWords(value[at - 1]))
            --at;
        return at;
    }
    size_t wordRight() const {
        size_t at = caret;
        while (at < value.size() && !breaksWords(value[at]))
            ++at;
        return std::min(at + 1, value.size());
    }
    // Up (-1) or Down (1): the line above or below at the column the caret had when the first
    // of a run of them was pressed. Nothing above the first line or below the last.
    bool moveLines(int by, bool extend) {
        const int l = lineOf(caret), to = l + by;
        if (to < 0 || to >= (int)lines.size())
            return false;
        const int goal = goalX >= 0 ? goalX : xOf(lines[l], caret);
        moveCaret(indexAt(lines[to], goal), extend);
        goalX = goal;
        return true;
    }

    void replaceText(const std::string &s) {
        value = s;
        caret = anchor = 0;
        goalX = -1;
        startLine = 0;
        rewrap();
        changed();
    }
    void writeLive() {
        if (live)
            *live = value;
    }

    // After any change: the lines, the view on the caret if it moved or the text changed (else
    // only kept within the text), the public data, a redraw.
    void changed(bool caretMoved = true) {
        rewrap();
        if (caretMoved)
            followCaret();
        fitView();
        publishBox();
        host->redraw();
    }
    // The view kept within the text, and the bar showing it.
    void fitView() {
        startLine = std::min(std::max(startLine, 0), maxStartLine());
        if (bar) {
            bar->setIntLimits(maxStartLine(), 0);
            bar->setIntVal(startLine);
        }
    }
    void publishBox() {
        publish();
        auto *box = static_cast<GLUI_TextBox *>(handle);
        if (!box)
            return;
        box->insertion_pt = (int)caret;
        box->sel_start = (int)anchor;
        box->sel_end = (int)caret;
        box->num_lines = (int)lines.size();
        box->visible_lines = visibleLines();
        box->start_line = startLine;
        box->curr_line = lineOf(caret);
        box->tab_width = tabWidth;
    }

    // The caret's place for the pointer at (x, y) in the box's pixels: the line whose band
    // holds y (the first also above its band), the end of the text below the last.
    size_t indexAtPoint(int x, int y) const {
        const int row =
            y < SELECTION_TOP ? 0 : std::min((y - SELECTION_TOP) / LINE_STEP, visibleLines() - 1);
        const int l = startLine + row;
        if (l >= (int)lines.size())
            return value.size();
        return indexAt(lines[l], x - TEXT_X);
    }

    void drawLine(ImDrawList *dl, int l, int top, bool on) const;

    std::string *live;
    ScrollbarNode *bar = nullptr;
    std::string value;
    std::string textAtFocus;
    std::vector<Line> lines;
    size_t caret = 0;
    size_t anchor = 0; // the selection's other end; equal to caret: none
    int goalX = -1;    // a run of Up and Down keeps to this column (pixels); -1: none
    int startLine = 0;
    int tabWidth = GLUI_TAB_WIDTH;
};

bool TextBoxNode::textKey(int, const TextKey &k) {
    const std::string textBefore = value;
    const size_t caretBefore = caret, anchorBefore = anchor;
    const int goalBefore = goalX;
    if (k.special) {
        switch (k.special) {
        case GLUT_KEY_LEFT:
            moveCaret(k.ctrl ? wordLeft() : (caret > 0 ? caret - 1 : 0), k.shift);
            break;
        case GLUT_KEY_RIGHT:
            moveCaret(k.ctrl ? wordRight() : caret + 1, k.shift);
            break;
        case GLUT_KEY_UP:
        case GLUT_KEY_DOWN:
            if (!moveLines(k.special == GLUT_KEY_UP ? -1 : 1, k.shift))
                return false;
            break;
        case GLUT_KEY_HOME:
            moveCaret(0, k.shift);
            break;
        case GLUT_KEY_END:
            moveCaret(value.size(), k.shift);
            break;
        case GLUT_KEY_DELETE:
            if (!deleteSelection() && caret < value.size())
                erase(caret, caret + 1);
            break;
        default:
            if (isModifierKey(k.special))
                return false;
            // Page Up, Page Down and the other keys only let the selection go.
            moveCaret(caret, false);
            break;
        }
    } else if (k.alt) {
        switch (k.ch) {
        case 'b':
            moveCaret(wordLeft(), false);
            break;
        case 'f':
            moveCaret(wordRight(), false);
            break;
        case 'd':
            if (!deleteSelection())
                erase(caret, wordRight());
            break;
        default:
            return false;
        }
    } else {
        const unsigned char c = k.ch;
        if (c == '\b') { // BackSpace, Ctrl+H
            if (!deleteSelection() && caret > 0)
                erase(caret - 1, caret);
        } else if (c == 127) { // Delete; with Ctrl, to the next word break
            if (!deleteSelection() && caret < value.size())
                erase(caret, k.ctrl ? wordRight() : caret + 1);
        } else if (c == 4) { // Ctrl+D
            if (!deleteSelection() && caret < value.size())
                erase(caret, caret + 1);
        } else if (c == 1 || c == 5) { // Ctrl+A, Ctrl+E: the whole text's start or end
            moveCaret(c == 1 ? 0 : value.size(), false);
        } else if (c == 16 || c == 14) { // Ctrl+P, Ctrl+N
            if (!moveLines(c == 16 ? -1 : 1, false))
                return false;
        } else if (c == 21) { // Ctrl+U: all of it
            erase(0, value.size());
        } else if (c == 11) { // Ctrl+K: to the whole text's end
            erase(caret, value.size());
        } else if (c == '\t' && k.ctrl) { // Ctrl+Tab
            insert('\t');
        } else if (k.ctrl) {
            return false;
        } else if (c == '\r') {
            insert('\n');
        } else if (c >= ' ' && c <= '~') {
            insert((char)c);
        } else {
            return false;
        }
    }
    if (value == textBefore && caret == caretBefore && anchor == anchorBefore &&
        goalX == goalBefore)
        return false;
    changed();
    return true;
}

void TextBoxNode::drawLine(ImDrawList *dl, int l, int top, bool on) const {
    const Line &line = lines[l];
    const int x0 = rect.x + TEXT_X;
    const bool focused = hasFocus();
    // The selected part of the line, and its band.
    const bool selected =
        focused && hasSelection() && selectionStart() <= line.end && selectionEnd() > line.begin;
    const size_t selFrom = selected ? std::max(selectionStart(), line.begin) : line.end;
    const size_t selTo = selected ? std::min(selectionEnd(), line.end) : line.end;
    if (selected) {
        int bandTo = x0 + xOf(line, selTo);
        if (line.newline && selectionEnd() > line.end)
            bandTo += NEWLINE_WIDTH;
        look::fill(dl, x0 + xOf(line, selFrom), top + SELECTION_TOP, bandTo - 1,
                   top + SELECTION_TOP + SELECTION_ROWS - 1, look::selection());
    }
    // The characters, from tab stop to tab stop; the font's line top from the baseline.
    const int textTop = top + FIRST_BASELINE - font::BASELINE;
    const ImU32 ink = on ? look::text() : look::disabledAreaText();
    int x = 0;
    size_t i = line.begin;
    while (i < line.end) {
        if (value[i] == '\t') {
            x = advanceFrom(x, '\t');
            ++i;
            continue;
        }
        // A run up to the next tab or end of the selection's part.
        size_t j = std::min(value.find('\t', i), line.end);
        if (i < selFrom)
            j = std::min(j, selFrom);
        else if (i < selTo)
            j = std::min(j, selTo);
        const bool inSelection = i >= selFrom && i < selTo;
        dl->AddText(ImVec2((float)(x0 + x), (float)textTop), inSelection ? look::light() : ink,
                    value.c_str() + i, value.c_str() + j);
        for (; i < j; ++i)
            x = advanceFrom(x, (unsigned char)value[i]);
    }
}

void TextBoxNode::draw() {
    ImGui::PushID(this);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const bool on = drawnEnabled();
    const Rect frame{rect.x, rect.y, rect.w + 1, rect.h + 1};
    look::textArea(dl, frame, on);

    const HitBox hit = hitBox(rect, "text");
    // ImGui has no place for a pointer that left the window.
    if ((hit.activated || hit.held) && ImGui::IsMousePosValid()) {
        const ImVec2 m = mousePos();
        const size_t at = indexAtPoint((int)m.x - rect.x, (int)m.y - rect.y);
        if (hit.activated) {
            moveCaret(at, false);
            takeFocus();
            changed();
        } else if (at != caret) {
            moveCaret(at, true);
            changed();
        }
    }

    dl->PushClipRect(ImVec2((float)(rect.x + INSIDE_X), (float)(rect.y + INSIDE_Y)),
                     ImVec2((float)(rect.x + rect.w - 1), (float)(rect.y + rect.h - 1)), true);
    const int last = std::min(startLine + visibleLines(), (int)lines.size());
    for (int l = startLine; l < last; ++l)
        drawLine(dl, l, rect.y + (l - startLine) * LINE_STEP, on);
    const int caretLine = lineOf(caret);
    if (hasFocus() && !hasSelection() && caretLine >= startLine && caretLine < last) {
        const int x = rect.x + TEXT_X + xOf(lines[caretLine], caret);
        const int y = rect.y + (caretLine - startLine) * LINE_STEP + CARET_TOP;
        const int y1 = y + CARET_ROWS - 1;
        look::fill(dl, x, y, x, y1, look::dark());
        look::fill(dl, x + 1, y + 1, x + 1, y + CARET_RIGHT_GAP - 1, look::dark());
        look::fill(dl, x + 1, y + CARET_RIGHT_GAP + 1, x + 1, y1, look::dark());
    }
    dl->PopClipRect();
    ImGui::PopID();
}

} // namespace

namespace {

void makeTextBox(GLUI_TextBox *box, GLUI_Node *parent, std::string *live, bool scroll, int id,
                 GLUI_CB cb) {
    TextBoxNode *node = nullptr;
    const auto make = [&](Host *host) { return node = new TextBoxNode(host, live, id, cb); };
    if (!scroll) {
        build(box, parent, make);
        return;
    }
    box->scrollbar = buildScrolled(box, parent, make);
    if (node && box->scrollbar)
        node->attach(scrollbarNode(box->scrollbar));
}

TextBoxNode *textBoxOf(const GLUI_TextBox *box) {
    return static_cast<TextBoxNode *>(node_of(box));
}

} // namespace

} // namespace glui_detail

GLUI_TextBox::GLUI_TextBox(GLUI_Node *parent, GLUI_String &live_var, bool scroll, int id,
                           GLUI_CB callback) {
    glui_detail::makeTextBox(this, parent, &live_var, scroll, id, callback);
}

GLUI_TextBox::GLUI_TextBox(GLUI_Node *parent, bool scroll, int id, GLUI_CB callback) {
    glui_detail::makeTextBox(this, parent, nullptr, scroll, id, callback);
}

void GLUI_TextBox::set_tab_w(int w) {
    if (glui_detail::TextBoxNode *n = glui_detail::textBoxOf(this))
        n->setTabWidth(w);
}

void GLUI_TextBox::set_start_line(int l) {
    if (glui_detail::TextBoxNode *n = glui_detail::textBoxOf(this))
        n->setStartLine(l);
}

void GLUI_TextBox::enable() {
    GLUI_Control::enable();
    if (scrollbar)
        scrollbar->enable();
}

void GLUI_TextBox::disable() {
    GLUI_Control::disable();
    if (scrollbar)
        scrollbar->disable();
}
