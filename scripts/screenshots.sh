#!/usr/bin/env bash
# Regenerates the pictures in docs/images/ and the icons in data/icons/ from the built programs.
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
for tool in "${tools[@]}"; do
    if [ ! -x "$buildDir/$tool" ]; then
        echo "screenshots: $buildDir/$tool is not built; run 'make build' first" >&2
        exit 1
    fi
done

mkdir -p "$images"
"$buildDir/tools/robot_docshots" --plain "$buildDir/src/robot_plain" \
    --panel "$buildDir/src/robot_panel" --images "$images" --icons "$root/data/icons"
for build in plain panel; do
    "$buildDir/tools/robot_figure_svg_$build" "$images/figure_$build.svg"
done
