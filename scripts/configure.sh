#!/usr/bin/env bash
# Configures a build folder with the parts of the project that a make target needs:
#
#   scripts/configure.sh BUILD_DIR [PART...]     PART: tests, docs
#
# The programs (and robot_screenshot, which runs them on a machine without a display) are
# always there; tests (ROBOT_BUILD_TESTS) and docs, the tools that make the documentation's
# pictures (ROBOT_BUILD_DOCS), only where asked for. A new folder gets just the parts named, so
# that configuring needs no library of the others (GoogleTest, giflib): make run configures with
# none. A folder configured before keeps what it has and gets the named parts it lacks, so after
# make test a make run finds everything still there. Otherwise there is nothing to do: ninja
# runs CMake again itself when a CMakeLists.txt changes.
#
# BUILD_TYPE (RelWithDebInfo) is the build type of a new folder.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

[ $# -ge 1 ] || usage "BUILD_DIR [tests] [docs]"
dir=$1
shift
declare -A OPTION=([tests]=ROBOT_BUILD_TESTS [docs]=ROBOT_BUILD_DOCS)
declare -A wanted=()
for part in "$@"; do
    [ -n "${OPTION[$part]+set}" ] || badUsage "no such part: '$part' (tests, docs)"
    wanted[$part]=1
done

# CMake's own idea of true, for an option set by hand (-DROBOT_BUILD_TESTS=yes, say).
isOn() {
    local value
    value=$(sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt")
    case "${value^^}" in
        ON | 1 | TRUE | YES | Y) return 0 ;;
        *) return 1 ;;
    esac
}

if [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ]; then
    settings=()
    for part in "${!wanted[@]}"; do
        isOn "${OPTION[$part]}" || settings+=("-D${OPTION[$part]}=ON")
    done
    [ ${#settings[@]} -ne 0 ] || exit 0
    say "adding to $dir: ${settings[*]}"
    exec cmake -S "$repo" -B "$dir" "${settings[@]}"
fi

settings=()
for part in "${!OPTION[@]}"; do
    if [ -n "${wanted[$part]:-}" ]; then on=ON; else on=OFF; fi
    settings+=("-D${OPTION[$part]}=$on")
done
exec cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${settings[@]}"
