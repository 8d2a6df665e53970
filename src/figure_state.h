// The figure state: every variable of the program, shared by all subsystems.
//
// Program-wide variables with static initial values, defined in animation.cpp.
// Angles are in degrees, distances in world units; flags are ints holding 0 or 1.
// Everything is touched only from GLUT callbacks on the one GLUT thread.
#pragma once

#include "build_variant.h"

// Gait, joints and selection (both programs).
extern float armSwing;         // upper-arm swing angle; moveRobot, reset (20)
extern float lowerArmSwing;    // arm band's lower limit, scales the forearm bend; reset (-20) only
extern float armSpeed;         // arm step per animated frame at speed 1; moveRobot flips its sign
extern float legSwing;         // upper-leg swing angle; moveRobot, reset (20)
extern float lowerLegSwingMax; // leg band's upper limit; reset (20) only
extern float lowerLegSwing;    // scale of the shin bend; reset (20) only
extern float legSpeed;         // leg step per animated frame at speed 1; moveRobot flips its sign
extern float forward;          // distance walked along the figure's z; moveRobot, reset (0)
extern int degree[9];          // joint offsets by picking name, set by dragging; slot 0 never drawn
extern int currentSelection;   // picking name being dragged, 0 to 8; selectObjects
extern int animation;          // 1 = the gait advances every frame; picking, start/stop, reset

extern const float FLOOR_HEIGHT; // y of the floor plane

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
#endif
