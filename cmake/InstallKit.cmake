# The slider kit for programs built elsewhere: the static library and its
# header, a CMake package (find_package(glui) gives glui::glui, which brings
# freeglut, OpenGL and GLU along), a pkg-config file and the manual page.
include(CMakePackageConfigHelpers)

# A kit built with sanitizers needs their run-time libraries in every program
# that links it, wherever that program is built.
set(sanitizerLibs "")
if(SANITIZE)
  target_link_options(glui INTERFACE -fsanitize=${SANITIZE})
  set(sanitizerLibs "-fsanitize=${SANITIZE}")
endif()

# The CMake package's files that do not depend on where the library goes.
configure_file(${PROJECT_SOURCE_DIR}/packaging/gluiConfig.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/gluiConfig.cmake @ONLY)
# Before 1.0 a new minor version may change the kit's surface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/gluiConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)

# installKit(component libdir [EXCLUDE_FROM_ALL]): the install rules for the
# kit, in `component`, with the library, the CMake package and the
# pkg-config file under `libdir`.
function(installKit component libdir)
  set(cmakeDir ${libdir}/cmake/glui)
  install(TARGETS glui EXPORT gluiTargets-${component}
          ARCHIVE DESTINATION ${libdir} COMPONENT ${component} ${ARGN})
  install(FILES ${PROJECT_SOURCE_DIR}/glui/glui.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${component} ${ARGN})
  install(FILES ${manDir}/glui.3.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
          COMPONENT ${component} ${ARGN})

  # The CMake package.
  install(EXPORT gluiTargets-${component} FILE gluiTargets.cmake NAMESPACE glui::
          DESTINATION ${cmakeDir} COMPONENT ${component} ${ARGN})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gluiConfig.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/gluiConfigVersion.cmake
          DESTINATION ${cmakeDir} COMPONENT ${component} ${ARGN})

  # The pkg-config file names the prefix, which is only known at install
  # time (cmake --install --prefix, or the packages' /usr), so it is
  # written then.
  if(IS_ABSOLUTE "${libdir}")
    set(pcDir "${libdir}/pkgconfig")
  else()
    set(pcDir "\${CMAKE_INSTALL_PREFIX}/${libdir}/pkgconfig")
  endif()
  install(CODE "
    set(template \"${PROJECT_SOURCE_DIR}/packaging/glui.pc.in\")
    set(output \"${CMAKE_CURRENT_BINARY_DIR}/pkgconfig-${component}/glui.pc\")
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(libdir \"${libdir}\")
    set(includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
    set(version \"${PROJECT_VERSION}\")
    set(extraLibs \"${sanitizerLibs}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/WriteGluiPc.cmake\")
    file(INSTALL DESTINATION \"${pcDir}\"
         TYPE FILE FILES \"\${output}\")
  " COMPONENT ${component} ${ARGN})
endfunction()

# What cmake --install puts under its prefix: component `dev`.  The Debian
# package has its own copy of these rules (Package.cmake).
installKit(dev ${CMAKE_INSTALL_LIBDIR})
