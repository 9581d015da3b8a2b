// art_canvas.cpp -- pixels, signed-distance shapes and the few whole-canvas
// operations the picture painters (art_*.cpp) build on.
#include "art_canvas.h"

#include <algorithm>
#include <cmath>

// Clamps t first, so a mix can never leave the range between a and b. Each channel is rounded to
// the nearest value, so halfway from 0 to 255 gives 127.5, which lround makes 128.
Rgb mixRgb(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t p, uint8_t q) { return (uint8_t)std::lround(p + (q - p) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The sign of amount picks the end to mix towards. Shading a channel of 200 by -0.25 gives 200 +
// (0 - 200) * 0.25 = 150.
Rgb shadeRgb(Rgb c, float amount) {
    return amount >= 0 ? mixRgb(c, {255, 255, 255}, amount) : mixRgb(c, {0, 0, 0}, -amount);
}

// Every pixel starts as 0, which is transparent, so painters draw onto an empty sprite.
Canvas makeCanvas(int w, int h) {
    Canvas c;
    c.w = w;
    c.h = h;
    c.px.assign((size_t)w * h, 0);
    return c;
}

// Does no bounds check, unlike setPixel, so callers must pass coordinates inside the canvas. The
// alpha byte is dropped.
Rgb pixelRgb(const Canvas& c, int x, int y) {
    uint32_t p = c.px[y * c.w + x];
    return {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p};
}

// Writes outside the canvas are ignored, so shapes may overhang the edge. Every pixel written here
// becomes fully opaque.
void setPixel(Canvas& c, int x, int y, Rgb col) {
    if (x < 0 || y < 0 || x >= c.w || y >= c.h) return;
    c.px[y * c.w + x] = 0xFF000000u | (uint32_t)col.r << 16 | (uint32_t)col.g << 8 | col.b;
}

void clearPixel(Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.w || y >= c.h) return;
    c.px[y * c.w + x] = 0;
}

// Over an opaque pixel, the colour is blended by a. Over a transparent pixel there is nothing to
// blend with, so coverage 0.3 leaves it empty and coverage 0.6 sets the full colour.
void plotCoverage(Canvas& c, int x, int y, Rgb col, float a) {
    if (a <= 0 || x < 0 || y < 0 || x >= c.w || y >= c.h) return;
    if (!isOpaque(c, x, y)) {
        if (a >= 0.5f) setPixel(c, x, y, col);
        return;
    }
    setPixel(c, x, y, mixRgb(pixelRgb(c, x, y), col, a));
}

// ---- Shapes ----------------------------------------------------------------

Shape circle(float cx, float cy, float r) {
    // Exact Euclidean distance to the rim, so the edge coverage is exact.
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r,
            cx + r, cy + r};
}

// The distance is k0 scaled by the gradient length k1, so it is exact along both axes. For
// example, at (cx + 2rx, cy) k0 = 2 and k1 = 2/rx, giving rx. At the centre k1 is 0, so the depth
// is taken as the smaller radius.
Shape ellipse(float cx, float cy, float rx, float ry) {
    // Close-enough distance to an ellipse (exact on the axes).
    return {[=](float x, float y) {
                float px = (x - cx) / rx, py = (y - cy) / ry;
                float k0 = std::hypot(px, py);
                float k1 = std::hypot(px / rx, py / ry);
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

// The rounding is taken off the half-extents and subtracted again from the distance. This keeps
// rounded corners inside x0..x1. For box(0,0,10,10,3), hx = 2, and the point (10,5) gets 3 - 3 =
// 0, on the edge.
Shape box(float x0, float y0, float x1, float y1, float round) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - round, hy = (y1 - y0) * 0.5f - round;
    return {[=](float x, float y) {
                float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - round;
            },
            x0, y0, x1, y1};
}

// Projects the point onto segment a-b, clamped to its ends. A zero-length segment therefore
// becomes a circle of radius r at a.
Shape capsule(float ax, float ay, float bx, float by, float r) {
    return {[=](float x, float y) {
                float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
                float len2 = bax * bax + bay * bay;
                float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0;
                return std::hypot(pax - bax * h, pay - bay * h) - r;
            },
            std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r,
            std::max(ay, by) + r};
}

// The bounding box comes from the vertex pairs alone. The distance is the nearest edge. The sign
// flips on each edge crossed by a crossing test, so points inside come out negative.
Shape polygon(const std::vector<float>& xy) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    std::vector<float> v = xy;
    return {[v](float x, float y) {
                size_t n = v.size() / 2;
                float d = 1e9f, s = 1.0f;
                for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
                    float vix = v[2 * i], viy = v[2 * i + 1], vjx = v[2 * j], vjy = v[2 * j + 1];
                    float ex = vjx - vix, ey = vjy - viy, wx = x - vix, wy = y - viy;
                    float len2 = ex * ex + ey * ey;
                    float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0;
                    float bx = wx - ex * h, by = wy - ey * h;
                    d = std::min(d, bx * bx + by * by);
                    bool c1 = y >= viy, c2 = y < vjy, c3 = ex * wy > ey * wx;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            x0, y0, x1, y1};
}

// Vertices alternate between the outer and inner radius, pi/points apart. Angles are measured from
// straight up (x uses sin, y uses -cos), so turn 0 puts the first tip directly above the centre.
Shape star(float cx, float cy, float rOuter, float rInner, int points, float turn) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; i++) {
        float a = turn + (float)M_PI * i / points;
        float r = (i % 2) ? rInner : rOuter;
        xy.push_back(cx + std::sin(a) * r);
        xy.push_back(cy - std::cos(a) * r);
    }
    return polygon(xy);
}

// The minimum of the two distances is the union; its box covers both.
Shape unite(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[da, db](float x, float y) { return std::min(da(x, y), db(x, y)); },
            std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
            std::max(a.y1, b.y1)};
}

// The maximum of the two distances is the overlap. Its box is the overlap of the boxes, which can
// be empty.
Shape intersect(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[da, db](float x, float y) { return std::max(da(x, y), db(x, y)); },
            std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
            std::min(a.y1, b.y1)};
}

// Cutting b away can only shrink a, so a's box still bounds the result.
Shape subtract(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[da, db](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.x0, a.y0,
            a.x1, a.y1};
}

// Shifting every distance by `by` moves the rim outward, so the box grows by the same amount.
Shape grow(const Shape& a, float by) {
    auto da = a.d;
    return {[da, by](float x, float y) { return da(x, y) - by; }, a.x0 - by, a.y0 - by,
            a.x1 + by, a.y1 + by};
}

// The shape is sampled at the point moved back, which places it moved forward.
Shape moved(const Shape& a, float dx, float dy) {
    auto da = a.d;
    return {[da, dx, dy](float x, float y) { return da(x - dx, y - dy); }, a.x0 + dx,
            a.y0 + dy, a.x1 + dx, a.y1 + dy};
}

// Walks the pixels a shape may touch and hands each its coverage.
template <typename Plot>
static void coverShape(Canvas& c, const Shape& s, Plot plot) {
    // A one-pixel margin covers the soft edge beyond the box; the range is clamped to the canvas.
    int xa = std::max(0, (int)std::floor(s.x0) - 1), xb = std::min(c.w - 1, (int)std::ceil(s.x1) + 1);
    int ya = std::max(0, (int)std::floor(s.y0) - 1), yb = std::min(c.h - 1, (int)std::ceil(s.y1) + 1);
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            // Samples at the pixel centre. d = 0 gives coverage 0.5, d <= -0.5 gives full
            // coverage, and d >= 0.5 gives none.
            float a = std::clamp(0.5f - s.d(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            if (a > 0) plot(x, y, a);
        }
}

void fill(Canvas& c, const Shape& s, Rgb col) {
    coverShape(c, s, [&](int x, int y, float a) { plotCoverage(c, x, y, col, a); });
}

// The grown shape is filled with the rim colour first. Filling the shape over it leaves only a
// ring of width `outline`.
void fillOutlined(Canvas& c, const Shape& s, Rgb col, Rgb rim, float outline) {
    fill(c, grow(s, outline), rim);
    fill(c, s, col);
}

void fillGradient(Canvas& c, const Shape& s, Rgb top, Rgb bottom, float y0, float y1) {
    coverShape(c, s, [&](int x, int y, float a) {
        // t is not clamped here because mixRgb clamps it. If y1 <= y0, the whole shape takes the
        // top colour.
        float t = y1 > y0 ? (y + 0.5f - y0) / (y1 - y0) : 0;
        plotCoverage(c, x, y, mixRgb(top, bottom, t), a);
    });
}

// ---- Whole-canvas operations ---------------------------------------------------

void fillRect(Canvas& c, int x, int y, int w, int h, Rgb col) {
    // The loop bounds are clipped to the canvas, so negative or oversized rectangles are allowed.
    for (int j = std::max(0, y); j < std::min(c.h, y + h); j++)
        for (int i = std::max(0, x); i < std::min(c.w, x + w); i++) setPixel(c, i, j, col);
}

void verticalGradient(Canvas& c, int x, int y, int w, int h, Rgb top, Rgb bottom) {
    // Dividing by h - 1 puts the top colour exactly on the first row and the bottom colour on the
    // last. A single row gets the top colour.
    for (int j = 0; j < h; j++) fillRect(c, x, y + j, w, 1, mixRgb(top, bottom, h > 1 ? j / (h - 1.0f) : 0));
}

// Marks rim pixels first and paints them afterwards. Painting during the scan would let new rim
// pixels count as opaque neighbours and thicken the rim. Only the four direct neighbours count.
void outlineOpaque(Canvas& c, Rgb col) {
    std::vector<uint8_t> rim(c.px.size(), 0);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            if (isOpaque(c, x, y)) continue;
            if (isOpaque(c, x - 1, y) || isOpaque(c, x + 1, y) || isOpaque(c, x, y - 1) ||
                isOpaque(c, x, y + 1))
                rim[y * c.w + x] = 1;
        }
    for (int i = 0; i < (int)rim.size(); i++)
        if (rim[i]) setPixel(c, i % c.w, i / c.w, col);
}

void ditherFade(Canvas& c, float keep) {
    // The 4x4 thresholds run 0..15. A pixel is cleared when its threshold is at least keep * 16.
    // With keep 0.25 the thresholds 0..3 survive, 4 pixels of each 16. With keep 1 nothing is
    // cleared.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (bayer[y & 3][x & 3] >= keep * 16.0f) clearPixel(c, x, y);
}

void blitClipped(Canvas& dst, const Canvas& src, int dx, int dy, int cx, int cy, int cw, int ch) {
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            int tx = dx + x, ty = dy + y;
            // The clip box is in dst coordinates. setPixel clips again to the canvas itself.
            if (tx < cx || ty < cy || tx >= cx + cw || ty >= cy + ch) continue;
            // Transparent source pixels leave the destination as it was.
            if (isOpaque(src, x, y)) setPixel(dst, tx, ty, pixelRgb(src, x, y));
        }
}

void blit(Canvas& dst, const Canvas& src, int dx, int dy) {
    blitClipped(dst, src, dx, dy, 0, 0, dst.w, dst.h);
}

Canvas mirrorX(const Canvas& src) {
    Canvas m = makeCanvas(src.w, src.h);
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) m.px[y * src.w + (src.w - 1 - x)] = src.px[y * src.w + x];
    return m;
}

Canvas scaleUp(const Canvas& src, int factor) {
    Canvas m = makeCanvas(src.w * factor, src.h * factor);
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) m.px[y * m.w + x] = src.px[(y / factor) * src.w + x / factor];
    return m;
}

Canvas crop(const Canvas& src, int x, int y, int w, int h) {
    Canvas m = makeCanvas(w, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (x + i >= 0 && y + j >= 0 && x + i < src.w && y + j < src.h)
                m.px[j * w + i] = src.px[(y + j) * src.w + x + i];
    return m;
}

uint32_t ArtRandom::next() {
    // xorshift32: fixed seeds give the same speckles on every machine.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Keeps the low 24 bits, which a float holds exactly, so the result lies in [0, 1) and never
// reaches 1.
float ArtRandom::unit() { return (next() & 0xFFFFFF) / (float)0x1000000; }
