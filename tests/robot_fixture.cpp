#include "robot_fixture.h"

#include "scene.h"

#include "testsupport/glut.h"
#include "testsupport/xsession.h"

#include <GL/glx.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <GL/glut.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {
constexpr const char *WINDOW_TITLE = "robot test";
}

testsupport::Image windowPixels() {
    // A connection per call: one kept in a static would outlive the server.
    testsupport::XSession x;
    const auto window = x.findWindow(WINDOW_TITLE);
    if (!window)
        return {};
    glFinish();
    XSync(glXGetCurrentDisplay(), False);
    return x.grab(*window);
}

void resetFigureState() {
    armSwing = FIGURE_START.armSwing;
    lowerArmSwing = FIGURE_START.lowerArmSwing;
    armSpeed = FIGURE_START.armSpeed;
    legSwing = FIGURE_START.legSwing;
    lowerLegSwingMax = FIGURE_START.lowerLegSwingMax;
    lowerLegSwing = FIGURE_START.lowerLegSwing;
    legSpeed = FIGURE_START.legSpeed;
    forward = FIGURE_START.forward;
    std::fill(std::begin(degree), std::end(degree), FIGURE_START.degree);
    currentSelection = FIGURE_START.currentSelection;
    animation = FIGURE_START.animation;
#if ROBOT_WITH_PANEL
    drawFloor = PANEL_START.drawFloor;
    useDepthBuffer = PANEL_START.useDepthBuffer;
    animationSpeed = PANEL_START.animationSpeed;
    std::memcpy(rotationMatrix, identityMatrix, sizeof rotationMatrix); // as the arcball leaves it
    std::copy(std::begin(PANEL_START.translateXZ), std::end(PANEL_START.translateXZ),
              std::begin(translateXZ));
    turnAngle = PANEL_START.turnAngle;
    ignoreRotation = PANEL_START.ignoreRotation;
#endif
}

void restPose() {
    armSwing = 0.0f;
    lowerArmSwing = 0.0f;
    legSwing = 0.0f;
    animation = 0;
}

int RobotTest::window = 0;

void RobotTest::SetUpTestSuite() {
    if (window == 0) {
        window = testsupport::createGlutWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
#if ROBOT_WITH_PANEL
        mainWindow = window;
#endif
    }
}

void RobotTest::SetUp() {
    glutSetWindow(window);
    resetFigureState();
}

Vec3 Box::centre() const {
    return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

Vec3 Box::extent() const {
    return {max[0] - min[0], max[1] - min[1], max[2] - min[2]};
}

Capture captureGeometry(const std::function<void()> &draw, float halfExtent) {
    // Window coordinates of the volume: x_w = x + E, y_w = y + E, depth = (1 - z / E) / 2.
    const int size = static_cast<int>(2 * halfExtent);
    std::vector<GLfloat> buffer(4 << 20);

    glPushAttrib(GL_VIEWPORT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-halfExtent, halfExtent, -halfExtent, halfExtent, -halfExtent, halfExtent);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    GLint used = 0;
    {
        // Mesa up to 23.1.1 keeps for good each vertex buffer that a draw in feedback mode
        // reads, the fault that the program's selection pass steers clear of; the floor's
        // vertices fill more than one. The program never draws in feedback mode: what the
        // capture loses is no leak of the program's, and the leak check leaves it out.
#if defined(__SANITIZE_ADDRESS__)
        const __lsan::ScopedDisabler captureNotChecked;
#endif
        glRenderMode(GL_FEEDBACK);
        draw();
        used = glRenderMode(GL_RENDER);
    }

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    EXPECT_GE(used, 0) << "feedback buffer overflowed";
    Capture capture;
    auto vertex = [&](GLint &i, std::array<float, 4> &colour) {
        Vec3 v = {buffer[i] - halfExtent, buffer[i + 1] - halfExtent,
                  halfExtent * (1 - 2 * buffer[i + 2])};
        colour = {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]};
        i += 7;
        return v;
    };
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[i++]);
        std::array<float, 4> colour{};
        if (token == GL_POLYGON_TOKEN) {
            const auto n = static_cast<int>(buffer[i++]);
            Polygon polygon;
            for (int k = 0; k < n; ++k)
                polygon.vertices.push_back(vertex(i, colour));
            polygon.colour = colour;
            capture.polygons.push_back(polygon);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            Polygon line;
            line.vertices.push_back(vertex(i, colour));
            line.vertices.push_back(vertex(i, colour));
            // Mesa does not reset the stipple (GL_LINE_RESET_TOKEN) at every strip: a strip
            // starts wherever a segment does not go on from the end of the one before.
            if (capture.lines.empty() || capture.lines.back().vertices[1] != line.vertices[0])
                capture.strips.push_back(capture.lines.size());
            line.colour = colour;
            capture.lines.push_back(line);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            vertex(i, colour);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return capture;
}

Box boundsOf(const std::vector<Polygon> &polygons, std::size_t first, std::size_t last) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Box box{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (std::size_t p = first; p < std::min(last, polygons.size()); ++p)
        for (const Vec3 &v : polygons[p].vertices)
            for (int a = 0; a < 3; ++a) {
                box.min[a] = std::min(box.min[a], v[a]);
                box.max[a] = std::max(box.max[a], v[a]);
            }
    return box;
}

GLint selectionPass() {
    GLuint buffer[512];
    glSelectBuffer(512, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    drawRobot(GL_SELECT);
    return glRenderMode(GL_RENDER);
}

std::vector<Box> boxesOf(const Capture &capture) {
    // A quad comes back either whole or as two triangles; find out which from the
    // first polygon.
    const std::size_t perFace =
        capture.polygons.empty() || capture.polygons.front().vertices.size() == 4 ? 1 : 2;
    const std::size_t perBox = 6 * perFace;
    std::vector<Box> boxes;
    for (std::size_t start = 0; start + perBox <= capture.polygons.size(); start += perBox)
        boxes.push_back(boundsOf(capture.polygons, start, start + perBox));
    return boxes;
}
