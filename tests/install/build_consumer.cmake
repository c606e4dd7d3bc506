# Builds the README's example program against the kit installed in `prefix`,
# as the README's section for teachers says: `way` cmake (its CMakeLists.txt
# and find_package) or pkgconfig (its c++ command line).  The program lands
# in `binary`/shade.
#   cmake -Dway=cmake|pkgconfig -Dreadme=... -Dprefix=... -Dbinary=... \
#         [-Dgenerator=...] -P build_consumer.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

# The first block of code in `language` in the README's section for teachers.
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

file(REMOVE_RECURSE "${binary}")
readmeBlock(cpp program)
file(WRITE "${binary}/shade.cpp" "${program}")

if(way STREQUAL "cmake")
  readmeBlock(cmake lists)
  file(WRITE "${binary}/CMakeLists.txt" "${lists}")
  run("${CMAKE_COMMAND}" -S "${binary}" -B "${binary}/build" -G "${generator}"
      "-DCMAKE_PREFIX_PATH=${prefix}")
  # The kit must come from the prefix, not from an install elsewhere.
  file(STRINGS "${binary}/build/CMakeCache.txt" found REGEX "^glui_DIR:")
  if(NOT found STREQUAL "glui_DIR:PATH=${prefix}/lib/cmake/glui")
    message(FATAL_ERROR "find_package(glui) took ${found}, not the one in ${prefix}")
  endif()
  run("${CMAKE_COMMAND}" --build "${binary}/build")
  file(COPY "${binary}/build/shade" DESTINATION "${binary}")
elseif(way STREQUAL "pkgconfig")
  readmeBlock(sh command)
  set(search "PKG_CONFIG_PATH=${prefix}/lib/pkgconfig")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "${search}" pkg-config --variable=prefix glui
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT found STREQUAL prefix)
    message(FATAL_ERROR "pkg-config found glui in \"${found}\", not in ${prefix}")
  endif()
  run("${CMAKE_COMMAND}" -E chdir "${binary}" "${CMAKE_COMMAND}" -E env "${search}"
      sh -ec "${command}")
else()
  message(FATAL_ERROR "way must be cmake or pkgconfig, not \"${way}\"")
endif()
