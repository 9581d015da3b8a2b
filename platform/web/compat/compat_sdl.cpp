// compat_sdl.cpp -- the SDL surface calls of the web build (see SDL.h): plain
// memory surfaces and a BMP reader that trusts nothing in the file.
#include <cstdlib>
#include <cstring>

#include "SDL.h"

// Returns a zeroed surface with packed rows (pitch exactly width * 4), or null for any format but
// ARGB8888, a non-positive size or a failed allocation; flags and depth are ignored.
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32, int width, int height, int, Uint32 format) {
    if (format != SDL_PIXELFORMAT_ARGB8888 || width <= 0 || height <= 0) return nullptr;
    // The product is taken in 64 bits so it cannot wrap before the comparison, and the cap also
    // keeps width * 4 and the pixel byte count well inside int.
    if ((uint64_t)width * (uint64_t)height > (1u << 26)) return nullptr;  // 64 M pixels is no picture of ours
    SDL_Surface* s = (SDL_Surface*)calloc(1, sizeof(SDL_Surface));
    if (!s) return nullptr;
    s->pixels = calloc((size_t)width * (size_t)height, 4);
    // The header is freed when the pixels fail, so no half-made surface is left behind.
    if (!s->pixels) {
        free(s);
        return nullptr;
    }
    s->format = format;
    s->w = width;
    s->h = height;
    s->pitch = width * 4;
    return s;
}

// Null is ignored; both blocks came from calloc in SDL_CreateRGBSurfaceWithFormat.
void SDL_FreeSurface(SDL_Surface* s) {
    if (!s) return;
    free(s->pixels);
    free(s);
}

// The RWops only points at `mem`, so those bytes must outlive the load; it is released by
// SDL_LoadBMP_RW when freesrc is set.
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    if (!mem || size < 0) return nullptr;
    SDL_RWops* rw = (SDL_RWops*)malloc(sizeof(SDL_RWops));
    if (!rw) return nullptr;
    rw->data = (const uint8_t*)mem;
    rw->size = (size_t)size;
    return rw;
}

static uint32_t le16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
// Little-endian whatever the host: le32 joins the low and high 16-bit halves.
static uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// Where a channel's mask puts it: shift and width (masks of 0 read as 0).
struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
};
// Finds the lowest run of set bits: mask 0x00FF0000 gives shift 16 and 8 bits. The 32 guard stops
// the shift from reaching 32 for a mask ending at bit 31.
static Channel channelOf(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (!mask) return c;
    while (!((mask >> c.shift) & 1)) c.shift++;
    while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1)) c.bits++;
    return c;
}
// Scales the field to 0..255: 8 or more bits keep the top eight, fewer stretch, so a 5-bit 31
// gives 255 and 16 gives 131.
static uint32_t channelValue(const Channel& c, uint32_t px) {
    if (!c.bits) return 0;
    uint32_t v = (px & c.mask) >> c.shift;
    if (c.bits >= 8) return v >> (c.bits - 8);
    return v * 255 / ((1u << c.bits) - 1);
}

static SDL_Surface* decodeBmp(const uint8_t* b, size_t size) {
    const size_t kFileHeader = 14;
    // The 14-byte file header and a 40-byte info header must both be present before any field is
    // read.
    if (size < kFileHeader + 40 || b[0] != 'B' || b[1] != 'M') return nullptr;
    const uint32_t dataOffset = le32(b + 10);
    const uint32_t headerSize = le32(b + 14);
    if (headerSize < 40 || kFileHeader + headerSize > size) return nullptr;
    const int32_t width = (int32_t)le32(b + 18);
    const int32_t rawHeight = (int32_t)le32(b + 22);
    const uint32_t planes = le16(b + 26), bpp = le16(b + 28), compression = le32(b + 30);
    // INT32_MIN is refused because negating it for a top-down height overflows.
    if (planes != 1 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return nullptr;
    if (bpp != 24 && bpp != 32) return nullptr;
    const bool bitFields = compression == 3;
    if (compression != 0 && !(bitFields && bpp == 32)) return nullptr;
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    // Uncompressed 32-bit pixels read as X, R, G, B; the top byte is dropped and every output
    // pixel is opaque.
    Channel red = channelOf(0x00FF0000u), green = channelOf(0x0000FF00u), blue = channelOf(0x000000FFu);
    if (bitFields) {  // the masks follow a 40-byte header, or sit inside a longer one
        if (kFileHeader + 40 + 12 > size) return nullptr;
        red = channelOf(le32(b + kFileHeader + 40));
        green = channelOf(le32(b + kFileHeader + 44));
        blue = channelOf(le32(b + kFileHeader + 48));
    }
    // Rows are padded to 4 bytes: 3 pixels at 24 bpp are 9 bytes, stored as 12.
    const uint64_t rowBytes = ((uint64_t)width * (bpp / 8) + 3) / 4 * 4;
    // The offset is checked first so size - dataOffset cannot wrap; then every row must fit.
    if (dataOffset > size || rowBytes * (uint64_t)height > size - dataOffset) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int32_t y = 0; y < height; y++) {
        // Bottom-up files store the last row first, so surface row y reads file row height - 1 -
        // y.
        const uint8_t* row = b + dataOffset + rowBytes * (uint64_t)(topDown ? y : height - 1 - y);
        uint32_t* out = (uint32_t*)s->pixels + (size_t)y * width;
        for (int32_t x = 0; x < width; x++) {
            if (bpp == 24) {
                const uint8_t* p = row + (size_t)x * 3;
                // 24-bit pixels are stored blue, green, red.
                out[x] = 0xFF000000u | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
            } else {
                uint32_t px = le32(row + (size_t)x * 4);
                out[x] = 0xFF000000u | channelValue(red, px) << 16 | channelValue(green, px) << 8 |
                         channelValue(blue, px);
            }
        }
    }
    return s;
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc) {
    if (!src) return nullptr;
    SDL_Surface* s = decodeBmp(src->data, src->size);
    // Only the RWops itself is freed; the bytes it pointed at stay the caller's.
    if (freesrc) free(src);
    return s;
}

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 format, Uint32) {
    if (!src || src->format != SDL_PIXELFORMAT_ARGB8888 || format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, format);
    // Both surfaces are packed rows of the same size, so one copy of pitch * h bytes covers the
    // picture.
    if (copy) memcpy(copy->pixels, src->pixels, (size_t)src->pitch * src->h);
    return copy;
}
