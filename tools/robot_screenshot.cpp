// robot_screenshot: saves PNG pictures of a window on an X display.
//
// scripts/run.sh uses it where the user's display is missing or cannot be opened: with --xvfb
// it starts a private X server (the tests' Xvfb), runs the program given after "--" there, and
// saves pictures of its window, so that the user sees what the program drew; then it stops
// both. The program ending before the pictures are taken is a failure, shown with its output.
//
// It waits for the window, then takes --count pictures --interval-ms apart, the first one
// interval after the window appeared. A "%d" in --out is replaced by the picture's number (from
// 1); without one, --count 1 writes --out itself and a larger count puts "-1", "-2", ... before
// the extension. Each picture's path is printed on a line of its own.
//
//   robot_screenshot [--display :N] [--title "ROBOT!"] --out file.png
//                    [--count N] [--interval-ms M] [--wait-ms W]
//   robot_screenshot --xvfb [--title ...] --out ... -- PROGRAM [ARG...]
//   robot_screenshot [--display :N] --probe     exit status 0 if the display can be opened
#include "testsupport/process.h"
#include "testsupport/wait.h"
#include "testsupport/xsession.h"
#include "testsupport/xvfb.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string display;
    std::string title = "ROBOT!";
    std::string out;
    int count = 1;
    int intervalMs = 1000;
    int waitMs = 10000;
    bool probe = false;
    bool xvfb = false;
    std::vector<std::string> program; // its path and arguments, with --xvfb
};

[[noreturn]] void usage(const char *message) {
    std::fprintf(stderr,
                 "robot_screenshot: %s\n"
                 "usage: robot_screenshot [--display :N] [--title TITLE] --out FILE.png\n"
                 "                        [--count N] [--interval-ms M] [--wait-ms W]\n"
                 "       robot_screenshot --xvfb [--title ...] --out ... -- PROGRAM [ARG...]\n"
                 "       robot_screenshot [--display :N] --probe\n",
                 message);
    std::exit(2);
}

int number(const std::string &text) {
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000)
        usage(("not a count or time: " + text).c_str());
    return static_cast<int>(value);
}

Options parse(int argc, char **argv) {
    Options options;
    if (const char *display = std::getenv("DISPLAY"))
        options.display = display;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--probe") {
            options.probe = true;
            continue;
        }
        if (arg == "--xvfb") {
            options.xvfb = true;
            continue;
        }
        if (arg == "--") {
            options.program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc)
            usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--display")
            options.display = value;
        else if (arg == "--title")
            options.title = value;
        else if (arg == "--out")
            options.out = value;
        else if (arg == "--count")
            options.count = number(value);
        else if (arg == "--interval-ms")
            options.intervalMs = number(value);
        else if (arg == "--wait-ms")
            options.waitMs = number(value);
        else
            usage(("unknown option " + arg).c_str());
    }
    if (options.xvfb == options.program.empty())
        usage(options.xvfb ? "--xvfb needs a program to run after --"
                           : "a program to run goes with --xvfb");
    if (options.xvfb && options.probe)
        usage("--probe and --xvfb do not go together");
    if (options.display.empty() && !options.xvfb)
        usage("no display: give --display or set DISPLAY");
    if (!options.probe && options.out.empty())
        usage("no --out file");
    if (options.count < 1)
        usage("--count must be at least 1");
    return options;
}

std::string numbered(const std::string &path, int n, int count) {
    if (const size_t mark = path.find("%d"); mark != std::string::npos)
        return path.substr(0, mark) + std::to_string(n) + path.substr(mark + 2);
    if (count == 1)
        return path;
    const size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

// The pictures of the window titled options.title on display; the exit status.
int takePictures(const std::string &display, const Options &options) {
    testsupport::XSession session(display);
    const auto wait = std::chrono::milliseconds(options.waitMs);
    const std::optional<Window> window = session.findWindow(options.title, wait);
    if (!window || !testsupport::waitUntil([&] { return session.viewable(*window); }, wait)) {
        std::fprintf(stderr, "robot_screenshot: no window titled \"%s\" on %s\n",
                     options.title.c_str(), display.c_str());
        return 1;
    }
    for (int n = 1; n <= options.count; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(options.intervalMs));
        const testsupport::Image image = session.grab(*window);
        const std::string path = numbered(options.out, n, options.count);
        if (image.empty()) {
            std::fprintf(stderr, "robot_screenshot: the window is gone\n");
            return 1;
        }
        if (!image.writePng(path)) {
            std::fprintf(stderr, "robot_screenshot: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
    }
    return 0;
}

// The program on a private X server of its own while the pictures are taken; the exit status.
int picturesOnPrivateServer(const Options &options) {
    const testsupport::Xvfb server;
    // An authority file belongs to the user's display; the private server uses none.
    testsupport::ChildProcess program = testsupport::ChildProcess::start(
        options.program.front(), {options.program.begin() + 1, options.program.end()},
        {{"DISPLAY", server.display()}}, {"XAUTHORITY"});
    const int status = takePictures(server.display(), options);
    if (!program.running()) {
        std::fprintf(stderr, "robot_screenshot: %s ended early (%s). Its output:\n%s",
                     options.program.front().c_str(), program.howItEnded().c_str(),
                     program.output().c_str());
        return 1;
    }
    if (status != 0)
        std::fprintf(stderr, "robot_screenshot: %s's output:\n%s", options.program.front().c_str(),
                     program.output().c_str());
    program.terminate();
    program.waitExit(std::chrono::seconds(5));
    return status;
}

} // namespace

int main(int argc, char **argv) {
    const Options options = parse(argc, argv);
    try {
        if (options.xvfb)
            return picturesOnPrivateServer(options);
        if (options.probe) {
            const testsupport::XSession session(options.display);
            return 0;
        }
        return takePictures(options.display, options);
    } catch (const std::exception &e) {
        if (!options.probe)
            std::fprintf(stderr, "robot_screenshot: %s\n", e.what());
        return 1;
    }
}
