#!/usr/bin/env bash
# Builds the benchmarks (the CMake preset bench, in build-bench), runs the frame benchmarks of
# both programs and the process-level measurement, and prints their tables (the benchmarks' own
# output goes to build-bench/bench-log.txt, the tables also to build-bench/bench-report.txt).
# Exits non-zero if a budget failed.
#
# The budget machine has 2 cores and renders with llvmpipe, so everything runs pinned to two
# CPUs with llvmpipe told to use two threads.
#
# Environment: BENCH_CPUS (0,1), REPETITIONS (5 per frame step), MIN_TIME (0.5 s per repetition),
# SECONDS_PER_RUN (2), WARMUP (1), ROUNDS (20), EVENT_ROUNDS (5 per kind of input event).
set -euo pipefail
# shellcheck source=../scripts/lib.sh
. "$(dirname "$0")/../scripts/lib.sh"
scriptName=bench

buildDir=$repo/build-bench
(cd "$repo" && cmake --workflow --preset bench)
cpus=${BENCH_CPUS:-0,1}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
pinned=(taskset -c "$cpus")
pinning="pinned to CPUs $cpus"
# A container may not offer these CPUs (or taskset); then run unpinned and say so in the table.
if ! "${pinned[@]}" true 2>/dev/null; then
    say "cannot pin to CPUs $cpus (set BENCH_CPUS); running unpinned"
    pinned=()
    pinning="not pinned"
fi

for file in bench/bench_plain bench/bench_panel bench/bench_bare_plain bench/bench_bare_panel \
    bench/robot_measure bench/libswap_log.so bench/robot_event_cost bench/glui_probe src/robot_plain \
    src/robot_panel; do
    [ -e "$buildDir/$file" ] ||
        die "the preset bench built no $buildDir/$file"
done

report=$buildDir/bench-report.txt
log=$buildDir/bench-log.txt
: >"$log"
{
    cpuModel=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
    echo "machine: $(nproc --all) cores ($cpuModel); runs $pinning," \
        "LP_NUM_THREADS=$LP_NUM_THREADS"
    for program in plain panel; do
        say "frame steps of robot_$program (log: $log)"
        "${pinned[@]}" "$buildDir/bench/bench_$program" \
            --benchmark_repetitions="${REPETITIONS:-5}" \
            --benchmark_min_time="${MIN_TIME:-0.5}" 2>>"$log" ||
            echo "bench_$program failed: exit status $?"

    done
    say "process level (about two minutes)"
    "${pinned[@]}" "$buildDir/bench/robot_measure" --shim "$buildDir/bench/libswap_log.so" \
        --seconds "${SECONDS_PER_RUN:-2}" --warmup "${WARMUP:-1}" --rounds "${ROUNDS:-20}" \
        robot_plain="$buildDir/src/robot_plain" bare_plain="$buildDir/bench/bench_bare_plain" \
        robot_panel="$buildDir/src/robot_panel" bare_panel="$buildDir/bench/bench_bare_panel" \
        2>>"$log" || echo "robot_measure failed: exit status $?"
    say "CPU per input event (about three minutes)"
    "${pinned[@]}" "$buildDir/bench/robot_event_cost" --panel "$buildDir/src/robot_panel" \
        --probe "$buildDir/bench/glui_probe" --rounds "${EVENT_ROUNDS:-5}" 2>>"$log" ||
        echo "robot_event_cost failed: exit status $?"
} | tee "$report"
# The group runs in a subshell of the pipe, so failures are read back from the table.
if grep -qE 'FAILED|MISSING|failed:' "$report"; then
    die "a budget failed or a step did not run; see $report and $log"
fi
