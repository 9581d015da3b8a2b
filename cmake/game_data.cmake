# The game data, made by our tools and laid out beside the binary in GAME_DIR:
# data.dat (the pictures), sfx/ (the cues), voices/ (the hints in other
# languages), music/burrowbop.xm, quib/ (the
# compiled levels), demo/ (the recorded solutions), the icons. With
# BURROWBOP_SHARED_DATA the files made by the desktop build in
# BURROWBOP_HOST_BUILD are copied instead (the sanitizer build takes them
# so, rather than drawing and synthesising everything a second time under
# the sanitizers); the tests still check the tools themselves.
set(ICON_SIZES 32 48 64 128 256)
set(ICON_FILES ${GAME_DIR}/burrowbop.png)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/burrowbop.png)
endforeach()
set(DATA_STAMPS ${CMAKE_BINARY_DIR}/sfx.stamp ${CMAKE_BINARY_DIR}/levels.stamp ${CMAKE_BINARY_DIR}/demo.stamp)
file(GLOB LEVEL_SOURCES CONFIGURE_DEPENDS levels/*.txt)
# The sentences of the spoken hints (and of the menu entry and metainfo).
file(GLOB PO_CATALOGUES CONFIGURE_DEPENDS po/*.po)
list(APPEND PO_CATALOGUES ${CMAKE_SOURCE_DIR}/po/burrowbop.pot ${CMAKE_SOURCE_DIR}/po/LINGUAS)
# The recorded level solutions ship with the game: it plays them as demos.
file(GLOB LEVEL_SOLUTIONS CONFIGURE_DEPENDS levels/solutions/*.replay)

if(BURROWBOP_SHARED_DATA)
  set(HOST ${BURROWBOP_HOST_BUILD})
  set(COPY_ICONS)
  foreach(size ${ICON_SIZES})
    list(APPEND COPY_ICONS COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST}/icons/${size}x${size}
                                   ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  endforeach()
  add_custom_command(OUTPUT ${GAME_DIR}/data.dat ${GAME_DIR}/music/burrowbop.xm ${DATA_STAMPS} ${ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${GAME_DIR}/sfx ${GAME_DIR}/voices ${GAME_DIR}/quib ${GAME_DIR}/demo ${GAME_DIR}/music
    COMMAND ${CMAKE_COMMAND} -E copy ${HOST}/game/data.dat ${HOST}/game/burrowbop.png ${GAME_DIR}/
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST}/game/sfx ${GAME_DIR}/sfx
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST}/game/voices ${GAME_DIR}/voices
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST}/game/music ${GAME_DIR}/music
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST}/game/quib ${GAME_DIR}/quib
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST}/game/demo ${GAME_DIR}/demo
    ${COPY_ICONS}
    COMMAND ${CMAKE_COMMAND} -E touch ${DATA_STAMPS}
    DEPENDS ${HOST}/game/data.dat ${HOST}/game/music/burrowbop.xm ${HOST}/sfx.stamp ${HOST}/levels.stamp
            ${HOST}/demo.stamp ${HOST}/game/burrowbop.png
    COMMENT "Copying the game data of ${HOST}")
else()
  add_custom_command(OUTPUT ${GAME_DIR}/data.dat
    COMMAND gen_art ${GAME_DIR}/data.dat
    DEPENDS gen_art
    COMMENT "Drawing the pictures into data.dat")
  # The cues, and the hints spoken in English (sfx/) and in every language
  # of po/LINGUAS (voices/LL/), from the sentences of po/.
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sfx.stamp
    COMMAND gen_sfx ${GAME_DIR}/sfx ${CMAKE_SOURCE_DIR}/po ${GAME_DIR}/voices
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/sfx.stamp
    DEPENDS gen_sfx ${PO_CATALOGUES}
    COMMENT "Synthesising the sound cues and speaking the hints")
  add_custom_command(OUTPUT ${GAME_DIR}/music/burrowbop.xm
    COMMAND gen_music ${GAME_DIR}/music/burrowbop.xm
    DEPENDS gen_music
    COMMENT "Writing the music module")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/levels.stamp
    COMMAND levelc ${GAME_DIR}/quib ${LEVEL_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/levels.stamp
    DEPENDS levelc ${LEVEL_SOURCES}
    COMMENT "Compiling the levels")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/demo.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/demo
    COMMAND ${CMAKE_COMMAND} -E copy ${LEVEL_SOLUTIONS} ${GAME_DIR}/demo/
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/demo.stamp
    DEPENDS ${LEVEL_SOLUTIONS}
    COMMENT "Copying the level solutions for the demos")
  # The icons: the menu's at five sizes (icons/NxN/burrowbop.png, for the
  # install) and the window's, 64 pixels, in the game folder.
  set(ICON_COMMANDS COMMAND gen_icon ${GAME_DIR}/data.dat ${GAME_DIR}/burrowbop.png 64)
  foreach(size ${ICON_SIZES})
    list(APPEND ICON_COMMANDS COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                              COMMAND gen_icon ${GAME_DIR}/data.dat ${CMAKE_BINARY_DIR}/icons/${size}x${size}/burrowbop.png ${size})
  endforeach()
  add_custom_command(OUTPUT ${ICON_FILES} ${ICON_COMMANDS}
    DEPENDS gen_icon ${GAME_DIR}/data.dat
    COMMENT "Making the icons")
endif()
add_custom_target(game_data ALL DEPENDS ${GAME_DIR}/data.dat ${GAME_DIR}/music/burrowbop.xm ${DATA_STAMPS} ${ICON_FILES})
