// glui_probe.h: the ids of glui_probe's controls, as its callback prints them and its
// end-to-end test expects them.
#ifndef GLUI_TESTS_GLUI_PROBE_H
#define GLUI_TESTS_GLUI_PROBE_H

enum ProbeId {
    BUTTON = 1,
    CHECKBOX,
    EDIT_TEXT,
    EDIT_INT,
    EDIT_FLOAT,
    SPINNER_INT,
    SPINNER_FLOAT,
    RADIO,
    LISTBOX,
    BUTTON_EMBOSSED,
    BUTTON_RAISED,
    BUTTON_NONE,
    TRANSLATION_X,
    TRANSLATION_Y,
    TRANSLATION_Z,
    // With --windows: the buttons of the window of its own and of the right sub-window.
    WINDOW_BUTTON,
    RIGHT_BUTTON,
    // With --textbox: the text boxes bound to a string.
    TEXTBOX,
    TEXTBOX_SCROLLED,
    // With --scrollbar: the bars, from the first made; with --list: the lists.
    SCROLLBAR_FIRST = 40,
    LIST_FIRST = 60,
};

#endif
