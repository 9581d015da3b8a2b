// art_workshop.cpp -- the workshop's pictures: tool icons for the strip under
// the grid (24 x 24, no words), the checks with their tick and cross, the
// little colour squares of the slots' level pictures, the cell cursor, the
// fault mark, the invisible wall as the workshop shows it, and the title's
// workshop button (a hammer over a brick wall).
#include <cmath>

#include "ground/sprite_layout.h"
#include "art_paint.h"

namespace {
void part(Canvas& c, const Shape& s, Rgb col, float rim = 1.0f) { fillOutlined(c, s, col, pal::ink, rim); }

const Rgb kPlate = {255, 236, 190}, kBlue = {70, 130, 230}, kBrown = {150, 96, 52}, kGrey = {150, 156, 170};

// A round plate every tool icon sits on.
void plate(Canvas& c) { part(c, box(1, 1, 23, 23, 5), kPlate, 1.0f); }

void arrowTurn(Canvas& c, bool back) {
    // A curved arrow: back (undo) points left, forward (redo) right.
    Shape ring = subtract(circle(12, 13, 7.5f), circle(12, 13, 4.0f));
    ring = subtract(ring, box(0, 13, 24, 24));
    Shape head = back ? polygon({0.5f, 12, 8.5f, 12, 4.5f, 18.5f}) : polygon({15.5f, 12, 23.5f, 12, 19.5f, 18.5f});
    part(c, unite(ring, head), kBlue, 1.0f);
}

void paintIcon(Canvas& c, int icon) {
    switch (icon) {
    case IconHome:
        plate(c);
        part(c, polygon({3, 12, 12, 3.5f, 21, 12}), pal::shirt);
        part(c, box(6, 11, 18, 20.5f), {250, 230, 200});
        part(c, box(10, 14, 14, 20.5f), kBrown);
        break;
    case IconEraser:
        plate(c);
        part(c, polygon({4, 15, 13, 5, 20, 11, 11, 21}), {240, 120, 160});
        part(c, polygon({4, 15, 8, 11, 15, 17, 11, 21}), pal::white);
        break;
    case IconUndo: plate(c); arrowTurn(c, true); break;
    case IconRedo: plate(c); arrowTurn(c, false); break;
    case IconTry:
        plate(c);
        part(c, polygon({8, 4.5f, 20, 12, 8, 19.5f}), pal::good, 1.2f);
        break;
    case IconSlots:
        plate(c);
        for (int i = 0; i < 4; i++) {
            float x = 4 + (i % 2) * 8.5f, y = 4 + (i / 2) * 8.5f;
            part(c, box(x, y, x + 7, y + 7, 1), i == 0 ? pal::gold : kGrey);
        }
        break;
    case IconCopy:
        plate(c);
        part(c, box(4, 4, 14, 16, 1.5f), pal::white);
        part(c, box(10, 8, 20, 20, 1.5f), pal::white);
        fill(c, box(12, 11, 18, 12.2f), kGrey);
        fill(c, box(12, 14, 18, 15.2f), kGrey);
        break;
    case IconPaste:
        plate(c);
        part(c, box(5, 5, 19, 21, 1.5f), kBrown);
        part(c, box(7, 8, 17, 19, 1), pal::white);
        part(c, box(9, 3.5f, 15, 7.5f, 1), kGrey);
        break;
    case IconBadge:  // a gold medal on a ribbon: "won by you"
        part(c, polygon({6, 1, 11, 1, 13, 10, 8, 10}), pal::shirt);
        part(c, polygon({13, 1, 18, 1, 16, 10, 11, 10}), kBlue);
        part(c, circle(12, 15, 7.5f), pal::gold, 1.2f);
        fill(c, star(12, 15, 5.0f, 2.2f, 5), pal::white);
        break;
    case IconNotProven:  // a grey medal with a question hook: not proven yet
        part(c, circle(12, 13, 9.5f), kGrey, 1.2f);
        part(c, subtract(subtract(circle(12, 10, 4.5f), circle(12, 10, 2.2f)), box(6, 10, 12, 16)), pal::white);
        part(c, box(11, 13, 13.5f, 16), pal::white);
        part(c, circle(12.2f, 19, 1.4f), pal::white);
        break;
    case IconFromLevel:  // a little level with an arrow into the grid
        plate(c);
        part(c, box(4, 13, 20, 20), kBrown);
        part(c, box(8, 7, 10.5f, 13), pal::helmet);
        part(c, box(14, 4, 16.5f, 13), pal::helmet);
        part(c, circle(17, 8, 2.5f), pal::gold);
        break;
    case IconCheckHero:
        part(c, circle(12, 13, 7), pal::skin);
        part(c, subtract(circle(12, 12, 8), box(0, 11, 24, 24)), pal::helmet);
        fill(c, circle(9.5f, 14, 1.1f), pal::ink);
        fill(c, circle(14.5f, 14, 1.1f), pal::ink);
        break;
    case IconCheckDoor:
        part(c, box(5, 3, 19, 22, 6), kBrown);
        fill(c, circle(15.5f, 13, 1.3f), pal::gold);
        break;
    case IconCheckGold:
        part(c, ellipse(12, 15, 8, 7), pal::gold);
        part(c, box(9, 5, 15, 9, 1.5f), shadeRgb(pal::gold, -0.2f));
        break;
    case IconCheckStands:
        part(c, box(2, 17, 22, 23), kBrown);
        part(c, box(8, 4, 16, 17, 3), pal::denim);
        part(c, circle(12, 5, 3.5f), pal::skin);
        break;
    case IconTick:
        part(c, circle(6, 6, 5.5f), pal::good, 0.8f);
        part(c, unite(capsule(3.2f, 6.2f, 5.2f, 8.4f, 1.0f), capsule(5.2f, 8.4f, 8.8f, 3.6f, 1.0f)), pal::white, 0.5f);
        break;
    case IconCross:
        part(c, circle(6, 6, 5.5f), pal::bad, 0.8f);
        part(c, unite(capsule(3.8f, 3.8f, 8.2f, 8.2f, 1.0f), capsule(8.2f, 3.8f, 3.8f, 8.2f, 1.0f)), pal::white, 0.5f);
        break;
    case IconProve:  // a magnifying glass over a path of footsteps: "can it be done?"
        plate(c);
        part(c, capsule(14.5f, 14.5f, 20.5f, 20.5f, 2.0f), kBrown);
        part(c, subtract(circle(10, 10, 6.5f), circle(10, 10, 4.3f)), kBlue);
        fill(c, circle(10, 10, 4.3f), {220, 240, 255});
        fill(c, ellipse(8, 11.5f, 1.2f, 1.6f), pal::ink);
        fill(c, ellipse(11.5f, 8.5f, 1.2f, 1.6f), pal::ink);
        break;
    case IconProofBadge:  // a blue rosette with a white tick: proven by the game
        for (int i = 0; i < 10; i++) {
            float a = (float)i * 0.6283f;
            fill(c, circle(12 + 7.5f * std::cos(a), 11 + 7.5f * std::sin(a), 3.2f), kBlue);
        }
        part(c, polygon({7, 16, 10, 16, 8.5f, 23.5f, 5, 22}), kBlue);
        part(c, polygon({14, 16, 17, 16, 19, 22, 15.5f, 23.5f}), kBlue);
        part(c, circle(12, 11, 7.0f), {110, 170, 250}, 1.2f);
        part(c, unite(capsule(8.5f, 11.2f, 11, 13.8f, 1.3f), capsule(11, 13.8f, 15.8f, 7.8f, 1.3f)), pal::white, 0.5f);
        break;
    case IconBusy:  // an hourglass: the game is looking
        part(c, polygon({6, 3, 18, 3, 12.8f, 12, 18, 21, 6, 21, 11.2f, 12}), {220, 240, 255}, 1.2f);
        fill(c, polygon({8.5f, 5.5f, 15.5f, 5.5f, 12, 10}), pal::gold);
        fill(c, polygon({12, 15, 16.5f, 19.8f, 7.5f, 19.8f}), pal::gold);
        part(c, box(4, 1, 20, 4, 1), kBrown);
        part(c, box(4, 20, 20, 23, 1), kBrown);
        break;
    case IconCheckReach:  // a bag with a path leading to it
        for (int i = 0; i < 3; i++) fill(c, circle(3.5f + 3.6f * i, 19.5f - 2.2f * i, 1.4f), pal::ink);
        part(c, ellipse(16, 15, 6.5f, 6), pal::gold);
        part(c, box(13.5f, 6, 18.5f, 9.5f, 1.5f), shadeRgb(pal::gold, -0.2f));
        break;
    default: break;
    }
}

const Rgb kMiniColours[MiniColourCount] = {
    {40, 44, 70},    // empty
    {150, 96, 52},   // diggable ground
    {150, 156, 170}, // steel
    {250, 210, 60},  // ladder
    {210, 170, 120}, // rope
    {230, 60, 60},   // spikes
    {70, 130, 250},  // hero
    {60, 200, 90},   // door
    {255, 230, 80},  // gold
    {190, 90, 220},  // monster
    {170, 220, 240}, // anything else
    {255, 255, 255}, // the frame of a chosen slot
};

// A frame round a cell, `thick` pixels wide, dashed when `dash` > 0.
void cellFrame(Canvas& c, Rgb col, int thick, int dash) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            bool edge = x < thick || y < thick || x >= 32 - thick || y >= 32 - thick;
            if (!edge) continue;
            if (dash > 0 && ((x + y) / dash) % 2) continue;
            setPixel(c, x, y, col);
        }
}

// A slot (a little level on its plate) with a red cross over its corner:
// the change was not kept.
void paintNotKept(Canvas& c) {
    plate(c);
    part(c, box(3.5f, 4, 17.5f, 16, 1), {40, 44, 70});
    fill(c, box(4.5f, 12.5f, 16.5f, 15), kBrown);
    fill(c, box(7, 9.5f, 9, 12.5f), {70, 130, 250});
    fill(c, box(13, 9.5f, 15, 12.5f), pal::gold);
    part(c, circle(17, 17, 6.2f), pal::bad, 0.9f);
    part(c, unite(capsule(14.3f, 14.3f, 19.7f, 19.7f, 1.1f), capsule(19.7f, 14.3f, 14.3f, 19.7f, 1.1f)), pal::white, 0.5f);
}

void paintWorkshopButton(Canvas& c, bool lit) {
    Rgb wall = lit ? Rgb{255, 150, 90} : Rgb{214, 108, 64};
    part(c, box(1, 1, 47, 47, 9), lit ? Rgb{255, 236, 150} : kPlate, 1.5f);
    for (int row = 0; row < 3; row++)
        for (int b = 0; b < 3; b++) {
            float x = 7 + b * 12 - (row % 2) * 6, y = 27 + row * 6;
            part(c, intersect(box(x, y, x + 11, y + 5), box(6, 0, 42, 48)), wall, 0.8f);
        }
    part(c, capsule(14, 26, 30, 9, 2.4f), kBrown, 1.0f);
    part(c, polygon({24, 4, 35, 15, 31, 19, 20, 8}), kGrey, 1.0f);
}
}  // namespace

void paintWorkshopSprites(Canvas& sheet) {
    for (int i = 0; i < WorkshopIconCount; i++) {
        const SheetRect& r = kWorkshopIcons[i];
        Canvas c = makeCanvas(r.w, r.h);
        paintIcon(c, i);
        blit(sheet, c, r.x, r.y);
    }
    for (int m = 0; m < MiniColourCount; m++) fillRect(sheet, kMiniX + m * kMiniSize, kMiniY, kMiniSize, kMiniSize, kMiniColours[m]);
    {
        Canvas c = makeCanvas(32, 32);
        cellFrame(c, {255, 240, 60}, 3, 0);
        blit(sheet, c, kWorkshopCursor.x, kWorkshopCursor.y);
    }
    {
        Canvas c = makeCanvas(32, 32);
        cellFrame(c, pal::bad, 3, 4);
        blit(sheet, c, kWorkshopFault.x, kWorkshopFault.y);
    }
    {
        Canvas c = makeCanvas(32, 32);
        cellFrame(c, {200, 220, 255}, 2, 3);
        fill(c, box(13, 13, 19, 19, 1), {200, 220, 255});
        blit(sheet, c, kInvisibleWallMark.x, kInvisibleWallMark.y);
    }
    verticalGradient(sheet, kWorkshopPanel.x, kWorkshopPanel.y, kWorkshopPanel.w, kWorkshopPanel.h, {104, 76, 150},
                     {104, 76, 150});
    {
        Canvas c = makeCanvas(kWorkshopNotKept.w, kWorkshopNotKept.h);
        paintNotKept(c);
        blit(sheet, c, kWorkshopNotKept.x, kWorkshopNotKept.y);
    }
    for (int lit = 0; lit < 2; lit++) {
        Canvas c = makeCanvas(48, 48);
        paintWorkshopButton(c, lit);
        const SheetRect& r = lit ? kWorkshopButtonLit : kWorkshopButton;
        blit(sheet, c, r.x, r.y);
    }
}
