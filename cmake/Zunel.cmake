# zunel_add_qtest(<name> [PRIVATE_MOUNTS] SOURCES <files...> LIBRARIES <targets...>)
# Builds one Qt Test executable and registers it with CTest under its own name.
# PRIVATE_MOUNTS runs it in a private mount namespace, where it may mount small
# disks (testsupport/SmallDisk.h).
function(zunel_add_qtest name)
  cmake_parse_arguments(ARG "PRIVATE_MOUNTS" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
  if(ARG_PRIVATE_MOUNTS)
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/testsupport/run-with-private-mounts.sh"
                                  $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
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
  # Qt exports the plugin's entry points; nothing else leaves the module.
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZUNEL_CONTROL_OUTPUT_DIR}"
                                             LINKER_LANGUAGE CXX
                                             CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  zunel_strict_strings(${target})
endfunction()

# zunel_public_headers(<target> <header>...)
# The headers of <target> a host includes, from the current folder: packaging
# installs them under include/zunel. Every other header is private, and a
# private header (*_p.h) is refused here, and so is one that does not say
# near its top which library it belongs to:
#   // Part of lib<target> (namespace <Namespace>).
function(zunel_public_headers target)
  foreach(header IN LISTS ARGN)
    if(header MATCHES "_p\\.h$")
      message(FATAL_ERROR "${target}: ${header} is private and cannot be installed")
    endif()
    file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${header}" part_of LIMIT_INPUT 200
         REGEX "^// Part of lib${target} \\(namespace [A-Za-z]+\\)\\.$")
    if(NOT part_of)
      message(FATAL_ERROR "${target}: ${header} does not say near its top"
                          " \"// Part of lib${target} (namespace <Namespace>).\"")
    endif()
    set_property(GLOBAL APPEND PROPERTY ZUNEL_PUBLIC_HEADERS "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
  endforeach()
endfunction()

# zunel_shared_library(<target>)
# A shared library shows only what is marked for export: the generated
# <target>_export.h (lower case) defines <TARGET>_EXPORT, and packaging
# installs it beside the public headers.
include(GenerateExportHeader)
function(zunel_shared_library target)
  string(TOLOWER ${target} base)
  set(header "${CMAKE_CURRENT_BINARY_DIR}/${base}_export.h")
  generate_export_header(${target} BASE_NAME ${base} EXPORT_FILE_NAME "${header}")
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>)
  set_property(GLOBAL APPEND PROPERTY ZUNEL_EXPORT_HEADERS "${header}")
endfunction()
