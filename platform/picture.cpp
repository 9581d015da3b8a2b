// picture.cpp -- pictures and the two blits, shared by both backends.
//
// The game redraws every frame from scratch: a full-screen background, up to
// 450 tiles of 32 x 32 and a few dozen sprites, all through blitAlphaRect.
// Pictures are either fully opaque or fully transparent per pixel, so a keyed
// picture keeps a list of opaque runs per row (split every 32 columns, with an
// index per 32-column block) and the alpha blit is a handful of memcpy calls
// per row, however tall or wide the sheet is.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "headless.h"
#include "platform_internal.h"

// ---- The frame ------------------------------------------------------------------
static SDL_Surface* frame = nullptr;
static bool clearPending = false;
static uint32_t clearArgb = 0xFF000000u;

SDL_Surface* frameSurface() {
    if (!frame) {
        frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
        SDL_assert(frame && frame->pitch == kFrameWidth * 4);
        clearFrameNow();
    }
    return frame;
}

uint32_t* framePixels() { return (uint32_t*)frameSurface()->pixels; }

void setFrameClearColor(uint32_t argb) { clearArgb = argb | 0xFF000000u; }
void requestFrameClear() { clearPending = true; }

void clearFrameNow() {
    clearPending = false;
    uint32_t* p = (uint32_t*)frameSurface()->pixels;
    std::fill(p, p + kFrameWidth * kFrameHeight, clearArgb);
}

void flushPendingClear() {
    if (clearPending) clearFrameNow();
}

// ---- Loading ----------------------------------------------------------------------
Picture* newPicture() { return new Picture(); }

static void emptyPicture(Picture* p) {
    if (p->surface) SDL_FreeSurface(p->surface);
    p->surface = nullptr;
    p->keyed = false;
    p->opaque = false;
    p->blocksPerRow = 0;
    p->runs.clear();
    p->runIndex.clear();
}

void deletePicture(Picture* p) {
    if (!p) return;
    emptyPicture(p);
    delete p;
}

void setColorKey(Picture* p, bool enable, int r, int g, int b) {
    if (!p) return;
    p->keyEnabled = enable;
    p->keyRgb = ((uint32_t)(r & 255) << 16) | ((uint32_t)(g & 255) << 8) | (uint32_t)(b & 255);
}

int getWidth(const Picture* p) { return p && p->surface ? p->surface->w : 0; }
int getHeight(const Picture* p) { return p && p->surface ? p->surface->h : 0; }

// Runs of non-key pixels, cut at every block boundary.
static void buildRuns(Picture* p) {
    SDL_Surface* s = p->surface;
    int blocks = (s->w + kRunBlock - 1) / kRunBlock;
    p->blocksPerRow = blocks;
    p->runs.clear();
    p->runIndex.assign((size_t)blocks * s->h + 1, 0);
    for (int y = 0; y < s->h; y++) {
        const uint32_t* row = (const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch);
        for (int b = 0; b < blocks; b++) {
            p->runIndex[(size_t)y * blocks + b] = (uint32_t)p->runs.size();
            int end = std::min(s->w, (b + 1) * kRunBlock);
            int x = b * kRunBlock;
            while (x < end) {
                while (x < end && (row[x] & 0xFFFFFFu) == p->keyRgb) x++;
                int start = x;
                while (x < end && (row[x] & 0xFFFFFFu) != p->keyRgb) x++;
                if (x > start) p->runs.push_back({start, x - start});
            }
        }
    }
    p->runIndex.back() = (uint32_t)p->runs.size();
    p->keyed = true;
    size_t opaquePixels = 0;
    for (const OpaqueRun& r : p->runs) opaquePixels += (size_t)r.length;
    p->opaque = opaquePixels == (size_t)s->w * s->h;
}

// SDL makes (and clears) the whole surface a BMP header asks for before it
// notices that the data is short: a 16 x 16 picture claiming 33 million
// columns cost 1.6 GB and seconds of a frozen window. So the header is
// checked first: a sane size, a known depth, and -- for uncompressed
// pixels -- every row present in the bytes we have.
const int kMaxPictureSide = 4096;

static bool bmpHeaderFits(const uint8_t* b, size_t size) {
    if (size < 26 || b[0] != 'B' || b[1] != 'M') return false;
    auto u16 = [&](size_t at) { return (uint32_t)(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    uint32_t pixelsAt = u32(10), infoSize = u32(14);
    int64_t width, height;
    uint32_t bits, compression = 0;
    if (infoSize == 12) {  // the old OS/2 header
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else {
        if (infoSize < 40 || size < 54) return false;
        width = (int32_t)u32(18);
        height = (int32_t)u32(22);
        bits = u16(28);
        compression = u32(30);
    }
    if (height < 0) height = -height;  // top-down rows
    if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (compression != 0 && compression != 3) return true;  // run-length: SDL checks as it goes
    uint64_t rowBytes = ((uint64_t)width * bits + 31) / 32 * 4;
    return (uint64_t)pixelsAt + rowBytes * (uint64_t)height <= size;
}

// BMP bytes -> ARGB8888 with every pixel opaque (the alpha byte of 32-bit
// BMPs is unreliable, so it is dropped).
static SDL_Surface* decodeBmp(const uint8_t* bytes, size_t size) {
    if (size > (size_t)INT32_MAX || !bmpHeaderFits(bytes, size)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, (int)size);
    if (!rw) return nullptr;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    for (int y = 0; y < argb->h; y++) {
        uint32_t* row = (uint32_t*)((uint8_t*)argb->pixels + (size_t)y * argb->pitch);
        for (int x = 0; x < argb->w; x++) row[x] |= 0xFF000000u;
    }
    return argb;
}

static bool readWholeFile(const char* path, std::vector<uint8_t>* out) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool loadPicture(Picture* p, char* name, int, int) {
    if (!p) return false;
    emptyPicture(p);
    if (!name) return false;
    for (char* c = name; *c; c++) *c = (char)tolower((unsigned char)*c);
    const uint8_t* data;
    size_t size;
    std::vector<uint8_t> fromDisk;
    if (!archiveLookup(name, &data, &size)) {
        if (!readWholeFile(makeGamePath(name), &fromDisk)) return false;
        data = fromDisk.data();
        size = fromDisk.size();
    }
    p->surface = decodeBmp(data, size);
    if (!p->surface) return false;
    if (p->keyEnabled) buildRuns(p);
    return true;
}

// ---- Blits ----------------------------------------------------------------------------
// The source rectangle clipped to the picture and the frame, as integers.
struct BlitBox {
    int sx, sy, dx, dy, w, h;
};

static bool clipBlit(const Picture* p, float x1, float y1, float x2, float y2, float dx, float dy,
                     BlitBox* box) {
    if (!p || !p->surface) return false;
    if (!(x1 == x1 && y1 == y1 && x2 == x2 && y2 == y2 && dx == dx && dy == dy)) return false;
    const float kLimit = 1.0e8f;  // far outside any picture: keeps the int casts defined
    if (std::fabs(x1) > kLimit || std::fabs(y1) > kLimit || std::fabs(x2) > kLimit ||
        std::fabs(y2) > kLimit || std::fabs(dx) > kLimit || std::fabs(dy) > kLimit)
        return false;
    int sx = (int)std::floor(x1), sy = (int)std::floor(y1);
    int w = (int)std::floor(x2) - sx, h = (int)std::floor(y2) - sy;
    int tx = (int)std::floor(dx), ty = (int)std::floor(dy);
    // Clip against the picture, moving the destination along.
    if (sx < 0) { w += sx; tx -= sx; sx = 0; }
    if (sy < 0) { h += sy; ty -= sy; sy = 0; }
    w = std::min(w, p->surface->w - sx);
    h = std::min(h, p->surface->h - sy);
    // Clip against the frame, moving the source along.
    if (tx < 0) { w += tx; sx -= tx; tx = 0; }
    if (ty < 0) { h += ty; sy -= ty; ty = 0; }
    w = std::min(w, kFrameWidth - tx);
    h = std::min(h, kFrameHeight - ty);
    if (w <= 0 || h <= 0) return false;
    *box = {sx, sy, tx, ty, w, h};
    return true;
}

// A pending clear is wasted when the first blit of the frame covers all of
// it with opaque pixels (the level's background does, every frame).
static void clearUnlessCovered(const Picture* p, const BlitBox& b) {
    bool coversFrame = b.dx == 0 && b.dy == 0 && b.w == kFrameWidth && b.h == kFrameHeight;
    if (coversFrame && (!p->keyed || p->opaque))
        clearPending = false;
    else
        flushPendingClear();
}

static const uint32_t* pictureRow(const Picture* p, int y) {
    return (const uint32_t*)((const uint8_t*)p->surface->pixels + (size_t)y * p->surface->pitch);
}

// Flips are never asked for by the game (always 0) and are not drawn.
static bool blitsEnabled = true;
void setBlitsEnabled(bool on) { blitsEnabled = on; }

static std::vector<HeadlessBlit>* blitRecording = nullptr;
void setBlitRecording(std::vector<HeadlessBlit>* into) { blitRecording = into; }

void blitRect(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy, int, int) {
    if (!blitsEnabled) return;
    if (blitRecording) blitRecording->push_back({p, x1, y1, x2, y2, dx, dy, false});
    BlitBox b;
    if (!clipBlit(p, x1, y1, x2, y2, dx, dy, &b)) return;
    clearUnlessCovered(p, b);
    uint32_t* out = framePixels() + (size_t)b.dy * kFrameWidth + b.dx;
    for (int row = 0; row < b.h; row++, out += kFrameWidth)
        memcpy(out, pictureRow(p, b.sy + row) + b.sx, (size_t)b.w * 4);
}

void blitAlphaRect(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy, int flipX,
                   int flipY) {
    if (!blitsEnabled) return;
    if (p && !p->keyed) {  // no key: every pixel is opaque
        blitRect(p, x1, y1, x2, y2, dx, dy, flipX, flipY);
        return;
    }
    if (blitRecording) blitRecording->push_back({p, x1, y1, x2, y2, dx, dy, true});
    BlitBox b;
    if (!clipBlit(p, x1, y1, x2, y2, dx, dy, &b)) return;
    clearUnlessCovered(p, b);
    const int left = b.sx, right = b.sx + b.w;
    const int shift = b.dx - b.sx;  // source column -> frame column
    const OpaqueRun* runs = p->runs.data();
    uint32_t* out = framePixels() + (size_t)b.dy * kFrameWidth;
    for (int row = 0; row < b.h; row++, out += kFrameWidth) {
        const int y = b.sy + row;
        const uint32_t* src = pictureRow(p, y);
        size_t i = p->runIndex[(size_t)y * p->blocksPerRow + left / kRunBlock];
        const size_t rowEnd = p->runIndex[(size_t)(y + 1) * p->blocksPerRow];
        // Neighbouring runs (cut only by a block edge) are copied as one.
        int copyStart = 0, copyEnd = 0;
        for (; i < rowEnd; i++) {
            int start = runs[i].x, end = start + runs[i].length;
            if (start >= right) break;
            if (end <= left) continue;
            start = std::max(start, left);
            end = std::min(end, right);
            if (start != copyEnd) {
                if (copyEnd > copyStart)
                    memcpy(out + copyStart + shift, src + copyStart, (size_t)(copyEnd - copyStart) * 4);
                copyStart = start;
            }
            copyEnd = end;
        }
        if (copyEnd > copyStart)
            memcpy(out + copyStart + shift, src + copyStart, (size_t)(copyEnd - copyStart) * 4);
    }
}
