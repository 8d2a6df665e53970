// Picking limb segments with the left button and bending their joints by dragging:
// real selection passes through selectObjects with the program's own camera.
#include "robot_fixture.h"

#include "interaction.h"
#include "scene.h"
#include "select_buffer_limit.h"
#include "shell.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A cursor position in window pixels, origin at the top-left corner, as GLUT
// hands it to the mouse callbacks.
struct Pixel {
    int x, y;
};
std::ostream &operator<<(std::ostream &out, Pixel p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

// The sky in the top-left corner: nothing of the figure is ever there.
constexpr Pixel BACKGROUND = {5, 5};

// Where a world point shows in the window, through the viewport and matrices
// that are current (the display camera after Reshape).
Pixel onScreen(const Vec3 &p) {
    GLdouble modelview[16], projection[16], wx = 0, wy = 0, wz = 0;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(p[0], p[1], p[2], modelview, projection, viewport, &wx, &wy, &wz);
    return {static_cast<int>(std::lround(wx)), viewport[3] - static_cast<int>(std::lround(wy))};
}

// The figure as it stands now, in world coordinates: torso, head, then the
// segments in name order, so that the segment named n is at index n + 1. The
// capture takes no gait step.
std::vector<Box> figureBoxes() {
    const int running = animation;
    animation = 0;
    auto boxes = boxesOf(captureGeometry([] { drawRobot(GL_FEEDBACK); }));
    animation = running;
    EXPECT_EQ(boxes.size(), 10u) << "torso, head and eight segments";
    boxes.resize(10);
    return boxes;
}
constexpr std::size_t TORSO = 0, HEAD = 1;
std::size_t segment(int name) {
    return static_cast<std::size_t>(name) + 1;
}

void pressLeft(Pixel p) {
    selectObjects(GLUT_LEFT_BUTTON, GLUT_DOWN, p.x, p.y);
}

// The program's window with its display camera, as GLUT's first reshape leaves it.
class PickingTest : public RobotTest {
  protected:
    void SetUp() override {
        RobotTest::SetUp();
        Reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    }
};

// Where the figure stands when the segments are picked.
struct Placement {
    const char *name;
    float forward;
    float shiftX; // the panel's XZ translation along x; robot_plain cannot shift
};
void PrintTo(const Placement &p, std::ostream *out) {
    *out << p.name;
}

class SegmentPickTest : public PickingTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SegmentPickTest, PressOnEachSegmentCentrePicksItsName) {
    const Placement place = GetParam();
    restPose();
    forward = place.forward;
#if ROBOT_WITH_PANEL
    translateXZ[0] = place.shiftX;
#endif
    const auto boxes = figureBoxes();
    for (int name = 1; name <= 8; ++name) {
        const Pixel p = onScreen(boxes[segment(name)].centre());
        SCOPED_TRACE(::testing::Message() << "name " << name << " at " << p);
        ASSERT_GE(p.x, 0);
        ASSERT_LT(p.x, WINDOW_WIDTH);
        currentSelection = 0;
        pressLeft(p);
        EXPECT_EQ(currentSelection, name);
        EXPECT_EQ(animation, 0);
    }
    if (place.shiftX > 0) {
        // The case an integer aspect gets wrong: far from the window's middle the
        // pick region would land on a different part of the scene.
        EXPECT_GT(onScreen(boxes[segment(1)].centre()).x, WINDOW_WIDTH * 9 / 10);
    }
}

const Placement placements[] = {
    {"AtHome", 0.0f, 0.0f},
    {"WalkedTowardsTheCamera", 6.0f, 0.0f},
#if ROBOT_WITH_PANEL
    {"ShiftedToTheWindowsRightEdge", 0.0f, 7.5f},
#endif
};
INSTANTIATE_TEST_SUITE_P(Placements, SegmentPickTest, ::testing::ValuesIn(placements),
                         [](const auto &info) { return std::string(info.param.name); });

// Presses on the unnamed pieces: they answer with the name pushed before drawing,
// except where robot_plain's selection-only cube inside the torso lies.
struct BodyCase {
    const char *name;
    std::size_t piece;
    Vec3 offset; // from the piece's centre
    int panelName, plainName;
};
void PrintTo(const BodyCase &c, std::ostream *out) {
    *out << c.name;
}

class BodyPickTest : public PickingTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyPickTest, PressIsAHitWithTheBodysName) {
    const BodyCase c = GetParam();
    const Box box = figureBoxes()[c.piece];
    const Vec3 centre = box.centre();
    const Pixel p =
        onScreen({centre[0] + c.offset[0], centre[1] + c.offset[1], centre[2] + c.offset[2]});
    // A name other than any expected one, and a running gait: only a hit changes both.
    currentSelection = 3;
    animation = 1;
    pressLeft(p);
#if ROBOT_WITH_PANEL
    EXPECT_EQ(currentSelection, c.panelName) << "at " << p;
#else
    EXPECT_EQ(currentSelection, c.plainName) << "at " << p;
#endif
    EXPECT_EQ(animation, 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, BodyPickTest,
                         ::testing::Values(BodyCase{"Head", HEAD, {0, 0, 0}, 0, 0},
                                           BodyCase{"TorsoMiddle", TORSO, {0, 0, 0}, 0, 1},
                                           BodyCase{"UpperChest", TORSO, {0, 0.8f, 0}, 0, 0},
                                           BodyCase{"Belly", TORSO, {0.2f, -0.8f, 0}, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PickingTest, BackgroundIsAMissThatChangesNothing) {
    for (int selected : {0, 4}) {
        currentSelection = selected;
        animation = 0;
        pressLeft(BACKGROUND);
        EXPECT_EQ(currentSelection, selected);
        EXPECT_EQ(animation, 0);
        animation = 1;
        pressLeft(BACKGROUND);
        EXPECT_EQ(currentSelection, selected);
        EXPECT_EQ(animation, 1);
    }
}

// A pass whose records overflow the buffer ends with glRenderMode returning -1: no hit, however
// much of a record fitted. The program's 512 entries never overflow, so GL is told that the
// buffer holds 3, less than one record with one name (4).
TEST_F(PickingTest, OverflowedSelectionBufferIsAMiss) {
    restPose();
    const Pixel hit = onScreen(figureBoxes()[segment(5)].centre());
    {
        SelectBufferLimit limit(3);
        ASSERT_EQ(selectionPass(), -1) << "the pass did not overflow";
        currentSelection = 3;
        animation = 1;
        pressLeft(hit);
        EXPECT_EQ(animation, 1) << "an overflowed pass at " << hit << " stopped the gait";
        EXPECT_EQ(currentSelection, 3) << "an overflowed pass at " << hit << " picked a name";
    }
    // With the whole buffer the same press is a hit.
    pressLeft(hit);
    EXPECT_EQ(currentSelection, 5) << "at " << hit;
    EXPECT_EQ(animation, 0);
}

// The pick region of a press at (x, y) is the square of one pixel that gluPickMatrix centres on
// the cursor. Window coordinates as GL has them: origin at the bottom-left corner, y up.
struct Point {
    double x, y;
};

Point regionCentre(Pixel p) {
    return {static_cast<double>(p.x), static_cast<double>(WINDOW_HEIGHT - p.y)};
}

// Where a box is drawn: the convex outline of its eight corners on the screen, counter-clockwise.
std::vector<Point> outline(const Box &box) {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<Point> corners;
    for (int i = 0; i < 8; ++i) {
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(i & 1 ? box.max[0] : box.min[0], i & 2 ? box.max[1] : box.min[1],
                   i & 4 ? box.max[2] : box.min[2], modelview, projection, viewport, &wx, &wy, &wz);
        corners.push_back({wx, wy});
    }
    // Andrew's monotone chain.
    std::sort(corners.begin(), corners.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](Point o, Point a, Point b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Point> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Point &c : corners) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), c) <= 0)
                hull.pop_back();
            hull.push_back(c);
        }
        hull.pop_back(); // the first point of the other chain
        std::reverse(corners.begin(), corners.end());
    }
    return hull;
}

// Whether the square of half-side half around c meets the outline (separating axes).
bool meets(const std::vector<Point> &hull, Point c, double half) {
    const Point square[] = {{c.x - half, c.y - half},
                            {c.x + half, c.y - half},
                            {c.x + half, c.y + half},
                            {c.x - half, c.y + half}};
    double minX = hull[0].x, maxX = minX, minY = hull[0].y, maxY = minY;
    for (const Point &p : hull) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (maxX < c.x - half || minX > c.x + half || maxY < c.y - half || minY > c.y + half)
        return false;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Point a = hull[i], b = hull[(i + 1) % hull.size()];
        // Outward normal of a counter-clockwise edge.
        const double nx = b.y - a.y, ny = a.x - b.x;
        const bool allOutside = std::all_of(std::begin(square), std::end(square), [&](Point q) {
            return (q.x - a.x) * nx + (q.y - a.y) * ny > 0;
        });
        if (allOutside)
            return false;
    }
    return true;
}

// How far, in pixels, a press's region stays clear of an outline: it meets the outline once
// widened by the gap on every side (a region five pixels wide is one widened by 2).
bool clearBy(const std::vector<Point> &hull, Pixel p, double gap) {
    return !meets(hull, regionCentre(p), 0.5 + gap);
}

Pixel operator+(Pixel a, Pixel b) {
    return {a.x + b.x, a.y + b.y};
}

constexpr Pixel RIGHT = {1, 0}, LEFT = {-1, 0}, DOWN = {0, 1};

// A press that picks nothing, so that a miss is told from a hit on any name.
constexpr int NO_PICK = -1;

// Presses just outside a segment's outline, where nothing else of the figure is near.
struct OutsideCase {
    const char *name;
    int segment;
    Pixel away; // from the segment's middle, towards the background
};
void PrintTo(const OutsideCase &c, std::ostream *out) {
    *out << c.name;
}

class OutlinePickTest : public PickingTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutlinePickTest, PressesOneAndTwoPixelsOutsideTheOutlinePickNothing) {
    const OutsideCase c = GetParam();
    restPose();
    const auto boxes = figureBoxes();
    std::vector<std::vector<Point>> outlines;
    for (const Box &box : boxes)
        outlines.push_back(outline(box));
    const auto &own = outlines[segment(c.segment)];
    for (const double gap : {0.5, 1.5}) {
        // The first press on the way out whose region is clear of the outline by the gap.
        Pixel p = onScreen(boxes[segment(c.segment)].centre());
        while (!clearBy(own, p, gap) && p.x >= 0 && p.x < WINDOW_WIDTH && p.y < WINDOW_HEIGHT)
            p = p + c.away;
        SCOPED_TRACE(::testing::Message()
                     << "press at " << p << ", " << gap + 0.5 << " pixels outside the outline");
        for (std::size_t piece = 0; piece < outlines.size(); ++piece)
            ASSERT_TRUE(clearBy(outlines[piece], p, 0.5)) << "piece " << piece << " is near";
        if (gap < 1) {
            ASSERT_FALSE(clearBy(own, p, 2.0)) << "a five-pixel region would not reach it either";
        }
        currentSelection = NO_PICK;
        pressLeft(p);
        EXPECT_EQ(currentSelection, NO_PICK) << "a press outside the outline picked something";
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, OutlinePickTest,
                         ::testing::Values(OutsideCase{"UpperArmPlusXOutside", 1, RIGHT},
                                           OutsideCase{"LowerArmPlusXOutside", 2, RIGHT},
                                           OutsideCase{"UpperArmMinusXOutside", 3, LEFT},
                                           OutsideCase{"LowerArmMinusXOutside", 4, LEFT},
                                           OutsideCase{"UpperLegPlusXOutside", 5, RIGHT},
                                           OutsideCase{"LowerLegPlusXOutside", 6, RIGHT},
                                           OutsideCase{"LowerLegPlusXBelow", 6, DOWN},
                                           OutsideCase{"UpperLegMinusXOutside", 7, LEFT},
                                           OutsideCase{"LowerLegMinusXOutside", 8, LEFT},
                                           OutsideCase{"LowerLegMinusXBelow", 8, DOWN}),
                         [](const auto &info) { return std::string(info.param.name); });

// A press just inside a segment, next to one with a higher name that a wider region would reach
// and win with.
struct NeighbourCase {
    const char *name;
    int segment, neighbour;
};
void PrintTo(const NeighbourCase &c, std::ostream *out) {
    *out << c.name;
}

class NeighbourPickTest : public PickingTest,
                          public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourPickTest, PressJustInsideASegmentPicksItAlone) {
    const NeighbourCase c = GetParam();
    restPose();
    const auto boxes = figureBoxes();
    const auto own = outline(boxes[segment(c.segment)]);
    const auto next = outline(boxes[segment(c.neighbour)]);
    // From the segment's middle towards the neighbour: the last press whose region keeps half a
    // pixel clear of the neighbour's outline.
    Pixel p = onScreen(boxes[segment(c.segment)].centre());
    ASSERT_TRUE(clearBy(next, p, 0.5)) << "the neighbour covers the segment's middle";
    while (clearBy(next, p + DOWN, 0.5) && p.y < WINDOW_HEIGHT)
        p = p + DOWN;
    SCOPED_TRACE(::testing::Message() << "press at " << p);
    ASSERT_TRUE(meets(own, regionCentre(p), 0.0)) << "not inside the segment";
    ASSERT_FALSE(clearBy(next, p, 2.0)) << "a five-pixel region would not reach the neighbour";
    currentSelection = NO_PICK;
    pressLeft(p);
    EXPECT_EQ(currentSelection, c.segment);
}

INSTANTIATE_TEST_SUITE_P(Joints, NeighbourPickTest,
                         ::testing::Values(NeighbourCase{"UpperArmPlusXAboveTheElbow", 1, 2},
                                           NeighbourCase{"UpperArmMinusXAboveTheElbow", 3, 4},
                                           NeighbourCase{"UpperLegPlusXAboveTheKnee", 5, 6},
                                           NeighbourCase{"UpperLegMinusXAboveTheKnee", 7, 8}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two segments under one pixel: the one bent out of sight behind another.
struct OverlapCase {
    const char *name;
    int joint, bend; // degree[joint] = bend puts the behind segment there
    int behind, front;
};
void PrintTo(const OverlapCase &c, std::ostream *out) {
    *out << c.name;
}

class OverlapPickTest : public PickingTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapPickTest, HigherNameWinsThoughItLiesBehind) {
    const OverlapCase c = GetParam();
    restPose();
    degree[c.joint] = c.bend;
    const auto bent = figureBoxes();
    const Vec3 target = bent[segment(c.behind)].centre();
    const Pixel p = onScreen(target);
    // The camera looks along -z, so a smaller z is further away.
    ASSERT_LT(target[2], bent[segment(c.front)].min[2]) << "not behind the front segment";

    degree[c.joint] = 0;
    pressLeft(p);
    ASSERT_EQ(currentSelection, c.front) << "the front segment is not under " << p;

    degree[c.joint] = c.bend;
    pressLeft(p);
    EXPECT_EQ(currentSelection, c.behind) << "at " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, OverlapPickTest,
    ::testing::Values(
        // Knee bent a quarter turn back: the shin hangs behind its own thigh.
        OverlapCase{"ShinBehindItsThigh", 6, 90, 6, 5},
        // Hip bent a quarter turn back: the +x shin lies behind the +x forearm.
        OverlapCase{"ShinBehindTheForearm", 5, 90, 6, 2}),
    [](const auto &info) { return std::string(info.param.name); });

using Matrix = std::array<GLdouble, 16>;
Matrix matrix(GLenum which) {
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

TEST_F(PickingTest, PressLeavesTheDisplayProjectionAndCamera) {
    const Matrix projection = matrix(GL_PROJECTION_MATRIX);
    const Matrix camera = matrix(GL_MODELVIEW_MATRIX);
    restPose();
    const Pixel hit = onScreen(figureBoxes()[segment(5)].centre());
    for (const Pixel p : {hit, BACKGROUND}) {
        SCOPED_TRACE(::testing::Message() << "press at " << p);
        // Whatever the projection held before, the pick ends with the display's.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        pressLeft(p);
        EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
        EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), camera);
        const Matrix pr = matrix(GL_PROJECTION_MATRIX);
        EXPECT_NEAR(pr[14] / (pr[10] - 1), 1.0, 1e-6) << "near plane";
        GLint mode = 0, projectionDepth = 0, modelviewDepth = 0, renderMode = 0;
        GLint viewport[4];
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
        glGetIntegerv(GL_RENDER_MODE, &renderMode);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_EQ(projectionDepth, 1);
        EXPECT_EQ(modelviewDepth, 1);
        EXPECT_EQ(renderMode, GL_RENDER);
        EXPECT_EQ(viewport[2], WINDOW_WIDTH);
        EXPECT_EQ(viewport[3], WINDOW_HEIGHT);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PickingTest, EachPressTakesOneGaitStepWhileTheGaitRuns) {
    // From the initial state the swings go 20, 25, 20 and forward grows by 0.1.
    pressLeft(BACKGROUND);
    EXPECT_FLOAT_EQ(armSwing, 25.0f);
    EXPECT_FLOAT_EQ(legSwing, 25.0f);
    EXPECT_FLOAT_EQ(forward, 0.1f);
    pressLeft(BACKGROUND);
    EXPECT_FLOAT_EQ(armSwing, 20.0f);
    EXPECT_FLOAT_EQ(forward, 0.2f);

    // A hit takes its step before it stops the gait; later presses take none.
    const Pixel torso = onScreen(figureBoxes()[TORSO].centre());
    pressLeft(torso);
    EXPECT_EQ(animation, 0);
    EXPECT_FLOAT_EQ(armSwing, 15.0f);
    EXPECT_FLOAT_EQ(forward, 0.3f);
    pressLeft(torso);
    pressLeft(BACKGROUND);
    EXPECT_FLOAT_EQ(armSwing, 15.0f);
    EXPECT_FLOAT_EQ(legSwing, 15.0f);
    EXPECT_FLOAT_EQ(forward, 0.3f);
}

struct MotionCase {
    int x, y, expected;
};
void PrintTo(const MotionCase &c, std::ostream *out) {
    *out << "(" << c.x << ", " << c.y << ")";
}

class MotionTest : public RobotTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, WritesTheTruncatedCornerDistanceIntoTheSelectedSlot) {
    const MotionCase c = GetParam();
    for (int name = 0; name <= 8; ++name)
        degree[name] = -1;
    currentSelection = 6;
    motion(c.x, c.y);
    for (int name = 0; name <= 8; ++name)
        EXPECT_EQ(degree[name], name == 6 ? c.expected : -1) << "slot " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Distances, MotionTest,
    ::testing::Values(MotionCase{301, 300, 424}, // 424.97
                      MotionCase{0, 0, 0}, MotionCase{3, 4, 5}, MotionCase{-3, -4, 5},
                      MotionCase{-301, 300, 424}, MotionCase{599, 0, 599},
                      // Past 46340 a square no longer fits an int.
                      MotionCase{46341, 0, 46341}, MotionCase{50000, 50000, 70710},
                      MotionCase{INT_MAX, 0, INT_MAX}, MotionCase{0, INT_MIN + 1, INT_MAX},
                      // The sum is one below a square, where a double root rounds up.
                      MotionCase{2147352578, 65534, 2147352578},
                      // Distances beyond any int stop at the largest one.
                      MotionCase{INT_MAX, INT_MAX, INT_MAX},
                      MotionCase{INT_MIN, INT_MIN, INT_MAX}));

// The mouse rules of each program as sequences of events, with the animation
// switch and the selection expected after each.
enum class Event {
    PressOnLeg, // left press on the +x upper leg
    PressOnSky, // left press that hits nothing
    ReleaseLeft,
    PressRight,
    ReleaseRight,
    PressMiddle,
    ReleaseMiddle,
    Drag // any button held: motion at (301, 300), 424 degrees
};

struct State {
    int animation, selection;
};
struct Step {
    Event event;
    State panel, plain;
};
struct RuleCase {
    const char *name;
    State start;
    std::vector<Step> steps;
};
void PrintTo(const RuleCase &c, std::ostream *out) {
    *out << c.name;
}

class MouseRuleTest : public PickingTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(MouseRuleTest, EventsSetAnimationAndSelection) {
    const RuleCase c = GetParam();
    restPose();
    const Pixel leg = onScreen(figureBoxes()[segment(5)].centre());
    animation = c.start.animation;
    currentSelection = c.start.selection;
    // The gait may take a few steps of 5 degrees; the thigh's centre stays on it.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step &step = c.steps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i);
        switch (step.event) {
        case Event::PressOnLeg:
            pressLeft(leg);
            break;
        case Event::PressOnSky:
            pressLeft(BACKGROUND);
            break;
        case Event::ReleaseLeft:
            selectObjects(GLUT_LEFT_BUTTON, GLUT_UP, leg.x, leg.y);
            break;
        case Event::PressRight:
            selectObjects(GLUT_RIGHT_BUTTON, GLUT_DOWN, leg.x, leg.y);
            break;
        case Event::ReleaseRight:
            selectObjects(GLUT_RIGHT_BUTTON, GLUT_UP, leg.x, leg.y);
            break;
        case Event::PressMiddle:
            selectObjects(GLUT_MIDDLE_BUTTON, GLUT_DOWN, leg.x, leg.y);
            break;
        case Event::ReleaseMiddle:
            selectObjects(GLUT_MIDDLE_BUTTON, GLUT_UP, leg.x, leg.y);
            break;
        case Event::Drag:
            motion(301, 300);
            break;
        }
#if ROBOT_WITH_PANEL
        const State expected = step.panel;
#else
        const State expected = step.plain;
#endif
        if (step.event == Event::Drag) {
            for (int name = 0; name <= 8; ++name)
                EXPECT_EQ(degree[name], name == expected.selection ? 424 : 0) << "slot " << name;
            // Unbent again, so that later presses find the thigh where it was.
            std::fill(std::begin(degree), std::end(degree), 0);
        }
        EXPECT_EQ(animation, expected.animation);
        EXPECT_EQ(currentSelection, expected.selection);
    }
}

// clang-format off
const RuleCase ruleCases[] = {
    // robot_panel clears the selection on the release and stays stopped, so a later
    // drag writes the undrawn slot 0; robot_plain walks again and keeps the name,
    // so a later drag still bends the thigh.
    {"PickDragReleaseDrag", {1, 0}, {
        //  event                 panel   plain
        {Event::PressOnLeg,  {0, 5}, {0, 5}},
        {Event::Drag,        {0, 5}, {0, 5}},
        {Event::ReleaseLeft, {0, 0}, {1, 5}},
        {Event::Drag,        {0, 0}, {1, 5}}}},
    // A miss after the release leaves both values as the release left them.
    {"PickReleaseMissDrag", {1, 0}, {
        {Event::PressOnLeg,  {0, 5}, {0, 5}},
        {Event::ReleaseLeft, {0, 0}, {1, 5}},
        {Event::PressOnSky,  {0, 0}, {1, 5}},
        {Event::Drag,        {0, 0}, {1, 5}}}},
    // Other buttons: robot_panel clears the selection, robot_plain restarts the gait.
    {"RightButtonAfterAPick", {1, 0}, {
        {Event::PressOnLeg,   {0, 5}, {0, 5}},
        {Event::PressRight,   {0, 0}, {1, 5}},
        {Event::Drag,         {0, 0}, {1, 5}},
        {Event::ReleaseRight, {0, 0}, {1, 5}}}},
    {"MiddleButtonAfterAPick", {1, 0}, {
        {Event::PressOnLeg,    {0, 5}, {0, 5}},
        {Event::PressMiddle,   {0, 0}, {1, 5}},
        {Event::ReleaseMiddle, {0, 0}, {1, 5}}}},
    // A stopped gait with a selection: other buttons alone change the state.
    {"OtherButtonsWhileStopped", {0, 7}, {
        {Event::PressOnSky,    {0, 7}, {0, 7}},
        {Event::ReleaseMiddle, {0, 0}, {1, 7}},
        {Event::PressOnSky,    {0, 0}, {1, 7}}}},
    // A new pick replaces the old selection.
    {"SecondPickReplacesTheFirst", {1, 2}, {
        {Event::Drag,        {1, 2}, {1, 2}},
        {Event::PressOnLeg,  {0, 5}, {0, 5}},
        {Event::Drag,        {0, 5}, {0, 5}}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sequences, MouseRuleTest, ::testing::ValuesIn(ruleCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
