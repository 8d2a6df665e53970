#!/usr/bin/env bash
# make test-windows: the end-to-end tests and the storm, the Linux build's own, run against the
# Windows build's .exe under Wine, and the check of the Windows build itself
# (windows_build_test).
#
#   scripts/test-windows.sh [ctest option...]    (-R NAME, say, for some of them)
#
# Wine before 10 (Debian 12's is 8) never shows the GL drawing of a freeglut sub-window, the
# panel's; so on Debian 12 this runs make test-windows in a fresh trixie root instead
# (scripts/test-fresh-root.sh --suite trixie), and on Debian 13 and later here.
#
# Here: the packages (install-deps groups run, test, docs, package, windows, wine), the Linux
# build (the CMake preset dev) and the Windows builds: the zip as it ships (the workflow preset
# windows, build-windows) and the programs the tests run, with the toolkit's test hooks and
# their timed twins (windows-test, build-windows-test); a template Wine prefix,
# build-windows-test/wine, made once, with no crash dialog and no debugger, so a crash ends the
# program at once (scripts/wine-launcher.sh makes one prefix per X display from it); then the
# test preset wine: the end-to-end tests with that launcher (testsupport/launcher.h) and openbox
# as the private servers' window manager.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
cd "$repo"

# shellcheck source=/dev/null # the machine's own
. /etc/os-release
if [ "${ID:-}" = debian ] && [ -n "${VERSION_ID:-}" ] && [ "${VERSION_ID%%.*}" -lt 13 ]; then
    say "Debian $VERSION_ID's Wine shows no freeglut sub-window: running in a fresh trixie root"
    [ $# -eq 0 ] || die "ctest options are for a Debian 13 machine; here it runs all"
    scripts/install-deps.sh fresh-root
    exec scripts/test-fresh-root.sh --suite trixie test-windows
fi

scripts/install-deps.sh run test docs package windows wine
cmake --preset dev
cmake --build --preset dev
scripts/windows-deps.sh build-windows/deps
cmake --workflow --preset windows
cmake --workflow --preset windows-test

windowsBuild=$repo/build-windows-test
export ROBOT_WINE_TEMPLATE="$windowsBuild/wine" ROBOT_WINE_PREFIXES="$windowsBuild/wine-displays"
wineSetUp

# Each per-display prefix's Wine server ends a few seconds after its last program; these are
# ended at once. It runs from the trap, which shellcheck does not follow (SC2317; from 0.11
# on, SC2329).
# shellcheck disable=SC2317,SC2329
stopWineServers() {
    local prefix
    for prefix in "$ROBOT_WINE_PREFIXES"/display-*; do
        # None may be left to stop.
        [ ! -d "$prefix" ] || WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true
    done
    return 0
}
trap stopWineServers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
rm -rf "$ROBOT_WINE_PREFIXES"
mkdir -p "$ROBOT_WINE_PREFIXES"

if [ ! -e "$ROBOT_WINE_TEMPLATE/.robot-ready" ]; then
    say "making the Wine prefix $ROBOT_WINE_TEMPLATE (once)"
    rm -rf "$ROBOT_WINE_TEMPLATE"
    (
        export WINEPREFIX="$ROBOT_WINE_TEMPLATE"
        # No display: wineboot needs none, and this way no desktop process is tied to one.
        unset DISPLAY
        "$wine" wineboot -i &&
            "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
            { "$wine" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
                /v Debugger /f || true; } &&
            "$wineserver" -w
    ) >"$windowsBuild/wineboot.log" 2>&1 || die "wineboot failed; see $windowsBuild/wineboot.log"
    touch "$ROBOT_WINE_TEMPLATE/.robot-ready"
fi

say "$("$wine" --version 2>/dev/null), the .exe of $windowsBuild/src"
start=$SECONDS
set +o errexit
runTests wine "$@"
status=$?
set -o errexit
say "ctest under Wine took $((SECONDS - start)) s"
exit "$status"
