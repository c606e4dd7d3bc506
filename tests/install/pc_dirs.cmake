# The kit's pkg-config file, written for install directories relative to the
# prefix and absolute ones, must lead pkg-config to the library and header
# where they were installed.
#   cmake -Dsource=... -Dwork=... -P pc_dirs.cmake
cmake_minimum_required(VERSION 3.25)

# libdir | includedir | the libdir pkg-config should report | its includedir
set(cases
  "lib|include|/usr/local/lib|/usr/local/include"
  "lib/x86_64-linux-gnu|include|/usr/local/lib/x86_64-linux-gnu|/usr/local/include"
  "/opt/kit/lib|include|/opt/kit/lib|/usr/local/include"
  "lib|/opt/kit/include|/usr/local/lib|/opt/kit/include"
  "/opt/kit/lib|/opt/kit/include|/opt/kit/lib|/opt/kit/include")

set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 givenLibdir)
  list(GET fields 1 givenIncludedir)
  list(GET fields 2 wantLibdir)
  list(GET fields 3 wantIncludedir)

  set(dir "${work}/pc-dirs")
  file(REMOVE_RECURSE "${dir}")
  set(template "${source}/packaging/glui.pc.in")
  set(output "${dir}/glui.pc")
  set(prefix /usr/local)
  set(libdir "${givenLibdir}")
  set(includedir "${givenIncludedir}")
  set(version 1.2.3)
  include("${source}/cmake/WriteGluiPc.cmake")

  foreach(variable libdir includedir)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${dir}"
                            pkg-config --variable=${variable} glui
                    OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(variable STREQUAL "libdir")
      set(want "${wantLibdir}")
    else()
      set(want "${wantIncludedir}")
    endif()
    if(NOT got STREQUAL want)
      message(SEND_ERROR "libdir ${givenLibdir}, includedir ${givenIncludedir}: "
                         "${variable} expected ${want}, got \"${got}\"")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} wrong directories")
endif()
