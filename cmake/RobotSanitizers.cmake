# ROBOT_SANITIZE=ON builds every target of the project (programs, toolkit, harness, tools and
# tests) with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Any report ends the
# process with a non-zero status, so a test that provokes one fails.
#
# The run-time options are compiled into every executable (sanitizer_defaults.cpp), so ctest, a
# program started by a test and a program started by hand all behave the same; ASAN_OPTIONS,
# LSAN_OPTIONS and UBSAN_OPTIONS from the environment still come on top of them. The
# suppression files in sanitizers/ hold only what Mesa, the X libraries and freeglut leak.
#
# Include this before the first add_subdirectory: the flags apply to the directory and below.
include_guard(GLOBAL)

option(ROBOT_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
       OFF)
if(NOT ROBOT_SANITIZE)
  return()
endif()

set(ROBOT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                          -fno-sanitize-recover=all)
set(ROBOT_SANITIZER_DIR "${CMAKE_CURRENT_LIST_DIR}/../sanitizers")
cmake_path(NORMAL_PATH ROBOT_SANITIZER_DIR)

# LeakSanitizer stops the process's threads with ptrace when it checks; where ptrace is not
# allowed (some containers, Yama's ptrace_scope 3) it dies instead of reporting. Find out once,
# with a program that leaks on purpose, and switch leak checking off where it cannot work.
if(NOT DEFINED ROBOT_LSAN_WORKS)
  set(probeDir "${CMAKE_BINARY_DIR}/CMakeFiles/lsan-probe")
  file(WRITE "${probeDir}/leak.cpp"
    "#include <cstdlib>\nvoid *volatile kept;\n"
    "int main() { kept = std::malloc(64); kept = nullptr; return 0; }\n")
  try_run(runResult compileResult "${probeDir}/build" "${probeDir}/leak.cpp"
    COMPILE_DEFINITIONS ${ROBOT_SANITIZER_FLAGS}
    LINK_OPTIONS ${ROBOT_SANITIZER_FLAGS}
    RUN_OUTPUT_VARIABLE probeOutput)
  if(NOT compileResult)
    message(FATAL_ERROR "ROBOT_SANITIZE: ${CMAKE_CXX_COMPILER} cannot build with "
                        "${ROBOT_SANITIZER_FLAGS} (is libasan installed?)")
  endif()
  if(probeOutput MATCHES "LeakSanitizer: detected memory leaks")
    set(works ON)
  else()
    set(works OFF)
    message(WARNING "ROBOT_SANITIZE: LeakSanitizer cannot run here (ptrace is probably not "
                    "allowed), so leak checking is off; AddressSanitizer and "
                    "UndefinedBehaviorSanitizer still run. The probe said:\n${probeOutput}")
  endif()
  set(ROBOT_LSAN_WORKS ${works} CACHE BOOL "LeakSanitizer works on this machine (probed)")
endif()
if(ROBOT_LSAN_WORKS)
  set(ROBOT_DETECT_LEAKS 1)
  message(STATUS "ROBOT_SANITIZE: address, leak and undefined-behaviour sanitizers")
else()
  set(ROBOT_DETECT_LEAKS 0)
  message(STATUS "ROBOT_SANITIZE: address and undefined-behaviour sanitizers (no leak checks)")
endif()

add_compile_options(${ROBOT_SANITIZER_FLAGS})
# The functions that sanitizer_defaults.cpp puts in the place of the libraries' own, for the
# libraries too.
set(robotSanitizerExports dlclose XOpenDisplay XCloseDisplay glutInit glutCreateWindow
                          glutCreateSubWindow)
list(TRANSFORM robotSanitizerExports PREPEND "-Wl,--export-dynamic-symbol=")
add_link_options(${ROBOT_SANITIZER_FLAGS} ${robotSanitizerExports})

configure_file("${ROBOT_SANITIZER_DIR}/sanitizer_defaults.cpp.in"
               "${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp" @ONLY)
add_library(robot_sanitizer_defaults OBJECT "${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp")
# Every executable made from here on links the defaults: it takes the object file itself, so
# the sanitizer runtime finds the functions without anything referring to them. Libraries do
# not: the preload libraries of the tests go into executables that have them, and may put
# functions of their own in the place of the same libraries' (glutCreateWindow, say).
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:robot_sanitizer_defaults>")
