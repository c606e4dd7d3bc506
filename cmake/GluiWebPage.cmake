# glui_web_page(target TITLE "title" [SLIDERS "name"...] [ABOUT file-or-text]):
# the web page of program `target`, built for the browser, beside its script:
# target.html with the program's window and its resize grip, the trace
# panel and the "This frame" panel, and the page's style (site.css,
# calltree.css) and script (page.js).  Copy those five files and the
# program's own script (target.js) to a web server, or open the page from
# disk.
#
# TITLE is the page's title and heading (the target's name without one).
# SLIDERS names the program's sliders for screen readers, in the order
# they were made ("Slider 1", "Slider 2"... without a name).  ABOUT is a
# paragraph about the program above its window: the name of a file (an
# .html file is put in as HTML, any other as plain text, a paragraph for
# each block of lines between empty lines), or else the text itself.
#
# The web kit's package (gluiConfig.cmake) and the project's own build both
# include this file, with GLUI_WEB_PAGE_FILES naming the folder of the page
# template and its style sheets, and GLUI_WEB_PAGE_SCRIPT the page's script.
# The project's build also makes that script, in target glui_page_script.
include_guard(GLOBAL)

# Plain `text` as HTML paragraphs, one for each block between empty lines.
function(_glui_web_paragraphs text outVar)
  string(STRIP "${text}" text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n[ \t\n]*" "</p>\n    <p>" text "${text}")
  set(${outVar} "    <p>${text}</p>" PARENT_SCOPE)
endfunction()

# The SLIDERS names as the words a page carries for its screen reader, in
# JSON within a script element: quotes and backslashes escaped, and no "<"
# left to end the element.
function(_glui_web_words names outVar)
  set(items "")
  foreach(name IN LISTS names)
    string(REPLACE "\\" "\\\\" name "${name}")
    string(REPLACE "\"" "\\\"" name "${name}")
    string(REPLACE "<" "\\u003c" name "${name}")
    list(APPEND items "\"${name}\"")
  endforeach()
  list(JOIN items ", " items)
  set(${outVar}
      "<script type=\"application/json\" id=\"program-words\">{\"sliders\": [${items}]}</script>"
      PARENT_SCOPE)
endfunction()

# _glui_web_page_html(output): the page template filled in with the WEB_*
# variables of the caller (the page's name, title, header, words, about
# section and footer).
function(_glui_web_page_html output)
  configure_file(${GLUI_WEB_PAGE_FILES}/program.html.in ${output} @ONLY)
endfunction()

function(glui_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "TITLE;ABOUT" "SLIDERS")
  if(page_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "glui_web_page(${target}): unknown arguments ${page_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "glui_web_page(${target}): no target ${target}")
  endif()

  set(WEB_NAME ${target})
  get_target_property(outputName ${target} OUTPUT_NAME)
  if(outputName)
    set(WEB_NAME ${outputName})
  endif()
  set(WEB_TITLE "${page_TITLE}")
  if(NOT WEB_TITLE)
    set(WEB_TITLE ${WEB_NAME})
  endif()
  set(WEB_TITLE_TAIL "")
  set(WEB_SITE_NAME "")
  _glui_web_words("${page_SLIDERS}" WEB_WORDS)
  set(WEB_ABOUT_SECTION "")
  if(DEFINED page_ABOUT AND NOT page_ABOUT STREQUAL "")
    get_filename_component(aboutFile "${page_ABOUT}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS "${aboutFile}" AND NOT IS_DIRECTORY "${aboutFile}")
      file(READ "${aboutFile}" about)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${aboutFile}")
      if(NOT aboutFile MATCHES "\\.html$")
        _glui_web_paragraphs("${about}" about)
      endif()
    else()
      _glui_web_paragraphs("${page_ABOUT}" about)
    endif()
    set(WEB_ABOUT_SECTION
        "  <section class=\"about\" aria-label=\"About this program\">\n${about}\n  </section>")
  endif()
  set(WEB_FOOTER "  <p>The program compiled for the browser. It runs entirely in this page and sends
  nothing anywhere.</p>")

  # The page is made here and copied beside the program's script, wherever
  # that goes, at every build, with the page's style and script.
  set(made ${CMAKE_CURRENT_BINARY_DIR}/${target}-page/${WEB_NAME}.html)
  _glui_web_page_html(${made})
  set(folder $<TARGET_FILE_DIR:${target}>)
  add_custom_target(
    ${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${made} ${GLUI_WEB_PAGE_FILES}/site.css
            ${GLUI_WEB_PAGE_FILES}/calltree.css ${GLUI_WEB_PAGE_SCRIPT} ${folder}
    COMMENT "The web page of ${target}"
    VERBATIM)
  if(TARGET glui_page_script)
    add_dependencies(${target}_page glui_page_script)
  endif()
endfunction()
