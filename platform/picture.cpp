// picture.cpp -- pictures and the two blits, shared by both backends.
//
// The game redraws every frame from scratch: a full-screen background, up to
// 450 tiles of 32 x 32 and a few dozen sprites, all through blitAlphaRect.
// Pictures are either fully opaque or fully transparent per pixel, so a keyed
// picture keeps a list of opaque runs per row (split every 32 columns, with an
// index per 32-column block) and the alpha blit is a handful of memcpy calls
// per row, however tall or wide the sheet is.
//
// Drawing is deferred: a blit or clear is noted, and drawn when the frame is
// shown (composeFrame), then only where this frame differs from the one shown
// before (damage.h). A still screen is composed once; in play only the bands
// around what moved are drawn again. Whoever looks at the pixels before that
// (framePixels) gets everything drawn at once, as if nothing were deferred.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "damage.h"
#include "platform_internal.h"

// ---- The frame ------------------------------------------------------------------
static std::vector<uint32_t> frame;
static bool clearPending = false;
static uint32_t clearArgb = 0xFF000000u;
static std::vector<DrawOp> undrawn;  // noted this frame, not drawn yet
static bool drawAtOnce = false;      // the frame was looked at half drawn: the rest is drawn as it comes
static void submit(const DrawOp& op);
static void drawUndrawn();

static uint32_t* rawPixels() {
    if (frame.empty()) {
        // Filled here, not noted as a clear: this may run in the middle of
        // drawing the noted list. The first frame shown is drawn whole.
        frame.assign((size_t)kFrameWidth * kFrameHeight, clearArgb);
        clearPending = false;
    }
    return frame.data();
}

void openFrame() { rawPixels(); }

uint32_t* framePixels() {
    drawUndrawn();
    return rawPixels();
}

void setFrameClearColor(uint32_t argb) { clearArgb = argb | 0xFF000000u; }
void requestFrameClear() { clearPending = true; }
void keepLastFrame(GameWindow*) { clearPending = false; }

void clearFrameNow() {
    clearPending = false;
    submit({nullptr, 0, (int)clearArgb, 0, 0, 0, kFrameWidth, kFrameHeight});
}

void flushPendingClear() {
    if (clearPending) clearFrameNow();
}

// ---- Loading ----------------------------------------------------------------------
Picture* newPicture() { return new Picture(); }

static void emptyPicture(Picture* p) {
    drawUndrawn();           // what is noted may use this picture
    damageNoteEverything();  // the same Picture (or its address) may now hold other pixels
    p->image = ArgbImage();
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

int getWidth(const Picture* p) { return p ? p->image.width : 0; }
int getHeight(const Picture* p) { return p ? p->image.height : 0; }

// Runs of non-key pixels, cut at every block boundary.
static void buildRuns(Picture* p) {
    const ArgbImage& s = p->image;
    int blocks = (s.width + kRunBlock - 1) / kRunBlock;
    p->blocksPerRow = blocks;
    p->runs.clear();
    p->runIndex.assign((size_t)blocks * s.height + 1, 0);
    for (int y = 0; y < s.height; y++) {
        const uint32_t* row = s.pixels.data() + (size_t)y * s.width;
        for (int b = 0; b < blocks; b++) {
            p->runIndex[(size_t)y * blocks + b] = (uint32_t)p->runs.size();
            int end = std::min(s.width, (b + 1) * kRunBlock);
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
    p->opaque = opaquePixels == (size_t)s.width * s.height;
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

bool loadPicture(Picture* p, char* name) {
    if (!p) return false;
    emptyPicture(p);
    if (!name) return false;
    for (char* c = name; *c; c++) *c = (char)tolower((unsigned char)*c);
    const uint8_t* data;
    size_t size;
    std::vector<uint8_t> fromDisk;
    if (!archiveLookup(name, &data, &size)) {
        bool found = readWholeFile(makeGamePath(name), &fromDisk);
        if (!found && waitForRestOfGameFolder()) {
            fromDisk.clear();
            found = readWholeFile(makeGamePath(name), &fromDisk);
        }
        if (!found) return false;
        data = fromDisk.data();
        size = fromDisk.size();
    }
    if (readBmp(data, size, &p->image)) return false;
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
    if (!p || p->image.pixels.empty()) return false;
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
    w = std::min(w, p->image.width - sx);
    h = std::min(h, p->image.height - sy);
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
    return p->image.pixels.data() + (size_t)y * p->image.width;
}

static bool blitsEnabled = true;
void setBlitsEnabled(bool on) { blitsEnabled = on; }

void (*blitHook)(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy, bool blend) = nullptr;

void blitRect(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy) {
    if (!blitsEnabled) return;
    if (blitHook) blitHook(p, x1, y1, x2, y2, dx, dy, false);
    BlitBox b;
    if (!clipBlit(p, x1, y1, x2, y2, dx, dy, &b)) return;
    clearUnlessCovered(p, b);
    submit({p, 0, b.sx, b.sy, b.dx, b.dy, b.w, b.h});
}

void blitAlphaRect(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy) {
    if (!blitsEnabled) return;
    if (p && !p->keyed) {  // no key: every pixel is opaque
        blitRect(p, x1, y1, x2, y2, dx, dy);
        return;
    }
    if (blitHook) blitHook(p, x1, y1, x2, y2, dx, dy, true);
    BlitBox b;
    if (!clipBlit(p, x1, y1, x2, y2, dx, dy, &b)) return;
    clearUnlessCovered(p, b);
    submit({p, 1, b.sx, b.sy, b.dx, b.dy, b.w, b.h});
}

// ---- Drawing ----------------------------------------------------------------------------
static void fillRect(uint32_t argb, const BlitBox& b) {
    uint32_t* out = rawPixels() + (size_t)b.dy * kFrameWidth + b.dx;
    for (int row = 0; row < b.h; row++, out += kFrameWidth) std::fill(out, out + b.w, argb);
}

static void copyRect(const Picture* p, const BlitBox& b) {
    uint32_t* out = rawPixels() + (size_t)b.dy * kFrameWidth + b.dx;
    for (int row = 0; row < b.h; row++, out += kFrameWidth)
        memcpy(out, pictureRow(p, b.sy + row) + b.sx, (size_t)b.w * 4);
}

// The opaque runs of each row, straight from the picture into the frame.
static void copyRuns(const Picture* p, const BlitBox& b) {
    const int left = b.sx, right = b.sx + b.w;
    const int shift = b.dx - b.sx;  // source column -> frame column
    const OpaqueRun* runs = p->runs.data();
    uint32_t* out = rawPixels() + (size_t)b.dy * kFrameWidth;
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

// Draws the part of `op` inside the frame rectangle `clip`.
static void drawOp(const DrawOp& op, const DamageBand& clip) {
    int x0 = std::max(op.dx, clip.x), x1 = std::min(op.dx + op.w, clip.x + clip.w);
    int y0 = std::max(op.dy, clip.y), y1 = std::min(op.dy + op.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    BlitBox b = {op.sx + x0 - op.dx, op.sy + y0 - op.dy, x0, y0, x1 - x0, y1 - y0};
    if (!op.picture)
        fillRect((uint32_t)op.sx, b);
    else if (op.keyed)
        copyRuns(op.picture, b);
    else
        copyRect(op.picture, b);
}

const DamageBand kWholeFrame = {0, 0, kFrameWidth, kFrameHeight};
const size_t kMaxUndrawn = 1 << 16;  // drawing in a loop without ever showing a frame

static void submit(const DrawOp& op) {
    damageNote(op);
    if (drawAtOnce) {
        drawOp(op, kWholeFrame);
        return;
    }
    undrawn.push_back(op);
    if (undrawn.size() >= kMaxUndrawn) drawUndrawn();
}

// Everything noted so far, drawn whole; the rest of this frame is drawn as
// it comes (the frame was seen half drawn, so it can no longer be drawn
// only where it differs).
static void drawUndrawn() {
    if (undrawn.empty()) return;
    for (const DrawOp& op : undrawn) drawOp(op, kWholeFrame);
    undrawn.clear();
    drawAtOnce = true;
}

void composeFrame(std::vector<DamageBand>* bands) {
    damageTake(bands);
    for (const DamageBand& band : *bands)
        for (const DrawOp& op : undrawn) drawOp(op, band);
    undrawn.clear();
    drawAtOnce = false;
}
