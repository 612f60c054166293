# What `cmake --install` and the Debian package put on a machine: the program and its tools
# in bin/, the two libraries in lib/ostrapine/ (found through the programs' RUNPATH), the
# manual, the man pages, the desktop entry and the icons.
include(GNUInstallDirs)

set(OSTRA_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/ostrapine)
set(OSTRA_PROGRAMS ostra ostra-port ostra-render ostra-trace)
set_target_properties(${OSTRA_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/../${OSTRA_PRIVATE_LIBDIR}")
install(TARGETS ${OSTRA_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_target_properties(ostraplat ostrakit PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ostraplat ostrakit LIBRARY DESTINATION ${OSTRA_PRIVATE_LIBDIR} NAMELINK_SKIP)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrapine/manual)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 FILES_MATCHING PATTERN "*.1")
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ostrapine.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icons are the program's own picture, drawn at each size by ostra-icon.
set(OSTRA_ICONS ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${OSTRA_ICONS}/scalable/apps/ostrapine.svg
  COMMAND ostra-icon ${OSTRA_ICONS}
  DEPENDS ostra-icon
  COMMENT "Drawing the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${OSTRA_ICONS}/scalable/apps/ostrapine.svg)
install(DIRECTORY ${OSTRA_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# cpack -G DEB: the dependencies are the runtime libraries dpkg-shlibdeps finds the
# programs linked with; the peers of file transfer and the browser launcher are recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrapine)
set(CPACK_PACKAGE_VENDOR "Ostrapine developers")
set(CPACK_PACKAGE_CONTACT "Ostrapine developers <ostrapine@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "serial communications: terminal, dialing, file transfer and scripts")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Terminal for modems, serial lines and USB adapters, telnet and TCP hosts
 Ostrapine drives a Hayes-compatible modem, a serial device, a TCP or telnet host, a local
 program or its own built-in modem, shows the far side in an ANSI, VT100 or TTY terminal, and
 offers a dialing directory, XMODEM, YMODEM, ZMODEM, Kermit and ASCII transfers, a capture
 log, a trace, printing and a script language for logons and unattended jobs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "lrzsz, ckermit, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package, checked as a machine that never built it would see it.
add_test(NAME package_declares_its_libraries COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-package.sh ${CMAKE_BINARY_DIR})
