// The figure: joint angles, geometry, picking names and the buffer swap.
#include "robot_fixture.h"

#include "scene.h"
#include "testsupport/glut.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

using Angles = std::array<float, 8>; // names 1 to 8

Angles anglesNow() {
    float angle[9];
    jointAngles(angle);
    Angles a;
    for (int i = 0; i < 8; ++i)
        a[i] = angle[i + 1];
    return a;
}

struct AngleCase {
    const char *name;
    float armSwing, legSwing;
    Angles expected;
};
void PrintTo(const AngleCase &c, std::ostream *out) {
    *out << c.name;
}

class JointAngleTest : public RobotTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(JointAngleTest, AnglesFollowTheGait) {
    const AngleCase c = GetParam();
    armSwing = c.armSwing;
    legSwing = c.legSwing;
    const Angles a = anglesNow();
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(a[i], c.expected[i]) << "name " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Swings, JointAngleTest,
    ::testing::Values(AngleCase{"ForwardExtreme", 20, 20, {-20, -40, 20, -10, 20, 40, -20, 20}},
                      AngleCase{"BackwardExtreme", -20, -20, {20, -10, -20, -40, -20, 20, 20, 40}},
                      // At the thresholds: name 2 takes the scaled branch at exactly 5 (same value
                      // as the other), name 4 the constant one at exactly -5, and at legSwing 5
                      // the knees get lowerLegSwing / 2 and / 4.
                      AngleCase{"ArmAndLegAtPlusFive", 5, 5, {-5, -10, 5, -10, 5, 10, -5, 5}},
                      AngleCase{"ArmAtMinusFive", -5, 0, {5, -10, -5, -10, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<AngleCase> &info) { return info.param.name; });

TEST_F(RobotTest, JointOffsetsAddOneToOne) {
    legSwing = 0.0f;
    armSwing = 0.0f;
    for (int name = 1; name <= 8; ++name)
        degree[name] = 10 * name;
    const Angles a = anglesNow();
    const Angles base = {0, -10, 0, -10, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(a[i], base[i] + 10 * (i + 1)) << "name " << i + 1;
}

// Drawing the figure into feedback, frozen, with every joint at 0.
std::vector<Box> restBoxes() {
    restPose();
    return boxesOf(captureGeometry([] { drawRobot(GL_FEEDBACK); }));
}

struct Piece {
    const char *name;
    Vec3 centre, extent;
};

// Drawing order: torso, head, +x arm (upper, lower), -x arm, +x leg, -x leg.
const Piece restPieces[] = {
    {"torso", {0, 0, 0}, {1, 2, 1}},
    {"head", {0, 1.5f, 0}, {0.65f, 0.65f, 0.65f}},
    {"upper arm +x", {0.7875f, 0.5f, 0}, {0.35f, 1, 0.35f}},
    {"lower arm +x", {0.7875f, -0.55f, 0}, {0.35f, 1, 0.35f}},
    {"upper arm -x", {-0.7875f, 0.5f, 0}, {0.35f, 1, 0.35f}},
    {"lower arm -x", {-0.7875f, -0.55f, 0}, {0.35f, 1, 0.35f}},
    {"upper leg +x", {0.75f, -1.65f, 0}, {0.45f, 1, 0.45f}},
    {"lower leg +x", {0.75f, -2.65f, 0}, {0.45f, 1, 0.45f}},
    {"upper leg -x", {-0.75f, -1.65f, 0}, {0.45f, 1, 0.45f}},
    {"lower leg -x", {-0.75f, -2.65f, 0}, {0.45f, 1, 0.45f}},
};

void expectNear(const Vec3 &actual, const Vec3 &expected, const char *what, const char *piece) {
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(actual[a], expected[a], 2e-3f) << what << " of " << piece << ", axis " << a;
}

TEST_F(RobotTest, PiecesAtRestHaveTheirSizesAndPlaces) {
    const auto boxes = restBoxes();
    ASSERT_EQ(boxes.size(), std::size(restPieces));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        expectNear(boxes[i].centre(), restPieces[i].centre, "centre", restPieces[i].name);
        expectNear(boxes[i].extent(), restPieces[i].extent, "extent", restPieces[i].name);
    }
}

TEST_F(RobotTest, SolesStandJustAboveTheFloor) {
    const auto boxes = restBoxes();
    ASSERT_EQ(boxes.size(), std::size(restPieces));
    EXPECT_NEAR(boxes[7].min[1], -3.15f, 1e-3f);
    EXPECT_NEAR(boxes[9].min[1], -3.15f, 1e-3f);
    EXPECT_NEAR(boxes[9].min[1] - FLOOR_HEIGHT, 0.05f, 1e-3f);
}

TEST_F(RobotTest, PositiveOffsetSwingsTheLowerEndBackwards) {
    restPose();
    degree[5] = 30;
    const auto boxes = boxesOf(captureGeometry([] { drawRobot(GL_FEEDBACK); }));
    ASSERT_EQ(boxes.size(), std::size(restPieces));
    // The +x leg turns about the hip at y = -1, so its foot swings towards -z.
    EXPECT_LT(boxes[7].centre()[2], -0.5f);
    EXPECT_NEAR(boxes[9].centre()[2], 0.0f, 1e-3f);
}

TEST_F(RobotTest, MinusXLegHangsFromItsHip) {
    restPose();
    degree[7] = 90; // leg straight out backwards
    const auto boxes = boxesOf(captureGeometry([] { drawRobot(GL_FEEDBACK); }));
    ASSERT_EQ(boxes.size(), std::size(restPieces));
#if ROBOT_WITH_PANEL
    // Hip axis at the torso's bottom, y = -1.
    expectNear(boxes[8].centre(), {-0.75f, -1.0f, -0.65f}, "centre", "upper leg -x");
    expectNear(boxes[9].centre(), {-0.75f, -1.0f, -1.65f}, "centre", "lower leg -x");
#else
    // Hip axis at the torso's centre height, y = 0.
    expectNear(boxes[8].centre(), {-0.75f, 0.0f, -1.65f}, "centre", "upper leg -x");
    expectNear(boxes[9].centre(), {-0.75f, 0.0f, -2.65f}, "centre", "lower leg -x");
#endif
}

TEST_F(RobotTest, EmblemIsTwoLineGlyphsInFrontOfTheChest) {
    restPose();
    const Capture capture = captureGeometry([] { drawRobot(GL_FEEDBACK); });
    ASSERT_EQ(capture.lines.size(), 5u + 6u);
    for (const Polygon &line : capture.lines) {
        EXPECT_FLOAT_EQ(line.colour[0], 1.0f);
        EXPECT_FLOAT_EQ(line.colour[1], 0.0f);
    }
    const Box bounds = boundsOf(capture.lines);
    EXPECT_NEAR(bounds.min[0], -0.4f, 1e-3f);
    EXPECT_NEAR(bounds.max[0], 0.35f, 1e-3f);
    EXPECT_NEAR(bounds.min[1], -0.15f, 1e-3f);
    EXPECT_NEAR(bounds.max[1], 0.7f, 1e-3f);
    EXPECT_NEAR(bounds.min[2], 0.55f, 1e-3f); // all in the plane z = 0.55
    EXPECT_NEAR(bounds.max[2], 0.55f, 1e-3f);
}

TEST_F(RobotTest, DrawingRestoresTheModelviewStack) {
    GLint depthBefore = 0, depthAfter = 0;
    GLfloat before[16], after[16];
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    for (GLenum mode : {GLenum(GL_RENDER), GLenum(GL_SELECT)}) {
        GLuint buffer[512];
        glSelectBuffer(512, buffer);
        if (mode == GL_SELECT) {
            glRenderMode(GL_SELECT);
            glInitNames();
            glPushName(0);
        }
        drawRobot(mode);
        glRenderMode(GL_RENDER);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(depthAfter, depthBefore);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(after[i], before[i]);
    }
}

// A selection pass over a volume that holds the whole figure, drawn in `mode`
// with `callerName` pushed: every part drawn is hit. Returns the records' names
// in record order.
std::vector<GLuint> namesInRecordOrder(GLenum mode, GLuint callerName = 0) {
    GLuint buffer[512];
    glSelectBuffer(512, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(callerName);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    drawRobot(mode);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    const GLuint *p = buffer;
    for (GLint i = 0; i < hits; ++i) {
        const GLuint count = *p++;
        EXPECT_EQ(count, 1u) << "record " << i;
        p += 2;
        for (GLuint k = 0; k < count; ++k)
            names.push_back(*p++);
    }
    return names;
}

TEST_F(RobotTest, SelectionLoadsTheNamesOneToEightInOrder) {
    EXPECT_EQ(namesInRecordOrder(GL_SELECT), (std::vector<GLuint>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    GLint top = -1;
    glGetIntegerv(GL_NAME_STACK_DEPTH, &top);
    EXPECT_EQ(top, 0); // back in render mode the name stack is gone
}

TEST_F(RobotTest, OtherModesLoadNoNames) {
    // Any mode but GL_SELECT draws without names (and without a swap): the whole
    // figure is recorded under the caller's name alone.
    EXPECT_EQ(namesInRecordOrder(GL_RENDER, 42), (std::vector<GLuint>{42}));
    EXPECT_EQ(namesInRecordOrder(GL_FEEDBACK, 42), (std::vector<GLuint>{42}));
}

TEST_F(RobotTest, OnlyRenderModeSwapsTheBuffers) {
    using testsupport::Rgb;
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glDisable(GL_LIGHTING);
    auto corner = [] {
        const auto image = windowPixels();
        return image.empty() ? Rgb{1, 2, 3} : image.at(0, 0);
    };
    // On screen red, in the back buffer green.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    ASSERT_TRUE(testsupport::pumpGlutEventsUntil([&] { return corner() == Rgb{255, 0, 0}; }));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    selectionPass();
    EXPECT_EQ(corner(), (Rgb{255, 0, 0})) << "selection mode swapped";

    drawRobot(GL_RENDER);
    EXPECT_EQ(corner(), (Rgb{0, 255, 0})) << "render mode did not swap";
    glClearColor(0, 0, 0, 0);
}

TEST_F(RobotTest, DrawingLeavesTheFigureColourAndLineWidth) {
    drawRobot(GL_FEEDBACK);
    GLfloat colour[4], width = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    EXPECT_FLOAT_EQ(colour[1], 0.9f);
    EXPECT_FLOAT_EQ(colour[2], 0.5f);
    EXPECT_FLOAT_EQ(width, 3.0f);
}

TEST_F(RobotTest, EveryDrawTakesOneGaitStep) {
    drawRobot(GL_RENDER);
    EXPECT_FLOAT_EQ(armSwing, 25.0f);
    selectionPass();
    EXPECT_FLOAT_EQ(armSwing, 20.0f);
}

} // namespace
