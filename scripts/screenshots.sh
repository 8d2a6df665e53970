#!/usr/bin/env bash
# Builds the programs and the documentation's tools, and regenerates the pictures in docs/images/
# and the icons in data/icons/ with them.
#
# Each tool starts a private X server (Xvfb) of its own, so the user's display is never used:
#   robot_docshots            robot_plain and robot_panel run as they are, worked with XTest
#                             pointer events: first frames, a pick and drag, floor and depth test
#                             switched off, a GIF of 20 consecutive frames, the icons
#   robot_figure_svg_<build>  the figure diagram, drawn by each build's drawRobot in GL feedback
# docs/images/robot_panel.png is not made here but by `make screenshot-readme` (scripts/run.sh),
# which `make screenshots` runs first.
#
# Environment: BUILD_DIR (default: build, next to this script's folder).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
buildDir=${BUILD_DIR:-$root/build}
case $buildDir in /*) ;; *) buildDir=$PWD/$buildDir ;; esac
images=$root/docs/images

tools=(tools/robot_docshots tools/robot_figure_svg_plain tools/robot_figure_svg_panel
       src/robot_plain src/robot_panel)
if ! cmake --build "$buildDir" --target "${tools[@]##*/}"; then
    echo "screenshots: cannot build ${tools[*]##*/} in $buildDir; it needs the documentation's" \
        "tools (ROBOT_BUILD_DOCS): run 'make screenshots'" >&2
    exit 1
fi

mkdir -p "$images"
"$buildDir/tools/robot_docshots" --plain "$buildDir/src/robot_plain" \
    --panel "$buildDir/src/robot_panel" --images "$images" --icons "$root/data/icons"
for build in plain panel; do
    "$buildDir/tools/robot_figure_svg_$build" "$images/figure_$build.svg"
done
