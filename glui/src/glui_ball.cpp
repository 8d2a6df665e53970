// glui_ball.cpp: the arcball's ball, a lit, checkered sphere drawn with OpenGL into the panel's
// frame, turned by the control's rotation. At rest its pole faces the viewer, so that the front
// shows four checks round the pole, ringed by four more, as GLUI's ball does.
//
// ImGui's renderer calls drawSphere in the middle of its draw list (ImDrawList::AddCallback);
// everything it changes of the GL state is put back before it returns, so ImGui's drawing goes
// on as it was set up.
#include "glui_look.h"

#include <GL/freeglut.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace glui_detail {
namespace look {

namespace {

// Checks of 90 degrees of longitude by 45 of latitude, each drawn in STEPS by STEPS patches.
constexpr int LONGITUDE_CHECKS = 4, LATITUDE_CHECKS = 4, STEPS = 8;
// The checks' two greys, and how the ball is lit: a light from the top left, in front, on the
// ball's colours, never brighter than them, and a share of ambient light that the far side
// keeps. These reproduce GLUI's ball to within a few levels.
constexpr float LIGHT_CHECK = 220.0f / 255.0f, DARK_CHECK = 110.0f / 255.0f;
constexpr float AMBIENT = 0.4f;
const float TO_LIGHT[3] = {-0.57735f, 0.57735f, 0.57735f}; // x right, y up, z to the viewer

struct Point {
    float x, y, z;
};

Point onSphere(float latitude, float longitude) {
    return Point{std::sin(latitude) * std::cos(longitude), std::sin(latitude) * std::sin(longitude),
                 std::cos(latitude)};
}

// The point turned by the column-major rotation.
Point turned(const float *m, const Point &p) {
    return Point{m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
                 m[2] * p.x + m[6] * p.y + m[10] * p.z};
}

// A vertex of the unit sphere, lit here rather than by OpenGL, so that the light can be
// clamped before the check's colour is applied.
void vertex(const float *rotation, float latitude, float longitude, float check) {
    const Point p = turned(rotation, onSphere(latitude, longitude));
    const float facing = p.x * TO_LIGHT[0] + p.y * TO_LIGHT[1] + p.z * TO_LIGHT[2];
    const float light = std::min(1.0f, AMBIENT + std::max(0.0f, facing));
    glColor3f(check * light, check * light, check * light);
    glVertex3f(p.x, p.y, p.z);
}

void drawSphere(const ImDrawList *, const ImDrawCmd *cmd) {
    const BallDrawing &s = *static_cast<const BallDrawing *>(cmd->UserCallbackData);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Panel pixels, y downwards, as ImGui has them; depth room for the sphere.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    glOrtho(0.0, size.x, size.y, 0.0, -s.radius - 1.0, s.radius + 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_SCISSOR_TEST);
    glShadeModel(GL_SMOOTH);
    // The near half only; the ball's frame has y up, the panel's y down, and the projection
    // turns it back, so the front faces stay counter-clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glTranslatef(s.cx, s.cy, 0.0f);
    glScalef(s.radius, -s.radius, s.radius);

    const int slices = LONGITUDE_CHECKS * STEPS, stacks = LATITUDE_CHECKS * STEPS;
    glBegin(GL_QUADS);
    for (int i = 0; i < stacks; ++i) {
        const float lat0 = PI * (float)i / (float)stacks,
                    lat1 = PI * (float)(i + 1) / (float)stacks;
        for (int j = 0; j < slices; ++j) {
            const float lon0 = 2.0f * PI * (float)j / (float)slices;
            const float lon1 = 2.0f * PI * (float)(j + 1) / (float)slices;
            // At rest the pole faces the viewer: round it, the top-left and bottom-right
            // checks are light, and the other way round in the band beyond.
            const float check = (i / STEPS + j / STEPS) % 2 ? LIGHT_CHECK : DARK_CHECK;
            vertex(s.rotation, lat0, lon0, check);
            vertex(s.rotation, lat1, lon0, check);
            vertex(s.rotation, lat1, lon1, check);
            vertex(s.rotation, lat0, lon1, check);
        }
    }
    glEnd();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

} // namespace

void ball(ImDrawList *dl, const BallDrawing &ball) {
    dl->AddCallback(drawSphere, const_cast<BallDrawing *>(&ball));
    // ImGui's renderer sets its own state up again after the sphere.
    dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

} // namespace look
} // namespace glui_detail
