// GL/glui.h: a GLUI-compatible control-panel toolkit for GLUT programs.
//
// Source-compatible with GLUI 2.37's public API for control windows: GLUT sub-windows docked
// on a side of a program's window, or top-level windows of their own (GLUI_Master), with
// GLUI_Master's pass-through of the program's GLUT callbacks and its viewport area. A window
// (GLUI), its panels and rollouts are GLUI_Nodes that controls are put in, either by GLUI's
// add_* functions (each with an add_*_to_panel form) or by GLUI's constructor form,
// new GLUI_X(parent, ...); both make the same control. Every control has the common value API
// (set_int_val, get_text, enable, disable, set_w, ...), the public rectangle x_abs, y_abs,
// w, h that GLUI's layout gives it, in the GLUI window's pixels (y down), and GLUI's public
// data for reading its state (glui, user_id, name, enabled, hidden, int_val, float_val, text). The
// widgets are drawn and driven by Dear ImGui inside the window; nothing of ImGui shows through this
// header.
//
// Controls: buttons, static texts, separators, edit texts, panels, rollouts, columns, check
// boxes, int and float spinners, radio groups and their buttons, list boxes, scroll bars,
// lists, multi-line text boxes, an arcball rotation control and translation pads (XY, X, Y
// and Z).
//
// Not implemented: trees, file browsers, command lines. The
// header does not include GLUT's; programs include <GL/glut.h> themselves, as they must with
// GLUI.
//
// Behaviour worth knowing:
// - A sub-window follows its parent's size on its own (it checks the parent's size from a
//   low-rate GLUT timer that does nothing while the size is unchanged); no reshape hook needed.
// - It draws only when it gets an event or a control changes; it registers no idle callback.
// - Callbacks run with the main graphics window current (set_main_gfx_window) and the previous
//   window is made current again afterwards; every change posts a redisplay of that window.
//   The panel's own GLUT callbacks end with the main graphics window current, too.
// - Values set from code (set_int_val, set_float_val, set_text) are shown at once and run no
//   callback; a live variable the program changes is shown after sync_live(). A disabled control
//   takes no clicks and no keys, leaves the Tab order and loses the focus; its value can still be
//   set from code.
// - The arcball turns at GLUI's rate: a drag is mapped onto a sphere of radius 100 pixels
//   centred on the drawn ball, whatever size the ball is drawn.
// - Keyboard, while the pointer is over the panel: Tab and Shift+Tab move a focus through the
//   shown, enabled controls in layout order (a spinner's arrows, then its field), with one stop
//   of no focus after the last; Space presses a button, toggles a check box, opens or closes a
//   rollout; the arrow keys move a translation pad, turn an arcball and step a spinner. A
//   dotted rectangle marks the focused control's label. A click gives a control the focus; a
//   left press anywhere else in a GLUI window (a disabled control, a panel's empty space, another
//   GLUI window) takes it away.
// - Controls belong to their window and are never freed.
// - Built with its test hooks (GLUI_TEST_HOOKS), the toolkit writes every visible control's
//   kind, rectangle and label to the file that the environment variable GLUI_DUMP_LAYOUT
//   names, after each layout change. See GL/glui_testing.h for the format and for in-process
//   test hooks. Built without, it ignores the variable.
#ifndef GLUI_COMPAT_GLUI_H
#define GLUI_COMPAT_GLUI_H

#include <string>

#define GLUI_VERSION 2.37f

#define GLUI_SUBWINDOW_TOP 4
#define GLUI_SUBWINDOW_BOTTOM 8
#define GLUI_SUBWINDOW_LEFT 16
#define GLUI_SUBWINDOW_RIGHT 32

#define GLUI_PANEL_NONE 0
#define GLUI_PANEL_EMBOSSED 1
#define GLUI_PANEL_RAISED 2

#define GLUI_TRANSLATION_XY 0
#define GLUI_TRANSLATION_Z 1
#define GLUI_TRANSLATION_X 2
#define GLUI_TRANSLATION_Y 3

#define GLUI_SPINNER_INT 2
#define GLUI_SPINNER_FLOAT 3

#define GLUI_EDITTEXT_TEXT 1
#define GLUI_EDITTEXT_INT 2
#define GLUI_EDITTEXT_FLOAT 3

#define GLUI_LIMIT_NONE 0
#define GLUI_LIMIT_CLAMP 1
#define GLUI_LIMIT_WRAP 2

#define GLUI_ALIGN_CENTER 1
#define GLUI_ALIGN_RIGHT 2
#define GLUI_ALIGN_LEFT 3

#define GLUI_SCROLL_VERTICAL 0
#define GLUI_SCROLL_HORIZONTAL 1
#define GLUI_SCROLL_INT 2
#define GLUI_SCROLL_FLOAT 3
#define GLUI_SCROLL_ARROW_WIDTH 16
#define GLUI_SCROLL_ARROW_HEIGHT 16
#define GLUI_SCROLL_BOX_MIN_HEIGHT 5
#define GLUI_SCROLL_BOX_STD_HEIGHT 16
#define GLUI_SCROLL_STATE_NONE 0
#define GLUI_SCROLL_STATE_UP 1
#define GLUI_SCROLL_STATE_DOWN 2
#define GLUI_SCROLL_STATE_BOTH 3
#define GLUI_SCROLL_STATE_SCROLL 4
#define GLUI_SCROLL_DEFAULT_GROWTH_EXP 1.05f

#define GLUI_TEXTBOX_HEIGHT 130
#define GLUI_TEXTBOX_WIDTH 130
#define GLUI_TEXTBOX_BOXINNERMARGINX 3
#define GLUI_TEXTBOX_MIN_TEXT_WIDTH 50
#define GLUI_TAB_WIDTH 50

#define GLUI_SINGLE_CLICK 0
#define GLUI_DOUBLE_CLICK 1
#define GLUI_LIST_HEIGHT 130
#define GLUI_LIST_WIDTH 130
#define GLUI_LIST_BOXINNERMARGINX 3
#define GLUI_LIST_MIN_TEXT_WIDTH 50

class GLUI;
class GLUI_Control;
class GLUI_Panel;
class GLUI_Scrollbar;

namespace glui_detail {
class Node;
struct Access;
} // namespace glui_detail

typedef std::string GLUI_String;

// A control callback receives either the id given when the control was added or the control
// itself. With both conversions, a null pointer constant (nullptr, NULL, 0) is ambiguous as a
// callback, as it is with GLUI: leave the argument out or pass GLUI_CB() for none.
typedef void (*GLUI_Update_CB)(int id);
typedef void (*GLUI_Control_CB)(GLUI_Control *control);
// Functions of one to four ints, as GLUT's device callbacks take them.
typedef void (*Int1_CB)(int);
typedef void (*Int2_CB)(int, int);
typedef void (*Int3_CB)(int, int, int);
typedef void (*Int4_CB)(int, int, int, int);

class GLUI_CB {
  public:
    GLUI_CB() = default;
    GLUI_CB(GLUI_Update_CB cb) : idCB(cb) {}
    GLUI_CB(GLUI_Control_CB cb) : objCB(cb) {}
    explicit operator bool() const { return idCB != nullptr || objCB != nullptr; }
    // Calls the callback with the control, or with its id.
    void operator()(GLUI_Control *control) const;

  private:
    GLUI_Update_CB idCB = nullptr;
    GLUI_Control_CB objCB = nullptr;
};

// What controls are put in (a GLUI window, a panel, a rollout), and what every control is.
class GLUI_Node {
  public:
    virtual ~GLUI_Node() = default;
    GLUI_Node(const GLUI_Node &) = delete;
    GLUI_Node &operator=(const GLUI_Node &) = delete;

  protected:
    GLUI_Node() = default;
};

// A control's state lives inside the toolkit; the control object is its public face. A
// control made with a parent that is no GLUI window, panel or rollout is shown nowhere and
// keeps nothing.
class GLUI_Control : public GLUI_Node {
  public:
    // The rectangle the layout gives the control, in the GLUI window's pixels.
    int x_abs = 0, y_abs = 0, w = 0, h = 0;
    // The control's state, for reading, as GLUI has it: kept up to date by the toolkit after
    // every change (from code at once, from the user by the time a callback runs). Written
    // directly, they change nothing, and the toolkit overwrites them at its next update: use
    // the set_* functions.
    GLUI *glui = nullptr;   // the window that holds the control
    int user_id = -1;       // the id given when it was made (get_id)
    GLUI_String name;       // the label (get_name)
    bool enabled = true;    // enable(), disable()
    bool hidden = false;    // in a closed rollout
    int int_val = 0;        // get_int_val()
    float float_val = 0.0f; // get_float_val()
    GLUI_String text;       // get_text()

    // Set from code: shown at once, the live variable written, no callback run. A control with
    // no value of its own keeps what it is given.
    virtual void set_int_val(int new_int);
    virtual int get_int_val() const;
    virtual void set_float_val(float new_float);
    virtual float get_float_val() const;
    virtual void set_text(const GLUI_String &new_text);
    virtual const GLUI_String &get_text() const;
    // Replaces the label and redraws the panel.
    virtual void set_name(const GLUI_String &new_name);
    virtual const char *get_name() const;
    virtual int get_id() const;
    virtual void set_id(int id);
    virtual void enable();
    virtual void disable();
    virtual void set_w(int new_w);
    virtual void set_h(int new_h);
    // GLUI_ALIGN_CENTER, GLUI_ALIGN_RIGHT or GLUI_ALIGN_LEFT within its column.
    virtual void set_alignment(int new_align);

  protected:
    GLUI_Control() = default;

  private:
    friend struct glui_detail::Access;
    glui_detail::Node *node = nullptr;
};

class GLUI_Button : public GLUI_Control {
  public:
    GLUI_Button(GLUI_Node *parent, const char *name, int id = -1, GLUI_CB cb = GLUI_CB());
};

// set_text (or set_name) changes the text.
class GLUI_StaticText : public GLUI_Control {
  public:
    GLUI_StaticText(GLUI_Node *parent, const char *name);
};

// A grooved line across its column.
class GLUI_Separator : public GLUI_Control {
  public:
    explicit GLUI_Separator(GLUI_Node *parent);
};

class GLUI_Checkbox : public GLUI_Control {
  public:
    GLUI_Checkbox(GLUI_Node *parent, const char *name, int *live_var = nullptr, int id = -1,
                  GLUI_CB cb = GLUI_CB());
};

// GLUI_PANEL_NONE, GLUI_PANEL_EMBOSSED (framed, with its name in the frame) or
// GLUI_PANEL_RAISED (framed, no name).
class GLUI_Panel : public GLUI_Control {
  public:
    GLUI_Panel(GLUI_Node *parent, const char *name, int type = GLUI_PANEL_EMBOSSED);

  protected:
    GLUI_Panel() = default;
};

// A panel with a title bar that opens and closes it.
class GLUI_Rollout : public GLUI_Panel {
  public:
    GLUI_Rollout(GLUI_Node *parent, const char *name, int open = true,
                 int type = GLUI_PANEL_EMBOSSED);
};

// Starts a new column in its parent; the controls made after it go into that column.
class GLUI_Column : public GLUI_Control {
  public:
    explicit GLUI_Column(GLUI_Node *parent, int draw_bar = true);
};

// An arcball. Its live variable is a float[16], the rotation as a column-major 4x4 matrix.
class GLUI_Rotation : public GLUI_Control {
  public:
    GLUI_Rotation(GLUI_Node *parent, const char *name, float *live_var = nullptr, int id = -1,
                  GLUI_CB cb = GLUI_CB());
    // Puts the ball at rest and writes the identity into the live matrix.
    void reset();
};

// A pad. With GLUI_TRANSLATION_XY its live variable is a float[2]; a drag adds scale_factor
// times the pixel movement (x rightwards, y upwards) to it. GLUI_TRANSLATION_X, _Y and _Z
// move along one axis, with a single float as the live variable.
class GLUI_Translation : public GLUI_Control {
  public:
    GLUI_Translation(GLUI_Node *parent, const char *name, int trans_type, float *live_var = nullptr,
                     int id = -1, GLUI_CB cb = GLUI_CB());
    float scale_factor = 1.0f;
    void set_speed(float speed) { scale_factor = speed; }
    // The pad's value by axis, from code (no callback; the live variable follows): an XY
    // pad's x and y, a one-axis pad's own axis, which is also its float value. Any other
    // axis reads 0 and is not set.
    float get_x() const;
    float get_y() const;
    float get_z() const;
    void set_x(float x);
    void set_y(float y);
    void set_z(float z);
};

// A number field with up and down arrows. A float spinner's typed text is taken on Enter or
// when the field loses focus; text that is not a finite number is refused. Its arrows step once
// per click and, held, again after 0.3 s and then ten times a second; the limits clamp every
// step, of 0.1, or with limits the largest power of ten that is at most a twentieth of the
// range (0.001 at the least). An int spinner is GLUI's: its field is an int edit text, a click
// adds exactly one, a held arrow steps at once and then every 16 ms, a drag up or down from an
// arrow moves 0.4 a pixel; GLUI_LIMIT_CLAMP stops at the ends, GLUI_LIMIT_WRAP comes round.
class GLUI_Spinner : public GLUI_Control {
  public:
    GLUI_Spinner(GLUI_Node *parent, const char *name, int data_type = GLUI_SPINNER_INT, int id = -1,
                 GLUI_CB cb = GLUI_CB());
    GLUI_Spinner(GLUI_Node *parent, const char *name, int *live_var, int id = -1,
                 GLUI_CB cb = GLUI_CB());
    GLUI_Spinner(GLUI_Node *parent, const char *name, float *live_var, int id = -1,
                 GLUI_CB cb = GLUI_CB());
    // live_var is an int * for GLUI_SPINNER_INT, a float * for GLUI_SPINNER_FLOAT.
    GLUI_Spinner(GLUI_Node *parent, const char *name, int data_type, void *live_var, int id = -1,
                 GLUI_CB cb = GLUI_CB());
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP);
};

// A one-line text field: GLUI_EDITTEXT_TEXT, _INT or _FLOAT. The live variable takes the text
// when it is entered (Return, Tab, Escape, a click elsewhere). A char * live variable takes at
// most 299 characters and the NUL; a GLUI_String one any length.
class GLUI_EditText : public GLUI_Control {
  public:
    // live_var: a char * for GLUI_EDITTEXT_TEXT, an int * for _INT, a float * for _FLOAT.
    GLUI_EditText(GLUI_Node *parent, const char *name, int data_type = GLUI_EDITTEXT_TEXT,
                  void *live_var = nullptr, int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_EditText(GLUI_Node *parent, const char *name, char *live_var, int id = -1,
                  GLUI_CB cb = GLUI_CB());
    GLUI_EditText(GLUI_Node *parent, const char *name, int *live_var, int id = -1,
                  GLUI_CB cb = GLUI_CB());
    GLUI_EditText(GLUI_Node *parent, const char *name, float *live_var, int id = -1,
                  GLUI_CB cb = GLUI_CB());
    GLUI_EditText(GLUI_Node *parent, const char *name, GLUI_String &live_var, int id = -1,
                  GLUI_CB cb = GLUI_CB());
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP);
};

// Radio buttons, one above the other; the live variable holds the selected one's index, in
// the order added, counting from 0.
class GLUI_RadioGroup : public GLUI_Control {
  public:
    GLUI_RadioGroup(GLUI_Node *parent, int *live_var = nullptr, int id = -1,
                    GLUI_CB cb = GLUI_CB());
};

class GLUI_RadioButton : public GLUI_Control {
  public:
    GLUI_RadioButton(GLUI_RadioGroup *group, const char *name);
};

// A drop-down choice of items. The live variable and get_int_val hold the chosen item's id, as
// given to add_item.
class GLUI_Listbox : public GLUI_Control {
  public:
    GLUI_Listbox(GLUI_Node *parent, const char *name, int *live_var = nullptr, int id = -1,
                 GLUI_CB cb = GLUI_CB());
    int add_item(int id, const char *text);
    int delete_item(int id);
    int delete_item(const char *text);
};

// A scroll bar, horizontal (GLUI_SCROLL_HORIZONTAL; any other value is vertical) or vertical,
// of ints (GLUI_SCROLL_INT) or floats (GLUI_SCROLL_FLOAT), 130 long and 16 across (set_w sets a
// horizontal bar's length, set_h a vertical one's; the other is ignored). Its range is 0 to 100
// (ints) or 0 to 1 (floats), widened to take the live variable's first value; a vertical bar's
// high end is at the top. A click on an arrow or the track beside the thumb steps the value
// towards that end (an int bar by 1 and then by a growth step, each with its callback); held,
// an int bar goes on at 50 units a second, a float bar faster and faster (its step grows 1.05
// times every 3.5 ms, from a 800th of the range to a 100th). The thumb drags the value. The
// arrow keys step as a click does (Left, Down: towards the low end). The callback runs at each
// change the user makes, and once at the bar's first step even if nothing changed.
class GLUI_Scrollbar : public GLUI_Control {
  public:
    GLUI_Scrollbar(GLUI_Node *parent, const GLUI_String &name,
                   int horz_vert = GLUI_SCROLL_HORIZONTAL, int data_type = GLUI_SCROLL_INT,
                   int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Scrollbar(GLUI_Node *parent, const GLUI_String &name, int horz_vert, int *live_var,
                   int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Scrollbar(GLUI_Node *parent, const GLUI_String &name, int horz_vert, float *live_var,
                   int id = -1, GLUI_CB callback = GLUI_CB());
    // The first end is at the left (bottom), and may be above the second; the value is clamped
    // into the range. limit_type is taken as GLUI_LIMIT_CLAMP whatever it is. An int range is a
    // float bar's range too.
    void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP);
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    // Multiplies each growth step of a click or hold (1 by default).
    void set_speed(float speed);
    // With an object, cb runs in place of the bar's callback, given the bar, whose
    // associated_object is then obj; with none, nothing changes.
    void set_object_callback(GLUI_CB cb = GLUI_CB(), GLUI_Control *obj = nullptr);
    GLUI_Control *associated_object = nullptr;
    // Only a vertical bar's height and a horizontal bar's width can be set.
    void set_w(int new_w) override;
    void set_h(int new_h) override;

  private:
    bool horizontal = true;
};

// A multi-line text: typed lines, wrapped at the box's width, with a caret, a selection made by
// the pointer or Shift and the keys of GLUI's edit text. With scroll, a vertical scroll bar
// beside it. The live variable is read at construction and by sync_live, and takes the text
// when the box loses the focus; the callback then runs if the text differs from what it was
// when the box took the focus. Tab and Shift+Tab move the focus on as from any other control;
// Ctrl+Tab types a tab character, whose stops are tab_width pixels apart.
class GLUI_TextBox : public GLUI_Control {
  public:
    GLUI_TextBox(GLUI_Node *parent, GLUI_String &live_var, bool scroll = false, int id = -1,
                 GLUI_CB callback = GLUI_CB());
    GLUI_TextBox(GLUI_Node *parent, bool scroll = false, int id = -1, GLUI_CB callback = GLUI_CB());

    // The tab stops' distance, in pixels.
    void set_tab_w(int w);
    // The first line shown.
    void set_start_line(int l);
    // The box and its scroll bar.
    void enable() override;
    void disable() override;

    // The box's state as it was last changed, for reading: writing these changes nothing.
    // Indexes count the text's bytes; lines are the wrapped lines shown.
    GLUI_Scrollbar *scrollbar = nullptr; // null without scroll
    int insertion_pt = 0;
    int sel_start = 0, sel_end = 0;
    int num_lines = 1;
    int visible_lines = 0;
    int start_line = 0;
    int curr_line = 0;
    int tab_width = GLUI_TAB_WIDTH;
};

// One line of a GLUI_List: its text, as drawn, and the id given to add_item.
class GLUI_List_Item : public GLUI_Node {
  public:
    GLUI_List_Item() = default;
    GLUI_String text;
    int id = 0;
};

// A framed list of lines of text, one of them highlighted (the first, at the start), 130 by
// 130 (set_w: 50 at the least; set_h), showing 8 lines; with scroll, a vertical scroll bar
// right of it, in a panel of its own, shows and moves the first line shown. A press on a line
// highlights it and runs the callback, each press; Up and Down move the highlight (no callback),
// and the view follows it. The live variable holds the highlighted line's text.
class GLUI_List : public GLUI_Control {
  public:
    GLUI_List(GLUI_Node *parent, bool scroll = false, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_List(GLUI_Node *parent, GLUI_String &live_var, bool scroll = false, int id = -1,
              GLUI_CB callback = GLUI_CB());
    // Each returns 1, or 0 when there was no such item; the list shows it at once.
    int add_item(int id, const GLUI_String &text);
    int delete_item(const GLUI_String &text);
    int delete_item(int id);
    int delete_all();
    // The first item with that text or id, or null.
    GLUI_List_Item *get_item_ptr(const GLUI_String &text);
    GLUI_List_Item *get_item_ptr(int id);
    // The highlighted line's place in the list, from 0 (not its id).
    int get_current_item();
    // GLUI_SINGLE_CLICK (each press) or GLUI_DOUBLE_CLICK (a second press on the same line
    // within 300 ms): when the object callback runs.
    void set_click_type(int click_type);
    // With an object, cb runs too (after the list's own callback), given the list, whose
    // associated_object is then obj; with none, it never runs.
    void set_object_callback(GLUI_CB cb = GLUI_CB(), GLUI_Control *obj = nullptr);
    // The first line shown (and the scroll bar with it).
    void set_start_line(int line);
    // The list's scroll bar with it.
    void enable() override;
    void disable() override;

    GLUI_Control *associated_object = nullptr;
    // Read only, as GLUI's: the scroll bar (null without scroll), the highlighted line, the
    // first line shown, the number of lines and how many fit below the first.
    GLUI_Scrollbar *scrollbar = nullptr;
    int curr_line = 0, start_line = 0, num_lines = 0, visible_lines = 0;
};

// One control sub-window. Controls stack top to bottom in the order added; a column starts a
// new column within its panel. The functions without a panel add to the top level, and so do
// the _to_panel ones given a null panel.
class GLUI : public GLUI_Node {
  public:
    GLUI_Button *add_button(const char *name, int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_Button *add_button_to_panel(GLUI_Panel *panel, const char *name, int id = -1,
                                     GLUI_CB cb = GLUI_CB());
    GLUI_StaticText *add_statictext(const char *name);
    GLUI_StaticText *add_statictext_to_panel(GLUI_Panel *panel, const char *name);
    void add_separator();
    void add_separator_to_panel(GLUI_Panel *panel);
    GLUI_Checkbox *add_checkbox(const char *name, int *live_var = nullptr, int id = -1,
                                GLUI_CB cb = GLUI_CB());
    GLUI_Checkbox *add_checkbox_to_panel(GLUI_Panel *panel, const char *name,
                                         int *live_var = nullptr, int id = -1,
                                         GLUI_CB cb = GLUI_CB());
    GLUI_Panel *add_panel(const char *name, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Panel *add_panel_to_panel(GLUI_Panel *panel, const char *name,
                                   int type = GLUI_PANEL_EMBOSSED);
    GLUI_Rollout *add_rollout(const char *name, int open = true, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Rollout *add_rollout_to_panel(GLUI_Panel *panel, const char *name, int open = true,
                                       int type = GLUI_PANEL_EMBOSSED);
    void add_column(int draw_bar = true);
    void add_column_to_panel(GLUI_Panel *panel, int draw_bar = true);
    GLUI_Rotation *add_rotation(const char *name, float *live_var = nullptr, int id = -1,
                                GLUI_CB cb = GLUI_CB());
    GLUI_Rotation *add_rotation_to_panel(GLUI_Panel *panel, const char *name,
                                         float *live_var = nullptr, int id = -1,
                                         GLUI_CB cb = GLUI_CB());
    GLUI_Translation *add_translation(const char *name, int trans_type, float *live_var = nullptr,
                                      int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_Translation *add_translation_to_panel(GLUI_Panel *panel, const char *name, int trans_type,
                                               float *live_var = nullptr, int id = -1,
                                               GLUI_CB cb = GLUI_CB());
    GLUI_Spinner *add_spinner(const char *name, int data_type = GLUI_SPINNER_INT,
                              void *live_var = nullptr, int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_Spinner *add_spinner_to_panel(GLUI_Panel *panel, const char *name,
                                       int data_type = GLUI_SPINNER_INT, void *live_var = nullptr,
                                       int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_EditText *add_edittext(const char *name, int data_type = GLUI_EDITTEXT_TEXT,
                                void *live_var = nullptr, int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_EditText *add_edittext(const char *name, GLUI_String &live_var, int id = -1,
                                GLUI_CB cb = GLUI_CB());
    GLUI_EditText *add_edittext_to_panel(GLUI_Panel *panel, const char *name,
                                         int data_type = GLUI_EDITTEXT_TEXT,
                                         void *live_var = nullptr, int id = -1,
                                         GLUI_CB cb = GLUI_CB());
    GLUI_EditText *add_edittext_to_panel(GLUI_Panel *panel, const char *name, GLUI_String &live_var,
                                         int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_RadioGroup *add_radiogroup(int *live_var = nullptr, int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_RadioGroup *add_radiogroup_to_panel(GLUI_Panel *panel, int *live_var = nullptr,
                                             int id = -1, GLUI_CB cb = GLUI_CB());
    GLUI_RadioButton *add_radiobutton_to_group(GLUI_RadioGroup *group, const char *name);
    GLUI_Listbox *add_listbox(const char *name, int *live_var = nullptr, int id = -1,
                              GLUI_CB cb = GLUI_CB());
    GLUI_Listbox *add_listbox_to_panel(GLUI_Panel *panel, const char *name, int *live_var = nullptr,
                                       int id = -1, GLUI_CB cb = GLUI_CB());

    // The GLUT window that callbacks run in and that is redisplayed after a change.
    void set_main_gfx_window(int window_id);
    int get_glut_window_id();

    // Every control takes its value from its live variable, as the program left it, and is
    // redrawn; no callback runs. Until then a control shows its own value: nothing reads a live
    // variable that the program changed.
    void sync_live();

    // Unmaps the window, which keeps its place; show() maps it again (once, however often it
    // was hidden).
    void hide();
    void show();
    // Destroys the window; the object and its controls stay, inert, for pointers the program
    // still holds. GLUI_Master.find_glui_by_window_id no longer finds it.
    void close();
    // enable() or disable() on every control of the window.
    void enable();
    void disable();

  protected:
    GLUI() = default;
    ~GLUI() override = default;
};

class GLUI_Master_Object {
  public:
    // A control window of its own, on the screen at x, y, as large as its controls; it has no
    // frame. With x and y both negative, it goes where GLUT's next window would go: at the
    // position last given to glutInitWindowPosition, or where the window system puts it.
    GLUI *create_glui(const char *name, long flags = 0, int x = -1, int y = -1);
    // A control sub-window on a side of parent_window (GLUI_SUBWINDOW_LEFT, _RIGHT, _TOP or
    // _BOTTOM; none of them: left), as wide (or as high) as its controls and as long as that
    // side. It follows the parent's size, whether or not its reshape callback is handed here.
    GLUI *create_glui_subwindow(int parent_window, long flags = 0);

    // The part of the current GLUT window that its shown GLUI sub-windows leave uncovered, as
    // glViewport takes it (origin at the bottom left); with a GLUI window current, that
    // window's own size. auto_set_viewport sets GL's viewport to it.
    void get_viewport_area(int *x, int *y, int *w, int *h);
    void auto_set_viewport();

    // The program's GLUT callbacks, for the current window (idle: for the program). Through
    // these the sub-windows are placed before the program's reshape callback runs, keys over
    // the window go to the focused GLUI control while one has the focus (the program's
    // callback gets them only while none has it), and a press on the window takes the focus
    // from the control. Keys over a GLUI window never reach the program.
    void set_glutIdleFunc(void (*f)());
    void set_glutReshapeFunc(void (*f)(int width, int height));
    void set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y));
    void set_glutSpecialFunc(void (*f)(int key, int x, int y));
    void set_glutMouseFunc(void (*f)(int button, int state, int x, int y));
    // Handed straight to GLUT for the current window (the timer: for the program); the panel
    // takes no part in them. There is no set_glutMotionFunc, set_glutPassiveMotionFunc,
    // set_glutVisibilityFunc or set_glutEntryFunc: the program calls GLUT's own.
    void set_glutDisplayFunc(void (*f)());
    void set_glutTimerFunc(unsigned int millis, void (*f)(int value), int value);
    void set_glutOverlayDisplayFunc(void (*f)());
    void set_glutSpaceballMotionFunc(Int3_CB f);
    void set_glutSpaceballRotateFunc(Int3_CB f);
    void set_glutSpaceballButtonFunc(Int2_CB f);
    void set_glutTabletMotionFunc(Int2_CB f);
    void set_glutTabletButtonFunc(Int4_CB f);
    void set_glutMenuStatusFunc(Int3_CB f);
    void set_glutMenuStateFunc(Int1_CB f);
    void set_glutButtonBoxFunc(Int2_CB f);
    void set_glutDialsFunc(Int2_CB f);

    // sync_live() on every GLUI window.
    void sync_live_all();
    // The GLUI window whose GLUT window that is; null if none (or it was closed).
    GLUI *find_glui_by_window_id(int window_id);
    void close_all();
    // Places every sub-window for its parent's present size.
    void reshape();
    float get_version();
};

extern GLUI_Master_Object GLUI_Master;

#endif
