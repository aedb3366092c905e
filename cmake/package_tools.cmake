# Read by cpack for each generator. The DEB generator writes the archive itself, but
# without these tools it would quietly make a wrong package: no library dependencies
# (dpkg-shlibdeps, file) and the architecture i386 (dpkg). So it stops and says which
# Debian package to install.
if(CPACK_GENERATOR STREQUAL "DEB")
  cmake_policy(PUSH)
  cmake_policy(SET CMP0109 NEW)  # a tool must be executable
  set(missing "")
  foreach(tool_and_package IN ITEMS "dpkg-deb:dpkg" "dpkg-shlibdeps:dpkg-dev" "file:file" "gzip:gzip")
    string(REPLACE ":" ";" tool_and_package ${tool_and_package})
    list(GET tool_and_package 0 tool)
    list(GET tool_and_package 1 package)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      string(APPEND missing "${tool} not found: install the Debian package ${package}\n")
    endif()
  endforeach()
  cmake_policy(POP)
  if(missing)
    string(STRIP "${missing}" missing)
    message(FATAL_ERROR "${missing}")
  endif()
endif()
