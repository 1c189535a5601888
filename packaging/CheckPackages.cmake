# Builds the Debian packages of the build tree with cpack, checks their
# metadata and contents with dpkg-deb, unpacks them into a throwaway root
# and runs lintian over them. Any failing step fails the test.
#   -DBUILD_DIR=<build tree> -DOUT_DIR=<scratch folder> -DVERSION=<x.y>
#   -DLIBDIR=<the library folder, relative to the prefix: lib/<triplet>>
#   -DQT_PLUGINS=<Qt's plugin folder, relative to the prefix>
#   -DQT_QML=<Qt's QML module folder, relative to the prefix>
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${OUT_DIR}")
run(cpack --config "${BUILD_DIR}/CPackConfig.cmake" -G DEB -B "${OUT_DIR}")
run(dpkg --print-architecture)
string(STRIP "${output}" arch)

# package | fields that must be there | paths the package must hold | paths it must not hold
set(checks
  "zunel-controls|Depends: .*libqt6widgets6.*|Section: libs| shlibs| triggers|./usr/${LIBDIR}/libcontrolkit.so.1 -> |./usr/${LIBDIR}/libcontrolkit.so.1.0$|./usr/${LIBDIR}/libtextkit.so.1.0$|./usr/${LIBDIR}/libKMTextBox.so.1.0$|./usr/${LIBDIR}/libZunelCore.so.1.0$|./usr/${LIBDIR}/zunel/controls/libKMTextBoxPlugin.so$|./usr/${LIBDIR}/zunel/controls/libQVTextBoxPlugin.so$|./usr/${LIBDIR}/zunel/controls/libQVTextAreaPlugin.so$|./usr/share/doc/zunel-controls/copyright$|./usr/share/doc/zunel-controls/changelog.gz$|!./usr/${LIBDIR}/libcontrolkit.so |!./usr/lib/lib|!./usr/lib/zunel/|!./usr/include/|!./usr/bin/"
  "zunel-controls-dev|Depends: .*zunel-controls \\(= ${VERSION}\\).*|Depends: .*qt6-base-dev|Suggests: designer-qt6|Section: libdevel|./usr/include/zunel/KMText.h$|./usr/include/zunel/QVTextArea.h$|./usr/include/zunel/controlkit_export.h$|./usr/include/zunel/zunelcore_export.h$|!./usr/lib/pkgconfig/|!./usr/lib/cmake/|!./usr/include/zunel/LineEditor_p.h|!./usr/include/zunel/TextInputHandler_p.h|./usr/include/zunel/TextControl.h$|./usr/include/zunel/FieldDelegate.h$|!./usr/include/zunel/StoredValue_p.h|./usr/include/zunel/textkit_export.h$|!./usr/include/zunel/KeyRules.h|!./usr/include/zunel/AnsiCodePage.h|./usr/${LIBDIR}/cmake/ZunelControls/ZunelControlsConfig.cmake$|./usr/${LIBDIR}/pkgconfig/zunel-controls.pc$|./usr/${LIBDIR}/libcontrolkit.so -> libcontrolkit.so.1$|./usr/${QT_PLUGINS}/designer/libzunel-designer.so$|./usr/share/doc/zunel-controls-dev/copyright$|./usr/share/zunel/examples/minimal-host/main.cpp$|./usr/share/zunel/examples/customers/CMakeLists.txt$|./usr/share/zunel/examples/customers-qml/CMakeLists.txt$|!./usr/${LIBDIR}/libcontrolkit.so.1 |!./usr/${QT_QML}/|!./usr/bin/"
  "qml6-module-zunel-controls|Depends: .*zunel-controls \\(= ${VERSION}\\).*|Depends: .*libqt6quick6|Depends: .*qml6-module-qtquick-controls|Section: libs|./usr/${QT_QML}/Zunel/Controls/libZunelControlsQml.so$|./usr/${QT_QML}/Zunel/Controls/qmldir$|./usr/${QT_QML}/Zunel/Controls/ZunelControlsQml.qmltypes$|./usr/${QT_QML}/Zunel/Controls/TypedTextField.qml$|./usr/share/doc/qml6-module-zunel-controls/copyright$|!./usr/${LIBDIR}/libZunelCore|!./usr/include/|!./usr/bin/"
  "zunel-instalar|Depends: .*zunel-controls \\(= ${VERSION}\\).*|Recommends: wine|./usr/bin/instalar$|./usr/share/applications/instalar.desktop$|./usr/share/metainfo/example.zunel.instalar.metainfo.xml$|./usr/share/icons/hicolor/scalable/apps/zunel-instalar.svg$|./usr/share/man/man1/instalar.1.gz$|./usr/share/doc/zunel-instalar/copyright$|!./usr/lib/"
  "zunel-testcon|Depends: .*zunel-controls \\(= ${VERSION}\\).*|./usr/bin/zunel-testcon$|./usr/share/man/man1/zunel-testcon.1.gz$|./usr/share/doc/zunel-testcon/copyright$|!./usr/lib/|!./usr/bin/instalar")

set(root "${OUT_DIR}/root")
set(debs)
foreach(check IN LISTS checks)
  string(REPLACE "|" ";" check "${check}")
  list(POP_FRONT check package)
  set(deb "${OUT_DIR}/${package}_${VERSION}_${arch}.deb")
  if(NOT EXISTS "${deb}")
    file(GLOB made "${OUT_DIR}/*.deb")
    message(FATAL_ERROR "no package ${deb}; cpack made: ${made}")
  endif()
  list(APPEND debs "${deb}")
  run(dpkg-deb --info "${deb}")
  set(info "${output}")
  run(dpkg-deb --contents "${deb}")
  # One path per line, as "./usr/..."; links keep their " -> target".
  string(REGEX REPLACE "[^\n]* \\./" "./" contents "${output}")
  foreach(expected IN LISTS check)
    if(expected MATCHES "^!(.*)")
      string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${CMAKE_MATCH_1}")
      if(contents MATCHES "(^|\n)${pattern}")
        message(FATAL_ERROR "${package} must not hold ${CMAKE_MATCH_1}:\n${contents}")
      endif()
    elseif(expected MATCHES "^\\./")
      string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${expected}")
      string(REPLACE "$" "(\n|$)" pattern "${pattern}")
      if(NOT contents MATCHES "(^|\n)${pattern}")
        message(FATAL_ERROR "${package} does not hold ${expected}:\n${contents}")
      endif()
    elseif(NOT info MATCHES "${expected}")
      message(FATAL_ERROR "${package}: no '${expected}' in its control data:\n${info}")
    endif()
  endforeach()
  run(dpkg-deb --extract "${deb}" "${root}")
endforeach()

# The packages fit together: the programs find every library they need in
# the unpacked root.
foreach(program IN ITEMS bin/zunel-testcon bin/instalar ${QT_PLUGINS}/designer/libzunel-designer.so
                         ${QT_QML}/Zunel/Controls/libZunelControlsQml.so)
  run(ldd "${root}/usr/${program}")
  if(output MATCHES "not found")
    message(FATAL_ERROR "${program} misses libraries in the unpacked packages:\n${output}")
  endif()
endforeach()

# zunel-controls.pc names /usr as Debian's own do: pkg-config leaves its
# -I/usr/include and -L/usr/lib/<triplet> out as the system's.
set(pc "${root}/usr/${LIBDIR}/pkgconfig/zunel-controls.pc")
file(STRINGS "${pc}" pc_prefix REGEX "^prefix=")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PKG_CONFIG_PATH=${root}/usr/${LIBDIR}/pkgconfig"
                        pkg-config --cflags --libs zunel-controls
                RESULT_VARIABLE result OUTPUT_VARIABLE flags ERROR_VARIABLE flags)
if(NOT result EQUAL 0 OR NOT pc_prefix STREQUAL "prefix=/usr" OR flags MATCHES "(^| )-I/usr/include( |$)"
   OR flags MATCHES "\\.\\./|-L/usr/lib" OR NOT flags MATCHES "(^| )-lKMTextBox ")
  message(FATAL_ERROR "the packaged zunel-controls.pc (${pc_prefix}) gives: ${flags}")
endif()

# The unpacked launcher runs on its own: on a throwaway prefix that holds
# the components it opens its main window with the control plugins of the
# unpacked packages, with nothing of the build tree on any path.
set(prefix "${OUT_DIR}/prefix")
file(MAKE_DIRECTORY "${prefix}/dosdevices" "${prefix}/drive_c/windows/system32" "${OUT_DIR}/home")
file(CREATE_LINK ../drive_c "${prefix}/dosdevices/c:" SYMBOLIC)
file(TOUCH "${prefix}/drive_c/windows/system32/QVTextBox.ocx"
           "${prefix}/drive_c/windows/system32/KMTextBox.ocx")
execute_process(
  COMMAND env -i PATH=/usr/bin:/bin HOME=${OUT_DIR}/home WINEPREFIX=${prefix}
              QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1
              QT_LOGGING_RULES=zunel.installer.debug=true
              timeout -s TERM 15 "${root}/usr/bin/instalar"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT output MATCHES "Opened the main window")
  message(FATAL_ERROR "the unpacked instalar did not open its main window (${result}):\n${output}")
endif()
foreach(plugin IN ITEMS QVTextBoxPlugin QVTextAreaPlugin)
  string(FIND "${output}" "\"${root}/usr/${LIBDIR}/zunel/controls/lib${plugin}.so\" loaded library" loaded)
  if(loaded EQUAL -1)
    message(FATAL_ERROR "the unpacked instalar did not load its own ${plugin}:\n${output}")
  endif()
endforeach()
string(REPLACE "${OUT_DIR}/" "" outside "${output}")
string(FIND "${outside}" "${BUILD_DIR}/" built)
if(NOT built EQUAL -1)
  message(FATAL_ERROR "the unpacked instalar reached into the build tree:\n${output}")
endif()

# The software centres find the launcher in the unpacked root: its
# metainfo and the desktop entry it names.
run(appstreamcli validate-tree --no-net --pedantic "${root}")
message(STATUS "appstreamcli:\n${output}")

run(lintian --fail-on error --tag-display-limit 0 ${debs})
message(STATUS "lintian:\n${output}")
