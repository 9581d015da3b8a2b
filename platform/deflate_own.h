// deflate_own.h -- zlib streams (RFC 1950 around RFC 1951) made and read by
// our own small code, for the page, where zlib itself is not linked
// (platform/web/web_files.cpp calls these for compressBytes/expandBytes).
// The desktop keeps zlib and links this too, so the tests and a fuzz target
// hold the two against each other.
//
// ownExpandBytes reads stored, fixed and dynamic Huffman blocks and checks
// the Adler-32 at the end. It refuses (false, `out` empty) what zlib's
// inflate refuses: a bad header or a preset dictionary, a damaged block, a
// distance before the start, a stream cut short or followed by anything,
// a wrong checksum, and output past maxBytes. It never reads past `in` nor
// writes past maxBytes, whatever the bytes.
//
// ownCompressBytes writes fixed Huffman blocks after a small LZ77 search:
// not zlib's size, but any inflate reads it.
#pragma once

#include <cstddef>
#include <string>

bool ownCompressBytes(const std::string& in, std::string& out);
bool ownExpandBytes(const std::string& in, std::string& out, size_t maxBytes);
