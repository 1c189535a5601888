# Fails when a binary needs a shared library it must not: the layering of
# the libraries as a fact of the built files, not just of the CMake lists.
#   -DBINARIES=<file;...> -DFORBIDDEN=<regex of library names>
foreach(binary IN LISTS BINARIES)
  execute_process(COMMAND readelf --dynamic "${binary}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf ${binary} failed: ${output}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${output}")
  foreach(entry IN LISTS needed)
    if(entry MATCHES "${FORBIDDEN}")
      message(FATAL_ERROR "${binary} needs a library it must not link: ${entry}")
    endif()
  endforeach()
  list(LENGTH needed count)
  message(STATUS "${binary}: ${count} libraries, none matching ${FORBIDDEN}")
endforeach()
