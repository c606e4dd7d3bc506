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

# The site goes into build-web/site unless another prefix is given.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the site is installed"
      FORCE)
endif()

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

# web_page(name title about dir): the page of program `name` in folder
# `dir`, from the page template, with the HTML fragment in file `about` as
# its words on the program; the site's style and the pages' script beside it.
function(web_page name title about dir)
  set(WEB_NAME ${name})
  set(WEB_TITLE ${title})
  set(WEB_ABOUT "")
  if(about)
    file(READ ${about} WEB_ABOUT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${about})
  endif()
  configure_file(${WEB_SITE_SOURCE}/program.html.in ${dir}/${name}.html @ONLY)
  configure_file(${WEB_SITE_SOURCE}/site.css ${dir}/site.css COPYONLY)
  configure_file(${WEB_SITE_SOURCE}/calltree.css ${dir}/calltree.css COPYONLY)
  web_page_script(${dir})
endfunction()

# add_web_program(NAME TITLE "title" SOURCES source... [LIBS library...]
#                 [ABOUT fragment.html]): a program of its own for the
# browser only, with its page, in build-web/test-site; it is not part of
# the installed site.
function(add_web_program name)
  cmake_parse_arguments(PARSE_ARGV 1 WEB "" "TITLE;ABOUT" "SOURCES;LIBS")
  add_executable(${name} ${WEB_SOURCES})
  target_link_libraries(${name} PRIVATE ${WEB_LIBS} GLUT::GLUT OpenGL::GL OpenGL::GLU)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-site)
  web_page(${name} "${WEB_TITLE}" "${WEB_ABOUT}" ${CMAKE_BINARY_DIR}/test-site)
endfunction()
