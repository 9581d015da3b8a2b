// art_actors.cpp -- the hero: a little miner with a yellow lamp helmet, red
// shirt and blue dungarees, in his ten poses of sixteen frames each.
//
// Every pose is one parametric figure moved by a phase that runs once round
// the circle over the 16 frames, so the loops the game plays (30 ms a frame,
// about half a second a cycle) are seamless. Side views are drawn facing
// right and mirrored for the left-hand rows.
#include <cmath>

#include "art_paint.h"

namespace {

// The positive part: a foot or hand lifts only on one half of the cycle.
inline float pos(float v) { return v > 0 ? v : 0; }

struct Pt {
    float x, y;
};

struct HeroLook {
    Rgb skin, helmet, shirt, denim, boot;
};

HeroLook heroLook(float lighten) {
    return {shadeRgb(pal::skin, lighten), shadeRgb(pal::helmet, lighten),
            shadeRgb(pal::shirt, lighten), shadeRgb(pal::denim, lighten),
            shadeRgb(pal::boot, lighten)};
}

void part(Canvas& c, const Shape& s, Rgb col) { fillOutlined(c, s, col, pal::ink, 1.0f); }

void leg(Canvas& c, Pt hip, Pt foot, const HeroLook& k, bool far, float toe) {
    Rgb d = far ? shadeRgb(k.denim, -0.25f) : k.denim;
    part(c, capsule(hip.x, hip.y, foot.x, foot.y - 1.5f, 2.1f), d);
    part(c, ellipse(foot.x + toe, foot.y, 2.9f, 1.7f), far ? shadeRgb(k.boot, -0.2f) : k.boot);
}

void arm(Canvas& c, Pt shoulder, Pt hand, const HeroLook& k, bool far) {
    part(c, capsule(shoulder.x, shoulder.y, hand.x, hand.y, 1.6f),
         far ? shadeRgb(k.shirt, -0.25f) : k.shirt);
    part(c, circle(hand.x, hand.y, 1.9f), k.skin);
}

void torso(Canvas& c, float bx, float by, const HeroLook& k) {
    part(c, box(11.5f + bx, 15.5f + by, 20.5f + bx, 25.0f + by, 3.0f), k.shirt);
    fill(c, box(12.6f + bx, 20.0f + by, 19.4f + bx, 24.6f + by, 1.5f), k.denim);
    fill(c, circle(14.2f + bx, 21.4f + by, 0.7f), pal::gold);
    fill(c, circle(17.8f + bx, 21.4f + by, 0.7f), pal::gold);
}

// Helmet with its lamp; `lampX` is where the lamp sits (front or centre).
void helmet(Canvas& c, float hx, float hy, const HeroLook& k, float lampX, bool lamp) {
    Shape dome = intersect(circle(hx, hy, 7.3f), box(hx - 9, hy - 9, hx + 9, hy - 0.8f));
    part(c, dome, k.helmet);
    fill(c, intersect(circle(hx - 1.5f, hy - 2.5f, 3.0f), dome), shadeRgb(k.helmet, 0.5f));
    part(c, capsule(hx - 7.0f, hy - 0.4f, hx + 7.0f, hy - 0.4f, 0.9f), shadeRgb(k.helmet, -0.2f));
    if (lamp) part(c, circle(lampX, hy - 4.2f, 1.9f), {255, 252, 200});
}

// Side view facing right.
void heroSide(Canvas& c, float bx, float by, Pt farFoot, Pt nearFoot, Pt farHand, Pt nearHand,
              const HeroLook& k, bool mouthOpen) {
    Pt hipF = {14.8f + bx, 23.5f + by}, hipN = {16.8f + bx, 23.5f + by};
    Pt shoulder = {15.8f + bx, 17.6f + by};
    arm(c, shoulder, farHand, k, true);
    leg(c, hipF, farFoot, k, true, 0.8f);
    torso(c, bx, by, k);
    leg(c, hipN, nearFoot, k, false, 0.8f);
    float hx = 16 + bx, hy = 9.5f + by;
    part(c, circle(hx, hy, 6.3f), k.skin);
    part(c, ellipse(hx + 6.2f, hy + 2.6f, 1.6f, 1.4f), shadeRgb(k.skin, -0.08f));  // nose
    helmet(c, hx, hy, k, hx + 5.0f, true);
    fill(c, circle(hx + 2.8f, hy + 1.7f, 1.35f), pal::ink);
    setPixel(c, (int)(hx + 3.1f), (int)(hy + 1.0f), pal::white);
    fill(c, circle(hx + 1.4f, hy + 4.0f, 1.2f), {255, 150, 150});
    if (mouthOpen)
        fill(c, circle(hx + 3.6f, hy + 4.6f, 1.2f), pal::ink);
    else
        fill(c, capsule(hx + 2.6f, hy + 4.9f, hx + 4.6f, hy + 4.4f, 0.55f), pal::ink);
    arm(c, shoulder, nearHand, k, false);
}

enum Face { FaceSmile, FaceBlink, FaceOpen };

// Front view; `back` draws him from behind (climbing), with no face and his
// arms over his back. `look` turns the eyes sideways (-1 left .. 1 right).
void heroFront(Canvas& c, float bx, float by, Pt footL, Pt footR, Pt handL, Pt handR,
               const HeroLook& k, Face face, bool back, float look = 0) {
    Pt shL = {12.0f + bx, 17.6f + by}, shR = {20.0f + bx, 17.6f + by};
    leg(c, {13.6f + bx, 23.5f + by}, footL, k, false, 0);
    leg(c, {18.4f + bx, 23.5f + by}, footR, k, false, 0);
    torso(c, bx, by, k);
    if (back) part(c, box(13.4f + bx, 17.4f + by, 18.6f + bx, 22.4f + by, 1.5f), {170, 110, 56});
    float hx = 16 + bx, hy = 9.5f + by;
    part(c, circle(hx, hy, 6.4f), back ? Rgb{136, 84, 48} : k.skin);
    helmet(c, hx, hy, k, hx + look * 2.5f, !back);
    if (!back) {
        float ex = hx + look * 1.4f;
        if (face == FaceBlink) {
            fill(c, capsule(ex - 3.3f, hy + 1.6f, ex - 1.5f, hy + 1.6f, 0.5f), pal::ink);
            fill(c, capsule(ex + 1.5f, hy + 1.6f, ex + 3.3f, hy + 1.6f, 0.5f), pal::ink);
        } else {
            for (float s : {-1.0f, 1.0f}) {
                fill(c, circle(ex + 2.4f * s, hy + 1.5f, 1.35f), pal::ink);
                setPixel(c, (int)(ex + 2.4f * s + 0.3f), (int)(hy + 0.8f), pal::white);
            }
        }
        fill(c, circle(hx - 4.0f, hy + 3.6f, 1.1f), {255, 150, 150});
        fill(c, circle(hx + 4.0f, hy + 3.6f, 1.1f), {255, 150, 150});
        if (face == FaceOpen)
            part(c, ellipse(ex, hy + 4.4f, 1.4f, 1.2f), {200, 40, 60});
        else
            fill(c, subtract(circle(ex, hy + 2.6f, 2.6f), circle(ex, hy + 1.5f, 2.6f)), pal::ink);
    }
    arm(c, shL, handL, k, false);
    arm(c, shR, handR, k, false);
}

}  // namespace

void drawSparkle(Canvas& c, float x, float y, float r, Rgb col) {
    Shape s = unite(polygon({x, y - r, x + r * 0.28f, y, x, y + r, x - r * 0.28f, y}),
                    polygon({x - r, y, x, y - r * 0.28f, x + r, y, x, y + r * 0.28f}));
    fill(c, grow(s, 0.6f), shadeRgb(col, -0.45f));
    fill(c, s, col);
}

void paintHero(Canvas& c, int pose, int frame) {
    const float tau = 6.2831853f;
    float ph = tau * frame / 16.0f, s = std::sin(ph), co = std::cos(ph);
    HeroLook k = heroLook(0);
    switch (pose) {
    case 0:  // walking, one full stride cycle: two steps
    case 1: {
        float by = -0.9f * (1 - std::fabs(s));
        Pt nearFoot = {16 + 5.5f * s, 30.2f - 2.0f * pos(co)};
        Pt farFoot = {16 - 5.5f * s, 30.2f - 2.0f * pos(-co)};
        Pt nearHand = {16 - 4.5f * s, 22.0f + by}, farHand = {16 + 4.5f * s, 22.0f + by};
        heroSide(c, 0, by, farFoot, nearFoot, farHand, nearHand, k, false);
        if (pose == 0) c = mirrorX(c);
        break;
    }
    case 2:  // climbing: hands and feet take turns; down plays the cycle backwards
    case 3: {
        float q = pose == 3 ? s : -s;
        Pt hl = {10.0f, 5.5f + 3.5f * q}, hr = {22.0f, 5.5f - 3.5f * q};
        Pt fl = {13.2f, 30.0f - 3.0f * pos(-q)}, fr = {18.8f, 30.0f - 3.0f * pos(q)};
        heroFront(c, 0.6f * q, 0.8f * q, fl, fr, hl, hr, k, FaceSmile, true);
        break;
    }
    case 4:  // hand over hand along the rope, which runs across the top of the
    case 5: {  // cell; he looks and leans the way he goes
        float dir = pose == 5 ? 1.0f : -1.0f;
        Pt hl = {9.5f + 2.5f * s, 2.6f + 1.4f * pos(co)}, hr = {22.5f + 2.5f * s, 2.6f + 1.4f * pos(-co)};
        Pt fl = {13.6f - 2.0f * dir + 1.0f * s, 30.6f - pos(s)}, fr = {18.4f - 2.0f * dir + 1.0f * s, 30.6f - pos(-s)};
        heroFront(c, 0.6f * s, 2.0f, fl, fr, hl, hr, k, FaceSmile, false, dir);
        break;
    }
    case 6: {  // hanging still, legs swinging a little
        float bx = 0.7f * s;
        Pt fl = {13.6f + bx + 1.2f * s, 30.6f - pos(s)}, fr = {18.4f + bx + 1.2f * s, 30.6f - pos(-s)};
        heroFront(c, bx, 2.0f, fl, fr, {9.0f, 2.6f}, {23.0f, 2.6f}, k, FaceSmile, false);
        break;
    }
    case 7: {  // standing: breathing, a blink near the end of the loop
        float by = -0.6f * (0.5f + 0.5f * s);
        Face f = (frame == 12 || frame == 13) ? FaceBlink : FaceSmile;
        heroFront(c, 0, by, {13.4f, 30.2f}, {18.6f, 30.2f}, {10.0f, 23.0f + by + 0.4f * s},
                  {22.0f, 23.0f + by - 0.4f * s}, k, f, false);
        break;
    }
    case 8: {  // hurt, lost or cheering: a jump with both arms waving, mouth open
        float by = -2.2f * std::fabs(s);
        float tuck = 1.5f * std::fabs(s);
        heroFront(c, 0, by, {13.2f, 30.2f + by + tuck}, {18.8f, 30.2f + by + tuck},
                  {8.0f + 1.5f * s, 5.5f + by - 1.5f * co}, {24.0f + 1.5f * s, 5.5f + by + 1.5f * co},
                  k, FaceOpen, false);
        break;
    }
    default: {  // arriving: glowing, with sparkles circling him
        HeroLook glow = heroLook(0.25f + 0.2f * s);
        heroFront(c, 0, 0, {13.4f, 30.2f}, {18.6f, 30.2f}, {9.5f, 20.5f}, {22.5f, 20.5f}, glow,
                  FaceSmile, false);
        for (int i = 0; i < 4; i++) {
            float a = ph + i * tau / 4;
            float r = 2.0f + 1.2f * std::sin(ph * 2 + i);
            drawSparkle(c, 16 + 12.5f * std::cos(a), 16 + 12.5f * std::sin(a), r,
                        i % 2 ? Rgb{255, 255, 160} : Rgb{180, 255, 255});
        }
        break;
    }
    }
}
