// End to end: the real programs on the private X server.
#include "running_program.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::XSession;

struct Program {
    const char *name;
    const char *path;
    int width, height;
    int figureMinX, figureMaxX; // where the camera puts the figure's centre, in pixels
};

void PrintTo(const Program &p, std::ostream *out) {
    *out << p.name;
}

const Program programs[] = {
    // The plain camera looks at the figure; the panel's looks left of it.
    {"robot_plain", ROBOT_PLAIN_EXE, 600, 600, 250, 350},
    {"robot_panel", ROBOT_PANEL_EXE, 900, 600, 500, 700},
};

class ProgramTest : public RunningProgramTest, public ::testing::WithParamInterface<Program> {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launch(GetParam().path)); }
};

TEST_P(ProgramTest, OpensItsWindowWithTitleSizeAndPlace) {
    EXPECT_EQ(x.title(window), "ROBOT!");
    const auto g = x.geometry(window);
    EXPECT_EQ(g.width, GetParam().width);
    EXPECT_EQ(g.height, GetParam().height);
    if (!testsupport::programLauncher().empty())
        GTEST_SKIP() << "the place is not checked through a launcher: under Wine the window "
                        "manager places the frame, and Windows' 100, 100 is the frame's corner, "
                        "not the drawing area's";
    EXPECT_EQ(g.x, 100);
    EXPECT_EQ(g.y, 100);
}

TEST_P(ProgramTest, ShowsTheFloorAndTheFigureWhereTheCameraPutsThem) {
    const Image image = x.grab(window);
    ASSERT_FALSE(image.empty());
    // Black sky over the top rows, the floor over the bottom ones.
    EXPECT_GT(countPixels(image, isFloorBlue, 0, image.height - 150), image.width * 30);
    EXPECT_GT(countPixels(image, isFloorWhite, 0, image.height - 150), image.width * 30);
    EXPECT_GT(countPixels(image, isEmblemRed), 20);
    long sumX = 0;
    int green = 0;
    for (int y = 0; y < image.height; ++y)
        for (int px = 0; px < image.width; ++px)
            if (isFigureGreen(image.at(px, y))) {
                sumX += px;
                ++green;
            }
    ASSERT_GT(green, 500);
    const long centreX = sumX / green;
    EXPECT_GE(centreX, GetParam().figureMinX);
    EXPECT_LE(centreX, GetParam().figureMaxX);
}

TEST_P(ProgramTest, SuccessiveFramesDifferWhileTheFigureWalks) {
    EXPECT_TRUE(changesFrom(grab()));
}

// A stalled program shows one picture for as long as it stalls, walking or not, as a loaded
// machine can make it: stillness counts the frame timer's ticks, and a stall has none.
TEST_P(ProgramTest, AStallIsNoStillness) {
    ASSERT_EQ(::kill(program.pid(), SIGSTOP), 0);
    // Not a wait for an outcome: this makes the stall three times the clock's part of
    // stillness.
    std::thread resume([&] {
        std::this_thread::sleep_for(1800ms);
        ::kill(program.pid(), SIGCONT);
    });
    EXPECT_FALSE(becomesStill(3, 600ms, 30)) << "a stalled program read as a figure standing still";
    resume.join();
}

TEST_P(ProgramTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    x.closeByWindowManager(window);
    const auto status = program.waitExit(20s);
    ASSERT_TRUE(status) << "still running after the window was closed";
    EXPECT_EQ(*status, 0) << program.howItEnded() << "; output:\n" << program.output();
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program> &info) {
                             return std::string(info.param.name);
                         });

struct NoDisplayCase {
    const char *name;
    bool unset;
    const char *display;
};
void PrintTo(const NoDisplayCase &c, std::ostream *out) {
    *out << c.name;
}

class NoDisplayTest : public ::testing::TestWithParam<std::tuple<Program, NoDisplayCase>> {};

TEST_P(NoDisplayTest, EndsWithAClearMessageAndNonZeroStatus) {
    const auto &[prog, c] = GetParam();
    if (!testsupport::programLauncher().empty())
        GTEST_SKIP() << "through a launcher the display is not the program's to open: under "
                        "Wine, Wine's X11 driver opens it, and the Windows program never sees it";
    ChildProcess child = c.unset ? ChildProcess::start(prog.path, {}, {}, {"DISPLAY"})
                                 : ChildProcess::start(prog.path, {}, {{"DISPLAY", c.display}});
    const auto status = child.waitExit(20s);
    ASSERT_TRUE(status) << "hangs without a display";
    EXPECT_NE(*status, 0);
    EXPECT_LT(*status, 128) << child.howItEnded() << "; output:\n" << child.output();
    EXPECT_NE(child.output().find("failed to open display"), std::string::npos) << child.output();
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Combine(::testing::ValuesIn(programs),
                       ::testing::Values(NoDisplayCase{"Unset", true, ""},
                                         NoDisplayCase{"Unreachable", false, ":4711"})),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
