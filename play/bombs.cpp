// bombs.cpp -- the hero's bomb, its explosion, the hole it digs and the
// refill 3 s later that pushes out whatever stands in it.
//
// One bomb and one hole at a time. Both operations run in every Playing
// frame after the hero's update: updateBombAndHole, then updateExplosions;
// the monsters come after, so a bomb a monster touched goes off next frame.
#include "play/play.h"
#include "audio/audio.h"
#include "ground/sprites.h"

static const float kHoleMs = 3000.0f;
static const int kBombLastFrame = kActorKinds[LitBomb].frames - 1;         // 24: the fuse ends here
static const int kExplosionLastFrame = kActorKinds[Explosion].frames - 1;  // 22: the explosion is gone

static void dropBomb(InputMask input) {
    if (session.bombInPlay) return;
    Actor* h = findActor(Hero);
    if (!h || !(input & InputBomb)) return;
    int bx = ((int)h->x / 32) * 32, by = ((int)h->y / 32) * 32;
    playCue(CueFuse, session.sfxVolume);
    spawnActor(LitBomb, bx, by);
    session.bombInPlay = 1;
}

static void countDownHole() {
    session.holeTimer -= session.frameStep;
    if (session.holeTimer < 0) session.holeTimer = 0;
    int column = session.holeCell % kGridColumns, row = session.holeCell / kGridColumns;
    session.grid[session.holeCell] = CodeEmpty;
    // An actor standing exactly in the hole makes it an invisible wall that
    // others walk across; rewritten every frame, so it lasts while it stays.
    for (Actor* a = session.actors; a; a = a->next) {
        if (a->kind == Explosion) continue;
        if ((int)a->x == 32 * column && (int)a->y == 32 * row) session.grid[session.holeCell] = CodeInvisibleWall;
    }
}

static void refillHole() {
    playCue(CueClick, session.sfxVolume / 2);
    session.grid[session.holeCell] = session.holeSavedCode;
    session.holeActive = 0;
    drawCell(session.holeCell);
    int hx = 32 * (session.holeCell % kGridColumns), hy = 32 * (session.holeCell / kGridColumns);
    for (Actor* a = session.actors; a; a = a->next) {
        int x = (int)a->x, y = (int)a->y;
        bool inHole = a->kind == Hero ? (x >= hx - 20 && x <= hx + 20 && y >= hy - 12 && y <= hy + 12)
                                      : (x == hx && y == hy);
        if (inHole) {
            a->y -= 16;
            a->vy = -2.0f;
        }
    }
}

void updateBombAndHole(InputMask input) {
    if (!session.holeActive)
        dropBomb(input);
    else if (session.holeTimer != 0)
        countDownHole();
    else
        refillHole();
}

// The bomb goes off: dig the cell under it unless that cannot be dug. A
// bomb on the bottom row has no cell under it inside the grid: it goes off
// as over an indestructible cell.
static void explode(Actor* bomb) {
    int column = (int)bomb->x / 32, row = (int)bomb->y / 32 + 1;
    int index = row * kGridColumns + column;
    bool inGrid = column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
    int ex = 32 * column, ey = 32 * (row - 1);
    if (inGrid) {
        uint16_t code = session.grid[index];
        session.holeSavedCode = code;
        if (!isIndestructibleTile(tileIndex(code))) {
            session.holeCell = index;
            session.grid[index] = CodeEmpty;
            session.holeActive = 1;
            session.holeTimer = kHoleMs;
            // Wipe the tile in this frame with the background behind it.
            drawSprite(session.screenPicture, 32 * column, 32 * row, 32 * column, 32 * row, 32, 32);
            ey = 32 * row;
        }
    }
    removeActor(bomb);
    session.bombInPlay = 0;
    spawnActor(Explosion, ex, ey);
    playCue(CueExplosion, session.sfxVolume);
    stopCue(CueFuse);
}

// The fuse is put one past its last frame (the animation pass may pull it
// back to the last one; either way it is over).
void setOffBomb(Actor* bomb) { bomb->frame = kBombLastFrame + 1; }

void updateExplosions() {
    Actor* a = session.actors;
    while (a) {
        if (a->kind == Explosion && a->frame >= kExplosionLastFrame) {
            removeActor(a);
            a = session.actors;  // the walk goes on from the front
            continue;
        }
        if (a->kind == LitBomb && a->frame >= kBombLastFrame) {
            explode(a);
            a = session.actors;
            continue;
        }
        a = a->next;
    }
}
