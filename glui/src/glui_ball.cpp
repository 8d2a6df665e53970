// glui_ball.cpp: the arcball's ball, a lit, checkered sphere drawn with OpenGL into the panel's
// frame, turned by the control's rotation. At rest its pole faces the viewer, so that the front
// shows four checks round the pole, ringed by four more.
//
// ImGui's renderer calls drawSphere in the middle of its draw list (ImDrawList::AddCallback);
// everything it changes of the GL state is put back before it returns, so ImGui's drawing goes
// on as it was set up.
#include "glui_look.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <cmath>

namespace glui_detail {
namespace look {

namespace {

constexpr float PI = 3.14159265f;
// Checks of 90 degrees of longitude by 45 of latitude, each drawn in STEPS by STEPS patches.
constexpr int LONGITUDE_CHECKS = 4, LATITUDE_CHECKS = 4, STEPS = 6;

void vertex(float latitude, float longitude) {
    const float x = std::sin(latitude) * std::cos(longitude);
    const float y = std::sin(latitude) * std::sin(longitude);
    const float z = std::cos(latitude);
    glNormal3f(x, y, z);
    glVertex3f(x, y, z);
}

void drawSphere(const ImDrawList *, const ImDrawCmd *cmd) {
    const BallDrawing &s = *static_cast<const BallDrawing *>(cmd->UserCallbackData);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Panel pixels, y downwards, as ImGui has them; depth room for the unit sphere scaled.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    glOrtho(0.0, size.x, size.y, 0.0, -s.radius - 1.0, s.radius + 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Light from the top left, in front (y is downwards here); given with the modelview still
    // the identity.
    const GLfloat lightDir[] = {-0.6f, -0.6f, 1.0f, 0.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1.0f};
    const GLfloat none[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightDir);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 30.0f);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

    // y up in the ball's frame, the viewer on +z.
    glTranslatef(s.cx, s.cy, 0.0f);
    glScalef(s.radius, -s.radius, s.radius);
    glMultMatrixf(s.rotation);

    const int slices = LONGITUDE_CHECKS * STEPS, stacks = LATITUDE_CHECKS * STEPS;
    for (int i = 0; i < stacks; ++i) {
        const float lat0 = PI * (float)i / (float)stacks,
                    lat1 = PI * (float)(i + 1) / (float)stacks;
        glBegin(GL_QUADS);
        for (int j = 0; j < slices; ++j) {
            const float lon0 = 2.0f * PI * (float)j / (float)slices;
            const float lon1 = 2.0f * PI * (float)(j + 1) / (float)slices;
            const bool light = ((i / STEPS) + (j / STEPS)) % 2 == 0;
            const float c = light ? 0.85f : 0.4f;
            glColor3f(c, c, c);
            vertex(lat0, lon0);
            vertex(lat1, lon0);
            vertex(lat1, lon1);
            vertex(lat0, lon1);
        }
        glEnd();
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

} // namespace

void ball(ImDrawList *dl, const BallDrawing &ball) {
    dl->AddCallback(drawSphere, const_cast<BallDrawing *>(&ball));
    // ImGui's renderer sets its own state up again after the sphere.
    dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

} // namespace look
} // namespace glui_detail
