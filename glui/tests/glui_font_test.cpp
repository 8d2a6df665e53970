// The panel's text is GLUT's Helvetica 12 pixel for pixel, as freeglut draws it, in every GLUI
// window whatever the order the windows are made in: the glyphs are read back from freeglut
// once, in the program's first GLUI window, which may be a window of its own or a sub-window.
// Each order runs in a child process of its own, where that window is the first.
#include <GL/glui.h>
#include <GL/glui_testing.h>

#include <testsupport/testsupport.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using testsupport::Image;
using testsupport::Rgb;

namespace {

// Capitals' tops, ascenders, descenders and the digits' bottoms, as a panel shows them.
const char *const TEXT = "Segments: 8 Wireframe |gjpqy{}@";

// The panel's text: near black.
bool isPanelInk(Rgb c) {
    return c.r < 64 && c.g < 64 && c.b < 64;
}

// The ink of image within [x, x + w) x [y, y + h), cut to its bounding box: one string a row,
// '#' for ink. Empty if there is none.
std::vector<std::string> inkOf(const Image &image, int x, int y, int w, int h,
                               const std::function<bool(Rgb)> &isInk) {
    int left = x + w, right = x - 1, top = y + h, bottom = y - 1;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (isInk(image.at(px, py))) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    std::vector<std::string> rows;
    for (int py = top; py <= bottom; ++py) {
        std::string row;
        for (int px = left; px <= right; ++px)
            row += isInk(image.at(px, py)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::string show(const std::vector<std::string> &rows) {
    std::string out;
    for (const std::string &row : rows)
        out += row + "\n";
    return out;
}

// The text as freeglut draws it, in a plain GLUT window.
std::vector<std::string> freeglutInk() {
    const int w = 300, h = 30;
    const int window = testsupport::createGlutWindow(w, h, "freeglut text");
    glutDisplayFunc([] {});
    glutSetWindow(window);
    const Image image = testsupport::freeglutText(TEXT, w, h, 10, 10);
    glutDestroyWindow(window);
    glutMainLoopEvent();
    return inkOf(image, 0, 0, w, h, [](Rgb c) { return c.r >= 128; });
}

// A GLUI window holding one static text of TEXT, and where that text is on the screen.
struct TextWindow {
    GLUI *glui = nullptr;
    GLUI_StaticText *text = nullptr;
    Window xWindow = 0;
    bool docked = false; // a sub-window, drawn inside xWindow
};

// The text's ink in the window once it is want, or as last drawn (empty if never); a window
// may be grabbed while it still grows to its layout's size.
std::vector<std::string> shownInk(testsupport::XSession &x, const TextWindow &tw,
                                  const std::vector<std::string> &want) {
    glui_testing::Rect r;
    if (!glui_testing::control_rect(tw.text, &r)) {
        std::fprintf(stderr, "the static text is not shown\n");
        return {};
    }
    std::vector<std::string> ink;
    testsupport::pumpGlutEventsUntil([&] {
        if (glui_testing::frame_count(tw.glui) == 0 || !x.viewable(tw.xWindow))
            return false;
        const Image image = x.grab(tw.xWindow);
        if (image.empty())
            return false;
        // A sub-window's place in its parent, where the grab starts.
        int dx = 0, dy = 0;
        if (tw.docked) {
            const int previous = glutGetWindow();
            glutSetWindow(tw.glui->get_glut_window_id());
            dx = glutGet(GLUT_WINDOW_X);
            dy = glutGet(GLUT_WINDOW_Y);
            glutSetWindow(previous);
        }
        ink = inkOf(image, dx + r.x, dy + r.y - 2, r.w, r.h + 4, isPanelInk);
        return ink == want;
    });
    return ink;
}

TextWindow ownWindow(testsupport::XSession &x, int mainWindow) {
    TextWindow tw;
    tw.glui = GLUI_Master.create_glui("font own", 0, 20, 300);
    tw.text = tw.glui->add_statictext(TEXT);
    tw.glui->set_main_gfx_window(mainWindow);
    tw.xWindow = x.findWindow("font own").value_or(0);
    return tw;
}

TextWindow subWindow(Window xMain, int mainWindow, long side) {
    TextWindow tw;
    tw.glui = GLUI_Master.create_glui_subwindow(mainWindow, side);
    tw.text = tw.glui->add_statictext(TEXT);
    tw.glui->set_main_gfx_window(mainWindow);
    tw.xWindow = xMain;
    tw.docked = true;
    return tw;
}

// The first GLUI window: one of its own (side 0), or a sub-window on that side; the second is
// a left sub-window after one of its own, and one of its own after a sub-window.
struct OrderRow {
    const char *name;
    long firstSide;
};

void PrintTo(const OrderRow &row, std::ostream *os) {
    *os << row.name;
}

// The whole case, in the child: 0 if both windows show freeglut's text.
int bothWindowsShowFreeglutsText(const OrderRow &row) {
    testsupport::XSession x;
    const std::vector<std::string> want = freeglutInk();
    const int mainWindow = testsupport::createGlutWindow(500, 200, "font main");
    glutDisplayFunc([] {
        glClearColor(0.1f, 0.2f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
    });
    const Window xMain = x.findWindow("font main").value_or(0);
    // The first window has drawn, and so read freeglut's glyphs, before the second is made.
    const bool ownFirst = row.firstSide == 0;
    TextWindow first =
        ownFirst ? ownWindow(x, mainWindow) : subWindow(xMain, mainWindow, row.firstSide);
    if (!testsupport::pumpGlutEventsUntil(
            [&] { return glui_testing::frame_count(first.glui) > 0; })) {
        std::fprintf(stderr, "the first window never draws\n");
        return 1;
    }
    TextWindow second =
        ownFirst ? subWindow(xMain, mainWindow, GLUI_SUBWINDOW_LEFT) : ownWindow(x, mainWindow);
    int faults = 0;
    for (const TextWindow *tw : {&first, &second}) {
        const std::vector<std::string> got = shownInk(x, *tw, want);
        if (got != want) {
            std::fprintf(stderr, "%s window (%s) shows\n%swhere freeglut draws\n%s",
                         tw == &first ? "the first" : "the second",
                         tw->docked ? "a sub-window" : "a window of its own", show(got).c_str(),
                         show(want).c_str());
            ++faults;
        }
    }
    return faults ? 1 : 0;
}

class FontTest : public testing::TestWithParam<OrderRow> {};

// A window of its own and a top sub-window start lower than a glyph's cell, 12 pixels.
const OrderRow ORDERS[] = {{"WindowOfItsOwnFirst", 0},
                           {"LeftSubWindowFirst", GLUI_SUBWINDOW_LEFT},
                           {"TopSubWindowFirst", GLUI_SUBWINDOW_TOP}};

std::string orderName(const testing::TestParamInfo<OrderRow> &info) {
    return info.param.name;
}

} // namespace

TEST_P(FontTest, EveryWindowShowsFreeglutsHelvetica12) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const OrderRow &row = GetParam();
    EXPECT_EXIT(std::_Exit(bothWindowsShowFreeglutsText(row)), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Orders, FontTest, testing::ValuesIn(ORDERS), orderName);
