// End to end: robot_panel's panel looks as GLUI draws it. Its picture on the screen is
// compared with GLUI's own panel (tests/data/robot_panel_glui.png, robot_panel built against
// GLUI 2.37, a second after start): every text where GLUI puts it, pixel for pixel as freeglut
// draws GLUT_BITMAP_HELVETICA_12 (drawn here, by the test's own freeglut), and nearly every
// other pixel alike. Then text typed into the speed field: freeglut's glyphs, and the caret
// right after them.
#include "running_program.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::waitUntil;

constexpr int PANEL_WIDTH = 202, PANEL_HEIGHT = 600;
// Each channel within this many levels of GLUI's.
constexpr int TOLERANCE = 8;
// Of the panel's pixels, at least this share equal GLUI's.
constexpr double LEAST_EQUAL = 0.97;

const std::string REFERENCE = ROBOT_SOURCE_DIR "/tests/data/robot_panel_glui.png";

// Text is black, frames too; the panel's face, its light and shadow lines are far lighter.
bool isDark(Rgb c) {
    return c.r <= 64 && c.g <= 64 && c.b <= 64;
}

// Text as freeglut draws it: its inked pixels within their bounding box.
struct Ink {
    int w = 0, h = 0;
    std::vector<bool> on;
    bool at(int x, int y) const { return on[static_cast<size_t>(y * w + x)]; }
    int right() const { return w - 1; }
};

Ink drawnInk(const std::string &text) {
    constexpr int W = 256, H = 32, PEN_X = 4, PEN_Y = 10;
    const Image drawn = testsupport::freeglutText(text, W, H, PEN_X, PEN_Y);
    auto inked = [&](int x, int y) { return drawn.at(x, y).r >= 128; };
    int left = W, right = -1, top = H, bottom = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (inked(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Ink ink;
    if (right < left)
        return ink;
    ink.w = right - left + 1;
    ink.h = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ink.on.push_back(inked(x, y));
    return ink;
}

// What a text is looked for in: everywhere, or all but one column of the picture (where a
// caret stands) and the right side of the ring round the text's box (where it may stand).
struct Look {
    bool ringRight = true;
    int skipColumn = -1;
};

// freeglut's ink of every text the tests look for, drawn before the program starts, in a
// window of the test's own that is gone by then: opened later, it would take the keyboard from
// the program's window (a window manager gives a new window the focus), and could cover it.
std::map<std::string, Ink> &inks() {
    static std::map<std::string, Ink> all;
    return all;
}

void drawInks(const std::vector<std::string> &texts) {
    const int glutWindow = testsupport::createGlutWindow(256, 32, "freeglut's text");
    for (const std::string &text : texts)
        inks()[text] = drawnInk(text);
    glutDestroyWindow(glutWindow);
    glutMainLoopEvent(); // where freeglut destroys it
}

const Ink &freeglutInk(const std::string &text) {
    static const Ink none;
    const auto found = inks().find(text);
    EXPECT_NE(found, inks().end()) << "\"" << text << "\" was not drawn before the program started";
    return found == inks().end() ? none : found->second;
}

// Pixels that differ from the ink with its box's top-left corner at (x, y): dark where there
// is no ink, or not dark where there is, in the box and in the one-pixel ring around it.
int wrongPixels(const Image &image, const Ink &ink, int x, int y, const Look &look = Look()) {
    int wrong = 0;
    for (int dy = -1; dy <= ink.h; ++dy)
        for (int dx = -1; dx <= (look.ringRight ? ink.w : ink.w - 1); ++dx) {
            const int px = x + dx, py = y + dy;
            if (px == look.skipColumn)
                continue;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
                ++wrong;
                continue;
            }
            const bool inside = dx >= 0 && dy >= 0 && dx < ink.w && dy < ink.h;
            wrong += isDark(image.at(px, py)) != (inside && ink.at(dx, dy));
        }
    return wrong;
}

struct Placed {
    int x = 0, y = 0, wrong = -1; // wrong < 0: not searched
};

// The place within reach of (x, y) where the ink fits best.
Placed bestPlace(const Image &image, const Ink &ink, int x, int y, int reach,
                 const Look &look = Look()) {
    Placed best;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int wrong = wrongPixels(image, ink, x + dx, y + dy, look);
            if (best.wrong < 0 || wrong < best.wrong)
                best = Placed{x + dx, y + dy, wrong};
        }
    return best;
}

// What the test types into the speed field.
const char *const TYPED = "2.25";

// Where each text stands in GLUI's panel: the top-left corner of its dark pixels.
struct PlacedText {
    const char *text;
    int x, y;
};

const PlacedText GLUI_TEXTS[] = {
    {"Quit", 90, 11},
    {"Move It!", 23, 51},
    {"Rotation", 28, 131},
    {"Translate XZ", 87, 131},
    {"Reset Object Transform", 37, 160},
    {"Groove It!", 33, 206},
    {"Stop", 88, 226},
    {"Speed", 42, 249},
    {"1.0", 86, 249},
    {"Draw Floor", 25, 275},
    {"Use Depth Buffer", 25, 291},
};

// Whether the text shows at its place in the picture, within a pixel, and if not, a message
// that says where it fits best.
testing::AssertionResult showsAt(const Image &image, const std::string &text, int x, int y) {
    const Ink ink = freeglutInk(text);
    if (ink.w == 0)
        return testing::AssertionFailure() << "freeglut drew nothing for \"" << text << '"';
    const Placed near = bestPlace(image, ink, x, y, 1);
    if (near.wrong == 0)
        return testing::AssertionSuccess();
    const Placed far = bestPlace(image, ink, x, y, 12);
    auto result = testing::AssertionFailure();
    result << '"' << text << "\" is not drawn as freeglut draws it within 1 pixel of (" << x << ", "
           << y << "): at best " << near.wrong << " pixels of its " << ink.w << "x" << ink.h
           << " box and the ring around it differ there";
    if (far.wrong == 0)
        result << "; it stands at (" << far.x << ", " << far.y << ")";
    return result;
}

// The panel's pixels that equal the reference's, and where the others lie.
testsupport::Likeness compare(const Image &panel, const Image &reference) {
    return testsupport::compareWithReference(panel, reference, TOLERANCE);
}

class PanelLookTest : public RunningProgramTest {
  protected:
    void SetUp() override {
        std::vector<std::string> texts{TYPED};
        for (const PlacedText &t : GLUI_TEXTS)
            texts.push_back(t.text);
        drawInks(texts);
        layoutFile = uniqueTempPath("panel_look_layout");
        ASSERT_NO_FATAL_FAILURE(launch(ROBOT_PANEL_EXE, {{"GLUI_DUMP_LAYOUT", layoutFile}}));
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        std::remove(layoutFile.c_str());
    }

    // The panel once every text shows at GLUI's place, or at the deadline, whatever it shows
    // then: under Wine a frame reaches the screen some time after it is drawn.
    Image settledPanel() {
        Image panel;
        waitUntil(
            [&] {
                panel = grab().crop(0, 0, PANEL_WIDTH, PANEL_HEIGHT);
                return std::all_of(
                    std::begin(GLUI_TEXTS), std::end(GLUI_TEXTS),
                    [&](const PlacedText &t) { return showsAt(panel, t.text, t.x, t.y); });
            },
            20s);
        return panel;
    }

    // Keeps the picture for whoever looks into a failure.
    std::string keep(const Image &panel, const char *stem) {
        const std::string path = uniqueTempPath(stem) + ".png";
        return panel.writePng(path) ? path : "(not written)";
    }

    // Tells this project's toolkit from another GLUI (onOwnToolkit).
    std::string layoutFile;
};

TEST_F(PanelLookTest, EveryTextIsFreegluts12PointHelveticaAtGluisPlace) {
    const Image panel = settledPanel();
    for (const PlacedText &t : GLUI_TEXTS)
        EXPECT_TRUE(showsAt(panel, t.text, t.x, t.y));
    if (HasFailure())
        ADD_FAILURE() << "the panel as it showed: " << keep(panel, "panel_look_texts");
}

TEST_F(PanelLookTest, NearlyEveryPixelEqualsGluisPanel) {
    const Image reference = Image::readPng(REFERENCE);
    ASSERT_FALSE(reference.empty()) << "cannot read " << REFERENCE;
    ASSERT_GE(reference.width, PANEL_WIDTH);
    ASSERT_GE(reference.height, PANEL_HEIGHT);
    Image panel = settledPanel();
    testsupport::Likeness c = compare(panel, reference);
    // A frame caught half copied (Wine) would count as different: the best of a few seconds.
    waitUntil(
        [&] {
            const Image again = grab().crop(0, 0, PANEL_WIDTH, PANEL_HEIGHT);
            const testsupport::Likeness next = compare(again, reference);
            if (next.equal > c.equal) {
                c = next;
                panel = again;
            }
            return c.share() >= LEAST_EQUAL;
        },
        5s);
    char share[16];
    std::snprintf(share, sizeof share, "%.2f%%", 100.0 * c.share());
    EXPECT_GE(c.share(), LEAST_EQUAL)
        << share << " of the panel's pixels equal GLUI's (each channel within " << TOLERANCE
        << " levels); the others:" << c.differences
        << "\nthe panel as it showed: " << keep(panel, "panel_look_pixels");
    std::printf("the panel equals GLUI's in %s of its pixels\n", share);
}

// The field's text box in GLUI's panel: the white inside its frame.
constexpr int FIELD_LEFT = 82, FIELD_TOP = 247, FIELD_RIGHT = 152, FIELD_BOTTOM = 262;

// The caret: the columns of the field with more dark pixels than any glyph of a number is high.
std::vector<int> caretColumns(const Image &panel) {
    constexpr int NUMBER_HEIGHT = 9;
    std::vector<int> columns;
    for (int px = FIELD_LEFT; px <= FIELD_RIGHT; ++px)
        if (testsupport::countPixels(panel, isDark, px, FIELD_TOP, px + 1, FIELD_BOTTOM + 1) >
            NUMBER_HEIGHT)
            columns.push_back(px);
    return columns;
}

TEST_F(PanelLookTest, TextTypedIntoSpeedIsFreegluts12PointHelveticaWithTheCaretAfterIt) {
    // The click that selects the field's text, so that typing replaces it, is this toolkit's
    // way: GLUI's field puts the caret where it is clicked, and the typed text lands inside the
    // old one. What is checked here is the toolkit's field, not the program's drawing.
    if (!onOwnToolkit(layoutFile))
        GTEST_SKIP() << "robot_panel is built against an installed GLUI, which writes no layout "
                        "file (GLUI_DUMP_LAYOUT): it is not this project's toolkit, whose field "
                        "this case checks";
    const PlacedText &value = GLUI_TEXTS[8];
    ASSERT_STREQ(value.text, "1.0");
    ASSERT_TRUE(showsAt(settledPanel(), value.text, value.x, value.y));
    // A click selects the whole text, so typing replaces it; with no Return the field keeps
    // the keys and shows its caret. The keys are typed as a user types them: into the window
    // that has the keyboard (a window manager gives it to a new window some time after it
    // shows, and the panel takes it from there as the pointer comes), once the field shows its
    // caret.
    ASSERT_TRUE(waitUntil([&] { return x.keyboardReaches(window); }))
        << "the window never got the keyboard";
    const int fieldX = (FIELD_LEFT + FIELD_RIGHT) / 2, fieldY = (FIELD_TOP + FIELD_BOTTOM) / 2;
    x.moveTo(window, fieldX, fieldY);
    const long arrived = frameTicks();
    ASSERT_TRUE(whileTicking([&] { return frameTicks() >= arrived + 3; }, 100));
    x.click(window, fieldX, fieldY);
    ASSERT_TRUE(waitUntil([&] {
        return caretColumns(grab().crop(0, 0, PANEL_WIDTH, PANEL_HEIGHT)).size() == 1;
    })) << "the field shows no caret after a click on it";
    const std::string typed = TYPED;
    x.type(typed);
    const Ink ink = freeglutInk(typed);
    Image panel;
    Placed text;
    std::vector<int> caret;
    // The text is looked for without the caret's column, wherever the caret stands.
    waitUntil([&] {
        panel = grab().crop(0, 0, PANEL_WIDTH, PANEL_HEIGHT);
        caret = caretColumns(panel);
        text = bestPlace(panel, ink, value.x, value.y, 1,
                         Look{false, caret.size() == 1 ? caret[0] : -1});
        return text.wrong == 0 && caret.size() == 1;
    });
    ASSERT_EQ(caret.size(), 1u) << "the field shows no caret, or more than one column of it; "
                                << "the panel: " << keep(panel, "panel_look_caret");
    const int textRight = text.x + ink.right();
    EXPECT_GT(caret[0], textRight)
        << "the caret stands inside the text, " << textRight - caret[0]
        << " pixels left of its right end; the panel: " << keep(panel, "panel_look_caret");
    EXPECT_LE(caret[0], textRight + 3)
        << "the caret stands " << caret[0] - textRight << " pixels right of the text";
    EXPECT_EQ(text.wrong, 0) << '"' << typed << "\" does not show as freeglut draws it within 1 "
                             << "pixel of (" << value.x << ", " << value.y
                             << "); the panel: " << keep(panel, "panel_look_typed");
}

} // namespace
