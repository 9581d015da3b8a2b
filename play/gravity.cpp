// gravity.cpp -- vertical motion: gravity, the move with its cap, landing on
// floors, ladders and ropes, ceilings, spikes and the upward bounce.
//
// updateAndDrawActors runs applyGravity then moveVertically on every actor
// it handles, in every in-level frame except while paused.
#include "play/play.h"
#include "audio/audio.h"

static const float kGravityPerMs = 0.01f;   // vy gained per ms unsupported
static const float kPositionFactor = 0.08f; // px per frame = step * vy * 0.08
static const float kMoveCap = 8.0f;         // px per frame, either way
static const float kBounceSpeed = -6.0f;    // a bounce rises 140 px

void applyGravity(Actor* a) {
    if (!kActorKinds[a->kind].gravity) return;
    float step = session.frameStep;
    // While the hero is lost everything under gravity accelerates.
    if (session.screenState == HeroDied) {
        a->vy += step * kGravityPerMs;
        return;
    }
    int x = (int)a->x, y = (int)a->y;
    if (a->kind == LitBomb) {
        if (!cellBelowIs(x, y, Solid)) a->vy += step * kGravityPerMs;
        return;
    }
    // A ladder holds everything but a bomb; a rope holds nothing here (a
    // hanging actor is caught again by the landing test).
    if (!cellBelowIs(x, y, Solid) && !cellBelowIs(x, y, Ladder)) a->vy += step * kGravityPerMs;
}

static void fallIntoSpikes(Actor* hero) {
    bounceUp(hero);
    hero->pose = PoseHurt;
    addMarks(false, 2, hero->x, hero->y);
    playCue(CueSpikes + nextRandom() % 3, session.sfxVolume);
}

void moveVertically(Actor* a) {
    if (a->vy == 0) return;
    // Nothing moves vertically off the bottom row, not even upwards.
    if (a->y == kBottomRowTop) {
        a->vy = 0;
        return;
    }
    float dy = session.frameStep * a->vy * kPositionFactor;
    if (dy > kMoveCap) dy = kMoveCap;
    if (dy < -kMoveCap) dy = -kMoveCap;
    a->y += dy;
    // The lost hero passes through everything.
    if (a->kind == Hero && session.screenState == HeroDied) return;

    int x = (int)a->x, y = (int)a->y;
    if (a->vy > 0) {
        if (a->kind == Hero && cellBelowIs(x, y - 32, Spikes)) {
            fallIntoSpikes(a);
            return;
        }
        if (a->kind == LitBomb) {
            if (cellBelowIs(x, y, Solid)) {
                a->vy = 0;
                snapDown(a->y);
            }
            return;
        }
        // Moving down (pose 2) lets go of a rope; anything else is caught.
        if (a->pose != PoseClimbDown && cellBelowIs(x, y - 32, Rope)) {
            a->vy = 0;
            snapDown(a->y);
        } else if (cellBelowIs(x, y, Solid) || cellBelowIs(x, y, Ladder)) {
            a->vy = 0;
            snapDown(a->y);
        }
    } else if (a->vy < 0) {
        if (cellAboveIs(x, y, Solid)) {
            a->vy = 0;
            snapUp(a->y);
        }
        if (cellAboveIs((int)a->x, (int)a->y + 32, Ladder)) a->vy = 0;
    }
}

void bounceUp(Actor* a) {
    int x = (int)a->x, y = (int)a->y;
    if (a->vy >= 0 && !cellAboveIs(x, y, Solid) && !cellAboveIs(x, y, Ladder)) a->vy = kBounceSpeed;
}
