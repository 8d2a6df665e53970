// End to end: picking a thigh of the walking figure with real pointer events
// (XTest) in both programs, dragging to bend it, and releasing the button.
#include "running_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::XSession;

struct Program {
    const char *name;
    const char *path;
    // Where the drag ends, clear of the panel: 449 pixels from the corner, so
    // the thigh's joint offset becomes 449 degrees, nearly a quarter turn.
    int dragX, dragY;
    bool walksAfterRelease;
};
void PrintTo(const Program &p, std::ostream *out) {
    *out << p.name;
}

const Program programs[] = {
    {"robot_plain", ROBOT_PLAIN_EXE, 318, 318, true},
    {"robot_panel", ROBOT_PANEL_EXE, 400, 206, false},
};

struct Point {
    int x, y;
};

// A point in the middle of the thigh on the viewer's right (the figure's +x
// side), from the figure's green pixels in a grab. The thighs swing about the
// hips, so their columns and rows stay nearly where they were a few frames ago.
std::optional<Point> thighIn(const Image &image) {
    const auto rows = figureRows(image);
    if (!rows)
        return std::nullopt;
    // Head top to sole is 5 units; the thighs' middles are 3.5 below the top.
    const int y = rows->at(0.68);
    for (int x = image.width - 1; x >= 0; --x) {
        if (!isFigureGreen(image.at(x, y)))
            continue;
        int left = x;
        while (left > 0 && isFigureGreen(image.at(left - 1, y)))
            --left;
        if (x - left >= 3)
            return Point{(left + x) / 2, y};
        x = left;
    }
    return std::nullopt;
}

class PickingE2eTest : public RunningProgramTest, public ::testing::WithParamInterface<Program> {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launch(GetParam().path)); }
};

TEST_P(PickingE2eTest, PressFreezesDragBendsAndReleaseFollowsTheProgramsRule) {
    const Program prog = GetParam();
    ASSERT_TRUE(changesFrom(grab())) << "the figure does not walk before the press";

    // Act at once on the grab: the figure keeps walking towards the camera, and on a
    // loaded machine it can walk a few frames before the press comes, so the press may
    // miss the thigh. A miss freezes nothing; the next grab gives the next try, once the
    // figure has gone on changing for some fifty frames.
    const long missed = 50;
    bool frozenByPress = false;
    Point pressed{};
    for (int attempt = 0; attempt < 5 && !frozenByPress; ++attempt) {
        const auto thigh = thighIn(x.grab(window));
        ASSERT_TRUE(thigh) << "no thigh found in the grab";
        pressed = *thigh;
        x.moveTo(window, pressed.x, pressed.y);
        x.press(1);
        frozenByPress = becomesStill(3, 600ms, missed);
        if (!frozenByPress)
            x.release(1);
    }
    ASSERT_TRUE(frozenByPress) << "the figure walks on after presses on its thigh, the last at ("
                               << pressed.x << ", " << pressed.y << ")";
    const Image frozen = x.grab(window);
    const auto rows = figureRows(frozen);
    ASSERT_TRUE(rows) << "the picture held still only once the figure had walked out of it: "
                         "the presses did not freeze it";

    // The drag writes the thigh's joint offset; the next frame shows it bent.
    x.moveTo(window, prog.dragX, prog.dragY);
    ASSERT_TRUE(changesFrom(frozen)) << "dragging did not bend the picked segment";
    ASSERT_TRUE(becomesStill()) << "the figure walks while the button is held";
    const Image bent = x.grab(window);
    // What changed lies from the hips down; the head stays as it was.
    auto changedIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, frozen.height); ++y)
            for (int px = 0; px < frozen.width; ++px)
                n += !near(frozen.at(px, y), bent.at(px, y), 10);
        return n;
    };
    EXPECT_GT(changedIn(rows->at(0.55), frozen.height), 50) << "the legs did not change";
    EXPECT_EQ(changedIn(0, rows->at(0.12)), 0) << "the head moved";

    x.release(1);
    if (prog.walksAfterRelease) {
        EXPECT_TRUE(changesFrom(bent)) << "the gait did not start again on the release";
    } else {
        // Fifteen frames with nothing changing.
        EXPECT_TRUE(becomesStill(15, 1500ms));
        EXPECT_EQ(countDifferent(bent, x.grab(window)), 0)
            << "the gait started again on the release";
        EXPECT_TRUE(program.running()) << program.output();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, PickingE2eTest, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
