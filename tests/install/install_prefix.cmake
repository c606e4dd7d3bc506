# Installs the build tree `build` into a fresh `prefix`, as a user would.
#   cmake -Dbuild=... -Dprefix=... -P install_prefix.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${build} --prefix ${prefix} failed: ${result}")
endif()
