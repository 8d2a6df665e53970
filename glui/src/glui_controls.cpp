// glui_controls.cpp: Node and the simple controls (button, static text, check box), the
// containers (top level, panel, rollout, with their columns) and the ImGui hit box they share.
//
// Controls place ImGui items at rectangles of their own layout, rather than letting ImGui flow
// them, so that the panel keeps GLUI's column layout and tests can be told where each control
// is. They draw into the frame the panel (glui_window.cpp) has begun, and report to it through
// Host (glui_internal.h) only.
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
    rect = r;
    visible = vis;
}

void Node::collectStops(std::vector<FocusStop> &out) {
    if (!visible)
        return;
    for (int stop = 0; stop < focusStops(); ++stop)
        out.push_back(FocusStop{this, stop});
}

void Node::drawLabel(ImDrawList *dl, int x, int y) const {
    look::label(dl, x, y, name);
    if (hasFocus())
        look::focusMark(dl, x, y, name);
}

Node *node_of(const GLUI_Control *control) {
    return dynamic_cast<Node *>(const_cast<GLUI_Control *>(control));
}

// ---------------------------------------------------------------------------------------------
// Button

namespace {

class ButtonNode final : public GLUI_Button, public Node {
  public:
    using Node::Node;
    const char *kind() const override { return "button"; }

    Size measure() override {
        natural = Size{std::max(BUTTON_MIN_WIDTH, look::textWidth(name) + BUTTON_TEXT_MARGIN),
                       BUTTON_HEIGHT};
        return natural;
    }

    void draw() override {
        ImGui::PushID(this);
        const HitBox box = hitBox(rect, "button");
        if (box.clicked)
            userChanged();
        if (box.held)
            takeFocus();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        const bool down = box.held && box.hovered;
        look::button(dl, rect, down);
        // Centred as GLUI centres it: a pixel left of the middle for an even leftover.
        int shift = down ? 1 : 0;
        drawLabel(dl, rect.x + (rect.w - 1 - look::textWidth(name)) / 2 + shift,
                  rect.y + (rect.h - TEXT_HEIGHT) / 2 + shift);
        ImGui::PopID();
    }

    int focusStops() const override { return 1; }
    // Space presses the button, as a click does; Return does not, as with GLUI.
    bool press() override {
        userChanged();
        return true;
    }
};

class StaticTextNode final : public GLUI_StaticText, public Node {
  public:
    StaticTextNode(Host *host, const std::string &name) : Node(host, name, -1, GLUI_CB()) {}
    const char *kind() const override { return "statictext"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        natural = Size{look::textWidth(name), LINE_HEIGHT};
        return natural;
    }

    void draw() override {
        look::label(ImGui::GetWindowDrawList(), rect.x, rect.y + (rect.h - TEXT_HEIGHT) / 2, name);
    }
};

class CheckboxNode final : public GLUI_Checkbox, public Node {
  public:
    CheckboxNode(Host *host, const std::string &name, int *live, int id, GLUI_CB cb)
        : Node(host, name, id, cb), live(live), checked(live && *live ? 1 : 0) {}
    const char *kind() const override { return "checkbox"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        natural = Size{CHECK_LABEL_X + look::textWidth(name), CHECK_BOX};
        return natural;
    }

    void draw() override {
        ImGui::PushID(this);
        const HitBox hit = hitBox(rect, "box");
        if (hit.clicked)
            toggle();
        if (hit.held)
            takeFocus();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        look::checkBox(dl, Rect{rect.x, rect.y, CHECK_BOX, CHECK_BOX}, checked != 0,
                       hit.held && hit.hovered);
        drawLabel(dl, rect.x + CHECK_LABEL_X, rect.y + (rect.h - TEXT_HEIGHT) / 2);
        ImGui::PopID();
    }

    int focusStops() const override { return 1; }
    bool press() override {
        toggle();
        return true;
    }

    void syncLive() override {
        if (!live || *live == checked)
            return;
        checked = *live;
        host->redraw();
    }

  private:
    void toggle() {
        checked = !checked;
        if (live)
            *live = checked;
        userChanged();
    }

    int *live;
    int checked;
};

// ---------------------------------------------------------------------------------------------
// Containers

class TopLevel final : public Container {
  public:
    explicit TopLevel(Host *host) : Container(host, "", GLUI_PANEL_NONE) {}
    const char *kind() const override { return "top"; }

  protected:
    // The window keeps the margins.
    int insetTop() const override { return 0; }
    int insetSide() const override { return 0; }
    int insetBottom() const override { return 0; }
};

class PanelNode final : public GLUI_Panel, public Container {
  public:
    PanelNode(Host *host, const std::string &name, int type) : Container(host, name, type) {}
    const char *kind() const override { return "panel"; }
};

class RolloutNode final : public GLUI_Rollout, public Container {
  public:
    RolloutNode(Host *host, const std::string &name, bool open, int type)
        : Container(host, name, type), open(open), openWanted(open) {}
    const char *kind() const override { return "rollout"; }
    // A rollout keeps its own width, as GLUI's: a narrower one stands in the middle.
    Align align() const override { return Align::Center; }

    Size measure() override {
        // A click or a key opens or closes the rollout at the next layout, not inside the frame
        // that is drawing the old one.
        open = openWanted;
        // Measured open or closed alike, so the panel keeps its width when the rollout closes.
        Container::measure();
        if (!open)
            natural.h = ROLLOUT_TITLE_HEIGHT;
        return natural;
    }

    void draw() override {
        ImGui::PushID(this);
        Rect title = titleRect();
        const HitBox box = hitBox(title, "title");
        if (box.clicked)
            toggle();
        if (box.held)
            takeFocus();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        if (open)
            look::etched(dl, rect.x + ROLLOUT_FRAME_X, rect.y + ROLLOUT_FRAME_Y,
                         rect.x + rect.w - 2 - ROLLOUT_FRAME_X, rect.y + rect.h - 2);
        look::rolloutTitle(dl, title, open, box.held && box.hovered);
        drawLabel(dl, title.x + 8, title.y + (title.h - TEXT_HEIGHT) / 2);
        ImGui::PopID();
        if (open)
            drawColumns();
    }

    std::vector<Part> parts() const override { return {{"title", titleRect()}}; }

    // The title is a stop; the controls inside follow it while the rollout is open.
    int focusStops() const override { return 1; }
    bool press() override {
        toggle();
        return true;
    }

  protected:
    int insetTop() const override { return ROLLOUT_TOP; }
    int insetSide() const override { return ROLLOUT_SIDE; }
    int insetBottom() const override { return ROLLOUT_BOTTOM; }
    int minWidth() const override { return look::textWidth(name) + 40; }
    bool childrenVisible() const override { return open; }

  private:
    Rect titleRect() const {
        return Rect{rect.x + ROLLOUT_TITLE_X, rect.y, rect.w - 2 * ROLLOUT_TITLE_X,
                    ROLLOUT_TITLE_HEIGHT};
    }
    void toggle() {
        openWanted = !openWanted;
        host->layoutChanged();
    }
    bool open;       // as arranged and drawn
    bool openWanted; // as the user has left it, for the next layout
};

} // namespace

Container::Container(Host *host, const std::string &name, int type)
    : Node(host, name, -1, GLUI_CB()), type(type), columns(1) {}

void Container::add(Node *child) {
    columns.back().nodes.push_back(child);
}

void Container::addColumn(bool bar) {
    columns.push_back(Column());
    columns.back().bar = bar;
}

int Container::insetTop() const {
    if (type == GLUI_PANEL_NONE)
        return PLAIN_PANEL_TOP;
    return name.empty() ? PANEL_PAD : TEXT_HEIGHT + 4;
}

int Container::insetSide() const {
    return type == GLUI_PANEL_NONE ? PLAIN_PANEL_SIDE : PANEL_PAD;
}

int Container::insetBottom() const {
    return type == GLUI_PANEL_NONE ? PLAIN_PANEL_TOP : PANEL_PAD;
}

int Container::minWidth() const {
    return type == GLUI_PANEL_NONE || name.empty() ? 0 : look::textWidth(name) + 24;
}

// The columns side by side, COLUMN_GAP apart. A column with no controls, as GLUI's, still
// takes its place (EMPTY_COLUMN_WIDTH), unless the container holds no control at all.
int Container::columnsWidth() const {
    int width = 0;
    bool any = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        any = any || !columns[i].nodes.empty();
        width += (i ? COLUMN_GAP : 0) +
                 (columns[i].nodes.empty() ? EMPTY_COLUMN_WIDTH : columns[i].width);
    }
    return any ? width : 0;
}

Size Container::measure() {
    int contentH = 0;
    for (Column &col : columns) {
        col.width = col.height = 0;
        for (Node *n : col.nodes) {
            Size s = n->measure();
            col.width = std::max(col.width, s.w);
            col.height += s.h + (col.height ? CONTROL_GAP : 0);
        }
        contentH = std::max(contentH, col.height);
    }
    int side = insetSide();
    natural.w = std::max(minWidth(), columnsWidth() + 2 * side);
    natural.h = contentH + insetTop() + insetBottom();
    return natural;
}

void Container::arrange(const Rect &r, bool vis) {
    Node::arrange(r, vis);
    bool childVis = vis && childrenVisible();
    int side = insetSide();
    int used = 0;
    for (const Column &col : columns)
        used += col.nodes.empty() ? 0 : 1;
    // Extra width is shared out between the columns with controls, the remainder going to the
    // last of them.
    int extra = std::max(0, r.w - 2 * side - columnsWidth());
    int x = r.x + side, seen = 0;
    for (Column &col : columns) {
        col.x = x;
        if (col.nodes.empty()) {
            x += EMPTY_COLUMN_WIDTH + COLUMN_GAP;
            continue;
        }
        ++seen;
        int w = col.width + extra / used + (seen == used ? extra % used : 0);
        int y = r.y + insetTop();
        for (Node *n : col.nodes) {
            Rect slot{x, y, w, n->natural.h};
            switch (n->align()) {
            case Align::Stretch:
                break;
            case Align::Left:
                slot.w = n->natural.w;
                break;
            case Align::Center:
                slot.x = x + (w - n->natural.w) / 2;
                slot.w = n->natural.w;
                break;
            }
            n->arrange(slot, childVis);
            y += n->natural.h + CONTROL_GAP;
        }
        col.width = w;
        x += w + COLUMN_GAP;
    }
}

void Container::drawColumns() {
    ImDrawList *dl = ImGui::GetWindowDrawList();
    bool first = true;
    for (Column &col : columns) {
        if (col.nodes.empty())
            continue;
        if (col.bar && !first)
            look::etchedLine(dl, col.x - COLUMN_GAP / 2 - 1, rect.y + insetTop(),
                             rect.y + rect.h - 1 - insetBottom());
        first = false;
        for (Node *n : col.nodes)
            if (n->visible)
                n->draw();
    }
}

void Container::draw() {
    if (type != GLUI_PANEL_NONE) {
        ImDrawList *dl = ImGui::GetWindowDrawList();
        const int x1 = rect.x + rect.w - 2, y1 = rect.y + rect.h - 2;
        if (name.empty()) {
            look::etched(dl, rect.x, rect.y, x1, y1);
        } else {
            // The title sits in a gap of the frame's top edge.
            look::etched(dl, rect.x, rect.y + TEXT_HEIGHT / 2, x1, y1);
            int tw = look::textWidth(name);
            dl->AddRectFilled(ImVec2((float)rect.x + 6.0f, (float)rect.y),
                              ImVec2((float)(rect.x + 10 + tw), (float)(rect.y + TEXT_HEIGHT)),
                              look::face());
            look::label(dl, rect.x + 8, rect.y, name);
        }
    }
    drawColumns();
}

void Container::collectStops(std::vector<FocusStop> &out) {
    Node::collectStops(out);
    if (!visible || !childrenVisible())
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
// Factories

GLUI_Button *newButton(Host *host, const std::string &name, int id, GLUI_CB cb) {
    return new ButtonNode(host, name, id, cb);
}

GLUI_StaticText *newStaticText(Host *host, const std::string &name) {
    return new StaticTextNode(host, name);
}

GLUI_Checkbox *newCheckbox(Host *host, const std::string &name, int *live, int id, GLUI_CB cb) {
    return new CheckboxNode(host, name, live, id, cb);
}

GLUI_Panel *newPanel(Host *host, const std::string &name, int type) {
    return new PanelNode(host, name, type);
}

GLUI_Rollout *newRollout(Host *host, const std::string &name, bool open, int type) {
    return new RolloutNode(host, name, open, type);
}

Container *newTopLevel(Host *host) {
    return new TopLevel(host);
}

} // namespace glui_detail
