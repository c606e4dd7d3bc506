# The web kit for programs built elsewhere under Emscripten's toolchain:
# the slider kit built for the browser and the browser's GLUT (static
# libraries), the kit's header, the GLUT's page-side scripts, the page
# template with its style sheets and its bundled script, and a CMake package
# (find_package(glui) gives glui::glui and glui_web_page).  Component
# `webkit`, beside the site's component `site`: cmake --install build-web
# --prefix DIR installs both, the site into DIR itself.
#
# Its Debian package, libglui-web-dev, holds the same component installed
# into Emscripten's sysroot, where Emscripten's toolchain finds it without
# being told (cpack -G DEB --config build-web/CPackConfig.cmake).
include(CMakePackageConfigHelpers)

set(webKitCmakeDir ${WEB_KIT_LIBDIR}/cmake/glui)
set(webKit ${CMAKE_BINARY_DIR}/web-kit)
file(RELATIVE_PATH pageFilesFromHere /${webKitCmakeDir} /${WEB_KIT_DATADIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/gluiWebConfig.cmake.in ${webKit}/gluiConfig.cmake
               @ONLY)
# Before 1.0 a new minor version may change the kit's surface.
write_basic_package_version_file(${webKit}/gluiConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMinorVersion)

install(TARGETS glui webglut EXPORT gluiWebTargets ARCHIVE DESTINATION ${WEB_KIT_LIBDIR}
        COMPONENT webkit)
install(FILES ${PROJECT_SOURCE_DIR}/glui/glui.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT webkit)
# GL/freeglut.h, for the GLUT calls beyond the classic ones (glutBitmapString,
# ...), which a program includes as on the desktop.
install(FILES ${PROJECT_SOURCE_DIR}/web/glut/include/GL/freeglut.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/GL COMPONENT webkit)
install(EXPORT gluiWebTargets FILE gluiTargets.cmake NAMESPACE glui::
        DESTINATION ${webKitCmakeDir} COMPONENT webkit)
install(FILES ${webKit}/gluiConfig.cmake ${webKit}/gluiConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/GluiWebPage.cmake
        DESTINATION ${webKitCmakeDir} COMPONENT webkit)

# The GLUT's page-side scripts (web/glut names them), the page template
# and what a page takes beside it.
get_target_property(webglutScripts webglut WEBGLUT_SCRIPTS)
install(FILES ${webglutScripts} ${GLUI_WEB_PAGE_FILES}/program.html.in
              ${GLUI_WEB_PAGE_FILES}/site.css ${GLUI_WEB_PAGE_FILES}/calltree.css
              ${GLUI_WEB_PAGE_SCRIPT}
        DESTINATION ${WEB_KIT_DATADIR} COMPONENT webkit)

include(${PROJECT_SOURCE_DIR}/cmake/PackageWebKit.cmake)
