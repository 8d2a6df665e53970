// The gait step and the figure's placement (moveRobot).
#include "robot_fixture.h"

#include "animation.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <cmath>

namespace {

template <typename T, std::size_t N> std::array<T, N> arrayOf(const T (&values)[N]) {
    std::array<T, N> copy{};
    std::copy(std::begin(values), std::end(values), copy.begin());
    return copy;
}

// The figure state as the test process started, read before main and before any fixture has
// reset it: what the program starts with. The globals are constant-initialised, so they hold
// their initial values before any dynamic initialisation such as this one runs.
struct StartState {
#define READ(name) decltype(::name) name = ::name;
    FIGURE_SCALARS(READ)
#if ROBOT_WITH_PANEL
    PANEL_LIVE_SCALARS(READ)
#endif
#undef READ
    std::array<int, 9> degree = arrayOf(::degree);
#if ROBOT_WITH_PANEL
    std::array<float, 2> translateXZ = arrayOf(::translateXZ);
#endif
};
const StartState atStart;

class GaitTest : public RobotTest {
  protected:
    void step(float speedScale = 1.0f) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        moveRobot(speedScale);
        glPopMatrix();
    }

    // The modelview matrix that moveRobot leaves on top of the identity.
    static std::array<float, 16> placement(float speedScale = 1.0f) {
        std::array<float, 16> m{};
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        moveRobot(speedScale);
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        glPopMatrix();
        return m;
    }
};

// What the program must start with, written out here rather than read from the program's start
// values: a wrong number there fails this test.
StartState initialValues() {
    StartState s;
    s.armSwing = 20.0f;
    s.lowerArmSwing = -20.0f;
    s.armSpeed = 5.0f;
    s.legSwing = 20.0f;
    s.lowerLegSwingMax = 20.0f;
    s.lowerLegSwing = 20.0f;
    s.legSpeed = 5.0f;
    s.forward = 0.0f;
    s.degree.fill(0);
    s.currentSelection = 0;
    s.animation = 1;
#if ROBOT_WITH_PANEL
    s.drawFloor = 1;
    s.useDepthBuffer = 1;
    s.animationSpeed = 1.0f;
    s.turnAngle = 0.0f;
    s.ignoreRotation = 0;
    s.translateXZ = {0.0f, 0.0f};
#endif
    return s;
}

// The program's own start against the initial values; and every other test starts from the
// state the fixture resets to, which must be the program's start too. (robot_panel's rotation
// matrix is left out: the arcball, once built, makes it the identity that the fixture sets.)
TEST_F(GaitTest, TheProgramStartsFromTheInitialState) {
    const StartState initial = initialValues();
#define COMPARE(name)                                                                              \
    EXPECT_EQ(initial.name, atStart.name)                                                          \
        << #name " as the program starts, against its initial value";                              \
    EXPECT_EQ(atStart.name, ::name)                                                                \
        << #name " as the fixture resets it, against the program's start";
    FIGURE_SCALARS(COMPARE)
#if ROBOT_WITH_PANEL
    PANEL_LIVE_SCALARS(COMPARE)
#endif
#undef COMPARE
    EXPECT_EQ(initial.degree, atStart.degree) << "degree as the program starts";
    EXPECT_EQ(atStart.degree, arrayOf(degree)) << "degree as the fixture resets it";
#if ROBOT_WITH_PANEL
    EXPECT_EQ(initial.translateXZ, atStart.translateXZ) << "translateXZ as the program starts";
    EXPECT_EQ(atStart.translateXZ, arrayOf(translateXZ)) << "translateXZ as the fixture resets it";
#endif
}

TEST_F(GaitTest, WorkedSequenceFromTheInitialState) {
    const float expected[] = {25,  20,  15,  10, 5, 0, -5, -10, -15, -20, -25,
                              -20, -15, -10, -5, 0, 5, 10, 15,  20,  25,  20};
    int steps = 0;
    for (float value : expected) {
        step();
        ++steps;
        ASSERT_FLOAT_EQ(armSwing, value) << "after step " << steps;
        ASSERT_FLOAT_EQ(legSwing, value) << "after step " << steps;
        ASSERT_NEAR(forward, 0.1f * steps, 1e-4f) << "after step " << steps;
    }
    EXPECT_FLOAT_EQ(std::fabs(armSpeed), 5.0f);
    EXPECT_FLOAT_EQ(std::fabs(legSpeed), 5.0f);
}

struct SpeedCase {
    float scale, armStep, legStep, forwardStep;
};
void PrintTo(const SpeedCase &c, std::ostream *out) {
    *out << "scale " << c.scale;
}

class GaitSpeedTest : public GaitTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GaitSpeedTest, OneStepAtEachSpeedScale) {
    const SpeedCase c = GetParam();
    armSwing = 0.0f;
    legSwing = 0.0f;
    forward = 1.0f;
    step(c.scale);
    EXPECT_FLOAT_EQ(armSwing, c.armStep);
    EXPECT_FLOAT_EQ(legSwing, c.legStep);
    EXPECT_NEAR(forward - 1.0f, c.forwardStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Scales, GaitSpeedTest,
                         ::testing::Values(SpeedCase{0.5f, 2.5f, 2.5f, 0.025f},
                                           SpeedCase{1.0f, 5.0f, 5.0f, 0.1f},
                                           SpeedCase{2.5f, 12.5f, 31.25f, 0.625f}));

struct EdgeCase {
    const char *name;
    float swing; // armSwing and legSwing before the step
    float after; // both after one step at scale 1
};
void PrintTo(const EdgeCase &c, std::ostream *out) {
    *out << c.name;
}

class GaitBandEdgeTest : public GaitTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(GaitBandEdgeTest, ReversesOnlyStrictlyOutsideTheBand) {
    const EdgeCase c = GetParam();
    armSwing = legSwing = c.swing;
    step();
    EXPECT_FLOAT_EQ(armSwing, c.after);
    EXPECT_FLOAT_EQ(legSwing, c.after);
}

INSTANTIATE_TEST_SUITE_P(Edges, GaitBandEdgeTest,
                         ::testing::Values(EdgeCase{"AtUpperEdgeKeepsGoing", 20.0f, 25.0f},
                                           EdgeCase{"JustAboveUpperEdgeTurns", 20.5f, 15.5f},
                                           EdgeCase{"AtLowerEdgeKeepsDirection", -20.0f, -15.0f},
                                           EdgeCase{"InsideBand", 3.0f, 8.0f}),
                         [](const ::testing::TestParamInfo<EdgeCase> &info) {
                             return info.param.name;
                         });

TEST_F(GaitTest, LowerEdgeTurnsOnlyBelowTheBand) {
    armSpeed = legSpeed = -5.0f; // moving down
    armSwing = legSwing = -20.0f;
    step();
    EXPECT_FLOAT_EQ(armSwing, -25.0f);
    EXPECT_FLOAT_EQ(legSwing, -25.0f);
    step();
    EXPECT_FLOAT_EQ(armSwing, -20.0f);
    EXPECT_FLOAT_EQ(legSwing, -20.0f);
}

TEST_F(GaitTest, SwingStaysStuckOutsideItsBandAfterTheSpeedIsLowered) {
    step(2.5f);
    ASSERT_FLOAT_EQ(armSwing, 32.5f);
    const float expected[] = {30.0f, 32.5f, 30.0f, 32.5f};
    for (float value : expected) {
        step(0.5f);
        EXPECT_FLOAT_EQ(armSwing, value);
    }
}

TEST_F(GaitTest, FrozenGaitChangesNothingButIsStillPlaced) {
    animation = 0;
    armSwing = 7.0f;
    legSwing = -3.0f;
    forward = 4.0f;
    const float armSpeedBefore = armSpeed, legSpeedBefore = legSpeed;
#if ROBOT_WITH_PANEL
    translateXZ[0] = 1.5f;
    translateXZ[1] = 2.0f;
#endif
    for (int i = 0; i < 3; ++i) {
        const auto m = placement(2.5f);
        // The figure origin lands at the XZ offset plus the walked distance.
#if ROBOT_WITH_PANEL
        EXPECT_NEAR(m[12], 1.5f, 1e-6f);
        EXPECT_NEAR(m[14], -2.0f + 4.0f, 1e-6f);
#else
        EXPECT_NEAR(m[12], 0.0f, 1e-6f);
        EXPECT_NEAR(m[14], 4.0f, 1e-6f);
#endif
    }
    EXPECT_FLOAT_EQ(armSwing, 7.0f);
    EXPECT_FLOAT_EQ(legSwing, -3.0f);
    EXPECT_FLOAT_EQ(forward, 4.0f);
    EXPECT_FLOAT_EQ(armSpeed, armSpeedBefore);
    EXPECT_FLOAT_EQ(legSpeed, legSpeedBefore);
}

#if ROBOT_WITH_PANEL

struct TurnCase {
    const char *name;
    float element0;
    float turn; // expected turnAngle, degrees
};
void PrintTo(const TurnCase &c, std::ostream *out) {
    *out << c.name;
}

class TurnTest : public GaitTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnAngleIs360TimesArcCosineOfElementZero) {
    const TurnCase c = GetParam();
    animation = 0;
    rotationMatrix[0] = c.element0;
    const auto m = placement();
    ASSERT_TRUE(std::isfinite(turnAngle));
    EXPECT_NEAR(turnAngle, c.turn, 1e-3f);
    // The modelview carries the same turn about y.
    const double radians = c.turn * M_PI / 180.0;
    EXPECT_NEAR(m[0], std::cos(radians), 1e-4);
    EXPECT_NEAR(m[8], std::sin(radians), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, TurnTest,
    ::testing::Values(TurnCase{"Identity", 1.0f, 0.0f},
                      TurnCase{"QuarterTurn", 0.0f, static_cast<float>(360.0 * M_PI / 2)},
                      TurnCase{"HalfTurn", -1.0f, static_cast<float>(360.0 * M_PI)},
                      // A hair outside [-1, 1] from rounding must not give NaN.
                      TurnCase{"RoundedAboveOne", 1.0000001f, 0.0f},
                      TurnCase{"RoundedBelowMinusOne", -1.0000001f,
                               static_cast<float>(360.0 * M_PI)}),
    [](const ::testing::TestParamInfo<TurnCase> &info) { return info.param.name; });

TEST_F(GaitTest, IgnoredRotationNeitherTurnsNorRecomputes) {
    animation = 0;
    turnAngle = 12.0f;
    ignoreRotation = 1;
    rotationMatrix[0] = 0.0f;
    const auto m = placement();
    EXPECT_FLOAT_EQ(turnAngle, 12.0f);
    EXPECT_FLOAT_EQ(m[0], 1.0f);
    EXPECT_FLOAT_EQ(m[8], 0.0f);
}

TEST_F(GaitTest, FigureWalksAlongItsTurnedAxisFromTheOffset) {
    animation = 0;
    forward = 2.0f;
    translateXZ[0] = 1.0f;
    translateXZ[1] = 1.0f;
    rotationMatrix[0] = 0.0f; // turn of 360 * pi / 2 degrees
    const auto m = placement();
    const double radians = 360.0 * M_PI / 2 * M_PI / 180.0;
    EXPECT_NEAR(m[12], 1.0 + 2.0 * std::sin(radians), 1e-4);
    EXPECT_NEAR(m[14], -1.0 + 2.0 * std::cos(radians), 1e-4);
}

#endif

} // namespace
