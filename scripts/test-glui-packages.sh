#!/usr/bin/env bash
# The toolkit's two Debian packages, installed alone with apt on a bare Debian system, and a GLUI
# program built against them as a GLUI user builds it. scripts/test-fresh-root.sh runs it as
# root in a fresh root of its own, with no clone and no build of the project, beside:
#
#   libglui*.deb         the runtime and -dev packages that make package made
#   glui_probe.cpp, glui_probe.h   the toolkit's probe program (glui/tests/)
#   glui_probe.in-tree   the probe as the project's own build made it, against the toolkit
#                        inside it, on the same release: what the panel must look like
#
# 1. The compiler and build tools alone (g++, make, cmake, pkgconf), then the two packages with
#    apt: GLUT, OpenGL and ImGui come only through their Depends, so a missing Depends shows.
# 2. The library's soname is the toolkit's own, not GLUI 2.37's, and the runtime package is
#    named after it.
# 3. The probe is built four ways: g++ -lglui -lglut -lGLU -lGL; g++ with pkg-config's flags;
#    CMake's find_package(glui) with glui::glui, and with glui::glui_static.
# 4. Xvfb and the X tools that read windows are installed, and each probe, the in-tree one
#    first, runs on a private Xvfb: its panel, GLUI's 281 x 600 sub-window, must show the same
#    pixels as the in-tree probe's (read with xwd), and print the same layout.
#
# Prints one line per check and exits non-zero at the first that fails, keeping what it made in
# its folder (the pictures of a panel that differs too).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
cd "$here"
export DEBIAN_FRONTEND=noninteractive

install() { apt-get install -y -q --no-install-recommends "$@" >>apt.log 2>&1 || die "apt-get install $* failed: $(tail -20 apt.log)"; }

say "installing the build tools alone"
apt-get update -q >apt.log 2>&1 || die "apt-get update failed: $(tail -20 apt.log)"
install g++ make cmake pkgconf
for package in libglut-dev libimgui-dev libgl-dev; do
    ! packageInstalled "$package" || die "$package is installed before the packages: the root is not bare"
done

runtimeDeb='' devDeb=''
for deb in libglui[0-9]*_*.deb; do
    case $deb in
        *-dev_*) devDeb=$deb ;;
        *) runtimeDeb=$deb ;;
    esac
done
if [ -z "$runtimeDeb" ] || [ -z "$devDeb" ]; then die "not both packages here: $(echo *.deb)"; fi
say "installing $runtimeDeb and $devDeb with apt"
install "./$runtimeDeb" "./$devDeb"
runtime=${runtimeDeb%%_*}

library=$(dpkg -L "$runtime" | grep -E '/libglui\.so\.[0-9.]+$') ||
    die "$runtime holds no libglui.so.*: $(dpkg -L "$runtime")"
soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
[ "$soname" != libglui.so.2.37 ] || die "$library has GLUI 2.37's soname libglui.so.2.37"
[ "libglui${soname#libglui.so.}" = "$runtime" ] ||
    die "the runtime package $runtime is not named after the soname $soname"
say "passed: $library, soname $soname, in $runtime"

# The probe, built as a GLUI user would.
needs() { # needs PROGRAM yes|no: whether it loads the shared library
    if objdump -p "$1" | grep -qE "^ +NEEDED +${soname//./\\.}\$"; then loads=yes; else loads=no; fi
    [ "$loads" = "$2" ] || die "$1: loads $soname: $loads, expected $2"
}
build() { # build NAME COMMAND...: the probe as probe-NAME
    say "building the probe: ${*:2}"
    "${@:2}" >"build-$1.log" 2>&1 || die "${*:2} failed: $(cat "build-$1.log")"
}
build plain g++ glui_probe.cpp -o probe-plain -lglui -lglut -lGLU -lGL
needs probe-plain yes
# shellcheck disable=SC2046 # pkg-config's flags, as words
build pkg-config g++ glui_probe.cpp -o probe-pkg-config $(pkg-config --cflags --libs glui)
needs probe-pkg-config yes
for target in glui glui_static; do
    mkdir -p "cmake-$target"
    cat >"cmake-$target/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(probe CXX)
find_package(glui REQUIRED)
add_executable(probe ../glui_probe.cpp)
target_link_libraries(probe PRIVATE glui::$target)
EOF
    build "cmake-$target" sh -c "cmake -S cmake-$target -B cmake-$target/build && cmake --build cmake-$target/build"
    cp "cmake-$target/build/probe" "probe-cmake-$target"
done
needs probe-cmake-glui yes
needs probe-cmake-glui_static no
say "passed: the probe built four ways"

say "installing Xvfb and the X tools that read windows"
install xvfb x11-utils x11-apps

display=:57
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
export DISPLAY=$display
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
waitFor() { # waitFor SECONDS COMMAND...: until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
waitFor 30 xdpyinfo >/dev/null 2>&1 || die "Xvfb did not start: $(cat xvfb.log)"

# The probe's panel: the child of its window "GLUI probe" that is 281 x 600.
panelWindow() {
    local top
    top=$(xwininfo -root -tree | awk '/"GLUI probe": / { print $1; exit }')
    [ -n "$top" ] || return 1
    xwininfo -id "$top" -children | awk '$1 ~ /^0x/ && / 281x600\+/ { print $1; exit }'
}
# The picture of a window, without xwd's header (which names the window).
picture() {
    local file=$2 header
    xwd -silent -id "$1" >"$file.xwd" || return 1
    header=$(od -An -N4 -tu1 "$file.xwd" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    tail -c +$((header + 1)) "$file.xwd" >"$file"
}
# What runProbe waits for, on the probe $name with its panel $panel.
panelShown() { panel=$(panelWindow) && [ -n "$panel" ]; }
# Drawn: the whole layout printed, and the same picture twice, half a second apart.
panelSettled() {
    grep -q '^layout end' "run-$name.log" && sleep 0.5 && cp "panel-$name" "panel-$name.before" &&
        picture "$panel" "panel-$name" && [ -s "panel-$name" ] &&
        cmp -s "panel-$name" "panel-$name.before"
}
panelAsInTree() { picture "$panel" "panel-$name" && cmp -s "panel-$name" panel-in-tree; }

# runProbe NAME: runs probe-NAME until its panel is drawn and shows what the in-tree probe's
# shows (for the in-tree probe itself: until it has settled), then ends it.
runProbe() {
    name=$1 panel=''
    local shown=no
    "./probe-$name" >"run-$name.log" 2>&1 &
    local pid=$!
    : >"panel-$name"
    if waitFor 30 panelShown; then
        if [ "$name" = in-tree ]; then
            if waitFor 30 panelSettled; then shown=yes; fi
        elif waitFor 30 panelAsInTree; then
            shown=yes
        fi
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$panel" ] || die "probe-$name showed no 281 x 600 panel in a window \"GLUI probe\":
$(xwininfo -root -tree)
its output: $(cat "run-$name.log")"
    [ "$shown" = yes ] || die "probe-$name's panel never showed what the in-tree probe's shows" \
        "(the pictures: $here/panel-$name.xwd, $here/panel-in-tree.xwd)"
    grep '^layout' "run-$name.log" >"layout-$name" || true
    [ -s "layout-$name" ] || die "probe-$name printed no layout: $(cat "run-$name.log")"
}

cp glui_probe.in-tree probe-in-tree
runProbe in-tree
for name in plain pkg-config cmake-glui cmake-glui_static; do
    runProbe "$name"
    cmp -s "layout-$name" layout-in-tree ||
        die "probe-$name printed another layout than the in-tree probe: $(diff "layout-in-tree" "layout-$name")"
    say "passed: probe-$name shows the in-tree probe's 281 x 600 panel and layout"
done
say "passed: all"
