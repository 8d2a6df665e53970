// Every way a program hands callbacks to GL/glui.h, compiled but never run.
//
// As it stands the file must compile. The callback argument of each call is CALLBACK_<n>;
// the build defines one of them as nullptr, NULL or 0 at a time, and that compile must fail
// with an ambiguous conversion to GLUI_CB, as it does with GLUI, so that what builds against
// this header builds against GLUI too.
#include <GL/glui.h>

#include <cstddef>
#include <cstdlib>

#ifndef CALLBACK_1
#define CALLBACK_1 GLUI_CB()
#endif
#ifndef CALLBACK_2
#define CALLBACK_2 GLUI_CB()
#endif
#ifndef CALLBACK_3
#define CALLBACK_3 GLUI_CB()
#endif
#ifndef CALLBACK_4
#define CALLBACK_4 GLUI_CB()
#endif
#ifndef CALLBACK_5
#define CALLBACK_5 GLUI_CB()
#endif
#ifndef CALLBACK_6
#define CALLBACK_6 GLUI_CB()
#endif
#ifndef CALLBACK_7
#define CALLBACK_7 GLUI_CB()
#endif
#ifndef CALLBACK_8
#define CALLBACK_8 GLUI_CB()
#endif

namespace {

void byId(int) {}
void byControl(GLUI_Control *) {}

float matrix[16];
float shift[2];
float speed = 1.0f;
int flag = 1;

} // namespace

// Controls made with GLUI's constructors; they belong to their window.
GLUI_Control *made[6];

void buildEveryCallbackForm(GLUI *glui) {
    // Callbacks of both kinds, and the C library's exit, as a Quit button uses it.
    glui->add_button("Quit", 0, exit);
    glui->add_button("By id", 1, byId);
    glui->add_button("By control", 2, byControl);
    GLUI_Rollout *rollout = glui->add_rollout("Rollout", 1);
    GLUI_Panel *panel = glui->add_panel_to_panel(rollout, "", GLUI_PANEL_NONE);
    glui->add_button_to_panel(rollout, "In a rollout", 3, byId);
    // No callback: GLUI_CB(), or the argument left out.
    glui->add_rotation_to_panel(panel, "Rotation", matrix, -1, CALLBACK_1);
    glui->add_rotation_to_panel(panel, "Rotation", matrix);
    glui->add_translation_to_panel(panel, "Translate", GLUI_TRANSLATION_XY, shift, -1, CALLBACK_2);
    glui->add_translation_to_panel(panel, "Translate", GLUI_TRANSLATION_XY, shift);
    glui->add_spinner_to_panel(rollout, "Speed", GLUI_SPINNER_FLOAT, &speed, -1, CALLBACK_3);
    glui->add_spinner_to_panel(rollout, "Speed", GLUI_SPINNER_FLOAT, &speed);
    glui->add_checkbox("Check", &flag, -1, CALLBACK_4);
    glui->add_checkbox("Check", &flag);
    glui->add_button("Button", -1, CALLBACK_5);
    glui->add_button("Button");
    // The constructor forms take callbacks alike.
    made[0] = new GLUI_Button(rollout, "Made", 4, byControl);
    made[1] = new GLUI_Button(glui, "Made", -1, CALLBACK_6);
    made[2] = new GLUI_Spinner(panel, "Made", &speed, -1, CALLBACK_7);
    made[3] = new GLUI_Spinner(panel, "Made", GLUI_SPINNER_FLOAT, &speed, 5, byId);
    made[4] = new GLUI_Checkbox(glui, "Made", &flag, -1, CALLBACK_8);
    made[5] = new GLUI_Translation(panel, "Made", GLUI_TRANSLATION_XY, shift, 6, exit);
}
