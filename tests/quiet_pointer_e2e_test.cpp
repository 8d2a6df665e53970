// End to end: the pointer moving with no button held over robot_panel's panel and over the
// toolkit's probe program (its left and right sub-windows and its window of its own), onto
// every control and every part of one and in and out of each window, draws no frame there, as
// the X server sees the frames shown (frame_counter.h); a click afterwards still works and
// draws.
#include "frame_counter.h"
#include "running_program.h"
#include "testsupport/layout_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// One GLUI window of the layout file: its "window" (a sub-window, in its parent's pixels) or
// "toplevel" line (a window of its own, its controls in its own pixels), and its controls.
struct Block {
    LayoutItem window;
    std::vector<LayoutItem> items;
    bool own() const { return window.kind == "toplevel"; }
};

// The sub-windows in the order they were made, then the windows of their own.
std::vector<Block> blocksOf(const Layout &layout) {
    std::vector<Block> blocks;
    for (const LayoutItem &item : layout) {
        if (item.kind == "window" || item.kind == "toplevel")
            blocks.push_back(Block{item, {}});
        else if (!blocks.empty())
            blocks.back().items.push_back(item);
    }
    std::stable_partition(blocks.begin(), blocks.end(), [](const Block &b) { return !b.own(); });
    return blocks;
}

// Moves over the block's window: in from two pixels outside its left edge, along rows 7
// pixels apart to two pixels past its right edge, and onto each control and part of one (its
// corners and its centre). in is the X window the block's pixels are relative to.
void moveOver(testsupport::XSession &x, Window in, const Block &block) {
    const LayoutItem &w = block.window;
    const int ox = block.own() ? 0 : w.x, oy = block.own() ? 0 : w.y;
    for (int py = 3; py < w.h; py += 7)
        for (int px = -2; px <= w.w + 2; px += 13)
            x.moveTo(in, ox + ((py / 7) % 2 ? w.w - px : px), oy + py);
    for (const LayoutItem &item : block.items) {
        x.moveTo(in, item.x + 1, item.y + 1);
        x.moveTo(in, item.centerX(), item.centerY());
        x.moveTo(in, item.x + item.w - 2, item.y + item.h - 2);
    }
}

std::string describe(const std::vector<Block> &blocks) {
    std::ostringstream out;
    for (const Block &b : blocks)
        out << b.window.kind << " " << b.window.x << " " << b.window.y << " " << b.window.w << "x"
            << b.window.h << " with " << b.items.size() << " controls and parts; ";
    return out.str();
}

class RobotPanelQuietTest : public RunningProgramTest {};

// robot_panel's scene draws ten frames a second whatever happens: frames of the main window
// after the moves show that the program has handled them (and drawn what they asked for).
TEST_F(RobotPanelQuietTest, PointerMovesOverThePanelDrawNoFrameThere) {
    const std::string layoutFile = uniqueTempPath("quiet_layout");
    ASSERT_NO_FATAL_FAILURE(launch(ROBOT_PANEL_EXE, {{"GLUI_DUMP_LAYOUT", layoutFile}}));
    ASSERT_NO_FATAL_FAILURE(
        needLayout(waitUntil([&] { return !readLayout(layoutFile).empty(); }, 20s)));
    if (IsSkipped())
        return;
    const std::vector<Block> blocks = blocksOf(readLayout(layoutFile));
    ASSERT_EQ(blocks.size(), 1u) << describe(blocks);

    FrameCounter counter(window);
    const auto panelFrames = [&] { return counter.frames() - counter.ownFrames(); };
    // Until the panel has drawn what start-up asks for: no frame of it over ten of the scene.
    long settled = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            const long before = panelFrames(), scene = counter.ownFrames();
            if (!waitUntil([&] { return counter.ownFrames() >= scene + 10; }, 30s))
                return false;
            settled = panelFrames();
            return settled == before;
        },
        120s))
        << "the panel goes on drawing while nobody touches it";

    x.moveTo(window, blocks[0].window.w + 40, 300);
    moveOver(x, window, blocks[0]);
    x.moveTo(window, blocks[0].window.w + 40, 300);
    const long scene = counter.ownFrames();
    ASSERT_TRUE(waitUntil([&] { return counter.ownFrames() >= scene + 3; }, 30s))
        << "the scene stopped drawing";
    EXPECT_EQ(panelFrames(), settled) << "frames drawn in the panel for pointer moves";

    // The panel still takes a click at once, and draws it.
    const auto floor = std::find_if(blocks[0].items.begin(), blocks[0].items.end(),
                                    [](const LayoutItem &i) { return i.kind == "checkbox"; });
    ASSERT_NE(floor, blocks[0].items.end());
    x.click(window, floor->centerX(), floor->centerY());
    EXPECT_TRUE(waitUntil([&] { return panelFrames() > settled; }, 20s))
        << "a click on " << floor->label << " drew nothing";
}

// The probe with a window of its own and a sub-window on each side; its main window draws
// nothing by itself, and prints each press and release on it: one printed after the moves
// shows that they have been handled.
class ProbeQuietTest : public testing::Test {
  protected:
    void TearDown() override {
        program.kill();
        program.waitExit(5s);
    }

    long printed(const std::string &line) const {
        std::istringstream in(program.output());
        long n = 0;
        for (std::string l; std::getline(in, l);)
            n += l == line;
        return n;
    }
    // A click on the main window between the two sub-windows, and until the probe prints it.
    bool sceneClicked(const std::vector<Block> &blocks) {
        const long before = printed("mouse 0 1");
        const int left = blocks[0].window.x + blocks[0].window.w, right = blocks[1].window.x;
        x.click(window, (left + right) / 2, blocks[0].window.h / 2);
        return waitUntil([&] { return printed("mouse 0 1") > before; }, 20s);
    }

    testsupport::XSession x;
    testsupport::ChildProcess program;
    Window window = 0;
};

TEST_F(ProbeQuietTest, PointerMovesOverEveryGluiWindowDrawNoFrame) {
#ifndef GLUI_PROBE_EXE
    GTEST_SKIP() << "the probe is the project's own toolkit's, not built against another GLUI";
#else
    const std::string layoutFile = uniqueTempPath("quiet_probe_layout");
    program = testsupport::startProgram(GLUI_PROBE_EXE, {"--windows"},
                                        {{"GLUI_DUMP_LAYOUT", layoutFile}});
    const std::optional<Window> main = x.findWindow("GLUI probe", 20s);
    const std::optional<Window> own = x.findWindow("GLUI probe window", 20s);
    ASSERT_TRUE(main && own) << "no windows; output:\n" << program.output();
    window = *main;
    std::vector<Block> blocks;
    // The left and right sub-windows, and the window of its own, each with its controls.
    ASSERT_TRUE(waitUntil(
        [&] {
            blocks = blocksOf(readLayout(layoutFile));
            return blocks.size() == 3 && !blocks[2].items.empty() && blocks[1].window.x > 0;
        },
        20s))
        << describe(blocks);
    ASSERT_TRUE(blocks[2].own()) << describe(blocks);

    FrameCounter mainFrames(*main), ownFrames(*own);
    // Until what start-up draws is drawn: a click on the scene with no frame meanwhile.
    long inMain = 0, inOwn = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            inMain = mainFrames.frames();
            inOwn = ownFrames.frames();
            return sceneClicked(blocks) && mainFrames.frames() == inMain &&
                   ownFrames.frames() == inOwn && inMain > 0 && inOwn > 0;
        },
        60s))
        << "the probe goes on drawing while nobody touches it";
    // Start-up's layout may have moved since it was read.
    blocks = blocksOf(readLayout(layoutFile));
    ASSERT_EQ(blocks.size(), 3u) << describe(blocks);

    for (const Block &block : blocks)
        moveOver(x, block.own() ? *own : *main, block);
    ASSERT_TRUE(sceneClicked(blocks)) << "the probe did not print the click on its scene";
    EXPECT_EQ(mainFrames.frames(), inMain)
        << "frames drawn in the main window's sub-windows for pointer moves";
    EXPECT_EQ(ownFrames.frames(), inOwn)
        << "frames drawn in the window of its own for pointer moves";

    // Each still takes a click, and draws it.
    for (size_t i : {size_t{0}, size_t{2}}) {
        const auto button = std::find_if(blocks[i].items.begin(), blocks[i].items.end(),
                                         [](const LayoutItem &it) { return it.kind == "button"; });
        ASSERT_NE(button, blocks[i].items.end()) << describe(blocks);
        x.click(i == 2 ? *own : *main, button->centerX(), button->centerY());
    }
    EXPECT_TRUE(waitUntil([&] { return mainFrames.frames() > inMain; }, 20s))
        << "a click on the left sub-window drew nothing";
    EXPECT_TRUE(waitUntil([&] { return ownFrames.frames() > inOwn; }, 20s))
        << "a click on the window of its own drew nothing";
#endif
}

} // namespace
