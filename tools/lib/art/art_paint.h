// art_paint.h -- the painters of every picture in "data.dat".
//
// gen_art calls paintAllPictures and packs the result; the art tests call the
// same painters. Each sprite painter draws one frame into a canvas of exactly
// the sprite's size, so nothing can spill into a neighbour's rectangle; the
// sheet painter (art_sheet.cpp) places them by the tables of
// ground/sprite_layout.h.
#pragma once

#include <vector>

#include "art_canvas.h"
#include "art_files.h"

// The shared palette: strong dark outlines, saturated fills.
namespace pal {
const Rgb ink = {38, 26, 46};
const Rgb white = {255, 255, 255};
const Rgb skin = {255, 206, 160};
const Rgb helmet = {255, 200, 40};
const Rgb shirt = {226, 58, 50};
const Rgb denim = {62, 104, 204};
const Rgb boot = {112, 62, 32};
const Rgb gold = {255, 196, 30};
const Rgb fastGreen = {120, 214, 60};
const Rgb slowPurple = {156, 84, 196};
const Rgb good = {46, 178, 70};
const Rgb bad = {222, 44, 44};
const Rgb sky = {150, 206, 242};
}  // namespace pal

// Actors (art_actors.cpp, art_monsters.cpp): one 32 x 32 frame.
void paintHero(Canvas& c, int pose, int frame);
void paintFastMonster(Canvas& c, int pose, int frame);
void paintSlowMonster(Canvas& c, int pose, int frame);

// Items (art_items.cpp): frame of each animated thing, single sprites.
void paintGoldBag(Canvas& c, int frame);
void paintExitDoor(Canvas& c, int frame);
void paintTrampoline(Canvas& c, int frame);
void paintLitBomb(Canvas& c, int frame);
void paintExplosion(Canvas& c, int frame);
void paintPointsBonus(Canvas& c, int count);  // 1..5 gems
void paintLifeBonus(Canvas& c);
void paintTimeBonus(Canvas& c);
void paintDecorBob(Canvas& c);
void paintDecorSway(Canvas& c);
void paintMarkSign(Canvas& c, bool plus, int frame);

// Interface pieces (art_ui.cpp).
void paintStar(Canvas& c);
void paintPauseSign(Canvas& c);
void paintDemoSign(Canvas& c);
void paintMusicOffSign(Canvas& c);
void paintRewindSign(Canvas& c);
void paintTapCross(Canvas& c);  // art_tablet.cpp
void paintMusicPicture(Canvas& c, bool on);
void paintMarkIcon(Canvas& c, bool good);
void paintStatusStrip(Canvas& c);
// A digit centred in the canvas, `inkWidth` pixels wide at most.
void paintDigit(Canvas& c, int digit, int inkWidth, bool big);
void paintButton(Canvas& c, int button, bool lit);
void paintHandPointer(Canvas& c);
// The workshop's pictures, straight onto the sheet (art_workshop.cpp).
void paintWorkshopSprites(Canvas& sheet);
// The profiles' faces and what is drawn over them, straight onto the sheet (art_faces.cpp).
void paintProfileSprites(Canvas& sheet);
void drawSparkle(Canvas& c, float x, float y, float r, Rgb col);
// The gentle speeds (art_speed.cpp): 0 snail, 1 tortoise, 2 hare, fitted to
// the canvas; the ring round the one chosen; the bomb's aim; all of them
// straight onto the sheet.
void paintSpeedAnimal(Canvas& c, int speed);
void paintSpeedButton(Canvas& c, int speed);  // the animal on a plate
void paintSpeedRing(Canvas& c);
void paintBombAim(Canvas& c);
void paintSpeedSprites(Canvas& sheet);

// Whole pictures.
Canvas paintSpriteSheet();   // art_sheet.cpp
Canvas paintTileSheet();     // art_tiles.cpp
Canvas paintBackground();    // art_screens.cpp: "bg1.bmp"
Canvas paintPanel();         // "panel.bmp"
Canvas paintTitle();         // "preszuns.bmp"
Canvas paintCredits();       // "credit.bmp"
// Title-screen scenery shared by the title and the panel (art_screens.cpp).
void paintMeadow(Canvas& c, int groundY);

// Every picture of the game, in archive order, encoded as BMP.
std::vector<ArchiveEntry> paintAllPictures();
