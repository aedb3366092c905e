# The JSON and XML readers of OMM records use two header-only libraries that Debian
# packages: nlohmann-json (nlohmann-json3-dev) and Boost.PropertyTree (libboost-dev).
# A cross build must not see all of /usr/include, which holds the build machine's
# C library: the include folder made here in the build tree holds only the two
# libraries' folders (links, or copies where links cannot be made), and every
# toolchain takes it as a system include.
set(orbwrite_parser_headers_root /usr/include CACHE PATH "The folder that holds boost/ and nlohmann/")
set(orbwrite_parser_headers_missing "")
if(NOT EXISTS ${orbwrite_parser_headers_root}/boost/property_tree/xml_parser.hpp)
  list(APPEND orbwrite_parser_headers_missing libboost-dev)
endif()
if(NOT EXISTS ${orbwrite_parser_headers_root}/nlohmann/json.hpp)
  list(APPEND orbwrite_parser_headers_missing nlohmann-json3-dev)
endif()
if(orbwrite_parser_headers_missing)
  list(JOIN orbwrite_parser_headers_missing " " missing)
  message(FATAL_ERROR "The JSON and XML readers need the headers of Boost.PropertyTree and nlohmann-json in "
                      "${orbwrite_parser_headers_root}: install the Debian packages: apt-get install ${missing}")
endif()
set(orbwrite_parser_include ${PROJECT_BINARY_DIR}/parser-include)
file(MAKE_DIRECTORY ${orbwrite_parser_include})
foreach(folder IN ITEMS boost nlohmann)
  if(NOT EXISTS ${orbwrite_parser_include}/${folder})
    file(CREATE_LINK ${orbwrite_parser_headers_root}/${folder} ${orbwrite_parser_include}/${folder}
         SYMBOLIC COPY_ON_ERROR)
  endif()
endforeach()
add_library(parser_headers INTERFACE)
target_include_directories(parser_headers SYSTEM INTERFACE ${orbwrite_parser_include})
