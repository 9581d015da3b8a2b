// queries.cpp -- the questions every moving thing asks the terrain: what is
// under my feet, above my head, may I step sideways, how do I line up with
// the grid, am I touching that. Pure functions of the grid as it is now, so
// a freshly dug hole counts at once.
//
// Pixels meet the grid by C division, truncating toward zero: pixel -1
// falls in row 0. Only the resulting index is checked against the grid.
#include "play/play.h"

bool isSolidTile(int t) { return tileInSet(kSolidTiles, t); }
static bool isLadderTile(int t) { return tileInSet(kLadderTiles, t); }
bool isSpikeTile(int t) { return tileInSet(kSpikeTiles, t); }
static bool isRopeTile(int t) { return tileInSet(kRopeTiles, t); }
bool isIndestructibleTile(int t) { return tileInSet(kIndestructibleTiles, t); }

static bool tileIs(int t, CellClass c) {
    switch (c) {
    case Solid: return isSolidTile(t);
    case Ladder: return isLadderTile(t);
    case Spikes: return isSpikeTile(t);
    case Rope: return isRopeTile(t);
    }
    return false;
}

static bool pixelIs(int px, int py, CellClass c) {
    int index = (py / kCellSize) * kGridColumns + px / kCellSize;
    if (index < 0 || index >= kGridCells) return false;
    return tileIs(tileIndex(session.grid[index]), c);
}

bool cellAboveIs(int x, int y, CellClass c) { return pixelIs(x + 16, y - 1, c); }
bool cellBelowIs(int x, int y, CellClass c) { return pixelIs(x + 16, y + 32, c); }

// The two rows a body covers for sideways tests, leaving out its top pixel
// row. A row below the grid answers "not blocked" without looking further.
static bool columnBlocks(int column, int y) {
    const int rows[2] = {(y + 1) / kCellSize, (y + 31) / kCellSize};
    for (int row : rows) {
        int index = row * kGridColumns + column;
        if (index < 0 || index >= kGridCells) return false;
        if (isSolidTile(tileIndex(session.grid[index]))) return true;
    }
    return false;
}

bool blockedRight(int x, int y) {
    if (x >= session.screenWidth - 32) return true;
    return columnBlocks(x / kCellSize + 1, y);
}

bool blockedLeft(int x, int y) {
    if (x <= 0) return true;
    return columnBlocks((x - 1) / kCellSize, y);
}

void snapDown(float& v) {
    int r = (int)v % kCellSize;
    if (r < 16) v -= (float)r;
}

void snapUp(float& v) {
    int r = (int)v % kCellSize;
    if (r > 16) v += (float)(kCellSize - r);
}

bool isNear(int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy <= 400;
}
