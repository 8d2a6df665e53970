# CMake toolchain for 64-bit Windows, cross-built on Debian with MinGW-w64 (make windows).
# Debian's MinGW-w64 compilers come in two thread models; the posix one (winpthreads) is the one
# whose libstdc++ has std::thread and std::mutex, and it links statically like the rest.
#
# ROBOT_WINDOWS_PREFIX names the folder the Windows builds of freeglut and Dear ImGui were
# installed into (scripts/windows-deps.sh); libraries, headers and package configurations are
# looked up there and in MinGW-w64's own tree only, never among the host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROBOT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROBOT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROBOT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ROBOT_MINGW_TRIPLET}-windres)

# Try-compiles read this file again, and see only the variables named here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ROBOT_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${ROBOT_MINGW_TRIPLET} ${ROBOT_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER) # build tools are the host's
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (ImGui's imgui.pc) reads the Windows prefix's files, not the host's.
if(ROBOT_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${ROBOT_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
