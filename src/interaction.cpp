// Interaction: selection-mode picking of limb segments and joint dragging.
#include "interaction.h"

#include "figure_state.h"
#include "scene.h"
#include "shell.h"

#include <GL/glut.h>

#include <climits>
#include <cmath>
#include <cstdint>

namespace {
constexpr GLsizei SELECT_BUFFER_SIZE = 512;
}

void selectObjects(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) {
        if constexpr (RELEASE_RESTARTS_GAIT)
            animation = 1;
        else
            currentSelection = 0;
        return;
    }

    GLuint selectBuf[SELECT_BUFFER_SIZE];
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    glSelectBuffer(SELECT_BUFFER_SIZE, selectBuf);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0); // the torso, emblem and head answer with this name

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    {
        glLoadIdentity();
        gluPickMatrix(x, viewport[3] - y, 1.0, 1.0, viewport);
        // The display's aspect, divided in floating point (an integer division
        // would give 1 in a 900x600 window and pick the wrong segment).
        const GLint width = viewport[2] - viewport[0];
        const GLint height = viewport[3] - viewport[1];
        gluPerspective(CAMERA.fieldOfView, static_cast<double>(width) / (height > 0 ? height : 1),
                       CAMERA.pickNearPlane, CAMERA.farPlane);
        glMatrixMode(GL_MODELVIEW);
        drawRobot(GL_SELECT);
        glMatrixMode(GL_PROJECTION);
    }
    glPopMatrix();

    Reshape(viewport[2], viewport[3]);

    // -1 means the buffer overflowed; that counts as a miss.
    const GLint hits = glRenderMode(GL_RENDER);
    if (hits > 0) {
        processHits(hits, selectBuf);
        animation = 0;
    }
}

void processHits(GLint hits, const GLuint buffer[]) {
    // Records come in the order the names were active while drawing, so the
    // segment drawn last (the highest name) wins, near or not.
    const GLuint *ptr = buffer;
    for (GLint i = 0; i < hits; ++i) {
        const GLuint names = *ptr++;
        ptr += 2; // minimum and maximum depth
        for (GLuint j = 0; j < names; ++j)
            currentSelection = static_cast<int>(*ptr++);
    }
}

int pixelDistance(int x, int y) {
    // 64-bit squares: x * x overflows an int once |x| passes 46340.
    const std::uint64_t sum = static_cast<std::uint64_t>(std::int64_t{x} * x) +
                              static_cast<std::uint64_t>(std::int64_t{y} * y);
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(sum)));
    // The double square root can be one off for large sums; settle on the floor.
    while (root * root > sum)
        --root;
    while ((root + 1) * (root + 1) <= sum)
        ++root;
    return root > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(root);
}

void motion(int x, int y) {
    degree[currentSelection] = pixelDistance(x, y);
}
