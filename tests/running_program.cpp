#include "running_program.h"

#include <algorithm>
#include <cstdlib>

using namespace std::chrono_literals;
using testsupport::Image;
using testsupport::Rgb;
using Clock = std::chrono::steady_clock;

bool isFloorBlue(Rgb c) {
    return c.b > 80 && c.r < 60 && c.g < 60;
}
bool isFloorWhite(Rgb c) {
    return c.r > 100 && std::abs(c.r - c.g) < 8 && std::abs(c.r - c.b) < 8;
}
bool isFigureGreen(Rgb c) {
    return c.g > 60 && c.g > c.r + 20 && c.g > c.b + 20;
}
bool isEmblemRed(Rgb c) {
    return c.r > 60 && c.g < 30 && c.b < 30;
}
bool isBlack(Rgb c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}

void RunningProgramTest::launch(const std::string &path,
                                const std::vector<std::pair<std::string, std::string>> &env) {
    program = testsupport::ChildProcess::start(path, {}, env);
    auto found = x.findWindow("ROBOT!", 20s);
    ASSERT_TRUE(found) << "no window titled ROBOT!; output:\n" << program.output();
    window = *found;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return countPixels(x.grab(window), isFigureGreen) > 300; }, 20s))
        << "the figure never showed";
}

void RunningProgramTest::needLayout(bool written) {
    if (written)
        return;
    ASSERT_FALSE(ROBOT_LAYOUT_ALWAYS_WRITTEN) << "the panel wrote no layout";
    GTEST_SKIP() << "robot_panel is built against an installed GLUI, which writes no layout "
                    "file (GLUI_DUMP_LAYOUT): this test cannot find the panel's controls";
}

void RunningProgramTest::TearDown() {
    // Never leave a button held for whatever runs next on this server.
    for (int button = 1; button <= 3; ++button)
        x.release(button);
    x.sync();
}

std::chrono::milliseconds RunningProgramTest::framePeriod() {
    Image previous = grab();
    auto lastChange = Clock::now();
    Clock::duration longest{};
    int changes = 0;
    testsupport::waitUntil(
        [&] {
            Image now = grab();
            if (countDifferent(previous, now) > 0) {
                const auto t = Clock::now();
                if (changes > 0)
                    longest = std::max(longest, t - lastChange);
                lastChange = t;
                ++changes;
                previous = std::move(now);
            }
            return changes >= 5;
        },
        30s);
    return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
}

bool RunningProgramTest::becomesStill(std::chrono::milliseconds span,
                                      std::chrono::milliseconds timeout) {
    Image previous = grab();
    auto lastChange = Clock::now();
    return testsupport::waitUntil(
        [&] {
            Image now = grab();
            if (countDifferent(previous, now) > 0) {
                lastChange = Clock::now();
                previous = std::move(now);
            }
            return Clock::now() - lastChange >= span;
        },
        timeout);
}

bool RunningProgramTest::changesFrom(const Image &reference, std::chrono::milliseconds timeout) {
    return testsupport::waitUntil([&] { return countDifferent(reference, grab(), 10) > 50; },
                                  timeout);
}
