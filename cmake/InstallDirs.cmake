# Install folders: GNUInstallDirs, with the libraries (and the control
# plugins and package files beside them) in Debian's multiarch folder,
# lib/<triplet>, as Debian's own libraries and Qt's modules have them. CMake
# does so by itself only for the prefix /usr; the Debian packages are made
# from a tree configured for any prefix, so the triplet is taken for every
# prefix. CMAKE_LIBRARY_ARCHITECTURE is the compiler's triplet, the one
# dpkg-architecture -qDEB_HOST_MULTIARCH gives.
#
# A tree configured before took GNUInstallDirs' plain "lib"; it moves once.
# Set CMAKE_INSTALL_LIBDIR afterwards to install elsewhere.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT ZUNEL_MULTIARCH_LIBDIR
   AND (NOT DEFINED CMAKE_INSTALL_LIBDIR OR CMAKE_INSTALL_LIBDIR STREQUAL "lib"))
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}"
      CACHE PATH "Object code libraries (LIBDIR)" FORCE)
endif()
set(ZUNEL_MULTIARCH_LIBDIR ON CACHE INTERNAL "CMAKE_INSTALL_LIBDIR took the multiarch folder")
include(GNUInstallDirs)
