// The two programs built from these sources, and the one table of what sets them apart.
//
// ROBOT_WITH_PANEL is set by the build: 1 for robot_panel, 0 for robot_plain. Each row below
// holds robot_panel's value, then robot_plain's; the code reads the rows, and where the two
// behave differently it tests a row with `if constexpr`. `#if ROBOT_WITH_PANEL` is left for
// what robot_panel alone has: the panel, its live variables and the code that reads them.
#pragma once

#include <type_traits>

#ifndef ROBOT_WITH_PANEL
#error "ROBOT_WITH_PANEL must be defined to 0 or 1 by the build"
#endif

struct Vec3f {
    float x, y, z;
};
struct Vec3d {
    double x, y, z;
};

constexpr bool WITH_PANEL = ROBOT_WITH_PANEL != 0;

template <typename T> constexpr T panelOrPlain(T panel, T plain) {
    return WITH_PANEL ? panel : plain;
}

// clang-format off

// The main window's size when it opens: robot_panel leaves room for its panel on the left.
constexpr int WINDOW_WIDTH  = panelOrPlain(900, 600);
constexpr int WINDOW_HEIGHT = panelOrPlain(600, 600);

// The camera, +y up: its eye and the point it looks at, the vertical field of view in degrees,
// and the near and far planes. robot_panel looks left of the figure, which puts the figure right
// of centre, clear of the panel; both programs see through the same lens. A pick projects with a
// nearer near plane than the display (Reshape puts the display's back after it); its field of
// view and far plane are the display's, so that it covers what is shown.
struct Camera {
    Vec3d eye, centre;
    double fieldOfView, nearPlane, pickNearPlane, farPlane;
};
constexpr Camera CAMERA = panelOrPlain(
    Camera{{2.0, 2.0, 25.0}, {-5.0, 0.0, 0.0}, 45.0, 1.0, 0.1, 200.0},
    Camera{{2.0, 2.0, 15.0}, { 0.0, 0.0, 0.0}, 45.0, 1.0, 0.1, 200.0});

// The type in which Reshape divides the window's width by its height for the aspect.
using AspectType = std::conditional_t<WITH_PANEL, double, float>;

// How the -x leg hangs (its row of the limb table): robot_plain hangs it from the torso's
// centre height (y = 0) instead of its bottom, so it swings about a point 1 higher; at rest it
// sits where robot_panel's does.
constexpr Vec3f MINUS_X_LEG_PIVOT        = panelOrPlain(Vec3f{-0.75f, -1.0f,  0.0f}, Vec3f{-0.75f,  0.0f,  0.0f});
constexpr Vec3f MINUS_X_LEG_UPPER_OFFSET = panelOrPlain(Vec3f{ 0.0f,  -0.65f, 0.0f}, Vec3f{ 0.0f,  -1.65f, 0.0f});
constexpr Vec3f MINUS_X_LEG_JOINT_STEP   = panelOrPlain(Vec3f{ 0.0f,  -1.0f,  0.0f}, Vec3f{ 0.0f,  -2.0f,  0.0f});

// The torso: robot_panel scales a GLUT cube to 1 by 2 by 1; robot_plain draws six quads
// spanning -1..1 and scales them by half across, to the same box.
constexpr bool QUAD_TORSO = panelOrPlain(false, true);

// robot_plain's selection pass also draws a unit cube inside the torso under name 1, so a
// press on the torso's middle picks the +x upper arm; robot_panel's draws only the figure.
constexpr bool PICK_CUBE = panelOrPlain(false, true);

// A mouse event other than a left press: robot_plain restarts the gait and keeps the
// selection, so a later drag bends the segment picked last; robot_panel clears the selection
// and leaves the gait to its start button.
constexpr bool RELEASE_RESTARTS_GAIT = panelOrPlain(false, true);

// clang-format on
