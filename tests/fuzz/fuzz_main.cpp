// fuzz_main.cpp -- a libFuzzer target: built once per body in
// fuzz_bodies.h, the body's name given as FUZZ_BODY.
#include "tests/fuzz/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FUZZ_BODY(data, size); }
