# What glui_web_page (cmake/GluiWebPage.cmake) writes into a page from a
# teacher's words: the SLIDERS names as JSON that no name can break out of,
# and an ABOUT text as HTML paragraphs with its markup characters escaped.
#   cmake -Dsource=... -P web_page_words.cmake
cmake_minimum_required(VERSION 3.25)
include(${source}/cmake/GluiWebPage.cmake)

function(expect what actual wanted)
  if(NOT actual STREQUAL wanted)
    message(FATAL_ERROR "${what}:\n  is     ${actual}\n  wanted ${wanted}")
  endif()
endfunction()

set(element "<script type=\"application/json\" id=\"program-words\">")
_glui_web_words("" words)
expect("no sliders" "${words}" "${element}{\"sliders\": []}</script>")
_glui_web_words("Grey;Red's \"amount\";back\\slash;</script><b>" words)
expect("names with quotes, a backslash and an end tag" "${words}"
       "${element}{\"sliders\": [\"Grey\", \"Red's \\\"amount\\\"\", \"back\\\\slash\", \"\\u003c/script>\\u003cb>\"]}</script>")
# ... and reads back as the names were given.
string(REPLACE "${element}" "" json "${words}")
string(REPLACE "</script>" "" json "${json}")
foreach(index name IN ZIP_LISTS "0;1;2;3" "Grey;Red's \"amount\";back\\slash;</script><b>")
  string(JSON read GET "${json}" sliders ${index})
  expect("the JSON's name ${index}" "${read}" "${name}")
endforeach()

_glui_web_paragraphs("  One line.  " about)
expect("one paragraph" "${about}" "    <p>One line.</p>")
_glui_web_paragraphs("Black & white <b>\nstill one.\n\n  \nTwo > one." about)
expect("two paragraphs, escaped" "${about}"
       "    <p>Black &amp; white &lt;b&gt;\nstill one.</p>\n    <p>Two &gt; one.</p>")
