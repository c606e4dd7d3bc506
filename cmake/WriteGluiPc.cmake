# Writes the kit's pkg-config file `output` from `template` for an install
# under `prefix` with the library in `libdir` and the header in `includedir`.
# Either directory may be relative to the prefix (GNUInstallDirs' usual
# values) or absolute; an absolute one is written as it stands.  `extraLibs`,
# if given, follows the library on the Libs line.
#   cmake -Dtemplate=... -Doutput=... -Dprefix=... -Dlibdir=... \
#         -Dincludedir=... -Dversion=... [-DextraLibs=...] -P WriteGluiPc.cmake
foreach(variable template output prefix libdir includedir version)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WriteGluiPc.cmake needs ${variable}")
  endif()
endforeach()

foreach(dir libdir includedir)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "\${prefix}/${${dir}}")
  endif()
endforeach()
if(extraLibs)
  set(extraLibs " ${extraLibs}")
endif()
configure_file("${template}" "${output}" @ONLY)
