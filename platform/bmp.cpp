// bmp.cpp -- the BMP reader (see bmp.h). The header is checked whole against
// the bytes before a pixel is written, so a damaged file costs nothing: a
// 16 x 16 picture claiming 33 million columns is refused at once instead of
// having a 1.6 GB picture made for it.
#include "bmp.h"

namespace {

uint32_t le16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// One colour channel of a packed pixel: where its mask puts it, widened to
// 8 bits as SDL widened it (v * 255 / largest, rounded down; the top 8 bits
// of a wider channel).
struct Channel {
    int shift = 0, bits = 0;
};

Channel channelOf(uint32_t mask) {
    Channel c;
    if (!mask) return c;
    while (!((mask >> c.shift) & 1)) c.shift++;
    while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1)) c.bits++;
    return c;
}

uint32_t widen(uint32_t value, int bits) {
    if (bits >= 8) return value >> (bits - 8);
    return value * 255 / ((1u << bits) - 1);
}

uint32_t channelValue(const Channel& c, uint32_t pixel) {
    if (!c.bits) return 0;
    uint32_t mask = c.bits >= 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    return widen((pixel >> c.shift) & mask, c.bits);
}

enum { kPlain = 0, kBitFields = 3 };

}  // namespace

const char* readBmp(const uint8_t* b, size_t size, ArgbImage* out) {
    *out = ArgbImage();
    if (!b || size < 26 || b[0] != 'B' || b[1] != 'M') return "not a BMP file";
    const uint64_t pixelsAt = le32(b + 10);
    const uint32_t infoSize = le32(b + 14);
    int64_t width, height;
    uint32_t bits, compression = kPlain, colorsUsed = 0;
    bool topDown = false;
    if (infoSize == 12) {  // the old OS/2 header: unsigned sides, rows bottom-up
        width = le16(b + 18);
        height = le16(b + 20);
        bits = le16(b + 24);
    } else {
        if (infoSize < 40) return "an unknown header";
        if (size < 54) return "the header is cut short";
        width = (int32_t)le32(b + 18);
        height = (int32_t)le32(b + 22);
        bits = le16(b + 28);
        compression = le32(b + 30);
        colorsUsed = le32(b + 46);
        if (height < 0) {
            topDown = true;
            height = -height;
        }
    }
    if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide)
        return "a side outside 1..4096";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "an unknown number of bits a pixel";
    if (compression == kBitFields) {
        // The masks sit right after the 40-byte header, or at the same place
        // inside a longer one (the 64-byte OS/2 header means something else).
        if ((bits != 16 && bits != 32) || infoSize == 64) return "bit fields at an unknown depth";
        if (size < 66) return "the bit fields are cut short";
    } else if (compression != kPlain) {
        return "compressed pixels (only plain ones are read)";
    }
    const uint64_t rowBytes = ((uint64_t)width * bits + 31) / 32 * 4;
    if (pixelsAt + rowBytes * (uint64_t)height > size) return "rows past the end of the file";

    // Colours: a palette, or where each channel sits in a packed pixel.
    uint32_t palette[256];
    uint32_t colours = 0;
    if (bits <= 8) {
        colours = colorsUsed == 0 || colorsUsed > 256 ? 256 : colorsUsed;
        const uint64_t entryBytes = infoSize == 12 ? 3 : 4;
        for (uint32_t i = 0; i < colours; i++) {
            uint64_t at = 14 + (uint64_t)infoSize + i * entryBytes;
            // An entry past the end stays white, as in SDL's palettes.
            palette[i] = at + 3 <= size ? (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 1] << 8 | b[at] : 0xFFFFFFu;
        }
    }
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16 bits: 5-5-5
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (compression == kBitFields)
        for (int i = 0; i < 3; i++) masks[i] = le32(b + 54 + 4 * i);
    if (bits >= 16 && bits != 24 && !(masks[0] | masks[1] | masks[2])) return "empty bit fields";
    const Channel red = channelOf(masks[0]), green = channelOf(masks[1]), blue = channelOf(masks[2]);
    // SDL widened the green of 5-6-5 pixels byte by byte (its own table for
    // this one layout): the top three bits and the bottom three separately.
    const bool rgb565 = bits == 16 && masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;

    const int w = (int)width, h = (int)height;
    std::vector<uint32_t> pixels((size_t)w * h);
    for (int y = 0; y < h; y++) {
        const uint8_t* row = b + pixelsAt + rowBytes * (uint64_t)(topDown ? y : h - 1 - y);
        uint32_t* to = pixels.data() + (size_t)y * w;
        switch (bits) {
        case 24:
            for (int x = 0; x < w; x++, row += 3)
                to[x] = 0xFF000000u | (uint32_t)row[2] << 16 | (uint32_t)row[1] << 8 | row[0];
            break;
        case 16:
        case 32:
            for (int x = 0; x < w; x++) {
                uint32_t px = bits == 16 ? le16(row + x * 2) : le32(row + x * 4);
                uint32_t g = rgb565 ? widen((px >> 5) & 0x38, 6) + widen((px >> 5) & 7, 6) : channelValue(green, px);
                to[x] = 0xFF000000u | channelValue(red, px) << 16 | g << 8 | channelValue(blue, px);
            }
            break;
        default:  // 1, 4 or 8 bits: palette indices, the leftmost pixel in the high bits
            for (int x = 0; x < w; x++) {
                size_t bit = (size_t)x * bits;
                uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colours) return "a pixel past the colours of the palette";
                to[x] = 0xFF000000u | palette[index];
            }
            break;
        }
    }
    out->width = w;
    out->height = h;
    out->pixels.swap(pixels);
    return nullptr;
}
