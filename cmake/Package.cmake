# cpack -G DEB makes two Debian packages: the programs with their desktop
# data, and the slider kit for programs of one's own.  The programs'
# dependencies are found by dpkg-shlibdeps from the binaries; the kit's are
# the development packages its header and CMake package need.  Each
# package's description begins with its summary line.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hierarchies2d)
set(CPACK_PACKAGE_VENDOR "hierarchies2d")
set(CPACK_PACKAGE_CONTACT "hierarchies2d maintainers <maintainers@hierarchies2d.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME hierarchies2d)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
  "Programs that teach hierarchical modelling in 2D OpenGL
Three small interactive programs draw models whose members are placed
relative to their parents through OpenGL's modelview matrix stack: tabrin
stacks six boxes that the user drags, gyrolet turns a hierarchy of circles
and ellipses, and velmora turns a sun, a planet, two moons and a satellite.
Each prints a line for every event it handles.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libglui-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libglut-dev, libglu1-mesa-dev, libgl-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "Sliders for GLUT programs (static library and header)
glui builds each slider as a GLUT subwindow, drawn as a bevelled track with a
grooved knob that the user drags or steps, and reports the knob's position to
the program as a fraction between 0 and 1.  The package holds the static
library, its header, a CMake package (find_package(glui), target glui::glui)
and a pkg-config file (glui).")

# A source package leaves out build trees and git's data.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")

include(CPack)
