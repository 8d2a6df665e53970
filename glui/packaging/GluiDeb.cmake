# One of the toolkit's Debian packages, from its install component (GluiDebian.cmake runs it):
#
#   cmake -DBUILD_DIR=<build folder> -DCOMPONENT=<runtime|dev> -DWORK_DIR=<dir> -DOUTPUT=<.deb>
#         -P GluiDeb.cmake
#
# WORK_DIR holds control.in (every field but Installed-Size, and Depends where dpkg-shlibdeps
# gives it) and DEBIAN/ with the other control files (shlibs, triggers). The component is
# installed stripped under /usr in WORK_DIR/root, its shared libraries' dependencies are read by
# dpkg-shlibdeps, md5sums is written, and dpkg-deb builds the package with root as every file's
# owner.
cmake_minimum_required(VERSION 3.20)
foreach(variable IN ITEMS BUILD_DIR COMPONENT WORK_DIR OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "GluiDeb.cmake: ${variable} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${output}\n${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(root "${WORK_DIR}/root")
file(REMOVE_RECURSE "${root}")
run("${CMAKE_COMMAND}" -E env "DESTDIR=${root}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
    --component "${COMPONENT}" --prefix /usr --strip)

# md5sums of the regular files, and Installed-Size as dpkg-gencontrol counts it: each file's
# KiB rounded up, one for each directory and link.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
list(SORT entries)
set(md5sums "")
set(kib 0)
set(libraries)
foreach(entry IN LISTS entries)
  set(path "${root}/${entry}")
  if(IS_SYMLINK "${path}" OR IS_DIRECTORY "${path}")
    math(EXPR kib "${kib} + 1")
    continue()
  endif()
  file(MD5 "${path}" sum)
  string(APPEND md5sums "${sum}  ${entry}\n")
  file(SIZE "${path}" bytes)
  math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  if(entry MATCHES "\\.so\\.[0-9.]+$")
    list(APPEND libraries "-e${path}")
  endif()
endforeach()

file(READ "${WORK_DIR}/control.in" control)
string(FIND "${control}" "\nDescription:" at)
string(SUBSTRING "${control}" 0 ${at} fields)
string(SUBSTRING "${control}" ${at} -1 description)
string(APPEND fields "\nInstalled-Size: ${kib}")
if(libraries)
  # dpkg-shlibdeps wants a debian/control to read, even an empty one.
  file(WRITE "${WORK_DIR}/debian/control" "")
  run(dpkg-shlibdeps -O ${libraries})
  if(NOT output MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps gave no dependencies: ${output}")
  endif()
  string(APPEND fields "\nDepends: ${CMAKE_MATCH_1}")
endif()

file(MAKE_DIRECTORY "${root}/DEBIAN")
file(GLOB extras "${WORK_DIR}/DEBIAN/*")
foreach(extra IN LISTS extras)
  file(COPY "${extra}" DESTINATION "${root}/DEBIAN")
endforeach()
file(WRITE "${root}/DEBIAN/control" "${fields}${description}")
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
file(GLOB controlFiles "${root}/DEBIAN/*")
file(CHMOD ${controlFiles} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD "${root}" "${root}/DEBIAN" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
           GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

get_filename_component(outputDir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${outputDir}")
run(dpkg-deb --root-owner-group --build "${root}" "${OUTPUT}")
message(STATUS "${OUTPUT}")
