// Scene drawing: the articulated figure and the checkerboard floor.
#pragma once

#include <GL/gl.h>

// Draws the figure. Calls moveRobot first (one gait step), loads the picking names
// 1 to 8 before the limb segments when mode is GL_SELECT, and swaps the buffers
// when mode is GL_RENDER.
void drawRobot(GLenum mode);

// The eight limb-joint angles in degrees, indexed by picking name (slot 0 unused),
// from the current gait values and joint offsets.
void jointAngles(float angle[9]);

// Draws the 80 by 80 checkerboard of 5-unit squares at y = FLOOR_HEIGHT.
void drawGround();
