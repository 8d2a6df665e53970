// End to end: every control of robot_panel worked with real pointer and key events
// (XTest), each found where the panel drew it (GLUI_DUMP_LAYOUT), and its effect
// read from the scene's pixels.
#include "testsupport/layout_dump.h"
#include "running_program.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

using namespace std::chrono_literals;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::waitUntil;

// Any shade of the figure's lit green, down to its darkest side, or of the emblem.
bool isFigure(Rgb c) {
    return (c.g > c.r && c.g > c.b) || isEmblemRed(c);
}

// Where the figure's green lies in the scene, right of the panel.
struct FigureSpot {
    int pixels = 0;
    double centreX = 0, centreY = 0;
    int left = 0, right = -1, top = 0, bottom = -1;
    int width() const { return right - left + 1; }
};

class PanelE2eTest : public RunningProgramTest {
  protected:
    void SetUp() override {
        layoutFile = uniqueTempPath("panel_e2e_layout");
        ASSERT_NO_FATAL_FAILURE(launch(ROBOT_PANEL_EXE, {{"GLUI_DUMP_LAYOUT", layoutFile}}));
        const auto panel = item("window", "");
        ASSERT_NO_FATAL_FAILURE(needLayout(panel.has_value()));
        if (IsSkipped())
            return;
        panelWidth = panel->w;
        // Ready once the sub-window has taken that width: its face then runs down
        // the panel's last column but one, inside its edge, where the scene's floor would
        // otherwise be.
        ASSERT_TRUE(waitUntil(
            [&] {
                const Image image = grab();
                const Rgb face = image.at(2, image.height - 2);
                for (int y = 2; y < image.height - 2; y += 7)
                    if (image.at(panelWidth - 2, y) != face)
                        return false;
                return true;
            },
            20s))
            << "the panel never reached its width";
        ASSERT_TRUE(changesFrom(grab())) << "the figure does not walk";
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        std::remove(layoutFile.c_str());
    }

    std::optional<LayoutItem> item(const std::string &kind, const std::string &label) {
        std::optional<LayoutItem> found;
        waitUntil([&] {
            const Layout layout = readLayout(layoutFile);
            if (const LayoutItem *it = findItem(layout, kind, label))
                found = *it;
            return found.has_value();
        });
        return found;
    }
    void click(const std::string &kind, const std::string &label) {
        const auto at = item(kind, label);
        ASSERT_TRUE(at) << "the panel shows no " << kind << " '" << label << "'";
        x.click(window, at->centerX(), at->centerY());
    }
    void drag(const std::string &kind, const std::string &label, int dx, int dy) {
        const auto at = item(kind, label);
        ASSERT_TRUE(at) << "the panel shows no " << kind << " '" << label << "'";
        x.drag(window, at->centerX(), at->centerY(), at->centerX() + dx, at->centerY() + dy, 10);
    }
    // Presses the start/stop button and waits for its new label, which shows that
    // the press and everything sent before it have been handled.
    void pressStartStop(const std::string &from, const std::string &to) {
        ASSERT_NO_FATAL_FAILURE(click("button", from));
        ASSERT_TRUE(item("button", to)) << "the button's label did not become '" << to << "'";
    }
    void stopAndSettle() {
        ASSERT_NO_FATAL_FAILURE(pressStartStop("Stop", "Start"));
        ASSERT_TRUE(becomesStill()) << "the figure walks on after Stop";
    }

    // Pixels that differ between two grabs in the rectangle [x0, x1) x [y0, y1), in some
    // channel by more than tolerance.
    static int differencesIn(const Image &a, const Image &b, int x0, int y0, int x1, int y1,
                             int tolerance = 0) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
            for (int px = std::max(x0, 0); px < std::min(x1, a.width); ++px)
                n += !testsupport::near(a.at(px, y), b.at(px, y), tolerance);
        return n;
    }
    // The same right of the panel, in the scene.
    int sceneDifferences(const Image &a, const Image &b, int tolerance = 0) const {
        return differencesIn(a, b, panelWidth, 0, a.width, a.height, tolerance);
    }
    bool sceneChangesFrom(const Image &reference) {
        return whileTicking([&] { return sceneDifferences(reference, grab()) > 20; }, 100);
    }
    // The grab after the scene has changed n times, each frame differing from the one
    // before (the gait moves the limbs on every frame).
    Image afterFrames(int n) {
        Image previous = grab();
        int changes = 0;
        whileTicking(
            [&] {
                Image now = grab();
                if (sceneDifferences(previous, now) > 0) {
                    ++changes;
                    previous = std::move(now);
                }
                return changes >= n;
            },
            300);
        EXPECT_GE(changes, n) << "the scene stopped changing";
        return previous;
    }
    FigureSpot figure(const Image &image) const {
        FigureSpot spot;
        spot.left = image.width;
        spot.top = image.height;
        for (int y = 0; y < image.height; ++y)
            for (int px = panelWidth; px < image.width; ++px)
                if (isFigureGreen(image.at(px, y))) {
                    ++spot.pixels;
                    spot.centreX += px;
                    spot.centreY += y;
                    spot.left = std::min(spot.left, px);
                    spot.right = std::max(spot.right, px);
                    spot.top = std::min(spot.top, y);
                    spot.bottom = std::max(spot.bottom, y);
                }
        if (spot.pixels > 0) {
            spot.centreX /= spot.pixels;
            spot.centreY /= spot.pixels;
        }
        return spot;
    }

    // The figure's width across the middle of its emblem: the torso and the upper
    // arms, which swing about the shoulders along the line of sight, so that the
    // width follows the figure's distance and hardly its pose.
    int chestWidth(const Image &image) const {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height; ++y)
            if (countPixels(image, isEmblemRed, panelWidth, y, -1, y + 1) > 0) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        if (top < 0)
            return 0;
        const int y = (top + bottom) / 2;
        int left = -1, right = -1;
        for (int px = panelWidth; px < image.width; ++px)
            if (isFigure(image.at(px, y))) {
                left = left < 0 ? px : left;
                right = px;
            }
        return left < 0 ? 0 : right - left + 1;
    }

    std::string layoutFile;
    int panelWidth = 0;
};

TEST_F(PanelE2eTest, StopFreezesTheFigureUnderTheLabelStartAndStartMakesItWalkOn) {
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image frozen = grab();
    // Ten frames with nothing moving.
    EXPECT_TRUE(becomesStill(10, 1000ms));
    EXPECT_EQ(sceneDifferences(frozen, grab()), 0) << "the stopped figure moved";

    ASSERT_NO_FATAL_FAILURE(pressStartStop("Start", "Stop"));
    EXPECT_TRUE(sceneChangesFrom(frozen)) << "the figure did not walk again after Start";
}

TEST_F(PanelE2eTest, UntickedDrawFloorLeavesTheFigureAloneOnBlack) {
    auto floorPixels = [&](const Image &image) {
        return countPixels(image, isFloorBlue, panelWidth) +
               countPixels(image, isFloorWhite, panelWidth);
    };
    ASSERT_GT(floorPixels(grab()), 10000);
    ASSERT_NO_FATAL_FAILURE(click("checkbox", "Draw Floor"));
    ASSERT_TRUE(waitUntil([&] { return floorPixels(grab()) == 0; })) << "the floor is still drawn";
    const Image image = grab();
    EXPECT_GT(countPixels(image, isFigureGreen, panelWidth), 300) << "the figure went too";
    EXPECT_EQ(countPixels(
                  image, [](Rgb c) { return !isBlack(c) && !isFigure(c); }, panelWidth),
              0)
        << "something besides the figure on the black background";

    ASSERT_NO_FATAL_FAILURE(click("checkbox", "Draw Floor"));
    EXPECT_TRUE(waitUntil([&] { return floorPixels(grab()) > 10000; })) << "no floor again";
}

// Without the depth test every face paints over what was drawn before it, the far
// faces of each box and the later boxes included: the figure changes, and only the
// figure, since the flat floor never covers itself.
TEST_F(PanelE2eTest, UntickedUseDepthBufferLetsLaterFacesPaintOverNearerOnes) {
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image withDepth = grab();
    const FigureSpot spot = figure(withDepth);
    ASSERT_GT(spot.pixels, 300);

    ASSERT_NO_FATAL_FAILURE(click("checkbox", "Use Depth Buffer"));
    ASSERT_TRUE(sceneChangesFrom(withDepth)) << "the picture did not change";
    ASSERT_TRUE(becomesStill());
    const Image without = grab();
    const int inside = differencesIn(withDepth, without, spot.left - 2, spot.top - 2,
                                     spot.right + 3, spot.bottom + 3);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(sceneDifferences(withDepth, without), inside) << "changes outside the figure";

    ASSERT_NO_FATAL_FAILURE(click("checkbox", "Use Depth Buffer"));
    EXPECT_TRUE(waitUntil([&] { return sceneDifferences(withDepth, grab()) == 0; }))
        << "ticking the box again did not bring the depth test back";
}

TEST_F(PanelE2eTest, TypingFiveIntoSpeedShowsTwoAndAHalfAndTheFigureWalksFaster) {
    // A grab showing the typed value, once the start/stop press after the typing
    // (and so the typing itself) has been handled.
    auto afterTyping = [&](const std::string &text, const std::string &from,
                           const std::string &to) {
        click("spinner.field", "Speed"); // selects the old text, so typing replaces it
        x.type(text);
        x.key(XK_Return);
        pressStartStop(from, to);
        return grab();
    };
    // How much wider the chest grows over eight frames of walking towards the
    // camera, from the figure's starting place.
    auto growthOverEightFrames = [&] {
        click("button", "Reset Object Transform");
        EXPECT_TRUE(becomesStill());
        const int startWidth = chestWidth(grab());
        pressStartStop("Start", "Stop");
        return chestWidth(afterFrames(8)) - startWidth;
    };

    const int growthAtOne = growthOverEightFrames();
    const auto field = item("spinner.field", "Speed");
    ASSERT_TRUE(field);
    auto fieldDifferences = [&](const Image &a, const Image &b) {
        return differencesIn(a, b, field->x, field->y, field->x + field->w, field->y + field->h);
    };
    const Image twoAndAHalf = afterTyping("2.5", "Stop", "Start");
    const Image one = afterTyping("1", "Start", "Stop");
    ASSERT_GT(fieldDifferences(twoAndAHalf, one), 0) << "the field shows no value";
    const Image five = afterTyping("5", "Stop", "Start");
    EXPECT_EQ(fieldDifferences(five, twoAndAHalf), 0) << "5 does not show as 2.5";

    const int growthAtTwoAndAHalf = growthOverEightFrames();
    // Eight steps are 0.8 units at speed 1 and 5 units at 2.5, which makes about 3.5
    // times the growth; half of that leaves room for frames missed between grabs.
    EXPECT_GT(growthAtTwoAndAHalf, 2 * growthAtOne)
        << "over eight frames the figure grew " << growthAtOne << " pixels wider at speed 1 and "
        << growthAtTwoAndAHalf << " at 2.5";
}

struct PadDrag {
    const char *name;
    int dx, dy;              // pointer movement in pixels, y downwards
    double shiftRight, grow; // least movement of the figure's centre, growth of its width
};
void PrintTo(const PadDrag &d, std::ostream *out) {
    *out << d.name;
}

class TranslateXZTest : public PanelE2eTest, public ::testing::WithParamInterface<PadDrag> {};

TEST_P(TranslateXZTest, DraggingThePadMovesTheFigure) {
    const PadDrag &d = GetParam();
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image stopped = grab();
    const FigureSpot before = figure(stopped);
    ASSERT_NO_FATAL_FAILURE(drag("translation.pad", "Translate XZ", d.dx, d.dy));
    ASSERT_TRUE(sceneChangesFrom(stopped)) << "the drag did not move the figure";
    ASSERT_TRUE(becomesStill());
    const FigureSpot after = figure(grab());
    ASSERT_GT(after.pixels, 100) << "the figure left the picture";
    if (d.shiftRight > 0) {
        EXPECT_GT(after.centreX - before.centreX, d.shiftRight);
    }
    if (d.grow < 0) {
        EXPECT_LT(after.width() - before.width(), d.grow) << "it did not move away";
    }
}

const PadDrag padDrags[] = {
    // 30 pixels are 3 units along +x, some 85 pixels at the figure's distance.
    {"RightMovesItRight", 30, 0, 40.0, 0},
    // 50 pixels up are 5 units along -z, away from the camera.
    {"UpMovesItAway", 0, -50, 0, -4},
};
INSTANTIATE_TEST_SUITE_P(Drags, TranslateXZTest, ::testing::ValuesIn(padDrags),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PanelE2eTest, RotationTurnsTheFigureExceptFromAResetUntilStart) {
    auto dragBall = [&] { drag("rotation.ball", "Rotation", 12, 0); };
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image unturned = grab();
    dragBall();
    EXPECT_TRUE(sceneChangesFrom(unturned)) << "the arcball did not turn the stopped figure";
    ASSERT_TRUE(becomesStill());

    const Image turned = grab();
    ASSERT_NO_FATAL_FAILURE(click("button", "Reset Object Transform"));
    ASSERT_TRUE(sceneChangesFrom(turned)) << "the reset did not turn the figure back";
    ASSERT_TRUE(becomesStill());
    const Image afterReset = grab();
    dragBall();
    // Fifteen frames to show a turn, if one came.
    EXPECT_TRUE(becomesStill(15, 1500ms));
    EXPECT_EQ(sceneDifferences(afterReset, grab()), 0) << "the arcball turned the figure";

    ASSERT_NO_FATAL_FAILURE(pressStartStop("Start", "Stop"));
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image restarted = grab();
    dragBall();
    EXPECT_TRUE(sceneChangesFrom(restarted)) << "after Start the arcball still does nothing";
}

// The figure turns by 360 acos(m[0]) degrees, m the arcball's matrix, and GLUI's arcball
// turns by 2 asin(d / 100) radians for a drag of d pixels from its centre. So 48 pixels turn
// the figure by 360.5 degrees, once round and half a degree on, and one pixel more by 7.7:
// a rate a few percent off would show a turn of several degrees after the first drag.
TEST_F(PanelE2eTest, FortyEightPixelsOnTheArcballTurnTheFigureOnceRound) {
    const auto ball = item("rotation.ball", "Rotation");
    ASSERT_TRUE(ball);
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image unturned = grab();
    auto ballChanges = [&](const Image &from) {
        return waitUntil([&] {
            return differencesIn(from, grab(), ball->x, ball->y, ball->x + ball->w,
                                 ball->y + ball->h) > 0;
        });
    };
    drag("rotation.ball", "Rotation", 48, 0);
    ASSERT_TRUE(ballChanges(unturned)) << "the drag did not turn the ball";
    ASSERT_TRUE(becomesStill());
    const Image onceRound = grab();
    drag("rotation.ball", "Rotation", 1, 0);
    ASSERT_TRUE(sceneChangesFrom(onceRound)) << "one pixel more did not turn the figure";
    ASSERT_TRUE(becomesStill());
    const Image turned = grab();

    // A turn of half a degree shades the faces a little differently; a turn moves edges.
    const int edge = 40;
    const int roundDifferences = sceneDifferences(unturned, onceRound, edge);
    const int turnDifferences = sceneDifferences(unturned, turned, edge);
    EXPECT_GT(turnDifferences, 200) << "7.7 degrees hardly changed the picture";
    EXPECT_LT(4 * roundDifferences, turnDifferences)
        << "after 48 pixels the figure stands turned, not once round";
}

// 25 pixels turn it by 182 degrees: it faces away, its emblem hidden behind its chest.
TEST_F(PanelE2eTest, TwentyFivePixelsOnTheArcballTurnTheFigureToFaceAway) {
    ASSERT_NO_FATAL_FAILURE(stopAndSettle());
    const Image facing = grab();
    ASSERT_GT(countPixels(facing, isEmblemRed, panelWidth, 0), 20) << "no emblem to start with";
    drag("rotation.ball", "Rotation", 25, 0);
    ASSERT_TRUE(sceneChangesFrom(facing)) << "the drag did not turn the figure";
    ASSERT_TRUE(becomesStill());
    const Image away = grab();
    EXPECT_GT(figure(away).pixels, 100) << "the figure left the picture";
    EXPECT_EQ(countPixels(away, isEmblemRed, panelWidth, 0), 0) << "the emblem still shows";
}

TEST_F(PanelE2eTest, ResetPutsTheFigureBackAtItsStartStopped) {
    // The figure walks towards the camera, growing, from the first frame on; a slow start
    // lets it walk a little before this first picture, so it is at most this size after a
    // reset.
    const FigureSpot start = figure(grab());
    // The pad keeps its own value through a reset: the second drag, upwards, moves
    // the figure away from where the first left it, right of its start.
    auto moveAndTurn = [&](int dx, int dy) {
        drag("translation.pad", "Translate XZ", dx, dy);
        drag("rotation.ball", "Rotation", 8, 3);
        EXPECT_TRUE(waitUntil([&] { return figure(grab()).centreX - start.centreX > 40; }))
            << "the figure did not move";
        afterFrames(3);
    };
    auto resetAndSettle = [&] {
        click("button", "Reset Object Transform");
        EXPECT_TRUE(item("button", "Start")) << "the label did not become 'Start'";
        EXPECT_TRUE(becomesStill()) << "the figure walks on after the reset";
        return grab();
    };

    // Walked on, well past its start, a reset that left it where it went would show in
    // its size. Measured before the turn, which changes how wide it looks.
    const int walkedWidth = start.width() + 8;
    EXPECT_TRUE(whileTicking([&] { return figure(grab()).width() >= walkedWidth; }, 300))
        << "the figure did not walk towards the camera";
    moveAndTurn(30, 0);
    const Image first = resetAndSettle();
    const FigureSpot back = figure(first);
    EXPECT_NEAR(back.centreX, start.centreX, 15.0);
    EXPECT_LE(back.width(), start.width() + 2) << "the figure stays where it had walked to";
    EXPECT_GT(back.width(), start.width() / 2) << "the figure went further away than its start";

    ASSERT_NO_FATAL_FAILURE(pressStartStop("Start", "Stop"));
    moveAndTurn(0, -30);
    const Image second = resetAndSettle();
    EXPECT_EQ(sceneDifferences(first, second), 0) << "two resets, two different pictures";
}

struct PanelUse {
    const char *name;
    const char *kind, *label; // none: the empty panel below the check boxes
};
void PrintTo(const PanelUse &u, std::ostream *out) {
    *out << u.name;
}

class SceneAfterPanelTest : public PanelE2eTest, public ::testing::WithParamInterface<PanelUse> {};

// The clicks leave the panel's sub-window current; the timer must still redraw the
// scene, many frames on, not just the one redraw a control change brings.
TEST_P(SceneAfterPanelTest, SceneKeepsWalkingAfterThePanelIsUsed) {
    const PanelUse &u = GetParam();
    if (*u.kind) {
        click(u.kind, u.label);
    } else {
        const auto last = item("checkbox", "Use Depth Buffer");
        ASSERT_TRUE(last);
        x.click(window, last->x + 10, last->y + 100);
    }
    afterFrames(10);
}

const PanelUse panelUses[] = {
    {"EmptyPanelSpace", "", ""},
    {"DrawFloorBox", "checkbox", "Draw Floor"},
};
INSTANTIATE_TEST_SUITE_P(Clicks, SceneAfterPanelTest, ::testing::ValuesIn(panelUses),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PanelE2eTest, QuitEndsTheProgramWithStatusZero) {
    ASSERT_NO_FATAL_FAILURE(click("button", "Quit"));
    const auto status = program.waitExit(20s);
    ASSERT_TRUE(status) << "still running after Quit";
    EXPECT_EQ(*status, 0) << program.howItEnded() << "; output:\n" << program.output();
}

TEST_F(PanelE2eTest, HoldingSpeedsUpArrowStepsItOnToTwoAndAHalf) {
    const auto field = item("spinner.field", "Speed");
    const auto up = item("spinner.up", "Speed");
    ASSERT_TRUE(field && up);
    auto fieldDifferences = [&](const Image &a, const Image &b) {
        return differencesIn(a, b, field->x, field->y, field->x + field->w, field->y + field->h);
    };
    // The field showing 2.5, then back at 1; each start/stop press shows the typing handled.
    click("spinner.field", "Speed");
    x.type("2.5\n");
    pressStartStop("Stop", "Start");
    const Image twoAndAHalf = grab();
    click("spinner.field", "Speed");
    x.type("1\n");
    pressStartStop("Start", "Stop");
    ASSERT_GT(fieldDifferences(twoAndAHalf, grab()), 0) << "the field shows no value";

    // A click would step to 1.1 and stop there; held still, the arrow goes on stepping.
    x.moveTo(window, up->centerX(), up->centerY());
    x.press(1);
    EXPECT_TRUE(waitUntil([&] { return fieldDifferences(twoAndAHalf, grab()) == 0; }, 20s))
        << "held, the up arrow did not step on from 1 to 2.5";
    x.release(1);
}

} // namespace
