// Gait animation: one gait step per call, and the figure's placement in the scene.
#pragma once

// Multiplies the figure's placement onto the current (modelview) matrix and, while
// `animation` is set, advances the gait by one step scaled by speedScale.
void moveRobot(float speedScale);
