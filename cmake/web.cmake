# The web page (the web preset: emscripten's toolchain). The same game with the
# browser backend (platform/web/) in place of SDL. The game folder comes from
# the desktop build in BURROWBOP_HOST_BUILD (its tools make the data; the
# music is rendered by DUMB into loops, tools/music_loops, since the browser
# has no DUMB). Everything lands in build-web/: every file of web/ (index.html
# with the data's size filled in), burrowbop.js + .wasm, and the game folder
# packed for the virtual file system and gzip-compressed in two parts: what
# the title needs (burrowbop-data.bin + its loader burrowbop-data.js: a
# data.dat of the title's two pictures, the cues, levels, demos and the
# title's music) and the rest, the other pictures and music sections, loaded
# once the title shows (burrowbop-more.*). For the page as an
# app: manifest.webmanifest, its icons (tools/gen_icon), and the service
# worker sw.js, stamped with a hash of the files it keeps.
set(HOST ${BURROWBOP_HOST_BUILD})
set(WEB ${CMAKE_BINARY_DIR})

add_executable(burrowbop ${WEB_MAIN})
target_link_libraries(burrowbop PRIVATE game_core platform_web)
target_link_options(burrowbop PRIVATE ${WEB_LINK_OPTIONS})

add_custom_command(OUTPUT ${WEB}/burrowbop-data.js ${WEB}/burrowbop-data.bin ${WEB}/burrowbop-more.js
                          ${WEB}/burrowbop-more.bin
  COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/pack_web_data.sh ${HOST} ${WEB} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/pack_web_data.sh ${HOST}/game/data.dat ${HOST}/sfx.stamp ${HOST}/levels.stamp
          ${HOST}/demo.stamp ${HOST}/game/music/burrowbop.xm ${HOST}/tools/music_loops
  COMMENT "Packing the game data for the page")

# Every file of web/, as it is; index.html learns the size of the data.
file(GLOB_RECURSE WEB_PAGE_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/web ${CMAKE_SOURCE_DIR}/web/*)
set(WEB_PAGE_FILES)
foreach(f ${WEB_PAGE_SOURCES})
  if(f STREQUAL "sw.js")
    continue()  # stamped below, once every file it keeps is made
  elseif(f STREQUAL "index.html")
    add_custom_command(OUTPUT ${WEB}/index.html
      COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/web_index.sh ${CMAKE_SOURCE_DIR}/web/index.html ${WEB}/burrowbop-data.bin
              ${WEB}/index.html
      DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web_index.sh ${CMAKE_SOURCE_DIR}/web/index.html ${WEB}/burrowbop-data.bin)
  else()
    add_custom_command(OUTPUT ${WEB}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${WEB}/${f}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  endif()
  list(APPEND WEB_PAGE_FILES ${WEB}/${f})
endforeach()
# The app's icons, drawn from the game's pictures.
foreach(size 192 512)
  add_custom_command(OUTPUT ${WEB}/icon-${size}.png
    COMMAND ${HOST}/tools/gen_icon ${HOST}/game/data.dat ${WEB}/icon-${size}.png ${size}
    DEPENDS ${HOST}/game/data.dat ${HOST}/tools/gen_icon)
  list(APPEND WEB_PAGE_FILES ${WEB}/icon-${size}.png)
  add_custom_command(OUTPUT ${WEB}/icon-maskable-${size}.png
    COMMAND ${HOST}/tools/gen_icon ${HOST}/game/data.dat ${WEB}/icon-maskable-${size}.png ${size} --maskable
    DEPENDS ${HOST}/game/data.dat ${HOST}/tools/gen_icon)
  list(APPEND WEB_PAGE_FILES ${WEB}/icon-maskable-${size}.png)
endforeach()
# The worker's stamp: a hash of every file it keeps, so any change to the
# game is a new worker and a new cache.
add_custom_command(OUTPUT ${WEB}/sw.js
  COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/web_sw.sh ${CMAKE_SOURCE_DIR}/web/sw.js ${WEB}/sw.js ${WEB_PAGE_FILES}
          ${WEB}/burrowbop.js ${WEB}/burrowbop.wasm ${WEB}/burrowbop-data.js ${WEB}/burrowbop-data.bin
          ${WEB}/burrowbop-more.js ${WEB}/burrowbop-more.bin
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web_sw.sh ${CMAKE_SOURCE_DIR}/web/sw.js ${WEB_PAGE_FILES} burrowbop
          ${WEB}/burrowbop-data.js)
add_custom_target(web_page ALL DEPENDS ${WEB_PAGE_FILES} ${WEB}/sw.js ${WEB}/burrowbop-data.js)

# ---- the web build's tests ---------------------------------------------------------
enable_testing()
# The page's sound backends (the music loops, stb_vorbis), compiled as the
# page compiles them and run under node with the machine's files: the loops
# played exactly across the seek back and refused when damaged, the cues read.
add_executable(compat_test tests/web/compat_test.cpp platform/web/module_loops.cpp platform/web/vorbis_stb.cpp
               platform/web/stb_vorbis_impl.c)
target_include_directories(compat_test PRIVATE ${CMAKE_SOURCE_DIR} ${STB_INCLUDE_DIR})
target_link_options(compat_test PRIVATE ${WEB_NODE_LINK_OPTIONS})
add_test(NAME web_compat COMMAND compat_test ${WEB}/obj/game/music/burrowbop-order0.ogg)
# The page's frame pacing against display rates.
add_test(NAME web_pacing COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/pacing_test.js)
# The page in Debian's chromium, headless, driven over its DevTools protocol:
# the title against the desktop game's own frame, Play, walking with the
# keyboard and with the touch d-pad, and no console error on the way.
add_test(NAME web_browser COMMAND sh -c
  "rm -rf reference && '${HOST}/tools/snapshot' '${HOST}/game' reference >/dev/null && node '${CMAKE_SOURCE_DIR}/tests/web/browser_test.js' ."
  WORKING_DIRECTORY ${WEB})
