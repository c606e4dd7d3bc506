# cmake -DWEB_BUILD=dir -DTARGET=name -DCALLS=a;b -P missing_call.cmake
#
# Builds target TARGET of the web build and passes when the build fails
# and its output names every one of CALLS: a call that the browser's GLUT
# lacks must stop the link by name, never reach another GLUT.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WEB_BUILD} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} was built, although it calls ${CALLS}:\n${output}")
endif()
foreach(call ${CALLS})
  if(NOT output MATCHES "undefined symbol: ${call}[^A-Za-z0-9_]")
    message(FATAL_ERROR "The failed build of ${TARGET} does not name ${call}:\n${output}")
  endif()
endforeach()
message(STATUS "${TARGET} failed to link, naming ${CALLS}")
