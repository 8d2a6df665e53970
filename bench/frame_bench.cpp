// Frame benchmarks of one program, in real GLUT windows with Mesa's context on a private Xvfb.
//
// Built once per program (bench_plain, bench_panel) from the same source, linked with that
// program's core library, at that program's window size. Each timed step ends with glFinish, so
// the rasterising that llvmpipe does on its own threads counts; "cpu" is the process's CPU time
// (all threads) per step.
//
// The budgets compare two kinds of frame. Each pair is measured alternately, frame by frame,
// inside one benchmark, so that whatever else the machine is doing weighs on both sides alike;
// each repetition's ratio is a counter, and the table shows the median. The panel build opens
// two windows of the program's size side by side, one with the panel and one without.
#include "bare_frame.h"
#include "budget_table.h"

#include "figure_state.h"
#include "interaction.h"
#include "scene.h"
#include "shell.h"
#if ROBOT_WITH_PANEL
#include "panel/control_panel.h"
#include <GL/glui_testing.h>
#endif

#include "testsupport/glut.h"
#include "testsupport/xvfb.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

// Wide enough for two windows side by side, so neither covers the other.
constexpr const char *SCREEN = "1920x1080x24";

// After this many units the figure is put back at the start, so that a long run keeps measuring
// the figure in view rather than walking it past the camera.
constexpr float WALK_LIMIT = 5.0f;

int window = 0; // the program's main window, without a panel
#if ROBOT_WITH_PANEL
int panelWindow = 0; // the same window with the panel in it
#endif

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs step once per iteration and reports the process's CPU time per step beside the wall time.
void timeSteps(benchmark::State &state, const std::function<void()> &step) {
    const double start = cpuSeconds();
    for (auto _ : state)
        step();
    state.counters[budget::CPU_MS] =
        benchmark::Counter((cpuSeconds() - start) * 1e3, benchmark::Counter::kAvgIterations);
}

// Runs a and b alternately, timing each on its own, and reports their CPU times per step and
// the ratio a / b of this repetition. Every other iteration runs b first, so that neither side
// is always the one that follows the other.
void timePair(benchmark::State &state, const std::function<void()> &a,
              const std::function<void()> &b) {
    double cpuA = 0.0, cpuB = 0.0;
    bool aFirst = true;
    const auto timed = [](const std::function<void()> &step, double *sum) {
        const double start = cpuSeconds();
        step();
        *sum += cpuSeconds() - start;
    };
    for (auto _ : state) {
        if (aFirst) {
            timed(a, &cpuA);
            timed(b, &cpuB);
        } else {
            timed(b, &cpuB);
            timed(a, &cpuA);
        }
        aFirst = !aFirst;
    }
    using benchmark::Counter;
    state.counters[budget::CPU_MS] = Counter((cpuA + cpuB) * 1e3, Counter::kAvgIterations);
    state.counters[budget::CPU_MS_A] = Counter(cpuA * 1e3, Counter::kAvgIterations);
    state.counters[budget::CPU_MS_B] = Counter(cpuB * 1e3, Counter::kAvgIterations);
    state.counters[budget::RATIO] = cpuB > 0.0 ? cpuA / cpuB : 0.0;
}

// The figure back at its start and walking, in the program's window with the display's
// projection. The rest of the figure state stays as the program (and, in the panel build, the
// built panel) left it: the gait's swings stay in their bands by themselves.
void startWalking() {
    forward = 0.0f;
    animation = 1;
    currentSelection = 0;
    glutSetWindow(window);
    Reshape(WINDOW_WIDTH, WINDOW_HEIGHT);
}

void keepInView() {
    if (forward > WALK_LIMIT)
        forward = 0.0f;
}

void displayFrame() {
    Display();
    glFinish();
    keepInView();
}

void clearAndSwap(benchmark::State &state) {
    startWalking();
    timeSteps(state, [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        glFinish();
    });
}

void floorOnly(benchmark::State &state) {
    startWalking();
    timeSteps(state, [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawGround();
        glutSwapBuffers();
        glFinish();
    });
}

// The floor's calls with next to nothing to fill: the cost of issuing and transforming them.
// glClear is not bound by the viewport, so the clear stays as in the other steps.
void floorInOnePixel(benchmark::State &state) {
    startWalking();
    glViewport(0, 0, 1, 1);
    timeSteps(state, [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawGround();
        glutSwapBuffers();
        glFinish();
    });
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
}

void figureOnly(benchmark::State &state) {
    startWalking();
    timeSteps(state, [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawRobot(GL_RENDER); // swaps
        glFinish();
        keepInView();
    });
}

void display(benchmark::State &state) {
    startWalking();
    timeSteps(state, displayFrame);
}

// The walk of bareFrame follows the program's, frame for frame.
std::function<void()> bareFrames() {
    return [frame = 0]() mutable {
        bareFrame(0.1f * static_cast<float>(frame));
        glFinish();
        frame = (frame + 1) % static_cast<int>(WALK_LIMIT * 10.0f);
    };
}

void bare(benchmark::State &state) {
    startWalking();
    timeSteps(state, bareFrames());
}

void displayVersusBare(benchmark::State &state) {
    startWalking();
    timePair(state, displayFrame, bareFrames());
}

// A window point on the +x upper arm of the figure at rest, found by projecting the segment's
// centre and confirmed by a selection pass; false if no pass around it hits a limb.
bool findLimbPoint(int *pointX, int *pointY) {
    startWalking();
    animation = 0;
    float angle[9];
    jointAngles(angle);
    const double a = angle[1] * M_PI / 180.0;
    // pivot (0, 1, 0), turned about x, then the segment's centre at (0.35 * 2.25, -0.5, 0)
    const double cx = 0.35 * 2.25, cy = 1.0 - 0.5 * std::cos(a), cz = -0.5 * std::sin(a);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(cx, cy, cz, model, projection, viewport, &wx, &wy, &wz);
    const int guessX = static_cast<int>(wx), guessY = viewport[3] - static_cast<int>(wy);
    for (int r = 0; r <= 30; r += 3) {
        for (int dy = -r; dy <= r; dy += 3) {
            for (int dx = -r; dx <= r; dx += 3) {
                currentSelection = 0;
                selectObjects(GLUT_LEFT_BUTTON, GLUT_DOWN, guessX + dx, guessY + dy);
                if (currentSelection >= 1 && currentSelection <= 8) {
                    *pointX = guessX + dx;
                    *pointY = guessY + dy;
                    return true;
                }
            }
        }
    }
    return false;
}

void pick(benchmark::State &state) {
    int x = 0, y = 0;
    if (!findLimbPoint(&x, &y)) {
        state.SkipWithError("no selection pass hit a limb");
        return;
    }
    // The first hit stops the gait in the program too; stopped from the start, the figure stays
    // where the point was found.
    currentSelection = 0;
    timeSteps(state, [x, y] {
        selectObjects(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        glFinish();
    });
    if (currentSelection < 1 || currentSelection > 8)
        state.SkipWithError("the timed passes missed the limb");
}

#if ROBOT_WITH_PANEL
// A frame the way the program gets one: a redisplay posted, then one pass of GLUT's event loop,
// which runs Display and whatever else is due (the panel's timers and redraws among it).
std::function<void()> loopFrame(int w) {
    return [w] {
        glutPostWindowRedisplay(w);
        glutMainLoopEvent();
        glutSetWindow(w);
        glFinish();
        keepInView();
    };
}

void idlePanelVersusNone(benchmark::State &state) {
    startWalking();
    const long panelFramesBefore = glui_testing::frame_count(glui);
    timePair(state, loopFrame(panelWindow), loopFrame(window));
    const long panelFrames = glui_testing::frame_count(glui) - panelFramesBefore;
    state.counters[budget::PANEL_REDRAWS] =
        benchmark::Counter(static_cast<double>(panelFrames), benchmark::Counter::kAvgIterations);
}

// One redraw of the panel with nothing changed, through the sub-window's display callback.
void panelRedraw(benchmark::State &state) {
    startWalking();
    glutSetWindow(glui_testing::subwindow_id(glui));
    const long before = glui_testing::frame_count(glui);
    timeSteps(state, [] {
        glutPostRedisplay();
        glutMainLoopEvent();
        glFinish();
    });
    const long drawn = glui_testing::frame_count(glui) - before;
    glutSetWindow(window);
    if (drawn < static_cast<long>(state.iterations()))
        state.SkipWithError("the panel drew fewer frames than were asked for");
}

// Builds the panel in its window, then lets it settle: its first frames (layout, the
// sub-window's first exposure) are not what an idle panel costs. False if it keeps drawing.
bool buildPanel() {
    glutSetWindow(panelWindow);
    mainWindow = panelWindow;
    buildControlPanel();
    long frames = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        testsupport::pumpGlutEvents(std::chrono::milliseconds(500));
        const long now = glui_testing::frame_count(glui);
        if (now > 0 && now == frames)
            return true;
        frames = now;
    }
    return false;
}
#endif

int openWindow(int x) {
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitWindowPosition(x, 0);
    const int id = glutCreateWindow("ROBOT!");
    Init(); // per window: each has a context of its own
    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    return id;
}

void registerBenchmarks() {
    const auto add = [](const char *name, void (*fn)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add(budget::CLEAR_SWAP, clearAndSwap);
    add(budget::FLOOR, floorOnly);
    add(budget::FLOOR_ONE_PIXEL, floorInOnePixel);
    add(budget::FIGURE, figureOnly);
    add(budget::DISPLAY, display);
    add(budget::BARE_FRAME, bare);
    add(budget::PICK, pick);
    add(budget::DISPLAY_VS_BARE, displayVersusBare);
#if ROBOT_WITH_PANEL
    add(budget::PANEL_REDRAW, panelRedraw);
    add(budget::IDLE_PANEL_VS_NONE, idlePanelVersusNone);
#endif
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    auto server = std::make_unique<testsupport::Xvfb>(SCREEN);
    std::string display = server->display();
    char arg0[] = "bench", arg1[] = "-display";
    char *glutArgv[] = {arg0, arg1, display.data(), nullptr};
    int glutArgc = 3;
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    window = openWindow(0);
#if ROBOT_WITH_PANEL
    panelWindow = openWindow(WINDOW_WIDTH + 60);
#endif
    // The windows' first reshape and exposure, so every step draws into a mapped window.
    testsupport::pumpGlutEvents(std::chrono::milliseconds(300));
#if ROBOT_WITH_PANEL
    if (!buildPanel()) // the idle pair counts the redraws and fails its budget
        std::fprintf(stderr, "bench: the panel kept redrawing after it was built\n");
    const char *program = "robot_panel";
#else
    const char *program = "robot_plain";
#endif

    registerBenchmarks();
    budget::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    glutSetWindow(window);
    const std::string title = std::string(program) + " frame steps, " +
                              std::to_string(WINDOW_WIDTH) + "x" + std::to_string(WINDOW_HEIGHT) +
                              " window, " +
                              reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    const bool held = reporter.printBudgets(title);
    benchmark::Shutdown();

    glutExit(); // lets go of the display before the server stops
    server.reset();
    return held ? 0 : 1;
}
