// xm_check.h -- whether an XM module is safe to hand to DUMB. A pure
// function over the file's bytes (the fuzz targets call it directly).
//
// DUMB loads some damaged modules it cannot play: a tempo of 0 in the header
// divides by zero in duh_render, on the audio thread, and ends the game. And
// it believes the sizes a module gives: a sample length of 4 GB in a 30 KB
// file has it allocate and fill 4 GB before it notices the file is short.
// So the header's counts are checked, and the file's parts walked, before
// DUMB sees the file. Only the headers are read; never the sample data.
#pragma once

#include <cstddef>
#include <cstdint>

bool xmPlayable(const uint8_t* bytes, size_t size);
