// The GL calls one frame of the program must make, and nothing else: the yardstick for the
// program's own work per frame.
#pragma once

// Clears, draws the 6400 floor quads and the figure of boxes with the same immediate-mode calls
// in the same order as Display, then swaps. Only the walked distance varies (it moves the
// figure across the screen as the program's does); the joint angles are literals. Built once per
// program with its ROBOT_WITH_PANEL, so the torso and the panel's placement calls match.
void bareFrame(float walked);
