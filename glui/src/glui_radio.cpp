// glui_radio.cpp: the radio group (GLUI_RadioGroup) and its buttons (GLUI_RadioButton).
//
// The group holds the value and the live variable, and runs the callback; its buttons stand one
// above the other, each a focus stop of its own, and each is worked by a click on its circle or
// label, or Space while it has the focus. The value is the index of the chosen button, in the
// order the buttons were added; set from code it may name no button (none is drawn chosen) and
// is kept as it is. The arrow keys and Return do nothing, as with GLUI.
#include "glui_internal.h"
#include "glui_look.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

// A button's pieces, as GLUI lays them out: 13 high, its circle 2 px in from the top-left
// corner, the label's pen 18 px from the left edge and a row down (its ink from 19), and 6 px
// of room after its text.
constexpr int RADIO_HEIGHT = 13;
constexpr int RADIO_CIRCLE = 12;
constexpr int RADIO_CIRCLE_X = 2;
constexpr int RADIO_LABEL_X = 18, RADIO_LABEL_Y = 1;
constexpr int RADIO_RIGHT = 6;

class RadioGroupNode;

class RadioButtonNode final : public Node {
  public:
    RadioButtonNode(Host *host, const std::string &name, RadioGroupNode *group, int index)
        : Node(host, name, -1, GLUI_CB()), group(group), index(index) {}
    const char *kind() const override { return "radiobutton"; }
    Align align() const override { return Align::Left; }

    Size measure() override {
        natural = Size{RADIO_LABEL_X + look::textWidth(name) + RADIO_RIGHT, RADIO_HEIGHT};
        return natural;
    }

    std::vector<Part> parts() const override { return {{"circle", circle()}}; }
    int focusStops() const override { return 1; }
    bool press() override;

  private:
    void draw() override;
    Rect circle() const {
        return Rect{rect.x + RADIO_CIRCLE_X, rect.y + RADIO_CIRCLE_X, RADIO_CIRCLE, RADIO_CIRCLE};
    }

    RadioGroupNode *group;
    int index; // in the group, from 0
};

class RadioGroupNode final : public Node {
  public:
    RadioGroupNode(Host *host, int *live, int id, GLUI_CB cb)
        : Node(host, "", id, cb), live(live), value(live ? *live : 0) {}
    const char *kind() const override { return "radiogroup"; }
    Align align() const override { return Align::Left; }

    RadioButtonNode *add(const std::string &label) {
        buttons.push_back(new RadioButtonNode(host, label, this, (int)buttons.size()));
        host->layoutChanged();
        return buttons.back();
    }

    // The buttons one above the other, CONTROL_GAP apart, as controls in a column.
    Size measure() override {
        natural = Size();
        for (RadioButtonNode *b : buttons) {
            const Size s = b->measure();
            natural.w = std::max(natural.w, s.w);
            natural.h += (natural.h ? CONTROL_GAP : 0) + s.h;
        }
        return natural;
    }

    void arrange(const Rect &r, bool vis) override {
        Node::arrange(r, vis);
        int y = r.y;
        for (RadioButtonNode *b : buttons) {
            b->arrange(Rect{r.x, y, b->natural.w, b->natural.h}, vis);
            y += b->natural.h + CONTROL_GAP;
        }
    }

    void draw() override {
        for (RadioButtonNode *b : buttons)
            b->render();
    }

    std::vector<const Node *> children() const override {
        return std::vector<const Node *>(buttons.begin(), buttons.end());
    }

    // Each button a stop of its own; a disabled group's buttons none.
    void collectStops(std::vector<FocusStop> &out) override {
        if (!visible || !enabled)
            return;
        for (RadioButtonNode *b : buttons)
            b->collectStops(out);
    }

    bool chosen(int index) const { return value == index; }

    // The user chose a button: the value, the live variable and the callback, unless it was
    // chosen already.
    bool choose(int index) {
        if (index == value)
            return false;
        setIntVal(index);
        userChanged();
        return true;
    }

    // From code: any value, kept as given even if no button has that index; no callback.
    void setIntVal(int v) override {
        value = v;
        if (live)
            *live = v;
        host->redraw();
    }
    int intVal() const override { return value; }

    void syncLive() override {
        if (live && *live != value)
            setIntVal(*live);
    }

  private:
    std::vector<RadioButtonNode *> buttons;
    int *live;
    int value;
};

void RadioButtonNode::draw() {
    ImGui::PushID(this);
    const HitBox hit = hitBox(rect, "radio");
    if (hit.activated)
        takeFocus();
    if (hit.clicked)
        group->choose(index);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const bool on = drawnEnabled();
    look::radioButton(dl, circle(), group->chosen(index), on);
    const int labelY = rect.y + (rect.h - TEXT_HEIGHT) / 2 + RADIO_LABEL_Y;
    look::label(dl, rect.x + RADIO_LABEL_X, labelY, name, on);
    if (hasFocus())
        look::focusMark(dl, rect.x + RADIO_LABEL_X, labelY, name);
    ImGui::PopID();
}

bool RadioButtonNode::press() {
    group->choose(index);
    return true;
}

Node *newRadioGroup(Host *host, int *live, int id, GLUI_CB cb) {
    return new RadioGroupNode(host, live, id, cb);
}

// The button puts itself in its group (the node newRadioGroup made), last.
Node *newRadioButton(Node *group, const std::string &name) {
    return static_cast<RadioGroupNode *>(group)->add(name);
}

} // namespace

} // namespace glui_detail

GLUI_RadioGroup::GLUI_RadioGroup(GLUI_Node *parent, int *live_var, int id, GLUI_CB cb) {
    glui_detail::build(this, parent, [&](glui_detail::Host *host) {
        return glui_detail::newRadioGroup(host, live_var, id, cb);
    });
}

// A button in a group that is shown nowhere is shown nowhere either.
GLUI_RadioButton::GLUI_RadioButton(GLUI_RadioGroup *group, const char *name) {
    if (glui_detail::Node *g = glui_detail::node_of(group))
        glui_detail::adopt(this, nullptr,
                           glui_detail::newRadioButton(g, glui_detail::textOf(name)));
}

GLUI_RadioGroup *GLUI::add_radiogroup(int *live_var, int id, GLUI_CB cb) {
    return new GLUI_RadioGroup(this, live_var, id, cb);
}

GLUI_RadioGroup *GLUI::add_radiogroup_to_panel(GLUI_Panel *panel, int *live_var, int id,
                                               GLUI_CB cb) {
    return new GLUI_RadioGroup(glui_detail::parentOf(this, panel), live_var, id, cb);
}

GLUI_RadioButton *GLUI::add_radiobutton_to_group(GLUI_RadioGroup *group, const char *name) {
    return new GLUI_RadioButton(group, name);
}
