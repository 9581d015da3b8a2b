// art_items.cpp -- the things of a level: gold bag, exit door, trampoline,
// bomb and explosion, the bonuses, the two ornaments and the rising +/- signs
// of the marks. Each painter draws one frame in a canvas of the sprite's size.
#include <algorithm>
#include <cmath>

#include "art_paint.h"

namespace {

// Fills the shape and outlines it in ink, 1 pixel wide unless rim says otherwise.
void part(Canvas& c, const Shape& s, Rgb col, float rim = 1.0f) { fillOutlined(c, s, col, pal::ink, rim); }

// A cut gem: a flat top from -0.28s to +0.28s, widest at y - 0.2s, pointed at y + 0.65s. With s =
// 10 at (16, 16), it spans x 10.5..21.5 and y 10.5..22.5.
Shape gem(float x, float y, float s) {
    return polygon({x - 0.55f * s, y - 0.2f * s, x - 0.28f * s, y - 0.55f * s, x + 0.28f * s, y - 0.55f * s,
                    x + 0.55f * s, y - 0.2f * s, x, y + 0.65f * s});
}

// The lower triangle is darkened and a small triangle near the top left is lightened over the
// outlined body.
void drawGem(Canvas& c, float x, float y, float s) {
    const Rgb body = {236, 62, 170};
    part(c, gem(x, y, s), body);
    fill(c, polygon({x - 0.55f * s, y - 0.2f * s, x + 0.55f * s, y - 0.2f * s, x, y + 0.65f * s}),
         shadeRgb(body, -0.15f));
    fill(c, polygon({x - 0.28f * s, y - 0.5f * s, x + 0.05f * s, y - 0.5f * s, x - 0.2f * s, y - 0.22f * s}),
         shadeRgb(body, 0.7f));
}

}  // namespace

// The glint band starts at gx = -6 + 5 * frame, so frame 0 puts it at the left edge and frame 6 at
// x = 24. Its polygon leans right, rising 20 pixels over 8.
void paintGoldBag(Canvas& c, int frame) {
    Shape sack = unite(ellipse(16, 21.5f, 11.0f, 8.8f),
                       polygon({10.5f, 15, 13.5f, 10.5f, 18.5f, 10.5f, 21.5f, 15}));
    Shape top = polygon({11.5f, 4.5f, 16, 7.5f, 20.5f, 4.5f, 19.5f, 10.0f, 12.5f, 10.0f});
    // The top is painted before the sack so the sack covers its lower edge.
    part(c, top, pal::gold);
    part(c, sack, pal::gold);
    fill(c, intersect(sack, moved(sack, -3.5f, -2.5f)), pal::gold);
    // The sack minus a copy shifted up-left leaves a crescent at the lower right, which is shaded.
    fill(c, subtract(sack, moved(sack, -2.0f, -1.5f)), shadeRgb(pal::gold, -0.25f));  // shade, lower right
    part(c, capsule(12.5f, 10.5f, 19.5f, 10.5f, 1.3f), {200, 60, 40});                 // tie
    part(c, circle(16, 22, 4.6f), {255, 230, 110});                                      // coin stamp
    fill(c, box(15, 19.5f, 17, 24.5f, 0.8f), shadeRgb(pal::gold, -0.3f));
    // A glint sweeps across the bag, then a twinkle at its shoulder.
    float gx = -6 + frame * 5.0f;
    // Shrinking the sack by 1.5 keeps the glint inside the outline.
    fill(c, intersect(grow(sack, -1.5f), polygon({gx, 30, gx + 3, 30, gx + 11, 10, gx + 8, 10})),
         shadeRgb(pal::gold, 0.65f));
    // Sparkles on frames 5 and 6, larger on 6.
    if (frame >= 5) drawSparkle(c, 23.5f, 13.5f, frame == 6 ? 4.5f : 3.0f, pal::white);
}

void paintExitDoor(Canvas& c, int frame) {
    Shape arch = unite(box(4, 12, 28, 32), circle(16, 12, 12));
    Shape hole = unite(box(8, 12, 24, 31), circle(16, 12, 8));
    part(c, arch, {170, 150, 190});
    for (int i = 0; i < 5; i++) {  // stones round the arch
        // Five stones, from -1.3 to 1.3 radians in steps of 0.65; sin goes across and cos goes up,
        // so angle 0 is straight above the centre.
        float a = -1.3f + i * 0.65f;
        fill(c, capsule(16 + std::sin(a) * 9.6f, 12 - std::cos(a) * 9.6f, 16 + std::sin(a) * 11.0f,
                        12 - std::cos(a) * 11.0f, 0.5f), shadeRgb({170, 150, 190}, -0.3f));
    }
    // open runs from 0 at frame 0 (shut) to 1 at frame 6.
    float open = frame / 6.0f;
    // Warm light behind the door, brighter as it opens.
    fillGradient(c, grow(hole, 0.5f), {255, 250, 200}, mixRgb({255, 200, 60}, {255, 240, 150}, open), 4, 31);
    fill(c, hole, pal::ink);
    fillGradient(c, grow(hole, -1.0f), {255, 250, 210}, {255, 200, 70}, 4, 31);
    // The panel width goes from 17 at frame 0 through 9.5 at frame 3 to 2 at frame 6.
    float w = 15.0f * (1 - open) + 2.0f;  // the door swings inwards on its left hinge
    Shape panel = intersect(grow(hole, -1.0f), box(9, 0, 9 + w, 32));
    part(c, panel, {176, 98, 44});
    // Plank lines, knob and window appear only while w > 6, which holds for frames 0 to 4 (w = 7
    // at frame 4, 4.5 at frame 5).
    for (int i = 1; i < 3; i++)
        if (w > 6) fill(c, intersect(panel, box(9 + w * i / 3.0f - 0.5f, 0, 9 + w * i / 3.0f + 0.5f, 32)), {130, 70, 30});
    if (w > 6) {
        part(c, circle(9 + w - 3.0f, 21, 1.5f), pal::gold);
        part(c, circle(9 + w / 2, 11, 2.6f), {255, 240, 150});  // round window
    }
    // frame - 2 sparkles: one at frame 3, four at frame 6.
    if (frame >= 3)
        for (int i = 0; i < frame - 2; i++)
            drawSparkle(c, 14 + 7 * std::sin(i * 2.1f + frame), 9 + 3.5f * i, 1.8f + 0.3f * i, pal::white);
    // Painted last, so it covers the foot of the arch, the light and the panel.
    part(c, box(3, 29, 29, 32), {140, 120, 160});  // doorstep
}

void paintTrampoline(Canvas& c, int frame) {
    static const float kDip[7] = {0, 3.5f, 5.0f, -3.0f, -1.5f, 1.0f, 0};
    // frame must be 0..6. A positive dip moves the pad down: y is 24 at frame 2 and 16 at frame 3.
    float y = 19 + kDip[frame];
    // base and feet
    part(c, box(3, 27.5f, 29, 31.5f, 1.5f), {90, 90, 110});
    // springs between pad and base: zig-zags squeezed or stretched
    for (int sx = 7; sx <= 25; sx += 9) {
        // Each of the three springs (x = 7, 16, 25) runs from just under the pad to the base, so
        // it squeezes or stretches with y.
        float top = y + 2, bot = 27.5f;
        int n = 4;
        for (int i = 0; i < n; i++) {
            float y0 = top + (bot - top) * i / n, y1 = top + (bot - top) * (i + 1) / n;
            // i % 2 flips the slant of each segment, making the zig-zag.
            Shape seg = capsule(sx - 2.5f + 5.0f * (i % 2), y0, sx + 2.5f - 5.0f * (i % 2), y1, 0.8f);
            fillOutlined(c, seg, {220, 220, 230}, pal::ink, 0.8f);
        }
    }
    // The pad is painted after the springs so it hides their top ends.
    Shape pad = box(2, y - 3.5f, 30, y + 2.5f, 3.0f);
    part(c, pad, {230, 50, 60});
    // Four yellow stripes, clipped to the pad.
    for (int i = 0; i < 4; i++) fill(c, intersect(pad, box(5.0f + i * 7, y - 4, 8.5f + i * 7, y + 3)), {255, 220, 60});
    fill(c, intersect(pad, box(0, y - 4, 32, y - 2.2f)), {255, 140, 140});
}

void paintLitBomb(Canvas& c, int frame) {
    // From frame 20, the even frames (20, 22, 24) flash the body red.
    const Rgb body = frame >= 20 && frame % 2 == 0 ? Rgb{220, 40, 40} : Rgb{46, 48, 74};
    part(c, circle(16, 20.5f, 9.8f), body, 1.2f);
    fill(c, ellipse(12.5f, 16.5f, 3.0f, 2.2f), shadeRgb(body, 0.45f));
    fill(c, circle(11.5f, 15.8f, 1.0f), pal::white);
    part(c, box(13, 8.5f, 19, 12.5f, 1.0f), {150, 150, 165});
    // The fuse burns down over the 25 frames; its spark flickers at the tip.
    float left = 1.0f - frame / 24.0f;
    // Maps t in 0..1 to a point on the fuse, starting at the top of the cap (16, 8.5) and rising
    // to the right with a sine wiggle.
    auto at = [](float t, float& x, float& y) {
        x = 16 + 7.5f * t + 1.5f * std::sin(t * 5);
        y = 8.5f - 7.0f * t;
    };
    float px, py;
    at(0, px, py);
    // Frame 0 draws 12 segments, frame 12 draws 6, and frame 23 gives (int)0.5 = 0, so the spark
    // sits on the cap.
    int steps = (int)(left * 12);
    for (int i = 1; i <= steps; i++) {
        float x, y;
        at(left * i / steps, x, y);
        fillOutlined(c, capsule(px, py, x, y, 0.9f), {230, 210, 170}, pal::ink, 0.8f);
        px = x;
        py = y;
    }
    // Every third frame the spark is larger; its colour alternates each frame.
    float r = (frame % 3 == 1) ? 4.2f : 3.0f;
    drawSparkle(c, px, py, r, frame % 2 ? Rgb{255, 240, 80} : Rgb{255, 150, 40});
}

// Frames 0..22: smoke from frame 4 on, fire up to frame 10.
void paintExplosion(Canvas& c, int frame) {
    float t = frame / 22.0f;
    // Smoke puffs drift outwards and up, shrink and thin out.
    if (frame >= 4) {
        // Smoke goes on its own canvas so ditherFade thins only the smoke, not the fire painted
        // after it.
        Canvas smoke = makeCanvas(c.w, c.h);
        // st runs from 0 at frame 4 to 1 at frame 22.
        float st = (frame - 4) / 18.0f;
        for (int i = 0; i < 6; i++) {
            // Six puffs, 1.047 radians apart, turned 0.4 off the axis.
            float a = i * 1.047f + 0.4f;
            float d = 5 + 8 * st;
            float r = 6.5f * (1 - st) + 1.2f;
            Rgb grey = mixRgb({110, 100, 110}, {210, 205, 210}, st);
            // The vertical spread is squashed by 0.8, and the whole ring rises by 5 * st.
            fillOutlined(smoke, circle(16 + std::cos(a) * d, 16 + std::sin(a) * d * 0.8f - 5 * st, r), grey,
                         mixRgb({70, 60, 70}, {170, 165, 170}, st), 0.8f);
        }
        // The amount passed goes from 11/12 at frame 12 down to 1/12 at frame 22.
        if (frame >= 12) ditherFade(smoke, 1.0f - (frame - 11) / 12.0f);
        blit(c, smoke, 0, 0);
    }
    // Fire: a big bright burst that shrinks and reddens.
    if (frame < 11) {
        float f = frame / 10.0f;
        // The outer radius shrinks from 15.5 to about 8.5 by frame 10, and the inner from 8 to 4.
        float ro = 15.5f * (1 - 0.45f * f), ri = 8 * (1 - 0.5f * f);
        // A nine-point star turns by 0.2 each frame while the inner seven-point star turns the
        // other way by 0.3.
        Shape outer = star(16, 16, ro, ro * 0.6f, 9, frame * 0.2f);
        part(c, outer, mixRgb({255, 150, 30}, {220, 50, 30}, f));
        fill(c, star(16, 16, ri * 1.3f, ri * 0.8f, 7, -frame * 0.3f), mixRgb({255, 240, 90}, {255, 150, 40}, f));
        // The white core shows on frames 0..5, radius 6.5 at frame 0 down to about 2.4 at frame 5.
        if (frame < 6) fill(c, circle(16, 16, 5.5f * (1 - f * 1.5f) + 1), {255, 255, 230});
    }
    (void)t;
}

// count must be 1..5; it picks row count - 1, whose first count entries hold x, y and gem size.
void paintPointsBonus(Canvas& c, int count) {
    static const float kSpots[5][5][3] = {
        {{16, 15.5f, 16}},
        {{9.5f, 15.5f, 11}, {22.5f, 15.5f, 11}},
        {{16, 9, 10}, {9.5f, 21, 10}, {22.5f, 21, 10}},
        {{9.5f, 9, 10}, {22.5f, 9, 10}, {9.5f, 22, 10}, {22.5f, 22, 10}},
        {{8.5f, 8, 9}, {23.5f, 8, 9}, {8.5f, 23, 9}, {23.5f, 23, 9}, {16, 15.5f, 9}},
    };
    // A soft bubble holds the gems together; it ends two rows above the
    // sprite's bottom, where the ring star's rectangle begins.
    part(c, circle(16, 14.5f, 13.0f), {255, 246, 210}, 1.0f);
    // The circle minus a copy shifted down-right leaves a thin highlight along the upper left.
    fill(c, subtract(circle(16, 14.5f, 12.0f), circle(17.5f, 16.0f, 11.5f)), pal::white);
    for (int i = 0; i < count; i++) {
        const float* spot = kSpots[count - 1][i];
        // Spots are pulled 0.88 of the way towards the bubble centre, with 15.5 moved to 14.5: the
        // spot (9.5, 15.5) lands at about (10.3, 14.5).
        drawGem(c, 16 + (spot[0] - 16) * 0.88f, 14.5f + (spot[1] - 15.5f) * 0.88f, spot[2] * 0.92f);
    }
}

void paintLifeBonus(Canvas& c) {
    Shape heart = unite(unite(circle(10.5f, 11.5f, 7.0f), circle(21.5f, 11.5f, 7.0f)),
                        polygon({4.0f, 14.0f, 28.0f, 14.0f, 16, 28.5f}));
    part(c, heart, {232, 40, 70}, 1.3f);
    fill(c, ellipse(9.5f, 9.5f, 2.8f, 2.0f), {255, 170, 190});
    drawSparkle(c, 25.5f, 4.5f, 3.5f, pal::white);
}

void paintTimeBonus(Canvas& c) {
    // Bells and feet go first so the clock face covers their inner ends.
    part(c, circle(8.5f, 7.5f, 4.0f), {250, 200, 40});   // bells
    part(c, circle(23.5f, 7.5f, 4.0f), {250, 200, 40});
    part(c, capsule(9, 28, 7, 30.5f, 1.2f), {90, 90, 110});  // feet
    part(c, capsule(23, 28, 25, 30.5f, 1.2f), {90, 90, 110});
    part(c, circle(16, 18, 11.5f), {230, 60, 60}, 1.2f);
    part(c, circle(16, 18, 8.8f), pal::white);
    // i = 0, 3, 6, 9 at 0.5236 radians each places marks at 12, 3, 6 and 9 o'clock, radius 7.
    for (int i = 0; i < 12; i += 3)
        fill(c, circle(16 + 7.0f * std::sin(i * 0.5236f), 18 - 7.0f * std::cos(i * 0.5236f), 0.9f), pal::ink);
    // One hand points straight up and the other towards 3 o'clock.
    fill(c, capsule(16, 18, 16, 12.0f, 1.0f), pal::ink);
    fill(c, capsule(16, 18, 20.5f, 18.5f, 1.0f), pal::ink);
    fill(c, circle(16, 18, 1.4f), pal::shirt);
}

void paintDecorBob(Canvas& c) {  // a balloon on its string
    // The string is drawn first so the knot and the balloon cover its top.
    fill(c, capsule(16, 23, 14.5f, 27.0f, 0.5f), pal::ink);
    fill(c, capsule(14.5f, 27.0f, 16.5f, 31.0f, 0.5f), pal::ink);
    part(c, polygon({14.2f, 24.5f, 17.8f, 24.5f, 16, 21.5f}), {236, 70, 90});
    part(c, ellipse(16, 12.5f, 9.5f, 11.0f), {236, 70, 90}, 1.2f);
    fill(c, ellipse(12.5f, 8.5f, 2.5f, 3.5f), {255, 190, 200});
}

void paintDecorSway(Canvas& c) {  // a kite with a tail of bows
    for (int i = 0; i < 3; i++) {
        // Bows alternate from side to side down the tail; each bow is a crossed four-point
        // polygon.
        float y = 22 + i * 3.5f, x = 12.5f + (i % 2 ? -2.0f : 2.0f);
        fill(c, capsule(12.5f + (i % 2 ? 2.0f : -2.0f) * 0.5f, y - 3.5f, x, y, 0.5f), pal::ink);
        part(c, polygon({x - 3, y - 1.5f, x + 3, y + 1.5f, x + 3, y - 1.5f, x - 3, y + 1.5f}), i % 2 ? Rgb{80, 200, 120} : Rgb{255, 200, 40});
    }
    Shape kite = polygon({12.5f, 1.5f, 23, 9.5f, 12.5f, 20.5f, 2, 9.5f});
    part(c, kite, {255, 200, 40}, 1.2f);
    // Colours two opposite quarters, top right and bottom left.
    fill(c, intersect(kite, polygon({12.5f, 0, 25, 9.5f, 12.5f, 9.5f})), {80, 200, 120});
    fill(c, intersect(kite, polygon({12.5f, 21, 0, 9.5f, 12.5f, 9.5f})), {80, 200, 120});
    fill(c, capsule(12.5f, 2.5f, 12.5f, 19.5f, 0.5f), pal::ink);
    fill(c, capsule(3, 9.5f, 22, 9.5f, 0.5f), pal::ink);
}

void paintMarkSign(Canvas& c, bool plus, int frame) {
    static const float kScale[11] = {0.5f, 0.8f, 1.05f, 1.12f, 1.0f, 1.0f, 1.0f, 0.97f, 0.94f, 0.9f, 0.86f};
    // frame must be 0..10. The scale pops from 0.5 up past 1.12 and then shrinks, while cy rises
    // 0.45 a frame, from 13 to 8.5.
    float s = kScale[frame], cy = 13.0f - frame * 0.45f;
    Rgb col = plus ? pal::good : pal::bad;
    Shape bar = box(12 - 9 * s, cy - 3 * s, 12 + 9 * s, cy + 3 * s, 1.5f * s);
    // The minus sign is the bar alone.
    Shape sign = plus ? unite(bar, box(12 - 3 * s, cy - 9 * s, 12 + 3 * s, cy + 9 * s, 1.5f * s)) : bar;
    part(c, sign, col, 1.4f);
    // Lightens the upper part of the sign, inside its outline.
    fill(c, intersect(grow(sign, -1.2f), box(0, cy - 9 * s, 24, cy - 1.0f * s)), shadeRgb(col, 0.35f));
    // The amount passed is 0.85 at frame 7 and 0.40 at frame 10.
    if (frame >= 7) ditherFade(c, 1.0f - (frame - 6) * 0.15f);  // fades as it rises
}
