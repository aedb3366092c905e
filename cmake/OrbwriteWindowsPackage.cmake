# The Windows zip, made from the build folder with `cpack -G ZIP`:
# orbwrite-<version>-win64.zip holding a folder of the same name with the stripped
# orbwrite.exe, README.md, LICENSE and the manual as plain text (orbwrite.txt).
set(CPACK_PACKAGE_NAME orbwrite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME orbwrite-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
