# The layering check (cmake/check_layers.cmake) runs before any library is built and
# again whenever a source of a layer changes: an include against the direction of the
# layers fails the build.
set(orbwrite_layer_globs "")
foreach(layer IN ITEMS base conversions elements console files dialogue program)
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
