// Gait animation and the figure state it drives.
//
// The gait is frame-driven: drawRobot calls moveRobot once per call, in render
// and in selection mode alike, so every drawn frame and every pick is one step.
#include "animation.h"

#include "figure_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

float armSwing = FIGURE_START.armSwing;
float lowerArmSwing = FIGURE_START.lowerArmSwing;
float armSpeed = FIGURE_START.armSpeed;
float legSwing = FIGURE_START.legSwing;
float lowerLegSwingMax = FIGURE_START.lowerLegSwingMax;
float lowerLegSwing = FIGURE_START.lowerLegSwing;
float legSpeed = FIGURE_START.legSpeed;
float forward = FIGURE_START.forward;
int degree[9] = {}; // FIGURE_START.degree in every slot
int currentSelection = FIGURE_START.currentSelection;
int animation = FIGURE_START.animation;
static_assert(FIGURE_START.degree == 0, "degree's definition fills every slot with 0");

const float FLOOR_HEIGHT = -3.2f;

#if ROBOT_WITH_PANEL
int drawFloor = PANEL_START.drawFloor;
int useDepthBuffer = PANEL_START.useDepthBuffer;
const float identityMatrix[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
float animationSpeed = PANEL_START.animationSpeed;
float rotationMatrix[16] = {}; // the rotation control makes it the identity when created
float translateXZ[2] = {PANEL_START.translateXZ[0], PANEL_START.translateXZ[1]};
float turnAngle = PANEL_START.turnAngle;
int ignoreRotation = PANEL_START.ignoreRotation;
int mainWindow = 0;
#endif

void moveRobot(float speedScale) {
#if ROBOT_WITH_PANEL
    // robot_plain has no panel, so it neither shifts nor turns the figure.
    glTranslatef(translateXZ[0], 0.0f, -translateXZ[1]);
    if (ignoreRotation == 0) {
        // Float rounding in the arcball can leave element 0 a hair outside [-1, 1];
        // acos would then give NaN and the figure would vanish for good.
        const float cosine = std::clamp(rotationMatrix[0], -1.0f, 1.0f);
        turnAngle = static_cast<float>(360.0 * std::acos(cosine));
        glRotatef(turnAngle, 0.0f, 1.0f, 0.0f);
    }
#endif

    if (animation != 0) {
        // Both tests look at the value before the step, so a swing overshoots its
        // band by up to one step before it turns back.
        if (armSwing < lowerArmSwing || armSwing > -lowerArmSwing)
            armSpeed = -armSpeed;
        armSwing = armSwing + armSpeed * speedScale;

        if (legSwing > lowerLegSwingMax || legSwing < -lowerLegSwingMax)
            legSpeed = -legSpeed;
        if (speedScale < 1.0f)
            legSwing = legSwing + legSpeed * speedScale;
        else
            legSwing = legSwing + legSpeed * speedScale * speedScale;

        forward = forward + 0.1 * speedScale * speedScale;
    }

    glTranslatef(0.0f, 0.0f, forward);
}
