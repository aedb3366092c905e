# orbwrite_add_tests(<library>): every *_test.cpp beside the library's sources becomes
# its own GoogleTest executable, linked with the library and run by CTest.
function(orbwrite_add_tests library)
  if(NOT ORBWRITE_TESTS)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source IN LISTS test_sources)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${library} ${ARGN} testing GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# orbwrite_library(<name>): a library of every non-test .cpp in the current folder, built
# after the layering check.
function(orbwrite_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  add_dependencies(${name} layer_check)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
