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
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

buildDir=$(absolutePath "${BUILD_DIR:-$repo/build}")
images=$repo/docs/images

tools=(tools/robot_docshots tools/robot_figure_svg_plain tools/robot_figure_svg_panel
       src/robot_plain src/robot_panel)
cmake --build "$buildDir" --target "${tools[@]##*/}" ||
    die "cannot build ${tools[*]##*/} in $buildDir; it needs the documentation's tools" \
        "(ROBOT_BUILD_DOCS): run 'make screenshots'"

mkdir -p "$images"
"$buildDir/tools/robot_docshots" --plain "$buildDir/src/robot_plain" \
    --panel "$buildDir/src/robot_panel" --images "$images" --icons "$repo/data/icons"
for build in plain panel; do
    "$buildDir/tools/robot_figure_svg_$build" "$images/figure_$build.svg"
done
