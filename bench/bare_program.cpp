// The program with nothing of its own: the same window, start-up state, reshape and timer,
// and a display callback that issues only the frame's GL calls (bareFrame). robot_measure runs
// it beside the real program; the difference in CPU time per frame is the program's own work,
// and in the panel build also the idle panel's.
#include "bare_frame.h"

#include "build_variant.h"
#include "shell.h"

#include <GL/freeglut.h>

namespace {

int frames = 0;

// The program's figure walks 0.1 units a frame; this one does too, so both show the same
// pictures over a run.
void display() {
    bareFrame(0.1f * static_cast<float>(frames));
    ++frames;
}

void tick(int /*value*/) {
    glutPostRedisplay();
    glutTimerFunc(TICK_MS, tick, 1);
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("ROBOT!"); // the title robot_measure looks for
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

    Init();
    glutDisplayFunc(display);
    glutReshapeFunc(Reshape);
    glutTimerFunc(FIRST_TICK_MS, tick, 1);

    glutMainLoop();
    return 0;
}
