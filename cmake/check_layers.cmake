# Fails when a file includes one of our headers from a layer it must not depend on,
# and names the file, the line and the include. Run as
#   cmake -DSOURCE_DIR=<source folder> -P cmake/check_layers.cmake
#
# The layers and what each may include:
#   base/         base/
#   conversions/  base/, conversions/
#   elements/     base/, conversions/, elements/
#   console/      base/, conversions/, console/
#   files/        base/, conversions/, files/
#   dialogue/     base/, conversions/, elements/, console/, dialogue/
#   program/      every folder above
# Tests (*_test.cpp) may also include testing/. testing/, bench/ and fuzz/ may include
# anything, and nothing else of ours includes them. A folder that does not exist has
# nothing to check.
cmake_minimum_required(VERSION 3.25)

set(ours base conversions elements console files dialogue program testing bench fuzz)
set(allowed_base base)
set(allowed_conversions base conversions)
set(allowed_elements base conversions elements)
set(allowed_console base conversions console)
set(allowed_files base conversions files)
set(allowed_dialogue base conversions elements console dialogue)
set(allowed_program base conversions elements console files dialogue program)

set(faults "")
foreach(layer IN ITEMS base conversions elements console files dialogue program)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    set(allowed ${allowed_${layer}})
    if(file MATCHES "_test\\.cpp$")
      list(APPEND allowed testing)
    endif()
    # One list element per line: characters that CMake lists treat specially are
    # replaced first, so that the line numbers stay right.
    file(READ "${SOURCE_DIR}/${file}" text)
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](([a-z_]+)/[^\">]*)[\">]")
        set(included "${CMAKE_MATCH_1}")
        set(folder "${CMAKE_MATCH_2}")
        if(folder IN_LIST ours AND NOT folder IN_LIST allowed)
          list(JOIN allowed "/, " allowedText)
          string(APPEND faults "${file}:${number}: includes \"${included}\"; ${layer}/ may include only ${allowedText}/\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes against the direction of the layers (program -> dialogue, files; dialogue -> elements, console; all -> conversions -> base)")
endif()
