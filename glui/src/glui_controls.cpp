// glui_controls.cpp: the simple controls (button, static text, check box, separator) and the
// containers' kinds (the window's top level, panels, rollouts), with their constructors and add
// functions.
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

namespace {

// GLUI's sizes of these controls, measured, and where they draw in them.
constexpr int BUTTON_WIDTH = 100; // or the label's width plus BUTTON_TEXT_MARGIN
constexpr int BUTTON_TEXT_MARGIN = 16;
constexpr int BUTTON_HEIGHT = 20;
constexpr int STATIC_TEXT_WIDTH = 100; // or the text's width
constexpr int STATIC_TEXT_HEIGHT = 13;
constexpr int STATIC_TEXT_LINE = 15;  // its text's line, as the layout file shows it
constexpr int CHECK_TEXT_MARGIN = 24; // a check box is its label's width plus this
constexpr int CHECK_HEIGHT = 13;
constexpr int CHECK_BOX = 13;
constexpr int CHECK_LABEL_X = 17; // the label from the box's left edge
constexpr int SEPARATOR_WIDTH = 100;
constexpr int SEPARATOR_HEIGHT = 8;
constexpr int NAMED_PANEL_TOP = 14;    // an embossed panel's controls below its top, with a name
constexpr int NAMED_PANEL_LINE = 4;    // and its frame's top line, broken under the name
constexpr int NAMED_PANEL_TEXT_X = 7;  // the name from the panel's left edge
constexpr int NAMED_PANEL_ROOM = 23;   // a named panel is at least this wider than its name
constexpr int ROLLOUT_TOP = 21;        // a rollout's controls below its top: its title's row
constexpr int ROLLOUT_TITLE_ROW = 20;  // a closed rollout's height
constexpr int ROLLOUT_TITLE_ROOM = 35; // a rollout is at least this wider than its title
constexpr int ROLLOUT_TITLE_HEIGHT = 17;
constexpr int ROLLOUT_FRAME_X = 2; // its groove from its sides
constexpr int ROLLOUT_TITLE_X = 7; // its title bar from its sides
constexpr int ROLLOUT_FRAME_Y = 3; // its groove's top from its top

// ---------------------------------------------------------------------------------------------
// Button

class ButtonNode final : public Node {
  public:
    using Node::Node;
    const char *kind() const override { return "button"; }
    Align align() const override { return Align::Center; }

    Size measure() override {
        natural = Size{widthFor(BUTTON_WIDTH, look::textWidth(name) + BUTTON_TEXT_MARGIN),
                       heightFor(BUTTON_HEIGHT)};
        return natural;
    }

    // Its frame's dark lines lie just right of and below its rectangle.
    Rect drawnRect(const Rect &r) const override { return Rect{r.x, r.y, r.w + 1, r.h + 1}; }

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

class StaticTextNode final : public Node {
  public:
    StaticTextNode(Host *host, const std::string &name) : Node(host, name, -1, GLUI_CB()) {}
    const char *kind() const override { return "statictext"; }

    Size measure() override {
        natural =
            Size{widthFor(STATIC_TEXT_WIDTH, look::textWidth(name)), heightFor(STATIC_TEXT_HEIGHT)};
        return natural;
    }

    // The layout file shows the text's line.
    Rect drawnRect(const Rect &r) const override {
        return Rect{r.x + 1, r.y + 1, look::textWidth(name), STATIC_TEXT_LINE};
    }

    void draw() override {
        look::label(ImGui::GetWindowDrawList(), layout.x, layout.y, name, drawnEnabled());
    }

    // Its text is its name.
    void setText(const std::string &t) override {
        if (t == name)
            return;
        name = t;
        host->layoutChanged();
    }
    const char *text() const override { return name.c_str(); }
};

class CheckboxNode final : public Node {
  public:
    CheckboxNode(Host *host, const std::string &name, int *live, int id, GLUI_CB cb)
        : Node(host, name, id, cb), live(live), checked(live && *live ? 1 : 0) {}
    const char *kind() const override { return "checkbox"; }

    Size measure() override {
        natural =
            Size{widthFor(0, look::textWidth(name) + CHECK_TEXT_MARGIN), heightFor(CHECK_HEIGHT)};
        return natural;
    }

    // The box a pixel in from the rectangle's top-left corner; drawn and hit, the box and the
    // label.
    Rect drawnRect(const Rect &r) const override {
        return Rect{r.x + 1, r.y + 1, CHECK_LABEL_X + look::textWidth(name), CHECK_BOX};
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
                       hit.held && hit.hovered, drawnEnabled());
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

    void setIntVal(int v) override {
        checked = v;
        if (live)
            *live = checked;
        host->redraw();
    }
    int intVal() const override { return checked; }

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
// Separator

// A groove across the column it stands in, from 5% to 95% of the column's width, as GLUI's.
class SeparatorNode final : public Node {
  public:
    explicit SeparatorNode(Host *host) : Node(host, "", -1, GLUI_CB()) {}
    const char *kind() const override { return "separator"; }

    Size measure() override {
        natural = Size{widthFor(SEPARATOR_WIDTH, 0), heightFor(SEPARATOR_HEIGHT)};
        return natural;
    }

    void draw() override {
        look::separator(ImGui::GetWindowDrawList(), columnSpan.x + columnSpan.w * 5 / 100,
                        columnSpan.x + columnSpan.w * 95 / 100, layout.y + 3);
    }
};

// ---------------------------------------------------------------------------------------------
// Containers

class TopLevel final : public Container {
  public:
    explicit TopLevel(Host *host) : Container(host, "", GLUI_PANEL_NONE) {}
    const char *kind() const override { return "top"; }
};

class PanelNode final : public Container {
  public:
    PanelNode(Host *host, const std::string &name, int type) : Container(host, name, type) {}
    const char *kind() const override { return "panel"; }
    bool isPanel() const override { return true; }
    int insetTop() const override { return named() ? NAMED_PANEL_TOP : LAYOUT_MARGIN; }
    int minWidth() const override { return named() ? look::textWidth(name) + NAMED_PANEL_ROOM : 0; }
    // A frame's light lines lie just right of and below its rectangle.
    Rect drawnRect(const Rect &r) const override {
        return type == GLUI_PANEL_NONE ? r : Rect{r.x, r.y, r.w + 1, r.h + 1};
    }

    void draw() override {
        ImDrawList *dl = ImGui::GetWindowDrawList();
        const int x1 = layout.x + layout.w - 1, y1 = layout.y + layout.h - 1;
        if (type == GLUI_PANEL_RAISED) {
            look::raised(dl, layout.x, layout.y, x1 + 1, y1 + 1);
        } else if (type == GLUI_PANEL_EMBOSSED && !named()) {
            look::etched(dl, layout.x, layout.y, x1, y1);
        } else if (named()) {
            // The name stands in a gap of the frame's top line, from 3 pixels before its pen
            // to 2 after its end, its line's middle a row below the frame's line.
            constexpr int GAP_BEFORE = 3, GAP_AFTER = 2, TEXT_DROP = 1;
            const int lineY = layout.y + NAMED_PANEL_LINE, textX = layout.x + NAMED_PANEL_TEXT_X;
            look::etched(dl, layout.x, lineY, x1, y1);
            look::fill(dl, textX - GAP_BEFORE, lineY, textX + look::textWidth(name) + GAP_AFTER,
                       lineY + 1, look::face());
            look::label(dl, textX, lineY - TEXT_HEIGHT / 2 + TEXT_DROP, name, drawnEnabled());
        }
        drawColumns();
    }

  private:
    // An embossed panel with a name has it in its frame's top line.
    bool named() const { return type == GLUI_PANEL_EMBOSSED && !name.empty(); }
};

class RolloutNode final : public Container {
  public:
    RolloutNode(Host *host, const std::string &name, bool open, int type)
        : Container(host, name, type), open(open), openWanted(open) {}
    const char *kind() const override { return "rollout"; }

    Size measure() override {
        // A click or a key opens or closes the rollout at the next layout, not inside the frame
        // that is drawing the old one.
        open = openWanted;
        // Measured open or closed alike, so the panel keeps its width when the rollout closes.
        Container::measure();
        if (!open)
            natural.h = ROLLOUT_TITLE_ROW;
        return natural;
    }

    // Its title bar a little below its top; drawn and hit, the title bar and the groove round
    // its controls, and a margin left and right of the groove.
    Rect drawnRect(const Rect &r) const override {
        return Rect{r.x - ROLLOUT_FRAME_X, r.y + ROLLOUT_FRAME_Y, r.w + 2 * ROLLOUT_FRAME_X + 1,
                    open ? r.h - 2 : ROLLOUT_TITLE_HEIGHT};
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
    int minWidth() const override { return look::textWidth(name) + ROLLOUT_TITLE_ROOM; }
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

// ---------------------------------------------------------------------------------------------
// Factories

Node *newButton(Host *host, const std::string &name, int id, GLUI_CB cb) {
    return new ButtonNode(host, name, id, cb);
}

Node *newStaticText(Host *host, const std::string &name) {
    return new StaticTextNode(host, name);
}

Node *newCheckbox(Host *host, const std::string &name, int *live, int id, GLUI_CB cb) {
    return new CheckboxNode(host, name, live, id, cb);
}

Node *newSeparator(Host *host) {
    return new SeparatorNode(host);
}

Node *newPanel(Host *host, const std::string &name, int type) {
    return new PanelNode(host, name, type);
}

Node *newRollout(Host *host, const std::string &name, bool open, int type) {
    return new RolloutNode(host, name, open, type);
}

} // namespace

Container *newTopLevel(Host *host) {
    return new TopLevel(host);
}

} // namespace glui_detail

// ---------------------------------------------------------------------------------------------
// The public constructors

using glui_detail::build;
using glui_detail::Host;
using glui_detail::textOf;

GLUI_Button::GLUI_Button(GLUI_Node *parent, const char *name, int id, GLUI_CB cb) {
    build(this, parent,
          [&](Host *host) { return glui_detail::newButton(host, textOf(name), id, cb); });
}

GLUI_StaticText::GLUI_StaticText(GLUI_Node *parent, const char *name) {
    build(this, parent, [&](Host *host) { return glui_detail::newStaticText(host, textOf(name)); });
}

GLUI_Checkbox::GLUI_Checkbox(GLUI_Node *parent, const char *name, int *live_var, int id,
                             GLUI_CB cb) {
    build(this, parent, [&](Host *host) {
        return glui_detail::newCheckbox(host, textOf(name), live_var, id, cb);
    });
}

GLUI_Panel::GLUI_Panel(GLUI_Node *parent, const char *name, int type) {
    build(this, parent,
          [&](Host *host) { return glui_detail::newPanel(host, textOf(name), type); });
}

GLUI_Rollout::GLUI_Rollout(GLUI_Node *parent, const char *name, int open, int type) {
    build(this, parent,
          [&](Host *host) { return glui_detail::newRollout(host, textOf(name), open != 0, type); });
}

GLUI_Separator::GLUI_Separator(GLUI_Node *parent) {
    build(this, parent, [&](Host *host) { return glui_detail::newSeparator(host); });
}

// The column's node is its container's.
GLUI_Column::GLUI_Column(GLUI_Node *parent, int draw_bar) {
    const glui_detail::Place place = glui_detail::placeOf(parent);
    if (place.container)
        glui_detail::adopt(this, nullptr, place.container->addColumn(draw_bar != 0));
}

// ---------------------------------------------------------------------------------------------
// Their add functions

using glui_detail::parentOf;

GLUI_Button *GLUI::add_button(const char *name, int id, GLUI_CB cb) {
    return new GLUI_Button(this, name, id, cb);
}

GLUI_Button *GLUI::add_button_to_panel(GLUI_Panel *panel, const char *name, int id, GLUI_CB cb) {
    return new GLUI_Button(parentOf(this, panel), name, id, cb);
}

GLUI_StaticText *GLUI::add_statictext(const char *name) {
    return new GLUI_StaticText(this, name);
}

GLUI_StaticText *GLUI::add_statictext_to_panel(GLUI_Panel *panel, const char *name) {
    return new GLUI_StaticText(parentOf(this, panel), name);
}

void GLUI::add_separator() {
    new GLUI_Separator(this);
}

void GLUI::add_separator_to_panel(GLUI_Panel *panel) {
    new GLUI_Separator(parentOf(this, panel));
}

GLUI_Checkbox *GLUI::add_checkbox(const char *name, int *live_var, int id, GLUI_CB cb) {
    return new GLUI_Checkbox(this, name, live_var, id, cb);
}

GLUI_Checkbox *GLUI::add_checkbox_to_panel(GLUI_Panel *panel, const char *name, int *live_var,
                                           int id, GLUI_CB cb) {
    return new GLUI_Checkbox(parentOf(this, panel), name, live_var, id, cb);
}

GLUI_Panel *GLUI::add_panel(const char *name, int type) {
    return new GLUI_Panel(this, name, type);
}

GLUI_Panel *GLUI::add_panel_to_panel(GLUI_Panel *panel, const char *name, int type) {
    return new GLUI_Panel(parentOf(this, panel), name, type);
}

GLUI_Rollout *GLUI::add_rollout(const char *name, int open, int type) {
    return new GLUI_Rollout(this, name, open, type);
}

GLUI_Rollout *GLUI::add_rollout_to_panel(GLUI_Panel *panel, const char *name, int open, int type) {
    return new GLUI_Rollout(parentOf(this, panel), name, open, type);
}

void GLUI::add_column(int draw_bar) {
    new GLUI_Column(this, draw_bar);
}

void GLUI::add_column_to_panel(GLUI_Panel *panel, int draw_bar) {
    new GLUI_Column(parentOf(this, panel), draw_bar);
}
