# cmake -DWEB_BUILD=dir -DTARGET=name -DCALLS=a;b -P missing_call.cmake
# cmake -DROOT=prefix -DSOURCE=file.c -DWORK=dir -DCALLS=a;b -P missing_call.cmake
#
# Builds target TARGET of the web build, or the C program SOURCE as a
# teacher's project on the web kit installed in ROOT (in folder WORK), and
# passes when the build fails and its output names every one of CALLS: a
# call that the browser's GLUT lacks must stop the link by name, never
# reach another GLUT.
cmake_minimum_required(VERSION 3.25)

if(ROOT)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  file(COPY "${SOURCE}" DESTINATION "${WORK}")
  get_filename_component(name "${SOURCE}" NAME_WE)
  get_filename_component(file "${SOURCE}" NAME)
  file(WRITE "${WORK}/CMakeLists.txt"
       "cmake_minimum_required(VERSION 3.25)\n"
       "project(${name} C)\n"
       "find_package(glui REQUIRED)\n"
       "add_executable(${name} ${file})\n"
       "target_link_libraries(${name} PRIVATE glui::glui)\n")
  find_program(EMCMAKE emcmake REQUIRED)
  execute_process(COMMAND "${EMCMAKE}" "${CMAKE_COMMAND}" -S "${WORK}" -B "${WORK}/build-web"
                          "-DCMAKE_FIND_ROOT_PATH=${ROOT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The project of ${file} on the kit in ${ROOT} did not configure:\n${output}")
  endif()
  set(build "${CMAKE_COMMAND}" --build "${WORK}/build-web")
  set(TARGET ${name})
else()
  set(build "${CMAKE_COMMAND}" --build "${WEB_BUILD}" --target "${TARGET}")
endif()

execute_process(COMMAND ${build} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} was built, although it calls ${CALLS}:\n${output}")
endif()
foreach(call ${CALLS})
  if(NOT output MATCHES "undefined symbol: ${call}[^A-Za-z0-9_]")
    message(FATAL_ERROR "The failed build of ${TARGET} does not name ${call}:\n${output}")
  endif()
endforeach()
message(STATUS "${TARGET} failed to link, naming ${CALLS}")
