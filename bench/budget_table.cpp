// The table printed after the frame benchmarks: each step's median, then the budgets, each a
// ratio measured in this run: of two steps measured alternately (so a machine that is busier at
// one moment weighs on both), or, where the two differ a hundredfold, of two single steps.
#include "budget_table.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace budget {

namespace {

constexpr const char *WALL_MS = "wall_ms";

// "Within a few per cent" of the bare calls, and of the frame without a panel.
constexpr double OWN_WORK_LIMIT = 1.05;
constexpr double IDLE_PANEL_LIMIT = 1.05;
constexpr double PICK_LIMIT = 1.0;

// Google Benchmark 1.8 replaced Run::error_occurred (Debian 12 ships 1.7) by Run::skipped, set
// for an error and for a skip alike; whichever the installed version has is taken.
template <typename R>
auto skippedOrFailed(const R &run, int) -> decltype(static_cast<bool>(run.skipped)) {
    return static_cast<bool>(run.skipped);
}
template <typename R> bool skippedOrFailed(const R &run, long) {
    return run.error_occurred;
}

double get(const std::map<std::string, double> &step, const char *key) {
    auto it = step.find(key);
    return it == step.end() ? -1.0 : it->second;
}

} // namespace

Reporter::Reporter() : ConsoleReporter(isatty(STDERR_FILENO) ? OO_ColorTabular : OO_Tabular) {
    SetOutputStream(&std::cerr);
}

void Reporter::ReportRuns(const std::vector<Run> &runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (skippedOrFailed(run, 0))
            continue;
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        Step step;
        step[WALL_MS] = run.GetAdjustedRealTime();
        for (const auto &[name, counter] : run.counters)
            step[name] = counter.value;
        steps_[run.run_name.function_name] = step;
        repetitions_ = static_cast<int>(run.repetitions);
    }
}

const Reporter::Step *Reporter::find(const char *name) const {
    auto it = steps_.find(name);
    return it == steps_.end() ? nullptr : &it->second;
}

bool Reporter::printBudgets(const std::string &title) const {
    std::printf("\n== %s (%s)\n", title.c_str(),
                repetitions_ > 1 ? (std::to_string(repetitions_) + " runs, medians").c_str()
                                 : "one run");
    std::printf("%-26s %9s %9s\n", "step", "wall ms", "cpu ms");
    for (const char *name :
         {CLEAR_SWAP, FLOOR, FLOOR_ONE_PIXEL, FIGURE, DISPLAY, BARE_FRAME, PICK, PANEL_REDRAW})
        if (const Step *s = find(name))
            std::printf("%-26s %9.3f %9.3f\n", name, get(*s, WALL_MS), get(*s, CPU_MS));

    // Judged on CPU time: with llvmpipe the frame's work is CPU work on every thread of the
    // process, and it is what a ten-frames-a-second program costs the machine.
    bool held = true;
    std::printf("%-44s %8s %8s %8s %6s  %s\n", "budget (cpu time)", "a ms", "b ms", "a / b",
                "limit", "result");
    const auto row = [&](const char *what, double a, double b, double ratio, double limit) {
        const bool ok = ratio >= 0.0 && ratio <= limit;
        held = held && ok;
        std::printf("%-44s %8.3f %8.3f %8.3f %6.2f  %s\n", what, a, b, ratio, limit,
                    ok ? "held" : "FAILED");
    };
    const auto missing = [&](const char *what) {
        held = false;
        std::printf("%-44s %35s  MISSING\n", what, "");
    };

    const auto pair = [&](const char *what, const char *name, double limit) {
        if (const Step *s = find(name))
            row(what, get(*s, CPU_MS_A), get(*s, CPU_MS_B), get(*s, RATIO), limit);
        else
            missing(what);
    };
    pair("own work: Display / bare_frame, alternating", DISPLAY_VS_BARE, OWN_WORK_LIMIT);

    const Step *pickStep = find(PICK), *displayStep = find(DISPLAY);
    if (pickStep && displayStep) {
        const double a = get(*pickStep, CPU_MS), b = get(*displayStep, CPU_MS);
        row("pick pass: pick / Display", a, b, b > 0.0 ? a / b : -1.0, PICK_LIMIT);
    } else {
        missing("pick pass: pick / Display");
    }

#if ROBOT_WITH_PANEL
    pair("idle panel: frame with panel / without", IDLE_PANEL_VS_NONE, IDLE_PANEL_LIMIT);
    const char *redrawsWhat = "panel redraws per frame while idle";
    if (const Step *s = find(IDLE_PANEL_VS_NONE)) {
        const double redraws = get(*s, PANEL_REDRAWS);
        const bool ok = redraws == 0.0;
        held = held && ok;
        std::printf("%-44s %8s %8s %8.3f %6d  %s\n", redrawsWhat, "", "", redraws, 0,
                    ok ? "held" : "FAILED");
    } else {
        missing(redrawsWhat);
    }
#endif
    return held;
}

} // namespace budget
