// glui_node.cpp: the tree of a panel's controls: Node, what every control is (its place in
// GLUI's layout, drawing while enabled, focus stops, the label); Container, the columns of the
// window's top level, panels and rollouts, and the column a container adds; where a control
// made with a parent goes (placeOf, adopt); and the members of GLUI_Control and GLUI_CB, which
// pass the program's calls on to the node.
//
// A node knows its window only as its Host (glui_internal.h): what it changes there, it reports.
#include "glui_internal.h"
#include "glui_look.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glui_detail {

HitBox hitBox(const Rect &r, const char *str_id) {
    HitBox box;
    // ImGui takes no item without an area.
    if (r.w <= 0 || r.h <= 0)
        return box;
    ImGui::SetCursorScreenPos(ImVec2((float)r.x, (float)r.y));
    box.clicked = ImGui::InvisibleButton(str_id, ImVec2((float)r.w, (float)r.h));
    box.hovered = ImGui::IsItemHovered();
    box.held = ImGui::IsItemActive();
    box.activated = ImGui::IsItemActivated();
    return box;
}

ImVec2 mousePos() {
    return ImGui::GetIO().MousePos;
}

// ---------------------------------------------------------------------------------------------
// Node

Node::Node(Host *host, const std::string &name, int id, GLUI_CB cb)
    : host(host), name(name), id(id), cb(cb) {}

void Node::arrange(const Rect &r, bool vis) {
    layout = r;
    rect = drawnRect(r);
    visible = vis;
    if (handle) {
        handle->x_abs = r.x;
        handle->y_abs = r.y;
        handle->w = r.w;
        handle->h = r.h;
        handle->hidden = !vis;
    }
}

void Node::publish() {
    if (!handle)
        return;
    handle->glui = host->gluiWindow();
    handle->user_id = id;
    handle->name = name;
    handle->enabled = enabled;
    handle->hidden = !visible;
    handle->int_val = intVal();
    handle->float_val = floatVal();
    handle->text = text();
}

void Node::publishTree() {
    publish();
    // The nodes are the tree's own; children() hands them out read-only for walking.
    for (const Node *child : children())
        const_cast<Node *>(child)->publishTree();
}

namespace {
// Disabled nodes being drawn, the one being drawn and those round it.
int disabledDepth = 0;
} // namespace

void Node::render() {
    // ImGui then gives the node's items no hover, press or keys; its look is the node's own
    // (the style's DisabledAlpha is 1), the disabled look while drawnEnabled() says so.
    if (!enabled) {
        ImGui::BeginDisabled();
        ++disabledDepth;
    }
    draw();
    if (!enabled) {
        --disabledDepth;
        ImGui::EndDisabled();
    }
}

bool Node::drawnEnabled() {
    return disabledDepth == 0;
}

void Node::setEnabled(bool on) {
    if (enabled == on)
        return;
    enabled = on;
    host->enabledChanged(this);
}

int Node::widthFor(int least, int needed) const {
    return std::max(wantW > 0 ? wantW : least, needed);
}

int Node::heightFor(int least) const {
    return wantH > 0 ? wantH : least;
}

void Node::collectStops(std::vector<FocusStop> &out) {
    if (!visible || !enabled)
        return;
    for (int stop = 0; stop < focusStops(); ++stop)
        out.push_back(FocusStop{this, stop});
}

void Node::drawLabel(ImDrawList *dl, int x, int y) const {
    look::label(dl, x, y, name, drawnEnabled());
    if (hasFocus())
        look::focusMark(dl, x, y, name);
}

// ---------------------------------------------------------------------------------------------
// Containers

namespace {

// A column made by add_column: GLUI reports it over the column's width and the height of the
// container's controls; its bar, if any, is drawn just left of it.
class ColumnNode final : public Node {
  public:
    ColumnNode(Host *host, bool bar) : Node(host, "", -1, GLUI_CB()), bar(bar) {}
    const char *kind() const override { return "column"; }
    Size measure() override { return natural; }

    void draw() override {
        if (bar)
            look::etchedLine(ImGui::GetWindowDrawList(), layout.x - 2, layout.y + 1,
                             layout.y + layout.h - 1);
    }

  private:
    bool bar;
};

} // namespace

Container::Container(Host *host, const std::string &name, int type)
    : Node(host, name, -1, GLUI_CB()), type(type), columns(1) {}

void Container::add(Node *child) {
    columns.back().nodes.push_back(child);
}

Node *Container::addColumn(bool bar) {
    columns.push_back(Column());
    columns.back().bar = bar;
    columns.back().node = new ColumnNode(host, bar);
    return columns.back().node;
}

int Container::slotHeight(const Node *n) {
    const auto *c = dynamic_cast<const Container *>(n);
    return n->natural.h + (c && c->isPanel() ? 2 * PANEL_GAP : 0);
}

Size Container::measure() {
    int contentW = 0, contentH = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        Column &col = columns[i];
        int widest = 0;
        col.height = 0;
        for (Node *n : col.nodes) {
            Size s = n->measure();
            // A size the program set widens a control that does not take it itself.
            n->natural.w = std::max(s.w, n->wantW);
            n->natural.h = std::max(s.h, n->wantH);
            widest = std::max(widest, n->natural.w);
            col.height += slotHeight(n) + (col.height ? CONTROL_GAP : 0);
        }
        // Every column but the first has room left of its controls; the first only when it is
        // the only one.
        col.width = widest + (i > 0 || columns.size() == 1 ? COLUMN_PAD : 0);
        contentW += col.width + (i ? COLUMN_GAP : 0);
        contentH = std::max(contentH, col.height);
    }
    natural.w = std::max({minWidth(), wantW, contentW + 2 * LAYOUT_MARGIN});
    natural.h = std::max(wantH, contentH + insetTop() + insetBottom());
    return natural;
}

void Container::arrange(const Rect &r, bool vis) {
    Node::arrange(r, vis);
    bool childVis = vis && childrenVisible();
    int contentW = -COLUMN_GAP, contentH = 0;
    for (const Column &col : columns) {
        contentW += col.width + COLUMN_GAP;
        contentH = std::max(contentH, col.height);
    }
    // Extra width is shared out between the columns, the remainder going to the last.
    const int n = (int)columns.size();
    const int extra = std::max(0, r.w - 2 * LAYOUT_MARGIN - contentW);
    const int top = r.y + insetTop();
    int x = r.x + LAYOUT_MARGIN;
    for (int i = 0; i < n; ++i) {
        Column &col = columns[i];
        const int width = col.width + extra / n + (i == n - 1 ? extra % n : 0);
        col.x = x;
        if (col.node)
            col.node->arrange(Rect{x, top, width, contentH}, childVis);
        int y = top;
        for (Node *node : col.nodes) {
            const bool panel = slotHeight(node) != node->natural.h;
            if (panel)
                y += PANEL_GAP;
            Rect slot{x, y, node->natural.w, node->natural.h};
            switch (node->alignment()) {
            case Align::Left:
                slot.x = x + (i > 0 ? COLUMN_PAD : 0);
                break;
            case Align::Center:
                slot.x = x + (width - slot.w) / 2;
                break;
            case Align::Right:
                slot.x = x + width - slot.w;
                break;
            }
            node->columnSpan = Rect{x, 0, width, 0};
            node->arrange(slot, childVis);
            y += node->natural.h + (panel ? PANEL_GAP : 0) + CONTROL_GAP;
        }
        x += width + COLUMN_GAP;
    }
}

void Container::drawColumns() {
    for (Column &col : columns) {
        if (col.node)
            col.node->render();
        for (Node *n : col.nodes)
            if (n->visible)
                n->render();
    }
}

void Container::draw() {
    drawColumns();
}

void Container::collectStops(std::vector<FocusStop> &out) {
    Node::collectStops(out);
    if (!visible || !enabled || !childrenVisible())
        return;
    for (const Column &col : columns)
        for (Node *n : col.nodes)
            n->collectStops(out);
}

void Container::syncLive() {
    for (const Column &col : columns)
        for (Node *n : col.nodes)
            n->syncLive();
}

std::vector<const Node *> Container::children() const {
    std::vector<const Node *> all;
    for (const Column &col : columns)
        all.insert(all.end(), col.nodes.begin(), col.nodes.end());
    return all;
}

// ---------------------------------------------------------------------------------------------
// Where controls go

Place placeOf(GLUI_Node *parent) {
    if (auto *control = dynamic_cast<GLUI_Control *>(parent)) {
        Container *c = dynamic_cast<Container *>(node_of(control));
        return c ? Place{c->host, c} : Place();
    }
    // The object behind a GLUI window is its panel's Host.
    if (auto *host = dynamic_cast<Host *>(parent))
        return Place{host, host->topLevel()};
    return Place();
}

void adopt(GLUI_Control *control, Container *container, Node *node) {
    Access::bind(control, node);
    if (container)
        container->add(node);
    node->host->programChanged();
}

} // namespace glui_detail

using glui_detail::node_of;

// ---------------------------------------------------------------------------------------------
// GLUI_CB and GLUI_Control

void GLUI_CB::operator()(GLUI_Control *control) const {
    if (objCB)
        objCB(control);
    else if (idCB)
        idCB(control ? control->get_id() : -1);
}

namespace {

// After a change from code the control's public data (and its neighbours', a radio group's
// buttons) shows the new state at once.
void published(glui_detail::Node *n) {
    n->host->publishAll();
}

} // namespace

void GLUI_Control::set_int_val(int new_int) {
    if (glui_detail::Node *n = node_of(this)) {
        n->setIntVal(new_int);
        published(n);
    }
}

int GLUI_Control::get_int_val() const {
    const glui_detail::Node *n = node_of(this);
    return n ? n->intVal() : 0;
}

void GLUI_Control::set_float_val(float new_float) {
    if (glui_detail::Node *n = node_of(this)) {
        n->setFloatVal(new_float);
        published(n);
    }
}

float GLUI_Control::get_float_val() const {
    const glui_detail::Node *n = node_of(this);
    return n ? n->floatVal() : 0.0f;
}

void GLUI_Control::set_text(const GLUI_String &new_text) {
    if (glui_detail::Node *n = node_of(this)) {
        n->setText(new_text);
        published(n);
    }
}

const GLUI_String &GLUI_Control::get_text() const {
    // The reference is to the public text, taken fresh from the control.
    if (const glui_detail::Node *n = node_of(this))
        const_cast<GLUI_Control *>(this)->text = n->text();
    return text;
}

void GLUI_Control::set_name(const GLUI_String &new_name) {
    glui_detail::Node *n = node_of(this);
    if (!n || new_name == n->name)
        return;
    n->name = new_name;
    n->host->programChanged();
}

const char *GLUI_Control::get_name() const {
    glui_detail::Node *n = node_of(this);
    return n ? n->name.c_str() : "";
}

int GLUI_Control::get_id() const {
    glui_detail::Node *n = node_of(this);
    return n ? n->id : -1;
}

void GLUI_Control::set_id(int id) {
    if (glui_detail::Node *n = node_of(this)) {
        n->id = id;
        published(n);
    }
}

void GLUI_Control::enable() {
    if (glui_detail::Node *n = node_of(this)) {
        n->setEnabled(true);
        published(n);
    }
}

void GLUI_Control::disable() {
    if (glui_detail::Node *n = node_of(this)) {
        n->setEnabled(false);
        published(n);
    }
}

namespace {

// What the program asks of a control's size or place: kept, and the panel laid out again.
void relayout(GLUI_Control *control, int glui_detail::Node::*field, int value) {
    glui_detail::Node *n = node_of(control);
    if (!n || n->*field == value)
        return;
    n->*field = value;
    n->host->programChanged();
}

} // namespace

void GLUI_Control::set_w(int new_w) {
    relayout(this, &glui_detail::Node::wantW, new_w);
}

void GLUI_Control::set_h(int new_h) {
    relayout(this, &glui_detail::Node::wantH, new_h);
}

// Any other value is taken as GLUI_ALIGN_LEFT.
void GLUI_Control::set_alignment(int new_align) {
    using glui_detail::Align;
    glui_detail::Node *n = node_of(this);
    if (!n)
        return;
    n->hasAlignment = true;
    n->setAlignment = new_align == GLUI_ALIGN_CENTER  ? Align::Center
                      : new_align == GLUI_ALIGN_RIGHT ? Align::Right
                                                      : Align::Left;
    n->host->programChanged();
}
