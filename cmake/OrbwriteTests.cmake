# orbwrite_add_tests(<library> [POSIX_ONLY <test>...] [WINDOWS_ONLY <test>...]): every
# *_test.cpp beside the library's sources becomes its own GoogleTest executable,
# linked with the library and run by CTest. The tests named after POSIX_ONLY need what
# only a POSIX system has (fork, pseudo-terminals, openat2, the POSIX file calls) and
# are not built for Windows; those after WINDOWS_ONLY test Windows calls.
function(orbwrite_add_tests library)
  if(NOT ORBWRITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "POSIX_ONLY;WINDOWS_ONLY")
  if(WIN32)
    set(other_platform ${arg_POSIX_ONLY})
  else()
    set(other_platform ${arg_WINDOWS_ONLY})
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source IN LISTS test_sources)
    get_filename_component(name ${source} NAME_WE)
    if(name IN_LIST other_platform)
      continue()
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${library} testing GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# orbwrite_library(<name> [POSIX <source>...] [WINDOWS <source>...]): a library of every
# non-test .cpp in the current folder, built after the layering check. The sources
# named after POSIX or WINDOWS are one platform's implementation of a seam: only the
# build's own platform's are compiled.
function(orbwrite_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "POSIX;WINDOWS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(WIN32)
    set(other_platform ${arg_POSIX})
  else()
    set(other_platform ${arg_WINDOWS})
  endif()
  if(other_platform)
    list(TRANSFORM other_platform PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${other_platform})
  endif()
  add_library(${name} STATIC ${sources})
  add_dependencies(${name} layer_check)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
