// glui_list.cpp: the list (GLUI_List) of lines of text (GLUI_List_Item), with or without its
// scroll bar (glui_scrollbar.h).
//
// The list is a sunken text area with one line a 15-pixel row, the highlighted one on a blue
// bar. A press on a line highlights it and runs the callback, at every press, as GLUI's does;
// the object callback runs at every press too, or only at a second press on the same line
// within DOUBLE_CLICK_MS. Up and Down move the highlight from line to line, the first to the
// last (GLUI's Down goes one past it), and the view follows it, with no callback. The scroll
// bar shows the first line in view (GLUI's shows the highlighted one) and moves the view, not
// the highlight. Adding and deleting show at once, and a live string holds the highlighted
// line's text (GLUI's list neither redraws nor touches its live string).
#include "glui_internal.h"
#include "glui_look.h"
#include "glui_scrollbar.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

constexpr int LIST_MIN_WIDTH = GLUI_LIST_MIN_TEXT_WIDTH;
constexpr int LINE = 15;           // a line's height
constexpr int TEXT_X = 5;          // the text's pen from the left edge
constexpr int TEXT_TOP = 6;        // the first line's top (its baseline 15)
constexpr int PRESS_TOP = 5;       // a press's line counts from here
constexpr int HIGHLIGHT_RIGHT = 6; // the bar ends this far in from the right edge
constexpr int HIGHLIGHT_HEIGHT = 14;
constexpr int CLIP_ROOM = 12;  // a line's text ends before the width less this
constexpr int LINES_ROOM = 20; // GLUI's visible_lines: (h - LINES_ROOM) / LINE
constexpr int DOUBLE_CLICK_MS = 300;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The object callback's place in the panel's queue of callbacks: a node of no layout, given
// the list's object.
class ObjectCallback final : public Node {
  public:
    using Node::Node;
    const char *kind() const override { return "list.object"; }
    Size measure() override { return Size(); }
    void draw() override {}
};

class ListNode final : public Node {
  public:
    ListNode(Host *host, std::string *live, int id, GLUI_CB cb)
        : Node(host, "", id, cb), live(live), object(host, "", id, GLUI_CB()) {}
    ~ListNode() override {
        for (GLUI_List_Item *item : items)
            delete item;
    }

    const char *kind() const override { return "list"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        natural = Size{std::max(LIST_MIN_WIDTH, wantW > 0 ? wantW : GLUI_LIST_WIDTH),
                       wantH > 0 ? wantH : GLUI_LIST_HEIGHT};
        return natural;
    }

    void arrange(const Rect &r, bool vis) override {
        Node::arrange(r, vis);
        publishLines();
        showView();
    }

    void draw() override;

    int focusStops() const override { return 1; }

    bool keyPress(int, Key key) override {
        if (key != Key::Up && key != Key::Down)
            return false;
        const int to = current + (key == Key::Down ? 1 : -1);
        if (to < 0 || to >= (int)items.size())
            return false;
        highlight(to);
        return true;
    }

    // GLUI's: the first id ever added, and one.
    int intVal() const override { return firstId + 1; }
    const char *text() const override {
        return current < (int)items.size() ? items[(size_t)current]->text.c_str() : "";
    }
    // From code: the first line with that text is highlighted, no callback; other text is
    // ignored.
    void setText(const std::string &t) override {
        const int at = indexOf(t);
        if (at >= 0)
            highlight(at);
    }

    // The program changed the live string: a line with that text is highlighted; otherwise the
    // string goes back to the highlighted line's text.
    void syncLive() override {
        if (!live)
            return;
        setText(*live);
        writeLive();
    }

    void attach(GLUI_Scrollbar *b) {
        bar = b;
        if (ScrollbarNode *n = scrollbarNode(b))
            n->follow([this](int line) {
                start = line;
                changed();
            });
        changed();
    }

    void setObjectCallback(GLUI_CB callback) { object.cb = callback; }
    void setClickType(int type) { singleClick = type != GLUI_DOUBLE_CLICK; }

    void add(int itemId, const std::string &t) {
        auto *item = new GLUI_List_Item;
        item->id = itemId;
        item->text = t;
        if (!anyAdded)
            firstId = itemId;
        anyAdded = true;
        items.push_back(item);
        writeLive();
        changed();
    }

    // The highlighted line stays highlighted if it stays; if it goes, the line that comes to
    // its place (or the last).
    bool erase(int at) {
        if (at < 0)
            return false;
        delete items[(size_t)at];
        items.erase(items.begin() + at);
        if (at < current || current >= (int)items.size())
            current = std::max(0, current - 1);
        start = std::min(start, lastStart());
        writeLive();
        changed();
        return true;
    }

    void clear() {
        for (GLUI_List_Item *item : items)
            delete item;
        items.clear();
        current = start = 0;
        writeLive();
        changed();
    }

    GLUI_List_Item *itemAt(int at) const {
        return at >= 0 && at < (int)items.size() ? items[(size_t)at] : nullptr;
    }
    GLUI_List_Item *find(int itemId) const {
        for (GLUI_List_Item *item : items)
            if (item->id == itemId)
                return item;
        return nullptr;
    }
    int indexOf(const std::string &t) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->text == t)
                return (int)i;
        return -1;
    }
    int indexOf(const GLUI_List_Item *item) const {
        const auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? -1 : (int)(it - items.begin());
    }

    int currentLine() const { return current; }

    void setStart(int line) {
        start = std::max(0, std::min(line, lastStart()));
        changed();
    }

  private:
    // GLUI's count of the lines below the first one in view.
    int visibleLines() const { return std::max(0, (rect.h - LINES_ROOM) / LINE); }
    int lastStart() const { return std::max(0, (int)items.size() - visibleLines()); }

    void highlight(int at) {
        current = at;
        if (current < start)
            start = current;
        else if (current > start + visibleLines())
            start = current - visibleLines();
        writeLive();
        changed();
    }

    void writeLive() {
        if (live)
            *live = text();
    }

    // Shown at once: the bar, the program's object and the panel.
    void changed() {
        showView();
        publishLines();
        host->redraw();
    }

    void showView() {
        if (ScrollbarNode *n = scrollbarNode(bar)) {
            n->setIntLimits(lastStart(), 0);
            n->setIntVal(start);
        }
    }

    void publishLines() {
        if (auto *list = dynamic_cast<GLUI_List *>(handle)) {
            list->curr_line = current;
            list->start_line = start;
            list->num_lines = (int)items.size();
            list->visible_lines = visibleLines();
        }
    }

    // A press at y (from the top): the line there, if there is one, highlighted, and the
    // callbacks.
    void pressAt(int y) {
        const int at = start + (y - PRESS_TOP) / LINE;
        if (at < 0 || at >= (int)items.size())
            return;
        highlight(at);
        userChanged();
        const double now = nowMs();
        const bool twice = at == lastPressLine && now - lastPressMs <= DOUBLE_CLICK_MS;
        lastPressLine = at;
        lastPressMs = now;
        if (!singleClick && !twice)
            return;
        if (!singleClick)
            lastPressLine = -1;
        object.handle = handle;
        host->userChanged(&object);
    }

    void drawLine(ImDrawList *dl, int k, bool on);

    std::vector<GLUI_List_Item *> items;
    std::string *live;
    GLUI_Scrollbar *bar = nullptr;
    ObjectCallback object;
    bool singleClick = true;
    int current = 0, start = 0;
    int firstId = -1;
    bool anyAdded = false;
    int lastPressLine = -1;
    double lastPressMs = 0.0;
};

void ListNode::drawLine(ImDrawList *dl, int k, bool on) {
    const int at = start + k;
    const std::string &t = items[(size_t)at]->text;
    const int top = rect.y + LINE * k;
    ImU32 colour = on ? look::text() : look::disabledAreaText();
    if (on && at == current) {
        look::fill(dl, rect.x + TEXT_X, top + TEXT_TOP, rect.x + rect.w - HIGHLIGHT_RIGHT,
                   top + TEXT_TOP + HIGHLIGHT_HEIGHT - 1, look::selection());
        colour = look::light();
    }
    // As many characters as end before the width less CLIP_ROOM.
    size_t shown = 0;
    for (int width = 0; shown < t.size(); ++shown) {
        width += look::textWidth(t.substr(shown, 1));
        if (width >= rect.w - CLIP_ROOM)
            break;
    }
    const char *begin = t.c_str();
    dl->AddText(ImVec2((float)(rect.x + TEXT_X), (float)(top + TEXT_TOP)), colour, begin,
                begin + shown);
}

void ListNode::draw() {
    ImGui::PushID(this);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const bool on = drawnEnabled();
    // The frame reaches a pixel beyond the rectangle, right and down, as GLUI's.
    look::textArea(dl, Rect{rect.x, rect.y, rect.w + 1, rect.h + 1}, on);
    const HitBox hit = hitBox(rect, "list");
    if (hit.activated) {
        takeFocus();
        pressAt((int)mousePos().y - rect.y);
    }
    for (int k = 0; k <= visibleLines() && start + k < (int)items.size(); ++k)
        drawLine(dl, k, on);
    ImGui::PopID();
}

ListNode *listOf(GLUI_List *list) {
    return static_cast<ListNode *>(node_of(list));
}

} // namespace

} // namespace glui_detail

using glui_detail::ListNode;
using glui_detail::listOf;

namespace {

void buildList(GLUI_List *list, GLUI_Node *parent, std::string *live, bool scroll, int id,
               GLUI_CB cb) {
    auto make = [&](glui_detail::Host *host) { return new ListNode(host, live, id, cb); };
    if (!scroll) {
        glui_detail::build(list, parent, make);
        return;
    }
    list->scrollbar = glui_detail::buildScrolled(list, parent, make);
    if (ListNode *n = listOf(list))
        n->attach(list->scrollbar);
}

} // namespace

GLUI_List::GLUI_List(GLUI_Node *parent, bool scroll, int id, GLUI_CB callback) {
    buildList(this, parent, nullptr, scroll, id, callback);
}

GLUI_List::GLUI_List(GLUI_Node *parent, GLUI_String &live_var, bool scroll, int id,
                     GLUI_CB callback) {
    buildList(this, parent, &live_var, scroll, id, callback);
}

int GLUI_List::add_item(int id, const GLUI_String &text) {
    ListNode *n = listOf(this);
    if (!n)
        return 0;
    n->add(id, text);
    return 1;
}

int GLUI_List::delete_item(const GLUI_String &text) {
    ListNode *n = listOf(this);
    return n && n->erase(n->indexOf(text)) ? 1 : 0;
}

int GLUI_List::delete_item(int id) {
    ListNode *n = listOf(this);
    return n && n->erase(n->indexOf(n->find(id))) ? 1 : 0;
}

int GLUI_List::delete_all() {
    ListNode *n = listOf(this);
    if (!n)
        return 0;
    n->clear();
    return 1;
}

GLUI_List_Item *GLUI_List::get_item_ptr(const GLUI_String &text) {
    ListNode *n = listOf(this);
    return n ? n->itemAt(n->indexOf(text)) : nullptr;
}

GLUI_List_Item *GLUI_List::get_item_ptr(int id) {
    ListNode *n = listOf(this);
    return n ? n->find(id) : nullptr;
}

int GLUI_List::get_current_item() {
    ListNode *n = listOf(this);
    return n ? n->currentLine() : 0;
}

void GLUI_List::set_click_type(int click_type) {
    if (ListNode *n = listOf(this))
        n->setClickType(click_type);
}

void GLUI_List::set_object_callback(GLUI_CB cb, GLUI_Control *obj) {
    ListNode *n = listOf(this);
    if (!n)
        return;
    associated_object = obj;
    n->setObjectCallback(obj ? cb : GLUI_CB());
}

void GLUI_List::set_start_line(int line) {
    if (ListNode *n = listOf(this))
        n->setStart(line);
}

void GLUI_List::enable() {
    GLUI_Control::enable();
    if (scrollbar)
        scrollbar->enable();
}

void GLUI_List::disable() {
    GLUI_Control::disable();
    if (scrollbar)
        scrollbar->disable();
}
