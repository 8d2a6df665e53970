// Scene drawing: the figure of boxes and the floor, in immediate mode every frame.
//
// The figure frame, after moveRobot's placement: origin at the torso centre, +y up,
// the chest facing +z (the walking direction), +x the figure's left. Joint
// rotations are about x; a positive angle swings a hanging segment backwards.
#include "scene.h"

#include "animation.h"
#include "figure_state.h"

#include <GL/glut.h>

#include <cmath>

namespace {

// One limb: an upper segment turning about the pivot, a lower one turning about
// the joint after it, each a cube scaled to w by 1 by w.
struct Limb {
    GLuint upperName, lowerName;
    Vec3f pivot;
    float w;
    Vec3f upperOffset;
    Vec3f jointStep;
    Vec3f lowerOffset;
};

// clang-format off
//                     names  pivot                w       upper offset           joint step           lower offset
const Limb plusXArm  = {1, 2, { 0.0f,  1.0f, 0.0f}, 0.35f, { 2.25f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, { 2.25f, -0.55f, 0.0f}};
const Limb minusXArm = {3, 4, { 0.0f,  1.0f, 0.0f}, 0.35f, {-2.25f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, {-2.25f, -0.55f, 0.0f}};
const Limb plusXLeg  = {5, 6, { 0.75f, -1.0f, 0.0f}, 0.45f, { 0.0f, -0.65f, 0.0f}, {0.0f, -1.0f, 0.0f}, { 0.0f,  -0.65f, 0.0f}};
// The -x leg hangs differently in the two programs (build_variant.h).
const Limb minusXLeg = {7, 8, MINUS_X_LEG_PIVOT,     0.45f, MINUS_X_LEG_UPPER_OFFSET, MINUS_X_LEG_JOINT_STEP, { 0.0f,  -0.65f, 0.0f}};
// clang-format on

void drawLimb(const Limb &limb, float upperAngle, float lowerAngle, GLenum mode) {
    glPushMatrix();
    {
        if (mode == GL_SELECT)
            glLoadName(limb.upperName);
        if constexpr (PICK_CUBE) {
            if (mode == GL_SELECT && limb.upperName == 1) {
                glutSolidCube(1.0);
                glFlush();
            }
        }
        glTranslatef(limb.pivot.x, limb.pivot.y, limb.pivot.z);
        glRotatef(upperAngle, 1.0f, 0.0f, 0.0f);
        glPushMatrix();
        {
            glScalef(limb.w, 1.0f, limb.w);
            glTranslatef(limb.upperOffset.x, limb.upperOffset.y, limb.upperOffset.z);
            glutSolidCube(1.0);
        }
        glPopMatrix();
        if (mode == GL_SELECT)
            glLoadName(limb.lowerName);
        glTranslatef(limb.jointStep.x, limb.jointStep.y, limb.jointStep.z);
        glRotatef(lowerAngle, 1.0f, 0.0f, 0.0f);
        glScalef(limb.w, 1.0f, limb.w);
        glTranslatef(limb.lowerOffset.x, limb.lowerOffset.y, limb.lowerOffset.z);
        glutSolidCube(1.0);
    }
    glPopMatrix();
}

// Mesa up to 23.1.1 keeps for good a reference to every buffer object that a draw in selection
// (or feedback) mode reads vertices from, and glBegin/glEnd vertices live in one, which Mesa
// replaces whenever it fills, as the floor makes it do every frame: each pick would lose half a
// MiB. So the selection pass draws the shapes that are made with glBegin/glEnd from client-side
// arrays instead, which Mesa reads where they are and holds no reference to; the same vertices,
// so the same hits. (The GLUT solids draw from client-side arrays themselves.)
void selectVertices(GLenum primitive, GLint size, GLenum type, const void *vertices,
                    GLsizei count) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(size, type, 0, vertices);
    glDrawArrays(primitive, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// robot_plain's torso: a box of six quads spanning -1..1, scaled to 1 by 2 by 1.
void drawQuadTorso(GLenum mode) {
    static const float normals[6][3] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                        {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    static const float corners[6 * 4][3] = {
        {1, 1, -1},  {-1, 1, -1},  {-1, 1, 1},   {1, 1, 1},   // top
        {1, -1, 1},  {-1, -1, 1},  {-1, -1, -1}, {1, -1, -1}, // bottom
        {1, 1, 1},   {-1, 1, 1},   {-1, -1, 1},  {1, -1, 1},  // front
        {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1},  {1, 1, -1},  // back
        {-1, 1, 1},  {-1, 1, -1},  {-1, -1, -1}, {-1, -1, 1}, // -x side
        {1, 1, -1},  {1, 1, 1},    {1, -1, 1},   {1, -1, -1}, // +x side
    };
    if (mode == GL_SELECT) {
        selectVertices(GL_QUADS, 3, GL_FLOAT, corners, 6 * 4);
        return;
    }
    glBegin(GL_QUADS);
    {
        for (int face = 0; face < 6; ++face) {
            glNormal3d(normals[face][0], normals[face][1], normals[face][2]);
            for (int corner = 0; corner < 4; ++corner)
                glVertex3fv(corners[4 * face + corner]);
        }
    }
    glEnd();
}

void vertex2(const GLfloat *v) {
    glVertex2fv(v);
}
void vertex2(const GLdouble *v) {
    glVertex2dv(v);
}
constexpr GLenum glTypeOf(const GLfloat *) {
    return GL_FLOAT;
}
constexpr GLenum glTypeOf(const GLdouble *) {
    return GL_DOUBLE;
}

template <typename T, int N> void drawLineStrip(const T (&vertices)[N][2], GLenum mode) {
    if (mode == GL_SELECT) {
        selectVertices(GL_LINE_STRIP, 2, glTypeOf(vertices[0]), vertices, N);
        return;
    }
    glBegin(GL_LINE_STRIP);
    {
        for (const auto &v : vertices)
            vertex2(v);
    }
    glEnd();
}

void drawEmblem(GLenum mode) {
    static const GLfloat stroke[6][2] = {{0.0f, 0.0f}, {0.4f, 0.0f}, {0.4f, 0.5f},
                                         {0.8f, 0.5f}, {0.8f, 1.0f}, {1.0f, 1.0f}};
    static const GLdouble diamond[7][2] = {{0.5, 0.0}, {1.0, 0.5}, {0.5, 1.0}, {0.0, 0.5},
                                           {0.5, 0.0}, {0.5, 0.3}, {0.7, 0.5}};
    glScalef(0.5f, 0.5f, 0.5f);
    glTranslatef(-0.8f, 0.4f, 1.1f);
    glLineWidth(3.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    drawLineStrip(stroke, mode);
    glTranslatef(0.5f, -0.7f, 0.0f);
    drawLineStrip(diamond, mode);
}

} // namespace

void jointAngles(float angle[9]) {
    // The elbow formulas mirror each other about armSwing = 0; the knee formulas
    // do not (both test legSwing < 5, with 20 and 10 exchanged).
    angle[0] = 0.0f;
    angle[1] = degree[1] - armSwing;
    angle[2] =
        armSwing < 5 ? lowerArmSwing / 2 + degree[2] : (armSwing / 10) * lowerArmSwing + degree[2];
    angle[3] = degree[3] + armSwing;
    angle[4] = armSwing < -5 ? (armSwing / -10) * lowerArmSwing + degree[4]
                             : lowerArmSwing / 2 + degree[4];
    angle[5] = degree[5] + legSwing;
    angle[6] = legSwing < 5 ? lowerLegSwing * (std::fabs(legSwing) / 20) + degree[6]
                            : lowerLegSwing * (std::fabs(legSwing) / 10) + degree[6];
    angle[7] = degree[7] - legSwing;
    angle[8] = legSwing < 5 ? lowerLegSwing * (std::fabs(legSwing) / 10) + degree[8]
                            : lowerLegSwing * (std::fabs(legSwing) / 20) + degree[8];
}

void drawRobot(GLenum mode) {
#if ROBOT_WITH_PANEL
    const float speedScale = animationSpeed;
#else
    const float speedScale = 1.0f; // robot_plain has no speed control
#endif

    glPushMatrix();

    {
        moveRobot(speedScale);

        glPushMatrix();

        {
            glColor3f(0.5f, 0.9f, 0.5f);
            if constexpr (QUAD_TORSO) {
                glScalef(0.5f, 1.0f, 0.5f);
                drawQuadTorso(mode);
            } else {
                glScalef(1.0f, 2.0f, 1.0f);
                glutSolidCube(1.0);
            }
        }
        glPopMatrix();

        glPushMatrix();

        { drawEmblem(mode); }
        glPopMatrix();

        glColor3f(0.5f, 0.9f, 0.5f);
        glPushMatrix();
        {
            glTranslatef(0.0f, 1.5f, 0.0f);
            glutSolidCube(0.65);
        }
        glPopMatrix();

        float angle[9];
        jointAngles(angle);
        drawLimb(plusXArm, angle[1], angle[2], mode);
        drawLimb(minusXArm, angle[3], angle[4], mode);
        drawLimb(plusXLeg, angle[5], angle[6], mode);
        drawLimb(minusXLeg, angle[7], angle[8], mode);
    }
    glPopMatrix();

    if (mode == GL_RENDER)
        glutSwapBuffers();
}

void drawGround() {
    int counter = 0;
    for (int x = -200; x < 200; x += 5) {
        for (int z = -200; z < 200; z += 5) {
            glColor3f(1.0f, 1.0f, 1.0f);
            if (counter % 2 == 0)
                glColor3f(0.2f, 0.2f, 1.0f);
            glBegin(GL_QUADS);
            {
                glNormal3d(0.0, 1.0, 0.0);
                glVertex3f(x, FLOOR_HEIGHT, z);
                glVertex3f(x, FLOOR_HEIGHT, z + 5);
                glVertex3f(x + 5, FLOOR_HEIGHT, z + 5);
                glVertex3f(x + 5, FLOOR_HEIGHT, z);
            }
            glEnd();
            ++counter;
        }
        // A row holds an even number of squares; this shifts the parity from one
        // row to the next, making a checkerboard rather than stripes.
        ++counter;
    }
}
