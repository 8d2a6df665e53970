// The control panel of robot_panel: a GLUI sub-window on the main window's left
// edge whose controls are bound to the figure state.
#pragma once

#include <GL/glut.h> // an installed GLUI's header does not bring GLUT's in
#include <GL/glui.h>

// Handles of the panel's GLUI objects; null until buildControlPanel has run.
extern GLUI *glui;
extern GLUI_Rollout *moveRollout;
extern GLUI_Rollout *grooveRollout;
extern GLUI_Rotation *rotationControl;
extern GLUI_Translation *translationControl;
extern GLUI_Button *startStopButton;

// Builds the panel as a sub-window of mainWindow; called once by main.
void buildControlPanel();

// Action of the panel's buttons and depth check box: 0 = "Use Depth Buffer",
// 1 = start/stop, 2 = "Reset Object Transform".
void controlCallback(int id);
