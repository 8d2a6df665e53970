#!/usr/bin/env bash
# Installs the Debian packages this project needs to build, run and test, and only those that
# are missing, so running it again costs a few dpkg-query calls. Uses sudo when not root.
set -euo pipefail

# Every Debian package the project needs, in one place: add new ones here.
PACKAGES=(
    # build tools
    build-essential cmake ninja-build pkgconf
    # OpenGL, GLU and GLUT, with Mesa's software renderer
    freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libglx-mesa0
    # the control panel's toolkit (Dear ImGui), the PNG writer of the screenshots and giflib
    # for the guide's animation
    libimgui-dev libstb-dev libgif-dev
    # X client libraries for the tests and tools, and the private X server
    libx11-dev libxtst-dev xvfb xauth
    # static analysis (make lint)
    clang-tidy cppcheck
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # the install test checks the desktop entries with desktop-file-validate
    desktop-file-utils
    # the Debian package: CPack needs file and dpkg-shlibdeps (dpkg-dev) to find its
    # dependencies; the package test checks it with lintian and the man pages with man (man-db)
    file dpkg-dev lintian man-db
)

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "install-deps: this is not a Debian system (no dpkg-query)." >&2
    echo "install-deps: install the equivalents of these packages yourself: ${PACKAGES[*]}" >&2
    exit 1
fi

# A package whose triggers are still to run (while another dpkg is at work, say) is installed
# and usable all the same.
missingPackages() {
    local package
    for package in "${PACKAGES[@]}"; do
        case "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" in
            installed | triggers-pending | triggers-awaited) ;;
            *) echo "$package" ;;
        esac
    done
}

mapfile -t missing < <(missingPackages)
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "install-deps: installing missing packages: ${missing[*]}"

cannotInstall() {
    echo "install-deps: $1" >&2
    echo "install-deps: please install these Debian packages: ${missing[*]}" >&2
    echo "install-deps:   apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    asRoot=()
elif command -v sudo >/dev/null 2>&1; then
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
        echo "install-deps: another apt is updating the package lists: waiting for it"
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
