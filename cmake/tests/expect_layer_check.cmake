# Runs the layering check on a fixture tree and compares what it says with the tree's
# expected.txt: the lines of the includes it must name, no more and no fewer, and a
# failure; without expected.txt the check must pass and name nothing. Run as
#   cmake -DFIXTURE=<fixture folder> -DCHECK=<check_layers.cmake> -P expect_layer_check.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

# One list element per line, a ";" in a line read as ",".
function(lines_of text variable)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  list(FILTER text INCLUDE REGEX ": includes ")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(expected "")
if(EXISTS "${FIXTURE}/expected.txt")
  file(READ "${FIXTURE}/expected.txt" expectedText)
  lines_of("${expectedText}" expected)
endif()
# The lines that name an include, whatever the order the check found them in.
lines_of("${output}" named)
list(SORT named)
list(SORT expected)

if(NOT named STREQUAL expected)
  list(JOIN expected "\n  " expectedText)
  message(FATAL_ERROR "The check named other includes than ${FIXTURE}/expected.txt:\n  ${expectedText}\nIt said:\n${output}")
endif()
if(expected AND result EQUAL 0)
  message(FATAL_ERROR "The check passed ${FIXTURE}, which it must refuse:\n${output}")
endif()
if(NOT expected AND NOT result EQUAL 0)
  message(FATAL_ERROR "The check refused ${FIXTURE}, which it must pass:\n${output}")
endif()
