// scale.h -- nearest-neighbour scaling of the composed frame to the window.
//
// Both functions write one rectangle `area` of an outW x outH picture at
// `out` (row pitch `outPitch` pixels): output pixel (x, y) is source pixel
// (x * srcW / outW, y * srcH / outH), integer division. Nothing outside
// `area` is touched. scaleNearest gives exactly the pixels of
// scaleNearestPlain, faster: each distinct source row is scaled once and
// copied to the rows that repeat it, and the common window sizes have the
// column pattern unrolled (800 -> 1024 repeats every 25 source columns).
#pragma once

#include <cstddef>
#include <cstdint>

struct ScaleArea {
    int x, y, w, h;
};

// The output pixels that show the source rectangle `part`: every column x
// with x * srcW / outW inside it, and likewise every row.
ScaleArea scaledArea(ScaleArea part, int srcW, int srcH, int outW, int outH);

void scaleNearestPlain(const uint32_t* src, int srcW, int srcH, uint32_t* out, size_t outPitch, int outW,
                       int outH, ScaleArea area);
void scaleNearest(const uint32_t* src, int srcW, int srcH, uint32_t* out, size_t outPitch, int outW,
                  int outH, ScaleArea area);
