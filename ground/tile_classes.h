// tile_classes.h -- what each terrain tile is, as constant tables.
//
// A cell code's tile index is tileIndex(code); tile t sits in
// "table1zuns.bmp" at tileRect(t). The game's terrain queries, the bomb
// code, the tests, the level compiler and the tile painter read these
// tables. Pure data: no game or platform includes.
#pragma once

#include "ground/sprite_layout.h"

// Terrain classes; each value is the first tile index of its family.
enum CellClass { Ladder = 2, Spikes = 3, Solid = 6, Rope = 7 };

const int kTileSheetWidth = 480;   // 15 columns of 18 tiles: tiles 0..269
const int kTileSheetHeight = 576;
const int kTilesPerColumn = 18;
const int kTileSize = 32;          // pixels, square
const int kTileCount = (kTileSheetWidth / kTileSize) * kTilesPerColumn;  // 270

// The tile a cell code shows: code 48 (empty) is tile 0.
inline int tileIndex(int code) { return code - 48; }
inline int codeOfTile(int index) { return index + 48; }
// Where tile t sits in the tile sheet: columns of 18 tiles, top to bottom.
inline SheetRect tileRect(int t) {
    return SheetRect{(t / kTilesPerColumn) * kTileSize, (t % kTilesPerColumn) * kTileSize, kTileSize, kTileSize};
}

// Tile index -1 (code 47) is the invisible wall: solid, never drawn.
const int kSolidTiles[] = {-1,  6,   10,  11,  12,  13,  14,  15,  16,  17,
                           18,  24,  28,  36,  42,  46,  54,  55,  56,  64,
                           73,  74,  82,  90,  91,  92,  100, 108, 109, 110,
                           126, 127, 128, 144, 145, 146, 147, 150, 168, 186};
const int kLadderTiles[] = {2, 20, 38};
const int kSpikeTiles[] = {3, 21, 39};
const int kRopeTiles[] = {7, 25, 43, 61, 79};

// Tiles a bomb cannot dig (codes 66, 84, 102, 103, 104, 111, 112).
// Tile 63 (code 111) is indestructible but not solid.
const int kIndestructibleTiles[] = {18, 36, 54, 55, 56, 63, 64};

// Cell codes with a meaning of their own (spawn codes are never drawn).
enum CellCode {
    CodeInvisibleWall = 47,
    CodeEmpty = 48,
    CodeHeroStart = 49,
    CodeGoldBag = 52,
    CodeTrampoline = 53,
    CodeFastMonster = 56,
    CodeExitDoor = 57,
    CodeDecorBob = 70,
    CodeSlowMonster = 74,
    CodeDecorSway = 75,
    CodeBonus100 = 145,
    CodeBonusTime = 146,
    CodeBonus150 = 163,
    CodeBonus200 = 181,
    CodeBonus250 = 199,
    CodeBonus500 = 217,
    CodeBonusLife = 235,
};

// What the build pass does with each spawn code: the actor kind it creates
// and whether it is a timed bonus, registered with the bonus schedule
// instead of created at once. The hero start only records where the hero
// begins. Spawn codes are never drawn.
struct SpawnRule {
    int code;        // CellCode
    int kind;        // ActorKind
    bool scheduled;  // a timed bonus
};
const SpawnRule kSpawnRules[] = {
    {CodeHeroStart, Hero, false},
    {CodeGoldBag, GoldBag, false},         {CodeTrampoline, Trampoline, false},
    {CodeFastMonster, FastMonster, false}, {CodeExitDoor, ExitDoor, false},
    {CodeDecorBob, DecorBob, false},       {CodeSlowMonster, SlowMonster, false},
    {CodeDecorSway, DecorSway, false},     {CodeBonusTime, BonusTime, false},
    {CodeBonus100, Bonus100, true},        {CodeBonus150, Bonus150, true},
    {CodeBonus200, Bonus200, true},        {CodeBonus250, Bonus250, true},
    {CodeBonus500, Bonus500, true},        {CodeBonusLife, BonusLife, true},
};

// The rule of a spawn code, or null for any other code.
inline const SpawnRule* spawnRuleOf(int code) {
    for (const SpawnRule& r : kSpawnRules)
        if (r.code == code) return &r;
    return nullptr;
}

template <int N>
inline bool tileInSet(const int (&set)[N], int t) {
    for (int i = 0; i < N; i++)
        if (set[i] == t) return true;
    return false;
}

inline bool isSpawnCode(int code) { return spawnRuleOf(code) != nullptr; }
// Drawn by the draw pass: codes 49..303 that are not spawn codes.
inline bool isDrawnCode(int code) { return code >= 49 && code <= 303 && !isSpawnCode(code); }
