#!/usr/bin/env bash
# The tests of a CMake test preset, with the ctest options that make passes on (JOBS,
# TEST_TIMEOUT, CTEST_ARGS: lib.sh's runTests), for the Makefile's test targets.
#
#   scripts/run-tests.sh PRESET [ctest option...]
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || usage "PRESET [ctest option...]"
cd "$repo"
runTests "$@"
