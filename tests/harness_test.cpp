// Tests of the test harness itself: if these fail, no other test result can be trusted.
#include "testsupport/testsupport.h"
#include "testsupport/timer_log.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::XSession;

namespace {

// Exercises the helpers that other tests build on: private X servers, child processes, polling,
// pictures, timer records and the screenshot tool. Plain tests start a server or child and compare
// its state, and where lifetime matters they look once more with processExists after the owning
// object has gone. The GlutWindow tests run both ends in one process: session sends input or
// requests through the X server, GLUT's callbacks append a line of text to the static events list,
// and seen() pumps GLUT until the expected line turns up. Without that pumping no callback runs,
// so such tests wait through the pump helpers rather than by sleeping.
bool processExists(pid_t pid) {
    // Signal 0 delivers nothing and only asks about the pid. ESRCH alone means that it is gone:
    // EPERM, for one, comes from a live process of another user. A child that has ended but was
    // not waited for still counts as existing, so a false here shows that it was reaped too.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

TEST(Xvfb, TestProcessRunsOnItsOwnServer) {
    const char *display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display, testsupport::privateDisplay());
    EXPECT_EQ(std::getenv("XAUTHORITY"), nullptr);
    XSession session; // connects to privateDisplay()
}

// Two suites at once on one machine must not share a file: each test process writes into a
// fresh folder of its own, which the programs and scripts it starts take as their TMPDIR too.
TEST(RunFolder, EveryTestProcessWritesIntoAFreshFolderOfItsOwn) {
    const std::string folder = testing::TempDir();
    EXPECT_NE(folder, "/tmp/") << "the tests write into the shared temporary folder itself";
    EXPECT_NE(folder.find("/robot-test."), std::string::npos)
        << folder << " is not a folder made for this test process";
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    const char *tmpdir = std::getenv("TMPDIR");
    ASSERT_NE(tmpdir, nullptr) << "the programs the tests start have no TMPDIR of the tests'";
    // TMPDIR carries no slash at its end while TempDir() does, so one is added before the two are
    // compared.
    EXPECT_EQ(std::string(tmpdir) + "/", folder)
        << "the programs the tests start write elsewhere than the tests";
}

TEST(Xvfb, TwoServersGetDifferentDisplaysAndStopWithTheirObjects) {
    pid_t pids[2];
    {
        testsupport::Xvfb a, b;
        EXPECT_NE(a.display(), b.display());
        EXPECT_NE(a.display(), testsupport::privateDisplay());
        // Declared after the servers and so destroyed before them: the sessions end while the
        // servers they talk to still exist.
        XSession onA(a.display()), onB(b.display());
        EXPECT_NE(onA.dpy(), nullptr);
        EXPECT_NE(onB.dpy(), nullptr);
        // The pids are copied out because the objects that know them are gone by the time the
        // checks below the block run.
        pids[0] = a.pid();
        pids[1] = b.pid();
    }
    EXPECT_FALSE(processExists(pids[0]));
    EXPECT_FALSE(processExists(pids[1]));
}

TEST(Xvfb, ScreenSizeIsTheOneAskedFor) {
    // Width, height and colour depth; the checks below cover the first two.
    testsupport::Xvfb small("640x480x24");
    XSession session(small.display());
    const Window root = session.root();
    EXPECT_EQ(session.geometry(root).width, 640);
    EXPECT_EQ(session.geometry(root).height, 480);
}

TEST(WaitUntil, ReturnsTrueAsSoonAsThePredicateHolds) {
    int calls = 0;
    // The predicate turns true on its third call. A count of exactly 3 shows that polling stops
    // there and does not ask again to confirm; the 10 s are just a ceiling.
    EXPECT_TRUE(testsupport::waitUntil([&] { return ++calls == 3; }, 10s, 1ms));
    EXPECT_EQ(calls, 3);
}

TEST(WaitUntil, GivesUpAfterTheTimeoutAndLooksOnceMoreAtTheDeadline) {
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    // The count never goes below zero, so this can end only by the timeout. At least two calls are
    // asked for, the first look and the one at the deadline, and no exact number, since a busy
    // machine may stretch the 30 ms pauses.
    EXPECT_FALSE(testsupport::waitUntil([&] { return ++calls < 0; }, 100ms, 30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_GE(calls, 2);
}

// A shell script with the number that waitExit() must give for it and the words that howItEnded()
// must give. Both are needed, because the number alone cannot tell a signal from an ordinary exit.
struct ShellCase {
    const char *script;
    int status;
    const char *ended;
};

// GoogleTest prints the parameter through this, so a failure names the script instead of showing
// the struct's bytes.
std::ostream &operator<<(std::ostream &out, const ShellCase &c) {
    return out << c.script;
}

class ChildExit : public testing::TestWithParam<ShellCase> {};

TEST_P(ChildExit, ReportsExitStatusOr128PlusSignalAndWhichOfTheTwo) {
    ChildProcess child = ChildProcess::start("/bin/sh", {"-c", GetParam().script});
    EXPECT_EQ(child.howItEnded(), "still running");
    EXPECT_EQ(child.waitExit(10s), GetParam().status) << child.output();
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.howItEnded(), GetParam().ended);
    // A moved child still tells.
    const ChildProcess moved = std::move(child);
    EXPECT_EQ(moved.howItEnded(), GetParam().ended);
}

// $$ is the shell's own pid, so the shell itself dies of the signal. SIGTERM is 15 and gives 143,
// SIGSEGV is 11 and gives 139. SIGHUP is 1 and gives 129, just as "exit 129" does: only the text
// keeps those two apart.
INSTANTIATE_TEST_SUITE_P(
    Harness, ChildExit,
    testing::Values(ShellCase{"exit 0", 0, "exited with status 0"},
                    ShellCase{"exit 3", 3, "exited with status 3"},
                    ShellCase{"kill -TERM $$", 128 + SIGTERM, "killed by SIGTERM"},
                    ShellCase{"kill -SEGV $$", 128 + SIGSEGV, "killed by SIGSEGV"},
                    // The same number either way.
                    ShellCase{"exit 129", 129, "exited with status 129"},
                    ShellCase{"kill -HUP $$", 128 + SIGHUP, "killed by SIGHUP"}));

TEST(ChildProcess, CapturesStdoutAndStderrTogether) {
    // The two echoes run one after the other in the same shell, which fixes the order expected in
    // the joint output.
    ChildProcess child = ChildProcess::start("/bin/sh", {"-c", "echo to-out; echo to-err >&2"});
    ASSERT_EQ(child.waitExit(10s), 0);
    EXPECT_EQ(child.output(), "to-out\nto-err\n");
}

TEST(ChildProcess, AddsReplacesAndRemovesEnvironmentEntries) {
    setenv("HARNESS_KEEP", "kept", 1);
    setenv("HARNESS_DROP", "dropped", 1);
    // The map adds or replaces entries and the last list removes them, for the child alone.
    // ${HARNESS_DROP-unset} prints "unset" only if the variable does not exist at all; an empty
    // value would print as nothing and fail. HARNESS_KEEP is in neither list and shows that other
    // entries are inherited.
    ChildProcess child = ChildProcess::start(
        "/bin/sh", {"-c", "echo \"$HARNESS_KEEP ${HARNESS_DROP-unset} $HARNESS_NEW $DISPLAY\""},
        {{"HARNESS_NEW", "new"}, {"DISPLAY", ":99"}}, {"HARNESS_DROP"});
    ASSERT_EQ(child.waitExit(10s), 0);
    EXPECT_EQ(child.output(), "kept unset new :99\n");
}

TEST(ChildProcess, MissingProgramExitsWith127) {
    // start() is expected to return normally even here: the failure shows up as the shell's status
    // for a command not found, with the path in the child's output.
    ChildProcess child = ChildProcess::start("/nonexistent/program");
    EXPECT_EQ(child.waitExit(10s), 127);
    EXPECT_NE(child.output().find("/nonexistent/program"), std::string::npos);
}

TEST(ChildProcess, WaitTimesOutOnARunningChildWhichTerminateThenEnds) {
    ChildProcess child = ChildProcess::start("sleep", {"30"});
    EXPECT_EQ(child.waitExit(50ms), std::nullopt);
    EXPECT_TRUE(child.running());
    child.terminate();
    EXPECT_EQ(child.waitExit(10s), 128 + SIGTERM);
    // The system hands out a child's exit status once, and the wait above has collected it. This
    // second call must therefore answer from what was kept, even with no time to wait.
    EXPECT_EQ(child.waitExit(0ms), 128 + SIGTERM);
}

TEST(ChildProcess, DestructorKillsAndMoveKeepsOwnership) {
    pid_t pid;
    {
        ChildProcess first = ChildProcess::start("sleep", {"30"});
        pid = first.pid();
        // Both objects are destroyed at the end of the block, but only the new owner may still act
        // on the pid; the check inside the block shows that the move itself did not end the child.
        ChildProcess second = std::move(first);
        EXPECT_EQ(second.pid(), pid);
        EXPECT_TRUE(second.running());
    }
    // The sleep had most of its 30 seconds left, so a missing process means that the destructor
    // ended it, and reaped it as well.
    EXPECT_FALSE(processExists(pid));
}

namespace {

// Pixels are stored row by row, three bytes to a pixel with no padding between rows: filled(4, 3,
// ...) holds 36 bytes.
Image filled(int width, int height, Rgb colour) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgb.insert(image.rgb.end(), {colour.r, colour.g, colour.b});
    return image;
}

const Rgb red{255, 0, 0}, blue{0, 0, 255};

} // namespace

TEST(Image, CountPixelsUsesHalfOpenRectanglesClippedToTheImage) {
    Image image = filled(4, 3, blue);
    const auto isBlue = [](Rgb c) { return c == blue; };
    EXPECT_EQ(testsupport::countPixels(image, isBlue), 12);
    // The right and bottom edges are left out: columns 1 and 2 of row 1, so 2 pixels. With the
    // edges included it would be 6.
    EXPECT_EQ(testsupport::countPixels(image, isBlue, 1, 1, 3, 2), 2);
    EXPECT_EQ(testsupport::countPixels(image, isBlue, -5, -5, 100, 100), 12);
    // Without a right and bottom edge the rectangle runs to the image's own: columns 2 and 3 of
    // three rows, so 6.
    EXPECT_EQ(testsupport::countPixels(image, isBlue, 2, 0), 6);
    // x = 4 is one past the last column. Unchecked arithmetic would quietly give the first pixel
    // of the next row.
    EXPECT_THROW(image.at(4, 0), std::out_of_range);
}

TEST(Image, CountDifferentHonoursToleranceAndRefusesOtherSizes) {
    Image a = filled(2, 2, Rgb{100, 100, 100});
    Image b = a;
    b.rgb[0] = 103; // pixel (0, 0) red channel
    EXPECT_EQ(testsupport::countDifferent(a, b), 1);
    // The tolerance is inclusive: 103 against 100 differs by 3, which counts with the default
    // tolerance but not with 3.
    EXPECT_EQ(testsupport::countDifferent(a, b, 3), 0);
    EXPECT_THROW(testsupport::countDifferent(a, filled(2, 3, red)), std::invalid_argument);
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image image = filled(3, 2, red);
    // The pixel's number is 1 * 3 + 1 = 4, its bytes start at 12, and + 2 picks blue. One odd
    // pixel in a red picture makes swapped channels or shifted rows visible.
    image.rgb[3 * 4 + 2] = 77; // pixel (1, 1)
    const std::string path = testing::TempDir() + "harness_roundtrip.png";
    ASSERT_TRUE(image.writePng(path));
    int width, height, channels;
    // The last argument asks for three channels whatever the file holds, so that the bytes line up
    // with image.rgb.
    unsigned char *data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(std::vector<uint8_t>(data, data + width * height * 3), image.rgb);
    stbi_image_free(data);
    std::remove(path.c_str());
    EXPECT_FALSE(Image{}.writePng(path));
}

// An in-process GLUT window that records what GLUT delivers to it, to check that the
// session's XTest input really arrives.
class GlutWindow : public testing::Test {
  protected:
    static constexpr int width = 200, height = 150, left = 40, top = 30;
    // Static because GLUT takes plain function pointers: the callbacks are lambdas without
    // captures and cannot reach the fixture object. SetUp empties this list for each test, whereas
    // clearColour keeps its last value, so a test that depends on the colour sets it first.
    static inline std::vector<std::string> events;
    static inline Rgb clearColour{0, 0, 0};

    // The order matters: the callbacks are registered before any events are pumped, and the window
    // must be viewable before it is moved. A failed ASSERT here keeps the test body from running,
    // which is why the tests may use *found unchecked.
    void SetUp() override {
        events.clear();
        title =
            "harness " + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
        window = testsupport::createGlutWindow(width, height, title.c_str());
        glutDisplayFunc([] {
            glClearColor(clearColour.r / 255.0f, clearColour.g / 255.0f, clearColour.b / 255.0f,
                         1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glutSwapBuffers();
        });
        // The text written here is what the tests search for, such as "down 0 10,20"; a change to
        // the format has to be made in both places.
        glutMouseFunc([](int button, int state, int x, int y) {
            events.push_back((state == GLUT_DOWN ? "down " : "up ") + std::to_string(button) + " " +
                             std::to_string(x) + "," + std::to_string(y));
        });
        glutMotionFunc([](int x, int y) {
            events.push_back("drag " + std::to_string(x) + "," + std::to_string(y));
        });
        glutKeyboardFunc(
            [](unsigned char key, int, int) { events.push_back(std::string("key ") + char(key)); });
        glutReshapeFunc([](int w, int h) {
            glViewport(0, 0, w, h);
            events.push_back("reshape " + std::to_string(w) + "x" + std::to_string(h));
        });
        glutCloseFunc([] { events.push_back("close"); });
        found = session.findWindow(title);
        ASSERT_TRUE(found) << "no window titled " << title;
        ASSERT_TRUE(testsupport::pumpGlutEventsUntil([&] { return session.viewable(*found); }));
        // Away from the root's origin, so that window and root coordinates differ.
        glutPositionWindow(left, top);
        // A move is only a request. Waiting until the server reports the new place keeps later
        // input from being aimed at the old one.
        ASSERT_TRUE(testsupport::pumpGlutEventsUntil([&] {
            const XSession::Geometry g = session.geometry(*found);
            return g.x == left && g.y == top;
        }));
    }
    void TearDown() override {
        // A window may already be gone: a test that destroys it sets window to 0, and after a
        // close from outside GLUT's current window is no longer this one. Destroying it a second
        // time would be an error in GLUT.
        if (window && glutGetWindow() == window)
            glutDestroyWindow(window);
        testsupport::pumpGlutEvents(20ms);
    }

    // Searches all that was recorded since SetUp and removes nothing, so it proves neither the
    // order of events nor that one came twice. An event that is already there counts at once.
    bool seen(const std::string &event) {
        return testsupport::pumpGlutEventsUntil(
            [&] { return std::find(events.begin(), events.end(), event) != events.end(); });
    }

    XSession session;
    std::string title;
    int window = 0;
    std::optional<Window> found;
};

// A timer's callback that arms one more, with the next value, until it has run three times.
std::vector<int> timerValues;
void chainedTimer(int value) {
    timerValues.push_back(value);
    // The value is recorded before the size is looked at, so the third call finds three entries
    // and arms nothing more: starting from 41 the values are 41, 42, 43.
    if (timerValues.size() < 3)
        glutTimerFunc(5, chainedTimer, value + 1);
}

TEST_F(GlutWindow, TimerRecordKeepsEachCallAndPassesItOnToGlut) {
    // The record covers the whole process and may hold timers of earlier tests; the first entries,
    // up to this count, are cut off below.
    const auto before = testsupport::timerCalls().size();
    glutTimerFunc(20, chainedTimer, 41);
    ASSERT_TRUE(testsupport::pumpGlutEventsUntil([] { return timerValues.size() == 3; }));
    EXPECT_EQ(timerValues, (std::vector<int>{41, 42, 43})) << "the callbacks got other values";
    auto calls = testsupport::timerCalls();
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(calls.size(), 3u) << testsupport::describeTimerCalls(calls);
    const unsigned delays[] = {20, 5, 5};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].ms, delays[i]);
        EXPECT_EQ(calls[i].callback, &chainedTimer);
        EXPECT_EQ(calls[i].value, 41 + static_cast<int>(i));
        // armedBy is the id of the call whose callback was running when the timer was armed, or 0
        // outside any callback. The test arms the first timer itself; each later one comes from
        // the call before it.
        EXPECT_EQ(calls[i].armedBy, i == 0 ? 0 : calls[i - 1].id);
        EXPECT_TRUE(calls[i].fired);
    }
}

TEST(TimerLog, ReadsCallsAndFiringsButNotALineStillBeingWritten) {
    const std::string path = ::testing::TempDir() + "timer_log." + std::to_string(getpid());
    // The fields are id, delay, callback, value and armedBy, so the second line is call 2, armed
    // by call 1 for 100 ms. "3 10" has no line end and must be left out rather than read as a
    // third call. The unnamed stream closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(path) << "1 250 0x10 1 0\n2 100 0x10 1 1\nfired 1\n3 10";
    const auto calls = testsupport::readTimerLog(path);
    std::remove(path.c_str());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].ms, 250u);
    EXPECT_EQ(calls[0].armedBy, 0);
    EXPECT_TRUE(calls[0].fired);
    EXPECT_EQ(calls[1].id, 2);
    EXPECT_EQ(calls[1].ms, 100u);
    EXPECT_EQ(calls[1].callback, calls[0].callback);
    EXPECT_EQ(calls[1].value, 1);
    EXPECT_EQ(calls[1].armedBy, 1);
    EXPECT_FALSE(calls[1].fired);
    EXPECT_TRUE(testsupport::readTimerLog(path).empty()) << "a log that is not there";
}

TEST_F(GlutWindow, IsFoundByTitleWithItsSizeAndPosition) {
    EXPECT_EQ(session.title(*found), title);
    const XSession::Geometry g = session.geometry(*found);
    EXPECT_EQ(g.x, left);
    EXPECT_EQ(g.y, top);
    EXPECT_EQ(g.width, width);
    EXPECT_EQ(g.height, height);
    // The search has to run out its whole time to find nothing, hence the short limit.
    EXPECT_EQ(session.findWindow("no window has this title", 50ms), std::nullopt);
}

TEST_F(GlutWindow, GrabAndReadFramebufferShowTheClearedColour) {
    for (Rgb colour : {Rgb{255, 0, 0}, Rgb{0, 128, 255}}) {
        clearColour = colour;
        glutPostRedisplay();
        Image image;
        // The redisplay is only posted, so the window is grabbed again and again until all 200 *
        // 150 = 30000 pixels have the colour. One step of difference per channel is allowed, for
        // rounding on the way through GL's floating-point colours.
        EXPECT_TRUE(testsupport::pumpGlutEventsUntil([&] {
            image = session.grab(*found);
            return testsupport::countPixels(image, [&](Rgb c) { return near(c, colour, 1); }) ==
                   width * height;
        })) << "window shows "
            << (image.empty() ? Rgb{} : image.at(0, 0)) << ", not " << colour;
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
    }
}

TEST_F(GlutWindow, ReadFramebufferPutsTheTopRowFirst) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom: this is the top ten rows.
    glEnable(GL_SCISSOR_TEST);
    // GL rows 140 to 149 here are rows 0 to 9 of the image, if readFramebuffer turns the picture
    // over as it must.
    glScissor(0, height - 10, width, 10);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Nothing has been swapped since the drawing, so the picture is still in the back buffer.
    glReadBuffer(GL_BACK);
    const Image image = testsupport::readFramebuffer(width, height);
    ASSERT_EQ(image.rgb.size(), size_t(width * height * 3));
    const auto isRed = [](Rgb c) { return c == red; };
    EXPECT_EQ(testsupport::countPixels(image, isRed, 0, 0, width, 10), width * 10);
    // The same 2000 over the whole image as in the top ten rows: no red pixel lies anywhere else.
    EXPECT_EQ(testsupport::countPixels(image, isRed), width * 10);
    EXPECT_EQ(image.at(0, height - 1), blue);
}

TEST_F(GlutWindow, PointerEventsArriveAtWindowCoordinates) {
    // The window stands at 40,30, so a click that mixed up the two coordinate systems would not
    // arrive as 10,20.
    session.click(*found, 10, 20);
    EXPECT_TRUE(seen("down 0 10,20"));
    EXPECT_TRUE(seen("up 0 10,20"));
    // X numbers the buttons from 1 and GLUT from 0, so the right button is 3 here and 2 in the
    // event.
    session.click(*found, 30, 40, 3);
    EXPECT_TRUE(seen("up 2 30,40"));
    session.drag(*found, 50, 50, 90, 70, 4);
    EXPECT_TRUE(seen("down 0 50,50"));
    // Four steps from 50,50 to 90,70 move 10,5 each: 60,55, then 70,60, 80,65 and 90,70. The
    // second step is the one looked for.
    EXPECT_TRUE(seen("drag 70,60"));
    EXPECT_TRUE(seen("up 0 90,70"));
}

TEST_F(GlutWindow, TypedTextArrivesWithShiftWhereNeeded) {
    // By the X server's default focus, keys go to the window under the pointer, so the pointer is
    // put inside first.
    session.moveTo(*found, width / 2, height / 2);
    session.type("aB!");
    session.key(XK_Return);
    EXPECT_TRUE(seen("key a"));
    EXPECT_TRUE(seen("key B"));
    EXPECT_TRUE(seen("key !"));
    EXPECT_TRUE(seen("key \r"));
}

TEST_F(GlutWindow, ResizeAndWindowManagerCloseReachTheProgram) {
    session.resize(*found, 120, 90);
    EXPECT_TRUE(seen("reshape 120x90"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return session.geometry(*found).width == 120; }));
    session.closeByWindowManager(*found);
    EXPECT_TRUE(seen("close"));
}

TEST_F(GlutWindow, AWindowThatIsGoneGivesEmptyResultsNotAnXError) {
    const Window gone = *found;
    glutDestroyWindow(window);
    // Tells TearDown that there is nothing left to destroy. gone is the X id, a different number
    // from GLUT's, and stays usable for asking the server.
    window = 0;
    EXPECT_TRUE(testsupport::pumpGlutEventsUntil([&] { return !session.viewable(gone); }));
    EXPECT_EQ(session.geometry(gone).width, 0);
    EXPECT_EQ(session.title(gone), "");
    EXPECT_TRUE(session.grab(gone).empty());
    // Nothing to compare: the test passes if the process survives, as Xlib's default handler ends
    // the program on an X error.
    session.resize(gone, 10, 10);
}

// robot_screenshot is what a user on a headless machine sees the program through.
TEST_F(GlutWindow, ScreenshotToolSavesNumberedPicturesOfTheWindow) {
    clearColour = Rgb{0, 255, 0};
    glutPostRedisplay();
    // The tool is a separate process and sees what the server shows, so the colour must be on the
    // screen before it starts.
    ASSERT_TRUE(testsupport::pumpGlutEventsUntil(
        [&] { return session.grab(*found).at(0, 0) == clearColour; }));
    const std::string pattern = testing::TempDir() + "harness_shot-%d.png";
    ChildProcess tool = ChildProcess::start(
        ROBOT_SCREENSHOT_EXE, {"--display", testsupport::privateDisplay(), "--title", title,
                               "--out", pattern, "--count", "2", "--interval-ms", "0"});
    std::optional<int> status;
    // The tool is polled without waiting, so that GLUT's events are still served between the
    // looks. If it never ends, status stays empty and the next check fails.
    testsupport::pumpGlutEventsUntil([&] { return (status = tool.waitExit(0ms)).has_value(); });
    ASSERT_EQ(status, 0) << tool.output();
    for (const char *n : {"1", "2"}) {
        const std::string path = testing::TempDir() + "harness_shot-" + n + ".png";
        EXPECT_NE(tool.output().find(path), std::string::npos) << tool.output();
        int w = 0, h = 0, channels;
        unsigned char *data = stbi_load(path.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(data, nullptr) << path;
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        EXPECT_EQ((Rgb{data[0], data[1], data[2]}), clearColour);
        stbi_image_free(data);
        std::remove(path.c_str());
    }
}

// Arguments for the screenshot tool and the exit status expected. "PRIVATE" and "OUT" among them
// are placeholders, which the test replaces when it runs.
struct ToolCase {
    std::vector<std::string> args;
    int status;
};

std::ostream &operator<<(std::ostream &out, const ToolCase &c) {
    for (const std::string &arg : c.args)
        out << arg << ' ';
    return out;
}

class ScreenshotToolStatus : public testing::TestWithParam<ToolCase> {};

TEST_P(ScreenshotToolStatus, TellsWhetherItCouldDoItsJob) {
    std::vector<std::string> args;
    // Only an argument that is exactly a placeholder is replaced; all others, "a.png" included, go
    // to the tool as written.
    for (const std::string &arg : GetParam().args)
        args.push_back(arg == "PRIVATE" ? testsupport::privateDisplay()
                       : arg == "OUT"   ? testing::TempDir() + "unused.png"
                                        : arg);
    ChildProcess tool = ChildProcess::start(ROBOT_SCREENSHOT_EXE, args);
    EXPECT_EQ(tool.waitExit(30s), GetParam().status) << tool.output();
}

// 0 means done, 1 that the request was sound but could not be met (no such display, or no window
// in time), 2 that the arguments themselves do not fit together. The last two cases show the rule
// for "--": a program to run belongs with --xvfb and is refused with --display. /bin/true ends
// without opening a window, hence the final 1.
INSTANTIATE_TEST_SUITE_P(
    Harness, ScreenshotToolStatus,
    testing::Values(ToolCase{{"--display", "PRIVATE", "--probe"}, 0},
                    ToolCase{{"--display", ":4095", "--probe"}, 1},
                    ToolCase{{"--display", "PRIVATE", "--title", "nothing has this title", "--out",
                              "OUT", "--wait-ms", "100"},
                             1},
                    ToolCase{{"--display", "PRIVATE"}, 2},
                    ToolCase{{"--display", "PRIVATE", "--count", "x", "--out", "a.png"}, 2},
                    // On a private server of its own, which needs a program to run there.
                    ToolCase{{"--xvfb", "--out", "OUT"}, 2},
                    ToolCase{{"--display", "PRIVATE", "--out", "a.png", "--", "/bin/true"}, 2},
                    ToolCase{{"--xvfb", "--wait-ms", "100", "--out", "OUT", "--", "/bin/true"},
                             1}));
