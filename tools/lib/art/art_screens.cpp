// art_screens.cpp -- the four full-screen pictures: the calm level
// background "bg1.bmp", the cheerful between-levels wipe "panel.bmp", the
// title "preszuns.bmp" and the credits "credit.bmp". All 800 x 600.
#include <algorithm>
#include <cmath>
#include <string>

#include "art_font.h"
#include "art_paint.h"

namespace {

const int W = 800, H = 600;
// Eight letter colours, cycled by titleStyle (letterColourCount 8) and by the meadow's flowers (i
// % 8), so that count must stay in step with this array.
const Rgb kTitleColours[] = {{255, 90, 70}, {255, 170, 40}, {255, 225, 50}, {110, 210, 70},
                             {60, 200, 200}, {90, 150, 250}, {190, 110, 240}, {255, 110, 180}};

// Rolling hills: a band filled from a wavy top edge down to the bottom.
void hills(Canvas& c, float base, float amp, float freq, float phase, Rgb col, Rgb rim) {
    for (int x = 0; x < c.w; x++) {
        // The sine weights sum to 1, so the top edge stays within base ± amp: for base 430 and amp
        // 30 it runs between rows 400 and 460.
        float top = base - amp * (0.6f * std::sin(x * freq + phase) + 0.4f * std::sin(x * freq * 2.3f + phase * 1.7f));
        int y0 = (int)std::floor(top);
        // Starting at max(0, y0) skips rows above the canvas when a wave crests past the top; the
        // first two rows of each column take the rim colour.
        for (int y = std::max(0, y0); y < c.h; y++) setPixel(c, x, y, y < y0 + 2 ? rim : col);
    }
}

void cloud(Canvas& c, float x, float y, float s, Rgb col) {
    // Three circles and a rounded base box, all scaled by s; (x, y) is the centre of the left
    // puff.
    fill(c, unite(unite(circle(x, y, 14 * s), circle(x + 18 * s, y - 8 * s, 18 * s)),
                  unite(circle(x + 38 * s, y, 13 * s), box(x - 8 * s, y, x + 46 * s, y + 12 * s, 10 * s))),
         col);
}

// A sprite frame blown up for the big pictures.
void bigSprite(Canvas& c, void (*paint)(Canvas&, int, int), int pose, int frame, int x, int y, int scale) {
    // Actors and items are painted at 32 x 32 and scaled up by a whole factor, so the blitted
    // picture is 32 * scale square, e.g. 128 at scale 4.
    Canvas s = makeCanvas(32, 32);
    paint(s, pose, frame);
    blit(c, scaleUp(s, scale), x, y);
}

void bigItem(Canvas& c, void (*paint)(Canvas&, int), int frame, int x, int y, int scale) {
    Canvas s = makeCanvas(32, 32);
    paint(s, frame);
    blit(c, scaleUp(s, scale), x, y);
}

TextStyle titleStyle(float scale) {
    TextStyle st;
    st.sx = st.sy = scale;
    // The rim is never thinner than 2 pixels and grows with the scale: titleStyle(11) gives a rim
    // of 4.95 and a shadow of 5.5.
    st.rimWidth = std::max(2.0f, scale * 0.45f);
    st.shadow = scale * 0.5f;
    st.letterColours = kTitleColours;
    st.letterColourCount = 8;
    return st;
}

// Body text, shrunk until it fits the width.
TextStyle bodyStyle(const std::string& s, float scale, float maxWidth, Rgb fill) {
    TextStyle st;
    st.fill = fill;
    st.rimWidth = 2;
    st.sx = st.sy = scale;
    while (textWidth(s, st) > maxWidth && st.sx > 1.5f) st.sx = st.sy = st.sx - 0.25f;
    return st;
}

}  // namespace

void paintMeadow(Canvas& c, int groundY) {
    hills(c, groundY - 40, 18, 0.011f, 0.5f, {150, 210, 120}, {170, 225, 140});
    // Later fills overwrite earlier ones: dirt first, then a 14-row grass band, its 4-row light
    // top, and a 3-row dark line just under the grass.
    fillRect(c, 0, groundY, c.w, c.h - groundY, {150, 100, 58});
    fillRect(c, 0, groundY, c.w, 14, {96, 196, 64});
    fillRect(c, 0, groundY, c.w, 4, {160, 236, 110});
    fillRect(c, 0, groundY + 14, c.w, 3, {80, 60, 40});
    // The fixed seed repeats the meadow on every run; the flowers draw from the same generator
    // after the 60 pebbles, so changing the pebble count moves every flower.
    ArtRandom rnd{12345};
    for (int i = 0; i < 60; i++) {
        float x = rnd.unit() * c.w, y = groundY + 24 + rnd.unit() * (c.h - groundY - 30);
        fill(c, ellipse(x, y, 3 + rnd.unit() * 3, 2 + rnd.unit() * 2), {126, 84, 48});
    }
    for (int i = 0; i < 24; i++) {  // flowers along the grass
        // Flowers sit 33 pixels apart from x = 10 with up to 12 pixels of jitter, so the 24 of
        // them cover about 10 to 781.
        float x = 10 + i * 33.0f + rnd.unit() * 12, y = groundY - 2;
        fillOutlined(c, capsule(x, y + 4, x, y - 8, 1.2f), {70, 150, 50}, {40, 90, 30}, 1);
        Rgb petal = kTitleColours[i % 8];
        // 1.257 radians is about a fifth of a turn, so the five petals ring the centre 4 pixels
        // out.
        for (int p = 0; p < 5; p++)
            fillOutlined(c, circle(x + 4 * std::sin(p * 1.257f), y - 8 + 4 * std::cos(p * 1.257f), 2.6f), petal,
                         shadeRgb(petal, -0.4f), 1);
        fill(c, circle(x, y - 8, 2.0f), {255, 240, 120});
    }
}

Canvas paintBackground() {
    // Calm and low in contrast, so the terrain and the actors stand out.
    Canvas c = makeCanvas(W, H);
    verticalGradient(c, 0, 0, W, H, {168, 212, 240}, {222, 240, 246});
    fill(c, circle(650, 90, 46), {236, 244, 236});
    fill(c, circle(650, 90, 38), {244, 246, 226});
    // Clouds step 140 pixels across, y cycles through 70, 125 and 180, and the scale alternates
    // between 0.9 and 1.3.
    for (int i = 0; i < 6; i++) cloud(c, 40 + i * 140.0f, 70 + (i % 3) * 55.0f, 0.9f + (i % 2) * 0.4f, {232, 244, 250});
    // The bands are drawn far to near; each one covers the lower part of the band before it, which
    // gives the depth.
    hills(c, 430, 30, 0.008f, 1.0f, {196, 226, 214}, {204, 232, 220});
    hills(c, 500, 22, 0.013f, 2.5f, {186, 220, 196}, {196, 228, 204});
    hills(c, 560, 14, 0.02f, 4.0f, {176, 212, 182}, {186, 220, 190});
    return c;
}

Canvas paintPanel() {
    // Sunburst, the name, and the hero cheering: "here comes a level!"
    Canvas c = makeCanvas(W, H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            // The sunburst is centred at (400, 260); adding 2π makes the angle positive before
            // fmod, and the 0.5236 period with a half-period ray gives 12 rays.
            float a = std::atan2(y - 260.0f, x - 400.0f);
            bool ray = std::fmod(a + 6.2831853f, 0.5236f) < 0.2618f;
            // No pixel is more than about 525 from the centre, so dividing by 560 keeps the mix
            // fraction below 1.
            Rgb base = mixRgb({255, 214, 90}, {255, 150, 60}, std::hypot(x - 400.0f, y - 260.0f) / 560.0f);
            setPixel(c, x, y, ray ? shadeRgb(base, 0.18f) : base);
        }
    paintMeadow(c, 470);
    fill(c, box(90, 120, 710, 300, 40), {255, 250, 235});
    fillOutlined(c, box(96, 126, 704, 294, 36), {255, 246, 220}, {236, 150, 60}, 4);
    TextStyle st = titleStyle(11);
    drawTextCentred(c, "BURROWBOP", 400, 150, st);
    // The text is fitted to 560 pixels with rim 2; the wider rim and new fill set afterwards do
    // not refit it.
    TextStyle sub = bodyStyle("Here we go!", 6, 560, {255, 255, 255});
    sub.rimWidth = 3;
    sub.fill = {90, 170, 250};
    drawTextCentred(c, "Here we go!", 400, 240, sub);
    // A 128-pixel hero at x = 336 is centred on x = 400.
    bigSprite(c, paintHero, 8, 4, 336, 318, 4);
    bigItem(c, paintGoldBag, 5, 170, 370, 3);
    bigItem(c, paintGoldBag, 2, 540, 370, 3);
    Canvas starC = makeCanvas(32, 32);
    paintStar(starC);
    Canvas bigStar = scaleUp(starC, 2);
    // Odd-numbered stars sit 20 pixels further right and 30 lower, so the row zigzags.
    for (int i = 0; i < 6; i++) blit(c, bigStar, 60 + i * 130 + (i % 2) * 20, 20 + (i % 2) * 30);
    return c;
}

Canvas paintTitle() {
    Canvas c = makeCanvas(W, H);
    verticalGradient(c, 0, 0, W, H, {110, 190, 250}, {200, 236, 252});
    fill(c, circle(730, 190, 40), {255, 236, 120});
    fill(c, circle(730, 190, 32), {255, 248, 170});
    for (int i = 0; i < 4; i++) cloud(c, 30 + i * 210.0f, 150 + (i % 2) * 40.0f, 1.0f, {250, 252, 255});
    paintMeadow(c, 500);
    // The burrow: a tunnel under the grass with gold in it.
    fillOutlined(c, box(40, 540, 760, 588, 24), {90, 58, 34}, {70, 46, 28}, 3);
    bigItem(c, paintGoldBag, 1, 90, 528, 2);
    bigItem(c, paintGoldBag, 6, 650, 528, 2);
    bigItem(c, paintLitBomb, 8, 380, 528, 2);
    // The name, big and bright, on top.
    drawTextCentred(c, "BURROWBOP", 400, 28, titleStyle(10));
    // A calm card for the buttons and the level number (drawn by the game).
    fill(c, box(262, 196, 538, 488, 30), {70, 90, 140});
    fill(c, box(266, 200, 534, 484, 27), {250, 246, 230});
    fill(c, box(272, 206, 528, 300, 22), {255, 252, 242});
    // Characters either side: the hero with a ladder, the monsters opposite.
    for (int y = 300; y < 500; y += 32) {
        Canvas rung = makeCanvas(32, 32);
        fillOutlined(rung, box(7, 3, 25, 6, 0.5f), {206, 144, 70}, pal::ink, 1);
        for (float x : {6.5f, 25.5f}) fillOutlined(rung, box(x - 2.5f, -2, x + 2.5f, 34), {206, 144, 70}, pal::ink, 1);
        blit(c, scaleUp(rung, 2), 60, y - 10);
    }
    // At scale 3 the sprite is 96 tall, so y = 404 puts its bottom on the ground line at 500.
    bigSprite(c, paintHero, 1, 3, 120, 404, 3);
    bigSprite(c, paintFastMonster, 1, 5, 560, 404, 3);
    bigSprite(c, paintSlowMonster, 1, 2, 650, 404, 3);
    return c;
}

Canvas paintCredits() {
    Canvas c = makeCanvas(W, H);
    verticalGradient(c, 0, 0, W, H, {60, 40, 110}, {120, 70, 150});
    ArtRandom rnd{777};
    for (int i = 0; i < 70; i++)
        drawSparkle(c, rnd.unit() * W, rnd.unit() * H, 2 + rnd.unit() * 3, {255, 250, 200});
    drawTextCentred(c, "BURROWBOP", 400, 30, titleStyle(9));
    struct Line {
        const char* text;
        float y, scale;
        Rgb col;
    };
    const Line lines[] = {
        {"made by the BURROWBOP team", 150, 4.5f, {255, 255, 255}},
        {"Free software under the MIT licence", 215, 4, {190, 240, 255}},
        {"Made with SDL2, libvorbis, libogg,", 290, 3.5f, {255, 230, 160}},
        {"DUMB and libpng", 335, 3.5f, {255, 230, 160}},
        {"Thank you for playing!", 410, 5, {150, 255, 140}},
    };
    // Each line is shrunk on its own to fit 740 pixels.
    for (const Line& l : lines) drawTextCentred(c, l.text, 400, l.y, bodyStyle(l.text, l.scale, 740, l.col));
    bigSprite(c, paintHero, 8, 2, 352, 486, 3);
    bigItem(c, paintGoldBag, 3, 230, 500, 2);
    bigItem(c, paintGoldBag, 7, 506, 500, 2);
    return c;
}

std::vector<ArchiveEntry> paintAllPictures() {
    // The six entries keep this order, the two sheets first and then the four screens.
    return {
        {"spriteszuns.bmp", encodeBmp(paintSpriteSheet())},
        {"table1zuns.bmp", encodeBmp(paintTileSheet())},
        {"bg1.bmp", encodeBmp(paintBackground())},
        {"panel.bmp", encodeBmp(paintPanel())},
        {"preszuns.bmp", encodeBmp(paintTitle())},
        {"credit.bmp", encodeBmp(paintCredits())},
    };
}
