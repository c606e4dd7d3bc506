# Builds the teacher's example of folder `examples` (docs/examples/shade)
# for the browser on the web kit, as the README's section for teachers
# says: its CMakeLists.txt with shade.c (`language` c) or shade.cpp (cxx),
# `emcmake cmake -S . -B build-web` and `cmake --build build-web`.  `root`,
# when given, is where the kit was installed (a prefix, or the sysroot in
# an unpacked package), which the configuration names as the README does;
# without it the kit is found where the Debian package puts it.  The files
# that the README says go to a web server are copied into `binary`/site.
#   cmake -Dlanguage=c|cxx -Dexamples=... -Dbinary=... [-Droot=...] \
#         [-Dgenerator=...] -P build_web_consumer.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE "${binary}")
file(READ "${examples}/CMakeLists.txt" lists)
if(language STREQUAL "c")
  file(COPY "${examples}/shade.c" DESTINATION "${binary}")
elseif(language STREQUAL "cxx")
  # The CMakeLists.txt is written for C; for C++ it names CXX and shade.cpp.
  file(COPY "${examples}/shade.cpp" DESTINATION "${binary}")
  foreach(change "project(shade C)|project(shade CXX)" "shade.c)|shade.cpp)")
    string(REPLACE "|" ";" change "${change}")
    list(GET change 0 from)
    list(GET change 1 to)
    string(FIND "${lists}" "${from}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${examples}/CMakeLists.txt has no \"${from}\" to make C++ of")
    endif()
    string(REPLACE "${from}" "${to}" lists "${lists}")
  endforeach()
else()
  message(FATAL_ERROR "language must be c or cxx, not \"${language}\"")
endif()
file(WRITE "${binary}/CMakeLists.txt" "${lists}")

find_program(EMCMAKE emcmake REQUIRED)
set(where "")
if(root)
  set(where "-DCMAKE_FIND_ROOT_PATH=${root}")
endif()
if(NOT generator)
  set(generator "Unix Makefiles")
endif()
run("${CMAKE_COMMAND}" -E chdir "${binary}" "${EMCMAKE}" "${CMAKE_COMMAND}" -S . -B build-web
    -G "${generator}" ${where})
# The kit must come from `root`, not from an install elsewhere.
file(STRINGS "${binary}/build-web/CMakeCache.txt" found REGEX "^glui_DIR:")
string(REGEX REPLACE "^glui_DIR:PATH=" "" found "${found}")
if(root)
  string(FIND "${found}" "${root}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "find_package(glui) took \"${found}\", not the one in ${root}")
  endif()
endif()
run("${CMAKE_COMMAND}" -E chdir "${binary}" "${CMAKE_COMMAND}" --build build-web)

# What goes to a web server: the page, the program's script, and the
# page's script and style sheets.
foreach(file shade.html shade.js page.js site.css calltree.css)
  file(COPY "${binary}/build-web/${file}" DESTINATION "${binary}/site")
endforeach()
