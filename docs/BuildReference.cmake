# Makes the API reference and fails when a public class, namespace or member
# has no description: Doxygen's own warnings, then check_documented.py over
# its XML for what those warnings miss. Both run, so one build lists all.
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<Doxyfile> -DPYTHON=<python3>
#         -DCHECKER=<check_documented.py> -DXML_DIR=<Doxygen XML folder>
#         -P BuildReference.cmake
if(NOT DOXYGEN OR NOT PYTHON)
  message(FATAL_ERROR "API reference: doxygen or python3 not found; scripts/bootstrap installs both")
endif()

file(REMOVE_RECURSE "${XML_DIR}") # no entity of an earlier run may linger
get_filename_component(folder "${DOXYFILE}" DIRECTORY)
execute_process(COMMAND "${DOXYGEN}" "${DOXYFILE}" WORKING_DIRECTORY "${folder}" RESULT_VARIABLE doxygen_result)
execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${XML_DIR}" RESULT_VARIABLE checker_result)
if(NOT doxygen_result EQUAL 0 OR NOT checker_result EQUAL 0)
  message(FATAL_ERROR "API reference: every public class, namespace and member needs a /// description"
                      " (Doxygen: ${doxygen_result}, check_documented.py: ${checker_result})")
endif()
