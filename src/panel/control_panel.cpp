// The control panel: its construction, in a fixed order, and its actions.
//
// GLUI writes the live variables directly while the user works a control; the
// program reads them on the next frame and never writes its own changes back into
// the controls (after a reset "Translate XZ" keeps its last value).
#include "control_panel.h"

#include "../figure_state.h"

#include <cstdlib>
#include <cstring>

GLUI *glui = nullptr;
GLUI_Rollout *moveRollout = nullptr;
GLUI_Rollout *grooveRollout = nullptr;
GLUI_Rotation *rotationControl = nullptr;
GLUI_Translation *translationControl = nullptr;
GLUI_Button *startStopButton = nullptr;

namespace {
enum ControlId { DEPTH_BUFFER_ID = 0, START_STOP_ID = 1, RESET_ID = 2 };
}

// The reset hands armSwing's start value on to the three after it, one to the next.
static_assert(FIGURE_START.legSwing == FIGURE_START.armSwing &&
                  FIGURE_START.lowerLegSwingMax == FIGURE_START.armSwing &&
                  FIGURE_START.lowerLegSwing == FIGURE_START.armSwing,
              "the reset gives legSwing, lowerLegSwingMax and lowerLegSwing armSwing's value");

void buildControlPanel() {
    glui = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_LEFT);
    translateXZ[0] = PANEL_START.translateXZ[0];
    translateXZ[1] = PANEL_START.translateXZ[1];

    glui->add_button("Quit", 0, exit);
    glui->add_statictext("");

    moveRollout = glui->add_rollout("Move It!", 1);
    GLUI_Panel *transformPanel = glui->add_panel_to_panel(moveRollout, "", GLUI_PANEL_NONE);
    rotationControl =
        glui->add_rotation_to_panel(transformPanel, "Rotation", rotationMatrix, -1, GLUI_CB());
    rotationControl->reset();
    glui->add_column_to_panel(transformPanel, 0);
    translationControl = glui->add_translation_to_panel(
        transformPanel, "Translate XZ", GLUI_TRANSLATION_XY, translateXZ, -1, GLUI_CB());
    glui->add_column_to_panel(transformPanel, 0);
    translationControl->scale_factor = 0.1f; // ten pixels of drag move the figure one unit
    glui->add_button_to_panel(moveRollout, "Reset Object Transform", RESET_ID, controlCallback);

    glui->add_statictext("");
    grooveRollout = glui->add_rollout("Groove It!", 1);
    startStopButton =
        glui->add_button_to_panel(grooveRollout, "Stop", START_STOP_ID, controlCallback);
    GLUI_Spinner *speedSpinner = glui->add_spinner_to_panel(
        grooveRollout, "Speed", GLUI_SPINNER_FLOAT, &animationSpeed, -1, GLUI_CB());
    speedSpinner->set_float_limits(0.5f, 2.5f, GLUI_LIMIT_CLAMP);

    glui->add_checkbox("Draw Floor", &drawFloor, -1, GLUI_CB());
    glui->add_checkbox("Use Depth Buffer", &useDepthBuffer, DEPTH_BUFFER_ID, controlCallback);

    glui->set_main_gfx_window(mainWindow);
}

void controlCallback(int id) {
    switch (id) {
    case DEPTH_BUFFER_ID:
        if (useDepthBuffer)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        break;
    case START_STOP_ID:
        if (animation == 1) {
            animation = 0;
            startStopButton->set_name("Start");
        } else {
            ignoreRotation = 0; // starting again makes the arcball turn the figure
            animation = 1;
            startStopButton->set_name("Stop");
        }
        break;
    case RESET_ID:
        // Back to the start pose and place, stopped, the arcball's turn ignored until Start.
        // Kept as they are: armSpeed and legSpeed, whose signs are the swings' directions, so
        // the gait resumes the way it was going; animationSpeed, drawFloor and useDepthBuffer
        // (and with it the depth test), the live values of controls that the program never
        // writes back to, so the panel still shows them; currentSelection, which the mouse
        // owns; and turnAngle, which is not applied while ignoreRotation is set.
        //
        // Running the stop action from a running state always stops the gait and
        // relabels the button, whatever the state before.
        if (animation == 0)
            animation = 1;
        controlCallback(START_STOP_ID);
        for (int &offset : degree)
            offset = FIGURE_START.degree;
        ignoreRotation = 1;
        forward = FIGURE_START.forward;
        std::memcpy(rotationMatrix, identityMatrix, sizeof rotationMatrix);
        armSwing = FIGURE_START.armSwing;
        legSwing = armSwing;
        lowerLegSwingMax = legSwing;
        lowerLegSwing = lowerLegSwingMax;
        rotationControl->reset();
        translateXZ[0] = PANEL_START.translateXZ[0];
        translateXZ[1] = PANEL_START.translateXZ[1];
        lowerArmSwing = FIGURE_START.lowerArmSwing;
        break;
    default:
        break;
    }
    glutPostRedisplay();
}
