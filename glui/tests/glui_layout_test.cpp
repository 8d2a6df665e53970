// GLUI's layout: the rectangle each control reports (x_abs, y_abs, w, h), the window's size that
// follows from them, and where the controls draw from them, against GLUI 2.37's measurements.
// Each case builds its controls in a GLUI sub-window on the left of an 800x600 main window, as
// GLUI was probed, and reads the pixels back from the X server.
#include "demo_panel.h"

#include <testsupport/glui_controls_measured.h>

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::GluiRect;
using testsupport::Image;
using testsupport::Rgb;

namespace {

const Rgb FACE{192, 192, 192}, GREY{128, 128, 128}, WHITE{255, 255, 255};

GluiRect layoutOf(const GLUI_Control *c) {
    return GluiRect{c->x_abs, c->y_abs, c->w, c->h};
}

GluiRect measured(const char *name) {
    for (const auto &row : testsupport::GLUI_LAYOUT_ROWS)
        if (std::string(row.name) == name)
            return row.layout;
    throw std::invalid_argument(std::string("no measured row ") + name);
}

// A text wider than a static text's 100 pixels, and its width in GLUT's Helvetica 12.
const char *const LONG_TEXT = "A static text longer than a hundred pixels";
constexpr int LONG_TEXT_W = 229;

// A main window as GLUI was probed in, with a GLUI sub-window on its left that build fills;
// build names the controls a test looks at.
class Probe {
  public:
    using Build = std::function<void(GLUI *, std::map<std::string, GLUI_Control *> &)>;

    // In a sub-window on the main window's left, or in a window of its own (ownWindow), which
    // takes the size of GLUI's window.
    explicit Probe(const Build &build, bool ownWindow = false) : own(ownWindow) {
        const std::string title = "glui layout " + std::to_string(++opened);
        mainWindow = testsupport::createGlutWindow(testsupport::GLUI_MAIN_WINDOW_W,
                                                   testsupport::GLUI_MAIN_WINDOW_H, title.c_str());
        glutDisplayFunc(drawScene);
        glui = ownWindow ? GLUI_Master.create_glui((title + " own").c_str(), 0, 0, 0)
                         : GLUI_Master.create_glui_subwindow(mainWindow, GLUI_SUBWINDOW_LEFT);
        build(glui, controls);
        glui->set_main_gfx_window(mainWindow);
        std::optional<Window> found = x.findWindow(title);
        if (!found)
            throw std::runtime_error("the probe window did not appear");
        xWindow = *found;
        if (!testsupport::pumpGlutEventsUntil(
                [&] { return x.viewable(xWindow) && glui_testing::frame_count(glui) > 0; }))
            throw std::runtime_error("the probe's panel did not come up");
    }
    ~Probe() {
        if (own)
            glui->close();
        glutDestroyWindow(mainWindow);
        glutMainLoopEvent();
    }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    GLUI_Control *operator[](const std::string &name) const { return controls.at(name); }

    // The GLUI window's size, as GLUT has it.
    std::pair<int, int> windowSize() const {
        const int previous = glutGetWindow();
        glutSetWindow(glui->get_glut_window_id());
        const std::pair<int, int> size{glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        glutSetWindow(previous);
        return size;
    }

    // Pumps GLUT's events until the picture of the window satisfies pred; returns that picture
    // (or the last one, if it never does).
    Image grabWhen(const std::function<bool(const Image &)> &pred) {
        Image image;
        testsupport::pumpGlutEventsUntil([&] {
            image = x.grab(xWindow);
            return pred(image);
        });
        return image;
    }

    testsupport::XSession x;
    Window xWindow = 0;
    int mainWindow = 0;
    GLUI *glui = nullptr;

  private:
    static void drawScene() {
        glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
    }
    static inline int opened = 0;
    bool own;
    std::map<std::string, GLUI_Control *> controls;
};

// ---------------------------------------------------------------------------------------------
// The rectangles

struct Placed {
    const char *control;
    GluiRect layout;
};

struct LayoutCase {
    const char *name;
    Probe::Build build;
    std::vector<Placed> expected;
    int windowW, windowH; // GLUI's window: last column's x + width + 6, tallest column + 12
};

void PrintTo(const LayoutCase &c, std::ostream *out) {
    *out << c.name;
}

const GluiRect PE = measured("PanelEmbossed"), PR = measured("PanelRaised"),
               PN = measured("PanelNone");
// Each panel's button, from the panel's top-left corner, as measured.
const int PE_DX = testsupport::GLUI_PANEL_EMBOSSED_BUTTON.x - PE.x,
          PE_DY = testsupport::GLUI_PANEL_EMBOSSED_BUTTON.y - PE.y;
const int PR_DY = testsupport::GLUI_PANEL_RAISED_BUTTON.y - PR.y;
const int PN_DY = testsupport::GLUI_PANEL_NONE_BUTTON.y - PN.y;

const LayoutCase layoutCases[] = {
    // The measured probe's first rows, in a first column as wide as its (the int spinner's)
    // and a column of a translation beside it, as the probe's second column.
    {"MeasuredFirstColumnAndColumn",
     [](GLUI *g, auto &c) {
         c["text"] = g->add_statictext("Static");
         c["separator"] = new GLUI_Separator(g);
         c["button"] = g->add_button("Btn");
         c["check"] = g->add_checkbox("Chk");
         c["spinner"] = g->add_spinner("SpI", GLUI_SPINNER_INT);
         c["column"] = new GLUI_Column(g, true);
         c["translation"] = g->add_translation("X", GLUI_TRANSLATION_X);
     },
     {{"text", measured("StaticText")},
      {"separator", measured("Separator")},
      {"button", measured("Button")},
      {"check", measured("Checkbox")},
      {"spinner", {6, 72, 145, 20}},
      {"column", {measured("Column").x, 6, measured("Column").w, 86}},
      {"translation", {160, 6, testsupport::GLUI_TRANSLATION_W, testsupport::GLUI_TRANSLATION_H}}},
     219,
     98},
    // The radio group and the list box as measured, below an int spinner: left in the column,
    // 3 apart; the buttons 16 apart inside their group.
    {"RadioGroupAndListbox",
     [](GLUI *g, auto &c) {
         c["spinner"] = g->add_spinner("SpI", GLUI_SPINNER_INT);
         GLUI_RadioGroup *group = g->add_radiogroup();
         c["group"] = group;
         c["r0"] = g->add_radiobutton_to_group(group, "R0");
         c["r1"] = new GLUI_RadioButton(group, "R1");
         c["r2"] = g->add_radiobutton_to_group(group, "R2");
         GLUI_Listbox *list = g->add_listbox("Lst");
         c["list"] = list;
         for (int i = 0; i < 3; ++i)
             list->add_item(i, "Item");
     },
     {{"spinner", {6, 6, 145, 20}},
      {"group", {6, 29, measured("RadioGroup").w, measured("RadioGroup").h}},
      {"r0", {6, 29, measured("RadioButton0").w, measured("RadioButton0").h}},
      {"r1", {6, 29 + 16, measured("RadioButton1").w, measured("RadioButton1").h}},
      {"r2", {6, 29 + 32, measured("RadioButton2").w, measured("RadioButton2").h}},
      {"list", {6, 77, measured("Listbox").w, measured("Listbox").h}}},
     163,
     103},
    {"LoneButton",
     [](GLUI *g, auto &c) { c["button"] = g->add_button("Btn"); },
     {{"button", {testsupport::GLUI_LONE_BUTTON_X, 6, 100, 20}}},
     testsupport::GLUI_ONE_BUTTON_W,
     testsupport::GLUI_ONE_BUTTON_H},
    // Not the only column, the first is as wide as its widest control; a column made by
    // add_column is 6 wider, and centres its button in that.
    {"ButtonColumnButton",
     [](GLUI *g, auto &c) {
         c["first"] = g->add_button("One");
         c["column"] = new GLUI_Column(g, false);
         c["second"] = g->add_button("Two");
     },
     {{"first", {6, 6, 100, 20}}, {"column", {112, 6, 106, 20}}, {"second", {115, 6, 100, 20}}},
     224,
     32},
    // An edit text alone makes the lone column 136 wide; beside another column, 130.
    {"EditTextThenButton",
     [](GLUI *g, auto &c) {
         c["edit"] = g->add_edittext("Txt");
         c["button"] = g->add_button("Btn");
     },
     {{"edit", {6, 6, 130, 20}},
      {"button", {testsupport::GLUI_BUTTON_AFTER_EDITTEXT_X, 29, 100, 20}}},
     148,
     55},
    {"EditTextButtonColumnButton",
     [](GLUI *g, auto &c) {
         c["edit"] = g->add_edittext("Txt");
         c["first"] = g->add_button("One");
         c["column"] = new GLUI_Column(g, true);
         c["second"] = g->add_button("Two");
     },
     {{"first", {testsupport::GLUI_BUTTONS_ACROSS_COLUMN_X[0], 29, 100, 20}},
      {"column", {142, 6, 106, 43}},
      {"second", {testsupport::GLUI_BUTTONS_ACROSS_COLUMN_X[1], 6, 100, 20}}},
     254,
     55},
    // 6 between a control and a panel, 9 between two panels, each panel's button where GLUI's
    // was; the panels, 118 wide, make the column 124.
    {"PanelKinds",
     [](GLUI *g, auto &c) {
         c["button"] = g->add_button("Btn");
         GLUI_Panel *pe = g->add_panel("PE", GLUI_PANEL_EMBOSSED);
         c["pe"] = pe;
         c["peButton"] = g->add_button_to_panel(pe, "Btn");
         GLUI_Panel *pr = g->add_panel("PR", GLUI_PANEL_RAISED);
         c["pr"] = pr;
         c["prButton"] = g->add_button_to_panel(pr, "Btn");
         GLUI_Panel *pn = g->add_panel("PN", GLUI_PANEL_NONE);
         c["pn"] = pn;
         c["pnButton"] = g->add_button_to_panel(pn, "Btn");
     },
     {{"button", {18, 6, 100, 20}},
      {"pe", {9, 32, PE.w, PE.h}},
      {"peButton", {9 + PE_DX, 32 + PE_DY, 100, 20}},
      {"pr", {9, 32 + PE.h + 9, PR.w, PR.h}},
      {"prButton", {9 + PE_DX, 81 + PR_DY, 100, 20}},
      {"pn", {9, 81 + PR.h + 9, PN.w, PN.h}},
      {"pnButton", {9 + PE_DX, 122 + PN_DY, 100, 20}}},
     136,
     163},
    // Text widens a static text beyond its 100 pixels, and a button beyond its 100 by 16 more
    // than the label (robot_panel's "Reset Object Transform" stands centred at GLUI's place so).
    {"TextWidens",
     [](GLUI *g, auto &c) {
         c["text"] = g->add_statictext(LONG_TEXT);
         c["button"] = g->add_button("Reset Object Transform");
     },
     {{"text", {6, 6, LONG_TEXT_W, 13}},
      {"button", {6 + (LONG_TEXT_W + 6 - 146) / 2, 22, 146, 20}}},
     LONG_TEXT_W + 18,
     48},
    // set_w and set_h replace a control's own least size (what its label needs it keeps);
    // set_alignment moves it in its column, here 206 wide.
    {"SetSizesAndAlignment",
     [](GLUI *g, auto &c) {
         (c["wide"] = g->add_statictext("Wide"))->set_w(200);
         (c["narrow"] = g->add_button("Btn"))->set_w(50);
         (c["tall"] = g->add_button("Tall"))->set_h(30);
         (c["right"] = g->add_button("Right"))->set_alignment(GLUI_ALIGN_RIGHT);
         (c["left"] = g->add_button("Left"))->set_alignment(GLUI_ALIGN_LEFT);
         (c["centred"] = g->add_checkbox("Chk"))->set_alignment(GLUI_ALIGN_CENTER);
         (c["labelled"] = g->add_button("Reset Object Transform"))->set_w(50);
     },
     {{"wide", {6, 6, 200, 13}},
      {"narrow", {84, 22, 50, 20}},
      {"tall", {59, 45, 100, 30}},
      {"right", {112, 78, 100, 20}},
      {"left", {6, 101, 100, 20}},
      {"centred", {86, 124, 46, 13}},
      {"labelled", {36, 140, 146, 20}}},
     218,
     166},
    // set_w widens an edit text's box and an int spinner's; a narrower width still keeps the
    // label and the least box.
    {"SetWidthOfFields",
     [](GLUI *g, auto &c) {
         (c["edit"] = g->add_edittext("Txt"))->set_w(200);
         (c["spin"] = g->add_spinner("SpI", GLUI_SPINNER_INT))->set_w(200);
         (c["narrow"] = g->add_edittext("Txt"))->set_w(80);
     },
     {{"edit", {6, 6, 200, 20}}, {"spin", {6, 29, 200, 20}}, {"narrow", {6, 52, 105, 20}}},
     218,
     78},
    // robot_panel's panel, as GLUI lays it out: the rectangles that draw it as GLUI's picture
    // shows it, rollouts centred in the column and their controls 21 below their top.
    {"RobotPanel",
     [](GLUI *g, auto &c) {
         static float matrix[16], shift[2], speed = 1.0f;
         static int floor = 1, depth = 1;
         c["quit"] = g->add_button("Quit");
         c["gap1"] = g->add_statictext("");
         GLUI_Rollout *move = g->add_rollout("Move It!", 1);
         c["move"] = move;
         GLUI_Panel *pair = g->add_panel_to_panel(move, "", GLUI_PANEL_NONE);
         c["pair"] = pair;
         c["rotation"] = g->add_rotation_to_panel(pair, "Rotation", matrix);
         g->add_column_to_panel(pair, 0);
         c["translation"] =
             g->add_translation_to_panel(pair, "Translate XZ", GLUI_TRANSLATION_XY, shift);
         g->add_column_to_panel(pair, 0);
         c["reset"] = g->add_button_to_panel(move, "Reset Object Transform");
         c["gap2"] = g->add_statictext("");
         GLUI_Rollout *groove = g->add_rollout("Groove It!", 1);
         c["groove"] = groove;
         c["stop"] = g->add_button_to_panel(groove, "Stop");
         c["speed"] = g->add_spinner_to_panel(groove, "Speed", GLUI_SPINNER_FLOAT, &speed);
         c["floor"] = g->add_checkbox("Draw Floor", &floor);
         c["depth"] = g->add_checkbox("Use Depth Buffer", &depth);
     },
     {{"quit", {51, 6, 100, 20}},
      {"gap1", {6, 29, 100, 13}},
      {"move", {9, 45, 184, 136}},
      {"pair", {18, 69, 166, 80}},
      {"rotation", {24, 75, 50, 68}},
      {"translation", {83, 75, 80, 68}},
      {"reset", {28, 155, 146, 20}},
      {"gap2", {6, 184, 100, 13}},
      {"groove", {19, 200, 163, 70}},
      {"stop", {50, 221, 100, 20}},
      {"speed", {25, 244, 145, 20}},
      {"floor", {6, 273, 86, 13}},
      {"depth", {6, 289, 118, 13}}},
     202,
     308},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, EachControlAtGluisRectangleAndTheWindowSizedByThem) {
    const LayoutCase &c = GetParam();
    for (const bool ownWindow : {false, true}) {
        SCOPED_TRACE(ownWindow ? "in a window of its own" : "in a sub-window");
        Probe probe(c.build, ownWindow);
        for (const Placed &p : c.expected)
            EXPECT_EQ(layoutOf(probe[p.control]), p.layout) << p.control;
        // A sub-window on the left is as high as its parent.
        const std::pair<int, int> size{c.windowW,
                                       ownWindow ? c.windowH : testsupport::GLUI_MAIN_WINDOW_H};
        testsupport::pumpGlutEventsUntil([&] { return probe.windowSize() == size; });
        EXPECT_EQ(probe.windowSize(), size);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(layoutCases), caseName<LayoutCase>);

// ---------------------------------------------------------------------------------------------
// Where they draw

// The ink's bounding box inside r: x0, y0 of its first column and row (-1 without ink).
struct Ink {
    int x0 = -1, y0 = -1;
};
Ink inkIn(const Image &image, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isInk(image.at(x, y))) {
                if (ink.x0 < 0 || x < ink.x0)
                    ink.x0 = x;
                if (ink.y0 < 0)
                    ink.y0 = y;
            }
    return ink;
}

// The first and last x of the run of colour c on row y that holds x = at (-1, -1 if none).
std::pair<int, int> runAt(const Image &image, int y, int at, Rgb c) {
    if (image.at(at, y) != c)
        return {-1, -1};
    int from = at, to = at;
    while (from > 0 && image.at(from - 1, y) == c)
        --from;
    while (to + 1 < image.width && image.at(to + 1, y) == c)
        ++to;
    return {from, to};
}

class SeparatorTest : public ::testing::TestWithParam<testsupport::GluiSeparatorSpan> {};

// In a lone column as wide as the probe's (its widest control 6 narrower), the groove's two
// rows span what GLUI's did: from 5% to 95% of the column's width, rounded down.
TEST_P(SeparatorTest, GrooveSpansItsColumnAsGluisDid) {
    const testsupport::GluiSeparatorSpan span = GetParam();
    Probe probe([&](GLUI *g, auto &c) {
        g->add_statictext("")->set_w(span.columnWidth - 6);
        c["separator"] = new GLUI_Separator(g);
    });
    const GluiRect r = layoutOf(probe["separator"]);
    EXPECT_EQ(r, (GluiRect{6, 22, 100, 8}));
    const int mid = (span.from + span.to) / 2;
    const int grey = r.y + testsupport::GLUI_SEPARATOR_GREY_DY,
              white = r.y + testsupport::GLUI_SEPARATOR_WHITE_DY;
    const Image image = probe.grabWhen([&](const Image &im) { return im.at(mid, grey) == GREY; });
    EXPECT_EQ(runAt(image, grey, mid, GREY), std::make_pair(span.from, span.to));
    EXPECT_EQ(runAt(image, white, mid, WHITE), std::make_pair(span.from, span.to));
    EXPECT_EQ(image.at(mid, grey - 1), FACE);
    EXPECT_EQ(image.at(mid, white + 1), FACE);
}

INSTANTIATE_TEST_SUITE_P(ColumnWidths, SeparatorTest,
                         ::testing::ValuesIn(testsupport::GLUI_SEPARATOR_SPANS),
                         [](const auto &info) {
                             return "Column" + std::to_string(info.param.columnWidth);
                         });

// A column's bar stands just left of it, grey then white, a pixel inside its height; a column
// made without one has none.
TEST(ColumnTest, BarGreyThenWhiteLeftOfTheColumnOverItsHeight) {
    Probe probe([](GLUI *g, auto &c) {
        g->add_button("One");
        c["barred"] = new GLUI_Column(g, true);
        g->add_button("Two");
        c["bare"] = new GLUI_Column(g, false);
        g->add_button("Three");
    });
    const GluiRect barred = layoutOf(probe["barred"]), bare = layoutOf(probe["bare"]);
    const int grey = barred.x + testsupport::GLUI_COLUMN_BAR_GREY_X - measured("Column").x;
    const int white = barred.x + testsupport::GLUI_COLUMN_BAR_WHITE_X - measured("Column").x;
    const Image image =
        probe.grabWhen([&](const Image &im) { return im.at(grey, barred.y + 5) == GREY; });
    const int from = barred.y + testsupport::GLUI_COLUMN_BAR_FROM_Y - measured("Column").y;
    const int to = barred.y + barred.h - 1;
    for (int y = from; y <= to; ++y) {
        EXPECT_EQ(image.at(grey, y), GREY) << "y " << y;
        EXPECT_EQ(image.at(white, y), WHITE) << "y " << y;
    }
    EXPECT_EQ(image.at(grey, from - 1), FACE);
    EXPECT_EQ(image.at(grey, to + 1), FACE);
    EXPECT_EQ(image.at(bare.x - 2, from + 5), FACE);
    EXPECT_EQ(image.at(bare.x - 1, from + 5), FACE);
}

// The static text's glyphs, and the check box's box and label, start where GLUI's did.
TEST(LabelTest, StaticTextAndCheckBoxDrawWhereGluisDid) {
    Probe probe([](GLUI *g, auto &c) {
        c["text"] = g->add_statictext("Static");
        c["check"] = g->add_checkbox("Chk");
    });
    const GluiRect text = layoutOf(probe["text"]), check = layoutOf(probe["check"]);
    const Image image = probe.grabWhen([&](const Image &im) {
        return inkIn(im, text.x, text.y, text.x + text.w, text.y + text.h).x0 >= 0;
    });
    const Ink glyphs = inkIn(image, text.x, text.y, text.x + text.w, text.y + text.h);
    EXPECT_EQ(glyphs.x0, text.x + testsupport::GLUI_STATICTEXT_GLYPHS_DX);
    EXPECT_EQ(glyphs.y0, text.y + testsupport::GLUI_STATICTEXT_GLYPHS_DY);

    const int boxX = check.x + testsupport::GLUI_CHECKBOX_BOX_DX,
              boxY = check.y + testsupport::GLUI_CHECKBOX_BOX_DY;
    EXPECT_EQ(image.at(boxX, boxY), GREY) << "the box's top-left corner";
    EXPECT_EQ(image.at(boxX - 1, boxY - 1), FACE);
    EXPECT_EQ(image.at(boxX + testsupport::GLUI_CHECKBOX_BOX - 1,
                       boxY + testsupport::GLUI_CHECKBOX_BOX - 1),
              WHITE)
        << "the box's bottom-right corner";
    const int labelFrom = boxX + testsupport::GLUI_CHECKBOX_BOX;
    EXPECT_EQ(inkIn(image, labelFrom, check.y, check.x + check.w, check.y + check.h).x0,
              check.x + testsupport::GLUI_CHECKBOX_LABEL_DX);
}

// EMBOSSED: a groove whose top line is broken under the name; RAISED: light top and left,
// shadow bottom and right, no name; NONE: nothing but its controls.
TEST(PanelKindTest, EachKindDrawsAsGluisDid) {
    Probe probe([](GLUI *g, auto &c) {
        c["pe"] = g->add_panel("PE", GLUI_PANEL_EMBOSSED);
        g->add_button_to_panel(static_cast<GLUI_Panel *>(c["pe"]), "Btn");
        c["pr"] = g->add_panel("PR", GLUI_PANEL_RAISED);
        g->add_button_to_panel(static_cast<GLUI_Panel *>(c["pr"]), "Btn");
        c["pn"] = g->add_panel("PN", GLUI_PANEL_NONE);
        g->add_button_to_panel(static_cast<GLUI_Panel *>(c["pn"]), "Btn");
    });
    const GluiRect pe = layoutOf(probe["pe"]), pr = layoutOf(probe["pr"]),
                   pn = layoutOf(probe["pn"]);
    const int line = pe.y + testsupport::GLUI_PANEL_TOP_LINE_DY;
    const Image image =
        probe.grabWhen([&](const Image &im) { return im.at(pe.x + pe.w - 5, line) == GREY; });

    // The top line from the left corner to the name's gap, and on from after the name.
    const int nameX = pe.x + testsupport::GLUI_PANEL_NAME_DX;
    EXPECT_EQ(image.at(pe.x + 2, line), GREY);
    EXPECT_EQ(image.at(nameX - 2, line), FACE) << "the line is not broken under the name";
    EXPECT_EQ(image.at(pe.x + pe.w - 5, line), GREY);
    EXPECT_EQ(image.at(pe.x, pe.y + pe.h / 2), GREY) << "the left side";
    EXPECT_EQ(image.at(pe.x + pe.w / 2, pe.y + pe.h - 1), GREY) << "the bottom";
    EXPECT_EQ(image.at(pe.x + pe.w / 2, pe.y + pe.h), WHITE) << "the bottom's light line";
    EXPECT_EQ(inkIn(image, pe.x, pe.y - 3, pe.x + 40, line + 6).x0, nameX) << "the name";

    EXPECT_EQ(image.at(pr.x + pr.w / 2, pr.y), WHITE) << "the raised panel's top";
    EXPECT_EQ(image.at(pr.x, pr.y + pr.h / 2), WHITE) << "its left side";
    EXPECT_EQ(image.at(pr.x + pr.w / 2, pr.y + pr.h), GREY) << "its bottom";
    EXPECT_EQ(image.at(pr.x + pr.w, pr.y + pr.h / 2), GREY) << "its right side";
    EXPECT_EQ(inkIn(image, pr.x, pr.y - 3, pr.x + 40, pr.y + 6).x0, -1) << "its name is drawn";

    for (int x = pn.x - 1; x <= pn.x + pn.w + 1; ++x) {
        EXPECT_EQ(image.at(x, pn.y), FACE) << "the plain panel's top, x " << x;
        EXPECT_EQ(image.at(x, pn.y + pn.h), FACE) << "its bottom, x " << x;
    }
    EXPECT_EQ(inkIn(image, pn.x, pn.y - 3, pn.x + 40, pn.y + 6).x0, -1) << "its name is drawn";
}

// Disabled, a label is grey (102) over a light copy a pixel right and down, and a check box's
// dark outline 64; enabled again, they are as before.
TEST(DisabledLookTest, GreyTextWithALightShadowAndADimmerBox) {
    Probe probe([](GLUI *g, auto &c) {
        c["text"] = g->add_statictext("Static");
        c["check"] = g->add_checkbox("Chk");
        c["button"] = g->add_button("Btn");
    });
    const Rgb disabledText{testsupport::GLUI_DISABLED_TEXT, testsupport::GLUI_DISABLED_TEXT,
                           testsupport::GLUI_DISABLED_TEXT};
    const Rgb outline{testsupport::GLUI_DISABLED_OUTLINE, testsupport::GLUI_DISABLED_OUTLINE,
                      testsupport::GLUI_DISABLED_OUTLINE};
    const GluiRect text = layoutOf(probe["text"]), check = layoutOf(probe["check"]),
                   button = layoutOf(probe["button"]);
    const Image enabled = probe.grabWhen([&](const Image &im) {
        return inkIn(im, text.x, text.y, text.x + text.w, text.y + text.h).x0 >= 0;
    });
    for (const char *name : {"text", "check", "button"})
        probe[name]->disable();
    // Every inked pixel of the labels, now grey, with light at its lower right unless more
    // grey is there.
    auto greyed = [&](const Image &im, const GluiRect &r, int fromX) {
        int inked = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = fromX; x < r.x + r.w; ++x) {
                if (!isInk(enabled.at(x, y)))
                    continue;
                ++inked;
                if (im.at(x, y) != disabledText)
                    return false;
                const Rgb below = im.at(x + 1, y + 1);
                if (below != WHITE && below != disabledText)
                    return false;
            }
        return inked > 0;
    };
    const int checkLabel = check.x + testsupport::GLUI_CHECKBOX_LABEL_DX;
    const Image disabled = probe.grabWhen([&](const Image &im) {
        return greyed(im, text, text.x) && greyed(im, check, checkLabel) &&
               greyed(im, {button.x + 2, button.y + 2, button.w - 4, button.h - 4}, button.x + 2);
    });
    EXPECT_TRUE(greyed(disabled, text, text.x)) << "the static text";
    EXPECT_TRUE(greyed(disabled, check, checkLabel)) << "the check box's label";
    EXPECT_TRUE(
        greyed(disabled, {button.x + 2, button.y + 2, button.w - 4, button.h - 4}, button.x + 2))
        << "the button's label";
    const int boxX = check.x + testsupport::GLUI_CHECKBOX_BOX_DX,
              boxY = check.y + testsupport::GLUI_CHECKBOX_BOX_DY;
    EXPECT_EQ(disabled.at(boxX + 1, boxY + 5), outline) << "the box's dark outline";
    EXPECT_EQ(enabled.at(boxX + 1, boxY + 5), (Rgb{0, 0, 0}));

    for (const char *name : {"text", "check", "button"})
        probe[name]->enable();
    const Image again = probe.grabWhen([&](const Image &im) {
        return im.at(boxX + 1, boxY + 5) == enabled.at(boxX + 1, boxY + 5);
    });
    EXPECT_EQ(testsupport::countPixels(
                  again, [](Rgb c) { return c.r == testsupport::GLUI_DISABLED_TEXT; }, 0, 0,
                  button.x + button.w + 2, button.y + button.h + 2),
              0)
        << "grey left after enable()";
}

// Every kind inside a disabled panel is drawn as it is when disabled itself, greyed, and takes
// no click or key.
TEST(DisabledLookTest, InsideADisabledPanelEveryKindLooksDisabledAndTakesNothing) {
    static int ints = 3;
    static float floats = 1.5f, along = 0.0f,
                 turn[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static std::string typed = "abc";
    static int panelCalls = 0, markerCalls = 0;
    panelCalls = markerCalls = 0;
    const std::vector<std::string> kinds = {"text",       "check",     "button",      "edittext",
                                            "intspin",    "floatspin", "translation", "rotation",
                                            "radiogroup", "listbox"};
    Probe probe([](GLUI *g, auto &c) {
        const GLUI_CB cb(+[](int) { ++panelCalls; });
        GLUI_Panel *p = g->add_panel("P");
        c["panel"] = p;
        c["text"] = g->add_statictext_to_panel(p, "Static");
        c["check"] = g->add_checkbox_to_panel(p, "Chk", nullptr, 1, cb);
        c["button"] = g->add_button_to_panel(p, "Btn", 1, cb);
        c["edittext"] = g->add_edittext_to_panel(p, "Txt", typed, 1, cb);
        c["intspin"] = g->add_spinner_to_panel(p, "SpI", GLUI_SPINNER_INT, &ints, 1, cb);
        c["floatspin"] = g->add_spinner_to_panel(p, "SpF", GLUI_SPINNER_FLOAT, &floats, 1, cb);
        c["translation"] = g->add_translation_to_panel(p, "TrX", GLUI_TRANSLATION_X, &along, 1, cb);
        c["rotation"] = g->add_rotation_to_panel(p, "Rot", turn, 1, cb);
        GLUI_RadioGroup *group = g->add_radiogroup_to_panel(p, nullptr, 1, cb);
        c["radiogroup"] = group;
        g->add_radiobutton_to_group(group, "R0");
        g->add_radiobutton_to_group(group, "R1");
        GLUI_Listbox *list = g->add_listbox_to_panel(p, "Lst", nullptr, 1, cb);
        list->add_item(4, "Four");
        c["listbox"] = list;
        c["marker"] = g->add_button(
            "Marker", 2, +[](int) { ++markerCalls; });
    });
    // The control's rectangle and a pixel round it: a field's frame reaches that far.
    auto region = [&](const std::string &kind) {
        const GluiRect r = layoutOf(probe[kind]);
        return GluiRect{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    };
    auto greys = [&](const Image &im, const GluiRect &r) {
        return testsupport::countPixels(
            im, [](Rgb c) { return c.r == testsupport::GLUI_DISABLED_TEXT; }, r.x, r.y, r.x + r.w,
            r.y + r.h);
    };
    auto same = [](const Image &a, const Image &b, const GluiRect &r) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (a.at(x, y) != b.at(x, y))
                    return false;
        return true;
    };
    const Image enabled = probe.grabWhen([&](const Image &im) {
        return inkIn(im, region("text").x, region("text").y, region("text").x + 40,
                     region("text").y + 14)
                   .x0 >= 0;
    });
    // Drawn again once the static text, which greys either way, shows grey.
    auto greyed = [&] {
        return probe.grabWhen([&](const Image &im) { return greys(im, region("text")) > 0; });
    };
    for (const auto &kind : kinds)
        probe[kind]->disable();
    const Image each = greyed();
    for (const auto &kind : kinds)
        probe[kind]->enable();
    probe.grabWhen([&](const Image &im) { return greys(im, region("text")) == 0; });
    probe["panel"]->disable();
    const Image inPanel = greyed();
    for (const auto &kind : kinds) {
        // More grey than enabled (the ball has some of its own).
        EXPECT_GT(greys(each, region(kind)), greys(enabled, region(kind)))
            << kind << " not greyed when disabled";
        EXPECT_TRUE(same(each, inPanel, region(kind)))
            << kind << " in a disabled panel does not look as when disabled itself";
    }
    // Nor does any of them take a click, or the keys after it.
    for (const auto &kind : kinds) {
        const GluiRect r = layoutOf(probe[kind]);
        probe.x.click(probe.xWindow, r.x + r.w / 2, r.y + r.h / 2);
        probe.x.type("7");
        probe.x.key(XK_Return);
        probe.x.key(XK_space);
        probe.x.key(XK_Up);
    }
    const GluiRect marker = layoutOf(probe["marker"]);
    probe.x.click(probe.xWindow, marker.x + marker.w / 2, marker.y + marker.h / 2);
    ASSERT_TRUE(testsupport::pumpGlutEventsUntil([] { return markerCalls > 0; }));
    EXPECT_EQ(panelCalls, 0) << "a control in the disabled panel ran its callback";
    EXPECT_EQ(ints, 3);
    EXPECT_EQ(floats, 1.5f);
    EXPECT_EQ(typed, "abc");
}

} // namespace
