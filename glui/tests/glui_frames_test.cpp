// The frames a GLUI window draws, as its test hooks count them: a pointer moving over it with
// no button held, in, over every control and out again, draws none, in a sub-window on each
// side and in a window of its own, and the next click there still works; a press, a drag, a
// key, a value changed by the program, a focus change and a resize each draw.
#include "demo_panel.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using glui_testing::Rect;

namespace {

constexpr int MAIN_W = 700, MAIN_H = 500;
const char *const PARTS[] = {nullptr, "title", "ball", "pad", "field", "up", "down"};

int scenePresses = 0;
int buttonPresses = 0;

void pressed(int) {
    ++buttonPresses;
}

// Where a GLUI window goes: a side of the main window, or a window of its own.
struct Placement {
    const char *name;
    long flags; // -1: a window of its own
};

void PrintTo(const Placement &p, std::ostream *out) {
    *out << p.name;
}

const Placement PLACEMENTS[] = {
    {"Left", GLUI_SUBWINDOW_LEFT},
    {"Right", GLUI_SUBWINDOW_RIGHT},
    {"Top", GLUI_SUBWINDOW_TOP},
    {"Bottom", GLUI_SUBWINDOW_BOTTOM},
    {"OwnWindow", -1},
};

void drawScene() {
    glClearColor(0.1f, 0.2f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

// A main window with one GLUI window of every kind of control, in three columns, placed as
// the case says. Presses on the main window's scene are counted: one that has come shows that
// every event sent before it has been handled.
class QuietPointerTest : public testing::TestWithParam<Placement> {
  protected:
    void SetUp() override {
        const std::string title = std::string("frames ") + GetParam().name;
        mainWindow = testsupport::createGlutWindow(MAIN_W, MAIN_H, title.c_str());
        glutDisplayFunc(drawScene);
        glutMouseFunc([](int, int state, int, int) { scenePresses += state == GLUT_DOWN; });
        const bool own = GetParam().flags < 0;
        glui = own ? GLUI_Master.create_glui("frames own", 0, MAIN_W + 40, 40)
                   : GLUI_Master.create_glui_subwindow(mainWindow, GetParam().flags);
        button = glui->add_button("Press", 1, pressed);
        controls = {button, glui->add_checkbox("Tick", &tick),
                    glui->add_edittext("Text", GLUI_EDITTEXT_TEXT, text),
                    glui->add_spinner("Spin", GLUI_SPINNER_FLOAT, &spin)};
        glui->add_column(true);
        GLUI_Listbox *list = glui->add_listbox("List", &item);
        list->add_item(1, "One");
        list->add_item(2, "Two");
        GLUI_RadioGroup *group = glui->add_radiogroup(&radio);
        controls.insert(controls.end(), {list, glui->add_radiobutton_to_group(group, "A"),
                                         glui->add_radiobutton_to_group(group, "B")});
        GLUI_Rollout *rollout = glui->add_rollout("Roll");
        controls.insert(controls.end(), {rollout, glui->add_button_to_panel(rollout, "Inner", 2)});
        glui->add_column(false);
        controls.insert(controls.end(),
                        {glui->add_rotation("Turn", matrix),
                         glui->add_translation("Move", GLUI_TRANSLATION_XY, shift)});
        glui->set_main_gfx_window(mainWindow);

        const std::optional<Window> mainX = x.findWindow(title);
        ASSERT_TRUE(mainX) << "no main window";
        sceneX = *mainX;
        if (own) {
            const std::optional<Window> ownX = x.findWindow("frames own");
            ASSERT_TRUE(ownX) << "no window of its own";
            panelX = *ownX;
        } else {
            panelX = sceneX;
        }
        ASSERT_TRUE(testsupport::pumpGlutEventsUntil(
            [&] { return x.viewable(panelX) && glui_testing::frame_count(glui) > 0; }));
        // Whatever start-up still draws, drawn: the count stays while events come and go.
        ASSERT_TRUE(settled());
    }
    void TearDown() override {
        if (GetParam().flags < 0)
            glui->close();
        glutDestroyWindow(mainWindow);
        glutMainLoopEvent();
    }

    // The GLUI window's place in panelX's pixels and its size.
    Rect area() const {
        const int previous = glutGetWindow();
        glutSetWindow(glui_testing::subwindow_id(glui));
        const bool own = GetParam().flags < 0;
        Rect r{own ? 0 : glutGet(GLUT_WINDOW_X), own ? 0 : glutGet(GLUT_WINDOW_Y),
               glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        glutSetWindow(previous);
        return r;
    }

    void moveTo(int px, int py) {
        const Rect a = area();
        x.moveTo(panelX, a.x + px, a.y + py);
    }

    // A click on the scene, far from the panel, and until its callback runs; true if the
    // panel's frame count did not change meanwhile.
    bool sceneClicked() {
        const int before = scenePresses;
        const long frames = glui_testing::frame_count(glui);
        const int sx = GetParam().flags == GLUI_SUBWINDOW_LEFT ? MAIN_W - 20 : 20;
        const int sy = GetParam().flags == GLUI_SUBWINDOW_TOP ? MAIN_H - 20 : 20;
        x.click(sceneX, sx, sy);
        EXPECT_TRUE(testsupport::pumpGlutEventsUntil([&] { return scenePresses > before; }))
            << "the scene never had the click";
        return glui_testing::frame_count(glui) == frames;
    }
    // Until a scene click passes with no frame drawn.
    bool settled() {
        for (int tries = 0; tries < 20; ++tries)
            if (sceneClicked())
                return true;
        return false;
    }

    testsupport::XSession x;
    int mainWindow = 0;
    Window sceneX = 0, panelX = 0;
    GLUI *glui = nullptr;
    GLUI_Button *button = nullptr;
    std::vector<GLUI_Control *> controls;
    int tick = 0, item = 1, radio = 0;
    float spin = 1.0f, matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float shift[2] = {0.0f, 0.0f};
    char text[300] = "";
};

TEST_P(QuietPointerTest, MovesOverEveryControlDrawNothingAndTheNextClickWorks) {
    const long before = glui_testing::frame_count(glui);
    const Rect a = area();
    // In from outside, across the whole window row by row, and out again.
    for (int py = -5; py < a.h + 5; py += 9)
        for (int px = (py / 9) % 2 ? a.w + 4 : -4; px >= -4 && px <= a.w + 4;
             px += (py / 9) % 2 ? -11 : 11)
            moveTo(px, py);
    // And onto every part of every control, and off it.
    for (GLUI_Control *control : controls)
        for (const char *part : PARTS) {
            Rect r;
            if (!glui_testing::control_rect(control, &r, part))
                continue;
            moveTo(r.x + 1, r.y + 1);
            moveTo(r.centerX(), r.centerY());
            moveTo(r.x + r.w - 2, r.y + r.h - 2);
        }
    EXPECT_TRUE(sceneClicked()) << "frames drawn for pointer moves: "
                                << glui_testing::frame_count(glui) - before;

    // The pointer's place was taken without a frame: a click right where it stops works.
    Rect r;
    ASSERT_TRUE(glui_testing::control_rect(button, &r));
    const int presses = buttonPresses;
    moveTo(r.centerX(), r.centerY());
    x.press(1);
    x.release(1);
    EXPECT_TRUE(testsupport::pumpGlutEventsUntil([&] { return buttonPresses > presses; }))
        << "the click after the moves was lost";
    EXPECT_GT(glui_testing::frame_count(glui), before);
}

INSTANTIATE_TEST_SUITE_P(Placements, QuietPointerTest, testing::ValuesIn(PLACEMENTS),
                         [](const testing::TestParamInfo<Placement> &info) {
                             return std::string(info.param.name);
                         });

// What still draws, each in the demo panel from rest.
struct DrawCase {
    const char *name;
    std::function<void(DemoPanel &)> before; // made ready, then left to rest
    std::function<void(DemoPanel &)> act;
    std::function<void(DemoPanel &)> after;
};

void PrintTo(const DrawCase &c, std::ostream *out) {
    *out << c.name;
}

void nothing(DemoPanel &) {}

// The pointer over the panel, below every control, where keys go to it.
void restOverPanel(DemoPanel &demo) {
    const Rect last = demo.rect(demo.marker);
    demo.x.moveTo(demo.xWindow, last.x + 4, last.y + last.h + 30);
}

void holdOnBall(DemoPanel &demo) {
    const Rect ball = demo.rect(demo.turn, "ball");
    demo.x.moveTo(demo.xWindow, ball.centerX(), ball.centerY());
    demo.x.press(1);
}

void letGo(DemoPanel &demo) {
    demo.x.release(1);
}

const DrawCase DRAW_CASES[] = {
    {"Press",
     [](DemoPanel &demo) {
         const Rect r = demo.rect(demo.fire);
         demo.x.moveTo(demo.xWindow, r.centerX(), r.centerY());
     },
     [](DemoPanel &demo) { demo.x.press(1); }, letGo},
    {"Drag", holdOnBall,
     [](DemoPanel &demo) {
         const Rect ball = demo.rect(demo.turn, "ball");
         demo.x.moveTo(demo.xWindow, ball.centerX() + 8, ball.centerY() + 3);
     },
     letGo},
    {"Key",
     [](DemoPanel &demo) {
         demo.click(demo.armedBox);
         restOverPanel(demo);
     },
     [](DemoPanel &demo) { demo.x.key(XK_space); }, nothing},
    {"ValueFromCode", nothing, [](DemoPanel &demo) { demo.speedSpinner->set_float_val(2.0f); },
     nothing},
    {"FocusChange", restOverPanel, [](DemoPanel &demo) { demo.x.key(XK_Tab); }, nothing},
    {"Resize", nothing,
     [](DemoPanel &demo) { demo.x.resize(demo.xWindow, DemoPanel::WIDTH, DemoPanel::HEIGHT + 40); },
     nothing},
};

class StillDrawsTest : public testing::TestWithParam<DrawCase> {};

TEST_P(StillDrawsTest, DrawsTheChange) {
    DemoPanel demo;
    GetParam().before(demo);
    const long before = DemoPanel::quietValue([&] { return glui_testing::frame_count(demo.glui); });
    GetParam().act(demo);
    EXPECT_TRUE(demo.pumpUntil([&] { return glui_testing::frame_count(demo.glui) > before; }))
        << "no frame drawn";
    GetParam().after(demo);
}

INSTANTIATE_TEST_SUITE_P(Events, StillDrawsTest, testing::ValuesIn(DRAW_CASES), caseName<DrawCase>);

} // namespace
