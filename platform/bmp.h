// bmp.h -- the game's one BMP reader, shared by every backend: BMP bytes to
// a plain ARGB picture. Pure: no files, no globals, nothing but the bytes.
//
// It reads what Windows and the usual painting programs write, and decodes
// each kind to the same pixels SDL's reader gave: the 40-byte header and its
// longer versions (rows bottom-up, or top-down with a negative height) and
// the old 12-byte OS/2 header; 1, 4 and 8 bits a pixel through a palette, 16
// bits (5-5-5, or bit fields), 24 bits, 32 bits (plain, or bit fields). The
// alpha byte of 32-bit pictures is unreliable in the wild and is dropped:
// every pixel comes out opaque. Run-length and embedded JPEG/PNG pictures
// are refused, as is anything whose header does not fit its bytes: a side
// outside 1..4096, an unknown depth, rows that run past the end of the
// bytes, a palette index past the colours the header says are used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

const int kMaxPictureSide = 4096;

struct ArgbImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, row by row from the top, no padding
};

// Fills *out and returns null on success; otherwise leaves *out empty and
// returns why, in a few words ("rows past the end of the file").
const char* readBmp(const uint8_t* bytes, size_t size, ArgbImage* out);
