// End-to-end test support: the real programs running on the private X server,
// and the colours their scene shows on screen.
#pragma once

#include "scene_colours.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// A fixture that starts a program, finds its "ROBOT!" window and waits until the
// figure shows. Call launch() from SetUp inside ASSERT_NO_FATAL_FAILURE.
class RunningProgramTest : public ::testing::Test {
  protected:
    void launch(const std::string &path,
                const std::vector<std::pair<std::string, std::string>> &env = {});
    void TearDown() override;

    testsupport::Image grab() { return x.grab(window); }

    // The longest time between two of several changes of the walking figure: an
    // upper bound of the time between frames, which grows on a busy machine.
    std::chrono::milliseconds framePeriod();

    // Waits until the window has shown one picture for span; false if it keeps
    // changing until timeout.
    bool becomesStill(std::chrono::milliseconds span,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Waits until the picture differs from reference in more than a few pixels.
    bool changesFrom(const testsupport::Image &reference,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // For tests that find robot_panel's controls through its layout file (GLUI_DUMP_LAYOUT),
    // given whether it came. Built with the project's own toolkit, which always writes it, a
    // missing layout fails the test; built against an installed GLUI, which may write none,
    // it skips the test, with that reason. Call it inside ASSERT_NO_FATAL_FAILURE and return
    // if IsSkipped().
    void needLayout(bool written);

    testsupport::XSession x;
    testsupport::ChildProcess program;
    Window window = 0;
};
