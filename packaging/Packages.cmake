# Debian packages, one per install component (cpack -G DEB in the build
# tree): zunel-controls, zunel-controls-dev (with the Designer plugin),
# qml6-module-zunel-controls (the QML module, named as Debian names Qt's own),
# zunel-instalar and zunel-testcon. Each carries its copyright file and
# changelog; the programs their manual pages.
include(GNUInstallDirs)

set(debian_dir "${CMAKE_CURRENT_LIST_DIR}/debian")
set(zunel_doc_build "${CMAKE_BINARY_DIR}/packaging/doc")

# gzip -9n: packages hold no time stamps and the strongest compression.
function(zunel_gzip source target)
  configure_file("${source}" "${target}" @ONLY)
  execute_process(COMMAND gzip -9nf "${target}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${target} failed")
  endif()
endfunction()

zunel_gzip("${debian_dir}/changelog.in" "${zunel_doc_build}/changelog")
zunel_gzip("${debian_dir}/instalar.1" "${zunel_doc_build}/instalar.1")
zunel_gzip("${debian_dir}/zunel-testcon.1" "${zunel_doc_build}/zunel-testcon.1")

set(zunel_packages
  controls zunel-controls
  development zunel-controls-dev
  qml qml6-module-zunel-controls
  launcher zunel-instalar
  testcon zunel-testcon)
while(zunel_packages)
  list(POP_FRONT zunel_packages component package)
  install(FILES "${debian_dir}/copyright" "${zunel_doc_build}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}" COMPONENT ${component})
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
endwhile()
install(FILES "${zunel_doc_build}/instalar.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
        COMPONENT launcher)
install(FILES "${zunel_doc_build}/zunel-testcon.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
        COMPONENT testcon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zunel)
set(CPACK_PACKAGE_VENDOR "Zunel Software")
set(CPACK_PACKAGE_CONTACT "Zunel Software <soporte@zunel.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL controls development designer qml launcher testcon)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The Designer plugin is a development tool: it ships with the headers.
set(CPACK_COMPONENT_DEVELOPMENT_GROUP development)
set(CPACK_COMPONENT_DESIGNER_GROUP development)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME zunel-controls-dev)

set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS controls)
set(CPACK_COMPONENT_DESIGNER_DEPENDS controls)
set(CPACK_COMPONENT_QML_DEPENDS controls)
set(CPACK_COMPONENT_LAUNCHER_DEPENDS controls)
set(CPACK_COMPONENT_TESTCON_DEPENDS controls)

# Our own libraries belong to zunel-controls, which the component
# dependencies above name; dpkg-shlibdeps finds them in the package tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/core" "${CMAKE_BINARY_DIR}/controlkit"
    "${CMAKE_BINARY_DIR}/textkit"
    "${CMAKE_BINARY_DIR}/textbox" "${CMAKE_BINARY_DIR}/textarea")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The shared libraries in /usr/lib want ldconfig run when they come and go.
set(CPACK_DEBIAN_CONTROLS_PACKAGE_CONTROL_EXTRA "${debian_dir}/triggers")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")

set(CPACK_DEBIAN_CONTROLS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_QML_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LAUNCHER_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TESTCON_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "designer-qt6")
set(CPACK_DEBIAN_LAUNCHER_PACKAGE_RECOMMENDS "wine")
# What TypedTextField imports at run time, which no library dependency shows.
set(CPACK_DEBIAN_QML_PACKAGE_DEPENDS "qml6-module-qtquick, qml6-module-qtquick-controls")

set(CPACK_DEBIAN_CONTROLS_DESCRIPTION "Zunel data-entry controls for Qt 6 programs
KMText and QVText, typed single-line text boxes that know the kind of value
they hold (text, codes, whole numbers, amounts, dates, months, years), and
QVTextArea, a multi-line text area, with the controlkit runtime and the
control plugins through which host programs create them by name.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Zunel data-entry controls for Qt 6 programs (development files)
Headers, the CMake package ZunelControls and the pkg-config file
zunel-controls.pc for building host programs against the Zunel controls,
and a Qt Designer plugin that puts KMText, QVText and QVTextArea in the
widget box.")
set(CPACK_DEBIAN_QML_DESCRIPTION "Zunel typed field for Qt Quick programs
The QML module Zunel.Controls: TypedTextField, a Qt Quick Controls text
field that knows the kind of value it holds (text, codes, whole numbers,
amounts, dates, months, years) with the rules of the Zunel KMText control:
what may be typed, the formatted text shown once the field is left, and
its value as a number or a date.")
set(CPACK_DEBIAN_LAUNCHER_DESCRIPTION "Zunel program CD launcher
instalar lists the maker's DOS programs, Windows programs and utilities and
starts the setup program of the chosen one from the maker's CD under Wine,
or offers its download page when the CD is not found.")
set(CPACK_DEBIAN_TESTCON_DESCRIPTION "Test container for the Zunel controls
zunel-testcon puts the installed Zunel controls on a form, shows and sets
their properties at design time and logs their events at run time, for
developers of programs that host the controls.")

include(CPack)
