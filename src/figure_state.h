// The figure state: every variable of the program, shared by all subsystems.
//
// Program-wide variables, defined in animation.cpp with the start values of FIGURE_START and
// PANEL_START below, the one place those values are written. Angles are in degrees, distances
// in world units; flags are ints holding 0 or 1. Everything is touched only from GLUT
// callbacks on the one GLUT thread.
#pragma once

#include "build_variant.h"

// Gait, joints and selection (both programs).
extern float armSwing;         // upper-arm swing angle; moveRobot, reset
extern float lowerArmSwing;    // arm band's lower limit, scales the forearm bend; reset only
extern float armSpeed;         // arm step per animated frame at speed 1; moveRobot flips its sign
extern float legSwing;         // upper-leg swing angle; moveRobot, reset
extern float lowerLegSwingMax; // leg band's upper limit; reset only
extern float lowerLegSwing;    // scale of the shin bend; reset only
extern float legSpeed;         // leg step per animated frame at speed 1; moveRobot flips its sign
extern float forward;          // distance walked along the figure's z; moveRobot, reset
extern int degree[9];          // joint offsets by picking name, set by dragging; slot 0 never drawn
extern int currentSelection;   // picking name being dragged, 0 to 8; selectObjects
extern int animation;          // 1 = the gait advances every frame; picking, start/stop, reset

extern const float FLOOR_HEIGHT; // y of the floor plane

// The start values of the variables above, by their names. The definitions take them, the
// reset puts the pose and place back to them, and the tests restore them between tests.
struct FigureStart {
    float armSwing = 20.0f;
    float lowerArmSwing = -20.0f;
    float armSpeed = 5.0f;
    float legSwing = 20.0f;
    float lowerLegSwingMax = 20.0f;
    float lowerLegSwing = 20.0f;
    float legSpeed = 5.0f;
    float forward = 0.0f;
    int degree = 0; // in every slot
    int currentSelection = 0;
    int animation = 1;
};
constexpr FigureStart FIGURE_START = {};

#if ROBOT_WITH_PANEL
// Control panel variables (robot_panel only; robot_plain has none of these).
extern int drawFloor;                  // live value of "Draw Floor"; read by Display
extern int useDepthBuffer;             // live value of "Use Depth Buffer"; read by controlCallback
extern const float identityMatrix[16]; // copied into rotationMatrix on reset
extern float animationSpeed;           // live value of "Speed", 0.5 to 2.5; the gait's speed scale
extern float rotationMatrix[16];       // live value of the "Rotation" arcball, column-major
extern float translateXZ[2];           // live value of "Translate XZ": x, and minus z
extern float turnAngle;    // turn about y, recomputed by moveRobot unless ignoreRotation
extern int ignoreRotation; // 1 = the arcball's turn is not applied (after a reset)
extern int mainWindow;     // GLUT id of the main window; set by main

// The start values of the panel's variables, as FIGURE_START's. rotationMatrix starts all
// zero and becomes the identity when the arcball is built; mainWindow is set by main.
struct PanelStart {
    int drawFloor = 1;
    int useDepthBuffer = 1;
    float animationSpeed = 1.0f;
    float translateXZ[2] = {0.0f, 0.0f};
    float turnAngle = 0.0f;
    int ignoreRotation = 0;
};
constexpr PanelStart PANEL_START = {};
#endif
