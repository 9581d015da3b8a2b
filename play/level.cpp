// level.cpp -- the level grid: reading a level file, building the level's
// actors from its cells, and drawing the background and terrain each frame.
#include <cstring>
#include <string>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "ground/file_report.h"
#include "ground/made_level.h"
#include "ground/sprites.h"

// A level file is 900 bytes and a longer one is played from its first 900;
// past this it is not a level file at all, and counts as one that cannot be
// read (level 1 instead).
static const long kLevelFileMaxBytes = 64 * 1024;

// Reads "quib\e<episode>s<level>.pak" beside the program, through the
// platform. Read-only: an installed copy of the game may not let us write
// there.
static bool readLevelBytes(int level, std::string* path, std::string* bytes) {
    std::string name = "quib\\" + levelFileName(level, session.episode);
    *path = makeGamePath(name.c_str());
    return readSmallFile(path->c_str(), *bytes, kLevelFileMaxBytes);
}

// Called by beginLevel (play/start). A missing level falls back to level 1 (and the
// title will offer level 1); if that is missing too the grid stays as it
// was. A short file replaces only its leading cells.
void loadLevelFile(int level) {
    if (level < 1) return;
    std::string path, bytes;
    if (!readLevelBytes(level, &path, &bytes)) {
        reportFileProblem(path, level == 1 ? "cannot be read: nothing to play" : "cannot be read: level 1 instead");
        session.selectedLevel = 1;
        if (!readLevelBytes(1, &path, &bytes)) {
            reportFileProblem(path, "cannot be read: nothing to play");
            return;
        }
    }
    session.levelBuilt = 0;
    if (bytes.empty()) {
        reportFileProblem(path, "empty: nothing to play");
        return;
    }
    // A whole level (bytes past the first 900 are ignored): read as the
    // workshop reads a level file. One the format refuses is still played
    // as it is, as the game always has, with a line saying so.
    if (bytes.size() >= (size_t)kLevelFileBytes) {
        bytes.resize(kLevelFileBytes);
        MadeLevel cells;
        std::string error;
        if (parseLevelFile(bytes, cells, error)) {
            std::memcpy(session.grid, cells.cells, sizeof session.grid);
            return;
        }
        reportFileProblem(path, (error + ": played as it is").c_str());
    }
    // A short file (or a refused one) goes in as it is, from the first cell:
    // an odd last byte sets only the low byte of its cell, and the cells
    // after it keep what they held.
    size_t got = bytes.size();
    for (size_t i = 0; i < got; i += 2) {
        uint16_t high = i + 1 < got ? (uint16_t)((uint8_t)bytes[i + 1] << 8) : (uint16_t)(session.grid[i / 2] & 0xFF00);
        session.grid[i / 2] = (uint16_t)((uint8_t)bytes[i] | high);
    }
}

static void buildCell(int code, int x, int y, int& monsterCount) {
    if (code == CodeHeroStart) {
        session.heroStartX = x;
        session.heroStartY = y;
        return;
    }
    const SpawnRule* r = spawnRuleOf(code);
    if (!r) return;
    if (r->kind == FastMonster || r->kind == SlowMonster) {
        // Every third monster cell of a level stays empty.
        if (++monsterCount % 3 == 0) return;
    }
    if (r->kind == GoldBag) session.goldLeft += 1;
    if (r->scheduled)
        scheduleBonus(r->kind, x, y);
    else
        spawnActor(r->kind, x, y);
}

static void drawTile(Picture* sheet, int index) {
    int code = session.grid[index];
    if (!isDrawnCode(code)) return;
    SheetRect r = tileRect(tileIndex(code));
    int x = (index % kGridColumns) * kCellSize, y = (index / kGridColumns) * kCellSize;
    drawSprite(sheet, r.x, r.y, x, y, r.w, r.h);
}

void drawCell(int index) { drawTile(session.tileSheet, index); }

// The first drawing after a panel wipe: the spoken hint of levels 1-5 and
// the fresh background alone, opaque; the terrain comes back next frame.
// After a won level the hint was already started a frame earlier by
// runLevelWonSteps; this restarts it (see there why both stay).
static void showFreshBackground() {
    playHint(session.currentLevel);
    releasePicture(session.screenPicture);
    session.screenPicture = loadKeyedPicture("bg1.bmp");
    if (session.screenPicture) {
        Picture* bg = session.screenPicture;
        blitRect(bg, 0, 0, (float)getWidth(bg), (float)getHeight(bg), 0, 0);
    }
    session.panelPending = false;
}

// The build pass: column by column, each top to bottom -- the order in
// which actors and bonuses are created and monster cells are counted.
static void buildPass() {
    int monsterCount = 0;
    for (int column = 0; column < kGridColumns; column++)
        for (int row = 0; row < kGridRows; row++) {
            int code = session.grid[row * kGridColumns + column];
            int t = tileIndex(code);
            if (t < 1 || t > 255) continue;
            buildCell(code, column * kCellSize, row * kCellSize, monsterCount);
        }
    session.levelBuilt = 1;
}

void buildLevel() {
    if (!session.levelBuilt) buildPass();
}

// Called by startLevel with levelBuilt clear (the build pass, which draws
// nothing), then every frame by each screen that shows the level.
void buildOrDrawLevel(Picture* sheet) {
    if (!sheet) return;
    if (!session.levelBuilt) {
        buildPass();
        return;
    }
    if (session.panelPending) {
        showFreshBackground();
        return;
    }
    drawSprite(session.screenPicture, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
    // Tiles never overlap, so the order among them is free: row by row walks
    // the frame's memory in order, which is faster than column by column.
    for (int index = 0; index < kGridCells; index++) drawTile(sheet, index);
}
