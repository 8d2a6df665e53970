#!/usr/bin/env bash
# The launcher of make test-windows (testsupport/launcher.h): given a Linux program's path and
# arguments, runs the same program's Windows build under Wine instead, in this process, so
# that the tests see its process id and exit status as the program's.
#
#   wine-launcher.sh PROGRAM [ARG...]
#
# ROBOT_WINDOWS_BIN names the folder of the .exe, ROBOT_WINE_TEMPLATE a prepared Wine prefix
# and ROBOT_WINE_PREFIXES a folder for the prefixes made from it (scripts/test-windows.sh sets
# them). Each X display gets a prefix of its own, so a Wine server of its own: programs of one
# server on several X servers at once are not all shown (seen: only one window of three
# started together was mapped). Such a prefix is the template's registry, copied, and its
# drive C:, shared through a link; it stays for later programs on the same display.
#
# A program started with the timer record (TESTSUPPORT_TIMER_LOG) runs as its timed twin,
# <program>_timed.exe, which writes the record itself: the preload library in LD_PRELOAD cannot
# reach into a Windows process, so it is dropped, and the record's path is given as Wine's Z:
# drive sees it.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

[ $# -ge 1 ] || usage "PROGRAM [ARG...]"
: "${ROBOT_WINDOWS_BIN:?names the folder of the Windows programs}"
: "${ROBOT_WINE_TEMPLATE:?names the template Wine prefix}"
: "${ROBOT_WINE_PREFIXES:?names the folder of the per-display Wine prefixes}"
: "${DISPLAY:?names the X display}"
program="$(basename "$1")"
shift
exe="$ROBOT_WINDOWS_BIN/$program.exe"
# A Unix path in the environment, as a Windows program finds it: through Wine's Z: drive.
windowsPath() { echo "Z:${1//\//\\}"; }
if [ -n "${TESTSUPPORT_TIMER_LOG:-}" ]; then
    exe="$ROBOT_WINDOWS_BIN/${program}_timed.exe"
    TESTSUPPORT_TIMER_LOG="$(windowsPath "$TESTSUPPORT_TIMER_LOG")"
fi
# The toolkit's layout file (glui/README.md), read by the panel's tests.
[ -z "${GLUI_DUMP_LAYOUT:-}" ] || GLUI_DUMP_LAYOUT="$(windowsPath "$GLUI_DUMP_LAYOUT")"
[ -f "$exe" ] || {
    say "no $exe"
    exit 127
}
# The tests give each process a temporary folder of its own in TMPDIR; Wine 10 aborts at start
# with one ("free(): invalid pointer", seen in the trixie root), and a Windows program's
# temporary folder is its prefix's anyway.
unset LD_PRELOAD TMPDIR

display="${DISPLAY##*:}"
WINEPREFIX="$ROBOT_WINE_PREFIXES/display-${display%%.*}"
if [ ! -e "$WINEPREFIX/.update-timestamp" ]; then
    # Made aside and renamed into place, so a prefix is whole or not there.
    partial="$(mktemp -d "$WINEPREFIX.XXXXXX")"
    cp "$ROBOT_WINE_TEMPLATE"/*.reg "$ROBOT_WINE_TEMPLATE/.update-timestamp" "$partial/"
    ln -s "$ROBOT_WINE_TEMPLATE/drive_c" "$partial/drive_c"
    mkdir "$partial/dosdevices"
    ln -s ../drive_c "$partial/dosdevices/c:"
    ln -s / "$partial/dosdevices/z:"
    mv -T "$partial" "$WINEPREFIX" 2>/dev/null || rm -rf "$partial"
fi
export WINEPREFIX
# A crash ends the process: the prefix has no debugger to start.
wineSetUp
exec "$wine" "$exe" "$@"
