// Buttons, check boxes and rollouts of the toolkit, worked with real X pointer events.
#include "demo_panel.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using glui_testing::Rect;
using testsupport::Image;
using testsupport::Rgb;

namespace {

// Counts the pixels of r whose colour differs between a and b. The right and bottom edges are
// exclusive, and r must lie within both images, as nothing is clipped here.
int differentIn(const Image &a, const Image &b, const Rect &r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

// Globals, because the callback is a plain function and cannot capture a test's locals. They
// outlive a test, so a test that waits on received has to clear it first.
GLUI_Control *received = nullptr;
int receivedIn = 0;

// Notes the window that is current while the callback runs; asking for it after the pump returns
// could give another one.
void receive(GLUI_Control *control) {
    received = control;
    receivedIn = glutGetWindow();
}

} // namespace

TEST(ButtonTest, ClickRunsCallbackWithItsIdAndTheMainWindowCurrent) {
    DemoPanel demo;
    demo.click(demo.fire);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::FIRE) == 1; }));
    EXPECT_EQ(demo.lastCall(DemoPanel::FIRE).window, demo.mainWindow);
}

// A callback taking a GLUI_Control * is handed the control itself, in the main window.
TEST(ButtonTest, ControlCallbackReceivesItsControl) {
    received = nullptr;
    DemoPanel demo;
    GLUI_Button *who = demo.glui->add_button("Who", 42, receive);
    demo.click(who);
    ASSERT_TRUE(demo.pumpUntil([&] { return received != nullptr; }));
    EXPECT_EQ(received, static_cast<GLUI_Control *>(who));
    EXPECT_EQ(received->get_id(), 42);
    EXPECT_EQ(receivedIn, demo.mainWindow);
}

// Each press and its release reach the sub-window in one burst, before it could redraw.
TEST(ButtonTest, NoFastClickIsLost) {
    DemoPanel demo;
    // Nothing is pumped explicitly between the clicks, so all five may be queued before the
    // toolkit handles them. The count must then be exactly 5: neither merged nor doubled.
    for (int i = 0; i < 5; ++i)
        demo.click(demo.fire);
    demo.settle();
    EXPECT_EQ(demo.countCalls(DemoPanel::FIRE), 5);
}

// Held down, the button is drawn sunken in a dark frame two pixels thick, and its callback
// waits for the release.
TEST(ButtonTest, WhileHeldItIsSunkenInAThickDarkFrameAndRunsOnlyOnTheRelease) {
    DemoPanel demo;
    const Rect r = demo.rect(demo.fire);
    // Counts dark pixels in the two top and two bottom rows of the button. Two columns are left
    // out at each end, so the side edges and corners have no part in the sum.
    auto frameInk = [&](const Image &image) {
        int n = 0;
        for (int k = 0; k < 2; ++k)
            for (int x = r.x + 2; x < r.x + r.w - 2; ++x)
                n += isInk(image.at(x, r.y + k)) + isInk(image.at(x, r.y + r.h - 1 - k));
        return n;
    };
    // The largest sum frameInk can give: four rows of r.w - 4 pixels. A button 100 wide gives 384,
    // so held means all 384 dark and raised means fewer than 192.
    const int rows = 4 * (r.w - 4);
    // The button has to be on the screen before the raised frame is measured, since an empty
    // window would also have few dark pixels.
    ASSERT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), r) > 0; }));
    EXPECT_LT(frameInk(demo.grab()), rows / 2) << "raised, its top is light";
    demo.x.moveTo(demo.xWindow, r.centerX(), r.centerY());
    demo.x.press(1);
    EXPECT_TRUE(demo.pumpUntil([&] { return frameInk(demo.grab()) == rows; }))
        << "held, dark lines: " << frameInk(demo.grab()) << " of " << rows;
    // A callback wrongly run on the press needs time to show up; without this pumping the zero
    // below would prove little.
    demo.pumpWatchTicks(1);
    EXPECT_EQ(demo.countCalls(DemoPanel::FIRE), 0) << "the callback ran on the press";
    demo.x.release(1);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::FIRE) == 1; }));
    EXPECT_TRUE(demo.pumpUntil([&] { return frameInk(demo.grab()) < rows / 2; }));
}

TEST(ButtonTest, PressAndReleaseOutsideRunsNothing) {
    DemoPanel demo;
    Rect r = demo.rect(demo.fire);
    // The press lands in the middle of the button and the release 30 pixels below its bottom edge,
    // so the click is abandoned rather than missed.
    demo.x.drag(demo.xWindow, r.centerX(), r.centerY(), r.centerX(), r.y + r.h + 30);
    demo.settle();
    EXPECT_EQ(demo.countCalls(DemoPanel::FIRE), 0);
}

TEST(ButtonTest, SetNameChangesWhatIsDrawn) {
    DemoPanel demo;
    Rect r = demo.rect(demo.fire);
    ASSERT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), r) > 0; }));
    // Taken only once the button has ink. An earlier picture would make the first drawing count as
    // the change of name.
    const Image before = demo.grab();
    demo.fire->set_name("Cease");
    EXPECT_TRUE(demo.pumpUntil([&] { return differentIn(demo.grab(), before, r) > 10; }));
}

TEST(CheckboxTest, ClickTogglesItsVariableBeforeTheCallbackRuns) {
    DemoPanel demo;
    ASSERT_EQ(demo.armed, 1);
    demo.click(demo.armedBox);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::ARMED) == 1; }));
    EXPECT_EQ(demo.armed, 0);
    // The value noted with the call, not the one held now: it shows that the variable was already
    // 0 when the callback ran.
    EXPECT_EQ(demo.lastCall(DemoPanel::ARMED).armed, 0);
    EXPECT_EQ(demo.lastCall(DemoPanel::ARMED).window, demo.mainWindow);
    demo.click(demo.armedBox);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::ARMED) == 2; }));
    EXPECT_EQ(demo.armed, 1);
    EXPECT_EQ(demo.lastCall(DemoPanel::ARMED).armed, 1);
}

// The tick: more ink in the box, the square at the control's left end, while it is checked.
TEST(CheckboxTest, ItsBoxShowsATickWhileChecked) {
    DemoPanel demo;
    ASSERT_EQ(demo.armed, 1);
    const Rect r = demo.rect(demo.armedBox);
    const Rect box{r.x, r.y, std::min(r.w, r.h), r.h};
    int checked = 0;
    // The lambda also stores each count, so when the wait ends checked holds the ink of the
    // picture that ended it.
    ASSERT_TRUE(demo.pumpUntil([&] { return (checked = inkIn(demo.grab(), box)) > 0; }));
    demo.click(demo.armedBox);
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) < checked; }))
        << "the tick stayed once the box was cleared";
    const int cleared = inkIn(demo.grab(), box);
    demo.click(demo.armedBox);
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) > cleared; }))
        << "no tick came back when the box was checked again";
    // Two clicks must bring back the very same amount of ink, not just more than the cleared box
    // has.
    EXPECT_EQ(inkIn(demo.grab(), box), checked);
}

struct CheckValue {
    const char *name;
    int value;
};

// Lets a failing case be reported by its name.
std::ostream &operator<<(std::ostream &out, const CheckValue &c) {
    return out << c.name;
}

class CheckboxValueTest : public testing::TestWithParam<CheckValue> {};

// Set from code on a cleared box: ticked, kept as given, no callback; the next click clears it.
TEST_P(CheckboxValueTest, SetFromCodeIsTickedAndKeptAndTheNextClickGivesZero) {
    DemoPanel demo;
    const Rect r = demo.rect(demo.armedBox);
    const Rect box{r.x, r.y, std::min(r.w, r.h), r.h};
    // The variable starts at 1, so this click clears it. It also makes the callback count 1, which
    // is the baseline for the checks after set_int_val.
    demo.click(demo.armedBox);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::ARMED) == 1; }));
    ASSERT_EQ(demo.armed, 0);
    ASSERT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) > 0; }));
    const int cleared = inkIn(demo.grab(), box);

    demo.armedBox->set_int_val(GetParam().value);
    EXPECT_EQ(demo.armed, GetParam().value);
    EXPECT_EQ(demo.armedBox->get_int_val(), GetParam().value);
    EXPECT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), box) > cleared; }))
        << "no tick drawn";
    demo.settle();
    EXPECT_EQ(demo.countCalls(DemoPanel::ARMED), 1) << "set from code ran the callback";

    // Any value other than zero counts as checked, so a click takes 5 to 0, just as it does 1.
    demo.click(demo.armedBox);
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::ARMED) == 2; }));
    EXPECT_EQ(demo.armed, 0);
    EXPECT_EQ(demo.lastCall(DemoPanel::ARMED).armed, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, CheckboxValueTest,
                         testing::Values(CheckValue{"One", 1}, CheckValue{"Five", 5}),
                         caseName<CheckValue>);

TEST(CheckboxTest, AChangeRedrawsTheMainWindow) {
    DemoPanel demo;
    // Start-up drawing also raises sceneFrames, so the baseline is taken before the click and the
    // count has to pass it afterwards.
    const long before = DemoPanel::quietValue([&] { return demo.sceneFrames; });
    demo.click(demo.armedBox);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.sceneFrames > before; }));
}

TEST(RolloutTest, ClosedRolloutHidesItsControlsAndReopens) {
    DemoPanel demo;
    // Kept from while the rollout is open, because the place is still needed for pixels and a
    // click after the button is hidden.
    const Rect innerAt = demo.rect(demo.inner);
    ASSERT_TRUE(demo.pumpUntil([&] { return inkIn(demo.grab(), innerAt) > 0; }));

    demo.click(demo.tools, "title");
    // Both are needed: the control's state may change before the window is drawn again, and the
    // second part waits for its pixels to go.
    ASSERT_TRUE(demo.pumpUntil(
        [&] { return !demo.shown(demo.inner) && inkIn(demo.grab(), innerAt) == 0; }));
    EXPECT_FALSE(demo.shown(demo.turn));
    // Nothing is left to click where the button was.
    demo.x.click(demo.xWindow, innerAt.centerX(), innerAt.centerY());
    demo.settle();
    EXPECT_EQ(demo.countCalls(DemoPanel::INNER), 0);

    demo.click(demo.tools, "title");
    ASSERT_TRUE(demo.pumpUntil([&] { return demo.shown(demo.inner); }));
    demo.click(demo.inner);
    EXPECT_TRUE(demo.pumpUntil([&] { return demo.countCalls(DemoPanel::INNER) == 1; }));
}
