// art_monsters.cpp -- the two monsters, drawn so a child tells them apart at
// a glance: the FastMonster is a small green scurrier with orange spikes,
// feelers and speed lines; the SlowMonster a big heavy purple lump with
// horns, stomping feet and a wide toothy mouth.
//
// Their rows: 0 walks right (and stands), 1 walks left, 2 goes down,
// 3 climbs up, 4 moves left on a rope, 5 right on a rope.
#include <cmath>

#include "art_paint.h"

namespace {

// The positive part: a foot or hand lifts only on one half of the cycle.
inline float pos(float v) { return v > 0 ? v : 0; }

const float kTau = 6.2831853f;

struct Pt {
    float x, y;
};

void part(Canvas& c, const Shape& s, Rgb col) { fillOutlined(c, s, col, pal::ink, 1.0f); }

void limb(Canvas& c, Pt a, Pt b, float r, Rgb col, float clawR) {
    part(c, capsule(a.x, a.y, b.x, b.y, r), col);
    part(c, circle(b.x, b.y, clawR), shadeRgb(col, -0.3f));
}

// One eye looking towards (lx, ly) (unit-ish offsets), with an angry brow.
void eye(Canvas& c, float x, float y, float r, float lx, float ly, float browTilt) {
    part(c, circle(x, y, r), pal::white);
    fill(c, circle(x + lx * r * 0.4f, y + ly * r * 0.4f, r * 0.5f), pal::ink);
    fill(c, capsule(x - r - 0.3f, y - r - 0.6f - browTilt, x + r + 0.3f, y - r - 0.6f + browTilt, 0.8f),
         pal::ink);
}

// ---- FastMonster ------------------------------------------------------------
const Rgb kSpike = {246, 150, 36};

void fastSpikes(Canvas& c, float cx, float cy, float facing) {
    for (int i = 0; i < 3; i++) {
        float a = -2.3f + i * 0.55f;  // along the back, behind the head
        float bx = cx + std::cos(a) * 7.5f * facing, by = cy + std::sin(a) * 6.0f;
        float tx = cx + std::cos(a) * 11.5f * facing, ty = cy + std::sin(a) * 10.0f;
        float nx = -std::sin(a) * 2.2f * facing, ny = std::cos(a) * 2.2f;
        part(c, polygon({bx - nx, by - ny, tx, ty, bx + nx, by + ny}), kSpike);
    }
}

// Side view, walking right.
void fastSide(Canvas& c, float ph) {
    float s2 = std::sin(ph * 2), c2 = std::cos(ph * 2);
    float cy = 22.0f - 0.8f * std::fabs(s2);
    float cx = 15.5f;
    {  // speed lines trailing behind
        for (int i = 0; i < 2; i++) {
            float len = 3.0f + 1.5f * std::fabs(std::sin(ph * 2 + i));
            fill(c, capsule(1.5f, 19.0f + i * 5, 1.5f + len, 19.0f + i * 5, 0.7f), {255, 255, 255});
        }
    }
    Rgb body = pal::fastGreen, dark = shadeRgb(body, -0.3f);
    // far legs, then body, then near legs
    limb(c, {13, 26}, {13 - 3.5f * s2, 30.2f - pos(c2) * 1.5f}, 1.1f, dark, 1.5f);
    limb(c, {18, 26}, {18 - 3.5f * s2, 30.2f - pos(c2) * 1.5f}, 1.1f, dark, 1.5f);
    fastSpikes(c, cx, cy, 1);
    part(c, ellipse(cx, cy, 8.6f, 6.6f), body);
    fill(c, ellipse(cx + 1.0f, cy + 2.8f, 5.5f, 2.8f), shadeRgb(body, 0.45f));  // belly
    fill(c, ellipse(cx - 2.5f, cy - 3.5f, 2.5f, 1.3f), shadeRgb(body, 0.55f));  // shine
    // feelers bob with the run
    float wob = 1.2f * std::sin(ph * 2 + 1);
    part(c, capsule(cx + 3, cy - 5.5f, cx + 6 + wob, cy - 11.5f, 0.55f), dark);
    part(c, circle(cx + 6 + wob, cy - 11.5f, 1.5f), kSpike);
    eye(c, cx + 4.5f, cy - 1.5f, 3.1f, 1, 0.2f, 0.9f);
    fill(c, capsule(cx + 3.0f, cy + 3.2f, cx + 8.0f, cy + 2.2f, 0.8f), pal::ink);
    fill(c, polygon({cx + 4.5f, cy + 2.9f, cx + 5.5f, cy + 2.7f, cx + 5.0f, cy + 4.6f}), pal::white);
    fill(c, polygon({cx + 6.5f, cy + 2.5f, cx + 7.5f, cy + 2.3f, cx + 7.0f, cy + 4.2f}), pal::white);
    limb(c, {15.5f, 26.5f}, {15.5f + 3.5f * s2, 30.2f - pos(-c2) * 1.5f}, 1.1f, body, 1.5f);
    limb(c, {20.5f, 26}, {20.5f + 3.5f * s2, 30.2f - pos(-c2) * 1.5f}, 1.1f, body, 1.5f);
}

// Upright views. Front: going down (eyes on the way down) or hanging from a
// rope (rope != 0: hands on the rope at the top, eyes the way it goes).
// Back: climbing up, arms over its back.
void fastUpright(Canvas& c, float q, bool back, float rope = 0) {
    Rgb body = pal::fastGreen, dark = shadeRgb(body, -0.3f);
    float cx = 16 + 0.6f * q, cy = rope != 0 ? 18.5f : 19.5f;
    float handY = rope != 0 ? 3.0f : 6.0f, swing = rope != 0 ? 2.5f : 0;
    float lift = rope != 0 ? 0.8f : 3.5f;
    Pt handL = {9.5f + swing * q, handY + lift * (rope != 0 ? pos(q) : -q)};
    Pt handR = {22.5f + swing * q, handY + lift * (rope != 0 ? pos(-q) : q)};
    limb(c, {12, 25}, {12.5f - rope, 30 - 2.5f * pos(q)}, 1.2f, dark, 1.5f);
    limb(c, {20, 25}, {19.5f - rope, 30 - 2.5f * pos(-q)}, 1.2f, dark, 1.5f);
    for (int i = -1; i <= 1; i++)  // spikes on the crown
        part(c, polygon({cx + i * 4.0f - 2.2f, cy - 5.5f, cx + i * 4.5f, cy - 11.5f + std::fabs((float)i) * 1.5f,
                         cx + i * 4.0f + 2.2f, cy - 5.5f}),
             kSpike);
    part(c, ellipse(cx, cy, 7.6f, 7.4f), body);
    if (back) {
        fill(c, ellipse(cx, cy + 1, 4.0f, 4.5f), shadeRgb(body, -0.15f));
    } else {
        float lx = rope, ly = rope != 0 ? 0 : 0.8f;
        fill(c, ellipse(cx, cy + 3.5f, 4.5f, 2.5f), shadeRgb(body, 0.45f));
        eye(c, cx - 3.0f, cy - 1.0f, 2.5f, lx, ly, -0.7f);
        eye(c, cx + 3.0f, cy - 1.0f, 2.5f, lx, ly, 0.7f);
        fill(c, capsule(cx - 2.5f, cy + 3.8f, cx + 2.5f, cy + 3.8f, 0.8f), pal::ink);
    }
    limb(c, {11, 18}, handL, 1.2f, body, 1.6f);
    limb(c, {21, 18}, handR, 1.2f, body, 1.6f);
}

// ---- SlowMonster ------------------------------------------------------------
const Rgb kHorn = {250, 236, 196};

// Side view, stomping right.
void slowSide(Canvas& c, float ph) {
    float s = std::sin(ph), co = std::cos(ph);
    Rgb body = pal::slowPurple, dark = shadeRgb(body, -0.35f);
    float by = 0.8f * std::fabs(s);  // heavy: sinks on each step
    float cx = 15.5f, cy = 17.5f + by;
    part(c, ellipse(16 - 5.0f * s, 29.4f - 1.8f * pos(-co), 4.3f, 2.3f), dark);
    limb(c, {10.5f, cy + 1}, {8.5f - 2 * s, cy + 7}, 2.3f, dark, 2.3f);
    for (int i = 0; i < 2; i++) {  // horns
        float hx = cx - 4.0f + i * 7.0f;
        part(c, polygon({hx - 2.4f, cy - 9.5f, hx + 0.5f, cy - 16.0f + by * 0.3f, hx + 2.4f, cy - 10.2f}), kHorn);
    }
    part(c, ellipse(cx, cy - 1.0f, 13.2f, 11.0f - by * 0.3f), body);
    fill(c, ellipse(cx + 2, cy + 4, 8.5f, 6.5f), shadeRgb(body, 0.4f));  // belly
    fill(c, ellipse(cx - 5, cy - 6, 3.5f, 2.0f), shadeRgb(body, 0.5f));  // shine
    for (int i = 0; i < 3; i++) fill(c, circle(cx - 8 + i * 2.5f, cy + 1 + (i % 2) * 3, 0.9f), dark);  // spots
    // sleepy-heavy eye and a wide mouth with square teeth
    part(c, circle(cx + 7.0f, cy - 3.5f, 3.0f), pal::white);
    fill(c, circle(cx + 8.0f, cy - 3.0f, 1.5f), pal::ink);
    part(c, box(cx + 3.3f, cy - 7.8f, cx + 10.8f, cy - 4.8f, 1.2f), dark);  // heavy lid
    part(c, box(cx + 3.0f, cy + 2.8f, cx + 12.6f, cy + 6.8f, 2.0f), {120, 30, 60});
    for (int i = 0; i < 3; i++) fill(c, box(cx + 4.6f + i * 2.8f, cy + 2.9f, cx + 6.4f + i * 2.8f, cy + 4.6f), kHorn);
    part(c, ellipse(16 + 5.0f * s, 29.4f - 1.8f * pos(co), 4.3f, 2.3f), shadeRgb(body, -0.15f));
    limb(c, {17.5f, cy + 2}, {19 + 2 * s, cy + 8}, 2.3f, body, 2.3f);
}

void slowUpright(Canvas& c, float q, bool back, float rope = 0) {
    Rgb body = pal::slowPurple, dark = shadeRgb(body, -0.35f);
    float cx = 16 + 0.5f * q, cy = rope != 0 ? 18.5f : 17.5f;
    float handY = rope != 0 ? 3.0f : 6.0f, lift = rope != 0 ? 0.8f : 3.0f;
    Pt handL = {7.0f + (rope != 0 ? 2.0f * q : 0), handY + lift * (rope != 0 ? pos(q) : -q)};
    Pt handR = {25.0f + (rope != 0 ? 2.0f * q : 0), handY + lift * (rope != 0 ? pos(-q) : q)};
    part(c, ellipse(10.5f - rope, 29.3f - 2.0f * pos(q), 4.0f, 2.2f), dark);
    part(c, ellipse(21.5f - rope, 29.3f - 2.0f * pos(-q), 4.0f, 2.2f), dark);
    for (int i = -1; i <= 1; i += 2)
        part(c, polygon({cx + i * 6.0f - 2.3f, cy - 9.0f, cx + i * 8.0f, cy - 15.5f, cx + i * 6.0f + 2.3f, cy - 10.0f}), kHorn);
    part(c, ellipse(cx, cy, 12.6f, 10.8f), body);
    if (back) {
        for (int i = 0; i < 4; i++) fill(c, circle(cx - 6 + i * 4, cy + ((i % 2) ? 2 : -2), 1.2f), dark);
    } else {
        float lx = rope * 1.2f;
        fill(c, ellipse(cx, cy + 4, 8.0f, 5.5f), shadeRgb(body, 0.4f));
        for (int i = -1; i <= 1; i += 2) {
            part(c, circle(cx + i * 4.5f, cy - 3.0f, 2.8f), pal::white);
            fill(c, circle(cx + i * 4.5f + lx, cy - 1.9f, 1.4f), pal::ink);
            part(c, box(cx + i * 4.5f - 3.2f, cy - 6.6f, cx + i * 4.5f + 3.2f, cy - 3.6f, 1.2f), dark);
        }
        part(c, box(cx - 5.5f, cy + 3.0f, cx + 5.5f, cy + 6.8f, 1.8f), {120, 30, 60});
        for (int i = 0; i < 3; i++) fill(c, box(cx - 4.0f + i * 3.0f, cy + 3.1f, cx - 2.2f + i * 3.0f, cy + 4.7f), kHorn);
    }
    limb(c, {8, cy - 1}, handL, 2.2f, body, 2.4f);
    limb(c, {24, cy - 1}, handR, 2.2f, body, 2.4f);
}

}  // namespace

void paintFastMonster(Canvas& c, int pose, int frame) {
    float ph = kTau * frame / 16.0f, q = std::sin(ph);
    switch (pose) {
    case 0: fastSide(c, ph); break;
    case 1: fastSide(c, ph); c = mirrorX(c); break;
    case 2: fastUpright(c, -q, false); break;
    case 3: fastUpright(c, q, true); break;
    case 4: fastUpright(c, q, false, -1); break;
    default: fastUpright(c, q, false, 1); break;
    }
}

void paintSlowMonster(Canvas& c, int pose, int frame) {
    float ph = kTau * frame / 16.0f, q = std::sin(ph);
    switch (pose) {
    case 0: slowSide(c, ph); break;
    case 1: slowSide(c, ph); c = mirrorX(c); break;
    case 2: slowUpright(c, -q, false); break;
    case 3: slowUpright(c, q, true); break;
    case 4: slowUpright(c, q, false, -1); break;
    default: slowUpright(c, q, false, 1); break;
    }
}
