// Long runs: a million gait steps at each speed scale keep the figure state finite and inside
// the bands the gait implies, and the running programs' resident set stays flat over a minute.
// The minute makes this slow (label longrun); the two programs run in parallel under ctest -j.
#include "frame_counter.h"
#include "robot_fixture.h"
#include "running_program.h"

#include "animation.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr long STEPS = 1000000;
constexpr float BAND = 20.0f; // both swing bands are [-20, 20] from the initial state

// How far one step moves each swing at a speed scale.
float armStepAt(float scale) {
    return 5.0f * scale;
}
float legStepAt(float scale) {
    return scale < 1.0f ? 5.0f * scale : 5.0f * scale * scale;
}

// The speed scale of step i.
using Schedule = std::function<float(long step)>;

struct LongRunCase {
    const char *name;
    std::function<Schedule()> makeSchedule; // a fresh schedule for every run of the test
};
void PrintTo(const LongRunCase &c, std::ostream *out) {
    *out << c.name;
}

Schedule fixed(float scale) {
    return [scale](long) { return scale; };
}

// Holds each of the spinner's three typical settings for a random number of steps (up to
// maxHold), the way a user sets the speed now and then; seeded, so a run can be repeated.
Schedule switching(unsigned seed, long maxHold) {
    struct State {
        std::mt19937 random;
        long until = 0;
        float scale = 1.0f;
    };
    auto state = std::make_shared<State>();
    state->random.seed(seed);
    return [state, maxHold](long step) {
        if (step >= state->until) {
            static constexpr float scales[] = {0.5f, 1.0f, 2.5f};
            state->scale = scales[std::uniform_int_distribution<int>(0, 2)(state->random)];
            state->until = step + std::uniform_int_distribution<long>(1, maxHold)(state->random);
        }
        return state->scale;
    };
}

class LongRunTest : public RobotTest, public ::testing::WithParamInterface<LongRunCase> {};

// A swing leaves its band by at most one step before it turns back, so at one speed scale it
// stays within the band plus that step. A change of the scale can leave a swing outside by
// more than the new step, where it turns at every step (alternating between two values), and
// the next larger step then carries it out by the difference: each change of scale can widen
// the excursion by the growth of the step, and no more.
TEST_P(LongRunTest, GaitStaysFiniteAndInsideItsBands) {
    const Schedule speedOf = GetParam().makeSchedule();
    float armAllowed = 0.0f, legAllowed = 0.0f;
    float previousScale = 0.0f;
    double expectedForward = 0.0;
    long switches = 0;

    glMatrixMode(GL_MODELVIEW);
    for (long i = 0; i < STEPS; ++i) {
        const float scale = speedOf(i);
        if (scale != previousScale) {
            if (previousScale != 0.0f) {
                ++switches;
                armAllowed += std::max(0.0f, armStepAt(scale) - armStepAt(previousScale));
                legAllowed += std::max(0.0f, legStepAt(scale) - legStepAt(previousScale));
            }
            armAllowed = std::max(armAllowed, armStepAt(scale));
            legAllowed = std::max(legAllowed, legStepAt(scale));
            previousScale = scale;
        }
        const float forwardBefore = forward;

        glPushMatrix();
        glLoadIdentity();
        moveRobot(scale);
        glPopMatrix();

        expectedForward += 0.1 * scale * scale;
        const bool ok = std::isfinite(armSwing) && std::isfinite(legSwing) &&
                        std::isfinite(forward) && std::fabs(armSwing) <= BAND + armAllowed &&
                        std::fabs(legSwing) <= BAND + legAllowed && forward > forwardBefore &&
                        std::fabs(armSpeed) == 5.0f && std::fabs(legSpeed) == 5.0f;
        if (!ok) {
            ADD_FAILURE() << "after step " << i + 1 << " at scale " << scale << ": armSwing "
                          << armSwing << " (allowed +-" << BAND + armAllowed << "), legSwing "
                          << legSwing << " (allowed +-" << BAND + legAllowed << "), forward "
                          << forwardBefore << " -> " << forward << ", armSpeed " << armSpeed
                          << ", legSpeed " << legSpeed;
            break;
        }
    }
    RecordProperty("switches", std::to_string(switches));

    // The band limits and the rest of the state are not the gait's to change.
    EXPECT_EQ(lowerArmSwing, -20.0f);
    EXPECT_EQ(lowerLegSwingMax, 20.0f);
    EXPECT_EQ(lowerLegSwing, 20.0f);
    EXPECT_EQ(animation, 1);
    EXPECT_EQ(currentSelection, 0);
    for (int offset : degree)
        EXPECT_EQ(offset, 0);
#if ROBOT_WITH_PANEL
    EXPECT_EQ(turnAngle, 0.0f); // the identity arcball turns nothing, however long it runs
#endif
    // Single-precision sums drift from the exact walk, but only by rounding.
    EXPECT_NEAR(forward, expectedForward, 0.01 * expectedForward);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, LongRunTest,
    ::testing::Values(
        LongRunCase{"HalfSpeed", [] { return fixed(0.5f); }},
        LongRunCase{"NormalSpeed", [] { return fixed(1.0f); }},
        LongRunCase{"TopSpeed", [] { return fixed(2.5f); }},
        LongRunCase{"SwitchingNowAndThen", [] { return switching(1, 500); }},
        LongRunCase{"SwitchingEveryFewSteps", [] { return switching(2, 5); }},
        LongRunCase{"AlternatingTopAndHalf",
                    [] { return Schedule([](long i) { return i % 2 == 0 ? 2.5f : 0.5f; }); }}),
    [](const ::testing::TestParamInfo<LongRunCase> &info) { return info.param.name; });

// Resident set in KiB from /proc, or -1 once the process is gone.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct ProgramCase {
    const char *name;
    const char *path;
    bool pressFreezes; // a hit on the figure stops its gait until a control starts it again
};
void PrintTo(const ProgramCase &c, std::ostream *out) {
    *out << c.name;
}

class ResidentSetTest : public RunningProgramTest,
                        public ::testing::WithParamInterface<ProgramCase> {
  protected:
    // AddressSanitizer holds freed memory back in a quarantine of 256 MiB, which would read as
    // growth; without it the sanitizer build measures like the normal one. (The normal build
    // ignores the variable.)
    void launchMeasured() {
        const char *inherited = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions =
            std::string(inherited ? inherited : "") + ":quarantine_size_mb=0";
        ASSERT_NO_FATAL_FAILURE(launch(GetParam().path, {{"ASAN_OPTIONS", asanOptions}}));
    }

    // The extremes of the resident set sampled once a second for span.
    std::pair<long, long> sampleRange(std::chrono::seconds span) {
        long low = residentKiB(program.pid()), high = low;
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1s);
            const long now = residentKiB(program.pid());
            low = std::min(low, now);
            high = std::max(high, now);
        }
        return {low, high};
    }
};

// Mesa compiles its shaders and the toolkit builds its font atlas in the first frames, and
// both programs grow once more, by up to some 4 MiB, a few hundred frames in; after that a
// frame should allocate nothing it keeps. The measuring points are counted in frames, not
// seconds, so a loaded machine, which draws fewer frames a second, measures the same stretch
// of the walk. Six hundred frames (a minute at ten a second) make a leak of a few KiB per
// frame stand out from the allocators' own ups and downs (about 1 MiB).
constexpr long WARM_UP_FRAMES = 500;
constexpr auto WINDOW = 10s;          // each measuring point is the range of ten samples
constexpr long INTERVAL_FRAMES = 600; // from the end of the first window to the second
constexpr auto FRAMES_TIMEOUT = 150s; // for either count, at a few frames a second
constexpr long TOLERANCE_KIB = 4 * 1024;

TEST_P(ResidentSetTest, DoesNotGrowOverAMinuteOnceWarmedUp) {
    ASSERT_NO_FATAL_FAILURE(launchMeasured());

    FrameCounter counter(window);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return counter.frames() >= WARM_UP_FRAMES; }, FRAMES_TIMEOUT))
        << "only " << counter.frames() << " frames while warming up";
    const auto [firstLow, firstHigh] = sampleRange(WINDOW);
    const long firstEnd = counter.frames();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return counter.frames() >= firstEnd + INTERVAL_FRAMES; }, FRAMES_TIMEOUT))
        << "only " << counter.frames() - firstEnd << " frames between the measuring points";
    const auto [lastLow, lastHigh] = sampleRange(WINDOW);

    ASSERT_TRUE(program.running()) << program.output();
    ASSERT_GT(firstLow, 0);
    // Growth even from the highest early sample to the lowest late one.
    EXPECT_LE(lastLow - firstHigh, TOLERANCE_KIB)
        << "resident set went from " << firstLow << ".." << firstHigh << " KiB to " << lastLow
        << ".." << lastHigh << " KiB in a minute";
    std::printf("resident set %ld..%ld KiB, a minute later %ld..%ld KiB\n", firstLow, firstHigh,
                lastLow, lastHigh);
    // Still drawing at the end (the figure has walked out of the picture by now).
    const long lastEnd = counter.frames();
    EXPECT_TRUE(testsupport::waitUntil([&] { return counter.frames() >= lastEnd + 10; }, 20s))
        << "only " << counter.frames() - lastEnd << " frames in 20 s";
}

// The middle of the torso in a grab, halfway between the figure's outermost columns on the row
// of the torso's centre (the arms hang level with it on either side); nothing if no figure.
std::optional<std::pair<int, int>> torsoIn(const testsupport::Image &image) {
    const auto rows = figureRows(image);
    if (!rows)
        return std::nullopt;
    // Head top to sole is 5 units; the torso's centre is 1.8 below the top.
    const int y = rows->at(0.37);
    int left = -1, right = -1;
    for (int x = 0; x < image.width; ++x)
        if (isFigureGreen(image.at(x, y))) {
            if (left < 0)
                left = x;
            right = x;
        }
    if (left < 0)
        return std::nullopt;
    return std::make_pair((left + right) / 2, y);
}

// Every left press runs a selection pass, whatever it hits. Mesa before 23.1.2 keeps for good
// each buffer object that a draw in selection mode reads from, and glBegin/glEnd vertices live
// in one that Mesa replaces as it fills, here in every frame: drawn from it, each press would
// cost half a MiB. The presses aim at the torso. In robot_panel the first hit freezes the figure
// there for good. robot_plain's release starts the gait again, so that each of its passes takes
// a step: its figure walks out of the picture after some 150 presses, and the rest fall on the
// floor, which costs the same pass. As in the test above, the warm-up lasts a few hundred frames.
constexpr int WARM_UP_PRESSES = 100;
constexpr int MEASURED_PRESSES = 200;
constexpr long PICKS_TOLERANCE_KIB = 2 * 1024;

TEST_P(ResidentSetTest, DoesNotGrowOverHundredsOfPicks) {
    ASSERT_NO_FATAL_FAILURE(launchMeasured());
    FrameCounter counter(window);
    const auto torso = torsoIn(grab());
    ASSERT_TRUE(torso) << "no figure in the picture";
    const auto [torsoX, torsoY] = *torso;
    x.moveTo(window, torsoX, torsoY);

    // Each press is held until the program has drawn two frames, so that at least one of them,
    // with the floor, comes after the pass; and then on until the next press, so that nothing
    // walks while the resident set is read.
    long presses = 0;
    auto nextPress = [&] {
        if (presses > 0)
            x.release(1);
        const long before = counter.frames();
        x.press(1);
        ++presses;
        return testsupport::waitUntil([&] { return counter.frames() >= before + 2; }, 20s);
    };
    while (presses < WARM_UP_PRESSES || counter.frames() < WARM_UP_FRAMES)
        ASSERT_TRUE(nextPress()) << "no frames drawn after press " << presses;
    const auto [firstLow, firstHigh] = sampleRange(3s);
    for (int i = 0; i < MEASURED_PRESSES; ++i)
        ASSERT_TRUE(nextPress()) << "no frames drawn after press " << presses;
    const auto [lastLow, lastHigh] = sampleRange(3s);

    ASSERT_TRUE(program.running()) << program.output();
    ASSERT_GT(firstLow, 0);
    EXPECT_LE(lastLow - firstHigh, PICKS_TOLERANCE_KIB)
        << "resident set went from " << firstLow << ".." << firstHigh << " KiB after "
        << presses - MEASURED_PRESSES << " presses to " << lastLow << ".." << lastHigh
        << " KiB after " << MEASURED_PRESSES << " more";
    std::printf("resident set %ld..%ld KiB after %ld presses, %ld..%ld KiB after %d more\n",
                firstLow, firstHigh, presses - MEASURED_PRESSES, lastLow, lastHigh,
                MEASURED_PRESSES);
    if (GetParam().pressFreezes) {
        const testsupport::Rgb under = grab().at(torsoX, torsoY);
        EXPECT_TRUE(isFigureGreen(under) || isEmblemRed(under))
            << "the figure is not frozen under the cursor at (" << torsoX << ", " << torsoY
            << "): the presses missed it";
    }

    // Ended the usual way, so that the sanitizer build's leak check at exit has its say.
    x.release(1);
    x.closeByWindowManager(window);
    const auto status = program.waitExit(30s);
    ASSERT_TRUE(status) << "still running after the window was closed";
    EXPECT_EQ(*status, 0) << program.howItEnded() << "; output:\n" << program.output();
}

INSTANTIATE_TEST_SUITE_P(Programs, ResidentSetTest,
                         ::testing::Values(ProgramCase{"robot_plain", ROBOT_PLAIN_EXE, false},
                                           ProgramCase{"robot_panel", ROBOT_PANEL_EXE, true}),
                         [](const ::testing::TestParamInfo<ProgramCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
