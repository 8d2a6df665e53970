# FindGLUI: an installed GLUI, for building robot_panel with ROBOT_USE_SYSTEM_GLUI=ON.
#
# First GLUI's own package configuration (find_package(glui CONFIG), lib/cmake/glui/ under a
# prefix in CMAKE_PREFIX_PATH or the system's), which defines the imported target glui::glui.
# Without one, the header GL/glui.h and the library glui or glui_static under CMAKE_PREFIX_PATH
# and the system paths, made into an imported target glui::glui here. Either way the program
# links glui::glui, the same name as the project's own toolkit target.
#
# Sets GLUI_FOUND, GLUI_INCLUDE_DIR (the directory holding GL/glui.h) and GLUI_LIBRARY (the
# library file), which the tests and the package read.
include(FindPackageHandleStandardArgs)

find_package(glui CONFIG QUIET)
if(TARGET glui::glui)
  get_target_property(_gluiIncludes glui::glui INTERFACE_INCLUDE_DIRECTORIES)
  find_path(GLUI_INCLUDE_DIR NAMES GL/glui.h HINTS ${_gluiIncludes} NO_DEFAULT_PATH)
  # The file of the configuration the build takes, or of whichever the package has.
  get_target_property(_gluiConfigs glui::glui IMPORTED_CONFIGURATIONS)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _gluiBuildType)
  list(FIND _gluiConfigs "${_gluiBuildType}" _gluiIndex)
  if(_gluiIndex LESS 0)
    list(GET _gluiConfigs 0 _gluiBuildType)
  endif()
  get_target_property(GLUI_LIBRARY glui::glui IMPORTED_LOCATION_${_gluiBuildType})
  find_package_handle_standard_args(GLUI
    REQUIRED_VARS glui_CONFIG GLUI_INCLUDE_DIR GLUI_LIBRARY
    VERSION_VAR glui_VERSION)
  unset(_gluiIncludes)
  unset(_gluiConfigs)
  unset(_gluiBuildType)
  unset(_gluiIndex)
  mark_as_advanced(GLUI_INCLUDE_DIR)
  return()
endif()

find_path(GLUI_INCLUDE_DIR NAMES GL/glui.h)
find_library(GLUI_LIBRARY NAMES glui glui_static)

find_package_handle_standard_args(GLUI
  REQUIRED_VARS GLUI_LIBRARY GLUI_INCLUDE_DIR
  REASON_FAILURE_MESSAGE
    "ROBOT_USE_SYSTEM_GLUI is ON, so an installed GLUI is needed: its package configuration \
(lib/cmake/glui/gluiConfig.cmake), or its header GL/glui.h and its library (libglui or \
libglui_static). Add its install prefix to CMAKE_PREFIX_PATH (-DCMAKE_PREFIX_PATH=/path/to/glui), \
or configure with -DROBOT_USE_SYSTEM_GLUI=OFF to build with the project's own GLUI-compatible \
toolkit.")

# A static GLUI does not bring the libraries it uses: the target links GLUT, OpenGL and GLU.
if(GLUI_FOUND AND NOT TARGET glui::glui)
  if(NOT TARGET GLUT::GLUT)
    find_package(GLUT REQUIRED)
  endif()
  if(NOT TARGET OpenGL::GLU)
    find_package(OpenGL REQUIRED)
  endif()
  add_library(glui::glui UNKNOWN IMPORTED)
  set_target_properties(glui::glui PROPERTIES
    IMPORTED_LOCATION "${GLUI_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${GLUI_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "GLUT::GLUT;OpenGL::GL;OpenGL::GLU")
endif()
mark_as_advanced(GLUI_INCLUDE_DIR GLUI_LIBRARY)
