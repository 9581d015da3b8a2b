// bomb_aim.cpp -- where a bomb dropped now would dig: the bomb is put where
// the hero would drop it and follows its own rules (gravity, landing, the
// fuse's animation) on a copy that is in no list, until its fuse ends.
// "Now" is the next frame, the hero holding still: the one that drops a
// bomb is the next, and the hero's own move in it comes first.
#include "play/play.h"

int bombDigCell() {
    if (session.screenState != Playing || session.holeActive || session.bombInPlay) return -1;
    const Actor* h = findActor(Hero);
    // Falling or thrown up, the hero is elsewhere by the time he drops it.
    if (!h || h->vy != 0) return -1;
    Actor bomb = {};
    bomb.kind = LitBomb;
    bomb.x = (float)(((int)h->x / 32) * 32);
    bomb.y = (float)(((int)h->y / 32) * 32);
    const int lastFrame = kActorKinds[LitBomb].frames - 1;
    // The frames after the drop, each as the Playing frame runs them: the
    // actor pass (gravity, the move, the screen's edges), the animation,
    // then the explosion check. Bounded, should the fuse ever not end.
    for (int frame = 0; frame < 10000 && bomb.frame < lastFrame; frame++) {
        applyGravity(&bomb);
        moveVertically(&bomb);
        clampToScreen(bomb.x, bomb.y);
        animateActor(&bomb);
    }
    int column = (int)bomb.x / 32, row = (int)bomb.y / 32 + 1;
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return -1;
    int index = row * kGridColumns + column;
    if (isIndestructibleTile(tileIndex(session.grid[index]))) return -1;
    return index;
}
