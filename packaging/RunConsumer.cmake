# Installs the controls' components alone (no launcher, no test container)
# into a staging prefix, then configures and builds the consumer project
# against it and runs it with the build tree's plugin folder moved away, so
# that only the installed copy can be found; then builds the QML consumer
# and runs it offscreen with the installed QML module as its only Zunel
# module. Any failing step fails the test.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${STAGE_DIR}" "${CONSUMER_BUILD}" "${CONSUMER_BUILD}-minimal-host"
     "${CONSUMER_BUILD}-customers" "${CONSUMER_BUILD}-customers-qml" "${CONSUMER_BUILD}-qml")
foreach(component IN ITEMS controls development qml)
  run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${STAGE_DIR}" --component ${component})
endforeach()
if(EXISTS "${STAGE_DIR}/bin")
  message(FATAL_ERROR "installing the controls installed programs too: ${STAGE_DIR}/bin")
endif()
# The installed headers stand on their own: each one they include by quotes
# is installed too.
file(GLOB headers "${STAGE_DIR}/include/zunel/*.h")
foreach(header IN LISTS headers)
  file(STRINGS "${header}" includes REGEX "^#include \"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" included "${include}")
    if(NOT EXISTS "${STAGE_DIR}/include/zunel/${included}")
      message(FATAL_ERROR "${header} includes ${included}, which is not installed")
    endif()
  endforeach()
endforeach()

# zunel-controls.pc, in the multiarch library folder, names the staged prefix.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PKG_CONFIG_PATH=${STAGE_DIR}/${LIBDIR}/pkgconfig"
                        pkg-config --cflags --libs zunel-controls
                RESULT_VARIABLE result OUTPUT_VARIABLE flags ERROR_VARIABLE flags)
string(REGEX MATCH "^-I([^ ]*)" include "${flags}")
if(NOT result EQUAL 0 OR NOT CMAKE_MATCH_1 STREQUAL "${STAGE_DIR}/include"
   OR NOT flags MATCHES " -L${STAGE_DIR}/${LIBDIR} -lKMTextBox")
  message(FATAL_ERROR "zunel-controls.pc gives: ${flags}")
endif()

run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE}" -B "${CONSUMER_BUILD}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${STAGE_DIR}" "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}")

# The installed examples build on their own against the same install.
foreach(example IN ITEMS minimal-host customers customers-qml)
  set(source "${STAGE_DIR}/share/zunel/examples/${example}")
  if(NOT EXISTS "${source}/CMakeLists.txt" OR EXISTS "${source}/tests")
    message(FATAL_ERROR "the example ${example} is not installed as it should be: ${source}")
  endif()
  run(${CMAKE_COMMAND} -S "${source}" -B "${CONSUMER_BUILD}-${example}" -G "${GENERATOR}"
      "-DCMAKE_PREFIX_PATH=${STAGE_DIR}" "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
  run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}-${example}")
endforeach()

set(plugins "${BUILD_DIR}/controls")
# A run that was killed left the folder away: put it back, unless a build
# has made a new one since.
if(EXISTS "${plugins}.away" AND NOT EXISTS "${plugins}")
  file(RENAME "${plugins}.away" "${plugins}")
endif()
file(REMOVE_RECURSE "${plugins}.away")
file(RENAME "${plugins}" "${plugins}.away")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZUNEL_CONTROL_PATH
                        "${CONSUMER_BUILD}/zunel-consumer" "${STAGE_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(RENAME "${plugins}.away" "${plugins}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the consumer failed (${result}) against the installed package:\n${output}")
endif()
message(STATUS "${output}")

# The QML consumer: built with Qt alone, it finds Zunel.Controls in the
# staged install only, and its typed field formats there.
set(qml_modules "${STAGE_DIR}/${QT_QML}")
run(${CMAKE_COMMAND} -S "${CONSUMER_QML_SOURCE}" -B "${CONSUMER_BUILD}-qml" -G "${GENERATOR}"
    "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
run(${CMAKE_COMMAND} --build "${CONSUMER_BUILD}-qml")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QML2_IMPORT_PATH "QML_IMPORT_PATH=${qml_modules}"
                        QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QT_DEBUG_PLUGINS=1
                        "${CONSUMER_BUILD}-qml/zunel-qml-consumer"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "TypedTextField shows 1\\.234,50 worth 1234\\.5")
  message(FATAL_ERROR "the QML consumer failed (${result}) against the installed module:\n${output}")
endif()
string(FIND "${output}" "\"${qml_modules}/Zunel/Controls/libZunelControlsQml.so\" loaded library" loaded)
if(loaded EQUAL -1)
  message(FATAL_ERROR "the QML consumer did not load the installed module:\n${output}")
endif()
