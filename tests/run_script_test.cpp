// scripts/run.sh, the last step of make run: where there is no display, or freeglut cannot open
// the one DISPLAY names, it falls back to robot_screenshot, which runs the program on a private
// X server and leaves pictures of its window (in out/screenshots/, or SCREENSHOTS_DIR).
#include "testsupport/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct DisplayCase {
    const char *name;
    const char *display; // nullptr: no DISPLAY at all
    const char *said;    // what run.sh says it does instead
};

void PrintTo(const DisplayCase &c, std::ostream *out) {
    *out << c.name;
}

const DisplayCase cases[] = {
    {"NoDisplay", nullptr, "no display; running robot_plain on a private X server"},
    // Nothing listens there (the harness's test of robot_screenshot --probe relies on it too).
    {"DisplayThatCannotBeOpened", ":4095",
     "cannot open DISPLAY=:4095; running on a private X server instead"},
};

// The width and height in a PNG file's header; zeros where the file is no PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path &path) {
    std::array<unsigned char, 24> head{};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char *>(head.data()), head.size());
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin()))
        return {0, 0};
    const auto bigEndian = [&](size_t at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
               uint32_t{head[at + 2]} << 8 | uint32_t{head[at + 3]};
    };
    return {bigEndian(16), bigEndian(20)}; // the IHDR chunk's first fields
}

class RunScriptTest : public testing::TestWithParam<DisplayCase> {
  protected:
    // The pictures go to a folder of the test's own, not to the source tree's out/.
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("run_script." + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
};

TEST_P(RunScriptTest, FallsBackToAPrivateXServerAndLeavesTheScreenshot) {
    const DisplayCase &c = GetParam();
    std::vector<std::pair<std::string, std::string>> env{
        {"SCREENSHOTS_DIR", dir.string()}, {"SHOTS", "1"}, {"INTERVAL_MS", "200"}};
    std::vector<std::string> unset{"XAUTHORITY"};
    if (c.display)
        env.emplace_back("DISPLAY", c.display);
    else
        unset.emplace_back("DISPLAY");
    testsupport::ChildProcess run = testsupport::ChildProcess::start(
        ROBOT_SOURCE_DIR "/scripts/run.sh", {"robot_plain"}, env, unset);
    const std::optional<int> status = run.waitExit(100s);
    const std::string output = run.output();
    ASSERT_EQ(status, 0) << "run.sh " << run.howItEnded()
                         << " instead of falling back to a private X server:\n"
                         << output;
    EXPECT_NE(output.find(c.said), std::string::npos) << output;

    const fs::path shot = dir / "robot_plain-1.png";
    EXPECT_NE(output.find(shot.string()), std::string::npos)
        << "run.sh does not name its screenshot " << shot << ":\n"
        << output;
    EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{600, 600}))
        << shot << " is not a picture of robot_plain's 600 by 600 window";
}

INSTANTIATE_TEST_SUITE_P(Displays, RunScriptTest, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
