#!/usr/bin/env bash
# Installs the Debian packages that a task of this project needs, and only those that are
# missing, so running it again costs a few dpkg-query calls. Uses sudo when not root.
#
#   scripts/install-deps.sh GROUP...    the packages of the groups named
#   scripts/install-deps.sh             the packages of every group
#   scripts/install-deps.sh --list      each group with its packages
#
# Each make target names the groups it needs: make run only run, make test run test package
# docs, make lint run test docs lint, and so on (the Makefile).
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

# Every Debian package the project needs, in one place, grouped by the task that needs it: add
# new ones here, to their task's group. GROUP_ORDER lists the groups (bash keeps no order).
GROUP_ORDER=(run test package docs lint bench fresh-root windows wine)
declare -A GROUP_PACKAGES=(
    # Building and running the programs: the compiler and build tools (g++ rather than
    # build-essential, which brings the packaging tools), OpenGL, GLU and GLUT with Mesa's
    # software renderer, and the control panel's toolkit (Dear ImGui). On a machine without a
    # display the programs run on a private X server (Xvfb) while robot_screenshot,
    # built on the X client libraries and stb's PNG writer, saves pictures of their window.
    [run]="g++ make cmake ninja-build pkgconf
           freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libimgui-dev
           xvfb libx11-dev libxtst-dev libstb-dev"
    # The tests (GoogleTest). The package tests check the desktop entries with
    # desktop-file-validate, the package with lintian and the manual pages with man (man-db).
    [test]="googletest libgtest-dev libgmock-dev desktop-file-utils lintian man-db"
    # The Debian package: CPack needs file, and dpkg-shlibdeps (dpkg-dev) to find its
    # dependencies.
    [package]="file dpkg-dev"
    # The tools that make the documentation's pictures: giflib writes the guide's animation.
    [docs]="libgif-dev"
    # Static analysis (make lint).
    [lint]="clang-tidy cppcheck shellcheck"
    # The benchmarks (make bench; Google Benchmark).
    [bench]="libbenchmark-dev"
    # make test-fresh-root makes its minimal Debian root with debootstrap.
    [fresh-root]="debootstrap"
    # make windows: MinGW-w64's compiler (the posix thread model) and binutils, windres among
    # them; dpkg-source (dpkg-dev) unpacks the source packages of freeglut and ImGui, icotool
    # (icoutils) makes the programs' icons.
    [windows]="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
               dpkg-dev icoutils"
    # make test-windows: Wine, 64-bit, and a window manager for the private X server.
    [wine]="wine wine64 openbox"
)

if [ "${1:-}" = --list ]; then
    for group in "${GROUP_ORDER[@]}"; do
        read -r -d '' -a packages <<<"${GROUP_PACKAGES[$group]}" || true
        printf '%-10s %s\n' "$group" "${packages[*]}"
    done
    exit 0
fi

groups=("$@")
[ ${#groups[@]} -ne 0 ] || groups=("${GROUP_ORDER[@]}")
PACKAGES=()
for group in "${groups[@]}"; do
    [ -n "${GROUP_PACKAGES[$group]+set}" ] ||
        badUsage "no such group: '$group' (the groups: ${GROUP_ORDER[*]})"
    read -r -d '' -a packages <<<"${GROUP_PACKAGES[$group]}" || true
    PACKAGES+=("${packages[@]}")
done

if ! have dpkg-query; then
    say "this is not a Debian system (no dpkg-query)."
    say "install the equivalents of these packages yourself: ${PACKAGES[*]}"
    exit 1
fi

# A package in two groups is asked about once.
missingPackages() {
    local package
    printf '%s\n' "${PACKAGES[@]}" | sort -u | while read -r package; do
        packageInstalled "$package" || echo "$package"
    done
}

mapfile -t missing < <(missingPackages)
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
say "installing missing packages (${groups[*]}): ${missing[*]}"

cannotInstall() {
    say "$1"
    say "please install these Debian packages: ${missing[*]}"
    say "  apt-get install --no-install-recommends ${missing[*]}"
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    asRoot=()
elif have sudo; then
    # Without a terminal there is nobody to type a password: fail at once instead of hanging.
    if [ -t 0 ]; then asRoot=(sudo); else asRoot=(sudo -n); fi
else
    cannotInstall "not running as root, and sudo is not available."
fi

# Another apt may hold the package lock: a second make target started at the same time, or the
# system's own automatic update. apt-get install waits for it (DPkg::Lock::Timeout); apt-get
# update does not wait for the lock of the package lists, so it is tried again, for as long.
LOCK_TIMEOUT=300 # seconds
updateWaitingForLock() {
    local deadline=$((SECONDS + LOCK_TIMEOUT)) output
    output="$(mktemp)"
    # In English whatever the user's language, for the message to be recognised.
    until "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get update 2>&1 |
        tee "$output"; do
        if ! grep -q '^E: Could not get lock' "$output" || [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$output"
            return 1
        fi
        say "another apt is updating the package lists: waiting for it"
        sleep 2
    done
    rm -f "$output"
}

updateWaitingForLock || cannotInstall "apt-get update failed."
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$LOCK_TIMEOUT" \
    install -y --no-install-recommends "${missing[@]}" ||
    cannotInstall "apt-get install failed."

mapfile -t missing < <(missingPackages)
if [ ${#missing[@]} -ne 0 ]; then
    cannotInstall "apt-get finished, but some packages are still not installed."
fi
