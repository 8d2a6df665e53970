// Input storms: for a fixed time each program gets thousands of seeded random X events (pointer
// moves, presses and releases of all three buttons, drags out of the window on every side,
// double clicks, keys, and in robot_panel clicks and drags on every control, text typed into
// "Speed" and the rollouts opened and closed) and window resizes to 1x1, very wide, very tall
// and back. Afterwards the program is alive, draws about ten frames a second, shows the figure
// and still ends with status 0 the usual way.
//
// The seed is printed; ROBOT_STORM_SEED=<n> makes the same random choices again. The storm
// replays as it went as long as its timing against the program's frames does not matter; the
// panel's choices follow the layout the program reports at that moment, so they may part
// ways. ROBOT_STORM_SECONDS sets the length (20 s).
#include "frame_counter.h"
#include "testsupport/layout_dump.h"
#include "running_program.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct StormProgram {
    const char *name;
    const char *path;
    bool panel;
    int width, height;
};
void PrintTo(const StormProgram &p, std::ostream *out) {
    *out << p.name;
}

const StormProgram programs[] = {
    {"robot_plain", ROBOT_PLAIN_EXE, false, 600, 600},
    {"robot_panel", ROBOT_PANEL_EXE, true, 900, 600},
};

long envNumber(const char *name, long fallback) {
    const char *text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Events a second: fast enough for a few thousand in a storm, slow enough that a sanitized
// program on a busy machine is not minutes behind when the storm ends.
constexpr double EVENT_RATE = 250.0;

class StormTest : public RunningProgramTest, public ::testing::WithParamInterface<StormProgram> {
  protected:
    void SetUp() override {
        const StormProgram &p = GetParam();
        seed = static_cast<unsigned>(envNumber("ROBOT_STORM_SEED", std::random_device{}()));
        std::printf("storm seed %u (ROBOT_STORM_SEED=%u replays it)\n", seed, seed);
        RecordProperty("seed", std::to_string(seed));
        random.seed(seed);
        std::vector<std::pair<std::string, std::string>> env;
        if (p.panel) {
            layoutFile = ::testing::TempDir() + "storm_layout." + std::to_string(getpid());
            env.emplace_back("GLUI_DUMP_LAYOUT", layoutFile);
        }
        ASSERT_NO_FATAL_FAILURE(launch(p.path, env));
        width = p.width;
        height = p.height;
        if (p.panel) {
            ASSERT_NO_FATAL_FAILURE(needLayout(
                testsupport::waitUntil([&] { return !readLayout(layoutFile).empty(); }, 20s)));
            if (IsSkipped())
                return;
            ASSERT_TRUE(testsupport::waitUntil([&] { return readControls(); }, 20s))
                << "the layout shows no controls";
        }
    }

    void TearDown() override {
        RunningProgramTest::TearDown();
        if (!layoutFile.empty())
            std::remove(layoutFile.c_str());
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // The controls where the panel draws them now, "Quit" apart: pressing it would end the
    // program, legitimately. False while there is no layout yet.
    bool readControls() {
        const Layout layout = readLayout(layoutFile);
        controls.clear();
        quit.reset();
        for (const LayoutItem &item : layout) {
            if (item.kind == "button" && item.label == "Quit")
                quit = item;
            else if (item.kind != "window" && item.kind != "statictext" && item.w > 0 && item.h > 0)
                controls.push_back(item);
        }
        return quit.has_value() && !controls.empty();
    }

    bool onQuit(int px, int py) const {
        constexpr int margin = 4;
        return quit && px >= quit->x - margin && px < quit->x + quit->w + margin &&
               py >= quit->y - margin && py < quit->y + quit->h + margin;
    }

    // A point in the window, or up to 80 pixels beyond one of its sides.
    std::pair<int, int> anywhere(bool mayLeave) {
        int px = uniform(0, width - 1), py = uniform(0, height - 1);
        if (mayLeave && chance(0.3)) {
            switch (uniform(0, 3)) {
            case 0:
                px = -uniform(1, 80);
                break;
            case 1:
                px = width + uniform(0, 80);
                break;
            case 2:
                py = -uniform(1, 80);
                break;
            default:
                py = height + uniform(0, 80);
                break;
            }
        }
        return {px, py};
    }

    std::pair<int, int> inside(const LayoutItem &item) {
        return {item.x + uniform(0, item.w - 1), item.y + uniform(0, item.h - 1)};
    }

    void moveTo(int px, int py) {
        x.moveTo(window, px, py);
        ++events;
    }
    // Presses only where "Quit" is not.
    bool press(int px, int py, int button) {
        if (onQuit(px, py))
            return false;
        moveTo(px, py);
        x.press(button);
        held[button] = true;
        ++events;
        return true;
    }
    void release(int button) {
        x.release(button);
        held[button] = false;
        ++events;
    }
    void click(int px, int py, int button) {
        if (press(px, py, button))
            release(button);
    }
    void drag(int px, int py, int toX, int toY, int button) {
        if (!press(px, py, button))
            return;
        const int steps = uniform(1, 12);
        for (int i = 1; i <= steps; ++i)
            moveTo(px + (toX - px) * i / steps, py + (toY - py) * i / steps);
        release(button);
    }
    void key(KeySym keysym) {
        x.key(keysym);
        ++events;
    }
    void typeText(const std::string &text) {
        for (char c : text)
            key(c == '\n' ? XK_Return : static_cast<KeySym>(c));
    }

    std::string randomText() {
        static const std::string alphabet = "0123456789.-+eE,xZ ";
        std::string text;
        const int length = chance(0.05) ? uniform(60, 200) : uniform(0, 8);
        for (int i = 0; i < length; ++i)
            text += alphabet[uniform(0, static_cast<int>(alphabet.size()) - 1)];
        return text;
    }

    void resize() {
        static const int sizes[][2] = {{1, 1}, {3000, 120}, {120, 3000}, {2, 900}, {1200, 1}};
        if (chance(0.4)) {
            width = GetParam().width;
            height = GetParam().height;
        } else {
            const auto &size = sizes[uniform(0, static_cast<int>(std::size(sizes)) - 1)];
            width = size[0];
            height = size[1];
        }
        x.resize(window, width, height);
        x.sync();
        ++events;
        if (GetParam().panel)
            readControls();
    }

    const LayoutItem &someControl() {
        return controls[uniform(0, static_cast<int>(controls.size()) - 1)];
    }
    const LayoutItem *controlOfKind(const std::string &kind) {
        std::vector<const LayoutItem *> found;
        for (const LayoutItem &item : controls)
            if (item.kind == kind)
                found.push_back(&item);
        return found.empty() ? nullptr : found[uniform(0, static_cast<int>(found.size()) - 1)];
    }

    // One random action of a few events.
    void act() {
        const bool panel = GetParam().panel;
        const int button = uniform(1, 3);
        const int kind = uniform(0, panel ? 99 : 69);
        if (kind < 20) {
            auto [px, py] = anywhere(true);
            moveTo(px, py);
        } else if (kind < 32) {
            auto [px, py] = anywhere(false);
            click(px, py, button);
        } else if (kind < 38) {
            auto [px, py] = anywhere(false);
            click(px, py, button);
            click(px, py, button);
        } else if (kind < 52) {
            auto [px, py] = anywhere(false);
            auto [toX, toY] = anywhere(true);
            drag(px, py, toX, toY, button);
        } else if (kind < 57) {
            // A press or a release on its own: buttons held across other events.
            if (held[button]) {
                release(button);
            } else {
                auto [px, py] = anywhere(false);
                press(px, py, button);
            }
        } else if (kind < 66) {
            static const KeySym keys[] = {XK_a,      XK_q,     XK_Z,      XK_1,         XK_space,
                                          XK_Return, XK_Tab,   XK_Escape, XK_BackSpace, XK_Delete,
                                          XK_Left,   XK_Right, XK_Up,     XK_Down,      XK_Home,
                                          XK_F1,     XK_period};
            auto [px, py] = anywhere(false);
            moveTo(px, py);
            key(keys[uniform(0, static_cast<int>(std::size(keys)) - 1)]);
        } else if (kind < 70) {
            resize();
        } else if (kind < 82) {
            auto [px, py] = inside(someControl());
            click(px, py, chance(0.8) ? 1 : button);
        } else if (kind < 92) {
            // Drags on the arcball, the pad, the spinner's arrows or any control, ending
            // anywhere, also outside the window.
            static const char *kinds[] = {"rotation.ball", "translation.pad", "spinner.up",
                                          "spinner.down", "spinner.field"};
            const LayoutItem *item =
                controlOfKind(kinds[uniform(0, static_cast<int>(std::size(kinds)) - 1)]);
            auto [px, py] = inside(item ? *item : someControl());
            auto [toX, toY] = anywhere(true);
            drag(px, py, toX, toY, chance(0.8) ? 1 : button);
        } else if (kind < 97) {
            if (const LayoutItem *field = controlOfKind("spinner.field")) {
                auto [px, py] = inside(*field);
                click(px, py, 1);
                typeText(randomText());
                if (chance(0.7))
                    key(XK_Return);
                else if (chance(0.5))
                    click(px, py + 40, 1); // focus leaves the field
            }
        } else {
            if (const LayoutItem *title = controlOfKind("rollout.title")) {
                auto [px, py] = inside(*title);
                click(px, py, 1);
                readControls();
            }
        }
    }

    void storm(std::chrono::seconds length) {
        const auto start = Clock::now();
        long actions = 0;
        while (Clock::now() - start < length) {
            act();
            if (GetParam().panel && ++actions % 50 == 0)
                readControls();
            const std::chrono::duration<double> due(events / EVENT_RATE);
            const auto elapsed = Clock::now() - start;
            if (elapsed < due)
                std::this_thread::sleep_for(due - elapsed);
        }
        for (int button = 1; button <= 3; ++button)
            if (held[button])
                release(button);
        std::printf("storm of %ld events\n", events);
        RecordProperty("events", std::to_string(events));
    }

    // The control with that kind and label where the panel draws it now, waiting for the
    // layout to show it.
    std::optional<LayoutItem> control(const std::string &kind, const std::string &label) {
        std::optional<LayoutItem> found;
        testsupport::waitUntil(
            [&] {
                const Layout layout = readLayout(layoutFile);
                if (const LayoutItem *item = findItem(layout, kind, label))
                    found = *item;
                return found.has_value();
            },
            10s);
        return found;
    }

    std::optional<bool> rolloutOpen(const std::string &title) {
        const Layout layout = readLayout(layoutFile);
        const LayoutItem *whole = findItem(layout, "rollout", title);
        const LayoutItem *bar = findItem(layout, "rollout.title", title);
        if (!whole || !bar)
            return std::nullopt;
        return whole->h > bar->h;
    }

    void openRollout(const std::string &title) {
        if (rolloutOpen(title) == true)
            return;
        const auto bar = control("rollout.title", title);
        ASSERT_TRUE(bar) << "no rollout " << title;
        x.click(window, bar->centerX(), bar->centerY());
        ASSERT_TRUE(testsupport::waitUntil([&] { return rolloutOpen(title) == true; }, 10s))
            << "rollout " << title << " does not open";
    }

    void clickButton(const std::string &label) {
        const auto button = control("button", label);
        ASSERT_TRUE(button) << "no button " << label;
        x.click(window, button->centerX(), button->centerY());
    }

    // Puts the figure back at its start and sets it walking: robot_panel through its reset
    // and "Start"; robot_plain's gait runs again after any button event other than a left
    // press (its walk cannot be undone: it may have left the picture for good).
    void setWalking() {
        if (!GetParam().panel) {
            x.click(window, 5, 5, 3);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(openRollout("Move It!"));
        ASSERT_NO_FATAL_FAILURE(clickButton("Reset Object Transform"));
        ASSERT_NO_FATAL_FAILURE(openRollout("Groove It!"));
        ASSERT_NO_FATAL_FAILURE(clickButton("Start")); // the reset stops the gait
        ASSERT_TRUE(control("button", "Stop")) << "\"Start\" does not start the gait";
    }

    // The panel's sub-window covers the window's height; waits until the layout says so.
    bool panelHeightBecomes(int panelHeight, std::chrono::milliseconds timeout) {
        return testsupport::waitUntil(
            [&] {
                const Layout layout = readLayout(layoutFile);
                const LayoutItem *panel = findItem(layout, "window", "");
                return panel && panel->h == panelHeight;
            },
            timeout);
    }

    unsigned seed = 0;
    std::mt19937 random;
    std::string layoutFile;
    Layout controls;
    std::optional<LayoutItem> quit;
    int width = 0, height = 0;
    bool held[4] = {};
    long events = 0;
};

TEST_P(StormTest, LeavesTheProgramAliveDrawingAndClosable) {
    const StormProgram &p = GetParam();
    storm(std::chrono::seconds(envNumber("ROBOT_STORM_SECONDS", 20)));

    ASSERT_TRUE(program.running()) << "the storm ended the program; its output:\n"
                                   << program.output();
    if (p.panel) {
        // A sanitized program on a busy machine may still be working through the storm. A
        // height the storm never gives the window is the barrier: once the panel reports it,
        // every event before it has been handled.
        x.resize(window, p.width, p.height + 1);
        ASSERT_TRUE(panelHeightBecomes(p.height + 1, 120s)) << "the program never caught up";
    }
    x.resize(window, p.width, p.height);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const auto g = x.geometry(window);
            return g.width == p.width && g.height == p.height;
        },
        10s));
    if (p.panel) {
        EXPECT_TRUE(panelHeightBecomes(p.height, 20s))
            << "the panel does not follow the window back to its size";
    }
    ASSERT_NO_FATAL_FAILURE(setWalking());

    if (p.panel) {
        // Back at its start, the figure is in the picture and walks.
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return countPixels(grab(), isFigureGreen) > 300; }, 20s))
            << "no figure after the storm";
        EXPECT_TRUE(changesFrom(grab())) << "the figure does not walk";
    }

    // About ten frames a second: the 100 ms timer's rate, neither stalled nor racing.
    FrameCounter counter(window);
    const auto start = Clock::now();
    EXPECT_TRUE(testsupport::waitUntil([&] { return counter.frames() >= 20; }, 20s))
        << "only " << counter.frames() << " frames in 20 s";
    const double rate =
        counter.frames() / std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.1f frames a second after the storm\n", rate);
    EXPECT_LT(rate, 30.0) << "drawing faster than its timer asks";

    if (p.panel) {
        const auto quitButton = control("button", "Quit");
        ASSERT_TRUE(quitButton);
        x.click(window, quitButton->centerX(), quitButton->centerY());
    } else {
        x.closeByWindowManager(window);
    }
    const auto status = program.waitExit(30s);
    ASSERT_TRUE(status) << "still running after it was told to end";
    EXPECT_EQ(*status, 0) << program.howItEnded() << "; output:\n" << program.output();
}

INSTANTIATE_TEST_SUITE_P(Programs, StormTest, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<StormProgram> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
