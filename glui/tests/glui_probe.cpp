// glui_probe: one of each control in a GLUI sub-window, for the end-to-end test that works it
// with real X events from outside (glui_probe_e2e_test.cpp).
//
//   glui_probe [--constructors] [--windows] [--textbox | --scrollbar | --list]
//
// The left sub-window holds, top to bottom: static text "Static", a separator, button "Btn",
// check box "Chk", edit texts "Txt" (TEXT), "Int" and "Flt", spinners "SpI" (int) and "SpF"
// (float), a radio group of R0, R1 and R2, list box "Lst" (items 10, 20 and 30), panels "PE"
// (embossed), "PR" (raised) and "PN" (none) with a button each; then a column with the
// translations X and Y, and another with Z.
//
// The controls are made with the GLUI window's add_* functions (and their _to_panel forms), or,
// with --constructors, with GLUI's constructor forms (new GLUI_X(parent, ...)); the two forms
// give the same panel. The main window is 800x600, titled "GLUI probe". With --windows there
// are two more GLUI windows, each with one button: one of its own, "GLUI probe window" at 50, 50
// on the screen ("Top"), and a sub-window on the main window's right ("Right"); the program's
// reshape, keyboard and mouse callbacks then go through GLUI_Master, and over the main window
// the keys h, s and c hide, show and close the window of its own.
//
// With --textbox the left sub-window holds text boxes instead (constructed: GLUI has no add
// function for them), laid out as GLUI's were measured: static text "top", a text box bound to
// a string (id TEXTBOX), "after", a scrolled one bound to another (TEXTBOX_SCROLLED), "after", one
// with set_w(200) and set_h(60), "after", and a scrolled one with set_w(30) and set_h(40); then
// button "Btn". Their callbacks print "textbox ID text=TEXT", the box's live text with each
// newline as \n, each tab as \t and each backslash as \\.
//
// With --scrollbar it holds scroll bars instead, laid out as GLUI's were measured (the
// controls GLUI_SCROLLBAR_LAYOUT_ROWS names: int and float, horizontal and vertical, with and
// without set_w and set_h, and one in a second column), then button "Btn"; each bar's
// callback prints "scrollbar ID int=N float=F". With --list it holds lists so laid out
// (GLUI_LIST_LAYOUT_ROWS: one with a live string and the items alpha, beta, gamma and delta,
// ids 10 to 13; a scrolled one of "item 0" to "item 19"; a scrolled one with set_w and set_h),
// then "Btn"; a list's callback prints "list ID item=N start=N live=TEXT": its current item and
// first line in view, and the first list's live string; Btn's the same of the first list.
//
// On stdout, a line at a time:
//   callback ID check=N int=N float=F spinI=N spinF=F radio=N list=N x=F y=F z=F text=TEXT
//     for each callback run: the control's id, then every live variable (text to the line's
//     end);
//   layout NAME X Y W H ... layout end
//     each control's x_abs, y_abs, w and h, whenever they differ from those printed last (the
//     separator and the columns only with --constructors).
// With --windows, besides:
//   viewport X Y W H      get_viewport_area in each reshape of the main window
//   window Left|Right X Y W H  the sub-windows' places in the main window, when they change
//   mouse BUTTON STATE    each press and release on the main window
//   closed FOUND          after c: whether find_glui_by_window_id still finds the window (0, 1)
// each flushed at once, so the test reads it as it comes (Windows' C runtime, under Wine in
// make test-windows, has no line buffering).
#include "glui_probe.h"

#include <GL/glui.h>
#include <GL/glut.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The live variables.
int checked = 0;
char textBuffer[300] = ""; // the add_* form's char * live variable
GLUI_String textString;    // the constructor form's
int intValue = 0;
float floatValue = 0.0f;
int spinInt = 0;
float spinFloat = 0.0f;
int radio = 2; // so that a Space on each radio button in turn changes it
int listItem = 10;
float moveX = 0.0f, moveY = 0.0f, moveZ = 0.0f;

bool constructors = false;
bool windows = false;
bool textBoxes = false;
bool scrollBars = false;
bool lists = false;
GLUI_String boxText, scrolledBoxText; // the text boxes' live variables
int barInt = 30, barInt2 = 30;        // the scroll bars' live variables
float barFloat = 0.25f, barFloat2 = 0.25f;
GLUI_String listText; // the first list's
GLUI_List *firstList = nullptr;
GLUI *ownWindow = nullptr, *rightWindow = nullptr;

void printLive(int id) {
    const char *text = constructors ? textString.c_str() : textBuffer;
    std::printf("callback %d check=%d int=%d float=%g spinI=%d spinF=%g radio=%d list=%d x=%g "
                "y=%g z=%g text=%s\n",
                id, checked, intValue, static_cast<double>(floatValue), spinInt,
                static_cast<double>(spinFloat), radio, listItem, static_cast<double>(moveX),
                static_cast<double>(moveY), static_cast<double>(moveZ), text);
    std::fflush(stdout);
}

void controlCallback(int id) {
    printLive(id);
}

struct Named {
    const char *name;
    GLUI_Control *control;
};
std::vector<Named> controls;

template <class Control> Control *named(const char *name, Control *control) {
    controls.push_back({name, control});
    return control;
}

GLUI *glui = nullptr;

// Each control one way or the other: through the window's add functions, or constructed
// inside parent (the window, or a panel).
GLUI_Node *parentOf(GLUI_Panel *panel) {
    return panel ? static_cast<GLUI_Node *>(panel) : glui;
}

GLUI_Button *button(GLUI_Panel *panel, const char *label, int id) {
    if (constructors)
        return new GLUI_Button(parentOf(panel), label, id, controlCallback);
    return panel ? glui->add_button_to_panel(panel, label, id, controlCallback)
                 : glui->add_button(label, id, controlCallback);
}

GLUI_Panel *panel(const char *label, int type) {
    if (constructors)
        return new GLUI_Panel(glui, label, type);
    return glui->add_panel(label, type);
}

// add_separator and add_column give no control back, as GLUI's do: only the constructors' form
// prints their layout.
void column(const char *name) {
    if (constructors)
        named(name, new GLUI_Column(glui, true));
    else
        glui->add_column(true);
}

void buildControls() {
    if (constructors) {
        named("StaticText", new GLUI_StaticText(glui, "Static"));
        named("Separator", new GLUI_Separator(glui));
    } else {
        named("StaticText", glui->add_statictext("Static"));
        glui->add_separator();
    }
    named("Button", button(nullptr, "Btn", BUTTON));
    if (constructors) {
        named("Checkbox", new GLUI_Checkbox(glui, "Chk", &checked, CHECKBOX, controlCallback));
        named("EditText", new GLUI_EditText(glui, "Txt", textString, EDIT_TEXT, controlCallback));
        named("EditTextInt", new GLUI_EditText(glui, "Int", &intValue, EDIT_INT, controlCallback));
        named("EditTextFloat",
              new GLUI_EditText(glui, "Flt", &floatValue, EDIT_FLOAT, controlCallback));
        named("IntSpinner", new GLUI_Spinner(glui, "SpI", &spinInt, SPINNER_INT, controlCallback));
        named("FloatSpinner",
              new GLUI_Spinner(glui, "SpF", &spinFloat, SPINNER_FLOAT, controlCallback));
    } else {
        named("Checkbox", glui->add_checkbox("Chk", &checked, CHECKBOX, controlCallback));
        named("EditText", glui->add_edittext("Txt", GLUI_EDITTEXT_TEXT, textBuffer, EDIT_TEXT,
                                             controlCallback));
        named("EditTextInt",
              glui->add_edittext("Int", GLUI_EDITTEXT_INT, &intValue, EDIT_INT, controlCallback));
        named("EditTextFloat", glui->add_edittext("Flt", GLUI_EDITTEXT_FLOAT, &floatValue,
                                                  EDIT_FLOAT, controlCallback));
        named("IntSpinner",
              glui->add_spinner("SpI", GLUI_SPINNER_INT, &spinInt, SPINNER_INT, controlCallback));
        named("FloatSpinner", glui->add_spinner("SpF", GLUI_SPINNER_FLOAT, &spinFloat,
                                                SPINNER_FLOAT, controlCallback));
    }
    // The float spinner stands between the int spinner and the radio group, 20 high, so that
    // the controls below stand where GLUI's layout of such a panel puts them.

    GLUI_RadioGroup *group = constructors
                                 ? new GLUI_RadioGroup(glui, &radio, RADIO, controlCallback)
                                 : glui->add_radiogroup(&radio, RADIO, controlCallback);
    named("RadioGroup", group);
    const char *radioNames[] = {"RadioButton0", "RadioButton1", "RadioButton2"};
    const char *radioLabels[] = {"R0", "R1", "R2"};
    for (int i = 0; i < 3; ++i)
        named(radioNames[i], constructors ? new GLUI_RadioButton(group, radioLabels[i])
                                          : glui->add_radiobutton_to_group(group, radioLabels[i]));

    GLUI_Listbox *list = constructors
                             ? new GLUI_Listbox(glui, "Lst", &listItem, LISTBOX, controlCallback)
                             : glui->add_listbox("Lst", &listItem, LISTBOX, controlCallback);
    named("Listbox", list);
    // Ids that are not the items' indices.
    list->add_item(10, "Ten");
    list->add_item(20, "Twenty");
    list->add_item(30, "Thirty");

    GLUI_Panel *embossed = named("PanelEmbossed", panel("PE", GLUI_PANEL_EMBOSSED));
    named("PanelEmbossedButton", button(embossed, "BE", BUTTON_EMBOSSED));
    GLUI_Panel *raised = named("PanelRaised", panel("PR", GLUI_PANEL_RAISED));
    named("PanelRaisedButton", button(raised, "BR", BUTTON_RAISED));
    GLUI_Panel *none = named("PanelNone", panel("PN", GLUI_PANEL_NONE));
    named("PanelNoneButton", button(none, "BN", BUTTON_NONE));

    struct Axis {
        const char *name, *label;
        int type;
        float *live;
        int id;
    };
    const Axis axes[] = {
        {"TranslationX", "TX", GLUI_TRANSLATION_X, &moveX, TRANSLATION_X},
        {"TranslationY", "TY", GLUI_TRANSLATION_Y, &moveY, TRANSLATION_Y},
        {"TranslationZ", "TZ", GLUI_TRANSLATION_Z, &moveZ, TRANSLATION_Z},
    };
    // Two columns with bars: X and Y in the first, Z in the second, as GLUI's probe had
    // its three columns.
    for (const Axis &a : axes) {
        if (a.id != TRANSLATION_Y)
            column(a.id == TRANSLATION_X ? "Column" : "Column2");
        named(a.name,
              constructors
                  ? new GLUI_Translation(glui, a.label, a.type, a.live, a.id, controlCallback)
                  : glui->add_translation(a.label, a.type, a.live, a.id, controlCallback));
    }
}

void textBoxCallback(int id) {
    const GLUI_String &text = id == TEXTBOX ? boxText : scrolledBoxText;
    std::string shown;
    for (char c : text)
        shown += c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\\' ? "\\\\" : std::string(1, c);
    std::printf("textbox %d text=%s\n", id, shown.c_str());
    std::fflush(stdout);
}

void buildTextBoxes() {
    named("TextBoxTop", new GLUI_StaticText(glui, "top"));
    named("TextBox", new GLUI_TextBox(glui, boxText, false, TEXTBOX, textBoxCallback));
    named("TextBoxAfter", new GLUI_StaticText(glui, "after"));
    auto *scrolled = named("TextBoxScrolled", new GLUI_TextBox(glui, scrolledBoxText, true,
                                                               TEXTBOX_SCROLLED, textBoxCallback));
    named("TextBoxScrolledBar", scrolled->scrollbar);
    named("TextBoxAfterScrolled", new GLUI_StaticText(glui, "after"));
    auto *sized = named("TextBoxSized", new GLUI_TextBox(glui));
    sized->set_w(200);
    sized->set_h(60);
    named("TextBoxAfterSized", new GLUI_StaticText(glui, "after"));
    auto *small = named("TextBoxSmall", new GLUI_TextBox(glui, true));
    small->set_w(30);
    small->set_h(40);
    named("TextBoxSmallBar", small->scrollbar);
    named("Button", new GLUI_Button(glui, "Btn", BUTTON, controlCallback));
}

void scrollbarCallback(GLUI_Control *bar) {
    std::printf("scrollbar %d int=%d float=%g\n", bar->get_id(), bar->get_int_val(),
                static_cast<double>(bar->get_float_val()));
    std::fflush(stdout);
}

void buildScrollBars() {
    int id = SCROLLBAR_FIRST;
    auto bar = [&](const char *name, int horz_vert, void *live, bool isFloat) {
        GLUI_Scrollbar *b =
            isFloat ? new GLUI_Scrollbar(glui, name, horz_vert, static_cast<float *>(live), id,
                                         scrollbarCallback)
            : live
                ? new GLUI_Scrollbar(glui, name, horz_vert, static_cast<int *>(live), id,
                                     scrollbarCallback)
                : new GLUI_Scrollbar(glui, name, horz_vert, GLUI_SCROLL_INT, id, scrollbarCallback);
        ++id;
        return named(name, b);
    };
    named("ScrollTop", new GLUI_StaticText(glui, "top"));
    bar("ScrollHint", GLUI_SCROLL_HORIZONTAL, &barInt, false);
    named("ScrollAfterHint", new GLUI_StaticText(glui, "after-Hint"));
    bar("ScrollHdef", GLUI_SCROLL_HORIZONTAL, nullptr, false);
    // 223 pixels of text: the first column's width in GLUI's probe.
    new GLUI_StaticText(glui, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaak");
    bar("ScrollVint", GLUI_SCROLL_VERTICAL, &barInt2, false);
    new GLUI_StaticText(glui, "after-Vint");
    bar("ScrollVflt", GLUI_SCROLL_VERTICAL, &barFloat, true);
    new GLUI_StaticText(glui, "after-Vflt");
    bar("ScrollHfltWide", GLUI_SCROLL_HORIZONTAL, &barFloat2, true)->set_w(200);
    bar("ScrollVintShort", GLUI_SCROLL_VERTICAL, nullptr, false)->set_h(60);
    bar("ScrollHintTall", GLUI_SCROLL_HORIZONTAL, nullptr, false)->set_h(40);
    bar("ScrollVintWide", GLUI_SCROLL_VERTICAL, nullptr, false)->set_w(40);
    named("ScrollColumn", new GLUI_Column(glui, true));
    new GLUI_StaticText(glui, "second");
    bar("ScrollHcol2", GLUI_SCROLL_HORIZONTAL, nullptr, false);
    named("Button", new GLUI_Button(glui, "Btn", BUTTON, controlCallback));
}

void listCallback(GLUI_Control *control) {
    auto *list = dynamic_cast<GLUI_List *>(control);
    if (!list)
        list = firstList;
    if (!control || !list)
        return; // nothing to tell before the lists are made
    std::printf("list %d item=%d start=%d live=%s\n", control->get_id(), list->get_current_item(),
                list->start_line, listText.c_str());
    std::fflush(stdout);
}

void buildLists() {
    named("ListTop", new GLUI_StaticText(glui, "top"));
    firstList = named("List", new GLUI_List(glui, listText, false, LIST_FIRST, listCallback));
    const char *names[] = {"alpha", "beta", "gamma", "delta"};
    for (int i = 0; i < 4; ++i)
        firstList->add_item(10 + i, names[i]);
    named("ListAfter", new GLUI_StaticText(glui, "after"));
    auto *scrolled = named("ListScrolled", new GLUI_List(glui, true, LIST_FIRST + 1, listCallback));
    for (int i = 0; i < 20; ++i)
        scrolled->add_item(i, "item " + std::to_string(i));
    named("ListScrolledBar", scrolled->scrollbar);
    named("ListAfterScrolled", new GLUI_StaticText(glui, "after"));
    auto *sized = named("ListSized", new GLUI_List(glui, true, LIST_FIRST + 2, listCallback));
    sized->set_w(200);
    sized->set_h(60);
    named("ListSizedBar", sized->scrollbar);
    // 221 pixels of text: with the only column's room, its width in GLUI's probe, 227.
    new GLUI_StaticText(glui, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaxxll");
    named("Button", new GLUI_Button(glui, "Btn", BUTTON, listCallback));
}

// The controls' rectangles, printed whenever they change: the layout is GLUI's to run when it
// likes, so the probe looks a few times a second.
std::string printedLayout;

void printLayoutIfChanged(int) {
    std::string layout;
    char line[160];
    for (const Named &n : controls) {
        std::snprintf(line, sizeof line, "layout %s %d %d %d %d\n", n.name, n.control->x_abs,
                      n.control->y_abs, n.control->w, n.control->h);
        layout += line;
    }
    if (layout != printedLayout) {
        printedLayout = layout;
        std::fputs(layout.c_str(), stdout);
        std::puts("layout end");
    }
    static std::string printedWindows;
    if (rightWindow) {
        std::string places;
        const int previous = glutGetWindow();
        for (GLUI *w : {glui, rightWindow}) {
            glutSetWindow(w->get_glut_window_id());
            std::snprintf(line, sizeof line, "window %s %d %d %d %d\n",
                          w == glui ? "Left" : "Right", glutGet(GLUT_WINDOW_X),
                          glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                          glutGet(GLUT_WINDOW_HEIGHT));
            places += line;
        }
        glutSetWindow(previous);
        if (places != printedWindows) {
            printedWindows = places;
            std::fputs(places.c_str(), stdout);
        }
    }
    std::fflush(stdout);
    glutTimerFunc(100, printLayoutIfChanged, 0);
}

void reshape(int, int) {
    int x, y, w, h;
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    std::printf("viewport %d %d %d %d\n", x, y, w, h);
    std::fflush(stdout);
}

void keyboard(unsigned char key, int, int) {
    if (!ownWindow)
        return;
    if (key == 'h') {
        ownWindow->hide();
    } else if (key == 's') {
        ownWindow->show();
    } else if (key == 'c') {
        const int id = ownWindow->get_glut_window_id();
        ownWindow->close();
        ownWindow = nullptr;
        std::printf("closed %d\n", GLUI_Master.find_glui_by_window_id(id) ? 1 : 0);
        std::fflush(stdout);
    }
}

void mouse(int button, int state, int, int) {
    std::printf("mouse %d %d\n", button, state);
    std::fflush(stdout);
}

// The window of its own and the right sub-window, a button each.
void buildWindows(int mainWindow) {
    glutSetWindow(mainWindow);
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutMouseFunc(mouse);
    ownWindow = GLUI_Master.create_glui("GLUI probe window", 0, 50, 50);
    ownWindow->add_button("Top", WINDOW_BUTTON, controlCallback);
    ownWindow->set_main_gfx_window(mainWindow);
    rightWindow = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_RIGHT);
    named("RightButton", rightWindow->add_button("Right", RIGHT_BUTTON, controlCallback));
    rightWindow->set_main_gfx_window(mainWindow);
}

void display() {
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--constructors") == 0) {
            constructors = true;
        } else if (std::strcmp(argv[i], "--windows") == 0) {
            windows = true;
        } else if (std::strcmp(argv[i], "--textbox") == 0) {
            textBoxes = true;
        } else if (std::strcmp(argv[i], "--scrollbar") == 0) {
            scrollBars = true;
        } else if (std::strcmp(argv[i], "--list") == 0) {
            lists = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--constructors] [--windows] [--textbox | --scrollbar | "
                         "--list]\n",
                         argv[0]);
            return 2;
        }
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(800, 600);
    // Left to itself, with no window manager, freeglut puts the window at -1, -1, a pixel
    // off the screen, where no grab sees its first row and column. Not in the screen's corner
    // either, where the window's coordinates would be the screen's.
    glutInitWindowPosition(16, 16);
    const int mainWindow = glutCreateWindow("GLUI probe");
    glutDisplayFunc(display);

    glui = GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_LEFT);
    glui->set_main_gfx_window(mainWindow);
    if (textBoxes)
        buildTextBoxes();
    else if (scrollBars)
        buildScrollBars();
    else if (lists)
        buildLists();
    else
        buildControls();
    if (windows)
        buildWindows(mainWindow);

    glutTimerFunc(0, printLayoutIfChanged, 0);
    glutMainLoop();
    return 0;
}
