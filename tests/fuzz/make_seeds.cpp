// make_seeds.cpp -- the fuzz targets' small seeds, written by the fuzz build:
//
//   make_seeds OUT    writes OUT/archive/, OUT/picture/, OUT/sample/, OUT/module/,
//                     OUT/deflate/
//
// Small on purpose: a fuzzer mutates every byte it is given, and one input
// of a megabyte costs as much as a thousand of a kilobyte. So: BMPs of a few
// dozen pixels in every kind a BMP reader meets (1, 4, 8, 16, 24 and 32 bits,
// palettes long and short, RLE, bit fields, top-down rows, the old OS/2
// header), each under 4 KB; archives of a handful of such pictures under the
// names the archive target looks up; cues of a fraction of a second; a
// module of two short patterns. The level files, replays and level sources
// are small already and are copied as they are (cmake/fuzz.cmake).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/deflate_own.h"
#include "tools/lib/art/art_files.h"
#include "tools/lib/audio/audio_vorbis.h"
#include "tools/lib/audio/audio_xm.h"

namespace fs = std::filesystem;

namespace {

void put16(Bytes& b, unsigned v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (v >> (8 * i)) & 255;
}

// The picture every seed shows: a few colours, a border of the key colour
// (pure blue, transparent to the game) and a diagonal.
uint32_t pixelAt(int x, int y, int w, int h) {
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return 0x0000FF;
    if (x == y) return 0xFFFFFF;
    static const uint32_t kColours[] = {0xE03020, 0x30C040, 0xF0D020, 0x202020, 0x8060A0, 0x40A0E0};
    return kColours[(x / 3 + y / 2) % 6];
}

// The palette of the paletted kinds: the picture's colours first.
std::vector<uint32_t> palette(int entries) {
    std::vector<uint32_t> p = {0x0000FF, 0xFFFFFF, 0xE03020, 0x30C040, 0xF0D020, 0x202020, 0x8060A0, 0x40A0E0};
    p.resize(entries, 0x808080);
    for (int i = 8; i < entries; i++) p[i] = (uint32_t)(i * 0x010203) & 0xFFFFFF;
    return p;
}
int paletteIndex(uint32_t rgb, int entries) {
    std::vector<uint32_t> p = palette(entries);
    for (int i = 0; i < entries; i++)
        if (p[i] == rgb) return i;
    return entries - 1;
}

struct BmpKind {
    const char* name;
    int bits;
    int compression;      // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    int paletteEntries;   // written after the header (0 = none)
    bool topDown;
    bool os2;             // the 12-byte header with 3-byte palette entries
    uint32_t masks[4];    // bit fields: red, green, blue, alpha
};

// Rows of plain pixels, each padded to 4 bytes, in file order.
Bytes plainRows(const BmpKind& k, int w, int h) {
    Bytes out;
    for (int fileRow = 0; fileRow < h; fileRow++) {
        int y = k.topDown ? fileRow : h - 1 - fileRow;
        Bytes row;
        uint32_t bitsAcc = 0;
        int bitsHeld = 0;
        for (int x = 0; x < w; x++) {
            uint32_t rgb = pixelAt(x, y, w, h);
            uint8_t r = rgb >> 16, g = (rgb >> 8) & 255, b = rgb & 255;
            if (k.bits <= 8) {
                bitsAcc = (bitsAcc << k.bits) | (uint32_t)paletteIndex(rgb, 1 << k.bits > 8 ? 8 : 1 << k.bits);
                bitsHeld += k.bits;
                if (bitsHeld == 8) row.push_back(bitsAcc), bitsAcc = 0, bitsHeld = 0;
            } else if (k.bits == 16) {
                bool is565 = k.compression == 3 && k.masks[1] == 0x07E0;
                unsigned v = is565 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                   : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                put16(row, v);
            } else {
                row.push_back(b), row.push_back(g), row.push_back(r);
                if (k.bits == 32) row.push_back(x % 2 ? 0xFF : 0x80);
            }
        }
        if (bitsHeld) row.push_back(bitsAcc << (8 - bitsHeld));
        while (row.size() % 4) row.push_back(0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// RLE8 / RLE4, bottom-up: runs of equal pixels as encoded runs, an
// end-of-line after each row and end-of-bitmap at the end; one absolute
// run per picture too.
Bytes rleRows(const BmpKind& k, int w, int h) {
    Bytes out;
    for (int y = h - 1; y >= 0; y--) {
        int x = 0;
        if (y == h / 2 && w >= 6) {  // an absolute run of 4 pixels
            out.push_back(0), out.push_back(4);
            if (k.bits == 8) {
                for (int i = 0; i < 4; i++) out.push_back(paletteIndex(pixelAt(i, y, w, h), 8));
                // 4 bytes: already word aligned
            } else {
                out.push_back(paletteIndex(pixelAt(0, y, w, h), 8) << 4 | paletteIndex(pixelAt(1, y, w, h), 8));
                out.push_back(paletteIndex(pixelAt(2, y, w, h), 8) << 4 | paletteIndex(pixelAt(3, y, w, h), 8));
            }
            x = 4;
        }
        while (x < w) {
            int index = paletteIndex(pixelAt(x, y, w, h), 8), run = 1;
            while (x + run < w && run < 255 && paletteIndex(pixelAt(x + run, y, w, h), 8) == index) run++;
            out.push_back(run);
            out.push_back(k.bits == 8 ? index : (index << 4 | index));
            x += run;
        }
        out.push_back(0), out.push_back(y == 0 ? 1 : 0);
    }
    return out;
}

Bytes encodeKind(const BmpKind& k, int w, int h) {
    Bytes pixels = k.compression == 1 || k.compression == 2 ? rleRows(k, w, h) : plainRows(k, w, h);
    Bytes b = {'B', 'M'};
    put32(b, 0);  // file size, set below
    put32(b, 0);
    put32(b, 0);  // pixel offset, set below
    if (k.os2) {
        put32(b, 12);
        put16(b, w), put16(b, h), put16(b, 1), put16(b, k.bits);
    } else {
        bool v4 = k.compression == 3 && k.masks[3] != 0;
        put32(b, v4 ? 108 : 40);
        put32(b, (uint32_t)w);
        put32(b, (uint32_t)(k.topDown ? -h : h));
        put16(b, 1), put16(b, k.bits);
        put32(b, k.compression);
        put32(b, (uint32_t)pixels.size());
        put32(b, 2835), put32(b, 2835);
        put32(b, k.paletteEntries && k.paletteEntries != (1 << k.bits) ? k.paletteEntries : 0);
        put32(b, 0);
        if (v4) {
            for (uint32_t m : k.masks) put32(b, m);
            put32(b, 0x73524742);  // 'sRGB'
            b.resize(14 + 108, 0);
        } else if (k.compression == 3) {
            for (int i = 0; i < 3; i++) put32(b, k.masks[i]);
        }
    }
    for (uint32_t c : palette(k.paletteEntries)) {
        b.push_back(c & 255), b.push_back((c >> 8) & 255), b.push_back(c >> 16);
        if (!k.os2) b.push_back(0);
    }
    set32(b, 10, (uint32_t)b.size());
    b.insert(b.end(), pixels.begin(), pixels.end());
    set32(b, 2, (uint32_t)b.size());
    return b;
}

const BmpKind kKinds[] = {
    {"bits1", 1, 0, 2, false, false, {}},
    {"bits4", 4, 0, 16, false, false, {}},
    {"bits4-short-palette", 4, 0, 8, false, false, {}},
    {"bits8", 8, 0, 256, false, false, {}},
    {"bits8-short-palette", 8, 0, 12, false, false, {}},
    {"rle8", 8, 1, 16, false, false, {}},
    {"rle4", 4, 2, 16, false, false, {}},
    {"bits16-555", 16, 0, 0, false, false, {}},
    {"bits16-565-fields", 16, 3, 0, false, false, {0xF800, 0x07E0, 0x001F, 0}},
    {"bits24", 24, 0, 0, false, false, {}},
    {"bits24-top-down", 24, 0, 0, true, false, {}},
    {"bits32", 32, 0, 0, false, false, {}},
    {"bits32-fields-alpha", 32, 3, 0, false, false, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
    {"os2-bits8", 8, 0, 256, false, true, {}},
    {"os2-bits24", 24, 0, 0, false, true, {}},
};

void write(const fs::path& path, const Bytes& bytes) {
    if (!writeFile(path.string(), bytes)) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    if (bytes.size() > 16384) {
        std::fprintf(stderr, "make_seeds: %s is %zu bytes, more than a seed should be\n", path.c_str(), bytes.size());
        std::exit(1);
    }
}

// A cue of `frames` frames: a falling tone.
Bytes cue(int channels, int rate, long frames) {
    return encodeOgg(channels, frames, rate, 0.1f, 7, [&](float** buffer, long from, long n) {
        for (long i = 0; i < n; i++)
            for (int c = 0; c < channels; c++) buffer[c][i] = 0.4f * (((from + i) * (40 + c * 7) / rate) % 2 ? 1 : -1);
    });
}

// Two short patterns over two channels and two instruments (one looped,
// with a volume envelope), speed and jump effects: every part of the format.
Bytes module(bool withEnvelope) {
    XmModule m;
    m.name = "seed";
    m.channels = 2;
    m.orders = {0, 1, 0};
    for (int p = 0; p < 2; p++) {
        XmPattern pat = makePattern(8, m.channels);
        for (int row = 0; row < 8; row += 2) {
            XmCell* c = cellAt(&pat, m.channels, row, row / 2 % 2);
            c->note = (uint8_t)(49 + row + p * 3);
            c->instrument = (uint8_t)(1 + (row / 2) % 2);
            c->volume = 0x10 + 48;
        }
        cellAt(&pat, m.channels, 7, 0)->note = XmNoteOff;
        if (p == 1) {
            cellAt(&pat, m.channels, 3, 1)->effect = XmFxSetSpeed;
            cellAt(&pat, m.channels, 3, 1)->param = 4;
            cellAt(&pat, m.channels, 7, 1)->effect = XmFxPositionJump;
            cellAt(&pat, m.channels, 7, 1)->param = 2;
        }
        m.patterns.push_back(pat);
    }
    for (int i = 0; i < 2; i++) {
        XmInstrument in;
        in.name = i ? "square" : "saw";
        for (int s = 0; s < 64; s++) in.sample.push_back((int16_t)(i ? (s % 16 < 8 ? 9000 : -9000) : (s * 512 - 16384)));
        if (i) in.loopStart = 0, in.loopLength = 32;
        if (withEnvelope && i == 0) {
            in.envelope = {{0, 64}, {4, 40}, {12, 0}};
            in.sustainPoint = 1;
            in.fadeout = 512;
        }
        m.instruments.push_back(in);
    }
    return writeXm(m);
}

// A zlib stream of `raw` by zlib itself, at a level and strategy of its own.
Bytes zlibStream(const std::string& raw, int level, int strategy) {
    z_stream z = {};
    deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy);
    Bytes out(deflateBound(&z, (uLong)raw.size()));
    z.next_in = (Bytef*)raw.data();
    z.avail_in = (uInt)raw.size();
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUT\n");
        return 2;
    }
    fs::path out = argv[1];
    for (const char* d : {"archive", "picture", "sample", "module", "deflate"}) fs::create_directories(out / d);

    // Pictures: every kind at 16 x 12, and a few at odd widths (row padding).
    for (const BmpKind& k : kKinds) {
        write(out / "picture" / (std::string(k.name) + ".bmp"), encodeKind(k, 16, 12));
        if (k.bits != 16 && !k.os2) write(out / "picture" / (std::string(k.name) + "-odd.bmp"), encodeKind(k, 13, 5));
    }

    // Archives: the names the archive target looks up, each a picture of
    // another kind; then the same with only the two big ones.
    const char* names[] = {"spriteszuns.bmp", "table1zuns.bmp", "bg1.bmp",        "preszuns.bmp",
                           "panel.bmp",       "credit.bmp",     "sub/dir/odd.bmp"};
    const int kindOf[] = {9, 3, 12, 1, 7, 5, 14};
    std::vector<ArchiveEntry> all;
    for (int i = 0; i < 7; i++) all.push_back({names[i], encodeKind(kKinds[kindOf[i]], 10, 6)});
    write(out / "archive" / "every-kind.dat", encodeTar(all));
    write(out / "archive" / "two.dat", encodeTar({all[0], all[2]}));
    write(out / "archive" / "one-picture.dat", encodeTar({{"panel.bmp", encodeKind(kKinds[9], 8, 8)}}));

    // Cues: mono and stereo, a twentieth of a second.
    write(out / "sample" / "mono.ogg", cue(1, 22050, 1100));
    write(out / "sample" / "stereo.ogg", cue(2, 44100, 2205));

    write(out / "module" / "two-patterns.xm", module(true));
    write(out / "module" / "plain.xm", module(false));

    // zlib streams of a level's shape (mostly empty cells, a floor, a few
    // pieces, then a short run-length solution): stored, fixed and dynamic
    // blocks by zlib, and ours.
    std::string raw(450, '\0');
    for (int i = 400; i < 425; i++) raw[i] = 1;
    raw[377] = 9;
    raw[390] = 12;
    raw += std::string("\x08\x3c\x01\x05\x08\x10", 6);
    write(out / "deflate" / "stored.z", zlibStream(raw.substr(0, 80), 0, Z_DEFAULT_STRATEGY));
    write(out / "deflate" / "fixed.z", zlibStream(raw, 9, Z_FIXED));
    write(out / "deflate" / "dynamic.z", zlibStream(raw, 9, Z_DEFAULT_STRATEGY));
    std::string ours;
    ownCompressBytes(raw, ours);
    write(out / "deflate" / "ours.z", Bytes(ours.begin(), ours.end()));
    return 0;
}
