# robot_add_test(<name> SOURCES <files>... [LIBS <libs>...] [LABELS <label>] [GMOCK]
#                [PROPERTIES <name> <value>...])
#
# One GoogleTest executable, registered with CTest test by test. It links testsupport_main,
# which gives every test process its own Xvfb, so ctest -j is safe. Where the programs exist,
# ROBOT_PLAIN_EXE and ROBOT_PANEL_EXE hold their paths and they are built before the test.
# Per directory: the imported GTest targets are only visible where find_package ran.
include_guard(DIRECTORY)
include(GoogleTest)
find_package(GTest)
if(NOT GTest_FOUND)
  message(FATAL_ERROR "GoogleTest was not found: install the Debian packages libgtest-dev and "
                      "libgmock-dev (scripts/install-deps.sh test does), or configure with "
                      "-DROBOT_BUILD_TESTS=OFF")
endif()

# ROBOT_OWN_TOOLKIT, 1 or 0 in every test and the tests' libraries: whether robot_panel is built
# with this project's own toolkit, or against an installed GLUI (ROBOT_USE_SYSTEM_GLUI). An
# installed GLUI may be this toolkit too (make test-installed-glui), which the tests tell by its
# layout file (RunningProgramTest::onOwnToolkit).
if(NOT TARGET robot_own_toolkit)
  add_library(robot_own_toolkit INTERFACE)
  target_compile_definitions(robot_own_toolkit
    INTERFACE ROBOT_OWN_TOOLKIT=$<IF:$<BOOL:${ROBOT_USE_SYSTEM_GLUI}>,0,1>)
endif()

# Resolved once the whole project is configured, so that it does not matter whether the
# programs' directory comes before or after the test's.
function(_robot_test_use_programs name)
  foreach(program robot_plain robot_panel)
    if(TARGET ${program})
      string(TOUPPER ${program} upper)
      target_compile_definitions(${name} PRIVATE ${upper}_EXE="$<TARGET_FILE:${program}>")
      add_dependencies(${name} ${program})
    endif()
  endforeach()
endfunction()

function(robot_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "GMOCK" "" "SOURCES;LIBS;LABELS;PROPERTIES")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "robot_add_test(${name}): no SOURCES")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  robot_set_warnings(${name})
  target_link_libraries(${name} PRIVATE testsupport_main ${ARG_LIBS} GTest::gtest robot_own_toolkit)
  if(ARG_GMOCK)
    target_link_libraries(${name} PRIVATE GTest::gmock)
  endif()
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _robot_test_use_programs [[${name}]])")
  set(properties TIMEOUT 120)
  list(LENGTH ARG_LABELS labelCount)
  if(labelCount GREATER 1)
    # gtest_discover_tests flattens its PROPERTIES list, so a second label would be read as a
    # property name.
    message(FATAL_ERROR "robot_add_test(${name}): one label per test executable")
  elseif(labelCount EQUAL 1)
    list(APPEND properties LABELS ${ARG_LABELS})
  endif()
  list(APPEND properties ${ARG_PROPERTIES}) # further test properties, one value each
  # PRE_TEST: listing the tests at test time, not build time, keeps the build working where the
  # executables cannot run (and costs nothing, since listing starts no X server). The listing's
  # own time-out (5 s by default) is too short on a machine loaded by another suite, where a
  # freshly linked executable can take longer to start: a minute.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
