// xm_check.cpp -- the walk over an XM module's headers (see xm_check.h).
#include "xm_check.h"

#include <cstring>

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
int le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

struct Bytes {
    const uint8_t* data;
    uint64_t size;
    // The n bytes at pos; null when the file ends first.
    const uint8_t* at(uint64_t pos, uint64_t n) const {
        return pos <= size && n <= size - pos ? data + pos : nullptr;
    }
};

// The patterns, one after another from *pos: each header and its packed data
// must lie inside the file.
bool patternsFit(const Bytes& f, int patterns, uint64_t* pos) {
    for (int i = 0; i < patterns; i++) {
        const uint8_t* h = f.at(*pos, 9);
        if (!h) return false;
        uint32_t headerLength = le32(h);
        if (headerLength < 9) return false;
        *pos += headerLength + (uint64_t)le16(h + 7);
        if (*pos > f.size) return false;
    }
    return true;
}

// One instrument at *pos: its header, its sample headers (lengths in bytes,
// even for 16-bit data, loops inside the sample), then all its sample data,
// which must fit in what is left of the file.
bool instrumentFits(const Bytes& f, uint64_t* pos) {
    const uint8_t* h = f.at(*pos, 29);
    if (!h) return false;
    uint32_t headerSize = le32(h);
    int samples = le16(h + 27);
    if (headerSize < 29 || samples > 16) return false;
    if (samples == 0) {
        *pos += headerSize;
        return *pos <= f.size;
    }
    if (headerSize < 33 || !(h = f.at(*pos, 33))) return false;
    uint32_t sampleHeaderSize = le32(h + 29);
    if (sampleHeaderSize < 40) return false;
    *pos += headerSize;
    uint64_t data = 0;
    for (int i = 0; i < samples; i++) {
        const uint8_t* s = f.at(*pos, 15);
        if (!s) return false;
        uint64_t length = le32(s), loopStart = le32(s + 4), loopLength = le32(s + 8);
        bool looped = (s[14] & 3) != 0, wide = (s[14] & 0x10) != 0;
        if (wide && length % 2) return false;
        if (looped && loopStart + loopLength > length) return false;
        data += length;
        *pos += sampleHeaderSize;
    }
    if (*pos > f.size || data > f.size - *pos) return false;
    *pos += data;
    return true;
}

}  // namespace

bool xmPlayable(const uint8_t* bytes, size_t size) {
    const Bytes f = {bytes, bytes ? (uint64_t)size : 0};
    const uint8_t* h = f.at(0, 80);
    if (!h || memcmp(h, "Extended Module: ", 17) != 0) return false;
    int version = le16(h + 58);
    uint32_t headerSize = le32(h + 60);
    int songLength = le16(h + 64), channels = le16(h + 68), patterns = le16(h + 70);
    int instruments = le16(h + 72), tempo = le16(h + 78);
    bool ok = version == 0x0104 && headerSize >= 20 && songLength >= 1 && songLength <= 256 && channels >= 1 &&
              channels <= 64 && patterns <= 256 && instruments <= 128 && tempo >= 1 && tempo <= 255;
    uint64_t pos = 60 + (uint64_t)headerSize;
    ok = ok && pos <= f.size && patternsFit(f, patterns, &pos);
    for (int i = 0; ok && i < instruments; i++) ok = instrumentFits(f, &pos);
    return ok;
}
