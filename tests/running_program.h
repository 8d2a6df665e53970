// End-to-end test support: the real programs running on the private X server,
// and the colours their scene shows on screen.
#pragma once

#include "scene_colours.h"
#include "testsupport/testsupport.h"
#include "testsupport/timer_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A path under the test's temporary directory that no other test process, and no earlier call
// in this one, gets: "<stem>.<pid>.<n>".
std::string uniqueTempPath(const std::string &stem);

// The rows the figure covers in a grab, from the top of its head to its lowest sole.
struct FigureRows {
    int top, bottom;
    int at(double fraction) const { return top + static_cast<int>(fraction * (bottom - top)); }
};
std::optional<FigureRows> figureRows(const testsupport::Image &image);

// A fixture that starts a program, finds its "ROBOT!" window and waits until the
// figure shows. Call launch() from SetUp inside ASSERT_NO_FATAL_FAILURE.
//
// Every program runs with the timer record (testsupport/timer_log.h), so that waits measure
// the program's own time, its frame timer's ticks, and not the clock: on a loaded machine a
// program can stall for seconds, and a picture that did not change over a span of the clock
// then says nothing about the gait.
class RunningProgramTest : public ::testing::Test {
  protected:
    // env is added to the timer record's environment; it must not set the same variables,
    // but for LD_PRELOAD, whose libraries are added after the timer record's.
    void launch(const std::string &path,
                const std::vector<std::pair<std::string, std::string>> &env = {});
    void TearDown() override;

    testsupport::Image grab() { return x.grab(window); }

    // The program's timer calls so far, and how often its frame timer has fired: the first
    // timer main arms, which re-arms itself on every tick.
    std::vector<testsupport::TimerCall> timerLog() const;
    long frameTicks() const;

    // Waits until done() holds; false once the frame timer has fired patience more times
    // without it, or after timeout, for a program that stalls that long.
    bool whileTicking(const std::function<bool()> &done, long patience,
                      std::chrono::milliseconds timeout = std::chrono::seconds(90));

    // Waits until the window shows one picture while the frame timer fires ticks times, each
    // tick a frame the gait would have moved in, and for at least atLeast by the clock. False
    // if it still changes once the timer has fired patience times.
    bool becomesStill(int ticks = 3,
                      std::chrono::milliseconds atLeast = std::chrono::milliseconds(600),
                      long patience = 200);

    // Waits until the picture differs from reference in more than a few pixels; false if it
    // has not over patience ticks of the frame timer.
    bool changesFrom(const testsupport::Image &reference, long patience = 100);

    // For tests that find robot_panel's controls through its layout file (GLUI_DUMP_LAYOUT),
    // given whether it came. Built with the project's own toolkit, which always writes it, a
    // missing layout fails the test; built against an installed GLUI, which may write none,
    // it skips the test, with that reason. Call it inside ASSERT_NO_FATAL_FAILURE and return
    // if IsSkipped().
    void needLayout(bool written);
    // Whether robot_panel runs on this project's toolkit: built with it, or on it installed as
    // GLUI, which wrote layoutFile, the GLUI_DUMP_LAYOUT given to launch(), while the panel was
    // built (before the figure shows). Another GLUI writes none. A test that checks how this
    // toolkit behaves where GLUI's may differ skips without it.
    bool onOwnToolkit(const std::string &layoutFile) const;

    testsupport::XSession x;
    testsupport::ChildProcess program;
    Window window = 0;
    std::string timerLogFile;
    testsupport::TimerCallback frameTimer = nullptr;
};
