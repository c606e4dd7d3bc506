# The installed web kit's CMake package takes Emscripten 3.1.6, Debian 12's,
# and any later one, and refuses an earlier one, and a build without
# Emscripten's toolchain, with a message that says why.  Each case
# configures a small project that says it is built by the Emscripten
# named (a project of no language, so that no compiler is looked for) and
# finds the package in the kit installed into `prefix`; its trees go into
# `work`.
#   cmake -Dprefix=... -Dwork=... -P web_kit_versions.cmake
cmake_minimum_required(VERSION 3.25)

set(package "${prefix}/lib/wasm32-emscripten/cmake/glui")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(versions NONE)
find_package(glui CONFIG PATHS \"${package}\" NO_DEFAULT_PATH)
if(glui_FOUND AND TARGET glui::glui AND TARGET glui::webglut AND COMMAND glui_web_page)
  message(STATUS \"kit: taken\")
else()
  message(STATUS \"kit: refused\")
endif()
")

# A case: its settings (apart by commas), then what the package does with them and the words its
# refusal must hold.
set(cases
  "-DEMSCRIPTEN=1,-DEMSCRIPTEN_VERSION=3.1.6|taken|"
  "-DEMSCRIPTEN=1,-DEMSCRIPTEN_VERSION=3.1.45|taken|"
  "-DEMSCRIPTEN=1,-DEMSCRIPTEN_VERSION=4.0.2|taken|"
  "-DEMSCRIPTEN=1,-DEMSCRIPTEN_VERSION=3.1.5|refused|needs Emscripten 3.1.6 or later"
  "-DEMSCRIPTEN_VERSION=3.1.6|refused|this is the web kit, for Emscripten's toolchain")
set(number 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 settings)
  list(GET fields 1 wanted)
  list(GET fields 2 words)
  string(REPLACE "," ";" settings "${settings}")
  math(EXPR number "${number} + 1")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${work}" -B "${work}/build-${number}" ${settings}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT out MATCHES "kit: ${wanted}")
    message(FATAL_ERROR "with ${settings} the kit is not ${wanted}:\n${out}")
  endif()
  if(words)
    string(FIND "${out}" "${words}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "with ${settings} the refusal does not say \"${words}\":\n${out}")
    endif()
  endif()
endforeach()
