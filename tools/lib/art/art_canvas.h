// art_canvas.h -- the drawing surface and shapes every picture of the game is
// painted with (gen_art, contact_sheet, the art tests).
//
// A Canvas is RGB plus an "opaque" flag per pixel; transparent pixels become
// the key colour (pure blue) when the picture is written as BMP. Shapes are
// signed distance functions with a bounding box, so one shape can be filled,
// outlined, intersected or cut from another, and edges get soft coverage.
// Everything is deterministic: no clock, no global state.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

// Mixes a towards b by t (0 = a, 1 = b).
Rgb mixRgb(Rgb a, Rgb b, float t);
// Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
Rgb shadeRgb(Rgb c, float amount);

struct Canvas {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xFFRRGGBB opaque, 0 transparent
};

Canvas makeCanvas(int w, int h);
inline bool isOpaque(const Canvas& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.w && y < c.h && (c.px[y * c.w + x] >> 24) != 0;
}
Rgb pixelRgb(const Canvas& c, int x, int y);
void setPixel(Canvas& c, int x, int y, Rgb col);
void clearPixel(Canvas& c, int x, int y);
// Blends col over the pixel by coverage a (0..1). Over a transparent pixel
// the colour is set when a >= 0.5 (the key allows no half-transparency).
void plotCoverage(Canvas& c, int x, int y, Rgb col, float a);

// ---- Shapes ----------------------------------------------------------------
// d(x, y) < 0 inside, in pixels; the box bounds where d can be < 0.
struct Shape {
    std::function<float(float, float)> d;
    float x0, y0, x1, y1;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape box(float x0, float y0, float x1, float y1, float round = 0);  // corners x0..x1
Shape capsule(float ax, float ay, float bx, float by, float r);      // thick line
Shape polygon(const std::vector<float>& xy);                          // x0,y0,x1,y1,...
Shape star(float cx, float cy, float rOuter, float rInner, int points, float turn = 0);
Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape grow(const Shape& a, float by);  // by < 0 shrinks
Shape moved(const Shape& a, float dx, float dy);

// Fill a shape; with outline > 0 a dark rim of that width goes around it.
void fill(Canvas& c, const Shape& s, Rgb col);
void fillOutlined(Canvas& c, const Shape& s, Rgb col, Rgb rim, float outline = 1.0f);
// Fill with a vertical gradient from top colour at y0 to bottom colour at y1.
void fillGradient(Canvas& c, const Shape& s, Rgb top, Rgb bottom, float y0, float y1);

// ---- Whole-canvas operations ---------------------------------------------------
void fillRect(Canvas& c, int x, int y, int w, int h, Rgb col);
void verticalGradient(Canvas& c, int x, int y, int w, int h, Rgb top, Rgb bottom);
// A 1-pixel rim of col around every opaque area, on transparent neighbours.
void outlineOpaque(Canvas& c, Rgb col);
// Keep roughly `keep` (0..1) of the opaque pixels, ordered-dither pattern,
// so a sprite can fade out although the key allows no translucency.
void ditherFade(Canvas& c, float keep);
// Copy src onto dst at (dx, dy): opaque pixels only, clipped to the box
// (cx, cy, cw, ch) of dst (pass the sprite's rectangle to keep it inside).
void blitClipped(Canvas& dst, const Canvas& src, int dx, int dy, int cx, int cy, int cw, int ch);
void blit(Canvas& dst, const Canvas& src, int dx, int dy);
Canvas mirrorX(const Canvas& src);
// Scale by an integer factor (nearest), for the contact sheet.
Canvas scaleUp(const Canvas& src, int factor);
Canvas crop(const Canvas& src, int x, int y, int w, int h);

// Tiny deterministic generator for texture speckles (fixed seeds only).
struct ArtRandom {
    uint32_t s;
    uint32_t next();
    float unit();  // 0..1
};
