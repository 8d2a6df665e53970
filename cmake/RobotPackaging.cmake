# Desktop integration and the Debian package.
#
# `cmake --install` (make install) puts, besides the two programs (src/CMakeLists.txt), a
# desktop entry, a set of icons and a manual page for each under the prefix, and the copyright
# file and changelog a native Debian package ships; `cmake --build <dir> --target package`
# (make package) turns the same install into a .deb with CPack. The icons are squares cut from
# each program's first frame by tools/robot_docshots (make screenshots) and kept in data/icons.
# The manual pages (section 6, demos) are made from man/<program>.6.in with the GLUT options
# of man/glut-options.6.part; they and the changelog are installed compressed with gzip -9n,
# as Debian wants them (and without a time stamp, so every build gives the same bytes).
include_guard(GLOBAL)
include(GNUInstallDirs)

set(ROBOT_PROGRAMS robot_plain robot_panel)
set(ROBOT_ICON_SIZES 48 64 128 256)
set(_robotData "${CMAKE_CURRENT_LIST_DIR}/../data")
set(_robotMan "${CMAKE_CURRENT_LIST_DIR}/../man")
find_program(ROBOT_GZIP gzip REQUIRED)

# Compresses a file made in the build folder next to itself: <file>.gz, added to ${outputs}.
function(robot_gzip file outputs)
  add_custom_command(OUTPUT "${file}.gz" COMMAND "${ROBOT_GZIP}" -9nkf "${file}" DEPENDS "${file}"
                     VERBATIM)
  set(${outputs} ${${outputs}} "${file}.gz" PARENT_SCOPE)
endfunction()

set(_robotCompressed)
file(READ "${_robotMan}/glut-options.6.part" ROBOT_MAN_GLUT_OPTIONS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_robotMan}/glut-options.6.part")
foreach(program IN LISTS ROBOT_PROGRAMS)
  install(FILES "${_robotData}/${program}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  foreach(size IN LISTS ROBOT_ICON_SIZES)
    install(FILES "${_robotData}/icons/hicolor/${size}x${size}/apps/${program}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  configure_file("${_robotMan}/${program}.6.in" "${CMAKE_BINARY_DIR}/man/${program}.6" @ONLY)
  robot_gzip("${CMAKE_BINARY_DIR}/man/${program}.6" _robotCompressed)
  install(FILES "${CMAKE_BINARY_DIR}/man/${program}.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endforeach()

# The copyright file: the project's files under the licence in LICENSE and, where robot_panel
# is built on our toolkit, the notice of the ImGui it links statically, from that release's
# libimgui-dev (cmake/RobotCopyright.cmake). Configuring again when either file changes keeps
# the notice true after libimgui-dev is upgraded.
include(RobotCopyright)
robot_check_changelog("${_robotData}/changelog" robot "${PROJECT_VERSION}")
set(ROBOT_IMGUI_COPYRIGHT /usr/share/doc/libimgui-dev/copyright CACHE FILEPATH
    "libimgui-dev's copyright file, whose notice for libimgui.a the package's copyright file carries")
robot_license_text("${_robotData}/../LICENSE" ROBOT_COPYRIGHT_LICENSE_TEXT)
set(ROBOT_COPYRIGHT_COMMENT "")
if(NOT ROBOT_USE_SYSTEM_GLUI)
  robot_imgui_notice("${ROBOT_IMGUI_COPYRIGHT}" _robotImguiNotice)
  robot_deb822_text("${_robotImguiNotice}" _robotImguiNotice)
  # After the header's last field, so that the header paragraph goes on.
  set(ROBOT_COPYRIGHT_COMMENT "
Comment: robot_panel is linked statically with libimgui.a from Debian's
 libimgui-dev: Dear ImGui and the stb code that ImGui compiles in. These are
 the paragraphs of that package's copyright file that cover it, as the
 release this package was built on has them:
 .
${_robotImguiNotice}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ROBOT_IMGUI_COPYRIGHT}")
endif()
configure_file("${_robotData}/copyright.in" "${CMAKE_BINARY_DIR}/doc/copyright" @ONLY)

configure_file("${_robotData}/changelog" "${CMAKE_BINARY_DIR}/doc/changelog" COPYONLY)
robot_gzip("${CMAKE_BINARY_DIR}/doc/changelog" _robotCompressed)
install(FILES "${CMAKE_BINARY_DIR}/doc/changelog.gz" "${CMAKE_BINARY_DIR}/doc/copyright"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
add_custom_target(robot_compressed_docs ALL DEPENDS ${_robotCompressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME robot)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "ROBOT! developers")
set(CPACK_PACKAGE_CONTACT "ROBOT! developers <robot@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "walking figure of boxes: hierarchical modelling and OpenGL selection picking")
# Lines of at most 79 columns, as Debian wants them once dpkg has put a space before each.
set(CPACK_PACKAGE_DESCRIPTION
    "A figure built from boxes walks above a checkerboard floor. Pressing the
left mouse button on a limb segment picks it with OpenGL selection mode and
freezes the walk; dragging then bends that segment's joint. robot_plain shows
the figure alone; robot_panel adds a control panel to turn and move the
figure, start, stop and speed up its walk, and switch the floor and the depth
test.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# The runtime dependencies are read off the programs' shared libraries by dpkg-shlibdeps
# (dpkg-dev, which build-essential brings): libglut3.12 (or freeglut3 on older releases),
# libglu1-mesa, libglx0, libopengl0, libstdc++6, libc6 and so on, with the right versions for
# the release the package is built on. Mesa's drivers come through libglx0's own dependency.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shared GLUI installed by hand (ROBOT_USE_SYSTEM_GLUI) is in no package and often not on the
# loader's path: dpkg-shlibdeps is told where it is, and the package can name no dependency
# for it. Whoever installs the package must have that GLUI too.
if(ROBOT_USE_SYSTEM_GLUI AND GLUI_LIBRARY MATCHES "\\.so(\\.|$)")
  get_filename_component(_robotGluiDir "${GLUI_LIBRARY}" DIRECTORY)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${_robotGluiDir}")
endif()

# A fixed file name, so the package test knows where to look: <name>_<version>_<arch>.deb.
find_program(ROBOT_DPKG dpkg)
if(ROBOT_DPKG)
  execute_process(COMMAND "${ROBOT_DPKG}" --print-architecture
                  OUTPUT_VARIABLE _robotArch OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(_robotArch "${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${_robotArch}")
set(CPACK_DEBIAN_FILE_NAME "${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${_robotArch}.deb")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/packages")

include(CPack)
