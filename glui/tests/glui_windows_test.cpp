// GLUI's windows: a sub-window on each side of an 800x600 main window and a window of its own,
// where each goes and what it leaves to the program (get_viewport_area, auto_set_viewport),
// their frames, hide, show and close, and where the keys go once a window holding the focus is
// hidden or closed, worked with real X events.
#include <GL/glui.h>
#include <GL/glui_testing.h>

#include <testsupport/glui_controls_measured.h>
#include <testsupport/testsupport.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::GluiRect;
using testsupport::Image;
using testsupport::Rgb;

namespace {

const Rgb SCENE{20, 40, 120}, FACE{192, 192, 192}, GREY{128, 128, 128}, WHITE{255, 255, 255};
constexpr int MAIN_W = testsupport::GLUI_MAIN_WINDOW_W, MAIN_H = testsupport::GLUI_MAIN_WINDOW_H;

int buttonPresses = 0;
int probesMade = 0;

void pressed(int) {
    ++buttonPresses;
}

void drawScene() {
    glClearColor(SCENE.r / 255.0f, SCENE.g / 255.0f, SCENE.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

bool pumpUntil(const std::function<bool()> &pred) {
    return testsupport::pumpGlutEventsUntil(pred, std::chrono::seconds(10));
}

// A GLUT window's place (in its parent, or on the screen) and size.
GluiRect glutRect(int window) {
    const int previous = glutGetWindow();
    glutSetWindow(window);
    GluiRect r{glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
               glutGet(GLUT_WINDOW_HEIGHT)};
    glutSetWindow(previous);
    return r;
}

GluiRect viewportIn(int window) {
    const int previous = glutGetWindow();
    glutSetWindow(window);
    GluiRect r{};
    GLUI_Master.get_viewport_area(&r.x, &r.y, &r.w, &r.h);
    glutSetWindow(previous);
    return r;
}

// An 800x600 main window with a GLUI window holding one button ("Btn"): a sub-window on the
// side flags names, or (flags 0) a window of its own at 50, 50.
struct Probe {
    explicit Probe(long flags) {
        buttonPresses = 0;
        const std::string title = "windows probe " + std::to_string(++probesMade);
        mainWindow = testsupport::createGlutWindow(MAIN_W, MAIN_H, title.c_str());
        glutDisplayFunc(drawScene);
        const std::string own = title + " panel";
        glui = flags ? GLUI_Master.create_glui_subwindow(mainWindow, flags)
                     : GLUI_Master.create_glui(own.c_str(), 0, 50, 50);
        button = glui->add_button("Btn", 1, pressed);
        glui->set_main_gfx_window(mainWindow);
        xMain = find(title);
        xPanel = flags ? xMain : find(own);
        if (!pumpUntil([&] {
                return x.viewable(xPanel) && glui_testing::frame_count(glui) > 0 &&
                       !grabPanel().empty() && grabPanel().at(0, 0) != SCENE;
            }))
            throw std::runtime_error("the probe did not come up");
    }
    ~Probe() {
        // Every panel, a window of its own too, which its main window would not take along.
        GLUI_Master.close_all();
        glutDestroyWindow(mainWindow);
        glutMainLoopEvent();
    }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    Window find(const std::string &title) {
        std::optional<Window> w = x.findWindow(title);
        if (!w)
            throw std::runtime_error("no window " + title);
        return *w;
    }

    int panelWindow() const { return glui->get_glut_window_id(); }
    // The GLUI window as placed: in the main window, or on the screen.
    GluiRect placed() const { return glutRect(panelWindow()); }
    // The panel's pixels, in its own coordinates.
    Image grabPanel() {
        Image all = x.grab(xPanel);
        if (xPanel != xMain || all.empty())
            return all;
        const GluiRect p = placed();
        return all.crop(p.x, p.y, p.w, p.h);
    }
    // Clicks the button, through the X window it shows in.
    void clickButton() {
        glui_testing::Rect r;
        glui_testing::control_rect(button, &r);
        const GluiRect p = xPanel == xMain ? placed() : GluiRect{0, 0, 0, 0};
        x.click(xPanel, p.x + r.centerX(), p.y + r.centerY());
    }

    testsupport::XSession x;
    int mainWindow = 0;
    Window xMain = 0, xPanel = 0;
    GLUI *glui = nullptr;
    GLUI_Button *button = nullptr;
};

std::string rowName(const testing::TestParamInfo<testsupport::GluiWindowRow> &info) {
    return info.param.name;
}

class PlacementTest : public testing::TestWithParam<testsupport::GluiWindowRow> {};

} // namespace

TEST_P(PlacementTest, GoesWhereGluisGoesAndLeavesTheRestToTheProgram) {
    const testsupport::GluiWindowRow &row = GetParam();
    Probe probe(row.flags);
    const GluiRect own = glutRect(probe.panelWindow());
    const testsupport::GluiPlacement &want = row.oneButton;
    GluiRect at = probe.placed();
    if (!row.flags) {
        const testsupport::XSession::Geometry g = probe.x.geometry(probe.xPanel);
        at = GluiRect{g.x, g.y, g.width, g.height};
    }
    EXPECT_EQ(at, want.window);
    EXPECT_EQ(viewportIn(probe.mainWindow), want.viewport);
    // auto_set_viewport sets GL's viewport to the same, and leaves the area as it was.
    glutSetWindow(probe.mainWindow);
    GLUI_Master.auto_set_viewport();
    GLint gl[4] = {};
    glGetIntegerv(GL_VIEWPORT, gl);
    EXPECT_EQ((GluiRect{gl[0], gl[1], gl[2], gl[3]}), want.viewport) << "GL's viewport";
    EXPECT_EQ(viewportIn(probe.mainWindow), want.viewport);
    // With the GLUI window current: that window's own size.
    EXPECT_EQ(viewportIn(probe.panelWindow()), (GluiRect{0, 0, own.w, own.h}));
    // The lone button stands at GLUI's x on every side.
    glui_testing::Rect b;
    ASSERT_TRUE(glui_testing::control_rect(probe.button, &b));
    EXPECT_EQ(b.x, testsupport::GLUI_LONE_BUTTON_X);
    // Drawn there: the scene shows where the viewport is, the panel where the window is.
    Image shot;
    ASSERT_TRUE(pumpUntil([&] {
        shot = probe.x.grab(probe.xMain);
        return !shot.empty() && shot.at(0, 0) != Rgb{0, 0, 0};
    }));
    const GluiRect v = want.viewport;
    const int sceneX = v.x + v.w / 2, sceneY = MAIN_H - (v.y + v.h / 2);
    EXPECT_EQ(shot.at(sceneX, sceneY), SCENE) << "at " << sceneX << ", " << sceneY;
    if (row.flags) {
        const GluiRect p = want.window;
        EXPECT_EQ(shot.at(p.x + p.w / 2, p.y + 4), FACE) << "no panel at " << p;
    }
    // And it works there.
    probe.clickButton();
    EXPECT_TRUE(pumpUntil([] { return buttonPresses == 1; })) << "the button took no click";
}

// The table's place of the one-button window, for a main window of w x h instead of 800 x 600.
GluiRect placedFor(const testsupport::GluiWindowRow &row, int w, int h) {
    GluiRect r = row.oneButton.window;
    switch (row.flags) {
    case testsupport::GLUI_MEASURED_SUBWINDOW_RIGHT:
        r.x += w - MAIN_W;
        [[fallthrough]];
    case testsupport::GLUI_MEASURED_SUBWINDOW_LEFT:
        r.h = h;
        break;
    case testsupport::GLUI_MEASURED_SUBWINDOW_BOTTOM:
        r.y += h - MAIN_H;
        [[fallthrough]];
    case testsupport::GLUI_MEASURED_SUBWINDOW_TOP:
        r.w = w;
        break;
    default:
        break;
    }
    return r;
}

// With the program's own reshape callback (none handed to GLUI_Master): the size watch places
// it, wider and narrower, and it still works.
class FollowTest : public testing::TestWithParam<testsupport::GluiWindowRow> {};

TEST_P(FollowTest, FollowsTheMainWindowsSize) {
    const testsupport::GluiWindowRow &row = GetParam();
    Probe probe(row.flags);
    for (const GluiRect size : {GluiRect{0, 0, 700, 500}, GluiRect{0, 0, 900, 640}}) {
        probe.x.resize(probe.xMain, size.w, size.h);
        const GluiRect want = placedFor(row, size.w, size.h);
        EXPECT_TRUE(pumpUntil([&] { return probe.placed() == want; }))
            << "at " << probe.placed() << ", not " << want << " in " << size.w << "x" << size.h;
    }
    probe.clickButton();
    EXPECT_TRUE(pumpUntil([] { return buttonPresses == 1; })) << "the button took no click";
}

INSTANTIATE_TEST_SUITE_P(GluiMeasured, PlacementTest,
                         testing::ValuesIn(testsupport::GLUI_WINDOW_ROWS), rowName);

// Hidden twice and shown once, a window of its own is back where it was, and works.
TEST(TopLevelTest, HideUnmapsItAndShowMapsItAgainInItsPlace) {
    Probe probe(0);
    const testsupport::XSession::Geometry before = probe.x.geometry(probe.xPanel);
    probe.glui->hide();
    probe.glui->hide();
    EXPECT_TRUE(pumpUntil([&] { return !probe.x.viewable(probe.xPanel); })) << "still shown";
    probe.glui->show();
    ASSERT_TRUE(pumpUntil([&] { return probe.x.viewable(probe.xPanel); })) << "not shown again";
    const testsupport::XSession::Geometry after = probe.x.geometry(probe.xPanel);
    EXPECT_EQ((GluiRect{after.x, after.y, after.width, after.height}),
              (GluiRect{before.x, before.y, before.width, before.height}));
    probe.clickButton();
    EXPECT_TRUE(pumpUntil([] { return buttonPresses == 1; })) << "the button took no click";
}

TEST(TopLevelTest, CloseDestroysItAndTheProgramGoesOn) {
    Probe probe(0);
    const int id = probe.panelWindow();
    ASSERT_EQ(GLUI_Master.find_glui_by_window_id(id), probe.glui);
    probe.glui->close();
    EXPECT_EQ(GLUI_Master.find_glui_by_window_id(id), nullptr);
    EXPECT_TRUE(pumpUntil([&] { return probe.x.title(probe.xPanel).empty(); }))
        << "the window is still there";
    // The program goes on: its main window still draws, and a second window works.
    glutPostWindowRedisplay(probe.mainWindow);
    testsupport::pumpGlutEvents(std::chrono::milliseconds(100));
    EXPECT_EQ(probe.x.grab(probe.xMain).at(10, 10), SCENE);
    GLUI *again = GLUI_Master.create_glui("windows probe again", 0, 70, 70);
    again->add_button("Again", 2, pressed);
    EXPECT_TRUE(pumpUntil([&] { return glui_testing::frame_count(again) > 0; }));
}

// Where create_glui puts a window of its own: at the place given, or with x and y both
// negative (the default) where GLUT's next window would go, the program's last
// glutInitWindowPosition, which stays the program's for its next window.
namespace {

struct OwnPlaceRow {
    const char *name;
    int initX, initY; // glutInitWindowPosition before create_glui
    int x, y;         // create_glui's; both -1: left out
    int wantX, wantY;
};

const OwnPlaceRow OWN_PLACE_ROWS[] = {
    {"NoPlaceGoesToTheInitPosition", 50, 50, -1, -1, 50, 50},
    {"NoPlaceGoesToAnotherInitPosition", 140, 90, -1, -1, 140, 90},
    {"BothNegativeGoToTheInitPosition", 60, 70, -5, -7, 60, 70},
    {"APlaceGivenWins", 50, 50, 30, 40, 30, 40},
};

void PrintTo(const OwnPlaceRow &row, std::ostream *os) {
    *os << row.name;
}

std::string ownPlaceName(const testing::TestParamInfo<OwnPlaceRow> &info) {
    return info.param.name;
}

class OwnPlaceTest : public testing::TestWithParam<OwnPlaceRow> {};

} // namespace

TEST_P(OwnPlaceTest, GoesWhereGlutsNextWindowWouldGo) {
    const OwnPlaceRow &row = GetParam();
    testsupport::XSession x;
    const std::string title = std::string("own place ") + row.name;
    const int mainWindow = testsupport::createGlutWindow(300, 200, (title + " main").c_str());
    glutDisplayFunc(drawScene);
    glutInitWindowPosition(row.initX, row.initY);
    GLUI *glui = row.x == -1 && row.y == -1
                     ? GLUI_Master.create_glui(title.c_str())
                     : GLUI_Master.create_glui(title.c_str(), 0, row.x, row.y);
    glui->add_button("Btn", 1, pressed);
    glui->set_main_gfx_window(mainWindow);
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_X), row.initX) << "the program's next window moved";
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_Y), row.initY) << "the program's next window moved";
    std::optional<Window> own = x.findWindow(title);
    ASSERT_TRUE(own) << "no window " << title;
    ASSERT_TRUE(pumpUntil([&] { return x.viewable(*own) && glui_testing::frame_count(glui) > 0; }));
    const testsupport::XSession::Geometry g = x.geometry(*own);
    EXPECT_EQ(g.x, row.wantX);
    EXPECT_EQ(g.y, row.wantY);
    GLUI_Master.close_all();
    glutDestroyWindow(mainWindow);
    glutMainLoopEvent();
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnPlaceTest, testing::ValuesIn(OWN_PLACE_ROWS), ownPlaceName);

// Hidden, a sub-window covers nothing of its parent; shown, it does again.
TEST(SubWindowHideTest, AHiddenSubWindowLeavesTheWholeViewport) {
    Probe probe(testsupport::GLUI_MEASURED_SUBWINDOW_RIGHT);
    const GluiRect beside = viewportIn(probe.mainWindow);
    probe.glui->hide();
    EXPECT_EQ(viewportIn(probe.mainWindow), (GluiRect{0, 0, MAIN_W, MAIN_H}));
    Image shot;
    EXPECT_TRUE(pumpUntil([&] {
        shot = probe.x.grab(probe.xMain);
        glutPostWindowRedisplay(probe.mainWindow);
        return shot.at(MAIN_W - 4, MAIN_H / 2) == SCENE;
    })) << "the panel still shows";
    probe.glui->show();
    EXPECT_EQ(viewportIn(probe.mainWindow), beside);
    EXPECT_TRUE(pumpUntil([&] {
        return probe.x.grab(probe.xMain).at(MAIN_W - 4, MAIN_H / 2) == FACE;
    })) << "the panel does not show again";
    probe.clickButton();
    EXPECT_TRUE(pumpUntil([] { return buttonPresses == 1; })) << "the button took no click";
}

// Closed, a sub-window leaves its parent's whole area, and a new one in that parent works (in
// the GLUT window the closed one kept: the parent has one child still).
TEST(SubWindowCloseTest, ItGoesAndANewOneInItsParentWorks) {
    Probe probe(testsupport::GLUI_MEASURED_SUBWINDOW_RIGHT);
    const int id = probe.panelWindow();
    probe.glui->close();
    EXPECT_EQ(GLUI_Master.find_glui_by_window_id(id), nullptr);
    EXPECT_EQ(viewportIn(probe.mainWindow), (GluiRect{0, 0, MAIN_W, MAIN_H}));
    EXPECT_TRUE(pumpUntil([&] {
        glutPostWindowRedisplay(probe.mainWindow);
        return probe.x.grab(probe.xMain).at(MAIN_W - 4, MAIN_H / 2) == SCENE;
    })) << "the panel still shows";
    probe.glui = GLUI_Master.create_glui_subwindow(probe.mainWindow,
                                                   testsupport::GLUI_MEASURED_SUBWINDOW_LEFT);
    probe.button = probe.glui->add_button("Btn", 1, pressed);
    EXPECT_EQ(GLUI_Master.find_glui_by_window_id(probe.panelWindow()), probe.glui);
    const GluiRect want = testsupport::GLUI_WINDOW_ROWS[0].oneButton.window;
    EXPECT_TRUE(pumpUntil([&] {
        return probe.placed() == want && probe.x.grab(probe.xMain).at(4, MAIN_H / 2) == FACE;
    })) << "the new panel is at "
        << probe.placed() << ", not " << want << "; shows "
        << probe.x.grab(probe.xMain).at(4, MAIN_H / 2);
    probe.clickButton();
    EXPECT_TRUE(pumpUntil([] { return buttonPresses == 1; })) << "the button took no click";
    glutSetWindow(probe.mainWindow);
    EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 1);
}

// The sub-windows' rows; a window of its own follows no other.
INSTANTIATE_TEST_SUITE_P(GluiMeasured, FollowTest,
                         testing::ValuesIn(std::begin(testsupport::GLUI_WINDOW_ROWS),
                                           std::end(testsupport::GLUI_WINDOW_ROWS) - 1),
                         rowName);

namespace {

std::string keysOverOwn;

void ownKeyboard(unsigned char c, int, int) {
    keysOverOwn += static_cast<char>(c);
}

// The main window with a sub-window in it is destroyed, the panel closed before, after (in
// the same turn of the loop, before freeglut has destroyed anything) or not at all.
struct DestroyRow {
    const char *name;
    void (*before)(GLUI *docked); // before glutDestroyWindow(main)
    void (*after)(GLUI *docked);  // right after it
    bool closesAll;
};

void nothing(GLUI *) {}
void closeIt(GLUI *glui) {
    glui->close();
}
void closeAll(GLUI *) {
    GLUI_Master.close_all();
}

const DestroyRow DESTROY_ROWS[] = {
    {"DestroyOnly", nothing, nothing, false},         {"CloseThenDestroy", closeIt, nothing, false},
    {"CloseAllThenDestroy", closeAll, nothing, true}, {"DestroyThenClose", nothing, closeIt, false},
    {"DestroyThenCloseAll", nothing, closeAll, true},
};

void PrintTo(const DestroyRow &row, std::ostream *os) {
    *os << row.name;
}

std::string destroyRowName(const testing::TestParamInfo<DestroyRow> &info) {
    return info.param.name;
}

#define DESTROY_CHECK(cond, what)                                                                  \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s\n", what);                                                    \
            return 1;                                                                              \
        }                                                                                          \
    } while (0)

// The whole case, in the child: 0 if all went as it should.
int destroyParent(const DestroyRow &row) {
    // A sub-window whose button took the focus, and a window of its own beside, whose main
    // window hands its keys to GLUI_Master.
    Probe own(0);
    glutSetWindow(own.mainWindow);
    GLUI_Master.set_glutKeyboardFunc(ownKeyboard);
    Probe docked(testsupport::GLUI_MEASURED_SUBWINDOW_LEFT);
    glutSetWindow(docked.mainWindow);
    GLUI_Master.set_glutReshapeFunc([](int, int) {});
    GLUI_Master.set_glutMouseFunc([](int, int, int, int) {});
    docked.clickButton();
    DESTROY_CHECK(pumpUntil([] { return buttonPresses == 1; }), "the sub-window took no click");
    const int subId = docked.panelWindow();

    row.before(docked.glui);
    glutDestroyWindow(docked.mainWindow);
    row.after(docked.glui);
    DESTROY_CHECK(pumpUntil([&] { return docked.x.title(docked.xMain).empty(); }),
                  "the main window is still there");
    DESTROY_CHECK(GLUI_Master.find_glui_by_window_id(subId) == nullptr,
                  "the sub-window is still found");
    // Inert, as after close(); the size watch has had its turns.
    docked.glui->hide();
    docked.glui->show();
    docked.glui->sync_live();
    docked.glui->close();
    GLUI_Master.sync_live_all();
    GLUI_Master.reshape();
    testsupport::pumpGlutEvents(std::chrono::milliseconds(700));

    // The program goes on: its other window draws, and takes its keys through the master.
    glutPostWindowRedisplay(own.mainWindow);
    DESTROY_CHECK(pumpUntil([&] {
                      glutPostWindowRedisplay(own.mainWindow);
                      return own.x.grab(own.xMain).at(10, 10) == SCENE;
                  }),
                  "the other main window does not draw");
    own.x.moveTo(own.xMain, MAIN_W / 2, MAIN_H / 2);
    own.x.key(XK_a);
    DESTROY_CHECK(pumpUntil([] { return keysOverOwn == "a"; }),
                  "the other main window's keys do not reach the program");
    // Its window of its own works, unless closed with all the others; a new one does.
    if (!row.closesAll) {
        DESTROY_CHECK(GLUI_Master.find_glui_by_window_id(own.panelWindow()) == own.glui,
                      "the window of its own is lost");
        own.clickButton();
        DESTROY_CHECK(pumpUntil([] { return buttonPresses == 2; }),
                      "the window of its own took no click");
    }
    GLUI *again = GLUI_Master.create_glui("windows probe after", 0, 90, 90);
    again->add_button("After", 3, pressed);
    DESTROY_CHECK(pumpUntil([&] { return glui_testing::frame_count(again) > 0; }),
                  "a new window of its own does not draw");
    return 0;
}

#undef DESTROY_CHECK

class DestroyParentTest : public testing::TestWithParam<DestroyRow> {};

} // namespace

// A crash must fail this case with its signal, not end the suite: the case runs in a child
// process of its own (a fresh one, with its own X connection and server).
TEST_P(DestroyParentTest, TheSubWindowGoesWithItAndTheProgramGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DestroyRow &row = GetParam();
    EXPECT_EXIT(std::_Exit(destroyParent(row)), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Orders, DestroyParentTest, testing::ValuesIn(DESTROY_ROWS),
                         destroyRowName);

namespace {

// What the program's routed callbacks got over its main window.
std::string routedKeys;
std::vector<int> routedSpecials;

// A GLUI window whose button holds the focus is hidden or closed: the keys typed over the main
// window go to the program again, and the button it cannot see is not pressed by Space.
struct FocusGoneRow {
    const char *name;
    long flags; // a sub-window on that side, or 0: a window of its own
    bool close; // close(), or else hide()
};

void PrintTo(const FocusGoneRow &row, std::ostream *os) {
    *os << row.name;
}

class FocusGoneTest : public testing::TestWithParam<FocusGoneRow> {};

} // namespace

TEST_P(FocusGoneTest, KeysOverTheMainWindowGoToTheProgram) {
    const FocusGoneRow &row = GetParam();
    routedKeys.clear();
    routedSpecials.clear();
    Probe probe(row.flags);
    glutSetWindow(probe.mainWindow);
    GLUI_Master.set_glutKeyboardFunc([](unsigned char c, int, int) { routedKeys += char(c); });
    GLUI_Master.set_glutSpecialFunc([](int key, int, int) { routedSpecials.push_back(key); });
    probe.clickButton();
    ASSERT_TRUE(pumpUntil([] { return buttonPresses == 1; })) << "the button took no click";
    ASSERT_EQ(glui_testing::focused_control(probe.glui), probe.button)
        << "the click gave the button no focus";

    if (row.close)
        probe.glui->close();
    else
        probe.glui->hide();
    EXPECT_TRUE(pumpUntil([&] {
        glutPostWindowRedisplay(probe.mainWindow);
        return probe.x.grab(probe.xMain).at(MAIN_W - 4, MAIN_H / 2) == SCENE &&
               (probe.xPanel == probe.xMain || !probe.x.viewable(probe.xPanel));
    })) << "the panel still shows";

    probe.x.moveTo(probe.xMain, MAIN_W / 2, MAIN_H / 2);
    probe.x.type("ab \n");
    probe.x.key(XK_Up);
    EXPECT_TRUE(pumpUntil([] { return routedKeys == "ab \r" && routedSpecials.size() == 1; }))
        << "the program's keyboard callback got \"" << routedKeys << "\" and its special one "
        << routedSpecials.size() << " keys, not \"ab \\r\" and Up: the keys went to the "
        << (row.close ? "closed" : "hidden") << " window's button";
    EXPECT_EQ(routedSpecials, std::vector<int>{GLUT_KEY_UP});
    EXPECT_EQ(buttonPresses, 1) << "Space pressed the button of the "
                                << (row.close ? "closed" : "hidden") << " window";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FocusGoneTest,
    testing::Values(
        FocusGoneRow{"HiddenSubWindow", testsupport::GLUI_MEASURED_SUBWINDOW_RIGHT, false},
        FocusGoneRow{"ClosedSubWindow", testsupport::GLUI_MEASURED_SUBWINDOW_RIGHT, true},
        FocusGoneRow{"HiddenWindowOfItsOwn", 0, false},
        FocusGoneRow{"ClosedWindowOfItsOwn", 0, true}),
    [](const testing::TestParamInfo<FocusGoneRow> &info) { return std::string(info.param.name); });
