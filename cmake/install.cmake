# Install and the Debian package, laid out as Debian's games are: the
# program in PREFIX/games, its data (architecture-independent) in
# PREFIX/share/games/burrowbop, the menu entry, the AppStream metainfo, the
# icons, the manual page, the changelog and the copyright file. The program
# finds its data beside itself (the build's game folder, a copied folder) or
# else at BURROWBOP_DATA_FROM_PROGRAM, the data folder's place seen from the
# program's folder (platform/paths.cpp). `make install`/`make uninstall` and
# `make deb` (CPack) use these rules.

# The package's maintainer: a placeholder until the project has a real
# address (lintian names it, and only it). A packager sets it:
#   cmake --preset default -DBURROWBOP_MAINTAINER="Name <name@example.org>"
set(BURROWBOP_MAINTAINER "BURROWBOP developers <burrowbop@localhost>" CACHE STRING
    "The Debian package's maintainer, \"Name <address>\" (the package and its changelog)")

# The version stamped into the files of dist/ (their *.in holds @PROJECT_VERSION@).
set(DIST ${CMAKE_BINARY_DIR}/dist)
# The hints' languages (po/LINGUAS), for the manual page.
file(STRINGS po/LINGUAS HINT_LANGUAGES REGEX "^[^#]")
string(REGEX REPLACE "[ \t;]+" ", " HINT_LANGUAGES "${HINT_LANGUAGES}")
string(STRIP "${HINT_LANGUAGES}" HINT_LANGUAGES)
# ... and for the metainfo's <languages>: each translated whole.
string(REPLACE ", " ";" LANGUAGE_LIST "${HINT_LANGUAGES}")
set(METAINFO_LANGUAGES "")
foreach(ll ${LANGUAGE_LIST})
  string(APPEND METAINFO_LANGUAGES "    <lang percentage=\"100\">${ll}</lang>\n")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS po/LINGUAS)
configure_file(dist/burrowbop.6.in ${DIST}/burrowbop.6 @ONLY)
configure_file(dist/changelog.in ${DIST}/changelog @ONLY)
configure_file(dist/org.burrowbop.burrowbop.metainfo.xml.in ${DIST}/org.burrowbop.burrowbop.metainfo.xml.in @ONLY)

# The menu entry and the metainfo in every language of po/LINGUAS, the usual
# way: msgfmt merges the catalogues' translations into the templates.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB DIST_CATALOGUES CONFIGURE_DEPENDS po/*.po)
add_custom_command(OUTPUT ${DIST}/org.burrowbop.burrowbop.desktop
  COMMAND ${MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/dist/org.burrowbop.burrowbop.desktop.in
          -d ${CMAKE_SOURCE_DIR}/po -o ${DIST}/org.burrowbop.burrowbop.desktop
  DEPENDS dist/org.burrowbop.burrowbop.desktop.in ${DIST_CATALOGUES} po/LINGUAS)
add_custom_command(OUTPUT ${DIST}/org.burrowbop.burrowbop.metainfo.xml
  COMMAND ${MSGFMT} --xml --template=${DIST}/org.burrowbop.burrowbop.metainfo.xml.in
          -d ${CMAKE_SOURCE_DIR}/po -o ${DIST}/org.burrowbop.burrowbop.metainfo.xml
  DEPENDS ${DIST}/org.burrowbop.burrowbop.metainfo.xml.in ${DIST_CATALOGUES} po/LINGUAS)
add_custom_target(dist_translated ALL DEPENDS ${DIST}/org.burrowbop.burrowbop.desktop
                  ${DIST}/org.burrowbop.burrowbop.metainfo.xml)

include(GNUInstallDirs)
set(INSTALL_GAMES_BINDIR games)
set(INSTALL_GAME_DATADIR ${CMAKE_INSTALL_DATADIR}/games/burrowbop)
file(RELATIVE_PATH DATA_FROM_PROGRAM /${INSTALL_GAMES_BINDIR} /${INSTALL_GAME_DATADIR})
target_compile_definitions(platform_common PRIVATE BURROWBOP_DATA_FROM_PROGRAM="${DATA_FROM_PROGRAM}")
install(TARGETS burrowbop RUNTIME DESTINATION ${INSTALL_GAMES_BINDIR})
install(FILES ${GAME_DIR}/data.dat ${GAME_DIR}/burrowbop.png DESTINATION ${INSTALL_GAME_DATADIR})
install(DIRECTORY ${GAME_DIR}/sfx ${GAME_DIR}/voices ${GAME_DIR}/music ${GAME_DIR}/quib ${GAME_DIR}/demo DESTINATION ${INSTALL_GAME_DATADIR})
install(FILES ${DIST}/org.burrowbop.burrowbop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST}/org.burrowbop.burrowbop.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/burrowbop.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
foreach(doc burrowbop.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/install/${doc}.gz
    COMMAND gzip -9n -c ${DIST}/${doc} > ${CMAKE_BINARY_DIR}/install/${doc}.gz
    DEPENDS ${DIST}/${doc})
endforeach()
add_custom_target(dist_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/install/burrowbop.6.gz ${CMAKE_BINARY_DIR}/install/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/install/burrowbop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME burrowbop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "BURROWBOP")
set(CPACK_PACKAGE_CONTACT "${BURROWBOP_MAINTAINER}")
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
add_test(NAME desktop_entry_valid COMMAND desktop-file-validate ${DIST}/org.burrowbop.burrowbop.desktop)
add_test(NAME metainfo_valid COMMAND appstreamcli validate --no-net ${DIST}/org.burrowbop.burrowbop.metainfo.xml)
add_test(NAME dist_version COMMAND sh -c
  "grep -q '\"BURROWBOP ${PROJECT_VERSION}\"' burrowbop.6 && grep -q '^burrowbop (${PROJECT_VERSION})' changelog && grep -q '<release version=\"${PROJECT_VERSION}\"' org.burrowbop.burrowbop.metainfo.xml && ! grep -l '@PROJECT_VERSION@' *"
  WORKING_DIRECTORY ${DIST})
# Every catalogue is well formed and translates every sentence of the
# templates, and the built menu entry and metainfo carry each language.
add_test(NAME translations_complete COMMAND sh ${CMAKE_SOURCE_DIR}/tests/translations_check.sh
         ${CMAKE_SOURCE_DIR} ${DIST})
# Install into a scratch folder, look, uninstall, expect nothing left.
add_test(NAME install_and_uninstall COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install_check.sh
         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
# The package: lintian names nothing but the placeholder maintainer address,
# and it installs and purges (dpkg, in a scratch root) leaving nothing.
# (The plain build only: the package is made from it.)
if(NOT BURROWBOP_SANITIZE)
  add_test(NAME package_lintian_install_purge COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package_check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_lintian_install_purge PROPERTIES TIMEOUT 600)
endif()
