// The program's GLUT callbacks handed to GLUI_Master, worked with real X events over the demo
// panel's main window: reshape (the sub-window placed first, get_viewport_area inside), keys
// going to the focused control while one has the focus and else to the program, presses on
// the main window reaching the program and taking the focus, and idle.
#include "demo_panel.h"

#include <GL/glut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

using glui_testing::Rect;

namespace {

// What the program's callbacks were given.
struct Seen {
    std::string keys;          // keyboard callback's characters
    std::vector<int> specials; // special callback's keys
    std::vector<int> mouse;    // button * 2 + state, a press and a release each
    struct Reshape {
        int w, h;
        int vx, vy, vw, vh; // get_viewport_area inside the callback
    };
    std::vector<Reshape> reshapes;
    long idles = 0;
};
Seen seen;

void onKeyboard(unsigned char c, int, int) {
    seen.keys += static_cast<char>(c);
}
void onSpecial(int key, int, int) {
    seen.specials.push_back(key);
}
void onMouse(int button, int state, int, int) {
    seen.mouse.push_back(button * 2 + state);
}
void onReshape(int w, int h) {
    Seen::Reshape r{w, h, 0, 0, 0, 0};
    GLUI_Master.get_viewport_area(&r.vx, &r.vy, &r.vw, &r.vh);
    seen.reshapes.push_back(r);
}

// The demo panel with the program's callbacks handed to GLUI_Master, and the pointer resting
// over the scene, where keys go to the main window.
struct Routed : DemoPanel {
    Routed() {
        seen = Seen();
        glutSetWindow(mainWindow);
        GLUI_Master.set_glutKeyboardFunc(onKeyboard);
        GLUI_Master.set_glutSpecialFunc(onSpecial);
        GLUI_Master.set_glutMouseFunc(onMouse);
        GLUI_Master.set_glutReshapeFunc(onReshape);
        // settle() left the focus on Marker, the last stop; the next is none.
        const Rect last = rect(marker);
        x.moveTo(xWindow, last.x + 4, last.y + last.h + 20);
        x.key(XK_Tab);
        pumpUntil([&] { return glui_testing::focused_control(glui) == nullptr; });
        overScene();
    }
    ~Routed() { GLUI_Master.set_glutIdleFunc(nullptr); }
    Routed(const Routed &) = delete;
    Routed &operator=(const Routed &) = delete;

    int panelWidth() {
        const int previous = glutGetWindow();
        glutSetWindow(glui_testing::subwindow_id(glui));
        const int w = glutGet(GLUT_WINDOW_WIDTH);
        glutSetWindow(previous);
        return w;
    }
    void overScene() { x.moveTo(xWindow, panelWidth() + 60, HEIGHT / 2); }
    // A control's stop takes the focus by a click, and the pointer goes back to the scene.
    void focus(GLUI_Control *control, const char *part = nullptr) {
        click(control, part);
        pumpUntil([&] { return glui_testing::focused_control(glui) == control; });
        overScene();
    }
    // Keys typed over the scene have been handled: a key the program's callback gets last.
    void settleKeys() {
        const std::size_t before = seen.keys.size();
        x.key(XK_z);
        ASSERT_TRUE(pumpUntil([&] { return seen.keys.size() > before; }))
            << "the program's keyboard callback never got the 'z'";
        seen.keys.pop_back();
    }
};

} // namespace

TEST(MasterKeysTest, WithNoControlFocusedTheProgramGetsTheKeysOverItsWindow) {
    Routed demo;
    ASSERT_EQ(glui_testing::focused_control(demo.glui), nullptr);
    demo.x.type("ab ");
    demo.x.key(XK_Up);
    EXPECT_TRUE(demo.pumpUntil([&] { return seen.keys == "ab " && seen.specials.size() == 1; }))
        << "keys: '" << seen.keys << "'";
    EXPECT_EQ(seen.specials, std::vector<int>{GLUT_KEY_UP});
}

// The field left by the pointer keeps the focus: typing over the scene goes into it, Return
// takes it, and the program's callback gets none of it.
TEST(MasterKeysTest, KeysGoToTheFocusedFieldAndNotToTheProgram) {
    Routed demo;
    demo.focus(demo.speedSpinner, "field");
    demo.x.type("2\n");
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::SPEED) == 1; }))
        << "the field took no text; the program got '" << seen.keys << "'";
    EXPECT_FLOAT_EQ(demo.speed, 2.0f);
    EXPECT_EQ(seen.keys, "") << "the program's keyboard callback ran with a field focused";
}

// The same for an edit text: a letter goes into it, Return takes it, the program gets none.
TEST(MasterKeysTest, KeysGoToTheFocusedTextFieldAndNotToTheProgram) {
    Routed demo;
    std::string text;
    // A plain function pointer can reach only a static count.
    static int commits;
    commits = 0;
    GLUI_Update_CB commit = [](int) { ++commits; };
    GLUI_EditText *field = demo.glui->add_edittext("Txt", text, 5, commit);
    demo.focus(field);
    demo.x.type("q\n");
    EXPECT_TRUE(demo.pumpUntil([&] { return commits == 1; }))
        << "the field took no text; the program got '" << seen.keys << "'";
    EXPECT_EQ(text, "q");
    EXPECT_EQ(seen.keys, "") << "the program's keyboard callback ran with a text field focused";
}

TEST(MasterKeysTest, SpaceTabAndArrowsWorkTheFocusedControl) {
    Routed demo;
    demo.focus(demo.armedBox); // the click toggles it
    const int clicked = demo.armed;
    demo.x.key(XK_space);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.armed != clicked; })) << "Space toggled nothing";
    demo.focus(demo.speedSpinner, "up");
    demo.x.key(XK_Up);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.speed > 1.05f; })) << "Up stepped nothing";
    // Tab goes on to the field, then to Marker.
    demo.x.key(XK_Tab);
    demo.x.key(XK_Tab);
    EXPECT_TRUE(
        demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == demo.marker; }));
    EXPECT_EQ(seen.keys, "");
    EXPECT_TRUE(seen.specials.empty()) << "the program's special callback ran";
}

TEST(MasterMouseTest, PressesOnTheMainWindowReachTheProgramAndTakeTheFocus) {
    Routed demo;
    demo.focus(demo.armedBox);
    const int clicked = demo.armed;
    seen.mouse.clear();
    demo.x.click(demo.xWindow, demo.panelWidth() + 60, DemoPanel::HEIGHT / 2, 3);
    EXPECT_TRUE(demo.pumpUntil([&] { return seen.mouse.size() == 2; }));
    EXPECT_EQ(seen.mouse, (std::vector<int>{GLUT_RIGHT_BUTTON * 2 + GLUT_DOWN,
                                            GLUT_RIGHT_BUTTON * 2 + GLUT_UP}));
    EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == nullptr; }))
        << "the check box kept the focus";
    // So keys are the program's again.
    demo.settleKeys();
    demo.x.key(XK_space);
    EXPECT_TRUE(demo.pumpUntil([&] { return seen.keys == " "; }));
    EXPECT_EQ(demo.armed, clicked);
    // Clicks on the panel are not the program's.
    demo.click(demo.fire);
    demo.settle();
    EXPECT_EQ(seen.mouse.size(), 2u);
}

// A left press anywhere in a GLUI window but on the focused control takes the focus from it,
// and the keys typed over the scene are the program's again; on the focused control it stays.
// Each case adds what it presses on and says where, in main-window pixels (xWindow).
struct PressRow {
    const char *name;
    std::function<Rect(Routed &)> place;
    bool keepsFocus;
};

std::ostream &operator<<(std::ostream &out, const PressRow &row) {
    return out << row.name;
}

Rect disabledButton(Routed &demo) {
    GLUI_Button *off = demo.glui->add_button("Off");
    off->disable();
    return demo.rect(off);
}

// A point of the rollout "Tools" beside its button "Inner", which is centred in it.
Rect rolloutSpace(Routed &demo) {
    const Rect tools = demo.rect(demo.tools), inner = demo.rect(demo.inner);
    return Rect{tools.x + 3, inner.y, 2, inner.h};
}

// Inside an embossed panel, right of the check box it holds.
Rect panelSpace(Routed &demo) {
    GLUI_Panel *panel = demo.glui->add_panel("Box");
    demo.glui->add_checkbox_to_panel(panel, "On");
    demo.glui->add_button_to_panel(panel, "Wide enough to leave room");
    const Rect p = demo.rect(panel);
    return Rect{p.x + p.w - 8, p.y + p.h / 2, 2, 2};
}

// An edit text's label, left of its box.
Rect editTextLabel(Routed &demo) {
    static std::string text;
    GLUI_EditText *field = demo.glui->add_edittext("Label:", text);
    const Rect all = demo.rect(field), box = demo.rect(field, "field");
    EXPECT_GT(box.x - all.x, 8) << "no label left of the box";
    return Rect{all.x + 2, box.y, 2, box.h};
}

// Empty space below the button of a second GLUI sub-window, on the right.
Rect otherWindow(Routed &demo) {
    GLUI *other = GLUI_Master.create_glui_subwindow(demo.mainWindow, GLUI_SUBWINDOW_RIGHT);
    other->add_button("There");
    other->set_main_gfx_window(demo.mainWindow);
    EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(other) > 0; }));
    const int previous = glutGetWindow();
    glutSetWindow(glui_testing::subwindow_id(other));
    const Rect r{glutGet(GLUT_WINDOW_X) + 20, glutGet(GLUT_WINDOW_Y) + 200, 2, 2};
    glutSetWindow(previous);
    return r;
}

Rect theFocusedBoxItself(Routed &demo) {
    return demo.rect(demo.armedBox);
}

class MasterPressTest : public testing::TestWithParam<PressRow> {};

TEST_P(MasterPressTest, APressElsewhereInAGluiWindowTakesTheFocus) {
    const PressRow &row = GetParam();
    Routed demo;
    const Rect at = row.place(demo);
    demo.focus(demo.armedBox); // the click toggles it
    const int armed = demo.armed;
    demo.x.click(demo.xWindow, at.centerX(), at.centerY());
    if (row.keepsFocus) {
        // The press toggled the box again, and Space over the scene still works it.
        ASSERT_TRUE(demo.pumpUntil([&] { return demo.armed != armed; }))
            << "the press missed the focused check box";
        demo.overScene();
        demo.x.key(XK_space);
        EXPECT_TRUE(demo.pumpUntil([&] { return demo.armed == armed; }))
            << "the check box lost the focus; the program got '" << seen.keys << "'";
        EXPECT_EQ(seen.keys, "");
        return;
    }
    EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::focused_control(demo.glui) == nullptr; }))
        << "the check box kept the focus";
    demo.overScene();
    demo.x.type("k ");
    EXPECT_TRUE(demo.pumpUntil([&] { return seen.keys == "k "; }))
        << "the program's keyboard callback got '" << seen.keys << "'";
    EXPECT_EQ(demo.armed, armed) << "Space over the scene still worked the check box";
}

INSTANTIATE_TEST_SUITE_P(Presses, MasterPressTest,
                         testing::Values(PressRow{"OnADisabledControl", disabledButton, false},
                                         PressRow{"OnARolloutsEmptySpace", rolloutSpace, false},
                                         PressRow{"OnAPanelsEmptySpace", panelSpace, false},
                                         PressRow{"OnAnEditTextsLabel", editTextLabel, false},
                                         PressRow{"InAnotherGluiWindow", otherWindow, false},
                                         PressRow{"OnTheFocusedControl", theFocusedBoxItself,
                                                  true}),
                         caseName<PressRow>);

TEST(MasterReshapeTest, TheSubWindowIsPlacedBeforeTheProgramsCallback) {
    Routed demo;
    const int w = demo.panelWidth();
    demo.x.resize(demo.xWindow, 500, 260);
    ASSERT_TRUE(demo.pumpUntil([&] {
        return !seen.reshapes.empty() && seen.reshapes.back().w == 500 &&
               seen.reshapes.back().h == 260;
    }));
    const Seen::Reshape r = seen.reshapes.back();
    EXPECT_EQ(r.vx, w);
    EXPECT_EQ(r.vy, 0);
    EXPECT_EQ(r.vw, 500 - w);
    EXPECT_EQ(r.vh, 260);
    EXPECT_TRUE(demo.pumpUntil([&] {
        const int previous = glutGetWindow();
        glutSetWindow(glui_testing::subwindow_id(demo.glui));
        const int h = glutGet(GLUT_WINDOW_HEIGHT);
        glutSetWindow(previous);
        return h == 260;
    })) << "the sub-window did not follow";
}

// GLUT calls an idle callback from glutMainLoop only, which a test cannot leave and go on: the
// program runs in a child process, which ends once the callback has run 200 times.
TEST(MasterIdleTest, RunsContinuously) {
    EXPECT_EXIT(
        {
            Routed demo;
            GLUI_Master.set_glutIdleFunc([] {
                if (++seen.idles >= 200)
                    std::_Exit(0);
            });
            glutTimerFunc(
                10000, [](int) { std::_Exit(1); }, 0);
            glutMainLoop();
            std::_Exit(2);
        },
        testing::ExitedWithCode(0), "");
}

namespace {
bool displayed = false;
int timerValue = 0;

// GLUI 2.37 has no motion, passive motion, visibility or entry setter: a program that calls one
// must not compile against the toolkit and then behave otherwise with GLUI.
template <typename T, typename = void> struct HasMotionSetters : std::false_type {};
template <typename T>
struct HasMotionSetters<T, std::void_t<decltype(&T::set_glutMotionFunc)>> : std::true_type {};
template <typename T, typename = void> struct HasPassiveSetter : std::false_type {};
template <typename T>
struct HasPassiveSetter<T, std::void_t<decltype(&T::set_glutPassiveMotionFunc)>> : std::true_type {
};
template <typename T, typename = void> struct HasVisibilitySetter : std::false_type {};
template <typename T>
struct HasVisibilitySetter<T, std::void_t<decltype(&T::set_glutVisibilityFunc)>> : std::true_type {
};
template <typename T, typename = void> struct HasEntrySetter : std::false_type {};
template <typename T>
struct HasEntrySetter<T, std::void_t<decltype(&T::set_glutEntryFunc)>> : std::true_type {};
static_assert(!HasMotionSetters<GLUI_Master_Object>::value, "GLUI 2.37 has no set_glutMotionFunc");
static_assert(!HasPassiveSetter<GLUI_Master_Object>::value,
              "GLUI 2.37 has no set_glutPassiveMotionFunc");
static_assert(!HasVisibilitySetter<GLUI_Master_Object>::value,
              "GLUI 2.37 has no set_glutVisibilityFunc");
static_assert(!HasEntrySetter<GLUI_Master_Object>::value, "GLUI 2.37 has no set_glutEntryFunc");
} // namespace

// The setters handed straight to GLUT: the display callback becomes the current window's own,
// the timer fires once with its value, and the device callbacks are taken without changing the
// current window.
TEST(MasterPassThroughTest, DisplayTimerAndDeviceCallbacksGoToGlutForTheCurrentWindow) {
    Routed demo;
    glutSetWindow(demo.mainWindow);
    displayed = false;
    timerValue = 0;
    GLUI_Master.set_glutDisplayFunc([] {
        displayed = true;
        glutSwapBuffers();
    });
    glutPostRedisplay();
    GLUI_Master.set_glutTimerFunc(
        20, [](int value) { timerValue = value; }, 42);
    EXPECT_TRUE(demo.pumpUntil([] { return displayed; }))
        << "the display callback handed to set_glutDisplayFunc never ran";
    EXPECT_TRUE(demo.pumpUntil([] { return timerValue != 0; }))
        << "the timer handed to set_glutTimerFunc never fired";
    EXPECT_EQ(timerValue, 42) << "the timer got another value";

    glutSetWindow(demo.mainWindow); // handling events leaves another window current
    GLUI_Master.set_glutOverlayDisplayFunc([] {});
    GLUI_Master.set_glutSpaceballMotionFunc([](int, int, int) {});
    GLUI_Master.set_glutSpaceballRotateFunc([](int, int, int) {});
    GLUI_Master.set_glutSpaceballButtonFunc([](int, int) {});
    GLUI_Master.set_glutTabletMotionFunc([](int, int) {});
    GLUI_Master.set_glutTabletButtonFunc([](int, int, int, int) {});
    GLUI_Master.set_glutMenuStatusFunc([](int, int, int) {});
    GLUI_Master.set_glutMenuStateFunc([](int) {});
    GLUI_Master.set_glutButtonBoxFunc([](int, int) {});
    GLUI_Master.set_glutDialsFunc([](int, int) {});
    EXPECT_EQ(glutGetWindow(), demo.mainWindow) << "a setter changed the current window";
    GLUI_Master.set_glutOverlayDisplayFunc(nullptr);
    GLUI_Master.set_glutMenuStatusFunc(nullptr);
    GLUI_Master.set_glutMenuStateFunc(nullptr);
}
