// Interaction: picking a limb segment with the left button and bending its joint
// by dragging.
#pragma once

#include <GL/gl.h>

// GLUT mouse callback: a left press runs a selection pass at the cursor.
void selectObjects(int button, int state, int x, int y);

// Takes the last name of the last hit record into currentSelection.
void processHits(GLint hits, const GLuint buffer[]);

// GLUT motion callback: the cursor's distance from the top-left corner, in whole
// pixels, becomes the joint offset (degrees) of the selected segment.
void motion(int x, int y);

// Truncated distance of (x, y) from the origin, exact for every int pair.
int pixelDistance(int x, int y);
