# The slider kit for programs built elsewhere: the static library and its
# header, a CMake package (find_package(glui) gives glui::glui, which brings
# freeglut, OpenGL and GLU along) and a pkg-config file.  Component `dev`.
include(CMakePackageConfigHelpers)

set(gluiCMakeDir ${CMAKE_INSTALL_LIBDIR}/cmake/glui)

# A kit built with sanitizers needs their run-time libraries in every program
# that links it, wherever that program is built.
set(sanitizerLibs "")
if(SANITIZE)
  target_link_options(glui INTERFACE -fsanitize=${SANITIZE})
  set(sanitizerLibs "-fsanitize=${SANITIZE}")
endif()

install(TARGETS glui EXPORT gluiTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/glui/glui.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

# The CMake package.
install(EXPORT gluiTargets NAMESPACE glui:: DESTINATION ${gluiCMakeDir} COMPONENT dev)
configure_file(${PROJECT_SOURCE_DIR}/packaging/gluiConfig.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/gluiConfig.cmake @ONLY)
# Before 1.0 a new minor version may change the kit's surface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/gluiConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gluiConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/gluiConfigVersion.cmake
        DESTINATION ${gluiCMakeDir} COMPONENT dev)

# The pkg-config file names the prefix, which is only known at install time
# (cmake --install --prefix, or the packages' /usr), so it is written then.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(pcDir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
else()
  set(pcDir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endif()
install(CODE "
  set(template \"${PROJECT_SOURCE_DIR}/packaging/glui.pc.in\")
  set(output \"${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/glui.pc\")
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(version \"${PROJECT_VERSION}\")
  set(extraLibs \"${sanitizerLibs}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/WriteGluiPc.cmake\")
  file(INSTALL DESTINATION \"${pcDir}\"
       TYPE FILE FILES \"\${output}\")
" COMPONENT dev)
