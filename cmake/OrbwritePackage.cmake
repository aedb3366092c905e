# The Debian package, made from the build folder with `cpack -G DEB`:
# orbwrite_<version>_<architecture>.deb with the stripped program in /usr/bin and the
# compressed manual page in /usr/share/man/man1, whatever CMAKE_INSTALL_PREFIX is.
set(CPACK_PACKAGE_NAME orbwrite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ORBWRITE developers <orbwrite@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write Keplerian elements as a NORAD two-line element set")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "orbwrite asks for one satellite's Keplerian orbital elements at fifteen"
    "prompts, or reads them from redirected input, echoes what it understood,"
    "builds the title line and lines 1 and 2 of a NORAD two-line element set with"
    "their check digits, shows the three lines and writes them to a file that"
    "satellite tracking programs read.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# /usr/share/doc/orbwrite holds what Debian asks of every package: the copyright (the
# licence) and the changelog, gzip-compressed under the name of a native package's
# changelog. They are a component of their own, left out of a plain install.
set(debian_docs ${PROJECT_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${debian_docs}/source/changelog @ONLY)
if(ORBWRITE_GZIP)
  add_custom_command(
    OUTPUT ${debian_docs}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${debian_docs}/source/changelog ${debian_docs}/changelog
    COMMAND ${ORBWRITE_GZIP} -9nf ${debian_docs}/changelog
    DEPENDS ${debian_docs}/source/changelog
    COMMENT "Compressing the package's changelog"
    VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${debian_docs}/changelog.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${debian_docs}/changelog.gz
          DESTINATION share/doc/orbwrite COMPONENT debian EXCLUDE_FROM_ALL)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/" "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

# Read by cpack before it makes a package: names the tools a Debian package needs.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_tools.cmake)
include(CPack)
