# Fails when a file includes one of our headers from a layer it must not depend on,
# when a file outside testing/, bench/, fuzz/ and the tests includes testing/, and
# when our includes form a cycle; names the files, the lines and the includes. Run as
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
# nothing to check; besides ours, every folder with a CMakeLists.txt is looked at for
# includes of testing/, bench/ and fuzz/.
#
# A cycle is looked for among all our files, inside a folder too. A source and its
# header (x.cpp and x.h in one folder) count as one, so that x.h including y.h while
# y.cpp includes x.h is a cycle: neither pair can be understood, built or tested
# without the other.
cmake_minimum_required(VERSION 3.25)

set(ours base conversions elements console files dialogue program testing bench fuzz)
set(layers base conversions elements console files dialogue program)
set(unlayered testing bench fuzz)
set(allowed_base base)
set(allowed_conversions base conversions)
set(allowed_elements base conversions elements)
set(allowed_console base conversions console)
set(allowed_files base conversions files)
set(allowed_dialogue base conversions elements console dialogue)
set(allowed_program base conversions elements console files dialogue program)
# Includes left out of the cycle search ("<from> -> <to>", each a source and header pair
# named without its ending), only until the two pairs stop including each other.

# Other folders of the project (with a CMakeLists.txt) may include none of ours that
# only tests use.
file(GLOB top_entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(others "")
foreach(entry IN LISTS top_entries)
  if(NOT entry IN_LIST ours AND IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND EXISTS "${SOURCE_DIR}/${entry}/CMakeLists.txt")
    list(APPEND others "${entry}")
  endif()
endforeach()

set(faults "")
set(direction_faults FALSE)
set(testing_faults FALSE)
set(nodes "")
foreach(folder_of_file IN LISTS ours others)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder_of_file}/*.h" "${SOURCE_DIR}/${folder_of_file}/*.cpp")
  foreach(file IN LISTS files)
    set(is_test FALSE)
    if(file MATCHES "_test\\.cpp$")
      set(is_test TRUE)
    endif()
    if(folder_of_file IN_LIST layers)
      set(allowed ${allowed_${folder_of_file}})
      if(is_test)
        list(APPEND allowed testing)
      endif()
    endif()
    # A source and its header are one node of the include graph: the name without
    # its ending.
    string(REGEX REPLACE "\\.(h|cpp)$" "" node "${file}")
    if(NOT node IN_LIST nodes)
      list(APPEND nodes "${node}")
      set(edges_${node} "")
      set(where_${node} "")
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
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](([a-z_]+)/[^\">]*)[\">]")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      set(folder "${CMAKE_MATCH_2}")
      if(folder IN_LIST unlayered AND NOT folder_of_file IN_LIST unlayered AND NOT is_test)
        string(APPEND faults "${file}:${number}: includes \"${included}\"; only testing/, bench/, fuzz/ and the tests (*_test.cpp) include ${folder}/\n")
        set(testing_faults TRUE)
      elseif(folder_of_file IN_LIST layers AND folder IN_LIST ours AND NOT folder IN_LIST allowed)
        list(JOIN allowed "/, " allowedText)
        string(APPEND faults "${file}:${number}: includes \"${included}\"; ${folder_of_file}/ may include only ${allowedText}/\n")
        set(direction_faults TRUE)
      endif()
      # The edge to the included file's node, with the first include that makes it.
      if(EXISTS "${SOURCE_DIR}/${included}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${included}")
        string(REGEX REPLACE "\\.(h|cpp)$" "" target "${included}")
        if(NOT target STREQUAL node AND NOT target IN_LIST edges_${node})
          list(APPEND edges_${node} "${target}")
          list(APPEND where_${node} "${file}:${number}: includes \"${included}\"")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# Nodes that lead to no cycle are taken away, those whose includes all lead to nodes
# taken away already, until none is left to take. Every node left includes another
# one left, so that a walk along them must come back to a node it has passed: that
# part of the walk is a cycle.
set(left ${nodes})
set(taken TRUE)
while(taken)
  set(taken FALSE)
  foreach(node IN LISTS left)
    set(leads_on FALSE)
    foreach(target IN LISTS edges_${node})
      if(target IN_LIST left)
        set(leads_on TRUE)
        break()
      endif()
    endforeach()
    if(NOT leads_on)
      list(REMOVE_ITEM left "${node}")
      set(taken TRUE)
    endif()
  endforeach()
endwhile()

set(cycle_faults FALSE)
if(left)
  list(GET left 0 node)
  set(walk "")
  set(steps "")
  while(NOT node IN_LIST walk)
    list(APPEND walk "${node}")
    # The first include that leads to a node left (the loop's own variable does not
    # outlive the loop).
    set(index 0)
    foreach(target IN LISTS edges_${node})
      if(target IN_LIST left)
        set(next "${target}")
        break()
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    list(GET where_${node} ${index} step)
    list(APPEND steps "${step}")
    set(node "${next}")
  endwhile()
  list(FIND walk "${node}" start)
  list(SUBLIST steps ${start} -1 cycle)
  list(JOIN cycle "\n" cycleText)
  string(APPEND faults "${cycleText}\n")
  set(cycle_faults TRUE)
endif()

if(faults)
  message(NOTICE "${faults}")
  set(summary "")
  if(direction_faults)
    list(APPEND summary "Includes against the direction of the layers (program -> dialogue, files; dialogue -> elements, console; all -> conversions -> base)")
  endif()
  if(testing_faults)
    list(APPEND summary "Includes of what only tests use (testing/, bench/, fuzz/) outside the tests")
  endif()
  if(cycle_faults)
    list(APPEND summary "An include cycle (a source and its header counted as one)")
  endif()
  list(JOIN summary "; " summaryText)
  message(FATAL_ERROR "${summaryText}")
endif()
