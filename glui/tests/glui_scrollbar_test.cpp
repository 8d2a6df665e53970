// The scroll bar, in a panel laid out as GLUI's measured one (a column of horizontal and
// vertical bars, int and float, some with set_w or set_h, and a second column), worked with real
// X events: its layout, its look pixel for pixel, clicks on the arrows and the track, holds by
// the clock, drags of the thumb, the keys, values from code and the live variables.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using glui_testing::Rect;
using testsupport::GluiRect;
using testsupport::Image;
using testsupport::Rgb;

// One run of a bar's callback: which bar, and its value then.
struct Call {
    GLUI_Control *bar;
    int intVal;
    float floatVal;
};
std::vector<Call> calls;

void recordBar(GLUI_Control *bar) {
    calls.push_back(Call{bar, bar->get_int_val(), bar->get_float_val()});
}

// GLUI's probe of scroll bars: the first column is 223 wide (a long static text), so that a
// 130-long bar centred in it stands at 52.
const char *const LONG_TEXT = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaak";

class ScrollbarPanel : public ControlWindow {
  public:
    ScrollbarPanel() : ControlWindow(560, 680, "scroll bars") {
        calls.clear();
        GLUI_Node *top = glui;
        new GLUI_StaticText(top, "top");
        hInt = new GLUI_Scrollbar(top, "Hint", GLUI_SCROLL_HORIZONTAL, &hIntLive, 1, recordBar);
        new GLUI_StaticText(top, "after-Hint");
        hDef =
            new GLUI_Scrollbar(top, "Hdef", GLUI_SCROLL_HORIZONTAL, GLUI_SCROLL_INT, 2, recordBar);
        new GLUI_StaticText(top, LONG_TEXT);
        vInt = new GLUI_Scrollbar(top, "Vint", GLUI_SCROLL_VERTICAL, &vIntLive, 3, recordBar);
        new GLUI_StaticText(top, "after-Vint");
        vFlt = new GLUI_Scrollbar(top, "Vflt", GLUI_SCROLL_VERTICAL, &vFltLive, 4, recordBar);
        new GLUI_StaticText(top, "after-Vflt");
        hFlt = new GLUI_Scrollbar(top, "Hflt", GLUI_SCROLL_HORIZONTAL, &hFltLive, 5, recordBar);
        hFlt->set_w(200);
        vShort =
            new GLUI_Scrollbar(top, "Vshort", GLUI_SCROLL_VERTICAL, GLUI_SCROLL_INT, 6, recordBar);
        vShort->set_h(60);
        hTall =
            new GLUI_Scrollbar(top, "Htall", GLUI_SCROLL_HORIZONTAL, GLUI_SCROLL_INT, 7, recordBar);
        hTall->set_h(40);
        vWide =
            new GLUI_Scrollbar(top, "Vwide", GLUI_SCROLL_VERTICAL, GLUI_SCROLL_INT, 8, recordBar);
        vWide->set_w(40);
        column = new GLUI_Column(top, true);
        new GLUI_StaticText(top, "second");
        hCol2 =
            new GLUI_Scrollbar(top, "Hcol2", GLUI_SCROLL_HORIZONTAL, GLUI_SCROLL_INT, 9, recordBar);
        show();
    }

    Rect rect(GLUI_Control *c, const char *part = nullptr) {
        Rect r;
        if (!glui_testing::control_rect(c, &r, part))
            ADD_FAILURE() << c->get_name() << " has no " << (part ? part : "rectangle");
        return r;
    }

    // The values the bar's callback saw, in order.
    static std::vector<int> intCalls(GLUI_Control *bar) {
        std::vector<int> out;
        for (const Call &c : calls)
            if (c.bar == bar)
                out.push_back(c.intVal);
        return out;
    }
    static std::vector<float> floatCalls(GLUI_Control *bar) {
        std::vector<float> out;
        for (const Call &c : calls)
            if (c.bar == bar)
                out.push_back(c.floatVal);
        return out;
    }

    // The pointer over the panel, away from every control, where keys go to the panel.
    void pointerAtRest() { x.moveTo(xWindow, 300, 200); }

    int hIntLive = 30, vIntLive = 30;
    float vFltLive = 0.25f, hFltLive = 0.25f;
    GLUI_Scrollbar *hInt, *hDef, *vInt, *vFlt, *hFlt, *vShort, *hTall, *vWide, *hCol2;
    GLUI_Column *column;
};

class ScrollbarTest : public testing::Test {
  protected:
    ScrollbarPanel p;
};

// ---- Layout ----

TEST_F(ScrollbarTest, LaidOutAsGluisCentredInTheColumnWithSetWOrSetHOnlyAlongTheBar) {
    const struct {
        GLUI_Control *control;
        GluiRect measured;
    } rows[] = {
        {p.hInt, {52, 22, 130, 16}},    {p.hDef, {52, 57, 130, 16}},
        {p.vInt, {109, 92, 16, 130}},   {p.vFlt, {109, 241, 16, 130}},
        {p.hFlt, {17, 390, 200, 16}},   {p.vShort, {109, 409, 16, 60}},
        {p.hTall, {52, 472, 130, 16}},  {p.vWide, {109, 491, 16, 130}},
        {p.column, {235, 6, 136, 615}}, {p.hCol2, {238, 22, 130, 16}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(
            (GluiRect{row.control->x_abs, row.control->y_abs, row.control->w, row.control->h}),
            row.measured)
            << row.control->get_name();
}

TEST_F(ScrollbarTest, DefaultRangesTakeTheLiveVariablesFirstValue) {
    EXPECT_EQ(p.hInt->get_int_val(), 30);
    EXPECT_EQ(p.hDef->get_int_val(), 0);
    EXPECT_FLOAT_EQ(p.vFlt->get_float_val(), 0.25f);
    EXPECT_EQ(p.vFlt->get_int_val(), 0) << "a float bar's int value is its value cut short";
    // The ends: past them the value is clamped.
    p.hInt->set_int_val(250);
    EXPECT_EQ(p.hInt->get_int_val(), 100);
    EXPECT_EQ(p.hIntLive, 100);
    p.vFlt->set_float_val(-3.0f);
    EXPECT_FLOAT_EQ(p.vFlt->get_float_val(), 0.0f);
    EXPECT_FLOAT_EQ(p.vFltLive, 0.0f);
    p.idle();
    EXPECT_TRUE(calls.empty()) << "values from code run no callback";
}

// Int limits are a float bar's range too; float limits leave an int bar's range alone.
TEST_F(ScrollbarTest, FloatLimitsSetAFloatBarsRangeAndIntLimitsAnyBars) {
    p.vFlt->set_float_limits(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(p.vFlt->get_float_val(), 0.5f);
    EXPECT_FLOAT_EQ(p.vFltLive, 0.5f);
    p.vFlt->set_float_val(3.0f);
    EXPECT_FLOAT_EQ(p.vFlt->get_float_val(), 2.0f);
    p.vFlt->set_int_limits(0, 10);
    p.vFlt->set_float_val(7.5f);
    EXPECT_FLOAT_EQ(p.vFlt->get_float_val(), 7.5f);
    EXPECT_EQ(p.vFlt->get_int_val(), 7);
    p.hInt->set_float_limits(0.0f, 1.0f);
    p.hInt->set_int_val(80);
    EXPECT_EQ(p.hInt->get_int_val(), 80);
    p.idle();
    EXPECT_TRUE(calls.empty());
}

// ---- Look ----

// A pixel map as the measurements give it: one letter a pixel, rows from local y0, columns
// from local x0.
struct PixelMap {
    const char *name;
    int x0, y0;
    std::vector<std::string> rows;
};

std::optional<Rgb> colourOf(char c) {
    switch (c) {
    case '.':
        return Rgb{192, 192, 192};
    case 'W':
        return Rgb{255, 255, 255};
    case 'K':
        return Rgb{0, 0, 0};
    case 'g':
        return Rgb{128, 128, 128};
    case 'c':
        return Rgb{212, 208, 200};
    default:
        return std::nullopt;
    }
}

// Each pixel of the map against the image at the control's corner; the differing ones listed.
void expectMap(const Image &image, GLUI_Control *c, const PixelMap &map) {
    int wrong = 0;
    std::string first;
    for (size_t row = 0; row < map.rows.size(); ++row)
        for (size_t col = 0; col < map.rows[row].size(); ++col) {
            const int lx = map.x0 + (int)col, ly = map.y0 + (int)row;
            const std::optional<Rgb> want = colourOf(map.rows[row][col]);
            const Rgb got = image.at(c->x_abs + lx, c->y_abs + ly);
            if (want && got != *want && ++wrong <= 8)
                first += " (" + std::to_string(lx) + "," + std::to_string(ly) + ") is " +
                         testing::PrintToString(got) + " not '" + map.rows[row][col] + "';";
        }
    EXPECT_EQ(wrong, 0) << map.name << ":" << first;
}

const PixelMap H_LEFT_END{
    "horizontal bar's left end, value 30",
    -1,
    -1,
    {
        ".....................", ".....................", ".WWWWWWWWWWWWWWW.cWcW",
        ".W..............KWcWc", ".W.............gKcWcW", ".W.............gKWcWc",
        ".W.......K.....gKcWcW", ".W......KK.....gKWcWc", ".W.....KKK.....gKcWcW",
        ".W....KKKK.....gKWcWc", ".W.....KKK.....gKcWcW", ".W......KK.....gKWcWc",
        ".W.......K.....gKcWcW", ".W.............gKWcWc", ".W.............gKcWcW",
        ".W.............gKWcWc", ".WggggggggggggggKcWcW", ".KKKKKKKKKKKKKKKKWcWc",
        ".....................",
    }};

const PixelMap H_RIGHT_END{
    "horizontal bar's right end",
    110,
    -1,
    {
        ".....................", ".....................", "cWcWWWWWWWWWWWWWWWW..",
        "WcWcW..............K.", "cWcWW.............gK.", "WcWcW.............gK.",
        "cWcWW.....K.......gK.", "WcWcW.....KK......gK.", "cWcWW.....KKK.....gK.",
        "WcWcW.....KKKK....gK.", "cWcWW.....KKK.....gK.", "WcWcW.....KK......gK.",
        "cWcWW.....K.......gK.", "WcWcW.............gK.", "cWcWW.............gK.",
        "WcWcW.............gK.", "cWcWWggggggggggggggK.", "WcWcKKKKKKKKKKKKKKKK.",
        ".....................",
    }};

const PixelMap H_RIGHT_PRESSED{
    "horizontal bar's right arrow held",
    110,
    -1,
    {
        ".....................", "....gggggggggggggggg.", "cWcWg...............g",
        "WcWcg...............g", "cWcWg...............g", "WcWcg...............g",
        "cWcWg...............g", "WcWcg......K........g", "cWcWg......KK.......g",
        "WcWcg......KKK......g", "cWcWg......KKKK.....g", "WcWcg......KKK......g",
        "cWcWg......KK.......g", "WcWcg......K........g", "cWcWg...............g",
        "WcWcg...............g", "cWcWg...............g", "WcWcggggggggggggggggg",
        ".....................",
    }};

// The thumb at value 43 (its box from 35), with the focus mark; local x from 48.
const PixelMap H_THUMB_FOCUSED{
    "focused thumb at value 43",
    48,
    -1,
    {
        "......................", "......................", "cWcWWWWWWWWWWWWWWWcWcW",
        "WcWW..............KcWc", "cWcW.K.K.K.K.K...gKWcW", "WcWW.K.........K.gKcWc",
        "cWcW.............gKWcW", "WcWW.K.........K.gKcWc", "cWcW.............gKWcW",
        "WcWW.K.........K.gKcWc", "cWcW.............gKWcW", "WcWW.K.........K.gKcWc",
        "cWcW.............gKWcW", "WcWW.K.........K.gKcWc", "cWcW.K.K.K.K.K...gKWcW",
        "WcWW.............gKcWc", "cWcWggggggggggggggKWcW", "WcWKKKKKKKKKKKKKKKKcWc",
        "......................",
    }};

const PixelMap V_TOP_END{"vertical bar's top end",
                         -1,
                         -1,
                         {
                             "..................", "..................", ".WWWWWWWWWWWWWWW..",
                             ".W..............K.", ".W.............gK.", ".W.............gK.",
                             ".W.............gK.", ".W.............gK.", ".W......K......gK.",
                             ".W.....KKK.....gK.", ".W....KKKKK....gK.", ".W...KKKKKKK...gK.",
                             ".W.............gK.", ".W.............gK.", ".W.............gK.",
                             ".W.............gK.", ".WggggggggggggggK.", ".KKKKKKKKKKKKKKKK.",
                             ".cWcWcWcWcWcWcWcW.", ".WcWcWcWcWcWcWcWc.", ".cWcWcWcWcWcWcWcW.",
                         }};

const PixelMap V_THUMB{
    "vertical thumb at value 30",
    -1,
    72,
    {
        ".WcWcWcWcWcWcWcWc.", ".cWcWcWcWcWcWcWcW.", ".WWWWWWWWWWWWWWWc.", ".W..............K.",
        ".W.............gK.", ".W.............gK.", ".W.............gK.", ".W.............gK.",
        ".W.............gK.", ".W.............gK.", ".W.............gK.", ".W.............gK.",
        ".W.............gK.", ".W.............gK.", ".W.............gK.", ".W.............gK.",
        ".WggggggggggggggK.", ".KKKKKKKKKKKKKKKK.", "..................", ".cWcWcWcWcWcWcWcW.",
    }};

const PixelMap V_BOTTOM_END{
    "vertical bar's bottom end",
    -1,
    112,
    {
        ".WcWcWcWcWcWcWcWc.", ".cWcWcWcWcWcWcWcW.", ".WcWcWcWcWcWcWcWc.", ".WWWWWWWWWWWWWWW..",
        ".W..............K.", ".W.............gK.", ".W.............gK.", ".W.............gK.",
        ".W.............gK.", ".W...KKKKKKK...gK.", ".W....KKKKK....gK.", ".W.....KKK.....gK.",
        ".W......K......gK.", ".W.............gK.", ".W.............gK.", ".W.............gK.",
        ".W.............gK.", ".WggggggggggggggK.", ".KKKKKKKKKKKKKKKK.", "..................",
    }};

const PixelMap V_DOWN_PRESSED{"vertical bar's down arrow held",
                              0,
                              114,
                              {
                                  "WcWcWcWcWcWcWcWc.",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "g....KKKKKKK....g",
                                  "g.....KKKKK.....g",
                                  "g......KKK......g",
                                  "g.......K.......g",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "g...............g",
                                  "ggggggggggggggggg",
                                  ".................",
                              }};

const PixelMap H_DISABLED_LEFT{
    "disabled horizontal bar's left end",
    -1,
    -1,
    {
        ".....................", ".....................", ".WWWWWWWWWWWWWWW.cWcW",
        ".W..............KWcWc", ".W.............gKcWcW", ".W.............gKWcWc",
        ".W.......g.....gKcWcW", ".W......ggW....gKWcWc", ".W.....gggW....gKcWcW",
        ".W....ggggW....gKWcWc", ".W.....gggW....gKcWcW", ".W......ggW....gKWcWc",
        ".W.......gW....gKcWcW", ".W........W....gKWcWc", ".W.............gKcWcW",
        ".W.............gKWcWc", ".WggggggggggggggKcWcW", ".KKKKKKKKKKKKKKKKWcWc",
        ".....................",
    }};

TEST_F(ScrollbarTest, LooksAsGluisPixelForPixel) {
    const Image image = p.x.grab(p.xWindow);
    ASSERT_FALSE(image.empty());
    expectMap(image, p.hInt, H_LEFT_END);
    expectMap(image, p.hInt, H_RIGHT_END);
    expectMap(image, p.vInt, V_TOP_END);
    expectMap(image, p.vInt, V_THUMB);
    expectMap(image, p.vInt, V_BOTTOM_END);
    // The horizontal thumb at value 30 stands from 40 to 55: its light left line and dark
    // bottom one there, the track beside it.
    const int x = p.hInt->x_abs, y = p.hInt->y_abs;
    EXPECT_EQ(image.at(x + 40, y + 8), (Rgb{255, 255, 255}));
    EXPECT_EQ(image.at(x + 55, y + 8), (Rgb{0, 0, 0}));
    EXPECT_EQ(image.at(x + 47, y + 8), (Rgb{192, 192, 192}));
    for (int lx = 40; lx <= 55; ++lx)
        EXPECT_EQ(image.at(x + lx, y + 16), (Rgb{0, 0, 0})) << lx;
    EXPECT_NE(image.at(x + 39, y + 16), (Rgb{0, 0, 0}));
    EXPECT_NE(image.at(x + 56, y + 16), (Rgb{0, 0, 0}));
}

TEST_F(ScrollbarTest, AFocusedThumbHasADottedSquare) {
    p.hInt->set_int_val(43);
    // A press on the thumb takes the focus and, without a motion, changes nothing.
    p.clickAt(p.hInt, 58, 8);
    p.idle();
    ASSERT_EQ(glui_testing::focused_control(p.glui), p.hInt);
    EXPECT_EQ(p.hInt->get_int_val(), 43);
    EXPECT_TRUE(calls.empty());
    expectMap(p.x.grab(p.xWindow), p.hInt, H_THUMB_FOCUSED);
}

// GLUI's picture of a focused vertical bar at 10 (cut from 4 pixels left of and above it): its
// dots fall on other pixels than a horizontal thumb's.
TEST_F(ScrollbarTest, AFocusedVerticalThumbAsGluisPicture) {
    p.vInt->set_int_val(10);
    p.clickAt(p.vInt, 8, 97);
    p.idle();
    ASSERT_EQ(glui_testing::focused_control(p.glui), p.vInt);
    EXPECT_EQ(p.vInt->get_int_val(), 10);
    const Image want = Image::readPng(GLUI_TEST_DATA "/sb_v_int_focused.png");
    ASSERT_FALSE(want.empty());
    const Image got = p.x.grab(p.xWindow).crop(p.vInt->x_abs - 1, p.vInt->y_abs, 18, 132);
    EXPECT_EQ(testsupport::countDifferent(got, want.crop(3, 4, 18, 132)), 0);
}

TEST_F(ScrollbarTest, AHeldArrowShowsPressed) {
    // A wide range, so that the thumbs hardly move while the arrows are held.
    p.hInt->set_int_limits(0, 10000);
    p.vInt->set_int_limits(0, 10000);
    p.vInt->set_int_val(9000);
    for (GLUI_Scrollbar *bar : {p.hInt, p.vInt}) {
        const bool h = bar == p.hInt;
        p.x.moveTo(p.xWindow, bar->x_abs + (h ? 122 : 8), bar->y_abs + (h ? 8 : 122));
        p.x.press(1);
        ASSERT_TRUE(p.pumpUntil([&] { return calls.size() >= 2; }));
        // The thumb moves while the arrow is held; the arrow's end is what is checked.
        expectMap(p.x.grab(p.xWindow), bar, h ? H_RIGHT_PRESSED : V_DOWN_PRESSED);
        p.x.release(1);
        p.idle();
        calls.clear();
    }
}

TEST_F(ScrollbarTest, DisabledItHasNoThumbItsArrowsGreyedAndTakesNoClick) {
    // The focus is on another bar (its thumb pressed), which a click on the disabled one takes
    // away.
    p.clickAt(p.hDef, 24, 8);
    p.idle();
    ASSERT_EQ(glui_testing::focused_control(p.glui), p.hDef);
    calls.clear();
    p.hInt->disable();
    p.idle();
    const Image image = p.x.grab(p.xWindow);
    expectMap(image, p.hInt, H_DISABLED_LEFT);
    const int thumbArea = testsupport::countPixels(
        image,
        [](Rgb c) {
            return c == Rgb{0, 0, 0};
        },
        p.hInt->x_abs + 16, p.hInt->y_abs, p.hInt->x_abs + 114, p.hInt->y_abs + 17);
    EXPECT_EQ(thumbArea, 0) << "the track has no thumb";

    p.clickAt(p.hInt, 8, 8);
    p.clickAt(p.hInt, 122, 8);
    p.idle();
    EXPECT_EQ(p.hInt->get_int_val(), 30);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(glui_testing::focused_control(p.glui), nullptr);

    p.hInt->enable();
    p.clickAt(p.hInt, 122, 8);
    p.idle();
    EXPECT_EQ(p.hInt->get_int_val(), 32);
}

// ---- Clicks ----

struct ClickCase {
    const char *name;
    bool vertical;
    int lx, ly;              // where on the bar, from its corner
    std::vector<int> values; // the callbacks', in order
};

class ScrollbarClickTest : public ScrollbarTest, public testing::WithParamInterface<ClickCase> {};

// On a 0..100 int bar at 30 (the thumb from 40 to 55 along it; vertical: 57 to 72): a unit and
// a growth step of one, a callback each; the track beside the thumb steps as the arrow does.
TEST_P(ScrollbarClickTest, StepsByAUnitThenAGrowthStepEachWithItsCallback) {
    const ClickCase &c = GetParam();
    GLUI_Scrollbar *bar = c.vertical ? p.vInt : p.hInt;
    p.clickAt(bar, c.lx, c.ly);
    p.idle();
    EXPECT_EQ(ScrollbarPanel::intCalls(bar), c.values);
    EXPECT_EQ(bar->get_int_val(), c.values.back());
    EXPECT_EQ(bar == p.hInt ? p.hIntLive : p.vIntLive, c.values.back());
}

INSTANTIATE_TEST_SUITE_P(Zones, ScrollbarClickTest,
                         testing::Values(ClickCase{"LeftArrow", false, 8, 8, {29, 28}},
                                         ClickCase{"TrackLeftOfThumb", false, 40, 8, {29, 28}},
                                         ClickCase{"TrackRightOfThumb", false, 56, 8, {31, 32}},
                                         ClickCase{"RightArrow", false, 122, 8, {31, 32}},
                                         ClickCase{"UpArrow", true, 8, 8, {31, 32}},
                                         ClickCase{"TrackAboveThumb", true, 8, 73, {31, 32}},
                                         ClickCase{"TrackBelowThumb", true, 8, 89, {29, 28}},
                                         ClickCase{"DownArrow", true, 8, 122, {29, 28}}),
                         caseName<ClickCase>);

TEST_F(ScrollbarTest, AFloatBarStepsByAGrowthStepOfA800thOfTheRange) {
    p.clickAt(p.hFlt, 192, 8);
    p.idle();
    ASSERT_EQ(ScrollbarPanel::floatCalls(p.hFlt).size(), 1u);
    EXPECT_NEAR(p.hFlt->get_float_val(), 0.25f + 1.0f / 800 * 1.05f, 1e-6);
    EXPECT_NEAR(p.hFltLive, 0.25f + 1.0f / 800 * 1.05f, 1e-6);
}

TEST_F(ScrollbarTest, TheGrowthStepIsA800thOfALargeRangeAndSetSpeedMultipliesIt) {
    p.hDef->set_int_limits(0, 10000);
    p.clickAt(p.hDef, 122, 8);
    p.idle();
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hDef), (std::vector<int>{1, 14}));
    calls.clear();
    p.hInt->set_speed(5.0f);
    p.clickAt(p.hInt, 122, 8);
    p.idle();
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hInt), (std::vector<int>{31, 36}));
}

// The first argument is the left end: at 0 the thumb stands at the right.
TEST_F(ScrollbarTest, ReversedLimitsPutTheFirstAtTheLeftAndTheFirstCallbackRunsUnchanged) {
    p.hDef->set_int_limits(10, 0);
    p.idle();
    EXPECT_EQ(p.rect(p.hDef, "thumb").x, p.hDef->x_abs + 16 + 82);
    p.clickAt(p.hDef, 122, 8);
    p.idle();
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hDef), (std::vector<int>{0}))
        << "GLUI's first callback runs though the value stays; later unchanged steps run none";
    p.clickAt(p.hDef, 8, 8);
    p.idle();
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hDef), (std::vector<int>{0, 1, 2}));
}

// ---- Drag ----

TEST_F(ScrollbarTest, TheThumbDragsTheValueByGluisFormula) {
    // Horizontal: min + (px - x_abs - 24) * range / (track - 16), in ints; the first motion
    // puts the thumb's middle under the pointer.
    p.x.moveTo(p.xWindow, p.hInt->x_abs + 45, p.hInt->y_abs + 8);
    p.x.press(1);
    for (int to : {47, 60, 300, -50, 60})
        p.x.moveTo(p.xWindow, p.hInt->x_abs + to, p.hInt->y_abs + 30);
    p.x.release(1);
    p.idle();
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hInt), (std::vector<int>{28, 43, 100, 0, 43}));
    EXPECT_EQ(p.hIntLive, 43);

    // Vertical, float: max - (py - y_abs - 24) * range / (track - 16).
    const Rect thumb = p.rect(p.vFlt, "thumb");
    p.x.moveTo(p.xWindow, thumb.centerX(), thumb.centerY());
    p.x.press(1);
    p.x.moveTo(p.xWindow, p.vFlt->x_abs + 30, p.vFlt->y_abs + 65);
    p.x.release(1);
    p.idle();
    ASSERT_EQ(ScrollbarPanel::floatCalls(p.vFlt).size(), 1u);
    EXPECT_NEAR(p.vFlt->get_float_val(), 1.0f - 41.0f / 82.0f, 1e-6);
}

// ---- Holds ----

// What a held float bar has moved after n cycles of 3.5 ms: the step grows 1.05 times a cycle
// from a 800th of the range, up to a 100th.
double floatHoldMoved(double ms, double range) {
    const int cycles = 1 + (int)(ms / 3.5);
    double moved = 0.0;
    for (int k = 1; k <= cycles; ++k)
        moved += std::min(range / 800.0 * std::pow(1.05, k), range / 100.0);
    return moved;
}

// Holds the bar's right arrow until done() or the value stops, and lets go.
std::vector<glui_testing::ScrollStep> holdRight(ScrollbarPanel &p, GLUI_Scrollbar *bar,
                                                const std::function<bool()> &done, double *wallMs) {
    p.x.moveTo(p.xWindow, bar->x_abs + bar->w - 8, bar->y_abs + 8);
    p.x.sync();
    const auto start = std::chrono::steady_clock::now();
    p.x.press(1);
    EXPECT_TRUE(p.pumpUntil(done));
    p.x.release(1);
    p.idle();
    *wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return glui_testing::scrollbar_hold(bar);
}

// The mend of GLUI's machine-dependent speed: every step of the hold is the clock's, so the
// value at each frame is what the time since the press gives, on any machine.
TEST_F(ScrollbarTest, AHeldFloatBarAcceleratesByTheClock) {
    double wallMs = 0.0;
    const auto steps = holdRight(
        p, p.hFlt, [&] { return p.hFlt->get_float_val() >= 1.0f; }, &wallMs);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ((float)steps.front().value, 0.25f);
    for (size_t i = 1; i < steps.size(); ++i) {
        const double want = std::min(1.0, 0.25 + floatHoldMoved(steps[i].ms, 1.0));
        EXPECT_NEAR(steps[i].value, want, 1e-4) << "at " << steps[i].ms << " ms";
        EXPECT_LE(steps[i].ms, wallMs);
    }
    // 0.25 to 1 takes 0.35 s by the formula, however fast the frames come.
    double reached = 0.0;
    for (const auto &s : steps)
        if (s.value >= 1.0 && reached == 0.0)
            reached = s.ms;
    EXPECT_GE(reached, 340.0);
    EXPECT_FLOAT_EQ(p.hFltLive, 1.0f);
    // One callback a frame that moved it; none after the end.
    const std::vector<float> seen = ScrollbarPanel::floatCalls(p.hFlt);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(ScrollbarTest, AHeldIntBarGoesOnAUnitEvery20MsWithACallbackEachAndStopsAtRelease) {
    double wallMs = 0.0;
    const auto steps = holdRight(
        p, p.hInt, [&] { return p.hInt->get_int_val() >= 45; }, &wallMs);
    ASSERT_GE(steps.size(), 2u);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].value, std::min(100.0, 32.0 + std::floor(steps[i].ms / 20.0)))
            << "at " << steps[i].ms << " ms";
    const int atRelease = p.hInt->get_int_val();
    std::vector<int> want;
    for (int v = 31; v <= atRelease; ++v)
        want.push_back(v);
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hInt), want);
    DemoPanel::pumpWatchTicks(2);
    EXPECT_EQ(p.hInt->get_int_val(), atRelease) << "the hold ended at the release";
}

// ---- Keys, focus, live variables ----

TEST_F(ScrollbarTest, ArrowKeysStepAsClicksAndDownGoesDownOnAVerticalBar) {
    p.pointerAtRest();
    const struct {
        GLUI_Scrollbar *bar;
        KeySym key;
        std::vector<int> values;
    } rows[] = {
        {p.hInt, XK_Right, {31, 32}}, {p.hInt, XK_Left, {29, 28}}, {p.hInt, XK_Up, {}},
        {p.vInt, XK_Up, {31, 32}},    {p.vInt, XK_Down, {29, 28}}, {p.vInt, XK_Left, {}},
    };
    for (const auto &row : rows) {
        row.bar->set_int_val(30);
        p.clickAt(row.bar, row.bar == p.hInt ? 50 : 8, row.bar == p.hInt ? 8 : 80);
        p.idle();
        ASSERT_EQ(glui_testing::focused_control(p.glui), row.bar);
        calls.clear();
        p.x.key(row.key);
        p.idle();
        EXPECT_EQ(ScrollbarPanel::intCalls(row.bar), row.values) << row.bar->get_name();
    }
    for (KeySym key : {XK_Home, XK_End, XK_Page_Up, XK_Page_Down, XK_space, XK_a, XK_Escape})
        p.x.key(key);
    p.idle();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(glui_testing::focused_control(p.glui), p.vInt);
}

TEST_F(ScrollbarTest, EachBarIsATabStopUnlessDisabled) {
    p.pointerAtRest();
    p.vFlt->disable();
    std::vector<GLUI_Control *> seen;
    for (int i = 0; i < 10; ++i) {
        p.x.key(XK_Tab);
        p.idle();
        seen.push_back(glui_testing::focused_control(p.glui));
    }
    // From the marker, which the fixture's click left with the focus.
    const std::vector<GLUI_Control *> want{nullptr,  p.hInt,  p.hDef,  p.vInt,  p.hFlt,
                                           p.vShort, p.hTall, p.vWide, p.hCol2, p.marker};
    EXPECT_EQ(seen, want);
}

TEST_F(ScrollbarTest, SyncLiveClampsTheLiveVariableAndRunsNoCallback) {
    const struct {
        int live;
        int shown;
    } rows[] = {{150, 100}, {-5, 0}, {64, 64}};
    for (const auto &row : rows) {
        p.hIntLive = row.live;
        p.glui->sync_live();
        EXPECT_EQ(p.hInt->get_int_val(), row.shown);
        EXPECT_EQ(p.hIntLive, row.shown);
    }
    EXPECT_EQ(p.rect(p.hInt, "thumb").x, p.hInt->x_abs + 16 + 52) << "64 of 100 along 82";
    p.idle();
    EXPECT_TRUE(calls.empty());
}

int objectCalls = 0;
GLUI_Control *objectCalledWith = nullptr;
void objectCallback(GLUI_Control *c) {
    ++objectCalls;
    objectCalledWith = c;
}

TEST_F(ScrollbarTest, AnObjectCallbackReplacesTheBarsOwn) {
    objectCalls = 0;
    p.hInt->set_object_callback(objectCallback, nullptr);
    p.clickAt(p.hInt, 122, 8);
    p.idle();
    EXPECT_EQ(objectCalls, 0) << "without an object nothing changes";
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hInt).size(), 2u);
    p.hInt->set_object_callback(objectCallback, p.hDef);
    p.clickAt(p.hInt, 122, 8);
    p.idle();
    EXPECT_EQ(objectCalls, 2);
    EXPECT_EQ(objectCalledWith, p.hInt);
    EXPECT_EQ(p.hInt->associated_object, p.hDef);
    EXPECT_EQ(ScrollbarPanel::intCalls(p.hInt).size(), 2u);
}

} // namespace
