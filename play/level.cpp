// level.cpp -- the level grid: reading a level file, building the level's
// actors from its cells, and drawing the background and terrain each frame.
#include <cstdio>
#include <string>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "ground/file_report.h"
#include "ground/sprites.h"

std::string levelFileName(int level, int episode) {
    return "e" + std::to_string(episode) + "s" + std::to_string(level) + ".pak";
}

// Opens "quib\e<episode>s<level>.pak" beside the program. Read-only: an
// installed copy of the game may not let us write there.
static std::FILE* openLevelFile(int level, std::string* path) {
    std::string name = "quib\\" + levelFileName(level, session.episode);
    *path = makeGamePath(name.c_str());
    return std::fopen(path->c_str(), "rb");
}

// Called by startLevel. A missing level falls back to level 1 (and the
// title will offer level 1); if that is missing too the grid stays as it
// was. A short file replaces only its leading cells.
void loadLevelFile(int level) {
    if (level < 1) return;
    std::string path;
    std::FILE* f = openLevelFile(level, &path);
    if (!f) {
        reportFileProblem(path, level == 1 ? "cannot be read: nothing to play" : "cannot be read: level 1 instead");
        session.selectedLevel = 1;
        f = openLevelFile(1, &path);
        if (!f) {
            reportFileProblem(path, "cannot be read: nothing to play");
            return;
        }
    }
    unsigned char bytes[kLevelFileBytes];
    size_t got = std::fread(bytes, 1, kLevelFileBytes, f);
    std::fclose(f);
    if (got == 0) reportFileProblem(path, "empty: nothing to play");
    // The bytes go in as they are: an odd last byte sets only the low byte
    // of its cell.
    for (size_t i = 0; i < got; i += 2) {
        uint16_t high = i + 1 < got ? (uint16_t)(bytes[i + 1] << 8) : (uint16_t)(session.grid[i / 2] & 0xFF00);
        session.grid[i / 2] = (uint16_t)(bytes[i] | high);
    }
    session.levelBuilt = 0;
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
