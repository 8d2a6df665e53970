// glui_controls.cpp: the simple controls (button, static text, check box), the containers
// (top level, panel, rollout, with their columns) and the panel's drawing style.
//
// Pairs with glui_window.cpp, which owns the frame these draw into. Controls place ImGui items
// at rectangles of their own layout, rather than letting ImGui flow them, so that the panel
// keeps GLUI's column layout and tests can be told where each control is.
#include "glui_internal.h"
#include "imgui_versions.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace glui_detail {

// ---------------------------------------------------------------------------------------------
// Look

namespace look {

static const ImU32 FACE = IM_COL32(191, 191, 191, 255);
static const ImU32 LIGHT = IM_COL32(255, 255, 255, 255);
static const ImU32 SHADOW = IM_COL32(128, 128, 128, 255);
static const ImU32 DARK = IM_COL32(0, 0, 0, 255);

ImU32 face() {
    return FACE;
}
ImU32 text() {
    return DARK;
}

// Pixel-exact lines as one-pixel rectangles: ImGui's lines are anti-aliased and blur bevels.
static void hline(ImDrawList *dl, int x0, int x1, int y, ImU32 c) {
    dl->AddRectFilled(ImVec2((float)x0, (float)y), ImVec2((float)x1, (float)y + 1.0f), c);
}

static void vline(ImDrawList *dl, int x, int y0, int y1, ImU32 c) {
    dl->AddRectFilled(ImVec2((float)x, (float)y0), ImVec2((float)x + 1.0f, (float)y1), c);
}

static void bevel(ImDrawList *dl, const Rect &r, ImU32 topLeft, ImU32 bottomRight) {
    hline(dl, r.x, r.x + r.w, r.y, topLeft);
    vline(dl, r.x, r.y, r.y + r.h, topLeft);
    hline(dl, r.x, r.x + r.w, r.y + r.h - 1, bottomRight);
    vline(dl, r.x + r.w - 1, r.y, r.y + r.h, bottomRight);
}

static Rect shrink(const Rect &r, int by) {
    return Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

void raised(ImDrawList *dl, const Rect &r, bool pressed) {
    dl->AddRectFilled(ImVec2((float)r.x, (float)r.y),
                      ImVec2((float)(r.x + r.w), (float)(r.y + r.h)), FACE);
    if (pressed) {
        bevel(dl, r, DARK, LIGHT);
        bevel(dl, shrink(r, 1), SHADOW, FACE);
    } else {
        bevel(dl, r, LIGHT, DARK);
        bevel(dl, shrink(r, 1), FACE, SHADOW);
    }
}

void sunken(ImDrawList *dl, const Rect &r, ImU32 fill) {
    dl->AddRectFilled(ImVec2((float)r.x, (float)r.y),
                      ImVec2((float)(r.x + r.w), (float)(r.y + r.h)), fill);
    bevel(dl, r, SHADOW, LIGHT);
    bevel(dl, shrink(r, 1), DARK, FACE);
}

void etched(ImDrawList *dl, const Rect &r) {
    bevel(dl, Rect{r.x, r.y, r.w - 1, r.h - 1}, SHADOW, SHADOW);
    bevel(dl, Rect{r.x + 1, r.y + 1, r.w - 1, r.h - 1}, LIGHT, LIGHT);
}

void etchedLine(ImDrawList *dl, int x, int y0, int y1) {
    vline(dl, x, y0, y1, SHADOW);
    vline(dl, x + 1, y0, y1, LIGHT);
}

void focusMark(ImDrawList *dl, int x, int y, const std::string &s) {
    const Rect r{x - 2, y - 1, textWidth(s) + 4, TEXT_HEIGHT + 2};
    // Every other pixel, as a dotted line is drawn on a pixel grid.
    for (int px = r.x; px < r.x + r.w; px += 2) {
        hline(dl, px, px + 1, r.y, DARK);
        hline(dl, px, px + 1, r.y + r.h - 1, DARK);
    }
    for (int py = r.y; py < r.y + r.h; py += 2) {
        vline(dl, r.x, py, py + 1, DARK);
        vline(dl, r.x + r.w - 1, py, py + 1, DARK);
    }
}

void label(ImDrawList *dl, int x, int y, const std::string &s) {
    dl->AddText(ImVec2((float)x, (float)y), DARK, s.c_str(), s.c_str() + s.size());
}

int textWidth(const std::string &s) {
    ImFont *font = ImGui::GetIO().Fonts->Fonts[0];
    ImVec2 size = font->CalcTextSizeA(imgui_versions::fontSize(font), FLT_MAX, 0.0f, s.c_str(),
                                      s.c_str() + s.size());
    return (int)std::ceil(size.x);
}

} // namespace look

bool hitBox(const Rect &r, const char *str_id, int flags, bool *hovered, bool *held) {
    ImRect bb(ImVec2((float)r.x, (float)r.y), ImVec2((float)(r.x + r.w), (float)(r.y + r.h)));
    ImGuiID id = ImGui::GetID(str_id);
    if (!ImGui::ItemAdd(bb, id)) {
        *hovered = *held = false;
        return false;
    }
    return ImGui::ButtonBehavior(bb, id, hovered, held, flags);
}

ImVec2 mousePos() {
    return ImGui::GetIO().MousePos;
}

// ---------------------------------------------------------------------------------------------
// Node

Node::Node(Window *window, const std::string &name, int id, GLUI_CB cb)
    : window(window), name(name), id(id), cb(cb) {}

void Node::arrange(const Rect &r, bool vis) {
    rect = r;
    visible = vis;
}

void Node::setName(const std::string &newName) {
    if (newName == name)
        return;
    name = newName;
    window->layoutChanged();
}

void Node::userChanged() {
    if (cb)
        window->queueCallback(this);
    window->sceneChanged();
}

void Node::collectStops(std::vector<FocusStop> &out) {
    if (!visible)
        return;
    for (int stop = 0; stop < focusStops(); ++stop)
        out.push_back(FocusStop{this, stop});
}

bool Node::hasFocus(int stop) const {
    return window->focus == FocusStop{const_cast<Node *>(this), stop};
}

void Node::takeFocus(int stop) {
    window->setFocus(FocusStop{this, stop}, false);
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
        natural = Size{std::max(BUTTON_MIN_WIDTH, look::textWidth(name) + 16), BUTTON_HEIGHT};
        return natural;
    }

    void draw() override {
        ImGui::PushID(this);
        bool hovered, held;
        if (hitBox(rect, "button", 0, &hovered, &held))
            userChanged();
        if (held)
            takeFocus();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        look::raised(dl, rect, held && hovered);
        int shift = held && hovered ? 1 : 0;
        drawLabel(dl, rect.x + (rect.w - look::textWidth(name)) / 2 + shift,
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
    StaticTextNode(Window *w, const std::string &name) : Node(w, name, -1, GLUI_CB()) {}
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
    CheckboxNode(Window *w, const std::string &name, int *live, int id, GLUI_CB cb)
        : Node(w, name, id, cb), live(live), checked(live && *live ? 1 : 0) {}
    const char *kind() const override { return "checkbox"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        natural = Size{CHECK_BOX + 5 + look::textWidth(name), LINE_HEIGHT};
        return natural;
    }

    void draw() override {
        ImGui::PushID(this);
        bool hovered, held;
        if (hitBox(rect, "box", 0, &hovered, &held))
            toggle();
        if (held)
            takeFocus();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        Rect box{rect.x, rect.y + (rect.h - CHECK_BOX) / 2, CHECK_BOX, CHECK_BOX};
        look::sunken(dl, box, held && hovered ? look::face() : IM_COL32(255, 255, 255, 255));
        if (checked)
            ImGui::RenderCheckMark(dl, ImVec2((float)box.x + 3.0f, (float)box.y + 3.0f),
                                   look::text(), (float)CHECK_BOX - 6.0f);
        drawLabel(dl, rect.x + CHECK_BOX + 5, rect.y + (rect.h - TEXT_HEIGHT) / 2);
        ImGui::PopID();
    }

    int focusStops() const override { return 1; }
    bool press() override {
        toggle();
        return true;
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
    explicit TopLevel(Window *w) : Container(w, "", GLUI_PANEL_NONE) {}
    const char *kind() const override { return "top"; }
};

class PanelNode final : public GLUI_Panel, public Container {
  public:
    PanelNode(Window *w, const std::string &name, int type) : Container(w, name, type) {}
    const char *kind() const override { return "panel"; }
};

class RolloutNode final : public GLUI_Rollout, public Container {
  public:
    RolloutNode(Window *w, const std::string &name, bool open, int type)
        : Container(w, name, type), open(open) {}
    const char *kind() const override { return "rollout"; }

    Size measure() override {
        // Measured open or closed alike, so the panel keeps its width when the rollout closes.
        Container::measure();
        if (!open)
            natural.h = ROLLOUT_TITLE_HEIGHT;
        return natural;
    }

    void draw() override {
        ImGui::PushID(this);
        bool hovered, held;
        Rect title = titleRect();
        if (hitBox(title, "title", 0, &hovered, &held))
            toggle();
        if (held)
            takeFocus();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        if (open)
            look::etched(dl, rect);
        look::raised(dl, title, held && hovered);
        drawLabel(dl, title.x + 8, title.y + (title.h - TEXT_HEIGHT) / 2);
        look::label(dl, title.x + title.w - 14, title.y + (title.h - TEXT_HEIGHT) / 2,
                    open ? "-" : "+");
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
    int insetTop() const override { return ROLLOUT_TITLE_HEIGHT + PANEL_PAD; }
    int insetSide() const override { return PANEL_PAD; }
    int minWidth() const override { return look::textWidth(name) + 40; }
    bool childrenVisible() const override { return open; }

  private:
    Rect titleRect() const { return Rect{rect.x, rect.y, rect.w, ROLLOUT_TITLE_HEIGHT}; }
    void toggle() {
        open = !open;
        window->layoutChanged();
    }
    bool open;
};

} // namespace

Container::Container(Window *window, const std::string &name, int type)
    : Node(window, name, -1, GLUI_CB()), type(type), columns(1) {}

void Container::add(Node *child) {
    child->parent = this;
    columns.back().nodes.push_back(child);
    window->layoutChanged();
}

void Container::addColumn(bool bar) {
    columns.push_back(Column());
    columns.back().bar = bar;
    window->layoutChanged();
}

int Container::insetTop() const {
    if (type == GLUI_PANEL_NONE)
        return 0;
    return name.empty() ? PANEL_PAD : TEXT_HEIGHT + 4;
}

int Container::insetSide() const {
    return type == GLUI_PANEL_NONE ? 0 : PANEL_PAD;
}

int Container::minWidth() const {
    return type == GLUI_PANEL_NONE || name.empty() ? 0 : look::textWidth(name) + 24;
}

Size Container::measure() {
    int contentW = 0, contentH = 0, used = 0;
    for (Column &col : columns) {
        col.width = col.height = 0;
        for (Node *n : col.nodes) {
            Size s = n->measure();
            col.width = std::max(col.width, s.w);
            col.height += s.h + (col.height ? CONTROL_GAP : 0);
        }
        if (col.nodes.empty())
            continue;
        contentW += col.width + (used ? COLUMN_GAP : 0);
        contentH = std::max(contentH, col.height);
        ++used;
    }
    int side = insetSide();
    natural.w = std::max(minWidth(), contentW + 2 * side);
    natural.h = contentH + insetTop() + side;
    return natural;
}

void Container::arrange(const Rect &r, bool vis) {
    Node::arrange(r, vis);
    bool childVis = vis && childrenVisible();
    int side = insetSide();
    int used = 0, contentW = 0;
    for (const Column &col : columns) {
        if (col.nodes.empty())
            continue;
        contentW += col.width + (used ? COLUMN_GAP : 0);
        ++used;
    }
    // Extra width is shared out between the columns, the remainder going to the last.
    int extra = std::max(0, r.w - 2 * side - contentW);
    int x = r.x + side, seen = 0;
    for (Column &col : columns) {
        if (col.nodes.empty())
            continue;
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
        col.x = x;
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
                             rect.y + rect.h - insetSide());
        first = false;
        for (Node *n : col.nodes)
            if (n->visible)
                n->draw();
    }
}

void Container::draw() {
    if (type != GLUI_PANEL_NONE) {
        ImDrawList *dl = ImGui::GetWindowDrawList();
        if (name.empty()) {
            look::etched(dl, rect);
        } else {
            // The title sits in a gap of the frame's top edge.
            look::etched(dl,
                         Rect{rect.x, rect.y + TEXT_HEIGHT / 2, rect.w, rect.h - TEXT_HEIGHT / 2});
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

std::vector<const Node *> Container::children() const {
    std::vector<const Node *> all;
    for (const Column &col : columns)
        all.insert(all.end(), col.nodes.begin(), col.nodes.end());
    return all;
}

// ---------------------------------------------------------------------------------------------
// Factories

GLUI_Button *newButton(Window *w, const std::string &name, int id, GLUI_CB cb) {
    return new ButtonNode(w, name, id, cb);
}

GLUI_StaticText *newStaticText(Window *w, const std::string &name) {
    return new StaticTextNode(w, name);
}

GLUI_Checkbox *newCheckbox(Window *w, const std::string &name, int *live, int id, GLUI_CB cb) {
    return new CheckboxNode(w, name, live, id, cb);
}

GLUI_Panel *newPanel(Window *w, const std::string &name, int type) {
    return new PanelNode(w, name, type);
}

GLUI_Rollout *newRollout(Window *w, const std::string &name, bool open, int type) {
    return new RolloutNode(w, name, open, type);
}

Container *newTopLevel(Window *w) {
    return new TopLevel(w);
}

} // namespace glui_detail
