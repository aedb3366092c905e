# The layering check (cmake/check_layers.cmake) runs before any library is built and
# again whenever one of our sources changes: an include against the direction of the
# layers, an include of what only tests use outside the tests, or an include cycle
# fails the build.
set(orbwrite_layer_globs "")
foreach(layer IN ITEMS base conversions elements console files dialogue program testing bench fuzz)
  list(APPEND orbwrite_layer_globs ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
endforeach()
file(GLOB_RECURSE orbwrite_layered_sources CONFIGURE_DEPENDS ${orbwrite_layer_globs})
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/layers.checked
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layers.checked
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake ${orbwrite_layered_sources}
  COMMENT "Checking that includes follow the layers"
  VERBATIM)
add_custom_target(layer_check DEPENDS ${PROJECT_BINARY_DIR}/layers.checked)

# The check itself, on small trees of its own (cmake/tests/layer_fixtures): each with
# the includes it must name in expected.txt, or none when the tree is clean.
if(ORBWRITE_TESTS)
  file(GLOB orbwrite_layer_fixtures LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/cmake/tests/layer_fixtures
       ${PROJECT_SOURCE_DIR}/cmake/tests/layer_fixtures/*)
  foreach(fixture IN LISTS orbwrite_layer_fixtures)
    add_test(NAME layer_check_${fixture}
             COMMAND ${CMAKE_COMMAND} -DFIXTURE=${PROJECT_SOURCE_DIR}/cmake/tests/layer_fixtures/${fixture}
                     -DCHECK=${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
                     -P ${PROJECT_SOURCE_DIR}/cmake/tests/expect_layer_check.cmake)
  endforeach()
endif()
