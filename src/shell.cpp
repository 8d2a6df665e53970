// Application shell: lighting, projection, camera, the frame timer and the display.
//
// The light is given once, while the modelview matrix is still the identity (Init
// runs before GLUT's first reshape), so it stays fixed relative to the viewer.
#include "shell.h"

#include "figure_state.h"
#include "scene.h"

#include <GL/glut.h>

void Init() {
    GLfloat ambientLight[] = {0.2f, 0.2f, 0.2f, 1.0f};
    GLfloat diffuseLight[] = {0.5f, 0.5f, 0.5f, 1.0f};
    GLfloat lightPos[] = {25.0f, 25.0f, 25.0f, 0.0f}; // w = 0: directional
    GLfloat spotDir[] = {0.0f, 0.0f, 0.0f, 0.0f};

    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLight);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuseLight);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDir);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void Reshape(int Width, int Height) {
    // A minimised window may report a height of 0; nothing is visible then, but the
    // aspect must stay finite.
    const int aspectHeight = Height > 0 ? Height : 1;

    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(CAMERA.fieldOfView,
                   static_cast<AspectType>(Width) / static_cast<AspectType>(aspectHeight),
                   CAMERA.nearPlane, CAMERA.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(CAMERA.eye.x, CAMERA.eye.y, CAMERA.eye.z, CAMERA.centre.x, CAMERA.centre.y,
              CAMERA.centre.z, 0.0, 1.0, 0.0);
}

void Display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    {
#if ROBOT_WITH_PANEL
        if (drawFloor)
            drawGround();
#else
        drawGround(); // robot_plain cannot switch the floor off
#endif
    }
    glPopMatrix();
    drawRobot(GL_RENDER);
}

void TimerFunc(int /*value*/) {
    // GLUT may still run a tick that was due when the window was closed, before its loop
    // returns. Every window of the program ends with the main window, so then none is current:
    // there is nothing to redraw and no next tick to arm.
    if (glutGetWindow() == 0)
        return;
#if ROBOT_WITH_PANEL
    // A timer belongs to no window: once the user has worked the panel, its
    // sub-window is current, and a plain redisplay would redraw only the panel.
    if (glutGetWindow() != mainWindow)
        glutSetWindow(mainWindow);
#endif
    glutPostRedisplay();
    glutTimerFunc(TICK_MS, TimerFunc, 1);
}
