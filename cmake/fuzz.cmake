# The fuzz targets (the fuzz preset: clang, libFuzzer, ASan + UBSan): one per
# reader of outside data, each a body of tests/fuzz/fuzz_bodies.cpp. The
# level target plays on the desktop build's game data (GAME_DIR is
# BURROWBOP_HOST_BUILD/game). `make fuzz` runs them (tests/fuzz/run_fuzz.sh).
add_library(fuzz_bodies STATIC tests/fuzz/fuzz_bodies.cpp)
target_compile_definitions(fuzz_bodies PUBLIC GAME_DIR="${GAME_DIR}")
target_link_libraries(fuzz_bodies PUBLIC tool_lib)

set(FUZZ_TARGETS archive:fuzzArchive picture:fuzzPicture level:fuzzLevel replay:fuzzReplay
    level_source:fuzzLevelSource sample:fuzzSample module:fuzzModule share_code:fuzzShareCode
    deflate:fuzzDeflate)
foreach(pair ${FUZZ_TARGETS})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 body)
  add_executable(fuzz_${name} tests/fuzz/fuzz_main.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE FUZZ_BODY=${body})
  target_link_libraries(fuzz_${name} PRIVATE fuzz_bodies)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()

# Small seeds, made here: a tiny archive of small pictures, a few pictures of
# each BMP kind under 4 KB, short cues, a short module (tests/fuzz/make_seeds.cpp);
# the level files, the replays and the level sources as they are.
add_executable(make_seeds tests/fuzz/make_seeds.cpp)
target_link_libraries(make_seeds PRIVATE tool_lib)
set(SEEDS ${CMAKE_BINARY_DIR}/seeds)
file(GLOB SEED_REPLAYS CONFIGURE_DEPENDS levels/solutions/*.replay tests/replays/*.replay)
file(GLOB SEED_LEVEL_SOURCES CONFIGURE_DEPENDS levels/level*.txt)
add_custom_command(OUTPUT ${SEEDS}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SEEDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SEEDS}/level ${SEEDS}/replay ${SEEDS}/level_source ${SEEDS}/share_code
  COMMAND make_seeds ${SEEDS}
  COMMAND sh -c "cp \"$0\"/quib/*.pak \"$1\"/level/" ${GAME_DIR} ${SEEDS}
  COMMAND ${CMAKE_COMMAND} -E copy ${SEED_REPLAYS} ${SEEDS}/replay/
  COMMAND ${CMAKE_COMMAND} -E copy ${SEED_LEVEL_SOURCES} ${SEEDS}/level_source/
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/fuzz/share_code_seeds.sh ${BURROWBOP_HOST_BUILD}/tools/levelc ${CMAKE_SOURCE_DIR} ${SEEDS}/share_code
  COMMAND ${CMAKE_COMMAND} -E touch ${SEEDS}/stamp
  DEPENDS make_seeds ${BURROWBOP_HOST_BUILD}/levels.stamp ${SEED_REPLAYS} ${SEED_LEVEL_SOURCES}
  COMMENT "Making the seed corpora"
  VERBATIM)
add_custom_target(fuzz_seeds ALL DEPENDS ${SEEDS}/stamp)
