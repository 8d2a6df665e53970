// Closing the main window: a tick of the frame timer that GLUT still runs after the window is
// gone, before its loop returns, finds no window and does nothing. freeglut then has nothing to
// complain about and does not end the process with status 1.
#include "robot_fixture.h"

#include "interaction.h"
#include "shell.h"
#include "testsupport/glut.h"
#include "testsupport/timer_log.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace {

int closingFrames = 0;

// A main window of the test's own, wired as main wires it and shown; the suite's window stays
// open for the other tests. When the user closes it, it is the current window, as in the program,
// where the current window is the main window or the panel that ends with it.
class ClosingTest : public RobotTest {
  protected:
    void SetUp() override {
        RobotTest::SetUp();
        glutInitWindowPosition(1100, 900); // clear of the suite's window, whose pixels others read
        glutInitWindowSize(100, 100);
        closing = glutCreateWindow("closing");
#if ROBOT_WITH_PANEL
        mainWindow = closing;
#endif
        Init();
        glutDisplayFunc([] {
            ++closingFrames;
            Display();
        });
        glutReshapeFunc(Reshape);
        glutMouseFunc(selectObjects);
        glutMotionFunc(motion);
        closingFrames = 0;
        ASSERT_TRUE(testsupport::pumpGlutEventsUntil([] { return closingFrames > 0; }));
        glutSetWindow(closing);
    }
    void TearDown() override {
#if ROBOT_WITH_PANEL
        mainWindow = window;
#endif
        glutDestroyWindow(closing); // nothing to do once it is closed
        glutMainLoopEvent();
    }

    int closing = 0;
};

// What GLUT's timers were asked for since the record held `from` calls.
std::vector<testsupport::TimerCall> timerCallsSince(std::size_t from) {
    const auto calls = testsupport::timerCalls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
}

TEST_F(ClosingTest, TickAfterTheWindowIsGoneDoesNothing) {
    testsupport::closeGlutWindowByWindowManager(closing);
    glutMainLoopEvent();
    ASSERT_EQ(glutGetWindow(), 0) << "the close left a window current";

    const std::size_t before = testsupport::timerCalls().size();
    EXPECT_EQ(testsupport::glutMessagesDuring([] { TimerFunc(1); }), "");
    EXPECT_EQ(glutGetWindow(), 0) << "the tick made a window current";
    const auto armed = timerCallsSince(before);
    EXPECT_TRUE(armed.empty()) << "the tick armed:\n" << testsupport::describeTimerCalls(armed);
}

// As it happens in the program: the close and a due tick in one round of GLUT's loop.
TEST_F(ClosingTest, TickDueAtTheCloseDoesNothing) {
    TimerFunc(1); // a tick, which arms the next
    const int tick = testsupport::timerCalls().back().id;
    testsupport::closeGlutWindowByWindowManager(closing);
    testsupport::waitUntilGlutTimersDue(std::chrono::milliseconds(TICK_MS));

    const std::size_t before = testsupport::timerCalls().size();
    EXPECT_EQ(testsupport::glutMessagesDuring([] { glutMainLoopEvent(); }), "");
    EXPECT_EQ(glutGetWindow(), 0) << "the window is still there, or the tick made one current";
    const auto calls = testsupport::timerCalls();
    ASSERT_GE(calls.size(), static_cast<std::size_t>(tick));
    EXPECT_TRUE(calls[tick - 1].fired) << "the tick did not come with the close";
    const auto armed = timerCallsSince(before);
    EXPECT_TRUE(armed.empty()) << "the tick armed:\n" << testsupport::describeTimerCalls(armed);
}

} // namespace
