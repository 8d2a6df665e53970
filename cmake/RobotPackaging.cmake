# Desktop integration and the Debian package.
#
# `cmake --install` puts, besides the two programs (src/CMakeLists.txt), a desktop entry and a
# set of icons for each under the prefix; `cmake --build <dir> --target package` (make package)
# turns the same install into a .deb with CPack. The icons are squares cut from each program's
# first frame by tools/robot_docshots (make screenshots) and kept in data/icons.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(ROBOT_PROGRAMS robot_plain robot_panel)
set(ROBOT_ICON_SIZES 48 64 128 256)
set(_robotData "${CMAKE_CURRENT_LIST_DIR}/../data")
foreach(program IN LISTS ROBOT_PROGRAMS)
  install(FILES "${_robotData}/${program}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  foreach(size IN LISTS ROBOT_ICON_SIZES)
    install(FILES "${_robotData}/icons/hicolor/${size}x${size}/apps/${program}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME robot)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "ROBOT! developers")
set(CPACK_PACKAGE_CONTACT "ROBOT! developers <robot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "walking figure of boxes: hierarchical modelling and OpenGL selection picking")
set(CPACK_PACKAGE_DESCRIPTION
    "A figure built from boxes walks above a checkerboard floor. Pressing the left mouse
button on a limb segment picks it with OpenGL selection mode and freezes the walk;
dragging then bends that segment's joint. robot_plain shows the figure alone;
robot_panel adds a control panel to turn and move the figure, start, stop and speed
up its walk, and switch the floor and the depth test.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# The runtime dependencies are read off the programs' shared libraries by dpkg-shlibdeps
# (dpkg-dev, which build-essential brings): libglut3.12 (or freeglut3 on older releases),
# libglu1-mesa, libglx0, libopengl0, libstdc++6, libc6 and so on, with the right versions for
# the release the package is built on. Mesa's drivers come through libglx0's own dependency.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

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
set(ROBOT_PACKAGE_FILE "${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_DEBIAN_FILE_NAME}")

include(CPack)
