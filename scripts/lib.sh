# shellcheck shell=bash
# What the project's shell scripts share. A script sources it right after its set options:
#
#   # shellcheck source=lib.sh
#   . "$(dirname "$0")/lib.sh"
#
# (from bench/, ../scripts/lib.sh). It sets repo, the repository's root as an absolute path,
# and scriptName, the name before the script's messages: its file name without .sh, which the
# script may change (bench/run.sh says "bench").

# shellcheck disable=SC2034 # for the scripts that source this
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scriptName=$(basename "$0" .sh)

# A message to stderr, after the script's name.
say() { echo "$scriptName: $*" >&2; }
die() {
    say "$*"
    exit 1
}
# The arguments the script takes, after its path; exits with status 2, as for any wrong
# argument (badUsage says what is wrong with it).
usage() {
    echo "usage: $0 $*" >&2
    exit 2
}
badUsage() {
    say "$*"
    exit 2
}

# Whether a command is there to run.
have() { command -v "$1" >/dev/null 2>&1; }

# A path made absolute against the current folder; it need not exist yet.
absolutePath() {
    case $1 in
        /*) echo "$1" ;;
        *) echo "$PWD/$1" ;;
    esac
}

# How many compilers or analysers to run at once: JOBS, or else one per core. Tests have their
# own default, the test presets' (runTests).
jobCount() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# runTests PRESET [ctest option...]: the tests of a CMake test preset, with the options make
# passes on in the environment, the one place they are put together: JOBS (tests at once;
# unset, the test presets' jobs), TEST_TIMEOUT (seconds per test without a time-out of its own;
# unset, the presets' 300) and CTEST_ARGS (more ctest options, split at spaces: CTEST_ARGS="-L
# package"), then the options given here.
runTests() {
    local preset=$1 more=()
    shift
    read -r -a more <<<"${CTEST_ARGS:-}"
    ctest --preset "$preset" ${JOBS:+-j "$JOBS"} ${TEST_TIMEOUT:+--timeout "$TEST_TIMEOUT"} \
        "${more[@]}" "$@"
}

# "N min M s", for a time in seconds.
took() { echo "$(($1 / 60)) min $(($1 % 60)) s"; }

# packageInstalled [--root DIR] PACKAGE: whether dpkg has PACKAGE installed, on this system or
# on the one under DIR. A package whose triggers are still to run (while another dpkg is at
# work, say) is installed and usable all the same.
packageInstalled() {
    local rootOption=()
    if [ "$1" = --root ]; then
        rootOption=(--root="$2")
        shift 2
    fi
    # shellcheck disable=SC2016 # dpkg-query's own format, not the shell's
    case "$(dpkg-query "${rootOption[@]}" -W -f='${db:Status-Status}' "$1" 2>/dev/null)" in
        installed | triggers-pending | triggers-awaited) return 0 ;;
        *) return 1 ;;
    esac
}

# CTest's closing lines from its output on stdin, for each ctest run: the share of tests that
# passed, the time taken, and the names of any tests that failed (tab-indented after the
# list's heading). Status 1 where there is none.
ctestSummary() {
    awk '/^[0-9]+% tests passed|^Total Test time/ { print; found = 1 }
         /^The following tests/ { print; list = 1; next }
         list && /^\t/ { print; next }
         { list = 0 }
         END { exit !found }'
}

# Wine as the Windows build's tests run it: no Mono or Gecko to offer, no menu entries, no
# debug channels. Sets wine and wineserver: the 64-bit programs themselves where they are
# there, since Debian's wine script adds only a warning about the 32-bit half.
wineSetUp() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wine=/usr/lib/wine/wine64
    [ -x "$wine" ] || wine=wine
    wineserver=/usr/lib/wine/wineserver64
    [ -x "$wineserver" ] || wineserver=wineserver
}
