# How the project installs and packages itself.  The install directories are
# known from here on (the kit's include directory for installed programs
# names one); the install rules and the packages follow once every target of
# the project exists, at the end of the top directory.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/Gzipped.cmake)

# The manual pages, compressed as installed.
set(manDir ${PROJECT_BINARY_DIR}/man)
gzipped(manpages ${manDir}
  ${PROJECT_SOURCE_DIR}/docs/man/tabrin.1 ${PROJECT_SOURCE_DIR}/docs/man/gyrolet.1
  ${PROJECT_SOURCE_DIR}/docs/man/velmora.1 ${PROJECT_SOURCE_DIR}/docs/man/glui.3)

cmake_language(DEFER CALL include ${PROJECT_SOURCE_DIR}/cmake/InstallPrograms.cmake)
cmake_language(DEFER CALL include ${PROJECT_SOURCE_DIR}/cmake/InstallKit.cmake)
cmake_language(DEFER CALL include ${PROJECT_SOURCE_DIR}/cmake/Package.cmake)

# Their tests name the targets they use, which CMake resolves at the end.
if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
endif()
