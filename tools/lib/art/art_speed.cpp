// art_speed.cpp -- the gentle speeds as animals a child knows: a snail
// (slowest), a tortoise and a hare (as fast as the game goes), each facing
// right as if on its way; the ring round the speed chosen; and the faint
// outline of the cell a bomb dropped now would dig.
//
// Each animal is drawn in a 48 x 36 design box, scaled to fit the canvas
// and centred in it, so the title's big pictures and the status bar's small
// ones are the same drawing.
#include <algorithm>

#include "ground/sprite_layout.h"
#include "art_paint.h"

namespace {

// The design box's coordinates on the canvas.
struct Fit {
    float s, ox, oy;
    float x(float v) const { return ox + v * s; }
    float y(float v) const { return oy + v * s; }
    float r(float v) const { return v * s; }
};

Fit fitTo(const Canvas& c) {
    float s = std::min(c.w / 48.0f, c.h / 36.0f);
    return {s, (c.w - 48 * s) / 2, (c.h - 36 * s) / 2};
}

float rimFor(const Fit& f) { return f.s < 0.8f ? 0.8f : 1.3f; }

void part(Canvas& c, const Fit& f, const Shape& s, Rgb col) { fillOutlined(c, s, col, pal::ink, rimFor(f)); }

void paintSnail(Canvas& c) {
    Fit f = fitTo(c);
    const Rgb body = {214, 214, 120}, shell = {236, 150, 60};
    part(c, f, capsule(f.x(5), f.y(30), f.x(40), f.y(30), f.r(4.5f)), body);
    for (float ex : {39.0f, 44.0f}) {
        part(c, f, capsule(f.x(40), f.y(27), f.x(ex), f.y(13), f.r(1.3f)), body);
        fill(c, circle(f.x(ex), f.y(12.5f), f.r(2.4f)), pal::ink);
    }
    part(c, f, circle(f.x(40), f.y(26.5f), f.r(5.5f)), body);
    fill(c, circle(f.x(42.5f), f.y(28), f.r(1.0f)), pal::ink);  // a smile
    part(c, f, circle(f.x(20), f.y(18), f.r(13)), shell);
    fill(c, subtract(circle(f.x(20), f.y(18), f.r(9.5f)), circle(f.x(21.5f), f.y(17), f.r(7))), shadeRgb(shell, -0.35f));
    fill(c, subtract(circle(f.x(21.5f), f.y(17), f.r(5.0f)), circle(f.x(22.5f), f.y(16.5f), f.r(2.6f))),
         shadeRgb(shell, -0.35f));
    fill(c, circle(f.x(14), f.y(10), f.r(2.2f)), shadeRgb(shell, 0.5f));
}

void paintTortoise(Canvas& c) {
    Fit f = fitTo(c);
    const Rgb skin = {168, 204, 96}, shell = {60, 150, 80};
    for (float lx : {11.0f, 31.0f}) part(c, f, box(f.x(lx), f.y(24), f.x(lx + 6), f.y(34), f.r(2)), skin);
    part(c, f, capsule(f.x(34), f.y(26), f.x(41), f.y(21), f.r(3.5f)), skin);  // the neck
    part(c, f, circle(f.x(41.5f), f.y(19.5f), f.r(5.5f)), skin);
    fill(c, circle(f.x(43.5f), f.y(18), f.r(1.4f)), pal::ink);
    part(c, f, polygon({f.x(3), f.y(27), f.x(0.5f), f.y(30), f.x(7), f.y(28)}), skin);  // the tail
    Shape dome = intersect(ellipse(f.x(21), f.y(27), f.r(18), f.r(20)), box(f.x(0), f.y(0), f.x(48), f.y(27)));
    part(c, f, dome, shell);
    fill(c, box(f.x(3.5f), f.y(25), f.x(38.5f), f.y(28.5f), f.r(1)), shadeRgb(shell, -0.3f));
    for (float px : {13.0f, 21.0f, 29.0f}) fill(c, circle(f.x(px), f.y(18), f.r(3.2f)), shadeRgb(shell, 0.35f));
    fill(c, circle(f.x(17), f.y(11), f.r(2.8f)), shadeRgb(shell, 0.35f));
    fill(c, circle(f.x(25), f.y(11), f.r(2.8f)), shadeRgb(shell, 0.35f));
}

void paintHare(Canvas& c) {
    Fit f = fitTo(c);
    const Rgb fur = {206, 164, 112}, light = {250, 240, 226}, ear = {246, 170, 170};
    part(c, f, capsule(f.x(12), f.y(27), f.x(3), f.y(33), f.r(3.2f)), fur);   // the back leg, stretched out
    part(c, f, capsule(f.x(31), f.y(27), f.x(43), f.y(32), f.r(2.6f)), fur);  // the front leg, reaching
    part(c, f, ellipse(f.x(21), f.y(22), f.r(14), f.r(8.5f)), fur);
    fill(c, ellipse(f.x(23), f.y(26), f.r(9), f.r(3.5f)), light);
    part(c, f, circle(f.x(7.5f), f.y(18), f.r(3.5f)), light);  // the tail
    for (float tx : {28.0f, 34.0f}) {
        Shape e = capsule(f.x(33), f.y(12), f.x(tx), f.y(2.5f), f.r(2.8f));
        part(c, f, e, fur);
        fill(c, grow(e, -f.r(1.4f)), ear);
    }
    part(c, f, circle(f.x(36), f.y(15), f.r(7)), fur);
    fill(c, circle(f.x(38.5f), f.y(13), f.r(1.6f)), pal::ink);
    fill(c, circle(f.x(42.5f), f.y(16.5f), f.r(1.3f)), ear);  // the nose
}

}  // namespace

void paintSpeedAnimal(Canvas& c, int speed) {
    switch (speed) {
    case 0: paintSnail(c); break;
    case 1: paintTortoise(c); break;
    default: paintHare(c); break;
    }
}

// A golden frame, 4 pixels wide with dark rims and rounded corners that
// stay inside that width (the sheet keeps it as four strips).
void paintSpeedRing(Canvas& c) {
    float w = (float)c.w, h = (float)c.h;
    Shape ring = subtract(box(0.5f, 0.5f, w - 0.5f, h - 0.5f, 4), box(4, 4, w - 4, h - 4, 1));
    fillOutlined(c, ring, {255, 214, 40}, pal::ink, 0.9f);
}

// Every other pixel of a two-pixel border in white, over a dark one: seen
// on every tile, and faint (half the border shows the tile through).
void paintBombAim(Canvas& c) {
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            int edge = std::min(std::min(x, y), std::min(c.w - 1 - x, c.h - 1 - y));
            if (edge > 1 || (x + y) % 2 != 0) continue;
            setPixel(c, x, y, edge == 0 ? pal::ink : pal::white);
        }
    // Corners drawn in full, so the cell reads as one box even on a busy tile.
    for (int k = 0; k < 6; k++)
        for (int t = 0; t < 2; t++) {
            int far = c.w - 1 - k, farT = c.w - 1 - t;
            for (auto [x, y] : {std::pair<int, int>{k, t}, {t, k}, {far, t}, {farT, k}, {k, c.h - 1 - t},
                                {t, c.h - 1 - k}, {far, c.h - 1 - t}, {farT, c.h - 1 - k}})
                setPixel(c, x, y, t == 0 ? pal::ink : pal::white);
        }
}

// The big picture: the animal on a round cream plate, a button to press.
void paintSpeedButton(Canvas& c, int speed) {
    fillOutlined(c, box(1, 1, c.w - 1.0f, c.h - 1.0f, 9), {255, 246, 222}, pal::ink, 1.3f);
    fill(c, box(3, c.h - 9.0f, c.w - 3.0f, c.h - 3.0f, 4), {236, 222, 190});
    Canvas animal = makeCanvas(c.w - 6, c.h - 6);
    paintSpeedAnimal(animal, speed);
    blit(c, animal, 3, 3);
}

void paintSpeedSprites(Canvas& sheet) {
    for (int i = 0; i < kSpeedCount; i++) {
        const SheetRect& big = kSpeedPictures[i];
        Canvas c = makeCanvas(big.w, big.h);
        paintSpeedButton(c, i);
        blitClipped(sheet, c, big.x, big.y, big.x, big.y, big.w, big.h);
        const SheetRect& small = kSpeedIcons[i];
        Canvas icon = makeCanvas(small.w, small.h);
        paintSpeedAnimal(icon, i);
        blitClipped(sheet, icon, small.x, small.y, small.x, small.y, small.w, small.h);
    }
    Canvas ring = makeCanvas(kSpeedRingSize, kSpeedRingSize);
    paintSpeedRing(ring);
    const int n = kSpeedRingSize, t = kSpeedRingWidth;
    struct Strip {
        SheetRect at;
        int x, y;
    } strips[] = {{kSpeedRingTop, 0, 0}, {kSpeedRingBottom, 0, n - t}, {kSpeedRingLeft, 0, t}, {kSpeedRingRight, n - t, t}};
    for (const Strip& s : strips) {
        Canvas piece = crop(ring, s.x, s.y, s.at.w, s.at.h);
        blitClipped(sheet, piece, s.at.x, s.at.y, s.at.x, s.at.y, s.at.w, s.at.h);
    }
    Canvas aim = makeCanvas(kBombAimMark.w, kBombAimMark.h);
    paintBombAim(aim);
    blitClipped(sheet, aim, kBombAimMark.x, kBombAimMark.y, kBombAimMark.x, kBombAimMark.y, kBombAimMark.w,
                kBombAimMark.h);
}
