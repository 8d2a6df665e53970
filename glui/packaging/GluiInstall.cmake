# The toolkit on its own (cmake -S glui): its shared and static libraries, their install in
# GLUI 2.37's layout, and the two Debian packages made of that install (GluiDebian.cmake).
#
#   component runtime (package libglui<soversion>): lib/libglui.so.<soversion>, the copyright
#     file and changelog in share/doc/<package>/
#   component dev (package libglui<soversion>-dev): include/GL/glui.h, the link lib/libglui.so,
#     lib/libglui_static.a, lib/pkgconfig/glui.pc, lib/cmake/glui/ (glui::glui, glui::glui_static),
#     and the copyright file, changelog and README in share/doc/<package>/
#
# `cmake --install` of the build folder puts both under the prefix, the same files as the two
# packages (make install-glui); "lib" is GNUInstallDirs' libdir (lib/<multiarch> under /usr).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
# Whatever the umask, as Debian wants the packages' folders.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The shared library's ABI is this toolkit's own: its classes have other members and sizes than
# GLUI 2.37's. A soname names one ABI, so this one is not GLUI 2.37's libglui.so.2.37 (nor
# libglui.so.2, GLUI 2.36's in Debian once): under that name a program linked against a real
# GLUI would load this library, or the other way round, and misbehave. Raise it whenever the ABI
# changes; the runtime package is named after it.
set(GLUI_SOVERSION 0)
set(GLUI_RUNTIME_PACKAGE "libglui${GLUI_SOVERSION}")
set(GLUI_DEV_PACKAGE "libglui${GLUI_SOVERSION}-dev")

add_library(glui SHARED $<TARGET_OBJECTS:glui_objects>)
add_library(glui::glui ALIAS glui)
set_target_properties(glui PROPERTIES VERSION ${GLUI_SOVERSION} SOVERSION ${GLUI_SOVERSION})
# Debian's libimgui.a goes inside libglui.so, its symbols kept private, so that a program with
# an ImGui of its own gets no clash and nobody needs ImGui to link against GLUI.
target_link_options(glui PRIVATE "LINKER:--exclude-libs,libimgui.a")
target_link_libraries(glui PRIVATE PkgConfig::IMGUI)

# The static library holds the toolkit's objects only: whoever links it links Debian's
# libimgui.a (and the libstb that it calls) from libimgui-dev, which the -dev package depends
# on, so that a program has one ImGui, Debian's, whichever way it links.
add_library(glui_static STATIC $<TARGET_OBJECTS:glui_objects>)
add_library(glui::glui_static ALIAS glui_static)
target_link_libraries(glui_static PRIVATE $<BUILD_INTERFACE:PkgConfig::IMGUI>
                                          $<INSTALL_INTERFACE:imgui> $<INSTALL_INTERFACE:stb>)

foreach(library glui glui_static)
  target_include_directories(${library} INTERFACE
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${library} PUBLIC GLUT::GLUT OpenGL::GL
                                   PRIVATE X11::X11 $<TARGET_NAME_IF_EXISTS:OpenGL::GLX>)
  target_compile_features(${library} INTERFACE cxx_std_17)
endforeach()

set(configDir "${CMAKE_INSTALL_LIBDIR}/cmake/glui")
install(TARGETS glui glui_static EXPORT gluiTargets
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT dev)
install(FILES include/GL/glui.h DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/GL" COMPONENT dev)
install(EXPORT gluiTargets NAMESPACE glui:: DESTINATION "${configDir}" COMPONENT dev)
configure_package_config_file(gluiConfig.cmake.in "${CMAKE_CURRENT_BINARY_DIR}/gluiConfig.cmake"
                              INSTALL_DESTINATION "${configDir}")
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/gluiConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/gluiConfig.cmake"
              "${CMAKE_CURRENT_BINARY_DIR}/gluiConfigVersion.cmake"
        DESTINATION "${configDir}" COMPONENT dev)

# glui.pc names the prefix it is installed under (the package's /usr, or make install-glui's
# PREFIX), so it is written when installing.
set(_gluiPc "${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/glui.pc")
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(version \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/packaging/glui.pc.in\" \"${_gluiPc}\" @ONLY)
  file(INSTALL \"${_gluiPc}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
" COMPONENT dev)

include(packaging/GluiDebian.cmake)
