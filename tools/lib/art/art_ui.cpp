// art_ui.cpp -- interface pieces of the sprite sheet: the ring star, the
// pause sign, the good and bad mark icons, the status strip, both digit
// sets, the four title buttons (normal and lit) and the hand pointer.
#include <cmath>

#include "art_font.h"
#include "art_paint.h"

namespace {
void part(Canvas& c, const Shape& s, Rgb col, float rim = 1.0f) { fillOutlined(c, s, col, pal::ink, rim); }

const Rgb kStripTop = {122, 92, 170}, kStripBottom = {84, 60, 128}, kWell = {52, 36, 84};
}  // namespace

void paintStar(Canvas& c) {
    Shape s = star(16, 17, 14.5f, 6.6f, 5);
    part(c, s, {255, 214, 40}, 1.3f);
    fill(c, intersect(grow(s, -2.0f), box(0, 0, 32, 15)), {255, 240, 140});
    fill(c, circle(12.5f, 13.0f, 1.4f), pal::white);
}

void paintPauseSign(Canvas& c) {
    Shape plate = box(2, 2, 70, 67, 14);
    part(c, plate, {255, 170, 40}, 2.0f);
    fill(c, subtract(grow(plate, -3), moved(plate, 0, 4)), {255, 214, 120});
    for (float x : {22.0f, 41.0f}) part(c, box(x, 16, x + 10, 53, 3), pal::white, 2.0f);
}

// A little film camera with two reels and a red light: "the game is
// playing by itself". 40 x 22, for the status bar.
void paintDemoSign(Canvas& c) {
    const Rgb body = {70, 80, 110}, reel = {200, 206, 220}, lens = {110, 190, 240};
    for (float x : {9.0f, 20.0f}) {
        part(c, circle(x, 6, 5.0f), reel, 1.2f);
        fill(c, circle(x, 6, 1.6f), body);
    }
    part(c, box(2.5f, 10, 27, 20.5f, 2.5f), body, 1.2f);
    fill(c, box(4.5f, 11.5f, 25, 13.0f, 1), shadeRgb(body, 0.35f));
    part(c, polygon({27, 15.2f, 37.5f, 10.5f, 37.5f, 20.5f}), lens, 1.2f);
    part(c, circle(8, 16.5f, 2.3f), pal::bad, 0.8f);
}

// The music switched off: a white note, crossed out in red.
void paintMusicOffSign(Canvas& c) {
    const Rgb note = {240, 240, 250};
    part(c, ellipse(9, 16.5f, 4.6f, 3.4f), note, 1.1f);
    part(c, ellipse(19, 14.5f, 4.6f, 3.4f), note, 1.1f);
    part(c, box(12.4f, 3, 14.2f, 16.5f), note, 0.8f);
    part(c, box(22.4f, 1.5f, 24.2f, 14.5f), note, 0.8f);
    part(c, polygon({12.4f, 3, 24.2f, 1.0f, 24.2f, 5.0f, 12.4f, 7}), note, 0.8f);
    part(c, capsule(4, 2.5f, 24, 19.5f, 1.8f), pal::bad, 0.9f);
}

// Rewind: two fat arrows pointing back, sky blue, on the status bar's
// purple. 44 x 22.
void paintRewindSign(Canvas& c) {
    const Rgb arrow = {120, 206, 255};
    for (float x : {2.5f, 20.5f}) {
        Shape a = polygon({x, 11, x + 19, 2, x + 19, 20});
        part(c, a, arrow, 1.3f);
        fill(c, intersect(grow(a, -2.0f), box(0, 0, 44, 9)), {200, 236, 255});
    }
}

void paintMarkIcon(Canvas& c, bool good) {
    if (good) {  // round, green, a white tick: "well done"
        part(c, circle(15, 15, 13.2f), pal::good, 1.3f);
        fill(c, subtract(circle(15, 15, 11.5f), circle(16.5f, 16.5f, 11.5f)), shadeRgb(pal::good, 0.45f));
        Shape tick = unite(capsule(8.5f, 15.5f, 13, 20.5f, 2.0f), capsule(13, 20.5f, 22, 9.5f, 2.0f));
        part(c, tick, pal::white, 1.0f);
    } else {  // square-cornered, red, a white cross: "ouch"
        Shape plate = box(2, 2, 28, 28, 0.5f);
        part(c, plate, pal::bad, 1.3f);
        fill(c, box(3.5f, 3.5f, 26.5f, 6.5f), shadeRgb(pal::bad, 0.35f));
        Shape cross = unite(capsule(9, 9, 21, 21, 2.2f), capsule(21, 9, 9, 21, 2.2f));
        part(c, cross, pal::white, 1.0f);
    }
}

void paintStatusStrip(Canvas& c) {
    verticalGradient(c, 0, 0, c.w, c.h, kStripTop, kStripBottom);
    fillRect(c, 0, 0, c.w, 1, shadeRgb(kStripTop, 0.45f));
    fillRect(c, 0, c.h - 1, c.w, 1, pal::ink);
    for (int x = 14; x < 86; x += 12) fill(c, circle(x, 12, 2.5f), shadeRgb(kStripTop, 0.25f));  // cheerful dots
    // Wells behind the numbers and the marks keep the digits easy to read.
    fill(c, box(123, 1.5f, 174, 22.5f, 4), kWell);  // level number, 2 digits from x 130
    fill(c, box(263, 1.5f, 328, 22.5f, 4), kWell);  // time, 3 digits from x 270
    fill(c, box(455, 1.5f, 796, 22.5f, 4), kWell);  // the marks from x 460
    // A little flag before the level number...
    part(c, capsule(101, 4, 101, 20, 1.0f), {230, 230, 230});
    part(c, polygon({102, 4, 116, 7.5f, 102, 12}), {90, 220, 90});
    // ...and a little clock before the time.
    part(c, circle(244, 12, 8.5f), {230, 60, 60});
    part(c, circle(244, 12, 6.3f), pal::white);
    fill(c, capsule(244, 12, 244, 7.5f, 0.8f), pal::ink);
    fill(c, capsule(244, 12, 247.5f, 12, 0.8f), pal::ink);
}

void paintDigit(Canvas& c, int digit, int inkWidth, bool big) {
    float rim = big ? 2.5f : 1.3f, r = big ? 3.2f : 1.5f;
    float height = c.h - (big ? 1.0f : 0.6f);
    float sy = (height - 2 * r - 2 * rim) / 6, sx = (inkWidth - 2 * r - 2 * rim) / 4;
    float x = (c.w - inkWidth) / 2.0f + rim + r, y = (c.h - height) / 2 + rim + r;
    Shape g = glyphShape((char)('0' + digit), x, y, sx, sy, r);
    fill(c, grow(g, rim), pal::ink);
    if (big) {
        fillGradient(c, g, {255, 236, 90}, {255, 150, 30}, y, y + 6 * sy);
        fill(c, subtract(grow(g, -r * 0.35f), moved(g, 0, r * 0.8f)), {255, 252, 210});
    } else {
        fill(c, g, pal::white);
    }
}

// Buttons: 0 previous, 1 next, 2 Play, 3 Exit. The lit one is brighter and
// has a golden glow in the margin the normal one leaves empty.
void paintButton(Canvas& c, int button, bool lit) {
    static const Rgb kBase[4] = {{70, 150, 230}, {70, 150, 230}, {60, 190, 80}, {225, 80, 70}};
    float m = 4.5f, W = c.w, H = c.h;
    Shape plate = box(m, m, W - m, H - m, 12);
    if (lit) {
        fill(c, box(0.5f, 0.5f, W - 0.5f, H - 0.5f, 15), {255, 236, 120});
        fill(c, box(2.0f, 2.0f, W - 2.0f, H - 2.0f, 14), {255, 250, 200});
    }
    Rgb base = lit ? shadeRgb(kBase[button], 0.3f) : kBase[button];
    part(c, plate, base, 1.8f);
    fill(c, subtract(grow(plate, -2.5f), moved(plate, 0, H * 0.3f)), shadeRgb(base, 0.4f));  // gloss
    fill(c, intersect(grow(plate, -2.0f), box(0, H * 0.72f, W, H)), shadeRgb(base, -0.15f));
    float cx = W / 2, cy = H / 2;
    Shape icon;
    if (button == 0)
        icon = unite(polygon({cx - 15, cy, cx - 1, cy - 13, cx - 1, cy + 13}), box(cx - 3, cy - 5, cx + 14, cy + 5, 2));
    else if (button == 1)
        icon = unite(polygon({cx + 15, cy, cx + 1, cy - 13, cx + 1, cy + 13}), box(cx - 14, cy - 5, cx + 3, cy + 5, 2));
    else if (button == 2)
        icon = polygon({cx - 11, cy - 15, cx + 16, cy, cx - 11, cy + 15});
    if (button < 3) {
        part(c, icon, lit ? Rgb{255, 255, 210} : pal::white, 2.0f);
        return;
    }
    // Exit: an open door with a figure-free arrow stepping out of it.
    Shape frame = box(cx - 30, cy - 24, cx - 2, cy + 25, 2);
    part(c, frame, {110, 70, 40}, 1.8f);
    fill(c, box(cx - 26, cy - 20, cx - 6, cy + 25), {255, 236, 150});
    part(c, polygon({cx - 26, cy - 20, cx - 14, cy - 15, cx - 14, cy + 29, cx - 26, cy + 25}), {190, 110, 50}, 1.5f);
    fill(c, circle(cx - 16.5f, cy + 6, 1.6f), pal::gold);
    Shape arrow = unite(box(cx - 4, cy - 5, cx + 18, cy + 5, 2), polygon({cx + 14, cy - 15, cx + 32, cy, cx + 14, cy + 15}));
    part(c, arrow, lit ? Rgb{255, 255, 210} : pal::white, 2.0f);
}

// A white-gloved hand whose fingertip is the top-left corner: the game puts
// the sprite's corner where the mouse is. Designed upright (fingertip at the
// origin, hand below it), then tilted so the finger points up and left.
void paintHandPointer(Canvas& c) {
    const Rgb glove = {252, 252, 250}, shade = {196, 198, 214}, cuffCol = {255, 206, 60};
    const float k = 1.12f, cs = 0.883f, sn = -0.469f, ox = 4.6f, oy = 6.2f;
    auto px = [&](float x, float y) { return ox + k * (x * cs - (y - 4) * sn); };
    auto py = [&](float x, float y) { return oy + k * (x * sn + (y - 4) * cs); };
    auto cap = [&](float ax, float ay, float bx, float by, float r) {
        return capsule(px(ax, ay), py(ax, ay), px(bx, by), py(bx, by), r * k);
    };
    auto quad = [&](float x0, float y0, float x1, float y1, float round) {
        x0 += round; y0 += round; x1 -= round; y1 -= round;
        return grow(polygon({px(x0, y0), py(x0, y0), px(x1, y0), py(x1, y0), px(x1, y1), py(x1, y1),
                             px(x0, y1), py(x0, y1)}), round * k);
    };
    part(c, quad(-3.5f, 28.5f, 13.5f, 35.5f, 2), cuffCol, 1.5f);
    part(c, quad(-4.5f, 13, 13.5f, 30, 5), glove, 1.5f);
    for (int i = 0; i < 3; i++) part(c, cap(4, 16.5f + i * 4.3f, 11.5f, 16.5f + i * 4.3f, 2.3f), glove, 1.2f);
    part(c, cap(-4.5f, 23, -8, 16.5f, 2.5f), glove, 1.4f);
    part(c, cap(0, 4, 0, 17, 3.4f), glove, 1.5f);
    fill(c, cap(-1.2f, 8, -1.2f, 14, 0.6f), shade);
    fill(c, cap(-2, 26.5f, 6, 26.5f, 0.6f), shade);
}
