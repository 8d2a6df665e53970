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
# They are built in the developer's build (the CMake preset dev, build/): robot_docshots finds the
# panel's controls through the toolkit's layout file, one of its test hooks.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

cd "$repo" # where CMakePresets.json is
buildDir=$repo/build
images=$repo/docs/images

tools=(tools/robot_docshots tools/robot_figure_svg_plain tools/robot_figure_svg_panel
       src/robot_plain src/robot_panel)
cmake --preset dev >/dev/null
cmake --build --preset dev --target "${tools[@]##*/}"

mkdir -p "$images"
"$buildDir/tools/robot_docshots" --plain "$buildDir/src/robot_plain" \
    --panel "$buildDir/src/robot_panel" --images "$images" --icons "$repo/data/icons"
for build in plain panel; do
    "$buildDir/tools/robot_figure_svg_$build" "$images/figure_$build.svg"
done
