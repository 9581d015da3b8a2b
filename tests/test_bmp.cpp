// test_bmp.cpp -- the game's BMP reader, through loadPicture as the game
// calls it: every kind of BMP it reads (each bit depth, both row orders, the
// old OS/2 header, palettes, bit fields), each decoded to exactly the pixels
// SDL's reader gave before the game read BMPs itself (the hashes below were
// taken from SDL 2.26's SDL_LoadBMP_RW), and damaged headers refused with
// a reason. Run-length pictures, which SDL also read, are refused now: no
// tool of ours writes them.
// The game's own pictures come from the tools' writer: those must come back
// pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/fixture.h"
#include "tools/lib/art/art_files.h"

namespace {

std::string tempFolder() {
    static std::string folder = makeTempFolder("burrowbop_bmp_");
    return folder;
}

// ---- A BMP of any kind ----------------------------------------------------------------
struct BmpKind {
    int header;       // 12 (OS/2), 40, 108 or 124
    int bpp;          // 1, 4, 8, 16, 24, 32
    int compression;  // 0 plain, 3 bit fields
    bool topDown;
    int paletteSize;  // entries written (indexed kinds)
    int colorsUsed;   // the header's count (0: all)
    uint32_t masks[3];  // R, G, B (bit fields)
};

void put16(Bytes& b, size_t at, uint32_t v) { b[at] = v & 255; b[at + 1] = (v >> 8) & 255; }
void put32(Bytes& b, size_t at, uint32_t v) { put16(b, at, v & 0xFFFF); put16(b, at + 2, v >> 16); }

// `values` are what each pixel stores, row by row from the top: a palette
// index, or the packed pixel of 16 and 32 bits, or 0xRRGGBB at 24 bits.
Bytes buildBmp(const BmpKind& k, int w, int h, const std::vector<uint32_t>& values,
               const std::vector<uint32_t>& palette) {
    const bool fieldsAfterHeader = k.compression == 3 && k.header == 40;
    const size_t entryBytes = k.header == 12 ? 3 : 4;
    const size_t offset = 14 + k.header + (fieldsAfterHeader ? 12 : 0) + k.paletteSize * entryBytes;
    const size_t rowBytes = ((size_t)w * k.bpp + 31) / 32 * 4;
    Bytes b(offset + rowBytes * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, (uint32_t)b.size());
    put32(b, 10, (uint32_t)offset);
    put32(b, 14, (uint32_t)k.header);
    if (k.header == 12) {
        put16(b, 18, w);
        put16(b, 20, h);
        put16(b, 22, 1);
        put16(b, 24, k.bpp);
    } else {
        put32(b, 18, w);
        put32(b, 22, k.topDown ? (uint32_t)-h : (uint32_t)h);
        put16(b, 26, 1);
        put16(b, 28, k.bpp);
        put32(b, 30, k.compression);
        put32(b, 46, k.colorsUsed);
        if (k.compression == 3)
            for (int i = 0; i < 3; i++) put32(b, 54 + 4 * i, k.masks[i]);
    }
    size_t at = 14 + k.header + (fieldsAfterHeader ? 12 : 0);
    for (int i = 0; i < k.paletteSize; i++, at += entryBytes) {
        uint32_t c = palette[i];
        b[at] = c & 255;
        b[at + 1] = (c >> 8) & 255;
        b[at + 2] = (c >> 16) & 255;
        if (entryBytes == 4) b[at + 3] = 0x33;  // reserved: never read as alpha
    }
    for (int y = 0; y < h; y++) {
        uint8_t* row = &b[offset + rowBytes * (size_t)(k.topDown ? y : h - 1 - y)];
        for (int x = 0; x < w; x++) {
            uint32_t v = values[(size_t)y * w + x];
            switch (k.bpp) {
            case 1:
            case 4:
            case 8: {
                size_t bit = (size_t)x * k.bpp;
                row[bit / 8] |= (uint8_t)(v << (8 - k.bpp - bit % 8));
                break;
            }
            case 16: row[x * 2] = v & 255; row[x * 2 + 1] = (v >> 8) & 255; break;
            case 24: row[x * 3] = v & 255; row[x * 3 + 1] = (v >> 8) & 255; row[x * 3 + 2] = (v >> 16) & 255; break;
            default: for (int i = 0; i < 4; i++) row[x * 4 + i] = (v >> (8 * i)) & 255; break;
            }
        }
    }
    return b;
}

// Pixel values of a w x h picture: a spread over every value the depth
// holds (at 16 bits every 5-bit level of each channel appears).
std::vector<uint32_t> spread(int w, int h, int bpp, int colours) {
    std::vector<uint32_t> v((size_t)w * h);
    for (int i = 0; i < w * h; i++) {
        if (bpp <= 8)
            v[i] = (uint32_t)((i * 7 + i / w) % colours);
        else if (bpp == 16)
            v[i] = (uint32_t)((i % 32) << 10 | ((i * 3 + 7) % 64) << 4 | ((31 - i % 32) & 31)) & 0xFFFF;
        else
            v[i] = (uint32_t)(i * 0x1F3A57u + 0x5A0000u * (i % 3)) ^ (uint32_t)(i % 4) << 24;
    }
    return v;
}

std::vector<uint32_t> paletteOf(int n) {
    std::vector<uint32_t> p(n);
    for (int i = 0; i < n; i++) p[i] = (uint32_t)(i * 0x0B1D37u + 0x405060u) & 0xFFFFFF;
    return p;
}

// ---- Reading it back through the game's calls -------------------------------------------
struct Decoded {
    bool loaded = false;
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row from the top
};

Decoded loadThroughGame(const Bytes& bytes) {
    std::string path = tempFolder() + "/probe.bmp";
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    headlessSetGameFolder(tempFolder().c_str());
    Decoded d;
    Picture* p = newPicture();
    char name[] = "probe.bmp";
    d.loaded = loadPicture(p, name);
    d.w = getWidth(p);
    d.h = getHeight(p);
    if (d.loaded && d.w <= 800 && d.h <= 600) {
        blitRect(p, 0, 0, (float)d.w, (float)d.h, 0, 0);
        const uint32_t* frame = headlessFramePixels();
        for (int y = 0; y < d.h; y++)
            for (int x = 0; x < d.w; x++) d.pixels.push_back(frame[y * 800 + x] & 0xFFFFFFu);
    }
    deletePicture(p);
    return d;
}

uint64_t hashPixels(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : pixels)
        for (int i = 0; i < 3; i++) h = (h ^ ((p >> (8 * i)) & 255)) * 1099511628211ull;
    return h;
}

class Bmp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        headlessSetGameFolder(tempFolder().c_str());
        mountArchive(nullptr);
        GameWindow* w = newWindow();
        ASSERT_TRUE(createWindow(w, false, "BURROWBOP"));
    }
};

// The game's own pictures: 24-bit rows bottom-up from the tools' writer,
// with the key colour where the canvas is transparent.
TEST_F(Bmp, PicturesOfTheToolsWriterComeBackPixelForPixel) {
    for (int w : {1, 2, 3, 4, 33, 101}) {
        SCOPED_TRACE(w);
        Canvas c = makeCanvas(w, 7);
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++)
                if ((x * 5 + y * 3) % 7 != 0)
                    setPixel(c, x, y, {(uint8_t)(x * 37 + y), (uint8_t)(y * 29 + 11), (uint8_t)(x ^ (y * 9))});
        Decoded d = loadThroughGame(encodeBmp(c));
        ASSERT_TRUE(d.loaded);
        ASSERT_EQ(w, d.w);
        ASSERT_EQ(7, d.h);
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                uint32_t want = 0x0000FF;
                if (isOpaque(c, x, y)) {
                    Rgb p = pixelRgb(c, x, y);
                    want = (uint32_t)p.r << 16 | (uint32_t)p.g << 8 | p.b;
                    if (want == 0x0000FF) want = 0x0000FE;
                }
                ASSERT_EQ(want, d.pixels[(size_t)y * w + x]) << x << "," << y;
            }
    }
}

// Every kind the reader takes, against what SDL made of the same bytes.
TEST_F(Bmp, EveryKindDecodesAsSdlDecodedIt) {
    struct Case {
        const char* what;
        BmpKind kind;
        int w, h;
        uint64_t hash;
    } cases[] = {
        {"24 bit", {40, 24, 0, false, 0, 0, {}}, 7, 3, 0x4c113108fec3891eull},
        {"24 bit top-down", {40, 24, 0, true, 0, 0, {}}, 7, 3, 0x4c113108fec3891eull},
        {"24 bit, OS/2 header", {12, 24, 0, false, 0, 0, {}}, 5, 4, 0x51cec188144fc1f0ull},
        {"24 bit, version 5 header", {124, 24, 0, false, 0, 0, {}}, 6, 2, 0x179bf80965b32e29ull},
        {"32 bit, alpha bytes ignored", {40, 32, 0, false, 0, 0, {}}, 5, 3, 0x0cb85a9a32577d36ull},
        {"32 bit top-down", {40, 32, 0, true, 0, 0, {}}, 5, 3, 0x0cb85a9a32577d36ull},
        {"32 bit, bit fields (red low)", {40, 32, 3, false, 0, 0, {0xFF, 0xFF00, 0xFF0000}}, 4, 4, 0x881ed5ce6d52849aull},
        {"32 bit, bit fields in a version 4 header", {108, 32, 3, true, 0, 0, {0xFF0000, 0xFF00, 0xFF}}, 4, 4, 0xb79eacd91f9e33e2ull},
        {"16 bit (5-5-5)", {40, 16, 0, false, 0, 0, {}}, 8, 4, 0xdda8d09d41c699adull},
        {"16 bit top-down", {40, 16, 0, true, 0, 0, {}}, 3, 5, 0xf1fcfaa84980b6fcull},
        {"16 bit, bit fields 5-6-5", {40, 16, 3, false, 0, 0, {0xF800, 0x07E0, 0x001F}}, 8, 8, 0xb5c7bf78b1b65117ull},
        {"16 bit, bit fields 5-5-5", {40, 16, 3, false, 0, 0, {0x7C00, 0x03E0, 0x001F}}, 8, 4, 0xdda8d09d41c699adull},
        {"8 bit, 256 colours", {40, 8, 0, false, 256, 0, {}}, 5, 3, 0xee8db924b4f446e7ull},
        {"8 bit, 16 colours used, top-down", {40, 8, 0, true, 16, 16, {}}, 7, 3, 0xdd4673c35e80784aull},
        {"8 bit, OS/2 header", {12, 8, 0, false, 256, 0, {}}, 6, 2, 0x36330795940cc858ull},
        {"4 bit", {40, 4, 0, false, 16, 0, {}}, 5, 3, 0x8715b45bdfd0bff4ull},
        {"4 bit, 9 colours used, top-down", {40, 4, 0, true, 9, 9, {}}, 9, 2, 0x5707be2ad120d0e3ull},
        {"1 bit", {40, 1, 0, false, 2, 2, {}}, 9, 3, 0x07036e7a5e3ada59ull},
        {"1 bit top-down, 33 wide", {40, 1, 0, true, 2, 0, {}}, 33, 2, 0x6545ab87ebdba94bull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int colours = c.kind.colorsUsed ? c.kind.colorsUsed : 1 << std::min(c.kind.bpp, 8);
        Bytes b = buildBmp(c.kind, c.w, c.h, spread(c.w, c.h, c.kind.bpp, colours), paletteOf(c.kind.paletteSize));
        Decoded d = loadThroughGame(b);
        ASSERT_TRUE(d.loaded);
        EXPECT_EQ(c.w, d.w);
        EXPECT_EQ(c.h, d.h);
        EXPECT_EQ(c.hash, hashPixels(d.pixels)) << std::hex << hashPixels(d.pixels);
    }
}

// Damage a reader must notice: refused whole, never half read.
TEST_F(Bmp, DamagedHeadersAreRefused) {
    const BmpKind indexed = {40, 8, 0, false, 16, 16, {}};
    const int w = 6, h = 3;
    std::vector<uint32_t> values = spread(w, h, 8, 16);
    const Bytes good = buildBmp(indexed, w, h, values, paletteOf(16));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    auto damaged = [&](const char* what, size_t at, int width, uint32_t value) {
        Bytes b = good;
        if (width == 2) put16(b, at, value);
        if (width == 4) put32(b, at, value);
        cases.push_back({what, b});
    };
    std::vector<uint32_t> outside = values;
    outside[4] = 16;
    cases.push_back({"a pixel past the colours used", buildBmp(indexed, w, h, outside, paletteOf(16))});
    BmpKind nibbles = {40, 4, 0, true, 16, 3, {}};
    std::vector<uint32_t> fourBit = spread(w, h, 4, 3);
    fourBit[7] = 9;
    cases.push_back({"a 4-bit pixel past the colours used", buildBmp(nibbles, w, h, fourBit, paletteOf(16))});
    damaged("run-length, 8 bits", 30, 4, 1);
    damaged("run-length, 4 bits", 30, 4, 2);
    damaged("a JPEG inside", 30, 4, 4);
    damaged("bit fields at 8 bits", 30, 4, 3);
    damaged("2 bits a pixel", 28, 2, 2);
    damaged("15 bits a pixel", 28, 2, 15);
    damaged("a header of 20 bytes", 14, 4, 20);
    damaged("pixels past the end", 10, 4, (uint32_t)good.size() - 10);
    damaged("pixels far past the end", 10, 4, 0xFFFFFFF0u);
    damaged("negative width", 18, 4, (uint32_t)-6);
    damaged("height -2^31", 22, 4, 0x80000000u);
    damaged("4097 rows", 22, 4, 4097);
    cases.push_back({"cut in the header", Bytes(good.begin(), good.begin() + 40)});
    cases.push_back({"cut in the OS/2 header", Bytes(good.begin(), good.begin() + 25)});
    cases.push_back({"not a BMP", Bytes(good.size(), 'M')});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Decoded d = loadThroughGame(c.bytes);
        EXPECT_FALSE(d.loaded);
        EXPECT_EQ(0, d.w);
        ArgbImage image;
        const char* why = readBmp(c.bytes.data(), c.bytes.size(), &image);
        EXPECT_TRUE(why && *why);  // the refusal says why
        EXPECT_TRUE(image.pixels.empty());
    }
    // Bit fields that name no channel at all.
    BmpKind fields = {40, 32, 3, false, 0, 0, {0, 0, 0}};
    Bytes empty = buildBmp(fields, 2, 2, spread(2, 2, 32, 0), {});
    EXPECT_FALSE(loadThroughGame(empty).loaded);
}

}  // namespace
