# The README's example for teachers is docs/examples/shade's: its shade.c
# and its CMakeLists.txt are those files word for word, so that what the
# tests build from either folder is what a teacher reads; and its two
# commands for the web page are those that build_web_consumer.cmake runs.
#   cmake -Dreadme=... -Dexamples=... -P readme_example.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/readme_block.cmake)

foreach(pair "c|shade.c" "cmake|CMakeLists.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 language)
  list(GET pair 1 file)
  readmeBlock(${language} block)
  file(READ "${examples}/${file}" text)
  if(NOT block STREQUAL text)
    message(FATAL_ERROR "the README's ${language} block is not ${examples}/${file}:\n"
                        "${block}\n---\n${text}")
  endif()
endforeach()

file(READ "${readme}" text)
foreach(command "emcmake cmake -S . -B build-web" "cmake --build build-web")
  string(FIND "${text}" "\n${command}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the README has no line \"${command}\"")
  endif()
endforeach()
