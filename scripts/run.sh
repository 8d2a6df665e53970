#!/usr/bin/env bash
# Builds one of the programs (robot_panel or robot_plain) as it ships, in the folder of the CMake
# preset programs (build-programs), and runs it.
#
# With a display that can be opened, the program simply runs there, and nothing else is built.
# Without one (a headless machine), or where it cannot be opened, robot_screenshot is built too
# and runs the program on a private X server of its own for a few seconds, saving pictures of
# its window to out/screenshots/<program>-N.png; then both stop.
#
# Environment: SHOTS (pictures, 3), INTERVAL_MS (between pictures, 1000), SCREENSHOTS_DIR (the
# pictures' folder, out/screenshots).
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

[[ $# -eq 1 && ($1 == robot_panel || $1 == robot_plain) ]] || usage "robot_panel|robot_plain"
program=$1
outDir=$(absolutePath "${SCREENSHOTS_DIR:-$repo/out/screenshots}")
cd "$repo" # where CMakePresets.json is
buildDir=$repo/build-programs
# Configured every time (a fraction of a second), so that a change to the preset is taken in.
cmake --preset programs >/dev/null
exe=$buildDir/src/$program

if [ -n "${DISPLAY:-}" ]; then
    cmake --build --preset programs --target "$program"
    # The program itself finds out whether the display opens: where it does not, freeglut ends
    # it at once with this message. Its errors still reach the terminal as it runs.
    errors=$(mktemp)
    trap 'rm -f "$errors"' EXIT
    trap 'exit 130' INT TERM
    status=0
    { "$exe" 2>&1 1>&3 3>&- | tee "$errors" >&2; } 3>&1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'failed to open display' "$errors"; then
        exit "$status"
    fi
    say "cannot open DISPLAY=$DISPLAY; running on a private X server instead"
else
    say "no display; running $program on a private X server for a few seconds"
fi
cmake --build --preset programs --target "$program" robot_screenshot

mkdir -p "$outDir"
rm -f "$outDir/$program"-*.png
shots=$("$buildDir/tools/robot_screenshot" --xvfb --title "ROBOT!" --out "$outDir/$program-%d.png" \
    --count "${SHOTS:-3}" --interval-ms "${INTERVAL_MS:-1000}" -- "$exe")
say "screenshots of $program's window:"
# shellcheck disable=SC2001 # at the start of every line, which ${var//...} cannot do
sed 's/^/  /' <<<"$shots"
