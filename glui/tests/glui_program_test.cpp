// A GLUI program as a course hands it out, written against GLUI 2.37's header and built here
// unchanged: a window of its own made by create_glui("name"), one callback of the
// void cb(GLUI_Control *) form for every control that reads GLUI's public data (user_id, glui,
// int_val, text) and the edit text's get_text().c_str(), and a button that closes the window
// through control->glui->close(). Worked with real X events; then the public data of the
// demo panel's controls, read straight from the objects after changes from code and from the
// user.
#include "demo_panel.h"

#include <GL/glui.h>
#include <GL/glui_testing.h>

#include <testsupport/testsupport.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

namespace {

// ---------------------------------------------------------------------------------------------
// The course program, as it would be written for GLUI

namespace course {

enum { NAME_ID = 100, SHOW_ID = 101, CLOSE_ID = 102 };

GLUI *glui;
GLUI_EditText *nameField;
GLUI_Checkbox *showBox;
GLUI_Button *closeButton;
int show = 0;

char lastName[64] = "";
int lastId = -1;
GLUI *lastGlui = nullptr;
int lastShow = -1;
int calls = 0;

void control_cb(GLUI_Control *control) {
    ++calls;
    lastId = control->user_id;
    lastGlui = control->glui;
    switch (control->user_id) {
    case NAME_ID:
        std::strncpy(lastName, nameField->get_text().c_str(), sizeof lastName - 1);
        break;
    case SHOW_ID:
        lastShow = control->int_val;
        break;
    case CLOSE_ID:
        control->glui->close();
        break;
    }
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void build(int mainWindow) {
    glui = GLUI_Master.create_glui("Course panel");
    nameField = glui->add_edittext("Name:", GLUI_EDITTEXT_TEXT, nullptr, NAME_ID, control_cb);
    showBox = glui->add_checkbox("Show", &show, SHOW_ID, control_cb);
    closeButton = glui->add_button("Close", CLOSE_ID, control_cb);
    glui->set_main_gfx_window(mainWindow);
}

} // namespace course

bool pumpUntil(const std::function<bool()> &pred) {
    return testsupport::pumpGlutEventsUntil(pred, std::chrono::seconds(10));
}

// The centre of a control in its GLUI window's own pixels.
glui_testing::Rect placeOf(GLUI_Control *control, const char *part = nullptr) {
    glui_testing::Rect r;
    EXPECT_TRUE(glui_testing::control_rect(control, &r, part));
    return r;
}

} // namespace

TEST(CourseProgramTest, RunsAsWrittenForGlui) {
    testsupport::XSession x;
    const int mainWindow = testsupport::createGlutWindow(300, 200, "course main");
    glutDisplayFunc(course::display);
    course::build(mainWindow);
    const int panelId = course::glui->get_glut_window_id();
    std::optional<Window> panel = x.findWindow("Course panel");
    ASSERT_TRUE(panel) << "create_glui(\"Course panel\") made no window of that name";
    ASSERT_TRUE(pumpUntil(
        [&] { return x.viewable(*panel) && glui_testing::frame_count(course::glui) > 0; }));

    // Typed text, taken by Return: the callback reads it through get_text().c_str().
    const glui_testing::Rect field = placeOf(course::nameField, "field");
    x.click(*panel, field.centerX(), field.centerY());
    x.type("Ada");
    x.key(XK_Return);
    ASSERT_TRUE(pumpUntil([] { return course::lastId == course::NAME_ID; }))
        << "the edit text's callback did not run";
    EXPECT_STREQ(course::lastName, "Ada");
    EXPECT_EQ(course::lastGlui, course::glui) << "control->glui is not the control's window";
    EXPECT_EQ(course::nameField->text, "Ada") << "the public text";

    // The check box's value, as its callback reads it from the control.
    const glui_testing::Rect box = placeOf(course::showBox);
    x.click(*panel, box.x + 6, box.centerY());
    ASSERT_TRUE(pumpUntil([] { return course::lastId == course::SHOW_ID; }))
        << "the check box's callback did not run";
    EXPECT_EQ(course::lastShow, 1) << "control->int_val in the callback";
    EXPECT_EQ(course::show, 1);

    // The button closes its own window.
    const glui_testing::Rect button = placeOf(course::closeButton);
    x.click(*panel, button.centerX(), button.centerY());
    ASSERT_TRUE(pumpUntil([] { return course::lastId == course::CLOSE_ID; }))
        << "the button's callback did not run";
    EXPECT_TRUE(pumpUntil([&] { return x.title(*panel).empty(); }))
        << "control->glui->close() left the window on the screen";
    EXPECT_EQ(GLUI_Master.find_glui_by_window_id(panelId), nullptr);
    glutDestroyWindow(mainWindow);
    glutMainLoopEvent();
}

// ---------------------------------------------------------------------------------------------
// GLUI's public data on the demo panel's controls

// Set from code: each field shows the new state at once.
TEST(PublicDataTest, FollowsChangesFromCode) {
    DemoPanel demo;
    EXPECT_EQ(demo.fire->glui, demo.glui);
    EXPECT_EQ(demo.inner->glui, demo.glui) << "a control in a rollout";
    EXPECT_EQ(demo.fire->user_id, (int)DemoPanel::FIRE);
    EXPECT_EQ(demo.fire->name, "Fire");
    EXPECT_TRUE(demo.fire->enabled);
    EXPECT_FALSE(demo.fire->hidden);

    demo.fire->set_id(70);
    EXPECT_EQ(demo.fire->user_id, 70);
    demo.fire->set_name("Shoot");
    EXPECT_EQ(demo.fire->name, "Shoot");
    demo.fire->disable();
    EXPECT_FALSE(demo.fire->enabled);
    demo.fire->enable();
    EXPECT_TRUE(demo.fire->enabled);

    demo.armedBox->set_int_val(0);
    EXPECT_EQ(demo.armedBox->int_val, 0);
    demo.speedSpinner->set_float_val(1.25f);
    EXPECT_FLOAT_EQ(demo.speedSpinner->float_val, 1.25f);
    EXPECT_EQ(demo.speedSpinner->text, "1.25");

    // A live variable changed by the program shows after sync_live.
    demo.armed = 1;
    demo.glui->sync_live();
    EXPECT_EQ(demo.armedBox->int_val, 1);

    // Written directly, a field changes nothing and is put right at the next update.
    demo.armedBox->int_val = 5;
    EXPECT_EQ(demo.armedBox->get_int_val(), 1);
    demo.armedBox->set_int_val(0);
    EXPECT_EQ(demo.armedBox->int_val, 0);
}

// Changed by the user: the fields hold the new state by the time the callback has run.
TEST(PublicDataTest, FollowsTheUser) {
    DemoPanel demo;
    demo.click(demo.armedBox);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::ARMED) == 1; }));
    EXPECT_EQ(demo.armedBox->int_val, 0);
    EXPECT_EQ(demo.armedBox->int_val, demo.armed);

    demo.typeIntoSpinner("2");
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::SPEED) == 1; }));
    EXPECT_FLOAT_EQ(demo.speedSpinner->float_val, 2.0f);
    EXPECT_EQ(demo.speedSpinner->text, demo.speedSpinner->get_text());

    // Closing the rollout hides what is inside it.
    EXPECT_FALSE(demo.inner->hidden);
    demo.click(demo.tools, "title");
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.inner->hidden; }))
        << "a control in a closed rollout is not hidden";
    EXPECT_FALSE(demo.tools->hidden);
}
