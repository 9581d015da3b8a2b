// actors.cpp -- the actor list, the animation pass and the motion-and-drawing
// pass, and the one pseudo-random generator.
//
// The screen state machine runs updateAndDrawActors then animateActors in
// every in-level frame (the title runs them the other way round), so an
// actor is drawn with the sprite rectangle chosen in the previous frame.
#include "play/play.h"

#include <cmath>
#include <cstdlib>

#include "ground/sprites.h"

// ---- pseudo-random generator ---------------------------------------------------------------
// A plain linear congruential generator. It is never seeded from a clock:
// every run of the program replays the same sequence.
void resetRandom() { session.randomState = 1; }

int nextRandom() {
    session.randomState = session.randomState * 1103515245u + 12345u;
    return (int)((session.randomState / 65536u) % 32768u);
}

// ---- list operations ---------------------------------------------------------------------
void spawnActor(int kind, int x, int y, float vy) {
    Actor* a = (Actor*)std::calloc(1, sizeof(Actor));
    if (!a) return;
    a->kind = kind;
    a->x = (float)x;
    a->y = (float)y;
    a->vy = vy;
    a->bobPhase = (float)(nextRandom() % 626) * 0.01f;
    a->next = session.actors;
    session.actors = a;
    // Gold bags shimmer out of step with each other.
    if (kind == GoldBag) a->frame = nextRandom() % 9;
}

void clearActors() {
    Actor* a = session.actors;
    while (a) {
        Actor* next = a->next;
        std::free(a);
        a = next;
    }
    session.actors = nullptr;
}

Actor* findActor(int kind, int n) {
    int seen = 0;
    for (Actor* a = session.actors; a; a = a->next) {
        if (a->kind != kind) continue;
        seen++;
        if (seen >= n) return a;
    }
    return nullptr;
}

void removeActor(Actor* a) {
    if (!a || !session.actors) return;
    if (session.actors == a) {
        session.actors = a->next;
        std::free(a);
        return;
    }
    for (Actor* p = session.actors; p->next; p = p->next) {
        if (p->next == a) {
            p->next = a->next;
            std::free(a);
            return;
        }
    }
}

int countActors() {
    int n = 0;
    for (Actor* a = session.actors; a; a = a->next) n++;
    return n;
}

// ---- animation pass -----------------------------------------------------------------------
static int frameCount(const Actor* a) {
    if (a->kind == ExitDoor) return session.doorOpen ? kActorKinds[ExitDoor].frames : 1;
    if (a->kind == Trampoline) return a->animating ? kActorKinds[Trampoline].frames : 1;
    return kActorKinds[a->kind].frames;
}

void animateActor(Actor* a) {
    if (a->kind < 0 || a->kind >= ActorKindCount) return;
    float step = session.frameStep;
    const ActorKindInfo& k = kActorKinds[a->kind];
    int n = frameCount(a);
    a->age += step;
    a->frameClock += step;
    if (a->frameClock > k.frameMs) {
        a->frameClock = 0;
        a->frame += 1;
        if (a->frame >= n) {
            if (k.loops) {
                a->frame = 0;
            } else {
                a->frame = n - 1;
                if (a->kind == Trampoline) a->animating = 0;
            }
        }
    }
    a->width = k.w;
    a->height = k.h;
    a->srcX = k.x0 + a->frame * a->width;
    a->srcY = k.y0 + a->pose * a->height;
}

void animateActors() {
    for (Actor* a = session.actors; a; a = a->next) animateActor(a);
}

// ---- motion and drawing pass ---------------------------------------------------------------
void clampToScreen(float& x, float& y) {
    if (session.screenState == Title) return;
    float right = (float)(session.screenWidth - 32);
    if (x > right)
        x = right;
    else if (x < 0)
        x = 0;
    if (y > kGridBottom)
        y = session.screenState == HeroDied ? kGridBottom : kBottomRowTop;
    else if (y < 0)
        y = 0;
}

static bool isBobbingPickup(int kind) { return kind == GoldBag || (kind >= Bonus100 && kind <= BonusLife); }

// The kind's own motion. Returns false when the actor was removed (an
// expired mark).
static bool applyOwnMotion(Actor* a, float step) {
    switch (a->kind) {
    case PlusMark:
    case MinusMark:
        if (a->age > 1400.0f) {
            removeActor(a);
            return false;
        }
        a->y -= step * 0.02;
        break;
    case DecorBob:
        a->y += std::sin(session.swayPhaseV) * step * 0.02;
        session.swayPhaseV += step * 0.005;
        if (session.swayPhaseV >= 6.25) session.swayPhaseV = 0;
        break;
    case DecorSway:
        if (!session.doorOpen) break;
        a->x += std::sin(session.swayPhaseH) * step * 0.02;
        session.swayPhaseH += step * 0.005;
        if (session.swayPhaseH >= 6.25) session.swayPhaseH = 0;
        break;
    default:
        if (isBobbingPickup(a->kind)) {
            a->bobOffset -= std::sin(a->bobPhase) * step * 0.037;
            if (a->bobOffset + a->y < 0) a->bobOffset = 0;
            a->bobPhase += step * 0.008;
            if (a->bobPhase >= 6.25f) a->bobPhase = 0;
        }
        break;
    }
    return true;
}

void updateAndDrawActors() {
    float step = session.frameStep;
    int state = session.screenState;
    Actor* a = session.actors;
    while (a) {
        // Remember the follower first: an expired mark removes itself, and
        // the pass then goes on with the actor that followed it, so every
        // other actor is handled exactly once.
        Actor* next = a->next;
        bool skip = (state == LevelWon || state == GameComplete) && a->kind != Hero;
        if (a->kind == Hero && session.heroHidden) skip = true;
        if (!skip && applyOwnMotion(a, step)) {
            if (state != Paused) {
                applyGravity(a);
                moveVertically(a);
            }
            bool visible = !(state == LevelIntro && a->kind == Hero && a->pose != PoseArrive);
            clampToScreen(a->x, a->y);
            if (visible)
                drawSprite(session.spriteSheet, a->srcX, a->srcY, (int)a->x, (int)a->bobOffset + (int)a->y,
                           a->width, a->height);
        }
        a = next;
    }
}
