// The control panel in-process: built once on the test window the way main builds
// it, then controlCallback run directly from chosen states, and the real controls
// worked with pointer and key events (XTest) to show what each one is bound to.
#include "robot_fixture.h"

#include "animation.h"
#include "testsupport/glui_measured.h"
#include "testsupport/layout_dump.h"
#include "panel/control_panel.h"
#include "testsupport/testsupport.h"

#include <GL/glui_testing.h>
#include <GL/glut.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>

// From shell.h, whose Display() cannot share a file with Xlib's Display type.
void Init();

namespace {

using Matrix = std::array<float, 16>;

constexpr Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The figure state's scalars, by name, as the globals and PanelState share them.
#define PANEL_SCALARS(X) FIGURE_SCALARS(X) PANEL_LIVE_SCALARS(X)

// Everything controlCallback reads or writes, and what the panel shows of it.
struct PanelState {
#define DECLARE(name) decltype(::name) name;
    PANEL_SCALARS(DECLARE)
#undef DECLARE
    std::array<int, 9> degree;
    Matrix rotationMatrix;
    std::array<float, 2> translateXZ;
    std::string label; // of the start/stop button
    bool depthTest;    // GL_DEPTH_TEST of the main window's context
};

PanelState capture() {
    PanelState s;
#define READ(name) s.name = ::name;
    PANEL_SCALARS(READ)
#undef READ
    std::copy(std::begin(degree), std::end(degree), s.degree.begin());
    std::copy(std::begin(rotationMatrix), std::end(rotationMatrix), s.rotationMatrix.begin());
    std::copy(std::begin(translateXZ), std::end(translateXZ), s.translateXZ.begin());
    s.label = startStopButton->get_name();
    glutSetWindow(mainWindow);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    return s;
}

void apply(const PanelState &s) {
#define WRITE(name) ::name = s.name;
    PANEL_SCALARS(WRITE)
#undef WRITE
    std::copy(s.degree.begin(), s.degree.end(), std::begin(degree));
    std::copy(s.rotationMatrix.begin(), s.rotationMatrix.end(), std::begin(rotationMatrix));
    std::copy(s.translateXZ.begin(), s.translateXZ.end(), std::begin(translateXZ));
    startStopButton->set_name(s.label.c_str());
    glutSetWindow(mainWindow);
    if (s.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

template <typename T, std::size_t N> std::string join(const std::array<T, N> &values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < N; ++i)
        out << (i ? ", " : "") << values[i];
    return out.str();
}

// One line per variable that differs, so a failure names what went wrong; empty if
// the states are the same.
std::string differences(const PanelState &expected, const PanelState &actual) {
    std::ostringstream out;
    auto compare = [&](const char *name, const auto &want, const auto &got) {
        if (!(want == got))
            out << name << ": expected " << want << ", got " << got << "\n";
    };
#define COMPARE(name) compare(#name, expected.name, actual.name);
    PANEL_SCALARS(COMPARE)
    COMPARE(label)
    COMPARE(depthTest)
#undef COMPARE
    compare("degree", join(expected.degree), join(actual.degree));
    compare("rotationMatrix", join(expected.rotationMatrix), join(actual.rotationMatrix));
    compare("translateXZ", join(expected.translateXZ), join(actual.translateXZ));
    return out.str();
}

// Starting states. The fixture puts the figure state back to its start before every
// test; these are built from there.
PanelState atStartUp() {
    PanelState s = capture();
    s.label = "Stop";
    s.depthTest = true;
    return s;
}

// The gait under way with every control moved. The three band limits are off their
// values too, though only the reset ever writes them, to show that it does.
PanelState walking() {
    PanelState s = atStartUp();
    s.armSwing = -7.5f;
    s.armSpeed = -5.0f;
    s.legSwing = 11.25f;
    s.legSpeed = -5.0f;
    s.lowerArmSwing = -12.0f;
    s.lowerLegSwingMax = 13.0f;
    s.lowerLegSwing = 14.0f;
    s.forward = 3.7f;
    s.degree = {4, 30, -15, 0, 45, 0, 0, -60, 10};
    s.animationSpeed = 1.5f;
    s.rotationMatrix = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}; // a quarter turn
    s.translateXZ = {2.5f, -1.5f};
    s.turnAngle = 565.5f;
    s.drawFloor = 0;
    return s;
}

// What the actions do to a state (the tables of controlCallback).
void stops(PanelState &s) {
    s.animation = 0;
    s.label = "Start";
}
void starts(PanelState &s) {
    s.ignoreRotation = 0;
    s.animation = 1;
    s.label = "Stop";
}
// The reset puts the pose and place back to the program's start values.
void resets(PanelState &s) {
    stops(s);
    s.degree.fill(FIGURE_START.degree);
    s.ignoreRotation = 1;
    s.forward = FIGURE_START.forward;
    s.rotationMatrix = IDENTITY;
    s.armSwing = FIGURE_START.armSwing;
    s.legSwing = FIGURE_START.legSwing;
    s.lowerLegSwingMax = FIGURE_START.lowerLegSwingMax;
    s.lowerLegSwing = FIGURE_START.lowerLegSwing;
    s.translateXZ = {PANEL_START.translateXZ[0], PANEL_START.translateXZ[1]};
    s.lowerArmSwing = FIGURE_START.lowerArmSwing;
}
void depthFollowsBox(PanelState &s) {
    s.depthTest = s.useDepthBuffer != 0;
}
void nothing(PanelState &) {}

PanelState stoppedByButton() {
    PanelState s = walking();
    stops(s);
    return s;
}
// A pick stops the gait without touching the button.
PanelState stoppedByPick() {
    PanelState s = walking();
    s.animation = 0;
    s.currentSelection = 5;
    return s;
}
PanelState afterReset() {
    PanelState s = walking();
    resets(s);
    return s;
}
// GLUI has stored the box's new state; the callback has not run yet.
PanelState boxJustUnticked() {
    PanelState s = walking();
    s.useDepthBuffer = 0;
    return s;
}
PanelState boxJustTicked() {
    PanelState s = walking();
    s.depthTest = false;
    return s;
}
PanelState depthOff() {
    PanelState s = walking();
    s.useDepthBuffer = 0;
    s.depthTest = false;
    return s;
}

int displays = 0;
void countDisplay() {
    ++displays;
}

int subWindowWidth() {
    const int current = glutGetWindow();
    glutSetWindow(glui_testing::subwindow_id(glui));
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    glutSetWindow(current);
    return width;
}

std::string layoutPath() {
    return testing::TempDir() + "panel_test_layout." + std::to_string(getpid());
}

// The layout file goes when the process ends; every suite here reads it.
struct LayoutFile {
    ~LayoutFile() { std::remove(layoutPath().c_str()); }
} layoutFile;

// What buildControlPanel left behind, before any test changed it.
PanelState built;
int currentAfterBuild = 0;

class PanelTest : public RobotTest {
  protected:
    static void SetUpTestSuite() {
        RobotTest::SetUpTestSuite();
        if (glui)
            return;
        // As the program starts: the matrix all zero in storage, and an offset that
        // the build has to clear before the translation control takes it.
        std::fill(std::begin(rotationMatrix), std::end(rotationMatrix), 0.0f);
        translateXZ[0] = 7.0f;
        translateXZ[1] = -3.0f;
        setenv("GLUI_DUMP_LAYOUT", layoutPath().c_str(), 1);
        glutSetWindow(window);
        Init(); // as main does before the panel: the depth test on
        buildControlPanel();
        currentAfterBuild = glutGetWindow();
        built = capture();

        glutSetWindow(window);
        glutDisplayFunc(countDisplay);
        // Up once the panel has drawn itself, said where its controls are and taken
        // the width they need.
        testsupport::pumpGlutEventsUntil([] {
            const Layout layout = readLayout(layoutPath()); // findItem points into it
            const LayoutItem *sub = findItem(layout, "window", "");
            return glui_testing::frame_count(glui) > 0 && sub && subWindowWidth() >= sub->w;
        });
    }

    void SetUp() override {
        RobotTest::SetUp();
        startStopButton->set_name("Stop");
        glEnable(GL_DEPTH_TEST);
    }
};

TEST_F(PanelTest, BuildingLeavesTheFigureUnturnedInPlaceRunningWithTheMainWindowCurrent) {
    EXPECT_EQ(currentAfterBuild, mainWindow);
    EXPECT_EQ(join(built.rotationMatrix), join(IDENTITY));
    EXPECT_EQ(join(built.translateXZ), "0, 0");
    EXPECT_EQ(built.label, "Stop");
    EXPECT_EQ(built.animation, 1);
    EXPECT_EQ(built.ignoreRotation, 0);
    EXPECT_EQ(built.animationSpeed, 1.0f) << "the limits moved the speed";
    EXPECT_EQ(built.drawFloor, 1);
    EXPECT_EQ(built.useDepthBuffer, 1);
    EXPECT_TRUE(built.depthTest);
    EXPECT_TRUE(glui && moveRollout && grooveRollout && rotationControl && translationControl &&
                startStopButton)
        << "a handle was not kept";
}

TEST_F(PanelTest, ControlsStandInTheOrderTheyWereAddedBothRolloutsOpen) {
    const Layout layout = readLayout(layoutPath());
    std::string order;
    for (const LayoutItem &item : layout)
        if (item.kind.find('.') == std::string::npos) // whole controls, not their parts
            order += item.kind + " '" + item.label + "'\n";
    EXPECT_EQ(order, "window ''\n"
                     "button 'Quit'\n"
                     "statictext ''\n"
                     "rollout 'Move It!'\n"
                     "panel ''\n"
                     "rotation 'Rotation'\n"
                     "translation 'Translate XZ'\n"
                     "button 'Reset Object Transform'\n"
                     "statictext ''\n"
                     "rollout 'Groove It!'\n"
                     "button 'Stop'\n"
                     "spinner 'Speed'\n"
                     "checkbox 'Draw Floor'\n"
                     "checkbox 'Use Depth Buffer'\n");

    const LayoutItem *panelWindow = findItem(layout, "window", "");
    const LayoutItem *move = findItem(layout, "rollout", "Move It!");
    const LayoutItem *pair = findItem(layout, "panel", "");
    const LayoutItem *rotation = findItem(layout, "rotation", "Rotation");
    const LayoutItem *translation = findItem(layout, "translation", "Translate XZ");
    const LayoutItem *reset = findItem(layout, "button", "Reset Object Transform");
    const LayoutItem *groove = findItem(layout, "rollout", "Groove It!");
    const LayoutItem *stop = findItem(layout, "button", "Stop");
    const LayoutItem *speed = findItem(layout, "spinner", "Speed");
    const LayoutItem *floor = findItem(layout, "checkbox", "Draw Floor");
    ASSERT_TRUE(panelWindow && move && pair && rotation && translation && reset && groove && stop &&
                speed && floor);

    // The sub-window on the left edge, over the window's full height.
    EXPECT_EQ(panelWindow->x, 0);
    EXPECT_EQ(panelWindow->y, 0);
    EXPECT_EQ(panelWindow->h, WINDOW_HEIGHT);
    EXPECT_EQ(panelWindow->w, 202) << "GLUI's panel is 202 pixels wide with these controls";
    // Arcball and pad side by side in the borderless panel, the reset under them.
    EXPECT_TRUE(move->contains(*pair));
    EXPECT_TRUE(pair->contains(*rotation));
    EXPECT_TRUE(pair->contains(*translation));
    EXPECT_EQ(rotation->y, translation->y);
    EXPECT_GE(translation->x, rotation->x + rotation->w);
    EXPECT_TRUE(move->contains(*reset));
    EXPECT_GE(reset->y, pair->y + pair->h);
    EXPECT_TRUE(groove->contains(*stop));
    EXPECT_TRUE(groove->contains(*speed));
    EXPECT_GE(floor->y, groove->y + groove->h) << "the check boxes are not below the rollout";
}

struct CallbackCase {
    const char *name;
    PanelState (*start)();
    int id;
    void (*change)(PanelState &);
};
void PrintTo(const CallbackCase &c, std::ostream *out) {
    *out << c.name;
}

class ControlCallbackTest : public PanelTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(ControlCallbackTest, ChangesExactlyWhatItsActionSaysAndRedrawsTheScene) {
    const CallbackCase &c = GetParam();
    const PanelState start = c.start();
    apply(start);
    PanelState expected = start;
    c.change(expected);

    glutMainLoopEvent(); // draws whatever was pending, so the next frame is the callback's
    const int before = displays;
    glutSetWindow(mainWindow); // as the toolkit does before it runs a control's callback
    controlCallback(c.id);
    EXPECT_EQ(differences(expected, capture()), "");
    glutMainLoopEvent();
    EXPECT_GT(displays, before) << "no redisplay of the main window";
}

const CallbackCase callbackCases[] = {
    {"StopAtStartUp", atStartUp, 1, stops},
    {"StopWhileWalking", walking, 1, stops},
    {"StartAfterStop", stoppedByButton, 1, starts},
    {"StartAfterResetAppliesTheArcballAgain", afterReset, 1, starts},
    {"ButtonAfterPickStartsWithTheLabelStayingStop", stoppedByPick, 1, starts},
    {"ResetWhileWalking", walking, 2, resets},
    {"ResetWhileStopped", stoppedByButton, 2, resets},
    {"ResetAfterPickKeepsTheSelection", stoppedByPick, 2, resets},
    {"ResetAfterReset", afterReset, 2, resets},
    {"ResetLeavesTheDepthTestOff", depthOff, 2, resets},
    {"UntickedBoxDisablesTheDepthTest", boxJustUnticked, 0, depthFollowsBox},
    {"TickedBoxEnablesTheDepthTest", boxJustTicked, 0, depthFollowsBox},
    {"DepthIdWithTheBoxTickedKeepsTheTest", walking, 0, nothing},
    {"IdMinusOne", walking, -1, nothing},
    {"IdThree", stoppedByPick, 3, nothing},
    {"IdFortyTwo", afterReset, 42, nothing},
};
INSTANTIATE_TEST_SUITE_P(Actions, ControlCallbackTest, ::testing::ValuesIn(callbackCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PanelTest, ResetEndsInOneStateWhetherTheGaitRanOrNot) {
    apply(walking());
    controlCallback(2);
    const PanelState fromRunning = capture();
    apply(stoppedByButton());
    controlCallback(2);
    EXPECT_EQ(differences(fromRunning, capture()), "");
}

TEST_F(PanelTest, StopThenStartGoesBackToTheRunningState) {
    const PanelState start = walking();
    apply(start);
    controlCallback(1);
    controlCallback(1);
    EXPECT_EQ(differences(start, capture()), "");
}

TEST_F(PanelTest, StartAfterResetResumesTheSwingsInTheirOldDirectionsAtTheSpinnersSpeed) {
    apply(walking()); // both swings on their way down, speed 1.5
    controlCallback(2);
    controlCallback(1);
    glPushMatrix();
    moveRobot(animationSpeed);
    glPopMatrix();
    EXPECT_FLOAT_EQ(armSwing, 20.0f - 5.0f * 1.5f);
    EXPECT_FLOAT_EQ(legSwing, 20.0f - 5.0f * 1.5f * 1.5f);
    EXPECT_FLOAT_EQ(turnAngle, 0.0f) << "the reset's identity turns the figure";
}

// The real controls, worked with real events on the test window.
class PanelInputTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        auto found = x.findWindow("robot test");
        ASSERT_TRUE(found);
        xWindow = *found;
    }

    // Where the panel drew the control, once the layout shows it (a new label shows
    // after the panel's next frame).
    LayoutItem item(const std::string &kind, const std::string &label) {
        LayoutItem result;
        const bool shown = pumpUntil([&] {
            const Layout layout = readLayout(layoutPath());
            const LayoutItem *found = findItem(layout, kind, label);
            if (found)
                result = *found;
            return found != nullptr;
        });
        if (!shown)
            ADD_FAILURE() << "no " << kind << " '" << label << "' in the layout";
        return result;
    }
    void click(const std::string &kind, const std::string &label) {
        const LayoutItem at = item(kind, label);
        x.click(xWindow, at.centerX(), at.centerY());
    }
    void drag(const std::string &kind, const std::string &label, int dx, int dy) {
        const LayoutItem at = item(kind, label);
        x.drag(xWindow, at.centerX(), at.centerY(), at.centerX() + dx, at.centerY() + dy, 5);
    }
    void typeSpeed(const std::string &text) {
        click("spinner.field", "Speed"); // selects the old text, so typing replaces it
        x.type(text);
        x.key(XK_Return);
    }
    // Events are handled in order: once a click on the start/stop button has stopped
    // the gait, everything sent before it has been handled too.
    void settle() {
        animation = 1;
        click("button", startStopButton->get_name());
        if (!pumpUntil([] { return animation == 0; }))
            ADD_FAILURE() << "the panel did not handle a click on its start/stop button";
    }
    // Pumps GLUT's events until the state is as expected; then the differences, if
    // it never gets there.
    std::string becomes(const PanelState &expected) {
        pumpUntil([&] { return differences(expected, capture()).empty(); });
        return differences(expected, capture());
    }
    static bool pumpUntil(const std::function<bool()> &pred) {
        return testsupport::pumpGlutEventsUntil(pred);
    }

    testsupport::XSession x;
    Window xWindow = 0;
};

struct ClickCase {
    const char *name;
    const char *kind, *label;
    void (*change)(PanelState &);
    bool toggles; // a check box: a second click puts it back
};
void PrintTo(const ClickCase &c, std::ostream *out) {
    *out << c.name;
}

class PanelClickTest : public PanelInputTest, public ::testing::WithParamInterface<ClickCase> {};

void untickFloor(PanelState &s) {
    s.drawFloor = 0;
}
void untickDepth(PanelState &s) {
    s.useDepthBuffer = 0;
    depthFollowsBox(s);
}

TEST_P(PanelClickTest, ClickActsOnItsVariablesInTheMainWindowsContext) {
    const ClickCase &c = GetParam();
    PanelState start = walking();
    start.drawFloor = 1;
    apply(start);
    PanelState expected = start;
    c.change(expected);

    click(c.kind, c.label);
    EXPECT_EQ(becomes(expected), "");
    if (c.toggles) {
        click(c.kind, c.label);
        EXPECT_EQ(becomes(start), "") << "a second click did not put the box back";
    }
}

const ClickCase clickCases[] = {
    {"StopButton", "button", "Stop", stops, false},
    {"ResetButton", "button", "Reset Object Transform", resets, false},
    {"DrawFloorBox", "checkbox", "Draw Floor", untickFloor, true},
    {"UseDepthBufferBox", "checkbox", "Use Depth Buffer", untickDepth, true},
};
INSTANTIATE_TEST_SUITE_P(Controls, PanelClickTest, ::testing::ValuesIn(clickCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct SpeedCase {
    const char *typed;
    float speed;
};
void PrintTo(const SpeedCase &c, std::ostream *out) {
    *out << '"' << c.typed << '"';
}

class SpeedTypingTest : public PanelInputTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTypingTest, TypedSpeedStaysWithinItsLimits) {
    const SpeedCase &c = GetParam();
    // The spinner keeps its own value: first move it off every case's result, so
    // that the typed value is a change it must store.
    typeSpeed("1");
    typeSpeed(c.typed);
    settle();
    EXPECT_EQ(animationSpeed, c.speed);
}

const SpeedCase speedCases[] = {{"5", 2.5f}, {"0.1", 0.5f}, {"1.75", 1.75f}, {"2.5", 2.5f}};
INSTANTIATE_TEST_SUITE_P(Typed, SpeedTypingTest, ::testing::ValuesIn(speedCases));

struct PadCase {
    const char *name;
    int dx, dy;                // pointer movement in pixels, y downwards
    float shiftX, shiftMinusZ; // change of translateXZ
};
void PrintTo(const PadCase &c, std::ostream *out) {
    *out << c.name;
}

class TranslatePadTest : public PanelInputTest, public ::testing::WithParamInterface<PadCase> {};

// After the reset the variable is 0 while the pad keeps its own value, so the
// second drag goes on from where the first left off.
TEST_P(TranslatePadTest, DragMovesATenthOfAUnitPerPixelAndGoesOnFromThePadsOwnValue) {
    const PadCase &c = GetParam();
    drag("translation.pad", "Translate XZ", c.dx, c.dy);
    settle();
    const std::array<float, 2> first = {translateXZ[0], translateXZ[1]};

    controlCallback(2);
    ASSERT_EQ(join(capture().translateXZ), "0, 0");
    drag("translation.pad", "Translate XZ", c.dx, c.dy);
    settle();
    EXPECT_FLOAT_EQ(translateXZ[0], first[0] + c.shiftX);
    EXPECT_FLOAT_EQ(translateXZ[1], first[1] + c.shiftMinusZ);
}

const PadCase padCases[] = {
    {"TenRight", 10, 0, 1.0f, 0.0f},
    {"TenUp", 0, -10, 0.0f, 1.0f},
    {"TwentyLeftTenDown", -20, 10, -2.0f, -1.0f},
};
INSTANTIATE_TEST_SUITE_P(Drags, TranslatePadTest, ::testing::ValuesIn(padCases),
                         [](const auto &info) { return std::string(info.param.name); });

class ArcballTurnTest : public PanelInputTest,
                        public ::testing::WithParamInterface<testsupport::ArcballDrag> {};

// turnAngle as moveRobot computes it from the live matrix, after a drag on the real ball.
TEST_P(ArcballTurnTest, TurnsTheFigureAsFarAsGluisArcball) {
    const testsupport::ArcballDrag &d = GetParam();
    controlCallback(2); // the ball at rest
    ignoreRotation = 0;
    const LayoutItem ball = item("rotation.ball", "Rotation");
    const int x0 = ball.centerX() + d.from, y0 = ball.centerY();
    x.drag(xWindow, x0, y0, x0 + d.dx, y0 + d.dy, 8);
    settle();
    glPushMatrix();
    moveRobot(animationSpeed);
    glPopMatrix();
    EXPECT_TRUE(testsupport::turnsAsGlui(turnAngle, d))
        << "turned " << turnAngle << ", GLUI " << d.turn;
}

INSTANTIATE_TEST_SUITE_P(GluiMeasured, ArcballTurnTest,
                         ::testing::ValuesIn(testsupport::GLUI_ARCBALL_DRAGS),
                         [](const auto &info) { return std::string(info.param.name); });

// A drag from rest turns the ball the same way every time: the reset has put the ball
// itself at rest, not only its matrix.
TEST_F(PanelInputTest, ResetPutsTheArcballAtRest) {
    auto dragBall = [&] {
        drag("rotation.ball", "Rotation", 12, 0);
        settle();
        return capture().rotationMatrix;
    };
    controlCallback(2);
    const Matrix first = dragBall();
    ASSERT_LT(first[0], 0.99f) << "the drag did not turn the ball";
    controlCallback(2);
    EXPECT_EQ(join(capture().rotationMatrix), join(IDENTITY));
    const Matrix second = dragBall();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(second[i], first[i], 1e-5f) << "element " << i;
}

} // namespace
