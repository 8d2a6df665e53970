// ROBOT! -- an articulated figure of boxes walking above a checkerboard floor.
//
// Mouse: press the left button on a limb segment to pick it (the gait freezes),
// then drag to bend its joint; the joint's offset in degrees is the cursor's
// distance in pixels from the window's top-left corner. robot_plain restarts the
// gait on the release; robot_panel keeps it stopped until "Start" is pressed.
// The main window takes no keyboard input (robot_panel's panel does, through GLUI).
#include "build_variant.h"
#include "figure_state.h"
#include "interaction.h"
#include "shell.h"
#if ROBOT_WITH_PANEL
#include "panel/control_panel.h"
#endif

#include <GL/freeglut.h>

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitWindowPosition(100, 100);
#if ROBOT_WITH_PANEL
    mainWindow = glutCreateWindow("ROBOT!");
#else
    glutCreateWindow("ROBOT!");
#endif
    // Closing the window returns from the loop, so the process ends with status 0.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

    Init();
    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMouseFunc(selectObjects);
    glutMotionFunc(motion);
    glutTimerFunc(FIRST_TICK_MS, TimerFunc, 1);

#if ROBOT_WITH_PANEL
    buildControlPanel();
#endif

    glutMainLoop();
    return 0;
}
