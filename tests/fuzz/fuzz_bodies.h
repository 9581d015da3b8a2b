// fuzz_bodies.h -- one function per reader of outside data, fed arbitrary
// bytes. The libFuzzer targets (tests/fuzz/fuzz_main.cpp, built by the
// fuzz preset, cmake/fuzz.cmake, with clang) call them, and so does
// tests/test_regressions.cpp, which replays every input kept under
// tests/regressions/<target>/ in the normal test suite.
//
// Each returns 0. A fault is a crash, a sanitizer report or an abort from a
// broken promise of the reader (a round trip that does not come back equal).
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzArchive(const uint8_t* data, size_t size);      // data.dat: mount, look up, load
int fuzzPicture(const uint8_t* data, size_t size);      // one BMP in the archive: load, blit
int fuzzLevel(const uint8_t* data, size_t size);        // a level file, then frames of play
int fuzzReplay(const uint8_t* data, size_t size);       // a replay file: read, write, read again
int fuzzLevelSource(const uint8_t* data, size_t size);  // a level source text for levelc
int fuzzSample(const uint8_t* data, size_t size);       // an .ogg cue: load, play, mix
int fuzzModule(const uint8_t* data, size_t size);       // the .xm music: load, play, mix a little
int fuzzShareCode(const uint8_t* data, size_t size);    // a made level's share code: read, make, read again
int fuzzDeflate(const uint8_t* data, size_t size);      // our zlib streams against zlib: read, and made from the bytes

struct FuzzTarget {
    const char* name;  // also the folder under tests/regressions/
    int (*body)(const uint8_t*, size_t);
};
extern const FuzzTarget kFuzzTargets[];
extern const int kFuzzTargetCount;
