# Run at install time: writes zunel-controls.pc for the prefix the install
# goes to (cmake --install --prefix, or /usr for the Debian packages), as
# Debian's own .pc files name theirs, and installs it. Under /usr its flags
# are -I/usr/include and -L/usr/lib/<triplet>, which pkg-config leaves out
# as the system's own. Set before: ZUNEL_PC_TEMPLATE, ZUNEL_PC_WORK (a
# scratch folder), ZUNEL_PC_LIBDIR, ZUNEL_PC_INCLUDEDIR, ZUNEL_PC_VERSION.
set(ZUNEL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
# A folder of its own per prefix: installs to two prefixes may run at once.
string(MD5 prefix_key "${ZUNEL_PC_PREFIX}")
set(pc "${ZUNEL_PC_WORK}/${prefix_key}/zunel-controls.pc")
configure_file("${ZUNEL_PC_TEMPLATE}" "${pc}" @ONLY)
file(INSTALL "${pc}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZUNEL_PC_LIBDIR}/pkgconfig"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
