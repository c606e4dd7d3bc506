# The web edition's build: Debian's Emscripten compiles the same programs,
# and the browser's GLUT in web/glut stands for freeglut, OpenGL and GLU.
# Each program becomes one script with its WebAssembly inside, so that its
# page works from a folder opened on disk.

# The browser's GLUT uses Emscripten's public interfaces only (its WebGL
# and HTML5 calls, JavaScript libraries); it is tried on Debian 12's 3.1.6.
set(WEB_EMSCRIPTEN_VERSION 3.1.6)
if(EMSCRIPTEN_VERSION VERSION_LESS WEB_EMSCRIPTEN_VERSION)
  message(FATAL_ERROR "The web edition needs Emscripten ${WEB_EMSCRIPTEN_VERSION} or later "
                      "(Debian 12's emscripten package); this is ${EMSCRIPTEN_VERSION}.")
endif()

# emcc's optimiser runs on node and needs Debian's acorn, which only
# Debian's own module folder has.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER})

# Install folders (the kit's include folder for installed programs names
# one).
include(GNUInstallDirs)

# The site goes into build-web/site unless another prefix is given.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the site is installed"
      FORCE)
endif()

# Where the web kit installs under a prefix: its libraries and CMake
# package in the folder that Emscripten's toolchain searches for the
# wasm32-emscripten architecture (so that the desktop kit can share the
# prefix), and its page-side scripts and page files in a folder of its own.
set(WEB_KIT_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
set(WEB_KIT_DATADIR share/glui-web)

add_subdirectory(${CMAKE_SOURCE_DIR}/web/glut ${CMAKE_BINARY_DIR}/web-glut)
add_library(GLUT::GLUT ALIAS webglut)
add_library(OpenGL::GL ALIAS webglut)
add_library(OpenGL::GLU ALIAS webglut)

set(WEB_SITE_SOURCE ${CMAKE_SOURCE_DIR}/web/site)

# A page's scripts are ES modules (web/site), and a browser loads no module
# from a page opened on disk; so each page gets them bundled into one plain
# script by Debian's esbuild.
find_program(WEB_ESBUILD esbuild)
if(NOT WEB_ESBUILD)
  message(FATAL_ERROR "The web edition bundles its pages' modules with esbuild: "
                      "apt-get install esbuild (tools/install-deps installs it).")
endif()

# web_page_script(dir): page.js in folder `dir`, the page's modules from
# web/site/page.js on bundled into one script that runs as the page loads,
# before the program's script.  One rule a folder, however many pages.
function(web_page_script dir)
  get_property(done GLOBAL PROPERTY WEB_PAGE_SCRIPT_FOLDERS)
  if(dir IN_LIST done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY WEB_PAGE_SCRIPT_FOLDERS ${dir})
  file(GLOB modules CONFIGURE_DEPENDS ${WEB_SITE_SOURCE}/*.js)
  get_filename_component(folder ${dir} NAME)
  add_custom_command(
    OUTPUT ${dir}/page.js
    COMMAND ${WEB_ESBUILD} page.js --bundle --format=iife --target=es2020 --log-level=warning
            --outfile=${dir}/page.js
    WORKING_DIRECTORY ${WEB_SITE_SOURCE}
    DEPENDS ${modules}
    COMMENT "Bundling the page's modules into ${folder}/page.js"
    VERBATIM)
  add_custom_target(page_script_${folder} ALL DEPENDS ${dir}/page.js)
endfunction()

# The page of a program on the kit: glui_web_page(target TITLE ...), the
# function that the web kit gives teachers' projects, here from the page
# template and modules in web/site, with the page's script bundled into
# web-kit/page.js (which the web kit installs).
set(GLUI_WEB_PAGE_FILES ${WEB_SITE_SOURCE})
set(GLUI_WEB_PAGE_SCRIPT ${CMAKE_BINARY_DIR}/web-kit/page.js)
include(${CMAKE_SOURCE_DIR}/cmake/GluiWebPage.cmake)
web_page_script(${CMAKE_BINARY_DIR}/web-kit)
add_custom_target(glui_page_script)
add_dependencies(glui_page_script page_script_web-kit)

# web_page(name title about dir): the page of program `name` of the
# project's site in folder `dir`, from the page template, with the HTML
# fragment in file `about` as its words on the program and the site's name
# above it; the site's style and the pages' script beside it.
function(web_page name title about dir)
  set(WEB_NAME ${name})
  set(WEB_TITLE ${title})
  set(WEB_TITLE_TAIL " · Hierarchical modelling in 2D OpenGL")
  set(WEB_WORDS "")
  set(WEB_SITE_NAME
      "  <p class=\"site-name\"><a href=\"index.html\">Hierarchical modelling in 2D OpenGL</a></p>")
  set(WEB_ABOUT "")
  if(about)
    file(READ ${about} WEB_ABOUT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${about})
  endif()
  set(WEB_ABOUT_SECTION
      "  <section class=\"about\" aria-label=\"About this program\">\n${WEB_ABOUT}\n  </section>")
  set(WEB_FOOTER
      "  <p>The same C++ program as on the desktop, compiled for the browser. It runs entirely\n  in this page and sends nothing anywhere.</p>")
  _glui_web_page_html(${dir}/${name}.html)
  configure_file(${WEB_SITE_SOURCE}/site.css ${dir}/site.css COPYONLY)
  configure_file(${WEB_SITE_SOURCE}/calltree.css ${dir}/calltree.css COPYONLY)
  web_page_script(${dir})
endfunction()

# add_web_program(NAME TITLE "title" SOURCES source... [LIBS library...]
#                 [ABOUT file-or-text] [SLIDERS name...]): a program of its own
# for the browser only, with its page as glui_web_page makes it, in
# build-web/test-site; it is not part of the installed site.
function(add_web_program name)
  cmake_parse_arguments(PARSE_ARGV 1 WEB "" "TITLE;ABOUT" "SOURCES;LIBS;SLIDERS")
  add_executable(${name} ${WEB_SOURCES})
  target_link_libraries(${name} PRIVATE ${WEB_LIBS} GLUT::GLUT OpenGL::GL OpenGL::GLU)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-site)
  glui_web_page(${name} TITLE "${WEB_TITLE}" ABOUT "${WEB_ABOUT}" SLIDERS ${WEB_SLIDERS})
endfunction()

# The web kit: the browser's GLUT, the kit built for the browser, the page's
# files and the CMake package, installed once every target exists; and its
# Debian package.
cmake_language(DEFER CALL include ${CMAKE_SOURCE_DIR}/cmake/InstallWebKit.cmake)
