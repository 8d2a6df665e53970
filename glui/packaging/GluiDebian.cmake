# The toolkit's two Debian packages (the target glui_packages, in <build>/packages/), made from
# the install's two components (GluiInstall.cmake) by GluiDeb.cmake, named by Debian's library rules: the runtime package after the soname
# (libglui<soversion>), the development package after it with -dev, which Provides libglui-dev,
# the name that GLUI's users look for and that nothing in Debian has.
#
# Each package's /usr/share/doc/<package>/ holds the copyright file (the toolkit's licence and
# the notice of the ImGui linked into libglui.so, from the libimgui-dev built on: see
# cmake/RobotCopyright.cmake) and the changelog, gzip -9n so that each build gives the same
# bytes; the -dev package's holds README too: how to build a GLUI program, what differs from
# GLUI 2.37, which controls are missing. The runtime package's Depends are read off
# libglui.so by dpkg-shlibdeps; it ships a shlibs file and activates the ldconfig trigger.
find_program(GLUI_DPKG_QUERY dpkg-query)
if(NOT GLUI_DPKG_QUERY)
  return() # not Debian: the install alone
endif()
include(RobotCopyright)
find_program(GLUI_GZIP gzip REQUIRED)
set(_gluiPackaging "${CMAKE_CURRENT_SOURCE_DIR}/packaging")

# The static library is compiled against this libimgui-dev's headers, and ImGui keeps no ABI
# from one version to the next: the -dev package wants exactly this one.
execute_process(COMMAND "${GLUI_DPKG_QUERY}" -W "-f=\${Version}" libimgui-dev
                OUTPUT_VARIABLE _gluiImguiVersion RESULT_VARIABLE _gluiQuery
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT _gluiQuery EQUAL 0 OR _gluiImguiVersion STREQUAL "")
  message(FATAL_ERROR "libimgui-dev is not installed: the toolkit is built on it "
                      "(scripts/install-deps.sh run installs it)")
endif()

robot_check_changelog("${_gluiPackaging}/changelog" glui "${PROJECT_VERSION}")
# The copyright file: the toolkit under the project's licence, and ImGui's notice.
robot_license_text("${CMAKE_CURRENT_SOURCE_DIR}/../LICENSE" GLUI_COPYRIGHT_LICENSE_TEXT)
set(GLUI_IMGUI_COPYRIGHT /usr/share/doc/libimgui-dev/copyright CACHE FILEPATH
    "libimgui-dev's copyright file, whose notice for libimgui.a the packages carry")
robot_imgui_notice("${GLUI_IMGUI_COPYRIGHT}" _gluiImguiNotice)
robot_deb822_text("${_gluiImguiNotice}" GLUI_IMGUI_NOTICE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GLUI_IMGUI_COPYRIGHT}")
configure_file("${_gluiPackaging}/copyright.in" "${CMAKE_CURRENT_BINARY_DIR}/doc/copyright" @ONLY)

configure_file("${_gluiPackaging}/changelog" "${CMAKE_CURRENT_BINARY_DIR}/doc/changelog" COPYONLY)
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz"
                   COMMAND "${GLUI_GZIP}" -9nkf "${CMAKE_CURRENT_BINARY_DIR}/doc/changelog"
                   DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/doc/changelog" VERBATIM)
add_custom_target(glui_compressed_docs ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz")
foreach(package IN ITEMS "${GLUI_RUNTIME_PACKAGE}" "${GLUI_DEV_PACKAGE}")
  if(package STREQUAL GLUI_RUNTIME_PACKAGE)
    set(component runtime)
  else()
    set(component dev)
  endif()
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/doc/copyright"
                "${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}" COMPONENT ${component})
endforeach()
install(FILES "${_gluiPackaging}/README" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${GLUI_DEV_PACKAGE}"
        COMPONENT dev)

# Lines of at most 79 columns, as Debian wants them once dpkg has put a space before each.
set(_gluiAbout " GLUI 2.37's API for control panels in GLUT programs: GLUI windows and
 sub-windows with most of GLUI's controls, in GLUI's layout and look, drawn by
 Dear ImGui, which is linked into the library with its symbols kept private.
 .")
set(_gluiRuntimeDescription "GLUI-compatible control panels for GLUT programs
${_gluiAbout}
 This package holds the shared library.")
set(_gluiDevDescription "GLUI-compatible control panels for GLUT programs (development files)
${_gluiAbout}
 This package holds GL/glui.h, the shared library's link, the static library,
 the pkg-config file glui.pc and the CMake package configuration (glui::glui,
 glui::glui_static): a GLUI program builds with g++ prog.cpp -lglui -lglut
 -lGLU -lGL.")
# What a program built against the header needs: GLUT's header (with OpenGL's and GLU's), and
# for the static library Xlib and exactly the ImGui it was compiled against.
string(CONCAT _gluiDevDepends "${GLUI_RUNTIME_PACKAGE} (= ${PROJECT_VERSION}), libglut-dev, "
       "libgl-dev, libglu1-mesa-dev, libx11-dev, libimgui-dev (= ${_gluiImguiVersion})")

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE _gluiArch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(GLUI_PACKAGE_DIR "${CMAKE_BINARY_DIR}/packages")

# Each package is made by packaging/GluiDeb.cmake from its component's install and the control
# files written here. Not by CPack: its packages call ldconfig from maintainer scripts of their
# own, where Debian wants the ldconfig trigger alone.
set(_gluiCommands)
foreach(component IN ITEMS runtime dev)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/deb/${component}")
  if(component STREQUAL runtime)
    set(package "${GLUI_RUNTIME_PACKAGE}")
    set(fields "Section: libs")
    set(description "${_gluiRuntimeDescription}")
    file(WRITE "${work}/DEBIAN/shlibs"
         "libglui ${GLUI_SOVERSION} ${package} (>= ${PROJECT_VERSION})\n")
    file(WRITE "${work}/DEBIAN/triggers" "activate-noawait ldconfig\n")
  else()
    set(package "${GLUI_DEV_PACKAGE}")
    set(fields "Section: libdevel
Depends: ${_gluiDevDepends}
Provides: libglui-dev")
    set(description "${_gluiDevDescription}")
  endif()
  # Installed-Size, and the runtime package's Depends, are added from the install.
  file(WRITE "${work}/control.in" "Package: ${package}
Source: glui
Version: ${PROJECT_VERSION}
Architecture: ${_gluiArch}
Maintainer: ROBOT! developers <robot@example.org>
Priority: optional
${fields}
Description: ${description}
")
  list(APPEND _gluiCommands COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${CMAKE_BINARY_DIR}"
       "-DCOMPONENT=${component}" "-DWORK_DIR=${work}"
       "-DOUTPUT=${GLUI_PACKAGE_DIR}/${package}_${PROJECT_VERSION}_${_gluiArch}.deb"
       -P "${_gluiPackaging}/GluiDeb.cmake")
endforeach()
# Packages of an earlier soname would be taken for these.
add_custom_target(glui_packages COMMAND "${CMAKE_COMMAND}" -E rm -rf "${GLUI_PACKAGE_DIR}"
                  ${_gluiCommands} VERBATIM
                  COMMENT "Making the Debian packages ${GLUI_RUNTIME_PACKAGE} and ${GLUI_DEV_PACKAGE}")
add_dependencies(glui_packages glui glui_static glui_compressed_docs)
