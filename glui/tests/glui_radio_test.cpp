// The radio group, added below the demo panel's controls with three buttons R0, R1, R2, worked
// with real X events: its layout, clicks on circles and labels, the keys, and values from code.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;
using testsupport::Image;
using testsupport::Rgb;

constexpr int GROUP = 40;

std::vector<int> groupCalls; // the live variable at each run of the group's callback
int *liveOfGroup = nullptr;

void recordGroup(int id) {
    if (id == GROUP)
        groupCalls.push_back(*liveOfGroup);
}

// The demo panel with a radio group of three buttons at its end.
class RadioTest : public testing::Test {
  protected:
    RadioTest() {
        groupCalls.clear();
        liveOfGroup = &chosen;
        group = demo.glui->add_radiogroup(&chosen, GROUP, recordGroup);
        for (const char *name : {"R0", "R1", "R2"})
            buttons.push_back(demo.glui->add_radiobutton_to_group(group, name));
        // The pointer rests below the group, over the panel, where keys go to it.
        const Rect last = demo.rect(buttons.back());
        demo.x.moveTo(demo.xWindow, last.x + 2, last.y + last.h + 12);
        demo.settle();
    }

    // Waits for the callback to have run n times in all, then for the panel to be idle.
    // Once all input sent has been handled and the panel is idle (without a click, which
    // would move the focus or close a menu), the callback has run n times in all.
    void expectCalls(size_t n) {
        demo.x.sync();
        DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
        EXPECT_EQ(groupCalls.size(), n);
    }

    // The dark pixels at the middle of button i's circle (black, or a disabled button's 64):
    // its dot, while it is chosen.
    int dotInk(const Image &image, int i) {
        const Rect c = demo.rect(buttons[(size_t)i], "circle");
        return testsupport::countPixels(
            image, [](Rgb p) { return p.r <= 64 && p.g <= 64 && p.b <= 64; }, c.x + 4, c.y + 4,
            c.x + 8, c.y + 8);
    }

    // Which buttons are drawn chosen, one character each ("010": the middle one).
    std::string drawnChosen() {
        const Image image = demo.grab();
        std::string out;
        for (int i = 0; i < 3; ++i)
            out += dotInk(image, i) > 0 ? '1' : '0';
        return out;
    }

    bool drawnAs(const std::string &want) {
        return demo.pumpUntil([&] { return drawnChosen() == want; });
    }

    DemoPanel demo;
    int chosen = 0;
    GLUI_RadioGroup *group = nullptr;
    std::vector<GLUI_RadioButton *> buttons;
};

TEST_F(RadioTest, ButtonsStandOneAboveTheOtherSixteenApartAsGluisDo) {
    const Rect g = demo.rect(group);
    EXPECT_EQ(g.w, testsupport::GLUI_RADIOBUTTON_W);
    EXPECT_EQ(g.h, 2 * testsupport::GLUI_RADIOBUTTON_PITCH + testsupport::GLUI_RADIOBUTTON_H);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("button R" + std::to_string(i));
        const Rect b = demo.rect(buttons[(size_t)i]);
        EXPECT_EQ(b.x, g.x);
        EXPECT_EQ(b.y, g.y + i * testsupport::GLUI_RADIOBUTTON_PITCH);
        EXPECT_EQ(b.w, testsupport::GLUI_RADIOBUTTON_W);
        EXPECT_EQ(b.h, testsupport::GLUI_RADIOBUTTON_H);
        const Rect c = demo.rect(buttons[(size_t)i], "circle");
        EXPECT_EQ(c.x, b.x + testsupport::GLUI_RADIOBUTTON_CIRCLE_DX);
        EXPECT_EQ(c.y, b.y + testsupport::GLUI_RADIOBUTTON_CIRCLE_DY);
        EXPECT_EQ(c.w, testsupport::GLUI_RADIOBUTTON_CIRCLE);
        EXPECT_EQ(c.h, testsupport::GLUI_RADIOBUTTON_CIRCLE);
    }
    EXPECT_TRUE(drawnAs("100"));
}

struct RadioClick {
    const char *name;
    int button;
    int dx;          // from the button's left edge; its middle row
    int value;       // the live variable afterwards
    size_t calls;    // runs of the callback
    bool takesFocus; // the button has the focus afterwards
};

std::ostream &operator<<(std::ostream &out, const RadioClick &c) {
    return out << c.name;
}

class RadioClickTest : public RadioTest, public testing::WithParamInterface<RadioClick> {};

TEST_P(RadioClickTest, ChoosesTheButtonsIndexOnce) {
    const RadioClick &c = GetParam();
    const Rect b = demo.rect(buttons[(size_t)c.button]);
    demo.x.click(demo.xWindow, b.x + c.dx, b.centerY());
    expectCalls(c.calls);
    EXPECT_EQ(chosen, c.value);
    EXPECT_EQ(group->get_int_val(), c.value);
    if (c.calls) {
        EXPECT_EQ(groupCalls.back(), c.value) << "the live variable is set before the callback";
    }
    if (c.takesFocus) {
        EXPECT_EQ(glui_testing::focused_control(demo.glui), buttons[(size_t)c.button]);
    }
    const std::string want = c.value == 0 ? "100" : c.value == 1 ? "010" : "001";
    EXPECT_TRUE(drawnAs(want)) << "drawn: " << drawnChosen();
}

INSTANTIATE_TEST_SUITE_P(Clicks, RadioClickTest,
                         testing::Values(RadioClick{"SecondsCircle", 1, 8, 1, 1, true},
                                         RadioClick{"ThirdsLabel", 2, 25, 2, 1, true},
                                         RadioClick{"ChosenOne", 0, 8, 0, 0, true},
                                         RadioClick{"RightOfTheButton", 1,
                                                    testsupport::GLUI_RADIOBUTTON_W + 3, 0, 0,
                                                    false}),
                         caseName<RadioClick>);

TEST_F(RadioTest, EachButtonIsATabStopSpaceChoosesArrowsAndReturnDoNothing) {
    demo.click(buttons[1]);
    expectCalls(1);
    ASSERT_EQ(glui_testing::focused_control(demo.glui), buttons[1]);
    for (KeySym key : {XK_Left, XK_Right, XK_Up, XK_Down, XK_Return})
        demo.x.key(key);
    expectCalls(1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(glui_testing::focused_control(demo.glui), buttons[1]);

    demo.x.key(XK_Tab);
    ASSERT_TRUE(
        demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == buttons[2]; }));
    demo.x.key(XK_space);
    expectCalls(2);
    EXPECT_EQ(chosen, 2);
    demo.x.key(XK_space);
    expectCalls(2);
    demo.x.shiftKey(XK_Tab);
    demo.x.shiftKey(XK_Tab);
    ASSERT_TRUE(
        demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == buttons[0]; }));
    demo.x.key(XK_space);
    expectCalls(3);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(drawnAs("100"));
}

struct RadioValue {
    const char *name;
    int value;
    const char *drawn;
};

std::ostream &operator<<(std::ostream &out, const RadioValue &v) {
    return out << v.name;
}

class RadioValueTest : public RadioTest, public testing::WithParamInterface<RadioValue> {};

TEST_P(RadioValueTest, SetFromCodeIsDrawnAndKeptWithNoCallback) {
    group->set_int_val(GetParam().value);
    EXPECT_TRUE(drawnAs(GetParam().drawn)) << "drawn: " << drawnChosen();
    EXPECT_EQ(group->get_int_val(), GetParam().value);
    EXPECT_EQ(chosen, GetParam().value);
    expectCalls(0);
    // A click then chooses from there.
    demo.click(buttons[1], "circle");
    expectCalls(1);
    EXPECT_EQ(chosen, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, RadioValueTest,
                         testing::Values(RadioValue{"Two", 2, "001"},
                                         RadioValue{"NoSuchButton", 7, "000"},
                                         RadioValue{"Negative", -1, "000"}),
                         caseName<RadioValue>);

} // namespace

namespace {

bool isGrey(Rgb c, int level) {
    return c.r == level && c.g == level && c.b == level;
}

TEST_F(RadioTest, DisablingTheGroupDisablesItsButtonsAndGreysThemUntilEnabled) {
    demo.click(buttons[1]);
    ASSERT_TRUE(demo.pumpUntil([&] { return groupCalls.size() == 1; }));
    ASSERT_TRUE(
        demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == buttons[1]; }));
    const Rect circle = demo.rect(buttons[0], "circle"), label = demo.rect(buttons[0]);
    auto greyIn = [&](const Rect &r, int level) {
        return testsupport::countPixels(
            demo.grab(), [&](Rgb c) { return isGrey(c, level); }, r.x, r.y, r.x + r.w, r.y + r.h);
    };
    const int outline = testsupport::GLUI_DISABLED_OUTLINE, text = testsupport::GLUI_DISABLED_TEXT;
    ASSERT_EQ(greyIn(circle, outline), 0);

    group->disable();
    EXPECT_TRUE(demo.pumpUntil([&] { return !glui_testing::focused_control(demo.glui); }))
        << "the focused button kept the focus";
    EXPECT_TRUE(demo.pumpUntil([&] { return greyIn(circle, outline) > 5; }))
        << "no outline in the disabled grey";
    EXPECT_GT(greyIn(label, text), 5) << "the label is not greyed";
    demo.click(buttons[2]);
    demo.x.key(XK_space);
    // Round all the stops and past the first again: each Tab moves the focus on.
    for (int i = 0; i < 12; ++i) {
        int fromStop = 0, atStop = 0;
        GLUI_Control *from = glui_testing::focused_control(demo.glui, &fromStop), *at = from;
        demo.x.key(XK_Tab);
        ASSERT_TRUE(demo.pumpUntil([&] {
            at = glui_testing::focused_control(demo.glui, &atStop);
            return at != from || atStop != fromStop;
        }));
        for (GLUI_RadioButton *b : buttons)
            EXPECT_NE(at, b) << "Tab stopped at a disabled button";
    }
    expectCalls(1);
    EXPECT_EQ(chosen, 1);
    group->set_int_val(2);
    EXPECT_TRUE(drawnAs("001")) << "set from code while disabled";

    group->enable();
    EXPECT_TRUE(demo.pumpUntil([&] { return greyIn(circle, outline) == 0; }));
    demo.click(buttons[0]);
    expectCalls(2);
    EXPECT_EQ(chosen, 0);
}

// One button of the group disabled on its own: drawn greyed, it takes no click and no Space
// (Tab passes it by), while the others are drawn and worked as before.
TEST_F(RadioTest, AButtonDisabledAloneTakesNoClickOrSpaceLooksDisabledAndTheOthersWork) {
    const int outline = testsupport::GLUI_DISABLED_OUTLINE, text = testsupport::GLUI_DISABLED_TEXT;
    auto greyIn = [&](const Image &image, const Rect &r, int level) {
        return testsupport::countPixels(
            image, [&](Rgb c) { return isGrey(c, level); }, r.x, r.y, r.x + r.w, r.y + r.h);
    };
    buttons[1]->disable();
    Image image;
    EXPECT_TRUE(demo.pumpUntil([&] {
        image = demo.grab();
        return greyIn(image, demo.rect(buttons[1], "circle"), outline) > 5;
    })) << "R1's circle has no outline in the disabled grey";
    EXPECT_GT(greyIn(image, demo.rect(buttons[1]), text), 5) << "R1's label is not greyed";
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(greyIn(image, demo.rect(buttons[i], "circle"), outline), 0)
            << "R" << i << " is drawn disabled";
    }

    demo.click(buttons[1]);
    demo.click(buttons[1], "circle");
    expectCalls(0);
    EXPECT_EQ(chosen, 0);
    EXPECT_NE(glui_testing::focused_control(demo.glui), buttons[1]) << "R1 took the focus";
    EXPECT_TRUE(drawnAs("100")) << "drawn: " << drawnChosen();

    // From R0, Tab goes to R2, and Space works there.
    demo.click(buttons[0]);
    ASSERT_TRUE(
        demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == buttons[0]; }));
    demo.x.key(XK_Tab);
    EXPECT_TRUE(demo.pumpUntil([&] {
        return glui_testing::focused_control(demo.glui) == buttons[2];
    })) << "Tab from R0 did not pass R1 by to R2";
    demo.x.key(XK_space);
    expectCalls(1);
    EXPECT_EQ(chosen, 2);
    demo.x.shiftKey(XK_Tab);
    EXPECT_TRUE(demo.pumpUntil([&] {
        return glui_testing::focused_control(demo.glui) == buttons[0];
    })) << "Shift+Tab from R2 did not pass R1 by to R0";
    demo.x.key(XK_space);
    expectCalls(2);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(drawnAs("100")) << "drawn: " << drawnChosen();

    buttons[1]->enable();
    demo.click(buttons[1]);
    expectCalls(3);
    EXPECT_EQ(chosen, 1);
}

} // namespace
