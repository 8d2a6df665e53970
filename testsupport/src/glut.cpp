#include "testsupport/glut.h"

#include "testsupport/wait.h"
#include "testsupport/xsession.h"
#include "testsupport/xvfb.h"

#include <GL/glx.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// What freeglut has said inside glutMessagesDuring.
std::string *glutMessages = nullptr;
struct GlutError {};

void recordGlutWarning(const char *format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    *glutMessages += text;
    *glutMessages += '\n';
}

// freeglut carries on after its error handler returns, into what the error was about.
void recordGlutError(const char *format, va_list args) {
    recordGlutWarning(format, args);
    throw GlutError{};
}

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

void closeGlutWindowByWindowManager(int window) {
    const int previous = glutGetWindow();
    glutSetWindow(window);
    // The window's context is current now: its drawable is the X window, on GLUT's connection.
    Display *dpy = glXGetCurrentDisplay();
    sendDeleteWindow(dpy, glXGetCurrentDrawable());
    // The server sends the message back to this very connection before the sync's reply.
    XSync(dpy, False);
    if (previous && previous != window)
        glutSetWindow(previous);
}

void waitUntilGlutTimersDue(std::chrono::milliseconds delay) {
    // freeglut's timers run on the clock GLUT_ELAPSED_TIME reads.
    const int due = glutGet(GLUT_ELAPSED_TIME) + static_cast<int>(delay.count());
    waitUntil([&] { return glutGet(GLUT_ELAPSED_TIME) >= due; }, delay + std::chrono::seconds(10),
              std::chrono::milliseconds(1));
}

std::string glutMessagesDuring(const std::function<void()> &fn) {
    std::string messages;
    struct Handlers {
        explicit Handlers(std::string *into) {
            glutMessages = into;
            glutInitWarningFunc(recordGlutWarning);
            glutInitErrorFunc(recordGlutError);
        }
        ~Handlers() { // freeglut's own again: print, and end the process at an error
            glutInitWarningFunc(nullptr);
            glutInitErrorFunc(nullptr);
            glutMessages = nullptr;
        }
    } handlers(&messages);
    try {
        fn();
    } catch (const GlutError &) {
    }
    return messages;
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

Image freeglutText(const std::string &text, int width, int height, int penX, int penY) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    glRasterPos2i(penX, penY);
    for (unsigned char c : text)
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, c);
    return readFramebuffer(width, height);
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
