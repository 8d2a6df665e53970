# FindGLUI: an installed GLUI, for building robot_panel with ROBOT_USE_SYSTEM_GLUI=ON.
#
# Looks for the header GL/glui.h and the library glui or glui_static under CMAKE_PREFIX_PATH
# and the system paths. Sets GLUI_FOUND, GLUI_INCLUDE_DIR and GLUI_LIBRARY, and defines the
# imported target glui::glui, the same name as the project's own toolkit target, so that the
# program links one name either way. GLUI is usually a static library: the target also links
# GLUT, OpenGL and GLU, which GLUI itself uses.
find_path(GLUI_INCLUDE_DIR NAMES GL/glui.h)
find_library(GLUI_LIBRARY NAMES glui glui_static)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GLUI
  REQUIRED_VARS GLUI_LIBRARY GLUI_INCLUDE_DIR
  REASON_FAILURE_MESSAGE
    "ROBOT_USE_SYSTEM_GLUI is ON, so an installed GLUI is needed: its header GL/glui.h and \
its library (libglui or libglui_static). Add its install prefix to CMAKE_PREFIX_PATH \
(-DCMAKE_PREFIX_PATH=/path/to/glui), or configure with -DROBOT_USE_SYSTEM_GLUI=OFF to build \
with the project's own GLUI-compatible toolkit.")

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
