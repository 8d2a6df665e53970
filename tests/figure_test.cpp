// The figure: joint angles, geometry, picking names and the buffer swap.
#include "robot_fixture.h"

#include "scene.h"
#include "testsupport/glut.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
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

// A shape of a capture: the polygons of one box, or the segments of one line strip.
struct Shape {
    std::string name;
    std::vector<Polygon> parts;
    const char *unit; // what a part is
};

// The capture cut into its shapes: the boxes in the order of boxNames, then the strips in the
// order of stripNames. Whatever is left over, or missing, makes a shape of its own, so that the
// comparison names it.
std::vector<Shape> shapesOf(const Capture &capture, const std::vector<std::string> &boxNames,
                            const std::vector<std::string> &stripNames) {
    std::vector<Shape> shapes;
    const std::size_t perFace =
        capture.polygons.empty() || capture.polygons.front().vertices.size() == 4 ? 1 : 2;
    std::size_t next = 0;
    for (const std::string &name : boxNames) {
        const std::size_t end = std::min(next + 6 * perFace, capture.polygons.size());
        shapes.push_back(
            {name, {capture.polygons.begin() + next, capture.polygons.begin() + end}, "polygons"});
        next = end;
    }
    if (next < capture.polygons.size())
        shapes.push_back({"polygons after the last box",
                          {capture.polygons.begin() + next, capture.polygons.end()},
                          "polygons"});
    for (std::size_t i = 0; i < std::max(stripNames.size(), capture.strips.size()); ++i) {
        const std::string name = i < stripNames.size() ? stripNames[i] : "an extra strip";
        const std::size_t begin = i < capture.strips.size() ? capture.strips[i] : 0;
        const std::size_t end = i + 1 < capture.strips.size() ? capture.strips[i + 1]
                                : i < capture.strips.size()   ? capture.lines.size()
                                                              : 0;
        shapes.push_back(
            {name, {capture.lines.begin() + begin, capture.lines.begin() + end}, "segments"});
    }
    return shapes;
}

// One line for each shape in which the two captures differ: its number of parts, or its first
// vertex that lies elsewhere. Empty if they draw the same.
std::string differences(const std::vector<Shape> &drawn, const std::vector<Shape> &selected) {
    std::ostringstream out;
    for (std::size_t s = 0; s < std::max(drawn.size(), selected.size()); ++s) {
        if (s >= drawn.size() || s >= selected.size()) {
            const Shape &extra = s < drawn.size() ? drawn[s] : selected[s];
            out << extra.name << ": only " << (s < drawn.size() ? "the screen" : "the selection")
                << " draws it\n";
            continue;
        }
        const Shape &d = drawn[s], &p = selected[s];
        if (d.parts.size() != p.parts.size()) {
            out << d.name << ": the selection pass draws " << p.parts.size() << " " << d.unit
                << ", the screen " << d.parts.size() << "\n";
            continue;
        }
        bool same = true;
        for (std::size_t k = 0; k < d.parts.size() && same; ++k) {
            const auto &dv = d.parts[k].vertices, &pv = p.parts[k].vertices;
            same = dv.size() == pv.size();
            for (std::size_t v = 0; v < dv.size() && same; ++v)
                for (int a = 0; a < 3; ++a)
                    same = same && std::fabs(dv[v][a] - pv[v][a]) < 1e-4f;
            if (!same)
                out << d.name << ": part " << k << " lies elsewhere in the selection pass\n";
        }
    }
    return out.str();
}

// What a press picks must be what the screen shows there: the selection pass draws the same
// shapes with the same vertices as the drawn frame, robot_plain's extra pick cube aside. Both
// passes run under feedback mode, which hands back what each one draws.
TEST_F(RobotTest, TheSelectionPassDrawsWhatTheScreenShows) {
    // Every joint bent, and frozen, so that both passes draw one pose.
    armSwing = 12.5f;
    legSwing = -7.5f;
    for (int name = 1; name <= 8; ++name)
        degree[name] = 7 * name;
    animation = 0;
#if ROBOT_WITH_PANEL
    translateXZ[0] = 1.5f;
    translateXZ[1] = -0.5f;
    rotationMatrix[0] = 0.5f; // a turn about y
#endif

    const std::vector<std::string> boxes = {
        "torso",        "head",         "upper arm +x", "lower arm +x", "upper arm -x",
        "lower arm -x", "upper leg +x", "lower leg +x", "upper leg -x", "lower leg -x"};
    std::vector<std::string> selectedBoxes = boxes;
#if !ROBOT_WITH_PANEL
    // robot_plain's pick cube, drawn while selecting only, right after the head.
    selectedBoxes.insert(selectedBoxes.begin() + 2, "pick cube");
#endif
    const std::vector<std::string> strips = {"emblem's first glyph", "emblem's second glyph"};

    const Capture drawnCapture = captureGeometry([] { drawRobot(GL_RENDER); });
    const Capture selectedCapture = captureGeometry([] { drawRobot(GL_SELECT); });
    std::vector<Shape> drawn = shapesOf(drawnCapture, boxes, strips);
    std::vector<Shape> selected = shapesOf(selectedCapture, selectedBoxes, strips);
    ASSERT_EQ(drawn.size(), boxes.size() + strips.size()) << "the drawn figure's shapes";

#if !ROBOT_WITH_PANEL
    const Box cube = boundsOf(selected[2].parts);
    expectNear(cube.centre(), {0, 0, 0}, "centre", "pick cube");
    expectNear(cube.extent(), {1, 1, 1}, "extent", "pick cube");
    selected.erase(selected.begin() + 2);
#endif
    EXPECT_EQ(differences(drawn, selected), "");
}

} // namespace
