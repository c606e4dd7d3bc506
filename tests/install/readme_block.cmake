# readmeBlock(language outVar): the first block of code in `language` in the
# README's section for teachers (the README is `readme`).
function(readmeBlock language outVar)
  file(READ "${readme}" text)
  set(heading "## For teachers: a program on the kit")
  string(FIND "${text}" "${heading}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${readme} has no section \"${heading}\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 section)
  string(FIND "${section}" "\n## " end)
  string(SUBSTRING "${section}" 0 ${end} section)
  if(NOT section MATCHES "```${language}\n([^`]*)```")
    message(FATAL_ERROR "the section \"${heading}\" of ${readme} has no ${language} block")
  endif()
  set(${outVar} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

