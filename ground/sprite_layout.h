// sprite_layout.h -- where every sprite lives in "spriteszuns.bmp".
//
// One table of rectangles that the game's drawing code, the tests and the
// asset generator (tools/) all read, so the picture and the code can never
// disagree about where a sprite is. Pure data: no game or platform includes.
#pragma once

#include <string>

#include "ground/sound_ids.h"

// A rectangle in a sprite sheet, pixels, top-left origin.
struct SheetRect {
    int x, y, w, h;
};

// The sprite sheet must be at least this big (the profile faces are the
// lowest thing on it, the hero and bomb rows the widest).
const int kSpriteSheetWidth = 800;
const int kSpriteSheetHeight = 896;

// The actor kinds, in the order of their numbering.
enum ActorKind {
    Hero = 0,
    GoldBag = 1,
    PlusMark = 2,
    MinusMark = 3,
    DecorBob = 4,
    DecorSway = 5,
    Bonus100 = 6,
    Bonus150 = 7,
    Bonus200 = 8,
    Bonus250 = 9,
    Bonus500 = 10,
    BonusLife = 11,
    ExitDoor = 12,
    FastMonster = 13,
    SlowMonster = 14,
    Trampoline = 15,
    MenuPointer = 16,
    LitBomb = 17,
    BonusTime = 18,
    Explosion = 19,
    ActorKindCount = 20
};

// Animation and sprite parameters of one actor kind. Frame f of pose p is
// the rectangle at (x0 + f * w, y0 + p * h). ExitDoor plays `frames` only
// while the door is open (1 otherwise); Trampoline only while it bounces.
struct ActorKindInfo {
    const char* name;
    int frames;      // frames per pose
    bool loops;      // looping animation, or stops on its last frame
    float frameMs;   // milliseconds per frame
    int x0, y0;      // frame 0 of pose 0
    int w, h;        // sprite size
    int poses;       // sprite rows (hero 10, monsters 6, others 1)
    bool gravity;    // pulled down by gravity
};

const ActorKindInfo kActorKinds[ActorKindCount] = {
    // name          N   loop   D     x0   y0   w   h  poses gravity
    {"Hero",        16, true,   30, 288,   0, 32, 32, 10, true},
    {"GoldBag",      9, true,   50,   0,   0, 32, 32,  1, true},
    {"PlusMark",    11, false,  50,   0, 487, 24, 24,  1, false},
    {"MinusMark",   11, false,  50,   0, 511, 24, 24,  1, false},
    {"DecorBob",     1, false,   1, 128, 130, 32, 32,  1, false},
    {"DecorSway",    1, false,   1, 162, 130, 25, 32,  1, false},
    {"Bonus100",     1, false,  50,   0,  99, 32, 31,  1, false},
    {"Bonus150",     1, false,  50,  32,  99, 32, 31,  1, false},
    {"Bonus200",     1, false,  50,  64,  99, 32, 31,  1, false},
    {"Bonus250",     1, false,  50,  96,  99, 32, 31,  1, false},
    {"Bonus500",     1, false,  50, 128,  99, 32, 31,  1, false},
    {"BonusLife",    1, false,  50, 160,  99, 32, 31,  1, false},
    {"ExitDoor",     7, false, 120,   0,  33, 32, 32,  1, true},
    {"FastMonster", 16, true,   35, 288, 320, 32, 32,  6, true},
    {"SlowMonster", 16, true,   35, 288, 513, 32, 32,  6, true},
    {"Trampoline",   7, false,  80,   0,  67, 32, 32,  1, false},
    {"MenuPointer",  1, false,   1, 118, 437, 38, 45,  1, false},
    {"LitBomb",     25, false,  40,   0, 705, 32, 32,  1, true},
    {"BonusTime",    1, false,   1,  32, 130, 32, 32,  1, false},
    {"Explosion",   23, false,  20,   0, 737, 32, 32,  1, false},
};

// Hero poses (sprite rows). The monsters' rows for left and right are the
// other way round: monster pose 0 walks right, 1 walks left.
enum HeroPose {
    PoseWalkLeft = 0,
    PoseWalkRight = 1,
    PoseClimbDown = 2,
    PoseClimbUp = 3,
    PoseRopeLeft = 4,
    PoseRopeRight = 5,
    PoseHang = 6,
    PoseStand = 7,
    PoseHurt = 8,
    PoseArrive = 9
};

// Small digits of the status bar: 20 pixels tall, top at y 162.
const int kSmallDigitY = 162;
const int kSmallDigitH = 20;
const int kSmallDigitX[10] = {0, 19, 34, 51, 68, 87, 105, 123, 139, 158};
const int kSmallDigitW[10] = {18, 14, 16, 16, 18, 17, 17, 15, 18, 16};

// Big digits of the title screen: 48 pixels tall. Some neighbours overlap
// (3 and 4, 5 and 6, 8 and 9): each rectangle must show exactly its digit.
const int kBigDigitH = 48;
const SheetRect kBigDigit[10] = {
    {0, 387, 30, 48},  {30, 387, 30, 48},  {60, 387, 34, 48},
    {94, 387, 30, 48}, {120, 387, 35, 48}, {155, 387, 31, 48},
    {181, 387, 35, 48}, {0, 437, 36, 48},  {36, 437, 43, 48},
    {73, 437, 45, 48},
};

// Title buttons: hit rectangle on screen (edges included), the normal and
// the lit sprite (each the button's size), and the hover cue.
struct TitleButton {
    int left, top, right, bottom;
    SheetRect normal;
    SheetRect lit;
    int hoverCue;
};
enum { ButtonPrevious = 0, ButtonNext = 1, ButtonPlay = 2, ButtonExit = 3, ButtonCount = 4 };
const TitleButton kTitleButtons[ButtonCount] = {
    {300, 220, 360, 280, {0, 183, 60, 60}, {130, 183, 60, 60}, CueRolloverBase + 0},
    {440, 220, 500, 280, {60, 183, 60, 60}, {190, 183, 60, 60}, CueRolloverBase + 1},
    {340, 300, 460, 360, {0, 244, 120, 60}, {130, 244, 120, 60}, CueRolloverBase + 2},
    {340, 390, 460, 470, {0, 305, 120, 80}, {130, 305, 120, 80}, CueRolloverBase + 3},
};

// Single sprites.
const SheetRect kStarSprite = {0, 128, 32, 32};          // star of the rings
const SheetRect kPauseSign = {0, 536, 72, 69};           // pause sign
const SheetRect kGoodMarkIcon = {65, 130, 30, 30};       // status bar, good mark
const SheetRect kBadMarkIcon = {95, 130, 30, 30};        // status bar, bad mark
const SheetRect kStatusStrip = {0, 769, 800, 24};        // status bar background
const SheetRect kCreditsPointer = {118, 437, 44, 44};    // hand on the credits
const SheetRect kDemoSign = {80, 540, 40, 22};           // status bar: the game plays by itself
const int kDemoSignX = 372;                              // its left edge on the screen
const SheetRect kMusicOffSign = {130, 540, 28, 22};      // the music switched off: a crossed-out note
const int kMusicOffSignX = 422;                          // its left edge in the status bar
const SheetRect kRewindSign = {304, 800, 44, 22};        // rewind: two arrows pointing back (in the strip below the rest)
const int kRewindSignX = 182;                            // its left edge in the status bar
const int kRewindSlack = 8;                              // its place grown by this for a finger

// ---- The gentle speeds (shell/speed), in two free corners of the sheet:
// x 224-288, y 32-176 (right of the hero's poses' short rows) and x 160-288,
// y 536-576 (right of the pause sign). A snail (50 %), a tortoise (75 %)
// and a hare (100 %), big for the title and the pause sign and small for
// the status bar; the ring round the one chosen, 52 x 52, in four strips
// (top and bottom 52 x 4, the sides 4 x 44 between them); the faint
// outline of the cell a bomb would dig.
const int kSpeedCount = 3;
const SheetRect kSpeedPictures[kSpeedCount] = {{224, 32, 48, 48}, {224, 80, 48, 48}, {224, 128, 48, 48}};
const int kSpeedRingSize = 52, kSpeedRingWidth = 4;
const SheetRect kSpeedRingTop = {160, 536, 52, 4};
const SheetRect kSpeedRingBottom = {160, 540, 52, 4};
const SheetRect kSpeedRingLeft = {272, 32, 4, 44};
const SheetRect kSpeedRingRight = {276, 32, 4, 44};
const SheetRect kSpeedIcons[kSpeedCount] = {{160, 544, 28, 20}, {188, 544, 28, 20}, {216, 544, 28, 20}};
const SheetRect kBombAimMark = {248, 544, 32, 32};
const SheetRect kTapCross = {352, 800, 24, 24};          // tap to go: a cell the hero cannot reach
const SheetRect kMusicPictureOn = {384, 800, 48, 48};    // title and pause sign: the music on (a tap: off)
const SheetRect kMusicPictureOff = {432, 800, 48, 48};   // ... and off, crossed out

// ---- The workshop (shell/workshop): pictures in the free block at (0, 606),
// 280 x 98, under the pause sign. Tool icons are 24 x 24 (the strip under
// the grid is 24 pixels tall); cell-sized marks are 32 x 32.
enum WorkshopIcon {
    IconHome, IconEraser, IconUndo, IconRedo, IconTry, IconSlots, IconCopy, IconPaste,
    IconBadge,       // "won by you"
    IconNotProven,   // a level from a code: its solution is not trusted yet
    IconFromLevel,   // start from one of the fifty levels
    IconCheckHero, IconCheckDoor, IconCheckGold, IconCheckStands,
    IconTick, IconCross,  // 12 x 12, over a check icon
    IconProve,       // Prove it: the game looks for a way through the level
    IconProofBadge,  // the game found a way: proven (not the "won by you" medal)
    IconBusy,        // a proof is under way
    IconCheckReach,  // the check: every bag and the door within the hero's reach
    WorkshopIconCount
};
const SheetRect kWorkshopIcons[WorkshopIconCount] = {
    {0, 606, 24, 24},   {24, 606, 24, 24},  {48, 606, 24, 24},  {72, 606, 24, 24},
    {96, 606, 24, 24},  {120, 606, 24, 24}, {144, 606, 24, 24}, {168, 606, 24, 24},
    {192, 606, 24, 24}, {216, 606, 24, 24}, {240, 606, 24, 24},
    {0, 630, 24, 24},   {24, 630, 24, 24},  {48, 630, 24, 24},  {72, 630, 24, 24},
    {96, 630, 12, 12},  {108, 630, 12, 12},
    {168, 630, 24, 24}, {192, 630, 24, 24}, {216, 630, 24, 24}, {240, 630, 24, 24},
};
// Little squares of colour (4 x 4) for the slots' small pictures of a level.
enum MiniColour { MiniEmpty, MiniGround, MiniSteel, MiniLadder, MiniRope, MiniSpikes, MiniHero, MiniDoor,
                  MiniGold, MiniMonster, MiniOther, MiniFrame, MiniColourCount };
const int kMiniX = 120, kMiniY = 630, kMiniSize = 4;  // colour c at (kMiniX + 4 c, kMiniY)
const SheetRect kWorkshopCursor = {0, 654, 32, 32};      // the cell cursor
const SheetRect kWorkshopFault = {32, 654, 32, 32};      // the cell at fault
const SheetRect kInvisibleWallMark = {64, 654, 32, 32};  // the invisible wall, seen in the workshop
const SheetRect kWorkshopButton = {128, 654, 48, 48};    // the title's workshop button
const SheetRect kWorkshopButtonLit = {176, 654, 48, 48};
const SheetRect kWorkshopPanel = {224, 654, 32, 32};     // plain backing of the strip and panels, tiled
const SheetRect kWorkshopButtonPlace = {732, 532, 48, 48};  // on the title screen, away from the four
// The slot with a red cross: the disk did not keep the last change (a full
// or read-only disk), shown in the strip until a save succeeds.
const SheetRect kWorkshopNotKept = {100, 658, 24, 24};  // beside the fault mark

// ---- Profiles (shell/profiles): a face for each child's profile (an animal
// on a colour of its own), the face that makes a new profile, and what is
// drawn over a face, 48 x 48 each, in the band (0, 800), 304 x 96, below
// everything else on the sheet. Profile n shows face n - 1.
const int kProfileFaceCount = 8;
const SheetRect kProfileFaces[kProfileFaceCount] = {
    {0, 800, 48, 48},   {48, 800, 48, 48}, {96, 800, 48, 48}, {144, 800, 48, 48},
    {192, 800, 48, 48}, {240, 800, 48, 48}, {0, 848, 48, 48}, {48, 848, 48, 48},
};
const SheetRect kProfileNewFace = {96, 848, 48, 48};      // a new profile: a pale face and a green plus
const SheetRect kProfileChosenRing = {144, 848, 48, 48};  // gold ring: the chosen profile
const SheetRect kProfileLitRing = {192, 848, 48, 48};     // white ring outside it: lit by the keys or the hand
const SheetRect kProfileRemoveSign = {240, 848, 48, 48};  // red cross filling up while a grown-up holds

// Calls visit(label, rect) for every rectangle the game reads from the
// sprite sheet: each frame of each pose of each actor kind ("Hero 3/7" is
// pose 3, frame 7), the single sprites, the digits and the title buttons.
// For the tools and tests that check or show the whole sheet.
template <typename Visit>
void forEachSpriteRect(Visit visit) {
    for (int k = 0; k < ActorKindCount; k++) {
        const ActorKindInfo& a = kActorKinds[k];
        for (int p = 0; p < a.poses; p++)
            for (int f = 0; f < a.frames; f++)
                visit(std::string(a.name) + " " + std::to_string(p) + "/" + std::to_string(f),
                      SheetRect{a.x0 + f * a.w, a.y0 + p * a.h, a.w, a.h});
    }
    visit("star", kStarSprite);
    visit("pause sign", kPauseSign);
    visit("demo sign", kDemoSign);
    visit("music off sign", kMusicOffSign);
    for (int i = 0; i < kSpeedCount; i++) {
        visit("speed " + std::to_string(i), kSpeedPictures[i]);
        visit("speed icon " + std::to_string(i), kSpeedIcons[i]);
    }
    visit("speed ring top", kSpeedRingTop);
    visit("speed ring bottom", kSpeedRingBottom);
    visit("speed ring left", kSpeedRingLeft);
    visit("speed ring right", kSpeedRingRight);
    visit("bomb aim", kBombAimMark);
    visit("rewind sign", kRewindSign);
    visit("tap cross", kTapCross);
    visit("music picture on", kMusicPictureOn);
    visit("music picture off", kMusicPictureOff);
    visit("good mark", kGoodMarkIcon);
    visit("bad mark", kBadMarkIcon);
    visit("status strip", kStatusStrip);
    visit("credits hand", kCreditsPointer);
    for (int d = 0; d < 10; d++)
        visit("small " + std::to_string(d), SheetRect{kSmallDigitX[d], kSmallDigitY, kSmallDigitW[d], kSmallDigitH});
    for (int d = 0; d < 10; d++) visit("big " + std::to_string(d), kBigDigit[d]);
    for (int b = 0; b < ButtonCount; b++) {
        visit("button " + std::to_string(b), kTitleButtons[b].normal);
        visit("lit " + std::to_string(b), kTitleButtons[b].lit);
    }
    for (int i = 0; i < WorkshopIconCount; i++) visit("workshop icon " + std::to_string(i), kWorkshopIcons[i]);
    visit("mini colours", SheetRect{kMiniX, kMiniY, kMiniSize * MiniColourCount, kMiniSize});
    visit("workshop cursor", kWorkshopCursor);
    visit("workshop fault", kWorkshopFault);
    visit("invisible wall", kInvisibleWallMark);
    visit("workshop button", kWorkshopButton);
    visit("workshop button lit", kWorkshopButtonLit);
    visit("workshop panel", kWorkshopPanel);
    visit("workshop not kept", kWorkshopNotKept);
    for (int i = 0; i < kProfileFaceCount; i++) visit("profile face " + std::to_string(i), kProfileFaces[i]);
    visit("new profile", kProfileNewFace);
    visit("chosen ring", kProfileChosenRing);
    visit("lit ring", kProfileLitRing);
    visit("remove sign", kProfileRemoveSign);
}
