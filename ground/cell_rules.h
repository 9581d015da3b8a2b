// cell_rules.h -- what a level's cells are to the hero and to the things in
// them, written once: solid, ladder, rope, spikes, trampoline, what a bomb
// digs, what a body rests on. The models of a level build on these: the
// workshop's checks (ground/made_level), the reach model and the search's
// move map (solve/) and the level tools' route check
// (tools/lib/levels/level_check). Each model stays as generous or as
// cautious as it means to be (a hole open, a monster as a bridge, a fall
// steered) by what it adds around these, never by a rule of its own for a
// cell. (The game's own terrain queries, play/queries, ask the same tile
// tables pixel by pixel: they are the rules these models stand for.)
//
// Grids are 450 cell codes, index = row * 25 + column. Pure: ground's
// tables only.
#pragma once

#include <cstdint>

#include "ground/session.h"
#include "ground/tile_classes.h"

// ---- one cell, by its code ----------------------------------------------------------
inline bool cellIsSolid(int code) { return tileInSet(kSolidTiles, tileIndex(code)); }
inline bool cellIsLadder(int code) { return tileInSet(kLadderTiles, tileIndex(code)); }
inline bool cellIsRope(int code) { return tileInSet(kRopeTiles, tileIndex(code)); }
inline bool cellIsSpikes(int code) { return tileInSet(kSpikeTiles, tileIndex(code)); }
inline bool cellIsTrampoline(int code) { return code == CodeTrampoline; }
// A bomb's blast leaves it as it is (steel, and the grating, which is not solid).
inline bool cellResistsBombs(int code) { return tileInSet(kIndestructibleTiles, tileIndex(code)); }
// Ground a bomb can blow a hole in.
inline bool cellIsDiggable(int code) { return cellIsSolid(code) && !cellResistsBombs(code); }
// A floor: what a body standing on it rests on -- solid ground, or a ladder
// (a ladder's top is a floor).
inline bool cellIsFloor(int code) { return cellIsSolid(code) || cellIsLadder(code); }
// A hold: what the hero in the cell holds on to, so that he does not fall.
inline bool cellIsHold(int code) { return cellIsLadder(code) || cellIsRope(code); }

// ---- a cell in its grid ---------------------------------------------------------------
inline int cellIndex(int column, int row) { return row * kGridColumns + column; }
// A body in (column, row) has a floor under it: the bottom row always does.
inline bool floorUnder(const uint16_t grid[kGridCells], int column, int row) {
    return row >= kGridRows - 1 || cellIsFloor(grid[cellIndex(column, row + 1)]);
}
// A gold bag or the door stays in (column, row): on a floor, or hung on a
// rope (a ladder does not hold them).
inline bool thingRestsAt(const uint16_t grid[kGridCells], int column, int row) {
    return floorUnder(grid, column, row) || cellIsRope(grid[cellIndex(column, row)]);
}
// The hero stays in (column, row) with no key held: on a floor, or holding
// a ladder or a rope.
inline bool heroHeldAt(const uint16_t grid[kGridCells], int column, int row) {
    return floorUnder(grid, column, row) || cellIsHold(grid[cellIndex(column, row)]);
}
// Where a gold bag or the door starting in `index` comes to rest.
inline int thingRestingCell(const uint16_t grid[kGridCells], int index) {
    int column = index % kGridColumns, row = index / kGridColumns;
    while (!thingRestsAt(grid, column, row)) row++;
    return cellIndex(column, row);
}
// A trampoline in (column, row) throws the hero up: not on the top or the
// bottom row, and nothing solid and no ladder right above it.
inline bool trampolineThrowsAt(const uint16_t grid[kGridCells], int column, int row) {
    if (!cellIsTrampoline(grid[cellIndex(column, row)])) return false;
    if (row <= 0 || row >= kGridRows - 1) return false;
    return !cellIsFloor(grid[cellIndex(column, row - 1)]);
}
// The cell a bomb dropped in (column, row) digs: it falls to the first
// solid cell under it; -1 when there is none or the bomb cannot dig it.
inline int bombDigsAt(const uint16_t grid[kGridCells], int column, int row) {
    int below = row + 1;
    while (below < kGridRows && !cellIsSolid(grid[cellIndex(column, below)])) below++;
    if (below >= kGridRows) return -1;
    int index = cellIndex(column, below);
    return cellResistsBombs(grid[index]) ? -1 : index;
}
