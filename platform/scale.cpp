// scale.cpp -- nearest-neighbour scaling of the frame (see scale.h).
//
// Across a row, output column x shows source column x * srcW / outW. With
// g = gcd(srcW, outW) that pattern repeats every outW / g output columns
// (srcW / g source columns): 25 -> 32 for a 1024 wide window, 5 -> 9 for
// 1440 (a 1920 x 1080 desktop). For the common patterns one period is
// unrolled at compile time into plain loads and stores, which is about twice
// as fast as looking every column up in a map; other widths use the map
// rule directly. Down the picture, a row that shows the same source row as
// the one above is a copy of it.
#include "scale.h"

#include <cstring>
#include <numeric>
#include <utility>

namespace {

int sourceOf(int x, int srcSize, int outSize) { return (int)((int64_t)x * srcSize / outSize); }

// One period: POUT output pixels from PIN source pixels.
template <int PIN, int POUT, int... K>
inline void period(const uint32_t* in, uint32_t* out, std::integer_sequence<int, K...>) {
    ((out[K] = in[K * PIN / POUT]), ...);
}

template <int PIN, int POUT>
void periods(const uint32_t* in, uint32_t* out, int count) {
    for (int i = 0; i < count; i++, in += PIN, out += POUT)
        period<PIN, POUT>(in, out, std::make_integer_sequence<int, POUT>());
}

struct Pattern {
    int in, out;
    void (*run)(const uint32_t* in, uint32_t* out, int count);
};

// 800 wide into the letterbox of common desktops: 1024 (1024 x 768,
// 1366 x 768), 960 (1280 x 720), 1280 (1280 x 1024), 1200 (1600 x 900),
// 1400 (1680 x 1050), 1440 (1920 x 1080), 1920 (2560 x 1440), 2880
// (3840 x 2160), and the whole multiples.
const Pattern kPatterns[] = {
    {25, 32, periods<25, 32>}, {5, 6, periods<5, 6>},   {5, 8, periods<5, 8>},   {2, 3, periods<2, 3>},
    {4, 7, periods<4, 7>},     {5, 9, periods<5, 9>},   {5, 12, periods<5, 12>}, {5, 18, periods<5, 18>},
    {1, 2, periods<1, 2>},     {1, 3, periods<1, 3>},   {1, 4, periods<1, 4>},
};

const Pattern* findPattern(int srcW, int outW) {
    int g = std::gcd(srcW, outW);
    for (const Pattern& p : kPatterns)
        if (p.in == srcW / g && p.out == outW / g) return &p;
    return nullptr;
}

void scaleColumns(const uint32_t* in, uint32_t* row, int x0, int x1, int srcW, int outW) {
    for (int x = x0; x < x1; x++) row[x] = in[sourceOf(x, srcW, outW)];
}

// Output columns x0..x1-1 of one row: whole periods through the pattern,
// the partial ones at either end column by column.
void scaleRow(const uint32_t* in, uint32_t* row, int x0, int x1, int srcW, int outW, const Pattern* p) {
    if (srcW == outW) {
        memcpy(row + x0, in + x0, (size_t)(x1 - x0) * 4);
        return;
    }
    if (!p) {
        scaleColumns(in, row, x0, x1, srcW, outW);
        return;
    }
    int first = (x0 + p->out - 1) / p->out, last = x1 / p->out;  // whole periods first..last-1
    if (first >= last) {
        scaleColumns(in, row, x0, x1, srcW, outW);
        return;
    }
    scaleColumns(in, row, x0, first * p->out, srcW, outW);
    p->run(in + (size_t)first * p->in, row + (size_t)first * p->out, last - first);
    scaleColumns(in, row, last * p->out, x1, srcW, outW);
}

}  // namespace

ScaleArea scaledArea(ScaleArea part, int srcW, int srcH, int outW, int outH) {
    auto first = [](int at, int outSize, int srcSize) {  // the first output pixel showing source pixel `at` or later
        return (int)(((int64_t)at * outSize + srcSize - 1) / srcSize);
    };
    int x0 = first(part.x, outW, srcW), x1 = first(part.x + part.w, outW, srcW);
    int y0 = first(part.y, outH, srcH), y1 = first(part.y + part.h, outH, srcH);
    return {x0, y0, x1 - x0, y1 - y0};
}

void scaleNearestPlain(const uint32_t* src, int srcW, int srcH, uint32_t* out, size_t outPitch, int outW,
                       int outH, ScaleArea area) {
    for (int y = area.y; y < area.y + area.h; y++) {
        const uint32_t* in = src + (size_t)sourceOf(y, srcH, outH) * srcW;
        uint32_t* row = out + (size_t)y * outPitch;
        for (int x = area.x; x < area.x + area.w; x++) row[x] = in[sourceOf(x, srcW, outW)];
    }
}

void scaleNearest(const uint32_t* src, int srcW, int srcH, uint32_t* out, size_t outPitch, int outW, int outH,
                  ScaleArea area) {
    if (area.w <= 0 || area.h <= 0) return;
    const Pattern* pattern = findPattern(srcW, outW);
    const int x0 = area.x, x1 = area.x + area.w;
    int lastSource = -1;
    const uint32_t* lastRow = nullptr;
    for (int y = area.y; y < area.y + area.h; y++) {
        uint32_t* row = out + (size_t)y * outPitch;
        int sy = sourceOf(y, srcH, outH);
        if (sy == lastSource)
            memcpy(row + x0, lastRow + x0, (size_t)area.w * 4);
        else
            scaleRow(src + (size_t)sy * srcW, row, x0, x1, srcW, outW, pattern);
        lastSource = sy;
        lastRow = row;
    }
}
