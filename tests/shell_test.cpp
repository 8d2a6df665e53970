// The application shell: GL state, projection and camera, frames and the timer.
#include "robot_fixture.h"

#include "scene_colours.h"
#include "shell.h"
#include "testsupport/glut.h"
#include "testsupport/timer_log.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

using testsupport::Rgb;

using Matrix = std::array<GLfloat, 16>;

Matrix matrix(GLenum which) {
    Matrix m{};
    glGetFloatv(which, m.data());
    return m;
}

// Eye-space position of a world point under the current modelview matrix.
std::array<float, 3> toEye(const Matrix &m, float x, float y, float z) {
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

int frames = 0;
void countingDisplay() {
    ++frames;
    Display();
}

class ShellTest : public RobotTest {
  protected:
    static void SetUpTestSuite() {
        RobotTest::SetUpTestSuite();
        glutSetWindow(window);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Init();
        glutDisplayFunc(countingDisplay);
        glutReshapeFunc(Reshape);
        glutPostRedisplay(); // the window may have been shown before these callbacks
        testsupport::pumpGlutEventsUntil([] { return frames > 0; });
    }
    void SetUp() override {
        RobotTest::SetUp();
        Reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    }
};

int firstWindowFrames = 0;

TEST_F(ShellTest, FirstFrameComesWithoutATimerTick) {
    // No timer is armed for this window: GLUT's first reshape and redisplay draw it.
    glutInitWindowPosition(1100, 900); // clear of the test window, whose pixels others read
    glutInitWindowSize(100, 100);
    const int first = glutCreateWindow("first frame");
    Init();
    glutDisplayFunc([] {
        ++firstWindowFrames;
        Display();
    });
    glutReshapeFunc(Reshape);
    EXPECT_TRUE(testsupport::pumpGlutEventsUntil([] { return firstWindowFrames > 0; }));
    glutDestroyWindow(first);
    glutSetWindow(window);
}

TEST_F(ShellTest, InitEnablesExactlyTheFourCapabilities) {
    struct Cap {
        GLenum cap;
        const char *name;
        bool on;
    };
    const Cap caps[] = {
        {GL_DEPTH_TEST, "depth test", true},
        {GL_LIGHTING, "lighting", true},
        {GL_LIGHT0, "light 0", true},
        {GL_COLOR_MATERIAL, "colour material", true},
        {GL_LIGHT1, "light 1", false},
        {GL_NORMALIZE, "normalize", false},
        {GL_RESCALE_NORMAL, "rescale", false},
        {GL_CULL_FACE, "cull face", false},
        {GL_BLEND, "blend", false},
        {GL_TEXTURE_2D, "texture", false},
        {GL_FOG, "fog", false},
        {GL_ALPHA_TEST, "alpha test", false},
    };
    for (const Cap &c : caps)
        EXPECT_EQ(glIsEnabled(c.cap) == GL_TRUE, c.on) << c.name;
    GLint twoSided = 1, shade = 0, colourMaterial = 0, face = 0;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &colourMaterial);
    glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face);
    EXPECT_EQ(twoSided, 0);
    EXPECT_EQ(shade, GL_SMOOTH);
    EXPECT_EQ(colourMaterial, GL_AMBIENT_AND_DIFFUSE);
    EXPECT_EQ(face, GL_FRONT);
}

TEST_F(ShellTest, LightStaysInEyeCoordinatesAcrossFrames) {
    Display();
    Reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    Display();
    GLfloat position[4], diffuse[4], ambient[4], cutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    // Given under the identity, never again under the camera.
    const GLfloat expectedPosition[4] = {25, 25, 25, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(position[i], expectedPosition[i]) << i;
    EXPECT_FLOAT_EQ(diffuse[0], 0.5f);
    EXPECT_FLOAT_EQ(ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(cutoff, 180.0f);
}

TEST_F(ShellTest, ReshapeGivesTheProjectionAndCamera) {
    const Matrix p = matrix(GL_PROJECTION_MATRIX);
    const float aspect = p[5] / p[0];
    const float near = p[14] / (p[10] - 1), far = p[14] / (p[10] + 1);
    const float fovy = 2 * std::atan(1 / p[5]) * 180 / static_cast<float>(M_PI);
    EXPECT_NEAR(fovy, 45.0f, 1e-3f);
    EXPECT_NEAR(near, 1.0f, 1e-4f);
    EXPECT_NEAR(far, 200.0f, 0.05f);
    const Matrix m = matrix(GL_MODELVIEW_MATRIX);
#if ROBOT_WITH_PANEL
    EXPECT_NEAR(aspect, 1.5f, 1e-5f);
    const auto eye = toEye(m, 2, 2, 25);
    const auto target = toEye(m, -5, 0, 0);
#else
    EXPECT_NEAR(aspect, 1.0f, 1e-5f);
    const auto eye = toEye(m, 2, 2, 15);
    const auto target = toEye(m, 0, 0, 0);
#endif
    for (float c : eye)
        EXPECT_NEAR(c, 0.0f, 1e-4f) << "the eye sits at the eye-space origin";
    EXPECT_NEAR(target[0], 0.0f, 1e-4f) << "the target is straight ahead";
    EXPECT_NEAR(target[1], 0.0f, 1e-4f);
    EXPECT_LT(target[2], 0.0f);
    GLint viewport[4], mode = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(viewport[2], WINDOW_WIDTH);
    EXPECT_EQ(viewport[3], WINDOW_HEIGHT);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(ShellTest, ReshapeTwiceWithOneSizeGivesIdenticalState) {
    glMatrixMode(GL_PROJECTION);
    glTranslatef(3, 3, 3); // whatever was there before is replaced
    Reshape(640, 480);
    const Matrix p1 = matrix(GL_PROJECTION_MATRIX), m1 = matrix(GL_MODELVIEW_MATRIX);
    Reshape(640, 480);
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), p1);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), m1);
}

TEST_F(ShellTest, ZeroHeightKeepsTheProjectionFinite) {
    Reshape(WINDOW_WIDTH, 0);
    for (float v : matrix(GL_PROJECTION_MATRIX))
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ShellTest, WiderWindowKeepsTheVerticalFieldOfView) {
    Reshape(1200, 600);
    const Matrix p = matrix(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(p[5] / p[0], 2.0f, 1e-5f);
    EXPECT_NEAR(2 * std::atan(1 / p[5]) * 180 / M_PI, 45.0, 1e-3);
}

TEST_F(ShellTest, DisplayLeavesTheCameraAlone) {
    const Matrix camera = matrix(GL_MODELVIEW_MATRIX);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    for (int i = 0; i < 5; ++i)
        Display();
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), camera);
    GLint depthAfter = 0, mode = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(depthAfter, depth);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

testsupport::Image frame() {
    Display();
    return windowPixels();
}

TEST_F(ShellTest, FrameShowsFloorFigureAndEmblem) {
    const auto image = frame();
    // Black sky above the horizon, the floor below, the figure in between.
    EXPECT_GT(countPixels(image, isFloorBlue), 10000);
    EXPECT_GT(countPixels(image, isFloorWhite), 10000);
    EXPECT_GT(countPixels(image, isFigureGreen), 1000);
    EXPECT_GT(countPixels(image, isEmblemRed), 20);
    EXPECT_GT(countPixels(image, isBlack, 0, 0, -1, 100), WINDOW_WIDTH * 90);
    EXPECT_EQ(countPixels(image, isBlack, 0, WINDOW_HEIGHT - 100), 0);
}

TEST_F(ShellTest, SuccessiveFramesDifferWhileTheFigureWalks) {
    const auto a = frame();
    const auto b = frame();
    EXPECT_GT(countDifferent(a, b, 10), 100);
    animation = 0;
    const auto c = frame();
    const auto d = frame();
    EXPECT_EQ(countDifferent(c, d, 0), 0);
}

// The colour a face of the figure shows, worked out from the light: the global ambient 0.2 and
// light 0's diffuse 0.5 shining from (1, 1, 1) in eye space, each times the figure's colour
// (0.5, 0.9, 0.5), which is the face's ambient and diffuse reflectance. normal is the face's
// normal as drawn in the figure frame; the camera's rotation takes it to eye space, and as
// nothing normalises it, a box squeezed across the face brightens it.
Rgb litColour(const Matrix &camera, const std::array<float, 3> &normal) {
    const float eye[3] = {camera[0] * normal[0] + camera[4] * normal[1] + camera[8] * normal[2],
                          camera[1] * normal[0] + camera[5] * normal[1] + camera[9] * normal[2],
                          camera[2] * normal[0] + camera[6] * normal[1] + camera[10] * normal[2]};
    const float diffuse = std::max(0.0f, (eye[0] + eye[1] + eye[2]) / std::sqrt(3.0f));
    auto channel = [&](float colour) {
        const float lit = std::min(1.0f, colour * (0.2f + 0.5f * diffuse));
        return static_cast<std::uint8_t>(std::lround(lit * 255));
    };
    return {channel(0.5f), channel(0.9f), channel(0.5f)};
}

// Faces read back from a drawn frame, in render mode, against the colours the lighting gives
// their normals: a wrong normal or a wrong colour shows. The figure stands at rest at the
// origin, facing the viewer.
TEST_F(ShellTest, FacesShowTheColoursTheLightGivesThem) {
    restPose();
    const Matrix camera = matrix(GL_MODELVIEW_MATRIX);
    const Matrix projection = matrix(GL_PROJECTION_MATRIX);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The torso's front: robot_panel's GLUT cube keeps its depth of 1, robot_plain's quads span
    // -1..1 and are halved, which doubles their normal's length.
    const float torsoDepth = ROBOT_WITH_PANEL ? 1.0f : 0.5f;
    struct Face {
        const char *name;
        std::array<double, 3> point; // on the face, clear of the emblem and of other pieces
        std::array<float, 3> normal; // as drawn, in the figure frame
    };
    const Face faces[] = {
        {"torso's front", {0.0, -0.6, 0.5}, {0.0f, 0.0f, 1.0f / torsoDepth}},
        {"+x upper leg's front", {0.75, -1.65, 0.225}, {0.0f, 0.0f, 1.0f / 0.45f}},
        {"+x upper arm's front", {0.7875, 0.5, 0.175}, {0.0f, 0.0f, 1.0f / 0.35f}},
    };
    const auto image = frame();
    ASSERT_FALSE(image.empty());
    for (const Face &face : faces) {
        GLdouble m[16], p[16], x = 0, y = 0, z = 0;
        std::copy(camera.begin(), camera.end(), m);
        std::copy(projection.begin(), projection.end(), p);
        gluProject(face.point[0], face.point[1], face.point[2], m, p, viewport, &x, &y, &z);
        const int column = static_cast<int>(x), row = viewport[3] - 1 - static_cast<int>(y);
        const Rgb expected = litColour(camera, face.normal);
        // llvmpipe rounds its lighting a little differently from this sum.
        EXPECT_TRUE(testsupport::near(image.at(column, row), expected, 2))
            << face.name << " at (" << column << ", " << row << ") shows " << image.at(column, row)
            << ", the light gives " << expected;
    }
}

#if ROBOT_WITH_PANEL
TEST_F(ShellTest, UntickedFloorLeavesOnlyTheFigureOnBlack) {
    drawFloor = 0;
    const auto image = frame();
    EXPECT_EQ(countPixels(image, isFloorBlue), 0);
    EXPECT_GT(countPixels(image, isFigureGreen), 1000);
    EXPECT_GT(countPixels(image, isBlack), WINDOW_WIDTH * WINDOW_HEIGHT * 8 / 10);
}

TEST_F(ShellTest, TimerRedrawsTheMainWindowWhenAnotherIsCurrent) {
    static int other = 0;
    if (other == 0) {
        other = glutCreateSubWindow(window, 0, 0, 50, 50);
        glutDisplayFunc([] {});
    }
    glutSetWindow(other);
    TimerFunc(1);
    EXPECT_EQ(glutGetWindow(), window);
    const int before = frames;
    EXPECT_TRUE(testsupport::pumpGlutEventsUntil([&] { return frames > before; }));
}
#endif

TEST_F(ShellTest, TimerTickArmsTheNextTickIn100Ms) {
    const auto before = testsupport::timerCalls().size();
    TimerFunc(1);
    const auto calls = testsupport::timerCalls();
    ASSERT_EQ(calls.size(), before + 1) << "a tick arms one timer";
    EXPECT_EQ(calls.back().ms, 100u);
    EXPECT_EQ(calls.back().callback, &TimerFunc);
}

// Counted in the timer's own ticks: a loaded machine runs a fixed span of the clock in fewer.
TEST_F(ShellTest, TimerKeepsFramesComingAboutTenASecond) {
    animation = 0; // a stopped gait does not stop the timer
    glutTimerFunc(FIRST_TICK_MS, TimerFunc, 1);
    auto ticks = [] {
        return testsupport::firedCount(testsupport::callsTo(testsupport::timerCalls(), &TimerFunc));
    };
    ASSERT_TRUE(testsupport::pumpGlutEventsUntil([&] { return ticks() >= 1; }))
        << "the first tick never came";
    const long ticksBefore = ticks();
    const int before = frames;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(testsupport::pumpGlutEventsUntil([&] { return ticks() >= ticksBefore + 20; },
                                                 std::chrono::seconds(60)))
        << "the timer stopped after " << ticks() - ticksBefore << " more ticks";
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A frame for every tick, and no tick sooner than 100 ms after the one before.
    EXPECT_GE(frames - before, 20) << "ticks that drew no frame";
    EXPECT_LE(frames - before, 25) << "frames besides the ticks' own";
    EXPECT_GE(elapsed, std::chrono::milliseconds(1900)) << "faster than ten ticks a second";
}

} // namespace
