# Runs Doxygen, with the API reference's settings, over a header whose gaps
# are known, and compares what check_documented.py lists with them.
#   cmake -DDOXYGEN=<doxygen> -DPYTHON=<python3> -DCHECKER=<check_documented.py>
#         -DDOXYFILE=<the reference's Doxyfile> -DHEADER=<header>
#         -DEXPECTED=<listing> -DWORK_DIR=<scratch folder> -P CheckDocumentedTest.cmake
if(NOT DOXYGEN OR NOT PYTHON)
  message(FATAL_ERROR "doxygen or python3 not found; scripts/bootstrap installs both")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/Doxyfile" "@INCLUDE = ${DOXYFILE}
INPUT = ${HEADER}
USE_MDFILE_AS_MAINPAGE =
OUTPUT_DIRECTORY = ${WORK_DIR}
GENERATE_HTML = NO
WARN_AS_ERROR = NO
WARN_LOGFILE = ${WORK_DIR}/warnings.txt
")
execute_process(COMMAND "${DOXYGEN}" Doxyfile WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "doxygen failed (${result})")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${WORK_DIR}/xml"
                RESULT_VARIABLE result OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
file(READ "${EXPECTED}" expected)
if(NOT result EQUAL 1 OR NOT listed STREQUAL expected)
  message(FATAL_ERROR "check_documented.py exited with ${result} ${errors}and listed:\n${listed}"
                      "instead of:\n${expected}")
endif()
