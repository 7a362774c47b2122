# Reads the includes of every source file of platform/ and src/ and fails when one runs from a
# lower room to a higher one, or when a room without Qt includes a Qt header.
#
# Rooms, lowest first; each may include only itself and the rooms before it:
#   platform/system, platform/classes, platform/skin, platform/forms, platform/skinpack, src.
# Rooms without Qt: platform/system, platform/classes, platform/skin (but its qt/ folder),
# platform/forms/rules, and src/ but its window unit and its entry.
#
#   cmake -DROOT=<source tree> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)

set(rooms platform/system platform/classes platform/skin platform/forms platform/skinpack src)

# The index of the room a path of the tree lies in, or -1.
function(room_of path out)
  set(index 0)
  foreach(room IN LISTS rooms)
    string(LENGTH "${room}/" length)
    string(SUBSTRING "${path}" 0 ${length} prefix)
    if(prefix STREQUAL "${room}/")
      set(${out} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

function(without_qt path out)
  set(${out} FALSE PARENT_SCOPE)
  if(path MATCHES "^platform/(system|classes)/" OR path MATCHES "^platform/forms/rules/")
    set(${out} TRUE PARENT_SCOPE)
  elseif(path MATCHES "^platform/skin/" AND NOT path MATCHES "^platform/skin/qt/")
    set(${out} TRUE PARENT_SCOPE)
  elseif(path MATCHES "^src/" AND NOT path MATCHES "^src/(Unit1|Project1)\\.")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp"
     "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()

set(faults "")
foreach(source IN LISTS sources)
  room_of("${source}" from)
  without_qt("${source}" plain)
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
    if(plain AND target MATCHES "^Q[A-Za-z]*(/|$)")
      list(APPEND faults "${source}: includes <${target}> in a room without Qt")
    endif()
    room_of("${target}" to)
    if(to GREATER from)
      list(GET rooms ${from} fromRoom)
      list(GET rooms ${to} toRoom)
      list(APPEND faults "${source}: includes ${target}, of ${toRoom}, above ${fromRoom}")
    endif()
    without_qt("${target}" plainTarget)
    if(plain AND to GREATER_EQUAL 0 AND NOT plainTarget)
      list(APPEND faults "${source}: includes ${target}, which needs Qt, in a room without Qt")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "includes against the layering:\n${text}")
endif()
message(STATUS "${count} files: every include runs downward")
