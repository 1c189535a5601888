# zunel_add_qtest(<name> SOURCES <files...> LIBRARIES <targets...>)
# Builds one Qt Test executable and registers it with CTest under its own name.
function(zunel_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Library code spells every text conversion out.
function(zunel_strict_strings target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# zunel_add_control_plugin(<target> <metadata json> <header> LIBRARIES <libs...>)
# A control library's plugin, built into the build tree's control folder. The
# plugin class (ControlKit::ControlPluginOf) is all in its header, which moc
# compiles.
function(zunel_add_control_plugin target metadata header)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  add_library(${target} MODULE ${header} ${metadata})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZUNEL_CONTROL_OUTPUT_DIR}"
                                             LINKER_LANGUAGE CXX)
  zunel_strict_strings(${target})
endfunction()
