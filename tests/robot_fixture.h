// Fixtures for in-process tests of the program's own functions: a real GLUT
// window on the private X server, the figure state back at its initial values
// before every test, and a capture of drawn geometry through GL feedback mode.
#pragma once

#include "figure_state.h"
#include "testsupport/image.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

// The figure state's scalars by name: those of both programs, and robot_panel's live variables
// of its controls.
#define FIGURE_SCALARS(X)                                                                          \
    X(armSwing)                                                                                    \
    X(lowerArmSwing)                                                                               \
    X(armSpeed)                                                                                    \
    X(legSwing)                                                                                    \
    X(lowerLegSwingMax)                                                                            \
    X(lowerLegSwing)                                                                               \
    X(legSpeed)                                                                                    \
    X(forward)                                                                                     \
    X(currentSelection)                                                                            \
    X(animation)
#define PANEL_LIVE_SCALARS(X)                                                                      \
    X(drawFloor)                                                                                   \
    X(useDepthBuffer)                                                                              \
    X(animationSpeed)                                                                              \
    X(turnAngle)                                                                                   \
    X(ignoreRotation)

// Puts every variable of the figure state back to its initial value, with the
// panel's live variables as they are once the panel is built.
void resetFigureState();

// Sets the gait so that every joint angle is 0 and freezes it (no step is taken).
void restPose();

// One window per test process, shared by the tests of a suite.
class RobotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    static int window;
};

// What the test window shows on the screen now (XGetImage), once everything GL
// has been asked to do has reached the X server.
testsupport::Image windowPixels();

using Vec3 = std::array<float, 3>;

struct Box {
    Vec3 min, max;
    Vec3 centre() const;
    Vec3 extent() const;
};

struct Polygon {
    std::vector<Vec3> vertices;  // world coordinates (the capture's modelview is identity)
    std::array<float, 4> colour; // as drawn (lighting off during the capture)
};

struct Capture {
    std::vector<Polygon> polygons;
    std::vector<Polygon> lines;      // line segments, two vertices each
    std::vector<std::size_t> strips; // where in lines each run of connected segments starts
};

// Runs draw in feedback mode with identity modelview and an orthographic volume
// of +-halfExtent on every axis, mapping window coordinates back to world ones.
Capture captureGeometry(const std::function<void()> &draw, float halfExtent = 10.0f);

// The bounding box of the polygons (or line segments) from first to last.
Box boundsOf(const std::vector<Polygon> &polygons, std::size_t first = 0,
             std::size_t last = static_cast<std::size_t>(-1));

// A selection pass of drawRobot(GL_SELECT) under the current projection, with
// name 0 pushed as selectObjects does; returns the number of hit records.
GLint selectionPass();

// Groups consecutive polygons into the faces of solid boxes (six faces each, a
// face being one quad or the triangles a quad was split into) and returns their
// bounding boxes in drawing order.
std::vector<Box> boxesOf(const Capture &capture);
