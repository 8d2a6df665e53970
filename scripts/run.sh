#!/usr/bin/env bash
# Builds one of the programs (robot_panel or robot_plain) in a configured build folder and runs
# it.
#
# With a display that can be opened, the program simply runs there, and nothing else is built.
# Without one (a headless machine), robot_screenshot is built too, and the program runs on a
# private Xvfb for a few seconds while robot_screenshot saves pictures of its window to
# out/screenshots/<program>-N.png; then both are stopped.
#
# Environment: BUILD_DIR (default: build, next to this script's folder), SHOTS (pictures, 3),
# INTERVAL_MS (between pictures, 1000).
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 robot_panel|robot_plain" >&2
    exit 2
fi
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
buildDir=${BUILD_DIR:-$root/build}
case $buildDir in /*) ;; *) buildDir=$PWD/$buildDir ;; esac

case $program in
    robot_panel | robot_plain) ;;
    *)
        echo "usage: $0 robot_panel|robot_plain" >&2
        exit 2
        ;;
esac
if [ ! -f "$buildDir/build.ninja" ]; then
    echo "run: $buildDir is not configured; run 'make run' (or scripts/configure.sh $buildDir)" >&2
    exit 1
fi
exe=$buildDir/src/$program
screenshot=$buildDir/tools/robot_screenshot
work=$(mktemp -d)
xvfbPid=
programPid=

cleanUp() {
    if [ -n "$programPid" ]; then
        kill "$programPid" 2>/dev/null || true
        wait "$programPid" 2>/dev/null || true
    fi
    if [ -n "$xvfbPid" ]; then
        kill "$xvfbPid" 2>/dev/null || true
        wait "$xvfbPid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanUp EXIT
trap 'exit 130' INT TERM

if [ -n "${DISPLAY:-}" ]; then
    cmake --build "$buildDir" --target "$program"
    # The program itself finds out whether the display opens: where it does not, freeglut ends
    # it at once with this message. Its errors still reach the terminal as it runs.
    set +o errexit
    { "$exe" 2>&1 1>&3 3>&- | tee "$work/errors" >&2; } 3>&1
    status=${PIPESTATUS[0]}
    set -o errexit
    if [ "$status" -eq 0 ] || ! grep -q 'failed to open display' "$work/errors"; then
        exit "$status"
    fi
    echo "run: cannot open DISPLAY=$DISPLAY; running on a private X server instead"
fi
cmake --build "$buildDir" --target "$program" robot_screenshot

shots=${SHOTS:-3}
intervalMs=${INTERVAL_MS:-1000}
outDir=$root/out/screenshots
mkdir -p "$outDir"
rm -f "$outDir/$program"-*.png

# Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfbPid=$!
for _ in $(seq 300); do
    if [ -s "$work/display" ] || ! kill -0 "$xvfbPid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "run: the private X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
display=:$(head -n 1 "$work/display")
echo "run: no display; running $program on a private X server ($display) for a few seconds"

env -u XAUTHORITY DISPLAY="$display" "$exe" >"$work/program.log" 2>&1 &
programPid=$!

status=0
"$screenshot" --display "$display" --title "ROBOT!" --out "$outDir/$program-%d.png" \
    --count "$shots" --interval-ms "$intervalMs" >"$work/shots" || status=$?

if ! kill -0 "$programPid" 2>/dev/null; then
    programStatus=0
    wait "$programPid" || programStatus=$?
    programPid=
    echo "run: $program ended early (status $programStatus). Its output:" >&2
    cat "$work/program.log" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "run: could not take the screenshots. $program's output:" >&2
    cat "$work/program.log" >&2
    exit 1
fi
echo "run: screenshots of $program's window:"
sed 's/^/  /' "$work/shots"
