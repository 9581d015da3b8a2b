# Install and the Debian package. The game folder (the program finds its data
# beside itself) under the library folder, a `burrowbop` command linking to
# it, the menu entry, the AppStream metainfo, the icons, the manual page and
# the changelog. `make install`/`make uninstall` and `make deb` (CPack) use
# these rules.

# The version stamped into the files of dist/ (their *.in holds @PROJECT_VERSION@).
set(DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/burrowbop.6.in ${DIST}/burrowbop.6 @ONLY)
configure_file(dist/changelog.in ${DIST}/changelog @ONLY)
configure_file(dist/org.burrowbop.burrowbop.metainfo.xml.in ${DIST}/org.burrowbop.burrowbop.metainfo.xml @ONLY)

include(GNUInstallDirs)
set(INSTALL_GAME_DIR ${CMAKE_INSTALL_LIBDIR}/burrowbop)
install(TARGETS burrowbop RUNTIME DESTINATION ${INSTALL_GAME_DIR})
install(FILES ${GAME_DIR}/data.dat ${GAME_DIR}/burrowbop.png DESTINATION ${INSTALL_GAME_DIR})
install(DIRECTORY ${GAME_DIR}/sfx ${GAME_DIR}/music ${GAME_DIR}/quib ${GAME_DIR}/demo DESTINATION ${INSTALL_GAME_DIR})
file(RELATIVE_PATH GAME_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${INSTALL_GAME_DIR}/burrowbop)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ${GAME_FROM_BIN} ${CMAKE_BINARY_DIR}/install/burrowbop SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/burrowbop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/org.burrowbop.burrowbop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST}/org.burrowbop.burrowbop.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/burrowbop.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(doc burrowbop.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/install/${doc}.gz
    COMMAND gzip -9n -c ${DIST}/${doc} > ${CMAKE_BINARY_DIR}/install/${doc}.gz
    DEPENDS ${DIST}/${doc})
endforeach()
add_custom_target(dist_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/install/burrowbop.6.gz ${CMAKE_BINARY_DIR}/install/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/install/burrowbop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME burrowbop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "BURROWBOP")
set(CPACK_PACKAGE_CONTACT "BURROWBOP developers <burrowbop@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "platform game for young children: dig, climb and collect the gold")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A little miner walks, climbs ladders, hangs on ropes and drops bombs that
dig a hole in the floor. Fifty gentle levels for children of about four to
eight; no score, no lives and no game over. Keyboard, mouse or gamepad, on
the full screen or in a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The menu entry and the stamped metainfo must satisfy their validators; the
# stamped files carry the project's version.
add_test(NAME desktop_entry_valid COMMAND desktop-file-validate
         ${CMAKE_SOURCE_DIR}/dist/org.burrowbop.burrowbop.desktop)
add_test(NAME metainfo_valid COMMAND appstreamcli validate --no-net ${DIST}/org.burrowbop.burrowbop.metainfo.xml)
add_test(NAME dist_version COMMAND sh -c
  "grep -q '\"BURROWBOP ${PROJECT_VERSION}\"' burrowbop.6 && grep -q '^burrowbop (${PROJECT_VERSION})' changelog && grep -q '<release version=\"${PROJECT_VERSION}\"' org.burrowbop.burrowbop.metainfo.xml && ! grep -l '@PROJECT_VERSION@' *"
  WORKING_DIRECTORY ${DIST})
# Install into a scratch folder, look, uninstall, expect nothing left.
add_test(NAME install_and_uninstall COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install_check.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
