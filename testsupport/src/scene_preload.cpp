// The preload half of the scene record (testsupport/scene_log.h): LD_PRELOADed into a real
// program, these GL and GLUT functions come before libGL's and freeglut's, note what the
// first window's frame does and pass every call on. With TESTSUPPORT_SCENE_LOG=<file> each
// frame of that window appends one line; without it, the calls are only passed on.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Enough for the placement at the start of a frame; the rest are the figure's own parts.
constexpr size_t KEPT = 4;

template <class F> F real(const char *name) {
    F f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    if (!f) {
        std::fprintf(stderr, "scene log: no %s after the preload library\n", name);
        std::abort();
    }
    return f;
}

struct Frame {
    long quads = 0;
    size_t translations = 0, turns = 0;
    std::array<std::array<float, 3>, KEPT> translation{};
    std::array<float, KEPT> turn{};
};

int logFd = -2; // -2: not opened yet; -1: no log
int sceneWindow = 0;
bool selecting = false;
long frames = 0;
Frame frame;

bool logging() {
    if (logFd == -2) {
        const char *path = std::getenv("TESTSUPPORT_SCENE_LOG");
        logFd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
        if (path && logFd < 0)
            std::perror(path);
    }
    return logFd >= 0;
}

// Whether a call now belongs to the record: in the first window, drawing for the screen.
bool recording() {
    return logging() && !selecting && sceneWindow != 0 && glutGetWindow() == sceneWindow;
}

void writeFrame() {
    std::string line = "frame " + std::to_string(++frames) + " depth " +
                       (glIsEnabled(GL_DEPTH_TEST) ? "1" : "0") + " quads " +
                       std::to_string(frame.quads) + " translations " +
                       std::to_string(frame.translations);
    char number[48];
    for (size_t i = 0; i < frame.translations; ++i) {
        std::snprintf(number, sizeof number, " %.6g %.6g %.6g", frame.translation[i][0],
                      frame.translation[i][1], frame.translation[i][2]);
        line += number;
    }
    line += " turns " + std::to_string(frame.turns);
    for (size_t i = 0; i < frame.turns; ++i) {
        std::snprintf(number, sizeof number, " %.6g", frame.turn[i]);
        line += number;
    }
    line += '\n';
    // One write per line, appended: a reader sees whole lines, or the last one cut short.
    if (write(logFd, line.data(), line.size()) < 0)
        std::perror("scene log");
    frame = Frame();
}

} // namespace

extern "C" {

int glutCreateWindow(const char *title) {
    static auto next = real<int (*)(const char *)>("glutCreateWindow");
    const int id = next(title);
    if (sceneWindow == 0)
        sceneWindow = id;
    return id;
}

void glutSwapBuffers(void) {
    static auto next = real<void (*)(void)>("glutSwapBuffers");
    if (recording())
        writeFrame();
    next();
}

GLint glRenderMode(GLenum mode) {
    static auto next = real<GLint (*)(GLenum)>("glRenderMode");
    selecting = mode == GL_SELECT;
    return next(mode);
}

void glBegin(GLenum mode) {
    static auto next = real<void (*)(GLenum)>("glBegin");
    if (mode == GL_QUADS && recording())
        ++frame.quads;
    next(mode);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    static auto next = real<void (*)(GLfloat, GLfloat, GLfloat)>("glTranslatef");
    if (frame.translations < KEPT && recording())
        frame.translation[frame.translations++] = {x, y, z};
    next(x, y, z);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    static auto next = real<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glRotatef");
    if (x == 0.0f && y == 1.0f && z == 0.0f && frame.turns < KEPT && recording())
        frame.turn[frame.turns++] = angle;
    next(angle, x, y, z);
}

} // extern "C"
