# cpack -G DEB makes two Debian packages: the programs with their desktop
# data and manual pages, and the slider kit for programs of one's own.  The
# programs' dependencies are found by dpkg-shlibdeps from the binaries; the
# kit's are the development packages its header and CMake package need.
# Each package's description begins with its summary line.
#
# A package holds what cmake --install puts under a prefix, laid out as
# Debian lays out its packages: the kit in the multiarch library directory
# (lib/x86_64-linux-gnu), and in each package's documentation directory the
# copyright file and the Debian changelog.  Its own components, which a
# plain cmake --install leaves out, carry that layout.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hierarchies2d)
set(CPACK_PACKAGE_VENDOR "hierarchies2d")
set(CPACK_PACKAGE_CONTACT "hierarchies2d maintainers <maintainers@hierarchies2d.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL debprograms debdev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE hierarchies2d)

set(CPACK_DEBIAN_DEBPROGRAMS_PACKAGE_NAME hierarchies2d)
set(CPACK_DEBIAN_DEBPROGRAMS_PACKAGE_SECTION education)
set(CPACK_DEBIAN_DEBPROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_DEBPROGRAMS_DESCRIPTION
  "Programs that teach hierarchical modelling in 2D OpenGL
Three small interactive programs draw models whose members are placed
relative to their parents through OpenGL's modelview matrix stack: tabrin
stacks six boxes that the user drags, gyrolet turns a hierarchy of circles
and ellipses, and velmora turns a sun, a planet, two moons and a satellite.
Each prints a line for every event it handles.")

set(CPACK_DEBIAN_DEBDEV_PACKAGE_NAME libglui-dev)
set(CPACK_DEBIAN_DEBDEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEBDEV_PACKAGE_DEPENDS "libglut-dev, libglu1-mesa-dev, libgl-dev")
set(CPACK_COMPONENT_DEBDEV_DESCRIPTION
  "Sliders for GLUT programs (static library and header)
glui builds each slider as a GLUT subwindow, drawn as a bevelled track with a
grooved knob that the user drags or steps, and reports the knob's position to
the program as a fraction between 0 and 1.  It serves C and C++ programs.
The package holds the static library, its header, a CMake package
(find_package(glui), target glui::glui) and a pkg-config file (glui).")

# The multiarch directory, as the compiler names it (x86_64-linux-gnu);
# without one, the library directory of a plain install.
set(multiarchLibdir ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(multiarchLibdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()

include(${PROJECT_SOURCE_DIR}/cmake/DebianDocs.cmake)

installPrograms(debprograms EXCLUDE_FROM_ALL)
installKit(debdev ${multiarchLibdir} EXCLUDE_FROM_ALL)
foreach(component debprograms debdev)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(docDir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${docDir}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
  install(FILES ${debianChangelog} DESTINATION ${docDir} RENAME changelog.Debian.gz
          COMPONENT ${component} EXCLUDE_FROM_ALL)
  install(FILES ${debianDir}/${package}.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# debianStrip(component file option...): strips `file`, a path under the
# install prefix, with `option`s once it is installed in `component`.
function(debianStrip component file)
  list(JOIN ARGN "\" \"" options)
  install(CODE "
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"${options}\" \"\${file}\"
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"strip \${file} failed: \${stripped}\")
    endif()
  " COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()
# Debian's packages carry no compiler notes in their binaries, and static
# libraries without their debugging data (CPack strips only the programs).
set(notes --remove-section=.comment --remove-section=.note)
foreach(program tabrin gyrolet velmora)
  debianStrip(debprograms ${CMAKE_INSTALL_BINDIR}/${program} ${notes})
endforeach()
debianStrip(debdev ${multiarchLibdir}/libglui.a --strip-debug ${notes}
            --enable-deterministic-archives)

# A source package leaves out build trees and git's data.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")

include(CPack)
