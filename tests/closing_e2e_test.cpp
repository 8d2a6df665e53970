// End to end: each program, closed by the window manager many times at moments spread evenly
// over its frame timer's period, ends with status 0 and prints nothing, every time.
//
// The hard moment is a close that comes just before a tick is due: GLUT then runs the tick after
// the window is gone, before its loop returns. From outside that moment can only be aimed at, so
// each moment is tried in two ways: with the program running, and with the program held stopped
// (SIGSTOP) from that moment until its next tick is overdue, as a busy machine may hold it, the
// close arriving meanwhile. Let go again, the program finds the close and the due tick in one
// round of GLUT's loop, wherever in its period it was held.
#include "frame_counter.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::waitUntil;

constexpr int CLOSES = 20;                // per program and way
constexpr auto TICK_PERIOD = 100ms;       // of the frame timer
constexpr auto HOLD = TICK_PERIOD + 50ms; // long enough for the next tick to be overdue

struct Program {
    const char *name;
    const char *path;
};

struct Way {
    const char *name;
    bool held;
};

void PrintTo(const Program &p, std::ostream *out) {
    *out << p.name;
}
void PrintTo(const Way &w, std::ostream *out) {
    *out << w.name;
}

const Program programs[] = {{"robot_plain", ROBOT_PLAIN_EXE}, {"robot_panel", ROBOT_PANEL_EXE}};
const Way ways[] = {{"Running", false}, {"Held", true}};

// The state letter of /proc/<pid>/stat: 'T' once a SIGSTOP has taken effect.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')'); // the command name may hold spaces and parentheses
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '?';
}

class RepeatedCloseTest : public ::testing::TestWithParam<std::tuple<Program, Way>> {
  protected:
    testsupport::XSession x;
};

TEST_P(RepeatedCloseTest, EveryCloseEndsWithStatusZeroAndNoOutput) {
    const auto &[program, way] = GetParam();
    for (int k = 0; k < CLOSES; ++k) {
        const auto offset = TICK_PERIOD * k / CLOSES;
        SCOPED_TRACE("close " + std::to_string(k) + ", " + std::to_string(offset.count()) +
                     " ms after a frame");
        ChildProcess child = ChildProcess::start(program.path);
        const auto window = x.findWindow("ROBOT!", 20s);
        ASSERT_TRUE(window) << "no window; output:\n" << child.output();
        // The frames of the window's first showing come first; then each frame follows a tick.
        FrameCounter counter(*window);
        ASSERT_TRUE(waitUntil([&] { return counter.frames() >= 3; }, 20s, 1ms))
            << "no frames; output:\n"
            << child.output();
        const long seen = counter.frames();
        ASSERT_TRUE(waitUntil([&] { return counter.frames() > seen; }, 20s, 1ms));
        // Not a wait for an outcome: this places the close in the timer's period.
        std::this_thread::sleep_for(offset);
        if (way.held) {
            ::kill(child.pid(), SIGSTOP);
            ASSERT_TRUE(waitUntil([&] { return processState(child.pid()) == 'T'; }, 10s, 1ms));
            std::this_thread::sleep_for(HOLD);
        }
        x.closeByWindowManager(*window);
        x.sync();
        if (way.held)
            ::kill(child.pid(), SIGCONT);

        const auto status = child.waitExit(30s);
        ASSERT_TRUE(status) << "still running after the window was closed";
        EXPECT_EQ(*status, 0) << child.output();
        EXPECT_EQ(child.output(), "");
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, RepeatedCloseTest,
                         ::testing::Combine(::testing::ValuesIn(programs),
                                            ::testing::ValuesIn(ways)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
