// robot_measure: runs each program on a private Xvfb for a fixed time and reports what it costs
// as a process: frames per second, CPU time per drawn frame (the program's and the X server's),
// redraws of any other window (the panel) while nobody touches it, resident memory, and the time
// from start to the first frame on screen.
//
//   robot_measure --shim <libswap_log.so> [--seconds 2] [--warmup 1] [--rounds 20]
//                 <label>=<program> ...
//
// Frames are counted outside the program: the swap_log shim (LD_PRELOAD) appends one line per
// glXSwapBuffers with its time and drawable, and a drawable is the X window it shows in, so the
// main window's frames and the panel sub-window's redraws come apart. The program never reads
// the shim's variable; it runs unchanged. CPU time is the process's CPU clock
// (clock_getcpuclockid): every thread, llvmpipe's included, to the nanosecond.
//
// Each round runs every program once. A label robot_X given together with bare_X runs at the same
// time as it, each on its own server, so both see the same machine; the table shows the median
// of the rounds, and the pair gets a budget row: the median over the rounds of the ratio of their
// CPU time per frame. robot_panel gets a row for its panel's redraws while idle.
#include "testsupport/process.h"
#include "testsupport/xsession.h"
#include "testsupport/xvfb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr double OWN_WORK_LIMIT = 1.05;
const char *const TITLE = "ROBOT!";

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of every thread of pid so far; nullopt once it is gone.
std::optional<double> cpuSeconds(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return std::nullopt;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A "VmRSS:   1234 kB" line of /proc/<pid>/status, in MiB; 0 if absent.
double statusMiB(pid_t pid, const char *field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
    return 0.0;
}

struct Swap {
    double time;
    unsigned long drawable;
};

std::vector<Swap> readSwaps(const std::string &path) {
    std::vector<Swap> swaps;
    std::ifstream log(path);
    Swap s{};
    while (log >> s.time >> s.drawable)
        swaps.push_back(s);
    return swaps;
}

struct Result {
    bool ok = false;
    std::string error;
    double fps = 0.0;
    double cpuMsPerFrame = 0.0;
    double serverMsPerFrame = 0.0;
    double otherSwapsPerSecond = 0.0;
    double otherSwapsAtStart = 0.0; // before the measured span: shows the shim sees them
    double rssMiB = 0.0;
    double peakMiB = 0.0;
    double firstFrameMs = 0.0;
};

struct Options {
    std::string shim;
    // Many short rounds rather than a few long ones: a program's CPU time per frame differs by
    // up to 8 per cent from one launch of it to the next (where its buffers land in the caches),
    // and a longer run does not shrink that; the median of many launches does.
    double seconds = 2.0;
    double warmup = 1.0;
    int rounds = 20;
    std::vector<std::pair<std::string, std::string>> programs; // label, path
};

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// One program on its own Xvfb, from launch to kill, measured between begin() and end().
class Run {
  public:
    Run(const Options &options, const std::string &path) : session_(server_.display()) {
        // Nobody touches the program: the pointer rests in the screen's corner, outside it.
        session_.moveTo(session_.root(), 1279, 1023);
        char logPath[] = "/tmp/robot_measure_swaps_XXXXXX";
        const int fd = mkstemp(logPath);
        if (fd < 0)
            throw std::runtime_error("cannot create the swap log");
        close(fd);
        logPath_ = logPath;
        launched_ = monotonicSeconds();
        child_ = testsupport::ChildProcess::start(path, {},
                                                  {{"DISPLAY", server_.display()},
                                                   {"LD_PRELOAD", options.shim},
                                                   {"ROBOT_SWAP_LOG", logPath_}},
                                                  {"XAUTHORITY"});
    }
    ~Run() {
        child_.kill();
        child_.waitExit(std::chrono::seconds(5));
        unlink(logPath_.c_str());
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Waits for the main window and its first frame; false (with result().error) if none comes.
    bool waitFirstFrame() {
        const std::optional<Window> window = session_.findWindow(TITLE, std::chrono::seconds(20));
        if (!window)
            return fail("no window titled " + std::string(TITLE) + "; output: " + child_.output());
        mainDrawable_ = *window;
        for (double waited = 0.0; waited < 20.0; waited += 0.01) {
            for (const Swap &s : readSwaps(logPath_))
                if (s.drawable == mainDrawable_) {
                    result_.firstFrameMs = (s.time - launched_) * 1e3;
                    return true;
                }
            sleepSeconds(0.01);
        }
        return fail("no frame in the main window (is the shim loaded?)");
    }

    void begin() {
        t0_ = monotonicSeconds();
        cpu0_ = cpuSeconds(child_.pid());
        server0_ = cpuSeconds(server_.pid());
    }

    void end() {
        if (!result_.error.empty())
            return;
        const double t1 = monotonicSeconds();
        const std::optional<double> cpu1 = cpuSeconds(child_.pid());
        const std::optional<double> server1 = cpuSeconds(server_.pid());
        result_.rssMiB = statusMiB(child_.pid(), "VmRSS");
        result_.peakMiB = statusMiB(child_.pid(), "VmHWM");
        if (!cpu0_ || !cpu1 || !child_.running()) {
            fail("the program ended during the run; output: " + child_.output());
            return;
        }
        long frames = 0, others = 0, othersAtStart = 0;
        for (const Swap &s : readSwaps(logPath_)) {
            const bool isMain = s.drawable == mainDrawable_;
            if (s.time < t0_)
                othersAtStart += isMain ? 0 : 1;
            else if (s.time <= t1)
                ++(isMain ? frames : others);
        }
        if (frames == 0) {
            fail("no frames while measuring");
            return;
        }
        const double span = t1 - t0_;
        result_.fps = static_cast<double>(frames) / span;
        result_.cpuMsPerFrame = (*cpu1 - *cpu0_) * 1e3 / static_cast<double>(frames);
        if (server0_ && server1)
            result_.serverMsPerFrame = (*server1 - *server0_) * 1e3 / static_cast<double>(frames);
        result_.otherSwapsPerSecond = static_cast<double>(others) / span;
        result_.otherSwapsAtStart = static_cast<double>(othersAtStart);
        result_.ok = true;
    }

    const Result &result() const { return result_; }

  private:
    bool fail(const std::string &error) {
        result_.ok = false;
        result_.error = error;
        return false;
    }

    testsupport::Xvfb server_;
    testsupport::XSession session_;
    std::string logPath_;
    double launched_ = 0.0;
    testsupport::ChildProcess child_;
    unsigned long mainDrawable_ = 0;
    double t0_ = 0.0;
    std::optional<double> cpu0_, server0_;
    Result result_;
};

// Runs the programs of one group at the same time, each on its own server, over the same span,
// so that what else the machine does in that span weighs on all of them. Each is launched once
// the one before has shown its first frame, so their start-ups do not overlap.
std::vector<Result> measureTogether(const Options &options, const std::vector<std::string> &paths) {
    std::vector<std::unique_ptr<Run>> runs;
    for (const std::string &path : paths) {
        runs.push_back(std::make_unique<Run>(options, path));
        runs.back()->waitFirstFrame();
    }
    sleepSeconds(options.warmup);
    for (auto &run : runs)
        run->begin();
    sleepSeconds(options.seconds);
    for (auto &run : runs)
        run->end();
    std::vector<Result> results;
    for (auto &run : runs)
        results.push_back(run->result());
    return results;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The median of each column over the rounds that worked.
Result medianOf(const std::vector<Result> &rounds) {
    Result m;
    std::vector<Result> ok;
    for (const Result &r : rounds) {
        if (r.ok)
            ok.push_back(r);
        else
            m.error = r.error;
    }
    if (ok.empty())
        return m;
    const auto column = [&](double Result::*field) {
        std::vector<double> values;
        for (const Result &r : ok)
            values.push_back(r.*field);
        return median(values);
    };
    m.ok = true;
    m.fps = column(&Result::fps);
    m.cpuMsPerFrame = column(&Result::cpuMsPerFrame);
    m.serverMsPerFrame = column(&Result::serverMsPerFrame);
    m.otherSwapsPerSecond = column(&Result::otherSwapsPerSecond);
    m.otherSwapsAtStart = column(&Result::otherSwapsAtStart);
    m.rssMiB = column(&Result::rssMiB);
    m.peakMiB = column(&Result::peakMiB);
    m.firstFrameMs = column(&Result::firstFrameMs);
    return m;
}

bool parse(int argc, char **argv, Options *o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--shim" && hasValue)
            o->shim = argv[++i];
        else if (arg == "--seconds" && hasValue)
            o->seconds = std::atof(argv[++i]);
        else if (arg == "--warmup" && hasValue)
            o->warmup = std::atof(argv[++i]);
        else if (arg == "--rounds" && hasValue)
            o->rounds = std::max(1, std::atoi(argv[++i]));
        else if (const size_t eq = arg.find('='); eq != std::string::npos && arg[0] != '-')
            o->programs.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
        else
            return false;
    }
    return !o->shim.empty() && !o->programs.empty() && o->seconds > 0.0;
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: %s --shim <libswap_log.so> [--seconds S] [--warmup S] [--rounds N] "
                     "<label>=<program>...\n",
                     argv[0]);
        return 2;
    }
    if (options.shim.find('/') != std::string::npos && access(options.shim.c_str(), R_OK) != 0) {
        std::fprintf(stderr, "robot_measure: cannot read the shim %s\n", options.shim.c_str());
        return 2;
    }

    // Groups measured together: robot_X with bare_X where both are given, any other alone.
    std::vector<std::vector<std::pair<std::string, std::string>>> groups;
    for (const auto &program : options.programs) {
        const std::string &label = program.first;
        const bool isBare = label.compare(0, 5, "bare_") == 0;
        const auto partner =
            std::find_if(options.programs.begin(), options.programs.end(), [&](const auto &other) {
                return other.first == (isBare ? "robot_" : "bare_") + label.substr(isBare ? 5 : 6);
            });
        if (isBare && partner != options.programs.end())
            continue; // measured with its robot_ program
        groups.push_back({program});
        if (!isBare && partner != options.programs.end())
            groups.back().push_back(*partner);
    }

    // Every other round launches a group's programs in reverse order.
    std::map<std::string, std::vector<Result>> rounds;
    for (int round = 0; round < options.rounds; ++round) {
        for (auto group : groups) {
            if (round % 2)
                std::reverse(group.begin(), group.end());
            std::vector<std::string> paths;
            std::string names;
            for (const auto &[label, path] : group) {
                paths.push_back(path);
                names += (names.empty() ? "" : " + ") + label;
            }
            std::fprintf(stderr, "robot_measure: round %d/%d, %s\n", round + 1, options.rounds,
                         names.c_str());
            std::vector<Result> results;
            try {
                results = measureTogether(options, paths);
            } catch (const std::exception &e) {
                Result failed;
                failed.error = e.what();
                results.assign(group.size(), failed);
            }
            for (size_t i = 0; i < group.size(); ++i)
                rounds[group[i].first].push_back(results[i]);
        }
    }

    std::map<std::string, Result> results;
    for (const auto &[label, path] : options.programs)
        results[label] = medianOf(rounds[label]);

    std::printf("\n== process level: each program on its own Xvfb, each robot_ program together "
                "with its bare_ one, %.0f s measured after %.0f s, median of %d rounds\n",
                options.seconds, options.warmup, options.rounds);
    // "sub-window": frames of any drawable but the main window, i.e. the panel; "at start" counts
    // them before the measured span, "/s" within it.
    std::printf("%-12s %6s %13s %13s %15s %12s %8s %9s %15s\n", "program", "fps", "cpu ms/frame",
                "Xvfb ms/frame", "sub-win at start", "sub-win /s", "RSS MiB", "peak MiB",
                "first frame ms");
    bool held = true;
    for (const auto &[label, path] : options.programs) {
        const Result &r = results[label];
        if (!r.ok) {
            std::printf("%-12s failed: %s\n", label.c_str(), r.error.c_str());
            held = false;
            continue;
        }
        std::printf("%-12s %6.2f %13.3f %13.3f %15.0f %12.2f %8.1f %9.1f %15.0f\n", label.c_str(),
                    r.fps, r.cpuMsPerFrame, r.serverMsPerFrame, r.otherSwapsAtStart,
                    r.otherSwapsPerSecond, r.rssMiB, r.peakMiB, r.firstFrameMs);
    }

    std::printf("%-48s %9s %9s  %s\n", "budget", "ratio", "limit", "result");
    for (const auto &[label, path] : options.programs) {
        if (label.compare(0, 6, "robot_") != 0)
            continue;
        const std::string bareLabel = "bare_" + label.substr(6);
        const auto bare = results.find(bareLabel);
        const Result &r = results[label];
        // The ratio of each round, whose two runs shared their span; then the median.
        std::vector<double> ratios;
        if (bare != results.end()) {
            const std::vector<Result> &a = rounds[label], &b = rounds[bareLabel];
            for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (a[i].ok && b[i].ok && b[i].cpuMsPerFrame > 0.0) {
                    ratios.push_back(a[i].cpuMsPerFrame / b[i].cpuMsPerFrame);
                    std::fprintf(stderr, "robot_measure: round %zu, cpu/frame %s / %s: %.3f\n",
                                 i + 1, label.c_str(), bareLabel.c_str(), ratios.back());
                }
        }
        if (!ratios.empty()) {
            const double ratio = median(ratios);
            const bool ok = ratio <= OWN_WORK_LIMIT;
            held = held && ok;
            const std::string what = "cpu/frame: " + label + " / " + bareLabel;
            std::printf("%-48s %9.3f %9.2f  %s\n", what.c_str(), ratio, OWN_WORK_LIMIT,
                        ok ? "held" : "FAILED");
        }
        if (label == "robot_panel" && r.ok) {
            const bool ok = r.otherSwapsPerSecond == 0.0;
            held = held && ok;
            std::printf("%-48s %9.2f %9d  %s\n", "panel redraws per second while idle",
                        r.otherSwapsPerSecond, 0, ok ? "held" : "FAILED");
        }
    }
    return held ? 0 : 1;
}
