# gzipped(target dir source...): a target, built by default, that writes
# each source file compressed into dir/NAME.gz, as Debian keeps manual pages
# and changelogs: gzip -9n, which stores no file name or time stamp, so the
# same text always gives the same bytes.
find_program(GZIP gzip REQUIRED)

function(gzipped target dir)
  set(outputs "")
  foreach(source ${ARGN})
    get_filename_component(name "${source}" NAME)
    set(output "${dir}/${name}.gz")
    add_custom_command(OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$3\"" sh "${GZIP}" "${source}" "${output}"
      DEPENDS "${source}" VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
