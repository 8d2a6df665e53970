// A frame as a program with no state would issue it: every call inline, every number a literal.
//
// It repeats the structure of scene.cpp on purpose. Comparing Display with this tells what the
// program spends beyond the calls themselves (the gait step, the joint formulas, the limb
// table); keep the two in step when the figure's calls change.
#include "bare_frame.h"

#include "build_variant.h"

#include <GL/glut.h>

namespace {

// Draws two cubes hung from one pivot. The lower segment is placed after the upper's rotation, so
// it swings with it. Its own bend is the literal below, so upper = 20 leaves it at 20 - 10 = 10
// degrees.
void bareLimb(float pivotX, float pivotY, float upper, float jointY, float w, float offsetX,
              float upperY, float lowerY) {
    glPushMatrix();
    {
        glTranslatef(pivotX, pivotY, 0.0f);
        glRotatef(upper, 1.0f, 0.0f, 0.0f);
        // The inner push keeps the upper cube's scale and offset away from the lower one, which
        // would otherwise be scaled by w twice.
        glPushMatrix();
        {
            glScalef(w, 1.0f, w);
            // Issued after the scale, so offsetX counts in units of w: 2.25 * 0.35 puts the arm
            // 0.7875 from the centre. The y scale is 1, so upperY is unscaled.
            glTranslatef(offsetX, upperY, 0.0f);
            glutSolidCube(1.0);
        }
        glPopMatrix();
        glTranslatef(0.0f, jointY, 0.0f);
        glRotatef(-10.0f, 1.0f, 0.0f, 0.0f);
        glScalef(w, 1.0f, w);
        glTranslatef(offsetX, lowerY, 0.0f);
        glutSolidCube(1.0);
    }
    glPopMatrix();
}

} // namespace

// Draws into the current window with the matrices already in force. Pushes and pops balance, so
// the modelview matrix comes back unchanged, but colour and line width stay set.
void bareFrame(float walked) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glPushMatrix();
    {
        bool blue = true;
        for (int x = -200; x < 200; x += 5) {
            for (int z = -200; z < 200; z += 5) {
                glColor3f(1.0f, 1.0f, 1.0f);
                // A blue tile gets two colour calls, white first. Folding them into one would
                // change the number of calls being timed.
                if (blue)
                    glColor3f(0.2f, 0.2f, 1.0f);
                glBegin(GL_QUADS);
                {
                    glNormal3d(0.0, 1.0, 0.0);
                    glVertex3f(x, -3.2f, z);
                    glVertex3f(x, -3.2f, z + 5);
                    glVertex3f(x + 5, -3.2f, z + 5);
                    glVertex3f(x + 5, -3.2f, z);
                }
                glEnd();
                blue = !blue;
            }
            // Each column has 80 tiles, an even number, so blue ends it as it began. This extra
            // flip offsets the next column and makes a checkerboard instead of stripes.
            blue = !blue;
        }
    }
    glPopMatrix();

    glPushMatrix();
    {
#if ROBOT_WITH_PANEL
        // Both calls leave the matrix as it is; they are here for their cost, as the panel's
        // placement at rest.
        glTranslatef(0.0f, 0.0f, 0.0f);
        glRotatef(0.0f, 0.0f, 1.0f, 0.0f);
#endif
        // An absolute distance: the closing pop discards it, so nothing accumulates between
        // frames.
        glTranslatef(0.0f, 0.0f, walked);

        glPushMatrix();
        {
            glColor3f(0.5f, 0.9f, 0.5f);
#if ROBOT_WITH_PANEL
            glScalef(1.0f, 2.0f, 1.0f);
            glutSolidCube(1.0);
#else
            // The corners lie at ±1, so half the scale gives the same 1 x 2 x 1 box as the unit
            // cube in the other branch.
            glScalef(0.5f, 1.0f, 0.5f);
            glBegin(GL_QUADS);
            {
                static const float corner[6][4][3] = {
                    {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},
                    {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}},
                    {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}},
                    {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
                    {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}},
                    {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}},
                };
                // Indexed by face like corner, so the rows of both tables must keep the same
                // order.
                static const double normal[6][3] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                                    {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
                for (int face = 0; face < 6; ++face) {
                    glNormal3d(normal[face][0], normal[face][1], normal[face][2]);
                    for (const auto &c : corner[face])
                        glVertex3f(c[0], c[1], c[2]);
                }
            }
            glEnd();
#endif
        }
        glPopMatrix();

        glPushMatrix();
        {
            glScalef(0.5f, 0.5f, 0.5f);
            // Halved by the scale: z = 0.55, just in front of the torso's face at 0.5, so the
            // lines are not lost in it.
            glTranslatef(-0.8f, 0.4f, 1.1f);
            glLineWidth(3.0f);
            glColor3f(1.0f, 0.0f, 0.0f);
            glBegin(GL_LINE_STRIP);
            {
                glVertex2f(0.0f, 0.0f);
                glVertex2f(0.4f, 0.0f);
                glVertex2f(0.4f, 0.5f);
                glVertex2f(0.8f, 0.5f);
                glVertex2f(0.8f, 1.0f);
                glVertex2f(1.0f, 1.0f);
            }
            glEnd();
            glTranslatef(0.5f, -0.7f, 0.0f);
            glBegin(GL_LINE_STRIP);
            {
                glVertex2d(0.5, 0.0);
                glVertex2d(1.0, 0.5);
                glVertex2d(0.5, 1.0);
                glVertex2d(0.0, 0.5);
                glVertex2d(0.5, 0.0);
                glVertex2d(0.5, 0.3);
                glVertex2d(0.7, 0.5);
            }
            glEnd();
        }
        glPopMatrix();

        // glPopMatrix restores only the matrix, so the red of the lines would otherwise carry over
        // to the head and limbs.
        glColor3f(0.5f, 0.9f, 0.5f);
        glPushMatrix();
        {
            glTranslatef(0.0f, 1.5f, 0.0f);
            glutSolidCube(0.65);
        }
        glPopMatrix();

        // clang-format off
        //       pivot x  pivot y  upper    joint y  w      offset x  upper y  lower y
        bareLimb( 0.0f,    1.0f,   -20.0f,  -1.0f,   0.35f,  2.25f,   -0.5f,   -0.55f);
        bareLimb( 0.0f,    1.0f,    20.0f,  -1.0f,   0.35f, -2.25f,   -0.5f,   -0.55f);
        bareLimb( 0.75f,  -1.0f,    20.0f,  -1.0f,   0.45f,  0.0f,    -0.65f,  -0.65f);
#if ROBOT_WITH_PANEL
        bareLimb(-0.75f,  -1.0f,   -20.0f,  -1.0f,   0.45f,  0.0f,    -0.65f,  -0.65f);
#else
        // Unrotated, this matches the other leg's heights (0 - 1.65 = -1 - 0.65), but the leg
        // swings about the torso's centre height.
        bareLimb(-0.75f,   0.0f,   -20.0f,  -2.0f,   0.45f,  0.0f,    -1.65f,  -0.65f);
#endif
        // clang-format on
    }
    glPopMatrix();

    glutSwapBuffers();
}
