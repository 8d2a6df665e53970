// The timers the real programs ask GLUT for, read from their glutTimerFunc calls rather than
// from the clock: the frame timer's first tick 250 ms after start-up and every later one 100 ms
// after the last, and in robot_panel the toolkit's watch on the window's size, every 250 ms.
// The frame rate itself is checked against the clock by program_test, loosely.
#include "running_program.h"
#include "testsupport/timer_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::callsArmedBy;
using testsupport::callsTo;
using testsupport::describeTimerCalls;
using testsupport::firedCount;
using testsupport::TimerCall;

struct Program {
    const char *name;
    const char *path;
    unsigned watchMs; // the toolkit's watch on the window's size; 0: no timer but the frame timer
};

void PrintTo(const Program &p, std::ostream *out) {
    *out << p.name;
}

const Program programs[] = {
    {"robot_plain", ROBOT_PLAIN_EXE, 0},
    {"robot_panel", ROBOT_PANEL_EXE, 250},
};

class ProgramTimerTest : public RunningProgramTest, public ::testing::WithParamInterface<Program> {
  protected:
    void SetUp() override {
        // The layout file tells the project's own toolkit, installed as GLUI or not, from
        // another GLUI: it is written while the panel is built, before the figure shows.
        layoutFile = uniqueTempPath("timers_layout");
        ASSERT_NO_FATAL_FAILURE(launch(GetParam().path, {{"GLUI_DUMP_LAYOUT", layoutFile}}));
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        std::remove(layoutFile.c_str());
    }

    // The log once the frame timer has fired at least ticks times and every other callback at
    // least others times in all.
    std::vector<TimerCall> logAfter(long ticks, long others) {
        std::vector<TimerCall> calls;
        const bool enough = testsupport::waitUntil(
            [&] {
                calls = timerLog();
                const long frames = firedCount(callsTo(calls, frameTimer));
                return frames >= ticks && firedCount(calls) - frames >= others;
            },
            60s);
        EXPECT_TRUE(enough) << "timers did not fire as often as awaited; "
                            << describeTimerCalls(calls);
        return calls;
    }

    std::string layoutFile;
};

TEST_P(ProgramTimerTest, FrameTimerFirstTicksAfter250MsThenEvery100Ms) {
    const auto calls = logAfter(12, 0);
    const auto frame = callsTo(calls, frameTimer);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.front().ms, 250u) << "the first tick; " << describeTimerCalls(calls);
    EXPECT_EQ(frame.front().armedBy, 0) << "not armed by main";
    // One chain: every tick arms exactly the next, and nothing else arms the frame timer.
    int ticks = 0;
    for (const TimerCall &tick : frame) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick.id);
        if (tick.id != frame.front().id) {
            EXPECT_NE(std::find_if(frame.begin(), frame.end(),
                                   [&](const TimerCall &c) { return c.id == tick.armedBy; }),
                      frame.end())
                << "the frame timer armed from outside its own chain";
        }
        if (!tick.fired)
            continue;
        ++ticks;
        const auto next = callsArmedBy(calls, tick.id);
        ASSERT_EQ(next.size(), 1u) << describeTimerCalls(calls);
        EXPECT_EQ(next[0].callback, frameTimer);
        EXPECT_EQ(next[0].ms, 100u);
    }
    EXPECT_GE(ticks, 12);
}

TEST_P(ProgramTimerTest, WhileIdleNothingButTheSizeWatchArmsAnotherTimer) {
    const Program &p = GetParam();
    if (p.watchMs && !onOwnToolkit(layoutFile))
        GTEST_SKIP() << "robot_panel is built on an installed GLUI that is not this project's "
                        "toolkit (it writes no layout file), and whose timers are its own";
    // A few watch periods go by while the frame timer ticks ten times.
    const auto calls = logAfter(10, p.watchMs ? 3 : 0);
    std::vector<TimerCall> others;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(others),
                 [&](const TimerCall &c) { return c.callback != frameTimer; });
    if (p.watchMs == 0) {
        EXPECT_TRUE(others.empty()) << describeTimerCalls(calls);
        return;
    }
    ASSERT_FALSE(others.empty()) << "no size watch armed";
    const testsupport::TimerCallback watch = others.front().callback;
    EXPECT_EQ(others.front().armedBy, 0) << "the watch is armed by the panel's creation";
    for (std::size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "call " << others[i].id);
        EXPECT_EQ(others[i].callback, watch) << "a third timer; " << describeTimerCalls(calls);
        EXPECT_EQ(others[i].ms, p.watchMs);
        if (i > 0) {
            EXPECT_EQ(others[i].armedBy, others[i - 1].id) << "not re-armed by the watch itself";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTimerTest, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
