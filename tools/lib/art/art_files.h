// art_files.h -- the file formats the pictures travel in: 24-bit Windows BMP
// (pure blue = transparent), the POSIX ustar archive "data.dat", and PNG for
// looking at pictures. Written by gen_art, read back by contact_sheet and the
// art tests. All writers are byte-for-byte deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art_canvas.h"

typedef std::vector<uint8_t> Bytes;

// Transparent pixels are written as (0, 0, 255); an opaque pixel that would
// be exactly that colour is nudged to (0, 0, 254) so it stays visible.
Bytes encodeBmp(const Canvas& c);
// The BMP writer under encodeBmp, for any pixels: bottom-up, uncompressed,
// 24 or 32 bits; `argb` holds w * h colours 0xAARRGGBB, top row first (the
// alpha byte is written only at 32 bits). The tests build their pictures
// with it.
Bytes encodeBmpPixels(int w, int h, int bpp, const std::vector<uint32_t>& argb);
// 24- or 32-bit uncompressed BMP back into a canvas, key colour transparent.
// False when the bytes are not such a BMP.
bool decodeBmp(const Bytes& bmp, Canvas& out);

struct ArchiveEntry {
    std::string name;
    Bytes data;
    char type = '0';  // '0' a file; the tests also write '5' folders, '2' links, NUL
};
// A ustar archive: 512-byte headers (mtime 0, fixed owner and mode), data
// padded to 512, two zero blocks at the end. Names are cut at 100 bytes.
Bytes encodeTar(const std::vector<ArchiveEntry>& entries);
// Reads the regular files of a ustar archive; false on a damaged header
// (bad checksum, size past the end).
bool decodeTar(const Bytes& tar, std::vector<ArchiveEntry>& out);

bool readFile(const std::string& path, Bytes& out);
bool writeFile(const std::string& path, const Bytes& data);
// Transparent pixels become black unless a background was painted first.
bool writePng(const std::string& path, const Canvas& c);
// The same with an alpha channel: transparent pixels stay transparent.
bool writePngWithAlpha(const std::string& path, const Canvas& c);
