// terrain.h -- the level grid and its file, the terrain queries, bombs and
// the hole, and the timed bonus schedule.
#pragma once

#include <cstdint>
#include <string>

#include "shell/session.h"
#include "terrain/tile_classes.h"

struct Picture;

// ---- level file and drawing (level.cpp) ---------------------------------------------
// A level file: the grid's codes as little-endian uint16, row 0 first.
const int kLevelFileBytes = kGridCells * 2;  // 900
// The name of a level's file in quib/: "e1s7.pak" for level 7 of episode 1.
std::string levelFileName(int level, int episode = 1);
// Reads "quib\e1sN.pak" into the grid; a missing file falls back to level 1
// and selectedLevel 1.
void loadLevelFile(int level);
// Build pass (levelBuilt clear): spawns the level's actors, records the hero
// start and counts the gold. Draw pass (levelBuilt set): background + tiles.
void buildOrDrawLevel(Picture* sheet);
// Draws one cell the way the draw pass does (nothing for undrawn codes).
void drawCell(int index);

// ---- terrain queries (queries.cpp) ---------------------------------------------------
bool isSolidTile(int t);
bool isLadderTile(int t);
bool isSpikeTile(int t);
bool isRopeTile(int t);
bool isIndestructibleTile(int t);
// Class of the cell holding pixel (x + 16, y - 1) / (x + 16, y + 32).
bool cellAboveIs(int x, int y, CellClass c);
bool cellBelowIs(int x, int y, CellClass c);
// May a 32 x 32 body at (x, y) not move that way (screen edge or solid).
bool blockedLeft(int x, int y);
bool blockedRight(int x, int y);
// Line a coordinate up with the grid: remainder r = trunc(v) mod 32;
// snapDown: v -= r when r < 16; snapUp: v += 32 - r when r > 16.
void snapDown(float& v);
void snapUp(float& v);
// Corners at most 20 pixels apart.
bool isNear(int x1, int y1, int x2, int y2);

// ---- bombs and the hole (bombs.cpp) ---------------------------------------------------
void updateBombAndHole(InputMask input);
void updateExplosions();
// A monster touched the bomb: it goes off at the next updateExplosions.
void setOffBomb(Actor* bomb);

// ---- bonus schedule (bonus.cpp) ---------------------------------------------------------
void resetBonusSchedule();
void scheduleBonus(int kind, int x, int y);
void updateBonusSchedule();
