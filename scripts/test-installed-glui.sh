#!/usr/bin/env bash
# make test-installed-glui: the project built against an installed GLUI, as a user with GLUI 2.37
# builds it, with the project's own toolkit standing in for GLUI, since no machine here has one.
#   1. The toolkit, configured on its own (glui/CMakeLists.txt, glui/CMakePresets.json), is
#      installed into a fresh prefix in GLUI's layout: GL/glui.h without the test header,
#      libglui.so -> libglui.so.0 with ImGui inside (the toolkit's own soname, not GLUI 2.37's
#      libglui.so.2.37: the ABI differs), libglui_static.a, lib/pkgconfig/glui.pc, and
#      lib/cmake/glui/ exporting glui::glui and glui::glui_static.
#   2. A second build of the project against that prefix, ROBOT_USE_SYSTEM_GLUI=ON and every
#      other option as in the developer's build, builds everything and runs every test there.
#   3. That toolkit has its test hooks (GLUI_TEST_HOOKS) and so writes the layout file: no test
#      may skip for want of it.
# With GLUI_TEST_HOOKS=OFF the toolkit is installed as it ships, without test hooks: it exports
# no glui_testing symbol and writes no layout file, as GLUI. Then exactly the tests that find the
# panel's controls through it (panel_e2e_test, panel_keys_e2e_test and the storm on robot_panel),
# and those that check this toolkit's own ways and tell it from another GLUI by that file (its
# timers in robot_panel, its field's text typed into "Speed"), must skip, with their reason, and
# every other test must pass.
# Then once more without the package configuration, FindGLUI's search for the header and the
# library: robot_panel must build and link that libglui.
#
# The builds are those of the CMake presets installed-glui (in build-installed-glui) or
# installed-glui-nodump (build-installed-glui-nodump) of both CMakePresets.json, and their
# -search twins. GLUI_TEST_HOOKS (ON, the toolkit's CMake option) can be set, and the tests take
# JOBS, TEST_TIMEOUT and CTEST_ARGS (lib.sh's runTests); with CTEST_ARGS choosing some tests,
# the tests that need the layout file need not be among them.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
cd "$repo"
[ -z "${GLUI_LAYOUT_DUMP:-}" ] ||
    badUsage "GLUI_LAYOUT_DUMP is now GLUI_TEST_HOOKS, the name of the toolkit's CMake option"
dump=${GLUI_TEST_HOOKS:-ON}
case $dump in
ON) preset=installed-glui ;;
OFF) preset=installed-glui-nodump ;;
*) badUsage "GLUI_TEST_HOOKS is ON or OFF, not '$dump'" ;;
esac
dir=$repo/build-$preset
prefix=$dir/glui-prefix
build=$dir/robot

say "installing the toolkit (test hooks and layout file $dump) into $prefix"
rm -rf "$prefix"
(cd glui && cmake --workflow --preset "$preset" >/dev/null)
cmake --install "$dir/glui" --prefix "$prefix" >/dev/null

soname=libglui.so.0
library=$prefix/lib/$soname
for file in include/GL/glui.h lib/libglui.so lib/libglui_static.a lib/pkgconfig/glui.pc \
    lib/cmake/glui/gluiConfig.cmake lib/cmake/glui/gluiConfigVersion.cmake \
    lib/cmake/glui/gluiTargets.cmake; do
    [ -e "$prefix/$file" ] || die "the install has no $file"
done
[ "$(readlink "$prefix/lib/libglui.so")" = "$soname" ] ||
    die "lib/libglui.so does not point to $soname"
[ ! -e "$prefix/include/GL/glui_testing.h" ] || die "the install has the test header"
objdump -p "$library" | grep -E "^ +SONAME +${soname//./\\.}\$" >/dev/null ||
    die "the soname of $library is not $soname: $(objdump -p "$library" | grep SONAME)"
# ImGui is linked in, whole and private: nothing left to resolve, nothing of it exported.
if ldd -r "$library" 2>&1 | grep -E 'undefined symbol|not found'; then
    die "$library does not resolve"
fi
if nm -D --defined-only "$library" | c++filt | grep 'ImGui'; then
    die "$library exports ImGui's symbols"
fi
# The test hooks, the toolkit's test functions (glui_testing) and the layout dump
# (GLUI_DUMP_LAYOUT), are in the library built with them, and in no other.
testFunctions=$(nm -D --defined-only "$library" | c++filt | grep -c 'glui_testing' || true)
if grep -q -a GLUI_DUMP_LAYOUT "$library"; then layoutDump=ON; else layoutDump=OFF; fi
if [ "$dump" = ON ]; then
    [ "$testFunctions" -gt 0 ] || die "$library, built with the test hooks, has no glui_testing"
    [ "$layoutDump" = ON ] || die "$library, built with the test hooks, has no layout dump"
else
    [ "$testFunctions" -eq 0 ] || die "$library, as it ships, exports $testFunctions glui_testing" \
        "symbols: $(nm -D --defined-only "$library" | c++filt | grep 'glui_testing')"
    [ "$layoutDump" = OFF ] || die "$library, as it ships, reads GLUI_DUMP_LAYOUT"
fi

say "building against it in $build"
cmake --preset "$preset"
grep -qx "glui_DIR:PATH=$prefix/lib/cmake/glui" "$build/CMakeCache.txt" ||
    die "the build did not take GLUI's package configuration from $prefix"
cmake --build --preset "$preset"
runTests "$preset"

# Each test in ctest's log, with its program and whether it said it skipped for want of the
# layout file (the reason RunningProgramTest::needLayout gives).
skips=$(awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); hit = 0 }
    /^Command: / { program = $2; gsub(/"/, "", program); sub(/.*\//, "", program) }
    /writes no layout file/ { hit = 1 }
    /^"[^"]*" end time: / { print (hit ? "skipped" : "ran"), program, name }
' "$build/Testing/Temporary/LastTest.log")
[ -n "$skips" ] || die "no tests in $build/Testing/Temporary/LastTest.log"
# The tests that find the panel's controls through the layout file, or tell the toolkit by it.
needsLayout='^[a-z]+ (panel_e2e_test |panel_keys_e2e_test |storm_test .*robot_panel|timers_e2e_test .*WhileIdle.*robot_panel|panel_look_e2e_test .*TextTyped|quiet_pointer_e2e_test .*RobotPanel)'
if [ "$dump" = ON ]; then
    if grep '^skipped' <<<"$skips"; then
        die "these tests skipped for want of the layout file, which the toolkit writes"
    fi
else
    needing=$(grep -E "$needsLayout" <<<"$skips" || true)
    [ -n "$needing" ] || [ -n "${CTEST_ARGS:-}" ] ||
        die "none of the tests that need the layout file ran"
    if grep '^ran' <<<"$needing"; then
        die "these tests need the layout file, which the toolkit does not write, yet did not skip"
    fi
    if grep -v -E "$needsLayout" <<<"$skips" | grep '^skipped'; then
        die "these tests skipped for want of the layout file, yet do not need it"
    fi
    say "skipped for want of the layout file, as they should:"
    # shellcheck disable=SC2001 # at the start of every line, which ${var//...} cannot do
    sed 's/^skipped /  /' <<<"$needing"
fi

say "building robot_panel with FindGLUI's search, not the package configuration"
cmake --preset "$preset-search" >/dev/null
grep -qx "GLUI_LIBRARY:FILEPATH=$prefix/lib/libglui.so" "$dir/robot-search/CMakeCache.txt" ||
    die "FindGLUI's search did not find $prefix/lib/libglui.so"
cmake --build --preset "$preset-search"
objdump -p "$dir/robot-search/src/robot_panel" | grep -E "^ +NEEDED +${soname//./\\.}\$" >/dev/null ||
    die "robot_panel does not link $soname"

say "passed (layout file $dump)"
