/*
 * Starts a robot program as a child process and watches it from outside, through grabs of its
 * window and the log of its timer calls. launch() has to succeed first: it sets the log path, the
 * window and the frame timer's callback that the waiting methods depend on. Those methods share
 * whileTicking(), which measures patience in firings of that timer, with a clock timeout as a
 * backstop. The colour predicates classify single pixels for the counts.
 */
#include "running_program.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
// The lead of more than 20 over both other channels keeps grey floor squares out: isFloorWhite
// accepts only channels less than 8 away from red.
bool isFigureGreen(Rgb c) {
    return c.g > 60 && c.g > c.r + 20 && c.g > c.b + 20;
}
bool isEmblemRed(Rgb c) {
    return c.r > 60 && c.g < 30 && c.b < 30;
}
bool isBlack(Rgb c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}

// Scans one row at a time. A row without green does not end the range, so bottom is the last green
// row, inclusive; an image with no green gives an empty optional.
std::optional<FigureRows> figureRows(const Image &image) {
    std::optional<FigureRows> rows;
    for (int y = 0; y < image.height; ++y)
        if (countPixels(image, isFigureGreen, 0, y, -1, y + 1) > 0) {
            if (!rows)
                rows = FigureRows{y, y};
            rows->bottom = y;
        }
    return rows;
}

std::string uniqueTempPath(const std::string &stem) {
    static int calls = 0;
    return ::testing::TempDir() + stem + "." + std::to_string(getpid()) + "." +
           std::to_string(++calls);
}

void RunningProgramTest::launch(const std::string &path,
                                const std::vector<std::pair<std::string, std::string>> &env) {
    timerLogFile = uniqueTempPath("program_timers");
    // A process id can come round again, so a log left under the same name must not be read as
    // this program's.
    std::remove(timerLogFile.c_str());
    auto fullEnv = testsupport::timerLogEnvironment(timerLogFile);
    for (const auto &entry : env) {
        auto same = std::find_if(fullEnv.begin(), fullEnv.end(),
                                 [&](const auto &set) { return set.first == entry.first; });
        if (same == fullEnv.end()) {
            fullEnv.push_back(entry);
        } else {
            // Another preload library (the scene record) comes after the timer record's.
            ASSERT_EQ(entry.first, "LD_PRELOAD") << entry.first << " is set by the timer record";
            // The value becomes a colon-separated list: "a.so" followed by "b.so" gives
            // "a.so:b.so".
            same->second += ":" + entry.second;
        }
    }
    program = testsupport::startProgram(path, {}, fullEnv);
    auto found = x.findWindow("ROBOT!", 20s);
    ASSERT_TRUE(found) << "no window titled ROBOT!; output:\n" << program.output();
    window = *found;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return countPixels(x.grab(window), isFigureGreen) > 300; }, 20s))
        << "the figure never showed";
    // Main arms the frame timer before anything else arms one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !timerLog().empty(); }, 20s))
        << "no glutTimerFunc call logged; output:\n"
        << program.output();
    // frameTicks() counts calls to this callback, so its counts mean nothing until this is set.
    frameTimer = timerLog().front().callback;
}

std::vector<testsupport::TimerCall> RunningProgramTest::timerLog() const {
    return testsupport::readTimerLog(timerLogFile);
}

long RunningProgramTest::frameTicks() const {
    return testsupport::firedCount(testsupport::callsTo(timerLog(), frameTimer));
}

void RunningProgramTest::needLayout(bool written) {
    if (written)
        return;
    ASSERT_FALSE(ROBOT_OWN_TOOLKIT) << "the panel wrote no layout";
    GTEST_SKIP() << "robot_panel is built against an installed GLUI, which writes no layout "
                    "file (GLUI_DUMP_LAYOUT): this test cannot find the panel's controls";
}

bool RunningProgramTest::onOwnToolkit(const std::string &layoutFile) const {
    return ROBOT_OWN_TOOLKIT || access(layoutFile.c_str(), F_OK) == 0;
}

void RunningProgramTest::TearDown() {
    // Never leave a button held for whatever runs next on this server.
    for (int button = 1; button <= 3; ++button)
        x.release(button);
    x.sync();
    // The path is still empty if launch() was never reached.
    if (!timerLogFile.empty())
        std::remove(timerLogFile.c_str());
}

bool RunningProgramTest::whileTicking(const std::function<bool()> &done, long patience,
                                      std::chrono::milliseconds timeout) {
    const long start = frameTicks();
    bool held = false;
    testsupport::waitUntil(
        [&] {
            // Read before done() looks, so every tick counted had its chance to show.
            const long ticks = frameTicks();
            held = done();
            return held || ticks - start >= patience;
        },
        timeout);
    // The wait also ends when patience runs out, so its own result would not tell whether done()
    // held.
    return held;
}

// Any changed pixel restarts the count from the new picture, but patience runs on from the start.
// With ticks at 3, the fourth firing after the reference picture is the first that can succeed.
bool RunningProgramTest::becomesStill(int ticks, std::chrono::milliseconds atLeast, long patience) {
    Image previous = grab();
    long ticksThen = frameTicks();
    auto lastChange = Clock::now();
    return whileTicking(
        [&] {
            // Read before the grab, so that a tick arriving during it is not counted as already
            // shown.
            const long ticksNow = frameTicks();
            Image now = grab();
            if (countDifferent(previous, now) > 0) {
                previous = std::move(now);
                // Read after the new reference picture was grabbed, so earlier ticks do not count
                // towards its stillness.
                ticksThen = frameTicks();
                lastChange = Clock::now();
                return false;
            }
            // A tick's redisplay is drawn in the same round of GLUT's loop, before the next
            // tick can fire: ticks + 1 firings since the picture was taken make ticks frames
            // drawn before this grab, all showing it unchanged.
            return ticksNow - ticksThen > ticks && Clock::now() - lastChange >= atLeast;
        },
        patience);
}

bool RunningProgramTest::changesFrom(const Image &reference, long patience) {
    return whileTicking([&] { return countDifferent(reference, grab(), 10) > 50; }, patience);
}
