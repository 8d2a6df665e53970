#!/usr/bin/env bash
# The Windows builds of freeglut and Dear ImGui that make windows links statically, made once
# from Debian's own source packages of this machine's release and kept in the build folder.
#
#   scripts/windows-deps.sh DEPS_DIR
#
# Writes DEPS_DIR/prefix (include/, lib/ with libfreeglut_static.a, libimgui.a and imgui.pc,
# lib/cmake/FreeGLUT/, share/doc/{freeglut,imgui}/copyright) and DEPS_DIR/prefix/.complete;
# once that is there it does nothing. The source packages come through apt-get source with an
# apt configuration of its own in DEPS_DIR/apt: the deb-src twins of this machine's Debian
# sources. The system's apt configuration and package lists are left as they are.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || usage DEPS_DIR
deps="$(absolutePath "$1")"
prefix="$deps/prefix"
[ -e "$prefix/.complete" ] && exit 0

# shellcheck source=/dev/null # the machine's own
. /etc/os-release
codename="${VERSION_CODENAME:?/etc/os-release names no release}"
triplet=x86_64-w64-mingw32
have "$triplet-g++-posix" ||
    die "no $triplet-g++-posix: scripts/install-deps.sh windows installs MinGW-w64"

# The system's sources of this release (its suite, -updates, -security), as deb-src lines in
# one-line form.
debSrcLines() {
    local uri suite options components
    "$repo/scripts/apt-sources.sh" | while IFS=$'\t' read -r uri suite options components; do
        [ "$options" != - ] || options=
        [ "$suite" = "$codename" ] || [ "${suite#"$codename"-}" != "$suite" ] || continue
        echo "deb-src ${options:+[$options] }$uri $suite $components"
    done
}

apt="$deps/apt"
mkdir -p "$apt/lists/partial" "$apt/archives/partial"
# A mirror can lack a source package's files for one release while its index names them (seen
# here: trixie's freeglut). The other releases the project supports, older ones first, are
# asked then, from the same mirror: the same upstream code under another Debian revision.
fallbacks=()
for other in bookworm trixie forky; do
    [ "$other" = "$codename" ] || fallbacks+=("$other")
done
ownLines="$(debSrcLines)"
[ -n "$ownLines" ] || die "no apt source of $codename in /etc/apt/sources.list{,.d}"
{
    echo "$ownLines"
    for other in "${fallbacks[@]}"; do
        echo "$ownLines" | awk -v release="$codename" -v other="$other" '
            { for (i = 1; i <= NF; i++) if ($i == release) { $i = other; print; next } }'
    done
} >"$apt/sources.list"
aptOptions=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache::Archives="$apt/archives"
    -o Dir::State::Status=/var/lib/dpkg/status
    # The download goes into this folder, which apt's own sandbox user may not reach.
    -o APT::Sandbox::User="$(id -un)")
say "fetching the source packages of freeglut and imgui ($codename)"
apt-get "${aptOptions[@]}" -q update >"$apt/update.log" 2>&1 ||
    die "apt-get update of the deb-src sources failed; see $apt/update.log"
src="$deps/src"
rm -rf "$src"
mkdir -p "$src"
fetchSource() {
    local package=$1 suite
    for suite in "$codename" "${fallbacks[@]}"; do
        if (cd "$src" && apt-get "${aptOptions[@]}" -q source "$package/$suite") \
            >>"$deps/source.log" 2>&1; then
            [ "$suite" = "$codename" ] ||
                say "the mirror has no source of $package for $codename: took $suite's"
            return 0
        fi
    done
    die "apt-get source $package failed; see $deps/source.log"
}
: >"$deps/source.log"
fetchSource freeglut
fetchSource imgui
freeglutSrc="$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'freeglut-*')"
imguiSrc="$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'imgui-*')"
if [ ! -d "$freeglutSrc" ] || [ ! -d "$imguiSrc" ]; then
    die "the unpacked sources are not in $src"
fi

rm -rf "$prefix" "$deps/build"
mkdir -p "$prefix"

# freeglut: its own CMake build, static only. Its Windows install has GL/freeglut.h but no
# GL/glut.h; platform/windows/include supplies that.
say "building freeglut from $(basename "$freeglutSrc")"
{
    cmake -S "$freeglutSrc" -B "$deps/build/freeglut" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
        -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF &&
        cmake --build "$deps/build/freeglut" &&
        cmake --install "$deps/build/freeglut"
} >"$deps/freeglut.log" 2>&1 || die "building freeglut failed; see $deps/freeglut.log"

# Dear ImGui: the files Debian's libimgui.a is made of that the toolkit uses (the core and the
# GLUT and OpenGL2 backends), with ImGui's own copy of stb, where Debian links its libstb.
# Headers and imgui.pc in Debian's layout, so the toolkit's build finds them the same way.
say "building Dear ImGui from $(basename "$imguiSrc")"
imguiVersion="$(sed -n 's/^#define IMGUI_VERSION[ \t]*"\([^"]*\)".*/\1/p' "$imguiSrc/imgui.h")"
imguiBuild="$deps/build/imgui"
mkdir -p "$imguiBuild" "$prefix/include/imgui/backends" "$prefix/lib/pkgconfig"
objects=()
for source in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
    backends/imgui_impl_glut.cpp backends/imgui_impl_opengl2.cpp; do
    object="$imguiBuild/$(basename "$source" .cpp).o"
    "$triplet-g++-posix" -O2 -std=c++17 -DFREEGLUT_STATIC -I"$imguiSrc" -I"$prefix/include" \
        -c "$imguiSrc/$source" -o "$object" 2>>"$deps/imgui.log" ||
        die "compiling $source failed; see $deps/imgui.log"
    objects+=("$object")
done
"$triplet-ar" rcs "$prefix/lib/libimgui.a" "${objects[@]}"
cp "$imguiSrc"/*.h "$prefix/include/imgui/"
cp "$imguiSrc"/backends/imgui_impl_glut.h "$imguiSrc"/backends/imgui_impl_opengl2.h \
    "$prefix/include/imgui/backends/"
cat >"$prefix/lib/pkgconfig/imgui.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include/imgui

Name: imgui
Description: Dear ImGui for Windows, from Debian's source package $(basename "$imguiSrc")
Version: $imguiVersion
Libs: -L\${libdir} -limgui -lfreeglut_static -lopengl32 -lgdi32 -lwinmm
Cflags: -I\${includedir}
EOF

# Their notices, for the zip: each source package's copyright file.
for package in freeglut:"$freeglutSrc" imgui:"$imguiSrc"; do
    mkdir -p "$prefix/share/doc/${package%%:*}"
    cp "${package#*:}/debian/copyright" "$prefix/share/doc/${package%%:*}/copyright"
done
basename "$freeglutSrc" >"$prefix/.complete"
basename "$imguiSrc" >>"$prefix/.complete"
say "done: $(tr '\n' ' ' <"$prefix/.complete")in $prefix"
