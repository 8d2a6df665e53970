# What goes into the package's copyright file (Debian's machine-readable format, deb822) besides
# data/copyright.in: the project's licence text from LICENSE, and the notice of what robot_panel
# links statically, libimgui.a from Debian's libimgui-dev, which holds Dear ImGui and the stb
# code that ImGui compiles in (imstb_*.h). That notice is read from libimgui-dev's own copyright
# file, so the package carries the years and names of the ImGui it was built with on each
# release, not those of one release copied once.
#
#   robot_imgui_notice(<copyright file> <variable>)
#
# sets <variable> to the paragraphs of that file (Debian's machine-readable format, deb822:
# paragraphs separated by blank lines) that cover libimgui.a: every Files paragraph but the
# packaging's own (debian/*), and the stand-alone License paragraphs they name, in the file's
# order and as the file writes them. A missing file, one not in that format, no Files paragraph
# for ImGui's code, or a named licence without its text stop configuring with a message.
#
#   robot_deb822_text(<text> <variable>)
#
# sets <variable> to <text> as the continuation lines of a field: each line indented by a
# space, an empty line written " .".
#
#   robot_license_text(<licence file> <variable>)
#
# sets <variable> to the licence's permission notice and disclaimer (what follows its
# "Copyright (c)" line) as the continuation lines of a License field.
#
#   robot_check_changelog(<changelog> <source package> <version>)
#
# stops configuring unless the changelog's newest entry is for that version: a native
# package's changelog is its Debian changelog. The caller configures the changelog into its
# build, which configures again when it changes.
#
# As a script, for the tests: cmake -DCOPYRIGHT=<file> -DOUTPUT=<file> -P RobotCopyright.cmake
# writes the notice to OUTPUT.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25) # the project's policies, before the functions take them
endif()
include_guard(GLOBAL)

# CMake lists split at ";" and group at "[" and "]", and "\" escapes; a licence text may hold
# any of them, so they stand in as control characters while the text is handled as a list:
# <direction> PROTECT puts those in, RESTORE takes them out again.
function(_robot_deb822_swap direction text outVar)
  set(real_semicolon ";")
  set(real_open "[")
  set(real_close "]")
  set(real_backslash "\\")
  set(code 1)
  foreach(name IN ITEMS semicolon open close backslash)
    string(ASCII ${code} stand)
    math(EXPR code "${code} + 1")
    if(direction STREQUAL PROTECT)
      string(REPLACE "${real_${name}}" "${stand}" text "${text}")
    else()
      string(REPLACE "${stand}" "${real_${name}}" text "${text}")
    endif()
  endforeach()
  set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

# The value of field <name> (matched without regard to case, as deb822 wants) in a paragraph's
# text: its first line in <firstVar>, whether continuation lines follow in <bodyVar> (TRUE or
# FALSE), whether the field is there at all in <foundVar>.
function(_robot_deb822_field paragraph name firstVar bodyVar foundVar)
  string(TOLOWER "${name}" name)
  string(REPLACE "\n" ";" lines "${paragraph}")
  set(found FALSE)
  set(inField FALSE)
  set(first "")
  set(body FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]")
      if(inField AND NOT line MATCHES "^[ \t]*$")
        set(body TRUE)
      endif()
    elseif(line MATCHES "^([^:]+):[ \t]*(.*)$")
      string(TOLOWER "${CMAKE_MATCH_1}" field)
      set(inField FALSE)
      if(field STREQUAL name AND NOT found)
        set(found TRUE)
        set(inField TRUE)
        string(STRIP "${CMAKE_MATCH_2}" first)
      endif()
    endif()
  endforeach()
  set(${firstVar} "${first}" PARENT_SCOPE)
  set(${bodyVar} ${body} PARENT_SCOPE)
  set(${foundVar} ${found} PARENT_SCOPE)
endfunction()

# All the values of a field that may run over several lines (Files), as one list of words.
function(_robot_deb822_words paragraph name outVar)
  string(TOLOWER "${name}" name)
  string(REPLACE "\n" ";" lines "${paragraph}")
  set(inField FALSE)
  set(words)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]")
      if(NOT inField)
        continue()
      endif()
      set(value "${line}")
    elseif(line MATCHES "^([^:]+):(.*)$")
      string(TOLOWER "${CMAKE_MATCH_1}" field)
      set(inField FALSE)
      if(NOT field STREQUAL name)
        continue()
      endif()
      set(inField TRUE)
      set(value "${CMAKE_MATCH_2}")
    else()
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" value "${value}")
    foreach(word IN LISTS value)
      if(NOT word STREQUAL "")
        list(APPEND words "${word}")
      endif()
    endforeach()
  endforeach()
  set(${outVar} "${words}" PARENT_SCOPE)
endfunction()

function(robot_imgui_notice copyrightFile outVar)
  set(fail "Cannot take Dear ImGui's notice for robot_panel's copyright file from")
  if(NOT EXISTS "${copyrightFile}" OR IS_DIRECTORY "${copyrightFile}")
    message(FATAL_ERROR
      "${fail} ${copyrightFile}: there is no such file. robot_panel links libimgui.a "
      "statically, so the package must carry the notice from libimgui-dev's copyright file: "
      "install libimgui-dev (scripts/install-deps.sh does), or point ROBOT_IMGUI_COPYRIGHT at "
      "that file.")
  endif()
  file(READ "${copyrightFile}" text)
  string(REPLACE "\r" "" text "${text}")
  _robot_deb822_swap(PROTECT "${text}" text)
  string(REPLACE "\n" ";" lines "${text}")

  # Paragraphs: lines up to a blank one (which may hold spaces or tabs, as parsers accept).
  set(count 0)
  set(current "")
  list(APPEND lines "") # so that the last paragraph ends too
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*$")
      if(NOT current STREQUAL "")
        set(paragraph_${count} "${current}")
        math(EXPR count "${count} + 1")
        set(current "")
      endif()
    elseif(current STREQUAL "")
      set(current "${line}")
    else()
      string(APPEND current "\n${line}")
    endif()
  endforeach()

  set(format FALSE)
  if(count GREATER 0)
    _robot_deb822_field("${paragraph_0}" Format formatValue unused format)
  endif()
  if(NOT format)
    message(FATAL_ERROR "${fail} ${copyrightFile}: it is not in Debian's machine-readable "
                        "format (its first paragraph has no Format field).")
  endif()

  # The Files paragraphs of ImGui's code, and the licences they name without giving the text.
  set(chosen)
  set(wanted)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 1 ${last})
    _robot_deb822_words("${paragraph_${index}}" Files patterns)
    if(NOT patterns)
      continue()
    endif()
    set(packaging TRUE)
    foreach(pattern IN LISTS patterns)
      if(NOT pattern MATCHES "^debian/")
        set(packaging FALSE)
      endif()
    endforeach()
    if(packaging)
      continue()
    endif()
    list(APPEND chosen ${index})
    _robot_deb822_field("${paragraph_${index}}" License expression hasText hasLicense)
    if(NOT hasLicense)
      message(FATAL_ERROR "${fail} ${copyrightFile}: its paragraph for \"${patterns}\" has no "
                          "License field.")
    endif()
    if(NOT hasText)
      # "A or B", "A and B", "A, B", "A with X exception": each short name A, B.
      string(REGEX REPLACE "[ \t]+with[ \t]+[^ \t,]+[ \t]+exception" "" expression
                           "${expression}")
      string(REGEX REPLACE "[ \t]*,[ \t]*|[ \t]+(or|and)[ \t]+" ";" names "${expression}")
      foreach(name IN LISTS names)
        string(TOLOWER "${name}" name)
        list(APPEND wanted "${name}")
      endforeach()
    endif()
  endforeach()
  if(NOT chosen)
    message(FATAL_ERROR "${fail} ${copyrightFile}: it has no Files paragraph for ImGui's code "
                        "(only the packaging's, debian/*).")
  endif()
  list(REMOVE_DUPLICATES wanted)

  # Stand-alone License paragraphs (no Files field) of the names wanted; short names are
  # compared without regard to case.
  foreach(index RANGE 1 ${last})
    _robot_deb822_field("${paragraph_${index}}" Files unused unused hasFiles)
    _robot_deb822_field("${paragraph_${index}}" License name unused hasLicense)
    string(TOLOWER "${name}" name)
    list(FIND wanted "${name}" at)
    if(NOT hasFiles AND hasLicense AND at GREATER -1)
      list(APPEND chosen ${index})
      list(REMOVE_ITEM wanted "${name}")
    endif()
  endforeach()
  if(wanted)
    string(REPLACE ";" ", " wanted "${wanted}")
    message(FATAL_ERROR "${fail} ${copyrightFile}: it names the licence(s) ${wanted} for "
                        "ImGui's code but gives no License paragraph with the text.")
  endif()

  list(SORT chosen COMPARE NATURAL)
  set(notice "")
  foreach(index IN LISTS chosen)
    if(NOT notice STREQUAL "")
      string(APPEND notice "\n\n")
    endif()
    string(APPEND notice "${paragraph_${index}}")
  endforeach()
  _robot_deb822_swap(RESTORE "${notice}" notice)
  set(${outVar} "${notice}" PARENT_SCOPE)
endfunction()

function(robot_deb822_text text outVar)
  string(REGEX REPLACE "^([ \t]*\n)+" "" text "${text}")
  string(REGEX REPLACE "[ \t\n]+$" "" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  # Empty lines (or lines of blanks, which would end the paragraph). Twice, since one match
  # cannot take two such lines that follow each other.
  foreach(pass 1 2)
    string(REGEX REPLACE "(^|\n)[ \t]+(\n|$)" "\\1 .\\2" text "${text}")
  endforeach()
  set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

function(robot_license_text licenseFile outVar)
  file(READ "${licenseFile}" license)
  if(NOT license MATCHES "\nCopyright \\(c\\) [^\n]*\n(.*)$")
    message(FATAL_ERROR "${licenseFile} has no \"Copyright (c)\" line before its text")
  endif()
  robot_deb822_text("${CMAKE_MATCH_1}" text)
  set(${outVar} "${text}" PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${licenseFile}")
endfunction()

function(robot_check_changelog changelog source version)
  file(STRINGS "${changelog}" top LIMIT_COUNT 1)
  if(NOT top MATCHES "^${source} \\(${version}\\) ")
    message(FATAL_ERROR "${changelog}'s newest entry is not for version ${version}: \"${top}\"")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED COPYRIGHT OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DCOPYRIGHT=<file> -DOUTPUT=<file> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  robot_imgui_notice("${COPYRIGHT}" notice)
  file(WRITE "${OUTPUT}" "${notice}\n")
endif()
