// art_tiles.cpp -- "table1zuns.bmp": one 32 x 32 tile per index, drawn by
// what the tile is (ground/tile_classes.h):
//   diggable ground   five looks (grass, brick, cobbles, clay, earth), bevelled
//   indestructible    riveted dark steel; 63 (not solid) is a thin grating
//   ladder / rope     wooden ladder; a thick rope across the top of the cell
//   spikes            silver spikes on a striped base: plainly dangerous
//   scenery           soft, faded background things a child walks past
// Spawn-code tiles are never drawn and stay transparent.
#include <cmath>

#include "art_paint.h"
#include "ground/tile_classes.h"

namespace {

enum TileLook { LookEmpty, LookGround, LookSteel, LookGrating, LookLadder, LookRope, LookSpikes, LookScenery };

// Order of the checks decides ties: index 0 or below and spawn codes come first, 63 is tested
// before any set so it gets the grating even if a set holds it, steel beats solid ground, and an
// index found in no set falls through to scenery.
TileLook lookOf(int t) {
    if (t <= 0 || isSpawnCode(codeOfTile(t))) return LookEmpty;
    if (t == 63) return LookGrating;
    if (tileInSet(kIndestructibleTiles, t)) return LookSteel;
    if (tileInSet(kSolidTiles, t)) return LookGround;
    if (tileInSet(kLadderTiles, t)) return LookLadder;
    if (tileInSet(kRopeTiles, t)) return LookRope;
    if (tileInSet(kSpikeTiles, t)) return LookSpikes;
    return LookScenery;
}

// Light strips on the top and left edges and dark ones on the bottom and right make the tile look
// raised; later strips win the corners, so the bottom strip covers the left one at the bottom-left
// and the right strip covers the top one at the top-right.
void bevel(Canvas& c, Rgb base) {
    fillRect(c, 0, 0, 32, 2, shadeRgb(base, 0.35f));
    fillRect(c, 0, 0, 2, 32, shadeRgb(base, 0.2f));
    fillRect(c, 0, 30, 32, 2, shadeRgb(base, -0.35f));
    fillRect(c, 30, 0, 2, 32, shadeRgb(base, -0.25f));
}

// The seed is scrambled by a multiply, so neighbouring indices give different dot patterns while
// one index always gives the same pattern.
void speckle(Canvas& c, uint32_t seed, Rgb col, int n, int top) {
    ArtRandom rnd{seed * 2654435761u + 17};
    for (int i = 0; i < n; i++) {
        // For unit values from 0 to 1, x runs 3..29 and y from top + 2 to 30; with top = 8 the
        // dots start at y 10, below the grass band.
        float x = 3 + rnd.unit() * 26, y = top + 2 + rnd.unit() * (28 - top);
        fill(c, ellipse(x, y, 1.2f + rnd.unit(), 0.8f + rnd.unit() * 0.6f), col);
    }
}

// `look` picks one of five pictures, and `t` only varies the seeds and the brick shading, so two
// tiles with the same look still differ a little.
void paintGround(Canvas& c, int t, int look) {
    switch (look) {
    case 0: {  // grass on earth
        Rgb earth = {160, 104, 58};
        fillRect(c, 0, 0, 32, 32, earth);
        bevel(c, earth);
        // Speckles go on before the grass, so the grass band is drawn over the earth and its dots.
        speckle(c, t, shadeRgb(earth, -0.25f), 6, 8);
        fillRect(c, 0, 0, 32, 8, {96, 196, 64});
        // Small triangles hang from the band's lower edge at y 8, each 4 px wide, reaching to y
        // 11.5.
        for (int x = 1; x < 32; x += 4) fill(c, polygon({(float)x - 2, 8, (float)x + 2, 8, (float)x + 0.5f, 11.5f}), {96, 196, 64});
        fillRect(c, 0, 0, 32, 2, {160, 236, 110});
        // Dark blades alternate in height: x = 0 gives y 10, x = 4 gives y 11, and so on.
        for (int x = 0; x < 32; x += 4) setPixel(c, x + 1, 8 + (x % 8 ? 3 : 2), {50, 120, 40});
        break;
    }
    case 1: {  // brick
        Rgb mortar = {226, 200, 170}, brick = {204, 92, 62};
        fillRect(c, 0, 0, 32, 32, mortar);
        // Columns start at -1 so that odd rows, shifted right by 8, still cover the left edge: row
        // 1, col -1 gives x -8, a brick across pixels 0..7.
        for (int row = 0; row < 4; row++)
            for (int col = -1; col < 3; col++) {
                float x = col * 16 + (row % 2 ? 8 : 0), y = row * 8;
                // The shade is -0.08, 0 or +0.08 by (row + col + t) % 3. Here t is at least 1, so
                // the sum never drops below 0 and % stays non-negative. Example: row 0, col -1, t
                // 1 gives 0, so -0.08.
                fill(c, box(x + 1, y + 1, x + 15, y + 7, 1), shadeRgb(brick, ((row + col + t) % 3 - 1) * 0.08f));
                // A thin light stripe along the top of each brick.
                fill(c, box(x + 2, y + 1.5f, x + 14, y + 3, 0.5f), shadeRgb(brick, 0.25f));
            }
        break;
    }
    case 2: {  // cobbles
        Rgb gap = {110, 96, 84}, stone = {186, 170, 148};
        fillRect(c, 0, 0, 32, 32, gap);
        // Each stone is centre x, centre y, radius x, radius y.
        static const float kStones[6][4] = {{8, 7, 7, 6}, {23, 6, 8, 5.5f}, {6, 21, 5.5f, 7},
                                            {18, 17, 6.5f, 6}, {27, 22, 4.5f, 8}, {14, 28, 8, 3.5f}};
        for (const auto& s : kStones) {
            fill(c, ellipse(s[0], s[1], s[2], s[3]), stone);
            // The highlight is smaller and moved up and left, so light seems to come from the
            // top-left as in the bevels.
            fill(c, ellipse(s[0] - s[2] * 0.3f, s[1] - s[3] * 0.35f, s[2] * 0.5f, s[3] * 0.4f), shadeRgb(stone, 0.3f));
        }
        break;
    }
    case 3: {  // layered clay
        Rgb clay = {232, 156, 80};
        fillRect(c, 0, 0, 32, 32, clay);
        // Darker bands at y 7, 16 and 25, each 2.5 px tall, drawn before the bevel so the bevel
        // stays on top.
        for (int y = 7; y < 32; y += 9) fill(c, box(0, y, 32, y + 2.5f, 1), shadeRgb(clay, -0.18f));
        bevel(c, clay);
        speckle(c, t + 7, shadeRgb(clay, 0.35f), 4, 0);
        break;
    }
    default: {  // plain dark earth with pebbles
        Rgb earth = {128, 84, 52};
        fillRect(c, 0, 0, 32, 32, earth);
        bevel(c, earth);
        speckle(c, t + 3, {190, 170, 150}, 5, 0);
        break;
    }
    }
}

// Like the bevel, but with 3 px edges and stronger shades, so steel reads as harder than diggable
// ground.
void paintSteel(Canvas& c) {
    Rgb steel = {92, 104, 132};
    fillRect(c, 0, 0, 32, 32, steel);
    fillRect(c, 0, 0, 32, 3, shadeRgb(steel, 0.5f));
    fillRect(c, 0, 0, 3, 32, shadeRgb(steel, 0.35f));
    fillRect(c, 0, 29, 32, 3, shadeRgb(steel, -0.5f));
    fillRect(c, 29, 0, 3, 32, shadeRgb(steel, -0.4f));
    // A diagonal strip from bottom-left to top-right gives the plate a sheen.
    fill(c, polygon({6, 26, 10, 26, 26, 6, 22, 6}), shadeRgb(steel, 0.2f));  // sheen
    for (float x : {7.5f, 24.5f})
        for (float y : {7.5f, 24.5f}) {
            fillOutlined(c, circle(x, y, 2.2f), {200, 206, 220}, {40, 44, 60}, 1.0f);
            // A white pixel up and left of each rivet's centre catches the light.
            setPixel(c, (int)x - 1, (int)y - 1, pal::white);
        }
}

// Bars at x 2, 10, 18 and 26, each 3 px wide with a bright left pixel; the gaps between them are
// left untouched.
void paintGrating(Canvas& c) {
    Rgb bar = {112, 120, 146};
    for (int x = 2; x < 32; x += 8) {
        fillRect(c, x, 0, 3, 32, bar);
        fillRect(c, x, 0, 1, 32, shadeRgb(bar, 0.35f));
    }
}

void paintLadder(Canvas& c) {
    Rgb wood = {206, 144, 70};
    // Rungs at y 3, 11, 19 and 27 are drawn before the rails, so the rails' outlines cover the
    // rung ends.
    for (int y = 3; y < 32; y += 8) fillOutlined(c, box(7, y, 25, y + 3, 0.5f), wood, pal::ink, 1);
    for (float x : {6.5f, 25.5f}) {
        // Rails run from y -2 to 34, past the cell, so no rounded end or outline shows and stacked
        // ladder tiles join into one ladder.
        fillOutlined(c, box(x - 2.5f, -2, x + 2.5f, 34), wood, pal::ink, 1);
        fill(c, box(x - 1.5f, -2, x - 0.5f, 34), shadeRgb(wood, 0.35f));
    }
}

void paintRope(Canvas& c) {
    Rgb rope = {222, 178, 104};
    // The rope runs from x -4 to 36, so its rounded ends are cut off and it meets the rope in the
    // next cell.
    fillOutlined(c, capsule(-4, 4, 36, 4, 2.6f), rope, pal::ink, 1);
    // Slanted dark strokes every 4 px draw the twist of the strands.
    for (int x = -2; x < 34; x += 4) fill(c, capsule((float)x, 2.0f, x + 2.2f, 6.0f, 0.55f), shadeRgb(rope, -0.3f));
}

void paintSpikes(Canvas& c) {
    // Four spikes, 8 px apart; each gets a shaded right half and a red tip.
    for (int i = 0; i < 4; i++) {
        float x = i * 8.0f;
        Shape spike = polygon({x + 0.5f, 27, x + 4, 9, x + 7.5f, 27});
        fillOutlined(c, spike, {214, 218, 232}, pal::ink, 1.2f);
        fill(c, polygon({x + 4, 10, x + 7, 27, x + 4, 27}), {150, 154, 176});
        fill(c, polygon({x + 2.6f, 16, x + 4, 9.5f, x + 5.4f, 16}), {236, 50, 50});
    }
    // The base is painted after the spikes and covers their bottoms from y 26, so they seem to
    // stand in it.
    fillRect(c, 0, 26, 32, 6, pal::ink);
    for (int x = 0; x < 32; x += 8) fill(c, polygon({(float)x + 1, 31, (float)x + 4, 27, (float)x + 8, 27, (float)x + 5, 31}), {255, 200, 40});
}

// Scenery is drawn in plain colours and then washed towards the sky, so it
// reads as "far away, walk past it".
void paintScenery(Canvas& c, int t) {
    // Every scenery piece is outlined in a darker shade of its own colour, not in ink, which keeps
    // it soft.
    auto soft = [&](const Shape& s, Rgb col) { fillOutlined(c, s, col, shadeRgb(col, -0.35f), 1); };
    // Scenery indices cycle through eight pictures, so indices that differ by 8 look the same.
    switch (t % 8) {
    case 0:  // flowers
        for (int i = 0; i < 3; i++) {
            float x = 6 + i * 10, top = 16 + (i % 2) * 5;
            soft(capsule(x, 31, x, top, 0.8f), {90, 170, 70});
            // Five steps of 1.257 rad go once round the circle, one petal per step.
            for (int p = 0; p < 5; p++)
                soft(circle(x + 3 * std::sin(p * 1.257f), top + 3 * std::cos(p * 1.257f), 2.0f), i == 1 ? Rgb{250, 140, 190} : Rgb{250, 220, 90});
            fill(c, circle(x, top, 1.4f), {250, 160, 50});
        }
        break;
    case 1:  // bush
        soft(unite(unite(circle(9, 24, 7), circle(22, 23, 8)), circle(16, 17, 8)), {100, 180, 90});
        fill(c, circle(13, 15, 2), {150, 220, 130});
        break;
    case 2:  // window with a bit of sky
        soft(box(6, 5, 26, 27, 9), {170, 150, 140});
        fill(c, box(9, 8, 23, 25, 6.5f), {190, 230, 250});
        fill(c, box(15.3f, 8, 16.7f, 25), {170, 150, 140});
        fill(c, box(9, 16.3f, 23, 17.7f), {170, 150, 140});
        break;
    case 3:  // cloud
        soft(unite(unite(circle(10, 18, 6), circle(20, 16, 8)), box(5, 18, 28, 24, 3)), {250, 250, 255});
        break;
    case 4:  // mushroom
        soft(box(13, 20, 19, 31, 2), {245, 235, 210});
        // Cutting the ellipse at y 20 gives the cap a flat underside that sits on the stem.
        soft(intersect(ellipse(16, 20, 11, 9), box(0, 0, 32, 20)), {230, 90, 80});
        fill(c, circle(12, 15, 1.6f), pal::white);
        fill(c, circle(19, 13, 1.8f), pal::white);
        break;
    case 5:  // hanging vine
        for (int i = 0; i < 3; i++) {
            float x = 6 + i * 10, len = 18 + (i % 2) * 10;
            soft(capsule(x, 0, x + 1, len, 0.8f), {80, 150, 70});
            for (float y = 5; y < len; y += 7) soft(ellipse(x + 3, y, 2.8f, 1.6f), {110, 190, 90});
        }
        break;
    case 6:  // crystals
        soft(polygon({8, 31, 10, 17, 14, 31}), {170, 220, 240});
        soft(polygon({13, 31, 17, 10, 21, 31}), {200, 180, 250});
        soft(polygon({20, 31, 24, 19, 26, 31}), {170, 220, 240});
        break;
    default:  // little tree
        soft(box(14, 20, 18, 31, 1), {150, 100, 60});
        soft(unite(circle(16, 13, 8), circle(11, 18, 5)), {90, 170, 90});
        fill(c, circle(19, 10, 1.5f), {230, 80, 80});
        fill(c, circle(12, 15, 1.5f), {230, 80, 80});
        break;
    }
    // Every pixel with any alpha is mixed with the sky colour at 0.45 and made fully opaque, so
    // softly edged pixels become solid too; pixels with zero alpha are left alone.
    for (uint32_t& p : c.px)
        if (p >> 24) {
            Rgb col = mixRgb({(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p}, {205, 228, 240}, 0.45f);
            // The packing keeps red in bits 16..23, green in 8..15 and blue in 0..7, matching the
            // unpacking above.
            p = 0xFF000000u | col.r << 16 | col.g << 8 | col.b;
        }
}

}  // namespace

// Index 0 is skipped, and empty looks `continue` before the blit, so their cells on the sheet are
// never written.
Canvas paintTileSheet() {
    Canvas sheet = makeCanvas(kTileSheetWidth, kTileSheetHeight);
    int groundCount = 0;
    for (int t = 1; t < kTileCount; t++) {
        Canvas c = makeCanvas(32, 32);
        switch (lookOf(t)) {
        case LookEmpty: continue;
        // `groundCount` counts only ground tiles, so the five looks cycle in index order: the
        // first ground tile gets grass, the second brick, and the sixth grass again.
        case LookGround: paintGround(c, t, groundCount++ % 5); break;
        case LookSteel: paintSteel(c); break;
        case LookGrating: paintGrating(c); break;
        case LookLadder: paintLadder(c); break;
        case LookRope: paintRope(c); break;
        case LookSpikes: paintSpikes(c); break;
        case LookScenery: paintScenery(c, t); break;
        }
        SheetRect r = tileRect(t);
        blitClipped(sheet, c, r.x, r.y, r.x, r.y, r.w, r.h);
    }
    return sheet;
}
