# Builds the README's example program against the kit installed in `prefix`,
# as the README's section for teachers says: as `language` c (shade.c) or
# cxx (shade.cpp, from folder `examples`), the `way` cmake (its CMakeLists.txt and find_package) or
# pkgconfig (its cc or c++ command line).  `sysroot`, when given, is where
# an unpacked package tree begins whose kit names the prefix it will be
# installed in (/usr), and `prefix` lies within it.  The program lands in
# `binary`/shade.
#   cmake -Dlanguage=c|cxx -Dway=cmake|pkgconfig -Dreadme=... -Dexamples=... -Dprefix=... \
#         -Dbinary=... [-Dsysroot=...] [-Dgenerator=...] -P build_consumer.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/readme_block.cmake)

# `text` with `from` replaced by `to`, which it must hold.
function(replaceIn outVar text from to)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the README's block has no \"${from}\" to make C++ of:\n${text}")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

if(language STREQUAL "c")
  set(source shade.c)
  set(compiler cc)
elseif(language STREQUAL "cxx")
  set(source shade.cpp)
  set(compiler c++)
else()
  message(FATAL_ERROR "language must be c or cxx, not \"${language}\"")
endif()

file(REMOVE_RECURSE "${binary}")
# The program in C is the README's; in C++ it is docs/examples/shade's,
# which the README names (the README's shade.c is that folder's, see
# readme_example.cmake).
if(language STREQUAL "c")
  readmeBlock(c program)
else()
  file(READ "${examples}/shade.cpp" program)
endif()
file(WRITE "${binary}/${source}" "${program}")

if(way STREQUAL "cmake")
  # The CMakeLists.txt is written for C; for C++ it names CXX and shade.cpp.
  readmeBlock(cmake lists)
  if(language STREQUAL "cxx")
    replaceIn(lists "${lists}" "project(shade C)" "project(shade CXX)")
    replaceIn(lists "${lists}" "shade.c)" "shade.cpp)")
  endif()
  file(WRITE "${binary}/CMakeLists.txt" "${lists}")
  run("${CMAKE_COMMAND}" -S "${binary}" -B "${binary}/build" -G "${generator}"
      "-DCMAKE_PREFIX_PATH=${prefix}")
  # The kit must come from the prefix, not from an install elsewhere.
  file(STRINGS "${binary}/build/CMakeCache.txt" found REGEX "^glui_DIR:")
  string(REGEX REPLACE "^glui_DIR:PATH=" "" found "${found}")
  string(FIND "${found}" "${prefix}/lib/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "find_package(glui) took \"${found}\", not the one in ${prefix}")
  endif()
  run("${CMAKE_COMMAND}" --build "${binary}/build")
  file(COPY "${binary}/build/shade" DESTINATION "${binary}")
elseif(way STREQUAL "pkgconfig")
  # One command line for each language.
  readmeBlock(sh commands)
  string(REPLACE "\n" ";" commands "${commands}")
  set(command "")
  foreach(line ${commands})
    string(FIND "${line}" "${compiler} ${source} " at)
    if(at EQUAL 0)
      set(command "${line}")
    endif()
  endforeach()
  if(NOT command)
    message(FATAL_ERROR "the README has no \"${compiler} ${source}\" command line")
  endif()
  # The kit's pkg-config file lies in the prefix's library directory or in
  # its multiarch directory below that.
  file(GLOB pcFiles "${prefix}/lib/pkgconfig/glui.pc" "${prefix}/lib/*/pkgconfig/glui.pc")
  if(NOT pcFiles)
    message(FATAL_ERROR "no glui.pc in ${prefix}")
  endif()
  list(GET pcFiles 0 pcFile)
  get_filename_component(pcDir "${pcFile}" DIRECTORY)
  set(search "PKG_CONFIG_PATH=${pcDir}")
  if(sysroot)
    list(APPEND search "PKG_CONFIG_SYSROOT_DIR=${sysroot}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${search} pkg-config --variable=prefix glui
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT found STREQUAL prefix)
    message(FATAL_ERROR "pkg-config found glui in \"${found}\", not in ${prefix}")
  endif()
  run("${CMAKE_COMMAND}" -E chdir "${binary}" "${CMAKE_COMMAND}" -E env ${search}
      sh -ec "${command}")
else()
  message(FATAL_ERROR "way must be cmake or pkgconfig, not \"${way}\"")
endif()
