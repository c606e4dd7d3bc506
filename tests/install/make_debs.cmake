# Makes the Debian packages of the build tree `build` with cpack into `out`,
# and unpacks them into `out`/root for the tests to look at what they hold.
#   cmake -Dbuild=... -Dout=... -P make_debs.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${out}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${build}/CPackConfig.cmake" -B "${out}"
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${result}):\n${log}")
endif()
file(GLOB packages "${out}/*.deb")
if(NOT packages)
  message(FATAL_ERROR "cpack made no package:\n${log}")
endif()
foreach(package ${packages})
  execute_process(COMMAND dpkg-deb -x "${package}" "${out}/root" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x ${package} failed: ${result}")
  endif()
endforeach()
