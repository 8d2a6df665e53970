# The Windows build (make windows): both programs for 64-bit Windows, cross-built on Debian with
# MinGW-w64 (toolchain: cmake/mingw-w64-x86_64.cmake), and the zip they ship in. Everything that
# the Windows build does differently from the Linux one is here and in platform/windows/; the
# program's and the toolkit's sources are the same.
#
# - GLUT is freeglut's static library, built from Debian's source package into
#   ROBOT_WINDOWS_PREFIX (scripts/windows-deps.sh); on Linux it is Debian's shared libglut.
#   Its Windows install has no GL/glut.h: platform/windows/include/GL/glut.h stands in.
# - Dear ImGui is built the same way (imgui.pc there); on Linux it is Debian's libimgui.a.
# - Each .exe is linked with -static, so it needs no DLL but Windows' own; on Linux the
#   programs use the system's shared libraries.
# - Each .exe carries its icon (data/icons, through icotool) and version as a resource; on
#   Linux the icons are installed beside the desktop entries.
# - The GUI subsystem: started from Explorer, no console window opens beside the program's.
# - A zip (CPack ZIP) holds the programs, README.txt, LICENSE and the notices of freeglut and
#   ImGui; on Linux it is a Debian package (cmake/RobotPackaging.cmake).
# - No tests are built here: they are Linux programs, and make test-windows runs them against
#   these .exe under Wine, built with the toolkit's test hooks (GLUI_TEST_HOOKS; the preset
#   windows-test), whose layout file they read; the zip's are built without (the preset
#   windows). In a build with the hooks each program has a twin, <program>_timed.exe, that also
#   writes the timer record (testsupport/timer_log.h) through a link-time wrapper, since the
#   preload library the Linux programs get cannot reach into a Windows process. The twins
#   are not in the zip. The toolkit's probe program (glui/tests/glui_probe.cpp) is built there
#   too, for its own end-to-end test, and is not in the zip either.
include_guard(GLOBAL)
enable_language(RC)

find_package(FreeGLUT CONFIG REQUIRED) # FreeGLUT::freeglut_static: FREEGLUT_STATIC, opengl32 ...
add_library(GLUT::GLUT INTERFACE IMPORTED)
target_link_libraries(GLUT::GLUT INTERFACE FreeGLUT::freeglut_static)
target_include_directories(GLUT::GLUT INTERFACE "${PROJECT_SOURCE_DIR}/platform/windows/include")

find_program(ROBOT_ICOTOOL icotool REQUIRED) # icoutils
set(CMAKE_INSTALL_BINDIR .) # the .exe at the top of the zip, beside README.txt

# Static, GUI subsystem, and the icon and version resource of program (robot_plain or
# robot_panel) for target.
function(robot_windows_program target program)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  set(icons)
  foreach(size 48 64 128 256)
    list(APPEND icons "${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/${program}.png")
  endforeach()
  set(ROBOT_PROGRAM ${program})
  set(ROBOT_ICON "${CMAKE_BINARY_DIR}/windows/${program}.ico")
  if(NOT TARGET ${program}_icon)
    add_custom_command(OUTPUT "${ROBOT_ICON}"
                       COMMAND "${ROBOT_ICOTOOL}" -c -o "${ROBOT_ICON}" ${icons}
                       DEPENDS ${icons} VERBATIM)
    add_custom_target(${program}_icon DEPENDS "${ROBOT_ICON}")
    configure_file("${PROJECT_SOURCE_DIR}/platform/windows/robot.rc.in"
                   "${CMAKE_BINARY_DIR}/windows/${program}.rc" @ONLY)
  endif()
  target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/windows/${program}.rc")
  set_source_files_properties("${CMAKE_BINARY_DIR}/windows/${program}.rc" TARGET_DIRECTORY ${target}
                              PROPERTIES OBJECT_DEPENDS "${ROBOT_ICON}")
  add_dependencies(${target} ${program}_icon)
endfunction()

# Each program's twin that writes the timer record: the timer record's wrapper, as the
# in-process tests have it, writing the file that TESTSUPPORT_TIMER_LOG names, as the preload
# library does.
function(robot_windows_timed_twins)
  add_library(robot_windows_timer_log OBJECT
    "${PROJECT_SOURCE_DIR}/testsupport/src/timer_wrap_file.cpp"
    "${PROJECT_SOURCE_DIR}/testsupport/src/timer_recorder.cpp")
  target_include_directories(robot_windows_timer_log PRIVATE
    "${PROJECT_SOURCE_DIR}/testsupport/include" "${PROJECT_SOURCE_DIR}/testsupport/src")
  target_link_libraries(robot_windows_timer_log PRIVATE GLUT::GLUT)
  robot_set_warnings(robot_windows_timer_log)
  foreach(variant plain panel)
    add_executable(robot_${variant}_timed "${PROJECT_SOURCE_DIR}/src/main.cpp")
    target_link_libraries(robot_${variant}_timed PRIVATE robot_core_${variant}
                          robot_windows_timer_log)
    target_link_options(robot_${variant}_timed PRIVATE -Wl,--wrap=glutTimerFunc
                        -Wl,--wrap=glutMainLoop)
    set_target_properties(robot_${variant}_timed PROPERTIES
                          RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/src")
    robot_set_warnings(robot_${variant}_timed)
    robot_windows_program(robot_${variant}_timed robot_${variant})
  endforeach()
endfunction()

# The toolkit's probe program, static as the programs are, beside them, where the launcher
# looks for every .exe (scripts/wine-launcher.sh).
function(robot_windows_glui_probe)
  add_executable(glui_probe "${PROJECT_SOURCE_DIR}/glui/tests/glui_probe.cpp")
  target_link_libraries(glui_probe PRIVATE glui::glui)
  target_link_options(glui_probe PRIVATE -static -static-libgcc -static-libstdc++)
  set_target_properties(glui_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/src")
  robot_set_warnings(glui_probe)
endfunction()

# After src/: the programs made there, their timed twins in a build for the tests, and the zip.
function(robot_windows_finish)
  foreach(variant plain panel)
    robot_windows_program(robot_${variant} robot_${variant})
  endforeach()
  if(GLUI_TEST_HOOKS)
    robot_windows_timed_twins()
    robot_windows_glui_probe()
  endif()

  set(doc "${ROBOT_WINDOWS_PREFIX}/share/doc")
  foreach(notice "${doc}/freeglut/copyright" "${doc}/imgui/copyright")
    if(NOT EXISTS "${notice}")
      message(FATAL_ERROR "${notice} is missing: scripts/windows-deps.sh puts it there")
    endif()
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/platform/windows/README.txt" "${PROJECT_SOURCE_DIR}/LICENSE"
          DESTINATION .)
  install(FILES "${doc}/freeglut/copyright" DESTINATION notices RENAME freeglut.txt)
  install(FILES "${doc}/imgui/copyright" DESTINATION notices RENAME imgui.txt)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME robot)
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGE_FILE_NAME "robot-${PROJECT_VERSION}-windows-x86_64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
  include(CPack)
endfunction()
