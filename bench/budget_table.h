// The benchmarks' names and counters, and the table of steps and budgets printed after a run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace budget {

// Single steps.
inline constexpr const char *CLEAR_SWAP = "clear_swap";
inline constexpr const char *FLOOR = "floor";
inline constexpr const char *FLOOR_ONE_PIXEL = "floor_in_1x1_viewport";
inline constexpr const char *FIGURE = "figure";
inline constexpr const char *DISPLAY = "Display";
inline constexpr const char *BARE_FRAME = "bare_frame";
inline constexpr const char *PICK = "pick";
inline constexpr const char *PANEL_REDRAW = "panel_redraw";
// Pairs measured alternately: a, then b, in every iteration.
inline constexpr const char *DISPLAY_VS_BARE = "Display_vs_bare_frame";
inline constexpr const char *IDLE_PANEL_VS_NONE = "idle_panel_vs_no_panel";

// Counters: the process's CPU ms per step (per pair for pairs), the two sides of a pair, the
// ratio a / b of one repetition, and the panel's frames per pair.
inline constexpr const char *CPU_MS = "cpu_ms";
inline constexpr const char *CPU_MS_A = "a_cpu_ms";
inline constexpr const char *CPU_MS_B = "b_cpu_ms";
inline constexpr const char *RATIO = "ratio";
inline constexpr const char *PANEL_REDRAWS = "panel_redraws";

// Prints the usual console output to stderr, and keeps each step's result: the median when the
// run was repeated, else the one run. The budget table goes to stdout, so that a script can keep
// the tables and log the rest.
class Reporter : public benchmark::ConsoleReporter {
  public:
    Reporter();
    void ReportRuns(const std::vector<Run> &runs) override;

    // Prints the steps under title and the budgets that apply to the steps that ran; false if
    // one failed or a step it needs is missing.
    bool printBudgets(const std::string &title) const;

  private:
    using Step = std::map<std::string, double>; // "wall_ms" and the counters
    const Step *find(const char *name) const;

    std::map<std::string, Step> steps_;
    int repetitions_ = 1;
};

} // namespace budget
