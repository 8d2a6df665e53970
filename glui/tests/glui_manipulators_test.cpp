// The arcball "Turn" and the pad "Move" (scale 0.1), dragged with the real pointer.
#include "demo_panel.h"

#include <testsupport/glui_measured.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

const float IDENTITY[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Element (row, column) of a column-major 4x4 matrix.
float at(const float *m, int row, int column) {
    return m[column * 4 + row];
}

void expectRotation(const float *m) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float dot = 0.0f;
            for (int k = 0; k < 3; ++k)
                dot += at(m, k, i) * at(m, k, j);
            EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5) << "columns " << i << ", " << j;
        }
    float det = at(m, 0, 0) * (at(m, 1, 1) * at(m, 2, 2) - at(m, 1, 2) * at(m, 2, 1)) -
                at(m, 0, 1) * (at(m, 1, 0) * at(m, 2, 2) - at(m, 1, 2) * at(m, 2, 0)) +
                at(m, 0, 2) * (at(m, 1, 0) * at(m, 2, 1) - at(m, 1, 1) * at(m, 2, 0));
    EXPECT_NEAR(det, 1.0f, 1e-5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(m, 3, i), 0.0f);
        EXPECT_EQ(at(m, i, 3), 0.0f);
    }
    EXPECT_EQ(at(m, 3, 3), 1.0f);
}

float distanceFromIdentity(const float *m) {
    float d = 0.0f;
    for (int i = 0; i < 16; ++i)
        d = std::fmax(d, std::fabs(m[i] - IDENTITY[i]));
    return d;
}

struct PadDrag {
    const char *name;
    int dx, dy; // pixels, screen y downwards
    float x, y; // expected live values
};

std::ostream &operator<<(std::ostream &out, const PadDrag &d) {
    return out << d.name;
}

class TranslationDragTest : public testing::TestWithParam<PadDrag> {};

TEST_P(TranslationDragTest, MovesByScaleTimesPixelsUpwardsPositive) {
    DemoPanel demo;
    demo.drag(demo.move, "pad", GetParam().dx, GetParam().dy);
    demo.settle();
    EXPECT_NEAR(demo.shift[0], GetParam().x, 1e-5);
    EXPECT_NEAR(demo.shift[1], GetParam().y, 1e-5);
    EXPECT_EQ(demo.lastCall(DemoPanel::MOVE).window, demo.mainWindow);
}

INSTANTIATE_TEST_SUITE_P(Drags, TranslationDragTest,
                         testing::Values(PadDrag{"Right", 10, 0, 1.0f, 0.0f},
                                         PadDrag{"Up", 0, -10, 0.0f, 1.0f},
                                         PadDrag{"RightAndUp", 10, -10, 1.0f, 1.0f},
                                         PadDrag{"LeftAndDown", -10, 10, -1.0f, -1.0f}),
                         [](const testing::TestParamInfo<PadDrag> &info) {
                             return std::string(info.param.name);
                         });

// The program may overwrite the live variable (as a reset does); the pad keeps its own value.
TEST(TranslationTest, NextDragContinuesFromTheControlsOwnValue) {
    DemoPanel demo;
    demo.drag(demo.move, "pad", 10, 0);
    demo.settle();
    ASSERT_NEAR(demo.shift[0], 1.0f, 1e-5);
    demo.shift[0] = demo.shift[1] = 0.0f;
    demo.drag(demo.move, "pad", 10, 0);
    demo.settle();
    EXPECT_NEAR(demo.shift[0], 2.0f, 1e-5);
    EXPECT_NEAR(demo.shift[1], 0.0f, 1e-5);
}

TEST(RotationTest, StartsAsTheIdentity) {
    DemoPanel demo; // its matrix is all zero until the control is created
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(demo.matrix[i], IDENTITY[i]) << "element " << i;
}

struct BallDrag {
    const char *name;
    int dx, dy;
    int row, column; // the element that a turn this way makes positive
};

std::ostream &operator<<(std::ostream &out, const BallDrag &d) {
    return out << d.name;
}

class RotationDragTest : public testing::TestWithParam<BallDrag> {};

TEST_P(RotationDragTest, TurnsTheWayOfTheDragAndStaysOrthonormal) {
    DemoPanel demo;
    demo.drag(demo.turn, "ball", GetParam().dx, GetParam().dy, 6);
    demo.settle();
    expectRotation(demo.matrix);
    EXPECT_GT(distanceFromIdentity(demo.matrix), 0.1f);
    // The ball's front (+z) follows the pointer: rightwards towards +x, upwards towards +y.
    EXPECT_GT(at(demo.matrix, GetParam().row, GetParam().column), 0.1f);
    EXPECT_EQ(demo.lastCall(DemoPanel::TURN).window, demo.mainWindow);
}

INSTANTIATE_TEST_SUITE_P(Drags, RotationDragTest,
                         testing::Values(BallDrag{"Right", 15, 0, 0, 2},
                                         BallDrag{"Up", 0, -15, 1, 2}),
                         [](const testing::TestParamInfo<BallDrag> &info) {
                             return std::string(info.param.name);
                         });

class RotationRateTest : public testing::TestWithParam<testsupport::ArcballDrag> {};

TEST_P(RotationRateTest, TurnsAsFarAsGluisArcball) {
    const testsupport::ArcballDrag &d = GetParam();
    DemoPanel demo;
    const glui_testing::Rect ball = demo.rect(demo.turn, "ball");
    const int x0 = ball.centerX() + d.from, y0 = ball.centerY();
    demo.x.drag(demo.xWindow, x0, y0, x0 + d.dx, y0 + d.dy, 8);
    demo.settle();
    expectRotation(demo.matrix);
    const double turn = 360.0 * std::acos(std::fmax(-1.0, std::fmin(1.0, demo.matrix[0])));
    EXPECT_TRUE(testsupport::turnsAsGlui(turn, d)) << "turned " << turn << ", GLUI " << d.turn;
}

INSTANTIATE_TEST_SUITE_P(GluiMeasured, RotationRateTest,
                         testing::ValuesIn(testsupport::GLUI_ARCBALL_DRAGS),
                         [](const testing::TestParamInfo<testsupport::ArcballDrag> &info) {
                             return std::string(info.param.name);
                         });

TEST(RotationTest, LongDragsStayOrthonormal) {
    DemoPanel demo;
    for (int i = 0; i < 6; ++i) {
        demo.drag(demo.turn, "ball", 20, 7, 12);
        demo.drag(demo.turn, "ball", -9, -22, 12);
    }
    demo.settle();
    expectRotation(demo.matrix);
}

TEST(RotationTest, ResetWritesTheIdentityAndPutsTheBallAtRest) {
    DemoPanel demo;
    demo.drag(demo.turn, "ball", 15, 5);
    demo.settle();
    float first[16];
    std::copy(demo.matrix, demo.matrix + 16, first);
    ASSERT_GT(distanceFromIdentity(first), 0.1f);

    demo.turn->reset();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(demo.matrix[i], IDENTITY[i]) << "element " << i;
    // At rest, the same drag turns the ball from the identity again.
    demo.drag(demo.turn, "ball", 15, 5);
    demo.settle();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(demo.matrix[i], first[i], 1e-5) << "element " << i;
}

} // namespace

namespace {

// The one-axis pads X, Y and Z, each added on its own below the demo's controls, with a scale
// of 0.1 as the demo's "Move".
struct OneAxisCase {
    const char *name;
    int type;
    int dx, dy;                // a drag, screen y downwards
    float dragged;             // the live value after it
    KeySym grows, shrinks;     // the keys that move it 0.6 either way
    KeySym ignored1, ignored2; // the other arrows, which do nothing
    int axis;                  // its own axis of get_x, get_y, get_z: 0, 1, 2
};

// GLUI's accessors by axis: 0 x, 1 y, 2 z.
float getAxis(GLUI_Translation *pad, int axis) {
    return axis == 0 ? pad->get_x() : axis == 1 ? pad->get_y() : pad->get_z();
}
void setAxis(GLUI_Translation *pad, int axis, float v) {
    if (axis == 0)
        pad->set_x(v);
    else if (axis == 1)
        pad->set_y(v);
    else
        pad->set_z(v);
}

std::ostream &operator<<(std::ostream &out, const OneAxisCase &c) {
    return out << c.name;
}

int oneAxisCalls = 0;
void countOneAxis(int) {
    ++oneAxisCalls;
}

class OneAxisTest : public testing::TestWithParam<OneAxisCase> {
  protected:
    OneAxisTest() {
        oneAxisCalls = 0;
        pad = demo.glui->add_translation("One", GetParam().type, &value, 60, countOneAxis);
        pad->set_speed(0.1f);
        demo.settle();
    }
    // Waits until the pad's value is want (and the callback has run calls times in all).
    testing::AssertionResult reaches(float want, int calls) {
        if (demo.pumpUntil(
                [&] { return std::fabs(value - want) < 1e-4f && oneAxisCalls == calls; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the value is " << value << ", not " << want
                                           << "; calls " << oneAxisCalls << ", not " << calls;
    }

    DemoPanel demo;
    float value = 0.0f;
    GLUI_Translation *pad = nullptr;
};

TEST_P(OneAxisTest, LaidOutAsTheXyPad) {
    const glui_testing::Rect one = demo.rect(pad), xy = demo.rect(demo.move);
    EXPECT_EQ(one.w, xy.w);
    EXPECT_EQ(one.h, xy.h);
}

TEST_P(OneAxisTest, DragsAlongItsAxisOnly) {
    const OneAxisCase &c = GetParam();
    demo.drag(pad, "pad", c.dx, c.dy);
    demo.settle();
    EXPECT_NEAR(value, c.dragged, 1e-4);
    // Across its axis, nothing.
    demo.drag(pad, "pad", c.dy, c.dx);
    demo.settle();
    EXPECT_NEAR(value, c.dragged, 1e-4);
}

TEST_P(OneAxisTest, ItsTwoArrowKeysMoveItSixScaledEachWithACallback) {
    const OneAxisCase &c = GetParam();
    demo.click(pad, "pad"); // gives it the focus; a click without a drag moves nothing
    ASSERT_TRUE(demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == pad; }));
    ASSERT_EQ(oneAxisCalls, 0);
    demo.x.key(c.grows);
    EXPECT_TRUE(reaches(0.6f, 1));
    demo.x.key(c.grows);
    EXPECT_TRUE(reaches(1.2f, 2));
    demo.x.key(c.shrinks);
    EXPECT_TRUE(reaches(0.6f, 3));
    demo.x.key(c.ignored1);
    demo.x.key(c.ignored2);
    demo.x.key(c.shrinks);
    EXPECT_TRUE(reaches(0.0f, 4)) << "the other arrows moved it";
}

TEST_P(OneAxisTest, DisabledADragMovesNothingUntilEnabled) {
    const OneAxisCase &c = GetParam();
    pad->disable();
    demo.drag(pad, "pad", c.dx, c.dy);
    demo.settle();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(oneAxisCalls, 0);
    pad->enable();
    demo.drag(pad, "pad", c.dx, c.dy);
    demo.settle();
    EXPECT_NEAR(value, c.dragged, 1e-4);
}

// From code, by set_float_val or by its own axis: the pad's value and the live variable, no
// callback, and its keys go on from there. The other axes read 0 and take nothing.
TEST_P(OneAxisTest, ItsValueFromCodeMovesThePadWithoutACallback) {
    const OneAxisCase &c = GetParam();
    pad->set_float_val(2.0f);
    EXPECT_EQ(value, 2.0f) << "the live variable";
    EXPECT_EQ(pad->get_float_val(), 2.0f);
    setAxis(pad, c.axis, 3.0f);
    EXPECT_EQ(value, 3.0f) << "the live variable";
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(getAxis(pad, axis), axis == c.axis ? 3.0f : 0.0f) << "axis " << axis;
        if (axis != c.axis)
            setAxis(pad, axis, 5.0f);
    }
    EXPECT_EQ(value, 3.0f) << "another axis moved it";
    EXPECT_EQ(pad->get_float_val(), 3.0f);
    demo.click(pad, "pad");
    ASSERT_TRUE(demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == pad; }));
    EXPECT_EQ(oneAxisCalls, 0) << "a value from code ran the callback";
    demo.x.key(c.grows);
    EXPECT_TRUE(reaches(3.6f, 1)) << "the pad did not take the value";
}

// Z as Y: dragging up makes it grow.
INSTANTIATE_TEST_SUITE_P(Pads, OneAxisTest,
                         testing::Values(OneAxisCase{"X", GLUI_TRANSLATION_X, 10, 0, 1.0f, XK_Right,
                                                     XK_Left, XK_Up, XK_Down, 0},
                                         OneAxisCase{"Y", GLUI_TRANSLATION_Y, 0, -10, 1.0f, XK_Up,
                                                     XK_Down, XK_Left, XK_Right, 1},
                                         OneAxisCase{"Z", GLUI_TRANSLATION_Z, 0, 10, -1.0f, XK_Up,
                                                     XK_Down, XK_Left, XK_Right, 2}),
                         caseName<OneAxisCase>);

} // namespace

namespace {

// The XY pad "Move" from code: set_x and set_y its two components, set_z nothing; the live
// variable follows, no callback, and the next drag goes on from there.
struct XyCase {
    const char *name;
    int axis;
    float x, y; // the pad's x and y afterwards, and the live variable's
};

std::ostream &operator<<(std::ostream &out, const XyCase &c) {
    return out << c.name;
}

class XyFromCodeTest : public testing::TestWithParam<XyCase> {};

TEST_P(XyFromCodeTest, SetsItsComponentWithoutACallback) {
    const XyCase &c = GetParam();
    DemoPanel demo;
    setAxis(demo.move, c.axis, 3.0f);
    EXPECT_EQ(demo.move->get_x(), c.x);
    EXPECT_EQ(demo.move->get_y(), c.y);
    EXPECT_EQ(demo.move->get_z(), 0.0f);
    EXPECT_EQ(demo.shift[0], c.x) << "the live variable's x";
    EXPECT_EQ(demo.shift[1], c.y) << "the live variable's y";
    demo.settle();
    EXPECT_EQ(demo.countCalls(DemoPanel::MOVE), 0) << "a value from code ran the callback";
    demo.drag(demo.move, "pad", 10, -10);
    demo.settle();
    EXPECT_NEAR(demo.shift[0], c.x + 1.0f, 1e-5);
    EXPECT_NEAR(demo.shift[1], c.y + 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Axes, XyFromCodeTest,
                         testing::Values(XyCase{"X", 0, 3.0f, 0.0f}, XyCase{"Y", 1, 0.0f, 3.0f},
                                         XyCase{"Z", 2, 0.0f, 0.0f}),
                         caseName<XyCase>);

} // namespace
