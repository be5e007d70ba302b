# Installing the Linux program, and the Debian package made from the same
# install rules (cpack -G DEB in the build folder):
#   bin/rondu, bin/rondu-launch        the program and its per-user starter
#   bin/rondu-scheme                   makes schemes from other programs' sound packs
#   share/rondu/sound/<scheme>/*.wav   the bundled schemes
#   share/rondu/config/sound.ini       the shipped settings, for a user who has none
#   share/doc/rondu/copyright          the licence and what the programs carry (DEP-5)
#   share/icons/hicolor/<N>x<N>/apps/rondu.png, share/applications/rondu.desktop
#   the manual pages, the changelog and the AppStream file (cmake/DebianPackage.cmake)
# The program looks for config/ and sound/ in the folder it runs in; the
# menu entry therefore starts rondu-launch, which prepares that folder in the
# user's data directory and starts the program there.
if(NOT TARGET rondu OR NOT TARGET rondu-scheme OR NOT RONDU_RUNTIME_DIR OR NOT RONDU_ICON_PNG_DIR)
  message(FATAL_ERROR "Rondu: install rules need the programs (ui/qt, packs) and their assets (tools/Tools.cmake)")
endif()
include(GNUInstallDirs)

set(rondu_data_dir ${CMAKE_INSTALL_DATADIR}/rondu)
install(TARGETS rondu rondu-scheme RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The launcher finds the schemes relative to itself, so one script serves
# /usr/local (cmake --install) and /usr (the package) alike.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(RONDU_LAUNCH_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_DATADIR}/rondu)
else()
  file(RELATIVE_PATH RONDU_LAUNCH_DATA_FROM_BIN
       /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${rondu_data_dir})
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/rondu-launch.in
               ${CMAKE_BINARY_DIR}/packaging/rondu-launch @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/rondu-launch DESTINATION ${CMAKE_INSTALL_BINDIR})

# The trailing slash installs the scheme folders themselves, not sound/.
install(DIRECTORY ${RONDU_RUNTIME_DIR}/sound/ DESTINATION ${rondu_data_dir}/sound
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/sound.ini DESTINATION ${rondu_data_dir}/config)
# Named for the package, not the project (CMAKE_INSTALL_DOCDIR would be doc/Rondu).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rondu)

foreach(pixels IN ITEMS 16 32 48 64 128)
  install(FILES ${RONDU_ICON_PNG_DIR}/rondu-${pixels}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${pixels}x${pixels}/apps
          RENAME rondu.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/rondu.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The Debian package: rondu_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rondu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Rondu")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays a short sound whenever you type")
include(${PROJECT_SOURCE_DIR}/cmake/DebianPackage.cmake)
set(CPACK_PACKAGE_CONTACT "${RONDU_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RONDU_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION
    "Rondu sits in the notification area and plays a short sound for every key\n\
you type, in whatever program has the keyboard. It comes with three sound\n\
schemes; more can be added as folders of wave files, and rondu-scheme\n\
makes them from the sound packs of other typing-sound programs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps. Added by hand what the binary does
# not link: Qt's X11 and Wayland platform plugins, one of which it loads at
# start, and a font with Chinese glyphs for the menu, which draws boxes
# without one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-wqy-microhei")
# Sounds need a sound server; without one the program runs silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
