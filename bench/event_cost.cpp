// robot_event_cost: what one input event costs the real program, in CPU time: a pointer move
// over the panel, a drag step on the arcball and on the translation pad, a key typed into the
// "Speed" field and into an edit text, and a Tab, each sent as real X events (XTest) to
// robot_panel and to the toolkit's probe program, each on a private Xvfb.
//
//   robot_event_cost --panel <robot_panel> --probe <glui_probe> [--rounds 5]
//
// A sample sends one kind of event many times, paced as a hand at the mouse or the keys sends
// them (so that each is handled before the next comes and no two share a frame), and reads the
// process's CPU clock (every thread, llvmpipe's too) from before the first to once the program
// is quiet again. robot_panel redraws its scene ten times a second whatever happens, so the
// CPU the same span costs while idle, measured just before, is taken off. The table gives the
// median of the rounds per event, beside what it cost before the panel stopped drawing frames
// that change nothing, and a limit (kinds()).
#include "testsupport/layout_dump.h"
#include "testsupport/process.h"
#include "testsupport/xsession.h"
#include "testsupport/xvfb.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::XSession;

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of every thread of pid so far.
double cpuSeconds(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        throw std::runtime_error("the program ended");
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void sleepUntil(double when) {
    const double left = when - monotonicSeconds();
    if (left > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// One program on its own Xvfb, its layout read from the toolkit's layout file.
class Program {
  public:
    Program(const std::string &path, const std::vector<std::string> &args, const std::string &title)
        : session_(server_.display()) {
        char dir[] = "/tmp/robot_event_cost_XXXXXX";
        if (!mkdtemp(dir))
            throw std::runtime_error("cannot make a folder for the layout file");
        dir_ = dir;
        layoutPath_ = dir_ + "/layout";
        session_.moveTo(session_.root(), 1279, 1023);
        child_ = testsupport::ChildProcess::start(
            path, args, {{"DISPLAY", server_.display()}, {"GLUI_DUMP_LAYOUT", layoutPath_}},
            {"XAUTHORITY"});
        const std::optional<Window> window = session_.findWindow(title, 20s);
        if (!window)
            throw std::runtime_error("no window titled " + title + "; output: " + child_.output());
        window_ = *window;
    }
    ~Program() {
        child_.kill();
        child_.waitExit(5s);
        unlink(layoutPath_.c_str());
        rmdir(dir_.c_str());
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The item of that kind and label once the layout shows it.
    LayoutItem item(const std::string &kind, const std::string &label = "") {
        for (double waited = 0.0; waited < 20.0; waited += 0.05) {
            if (std::optional<LayoutItem> found = shown(kind, label))
                return *found;
            std::this_thread::sleep_for(50ms);
        }
        throw std::runtime_error("the layout never showed a " + kind + " \"" + label + "\"");
    }
    std::optional<LayoutItem> shown(const std::string &kind, const std::string &label) {
        const Layout layout = readLayout(layoutPath_);
        const LayoutItem *found = findItem(layout, kind, label);
        return found ? std::optional<LayoutItem>(*found) : std::nullopt;
    }

    XSession &x() { return session_; }
    Window window() const { return window_; }
    double cpu() { return cpuSeconds(child_.pid()); }

    // The CPU the program takes per second while nobody touches it, over span seconds, after
    // half a second for what was sent before.
    double idleRate(double span) {
        std::this_thread::sleep_for(500ms);
        const double t0 = monotonicSeconds(), c0 = cpu();
        sleepUntil(t0 + span);
        return (cpu() - c0) / (monotonicSeconds() - t0);
    }

    // Waits until the last QUIET_SPAN seconds cost no more than twice what idle time costs
    // (rate per second) and a millisecond: the events sent have been handled.
    void waitQuiet(double rate) {
        constexpr double QUIET_SPAN = 0.2;
        const double start = monotonicSeconds();
        double t0 = start, c0 = cpu();
        while (monotonicSeconds() - start < 20.0) {
            sleepUntil(t0 + QUIET_SPAN);
            const double t1 = monotonicSeconds(), c1 = cpu();
            if (c1 - c0 <= 2.0 * rate * (t1 - t0) + 1e-3)
                return;
            t0 = t1;
            c0 = c1;
        }
        throw std::runtime_error("the program never came to rest");
    }

  private:
    testsupport::Xvfb server_;
    XSession session_;
    std::string dir_, layoutPath_;
    testsupport::ChildProcess child_;
    Window window_ = 0;
};

// One kind of event: what comes before the first (a press, a click into a field), the event
// itself (its number i), and what ends it all.
struct Kind {
    const char *program;
    const char *name;
    int count;
    double interval; // seconds between two events
    double beforeMs; // CPU per event while the panel drew a frame for every move
    double limitMs;  // CPU per event, at most
    std::function<void(Program &)> begin;
    std::function<void(Program &, int)> send;
    std::function<void(Program &)> end;
};

// CPU milliseconds per event of one sample of the kind.
double sample(Program &p, const Kind &kind) {
    const double rate = p.idleRate(1.0);
    kind.begin(p);
    p.waitQuiet(rate);
    const double t0 = monotonicSeconds(), c0 = p.cpu();
    for (int i = 0; i < kind.count; ++i) {
        sleepUntil(t0 + i * kind.interval);
        kind.send(p, i);
    }
    p.x().sync();
    p.waitQuiet(rate);
    const double t1 = monotonicSeconds(), c1 = p.cpu();
    kind.end(p);
    return ((c1 - c0) - rate * (t1 - t0)) * 1e3 / kind.count;
}

// A path over the lower half of the sub-window (the layout's "window" line), x and y walking
// it at different strides, so each move lands somewhere new.
void moveOverPanel(Program &p, const LayoutItem &panel, int i) {
    const int w = std::max(panel.w - 20, 1), h = std::max(panel.h / 2 - 20, 1);
    p.x().moveTo(p.window(), panel.x + 10 + (i * 7) % w, panel.y + panel.h / 2 + (i * 13) % h);
}

// Small steps round a circle about the item's centre, with the button held since begin().
void dragStep(Program &p, const LayoutItem &at, int i) {
    static const int dx[] = {6, 4, 0, -4, -6, -4, 0, 4}, dy[] = {0, 4, 6, 4, 0, -4, -6, -4};
    p.x().moveTo(p.window(), at.centerX() + dx[i % 8], at.centerY() + dy[i % 8]);
}

void nothing(Program &) {}

// A typed character and a BackSpace in turn, so that the text stays short.
void typeKey(Program &p, int i) {
    p.x().key(i % 2 ? XK_BackSpace : XK_1);
}

// What each kind cost before, when the panel drew a frame for every move: this benchmark's
// medians then, on the development machine (make bench, pinned to two CPUs). A move may cost at
// most what it costs GLUI 2.37 here; any other kind no more than before, with room for the
// spread between two runs of this benchmark on a busy machine (up to a tenth).
constexpr double NO_SLOWER = 1.10;
double noSlower(double beforeMs) {
    return beforeMs * NO_SLOWER;
}

std::vector<Kind> kinds(Program &panel, Program &probe) {
    const LayoutItem panelWindow = panel.item("window");
    const LayoutItem ball = panel.item("rotation.ball", "Rotation");
    const LayoutItem pad = panel.item("translation.pad", "Translate XZ");
    const LayoutItem speed = panel.item("spinner.field", "Speed");
    const LayoutItem probeWindow = probe.item("window");
    const LayoutItem text = probe.item("edittext.field", "Txt");
    const auto hold = [](const LayoutItem &at) {
        return [at](Program &p) {
            p.x().moveTo(p.window(), at.centerX(), at.centerY());
            p.x().press(1);
        };
    };
    const auto letGo = [](Program &p) { p.x().release(1); };
    const auto clickInto = [](const LayoutItem &at) {
        return [at](Program &p) { p.x().click(p.window(), at.centerX(), at.centerY()); };
    };
    const auto typeReturn = [](Program &p) { p.x().key(XK_Return); };
    const auto overPanel = [](const LayoutItem &at) {
        return [at](Program &p, int i) { moveOverPanel(p, at, i); };
    };
    const auto stepOn = [](const LayoutItem &at) {
        return [at](Program &p, int i) { dragStep(p, at, i); };
    };
    const auto restOver = [](const LayoutItem &at) {
        return [at](Program &p) { p.x().moveTo(p.window(), at.x + at.w / 2, at.y + at.h - 10); };
    };
    return {
        {"robot_panel", "pointer move over the panel", 300, 0.008, 1.678, 0.25,
         restOver(panelWindow), overPanel(panelWindow), nothing},
        {"robot_panel", "arcball drag step", 120, 0.025, 5.270, noSlower(5.270), hold(ball),
         stepOn(ball), letGo},
        {"robot_panel", "pad drag step", 120, 0.025, 5.187, noSlower(5.187), hold(pad), stepOn(pad),
         letGo},
        {"robot_panel", "key typed into Speed", 120, 0.025, 1.724, noSlower(1.724),
         clickInto(speed), typeKey, typeReturn},
        {"robot_panel", "Tab", 120, 0.025, 1.748, noSlower(1.748), restOver(panelWindow),
         [](Program &p, int) { p.x().key(XK_Tab); }, nothing},
        {"glui_probe", "pointer move over the panel", 300, 0.008, 2.480, 0.1, restOver(probeWindow),
         overPanel(probeWindow), nothing},
        {"glui_probe", "key typed into an edit text", 120, 0.025, 2.693, noSlower(2.693),
         clickInto(text), typeKey, typeReturn},
        {"glui_probe", "Tab", 120, 0.025, 2.680, noSlower(2.680), restOver(probeWindow),
         [](Program &p, int) { p.x().key(XK_Tab); }, nothing},
    };
}

} // namespace

int main(int argc, char **argv) {
    std::string panelPath, probePath;
    int rounds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--panel") == 0)
            panelPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--probe") == 0)
            probePath = argv[i + 1];
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (panelPath.empty() || probePath.empty()) {
        std::fprintf(stderr, "usage: %s --panel <robot_panel> --probe <glui_probe> [--rounds N]\n",
                     argv[0]);
        return 2;
    }

    std::printf("\n== CPU per input event: real X events to each program on its own Xvfb, the "
                "idle cost taken off, median of %d rounds\n",
                rounds);
    std::printf("%-12s %-30s %7s %12s %17s %9s %9s  %s\n", "program", "event", "events",
                "cpu ms/event", "rounds min..max", "before", "limit", "result");
    bool held = true;
    try {
        Program panel(panelPath, {}, "ROBOT!");
        Program probe(probePath, {}, "GLUI probe");
        // The walk stopped, as a user looking at the panel would leave it; clicked again
        // while the panel may not yet take clicks.
        const LayoutItem stop = panel.item("button", "Stop");
        for (int tries = 0; tries < 40 && !panel.shown("button", "Start"); ++tries) {
            panel.x().click(panel.window(), stop.centerX(), stop.centerY());
            std::this_thread::sleep_for(500ms);
        }
        panel.item("button", "Start");
        for (const Kind &kind : kinds(panel, probe)) {
            Program &p = std::strcmp(kind.program, "robot_panel") == 0 ? panel : probe;
            std::vector<double> ms;
            for (int r = 0; r < rounds; ++r) {
                ms.push_back(sample(p, kind));
                std::fprintf(stderr, "robot_event_cost: %s, %s, round %d: %.4f ms\n", kind.program,
                             kind.name, r + 1, ms.back());
            }
            const double m = median(ms);
            const bool ok = m <= kind.limitMs;
            held = held && ok;
            char range[40];
            std::snprintf(range, sizeof range, "%.3f..%.3f",
                          *std::min_element(ms.begin(), ms.end()),
                          *std::max_element(ms.begin(), ms.end()));
            std::printf("%-12s %-30s %7d %12.3f %17s %9.3f %9.3f  %s\n", kind.program, kind.name,
                        kind.count, m, range, kind.beforeMs, kind.limitMs, ok ? "held" : "FAILED");
            std::fflush(stdout);
        }
    } catch (const std::exception &e) {
        std::printf("robot_event_cost failed: %s\n", e.what());
        return 1;
    }
    return held ? 0 : 1;
}
