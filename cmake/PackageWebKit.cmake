# cpack -G DEB --config build-web/CPackConfig.cmake makes the web kit's
# Debian package, libglui-web-dev: component `webkit` installed into the
# sysroot of Debian's emscripten package, which Emscripten's toolchain
# searches for packages (find_package(glui) under emcmake finds it with no
# setting), and the package's own documentation and lintian overrides,
# where Debian keeps them (component `debweb`).  It holds no machine code
# (WebAssembly and text only), so it serves every architecture.
include(${PROJECT_SOURCE_DIR}/cmake/Gzipped.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libglui-web-dev)
set(CPACK_PACKAGE_VENDOR "hierarchies2d")
set(CPACK_PACKAGE_CONTACT "hierarchies2d maintainers <maintainers@hierarchies2d.invalid>")
set(webKitSysroot /usr/share/emscripten/cache/sysroot)
set(CPACK_PACKAGING_INSTALL_PREFIX ${webKitSysroot})
set(CPACK_INSTALL_PREFIX ${webKitSysroot})
# The documentation lies outside the sysroot, at an absolute destination,
# which needs the package staged through DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES OFF)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL webkit debweb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME libglui-web-dev)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE hierarchies2d)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "emscripten")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sliders for GLUT programs on a web page (Emscripten)")
# Its first line, the summary, comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The glui slider kit and a GLUT of its own for the browser, built with
Emscripten, so that a C or C++ program on the kit that runs on the desktop
also runs on a web page.  The package holds both static libraries, the
kit's header, the GLUT's page-side scripts, the page with its style sheets
and its script, and a CMake package for Emscripten's toolchain
(find_package(glui) under emcmake, target glui::glui, and the function
glui_web_page that makes a program's page).")

include(${PROJECT_SOURCE_DIR}/cmake/DebianDocs.cmake)
set(webDocDir /usr/share/doc/libglui-web-dev)
install(FILES ${debianCopyright} DESTINATION ${webDocDir} COMPONENT debweb EXCLUDE_FROM_ALL)
install(FILES ${debianChangelog} DESTINATION ${webDocDir} RENAME changelog.Debian.gz
        COMPONENT debweb EXCLUDE_FROM_ALL)
install(FILES ${debianDir}/libglui-web-dev.lintian-overrides
        DESTINATION /usr/share/lintian/overrides RENAME libglui-web-dev
        COMPONENT debweb EXCLUDE_FROM_ALL)

include(CPack)
