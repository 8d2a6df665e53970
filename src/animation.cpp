// Gait animation and the figure state it drives.
//
// The gait is frame-driven: drawRobot calls moveRobot once per call, in render
// and in selection mode alike, so every drawn frame and every pick is one step.
#include "animation.h"

#include "figure_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

float armSwing = 20.0f;
float lowerArmSwing = -20.0f;
float armSpeed = 5.0f;
float legSwing = 20.0f;
float lowerLegSwingMax = 20.0f;
float lowerLegSwing = 20.0f;
float legSpeed = 5.0f;
float forward = 0.0f;
int degree[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
int currentSelection = 0;
int animation = 1;

const float FLOOR_HEIGHT = -3.2f;

#if ROBOT_WITH_PANEL
int drawFloor = 1;
int useDepthBuffer = 1;
const float identityMatrix[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
float animationSpeed = 1.0f;
float rotationMatrix[16] = {}; // the rotation control makes it the identity when created
float translateXZ[2] = {0.0f, 0.0f};
float turnAngle = 0.0f;
int ignoreRotation = 0;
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
