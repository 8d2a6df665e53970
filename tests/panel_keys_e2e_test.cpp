// End to end: robot_panel's panel worked from the keyboard alone, with real key events (XTest)
// while the pointer rests over the panel, as keys reach it with no window manager. Each case
// starts the program afresh, sends its keys and reads the effect from the scene's own GL calls
// (testsupport/scene_log.h): the walk, the floor, the depth test, the turn and the shift of
// the figure, the speed; or the exit status, or the panel's layout. The focus mark is read
// from the screen.
//
// Through a launcher (make test-windows: the Windows build under Wine) the scene record cannot
// reach into the program, which is a Windows process there: the rows that read the scene skip,
// saying so, and the rest (the exit status, the layout, the focus mark) run as here.
#include "testsupport/glui_measured.h"
#include "testsupport/launcher.h"
#include "testsupport/layout_dump.h"
#include "running_program.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::SceneFrame;
using testsupport::waitUntil;

// The figure's place and walk, as moveRobot sets them at the start of each frame: the shift
// (x, 0, -z of "Translate XZ"), then the distance walked along its own z.
float shiftX(const SceneFrame &f) {
    return f.translations.empty() ? NAN : f.translations[0][0];
}
float shiftZ(const SceneFrame &f) {
    return f.translations.empty() ? NAN : f.translations[0][2];
}
float walked(const SceneFrame &f) {
    return f.translations.size() < 2 ? NAN : f.translations[1][2];
}

class PanelKeysTest : public RunningProgramTest {
  protected:
    void SetUp() override {
        layoutFile = uniqueTempPath("panel_keys_layout");
        sceneFile = uniqueTempPath("panel_keys_scene");
        std::remove(sceneFile.c_str());
        auto env = testsupport::sceneLogEnvironment(sceneFile);
        env.emplace_back("GLUI_DUMP_LAYOUT", layoutFile);
        ASSERT_NO_FATAL_FAILURE(launch(ROBOT_PANEL_EXE, env));
        const auto last = item("checkbox", "Use Depth Buffer");
        ASSERT_NO_FATAL_FAILURE(needLayout(last.has_value()));
        if (IsSkipped())
            return;
        // Below the last control, over the panel: keys go to the window under the pointer.
        x.moveTo(window, last->x + 4, last->y + last->h + 40);
        if (sceneRecorded()) {
            ASSERT_TRUE(whileTicking([&] { return frames().size() >= 2; }, 100))
                << "the scene record shows no frames";
        }
    }

    static bool sceneRecorded() { return testsupport::programLauncher().empty(); }
    // For the cases that read the scene: call inside ASSERT_NO_FATAL_FAILURE, then return if
    // IsSkipped().
    void needScene() {
        if (!sceneRecorded())
            GTEST_SKIP() << "the program runs through " << testsupport::programLauncher()
                         << ": the scene record's preload library cannot reach into it";
    }
    void TearDown() override {
        x.setLock(XK_Caps_Lock, false);
        x.setLock(XK_Num_Lock, false);
        RunningProgramTest::TearDown();
        std::remove(layoutFile.c_str());
        std::remove(sceneFile.c_str());
    }

    std::optional<LayoutItem> item(const std::string &kind, const std::string &label,
                                   std::chrono::milliseconds timeout = 10s) {
        std::optional<LayoutItem> found;
        waitUntil(
            [&] {
                const Layout layout = readLayout(layoutFile);
                if (const LayoutItem *it = findItem(layout, kind, label))
                    found = *it;
                return found.has_value();
            },
            timeout);
        return found;
    }

    std::vector<SceneFrame> frames() const { return testsupport::readSceneLog(sceneFile); }

    // Sends keys, words apart: "Tab", "ShiftTab", "Space", "Return", "BackSpace", "Right",
    // "Left", "Up", "Down", each with an optional "*n"; "CapsLock" and "NumLock" turn that lock
    // on; any other word is typed as it is.
    // Then waits for three more ticks of the frame timer, by which time the program has handled
    // every key (GLUT takes all waiting events before it runs a timer) and drawn a frame after
    // it. Or for the program to end.
    void send(const std::string &keys) {
        const long before = frameTicks();
        std::istringstream words(keys);
        std::string word;
        while (words >> word) {
            int times = 1;
            const auto star = word.find('*');
            if (star != std::string::npos) {
                times = std::stoi(word.substr(star + 1));
                word = word.substr(0, star);
            }
            for (int i = 0; i < times; ++i) {
                if (word == "ShiftTab")
                    x.shiftKey(XK_Tab);
                else if (word == "CapsLock" || word == "NumLock")
                    x.setLock(word == "CapsLock" ? XK_Caps_Lock : XK_Num_Lock, true);
                else if (const KeySym named = keysym(word))
                    x.key(named);
                else
                    x.type(word);
            }
        }
        EXPECT_TRUE(
            whileTicking([&] { return !program.running() || frameTicks() >= before + 3; }, 100))
            << "the program stopped drawing after the keys";
    }

    static KeySym keysym(const std::string &word) {
        static const std::pair<const char *, KeySym> names[] = {
            {"Tab", XK_Tab},       {"Space", XK_space},
            {"Return", XK_Return}, {"BackSpace", XK_BackSpace},
            {"Right", XK_Right},   {"Left", XK_Left},
            {"Up", XK_Up},         {"Down", XK_Down}};
        for (const auto &name : names)
            if (word == name.first)
                return name.second;
        return 0;
    }

    std::string layoutFile, sceneFile;
};

// What a row of keys is to do, read from the scene (or the program, or the layout).
enum class Effect {
    Nothing,      // the walk goes on, unturned and unshifted, floor and depth test on, "Stop"
    Quits,        // exit status 0
    Stops,        // the walk freezes and the button reads "Start"
    Resets,       // the figure back at its start, stopped, the arcball ignored, "Start"
    NoFloor,      // no floor drawn
    NoDepthTest,  // the depth test off
    Shifts,       // moved by (a, b) along x and z
    Turns,        // turned by a degrees (within 2%)
    Speed,        // walks at speed a: 0.1 a^2 a frame
    ClosesMoveIt, // the "Move It!" rollout closed
    OpensMoveIt,  // ... and open again
};

struct KeyRow {
    const char *name;
    const char *keys;
    Effect effect;
    double a = 0, b = 0;
};

void PrintTo(const KeyRow &row, std::ostream *out) {
    *out << row.name << " (" << row.keys << ")";
}

class PanelKeyRowTest : public PanelKeysTest, public testing::WithParamInterface<KeyRow> {};

TEST_P(PanelKeyRowTest, KeysDoWhatTheyDoInGlui) {
    const KeyRow &row = GetParam();
    const bool fromScene = row.effect != Effect::Quits && row.effect != Effect::ClosesMoveIt &&
                           row.effect != Effect::OpensMoveIt;
    if (fromScene) {
        ASSERT_NO_FATAL_FAILURE(needScene());
        if (IsSkipped())
            return;
    }
    send(row.keys);
    if (row.effect == Effect::Quits) {
        const auto status = program.waitExit(20s);
        ASSERT_TRUE(status) << "still running after " << row.keys;
        EXPECT_EQ(*status, 0) << program.howItEnded() << "; output:\n" << program.output();
        return;
    }
    ASSERT_TRUE(program.running()) << program.output();
    if (!fromScene) {
        if (row.effect == Effect::ClosesMoveIt) {
            EXPECT_TRUE(waitUntil([&] { return !item("rotation", "Rotation", 0ms); }))
                << "the rollout's controls still show";
            EXPECT_TRUE(item("rollout.title", "Move It!"));
        } else {
            EXPECT_TRUE(item("rotation", "Rotation")) << "the rollout's controls do not show";
        }
        return;
    }
    const std::vector<SceneFrame> all = frames();
    ASSERT_GE(all.size(), 3u);
    const SceneFrame &last = all.back(), &before = all[all.size() - 2];
    ASSERT_EQ(last.number, before.number + 1);
    const float step = walked(last) - walked(before);
    const bool floor = last.quads > 0;

    switch (row.effect) {
    case Effect::Nothing:
        EXPECT_NEAR(step, 0.1f, 1e-3) << "the walk changed";
        EXPECT_TRUE(floor && last.depthTest);
        EXPECT_EQ(shiftX(last), 0.0f);
        EXPECT_EQ(shiftZ(last), 0.0f);
        ASSERT_EQ(last.turns.size(), 1u);
        EXPECT_EQ(last.turns[0], 0.0f) << "the figure turned";
        EXPECT_TRUE(item("button", "Stop", 1s)) << "the button no longer reads Stop";
        break;
    case Effect::Quits:
    case Effect::ClosesMoveIt:
    case Effect::OpensMoveIt:
        break;
    case Effect::Stops:
        EXPECT_EQ(step, 0.0f) << "the figure walks on";
        EXPECT_TRUE(item("button", "Start"));
        break;
    case Effect::Resets:
        EXPECT_EQ(step, 0.0f) << "the figure walks on";
        EXPECT_EQ(walked(last), 0.0f) << "not back at its start";
        EXPECT_TRUE(last.turns.empty()) << "the arcball still turns the figure";
        EXPECT_TRUE(item("button", "Start"));
        break;
    case Effect::NoFloor:
        EXPECT_FALSE(floor) << last.quads << " quads drawn";
        EXPECT_TRUE(last.depthTest);
        EXPECT_GT(step, 0.0f);
        break;
    case Effect::NoDepthTest:
        EXPECT_FALSE(last.depthTest) << "the depth test is still on";
        EXPECT_TRUE(floor);
        break;
    case Effect::Shifts:
        EXPECT_NEAR(shiftX(last), row.a, 1e-4);
        EXPECT_NEAR(shiftZ(last), row.b, 1e-4);
        EXPECT_GT(step, 0.0f);
        break;
    case Effect::Turns:
        ASSERT_EQ(last.turns.size(), 1u);
        EXPECT_TRUE(testsupport::turnsAsGlui(last.turns[0], row.a))
            << "turned by " << last.turns[0] << " degrees, with GLUI by " << row.a;
        break;
    case Effect::Speed:
        EXPECT_NEAR(step, 0.1 * row.a * row.a, 1e-3)
            << "walks at speed " << std::sqrt(step / 0.1) << ", not " << row.a;
        break;
    }
}

const double STEP = testsupport::GLUI_TRANSLATION_KEY_STEP;

// GLUI 2.37's rows (measured in robot_panel's panel), with our own where we differ on purpose:
// Shift+Tab, which GLUI ignores, and the spinner's arrow keys, which step as a click does.
const KeyRow keyRows[] = {
    {"TabSpacePressesQuit", "Tab Space", Effect::Quits},
    {"ReturnPressesNoButton", "Tab Return", Effect::Nothing},
    {"SpaceClosesMoveIt", "Tab*2 Space", Effect::ClosesMoveIt},
    {"SpaceOpensMoveItAgain", "Tab*2 Space Space", Effect::OpensMoveIt},
    {"SpacePressesReset", "Tab*5 Space", Effect::Resets},
    {"SpacePressesStop", "Tab*7 Space", Effect::Stops},
    {"SpaceUnticksDrawFloor", "Tab*10 Space", Effect::NoFloor},
    {"SpaceUnticksUseDepthBuffer", "Tab*11 Space", Effect::NoDepthTest},
    {"NoStopAfterTheLast", "Tab*12 Space", Effect::Nothing},
    {"WrapsToQuit", "Tab*13 Space", Effect::Quits},
    {"RightShiftsAlongX", "Tab*4 Right", Effect::Shifts, STEP, 0},
    {"FiveLeftShiftToMinusThree", "Tab*4 Left*5", Effect::Shifts, -5 * STEP, 0},
    {"UpShiftsAway", "Tab*4 Up", Effect::Shifts, 0, -STEP},
    {"TwoDownShiftNearer", "Tab*4 Down*2", Effect::Shifts, 0, 2 * STEP},
    {"RotationRight1", "Tab*3 Right", Effect::Turns, 44.25},
    {"RotationRight2", "Tab*3 Right*2", Effect::Turns, 88.50},
    {"RotationRight5", "Tab*3 Right*5", Effect::Turns, 221.06},
    {"RotationRight10", "Tab*3 Right*10", Effect::Turns, 440.58},
    {"RotationLeft5", "Tab*3 Left*5", Effect::Turns, 224.91},
    {"RotationUp1", "Tab*3 Up", Effect::Turns, 17.46},
    {"RotationUp2", "Tab*3 Up*2", Effect::Turns, 34.75},
    {"RotationUp5", "Tab*3 Up*5", Effect::Turns, 83.96},
    {"RotationDown5", "Tab*3 Down*5", Effect::Turns, 75.06},
    {"RotationUp5Right5", "Tab*3 Up*5 Right*5", Effect::Turns, 191.19},
    {"SpaceOnRotationDoesNothing", "Tab*3 Space", Effect::Nothing},
    // GLUI: 1.0262 after ten presses, 0.0026 a press.
    {"SpeedArrowsStepATenth", "Tab*8 Up*10", Effect::Speed, 2.0},
    {"SpeedDownArrowStepsATenth", "Tab*8 Down*3", Effect::Speed, 0.7},
    {"TypedSpeedTakenOnReturn", "Tab*9 2 Return", Effect::Speed, 2.0},
    {"TypedSpeedTakenOnTabAndClamped", "Tab*9 BackSpace*3 5 Tab", Effect::Speed, 2.5},
    // GLUI: the focus stays on "Rotation"; here it goes back to "Move It!".
    {"ShiftTabGoesBack", "Tab*3 ShiftTab Space", Effect::ClosesMoveIt},
    {"ShiftTabFromNoneGoesToTheLast", "ShiftTab Space", Effect::NoDepthTest},
    // A lock on changes none of it: X reports it among every key's modifiers.
    {"TabSpaceWithNumLock", "NumLock Tab*10 Space", Effect::NoFloor},
    {"ShiftTabWithNumLock", "NumLock ShiftTab Space", Effect::NoDepthTest},
    {"TabSpaceWithCapsLock", "CapsLock Tab*10 Space", Effect::NoFloor},
    {"ShiftTabWithCapsLock", "CapsLock ShiftTab Space", Effect::NoDepthTest},
    // The same read from the layout, so that they run through a launcher too.
    {"TabAndBackWithNumLock", "NumLock Tab*3 ShiftTab Space", Effect::ClosesMoveIt},
    {"TabAndBackWithCapsLock", "CapsLock Tab*3 ShiftTab Space", Effect::ClosesMoveIt},
};

INSTANTIATE_TEST_SUITE_P(Rows, PanelKeyRowTest, testing::ValuesIn(keyRows),
                         [](const auto &info) { return std::string(info.param.name); });

// With the pointer over the scene the keys go to the main window, which takes none.
TEST_F(PanelKeysTest, KeysOverTheSceneDoNothing) {
    const auto panel = item("window", "");
    ASSERT_TRUE(panel);
    x.moveTo(window, panel->w + 300, 300);
    send("Tab Space Tab*9 Space Tab Space");
    ASSERT_TRUE(program.running()) << "the keys pressed Quit";
    EXPECT_TRUE(item("button", "Stop", 1s)) << "the keys pressed Stop";
    if (sceneRecorded()) {
        const SceneFrame last = frames().back();
        EXPECT_GT(last.quads, 0) << "the keys unticked Draw Floor";
        EXPECT_TRUE(last.depthTest) << "the keys unticked Use Depth Buffer";
    }
}

bool isInk(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}

// The dotted rectangle marks the focused control, and only it, on the screen, with all four of
// its sides.
TEST_F(PanelKeysTest, TheFocusMarkFollowsTabAndShiftTab) {
    struct Stop {
        const char *keys; // from the stop before
        const char *kind, *label;
    };
    const Stop stops[] = {
        {"Tab", "button", "Quit"},
        {"Tab", "rollout.title", "Move It!"},
        {"Tab", "rotation", "Rotation"},
        {"ShiftTab", "rollout.title", "Move It!"},
        {"Tab*8", "checkbox", "Draw Floor"},
        {"Tab*2", "", ""}, // none
        {"ShiftTab", "checkbox", "Use Depth Buffer"},
    };
    std::vector<LayoutItem> marked;
    for (const Stop &s : stops) {
        const auto at = *s.kind ? item(s.kind, s.label) : std::nullopt;
        ASSERT_TRUE(at || !*s.kind) << "no " << s.kind << " " << s.label;
        if (at && std::none_of(marked.begin(), marked.end(),
                               [&](const LayoutItem &m) { return m.label == at->label; }))
            marked.push_back(*at);
    }
    // Round each control and a pixel beyond, where a check box's mark reaches: the box is as
    // high as its label's line, the mark a pixel higher.
    auto dots = [&](const Image &image, const LayoutItem &at) {
        return testsupport::countDottedPixels(image, isInk, at.x - 1, at.y - 1, at.x + at.w + 1,
                                              at.y + at.h + 1);
    };
    auto counts = [&](const Image &image) {
        std::vector<int> n;
        for (const LayoutItem &at : marked)
            n.push_back(dots(image, at));
        return n;
    };
    // Each control's label on the panel's background: ink, and pixels that are not.
    auto panelShows = [&](const Image &image) {
        return !image.empty() &&
               std::all_of(marked.begin(), marked.end(), [&](const LayoutItem &at) {
                   const int area = at.w * at.h;
                   const int ink =
                       testsupport::countPixels(image, isInk, at.x, at.y, at.x + at.w, at.y + at.h);
                   return ink > 0 && ink < area;
               });
    };
    // Under Wine the screen shows a frame some time after it is drawn: the panel can still be
    // black when the scene already walks, and a grab may catch a frame half copied. The start
    // is read once the panel shows and two grabs agree, each stop once its marks show as
    // expected (or at the deadline, where the checks below say what is wrong).
    Image unfocused = grab();
    ASSERT_TRUE(waitUntil([&] {
        const Image again = grab();
        const bool same = panelShows(again) && counts(again) == counts(unfocused);
        unfocused = again;
        return same;
    })) << "the panel never showed its controls, still, on the screen";
    for (const Stop &s : stops) {
        send(s.keys);
        // Looked for a little beyond the control's box, which the mark may pass by a pixel
        // or two.
        auto sides = [&](const Image &image, const LayoutItem &at) {
            return testsupport::dottedRectangleFaults(unfocused, image, isInk, at.x - 4, at.y - 4,
                                                      at.x + at.w + 4, at.y + at.h + 4);
        };
        auto marksAsExpected = [&](const Image &image) {
            return std::all_of(marked.begin(), marked.end(), [&](const LayoutItem &at) {
                const int extra = dots(image, at) - dots(unfocused, at);
                return at.kind == s.kind && at.label == s.label
                           ? extra > 10 && sides(image, at).empty()
                           : extra <= 0;
            });
        };
        Image image = grab();
        waitUntil([&] {
            image = grab();
            return marksAsExpected(image);
        });
        for (const LayoutItem &at : marked) {
            const bool focused = at.kind == s.kind && at.label == s.label;
            const int extra = dots(image, at) - dots(unfocused, at);
            if (focused) {
                EXPECT_GT(extra, 10) << "after " << s.keys << ": no mark on " << at.label;
                EXPECT_EQ(sides(image, at), "")
                    << "after " << s.keys << ": the mark on " << at.label;
            } else {
                EXPECT_LE(extra, 0) << "after " << s.keys << ": a mark on " << at.label;
            }
        }
    }
}

} // namespace
