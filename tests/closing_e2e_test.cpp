// End to end: each program, closed by the window manager many times at moments spread evenly
// over its frame timer's period, returns from GLUT's loop and ends with status 0 and prints
// nothing, every time.
//
// The hard moment is a close that comes just before a tick is due: GLUT then runs the tick after
// the window is gone, before its loop returns. From outside that moment can only be aimed at, so
// each moment is tried in two ways: with the program running, and with the program held stopped
// (SIGSTOP) from that moment until its next tick is overdue, as a busy machine may hold it, the
// close arriving meanwhile. Let go again, the program finds the close and the due tick in one
// round of GLUT's loop. The programs' timer logs tell when that happened: the last tick came
// and armed no other. Most held closes must get there, or the test no longer tries the moment.
#include "testsupport/testsupport.h"
#include "testsupport/timer_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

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

// Whether the program's last frame tick came and armed no other: the tick that found the window
// gone. Earlier ticks each arm the next.
bool tickMetTheClose(const std::vector<testsupport::TimerCall> &calls) {
    if (calls.empty())
        return false;
    const auto ticks = testsupport::callsTo(calls, calls.front().callback); // main arms it first
    return !ticks.empty() && ticks.back().fired &&
           testsupport::callsArmedBy(calls, ticks.back().id).empty();
}

class RepeatedCloseTest : public ::testing::TestWithParam<std::tuple<Program, Way>> {
  protected:
    testsupport::XSession x;
};

TEST_P(RepeatedCloseTest, EveryCloseEndsWithStatusZeroAndNoOutput) {
    const auto &[program, way] = GetParam();
    int met = 0;
    for (int k = 0; k < CLOSES; ++k) {
        const auto offset = TICK_PERIOD * k / CLOSES;
        SCOPED_TRACE("close " + std::to_string(k) + ", " + std::to_string(offset.count()) +
                     " ms after a tick");
        const std::string log =
            ::testing::TempDir() + "closing." + std::to_string(getpid()) + "." + std::to_string(k);
        std::remove(log.c_str());
        ChildProcess child =
            testsupport::startProgram(program.path, {}, testsupport::timerLogEnvironment(log));
        const auto window = x.findWindow("ROBOT!", 20s);
        ASSERT_TRUE(window) << "no window; output:\n" << child.output();
        // Main arms the frame timer first. Two ticks, and the moment of the next.
        auto ticks = [&] {
            const auto calls = testsupport::readTimerLog(log);
            return calls.empty() ? 0L
                                 : testsupport::firedCount(
                                       testsupport::callsTo(calls, calls.front().callback));
        };
        ASSERT_TRUE(waitUntil([&] { return ticks() >= 2; }, 20s, 1ms))
            << "the frame timer does not tick; output:\n"
            << child.output();
        const long seen = ticks();
        ASSERT_TRUE(waitUntil([&] { return ticks() > seen; }, 20s, 1ms));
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
        EXPECT_EQ(*status, 0) << child.howItEnded() << "; output:\n" << child.output();
        EXPECT_EQ(child.output(), "");
        EXPECT_TRUE(testsupport::mainLoopReturned(log))
            << "GLUT's loop did not return on the close: freeglut ended the program from inside "
               "it, as it does unless told otherwise (GLUT_ACTION_ON_WINDOW_CLOSE)";
        met += tickMetTheClose(testsupport::readTimerLog(log));
        std::remove(log.c_str());
        if (HasFailure())
            return;
    }
    std::printf("%d of %d closes met a due tick\n", met, CLOSES);
    if (way.held) {
        EXPECT_GE(met, CLOSES / 2) << "the held closes no longer meet a due tick";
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
