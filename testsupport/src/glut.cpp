#include "testsupport/glut.h"

#include "testsupport/wait.h"
#include "testsupport/xvfb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

bool glutInitialised = false;

void initGlut() {
    if (glutInitialised)
        return;
    static std::string display;
    display = privateDisplay();
    static char arg0[] = "testsupport", arg1[] = "-display";
    char *argv[] = {arg0, arg1, display.data(), nullptr};
    int argc = 3;
    glutInit(&argc, argv);
    // A closed window must not end the test process.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitialised = true;
}

// freeglut ends the process when it has to draw a window without a display callback.
void drawNothing() {}

} // namespace

int createGlutWindow(int width, int height, const char *title, unsigned mode) {
    initGlut();
    glutInitDisplayMode(mode);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(0, 0);
    const int window = glutCreateWindow(title);
    glutDisplayFunc(drawNothing);
    return window;
}

void pumpGlutEvents(std::chrono::milliseconds duration) {
    pumpGlutEventsUntil([] { return false; }, duration);
}

bool pumpGlutEventsUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
            glutMainLoopEvent();
            return pred();
        },
        timeout, std::chrono::milliseconds(1));
}

Image readFramebuffer(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> bottomUp(row * height);
    GLint alignment;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    image.rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    return image;
}

namespace detail {

void shutdownGlut() {
    if (!glutInitialised)
        return;
    glutExit();
    glutInitialised = false;
}

} // namespace detail

} // namespace testsupport
