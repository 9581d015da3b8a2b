// state_hash.cpp -- one number for "where the game is": replays and tests
// compare it. Covers the game state (GameState): every field that decides
// what happens next, the grid and the actor list. Never the program's
// handles (ProgramHandles), which differ from run to run.
#include <cstring>

#include "ground/actor.h"
#include "ground/session.h"
#include "ground/state_hash.h"

// Left out of the hash on purpose, as they carry nothing from one frame to
// the next or are input rather than game: the constant settings
// (screenWidth, screenHeight, episode, sfxVolume, musicVolume, a bonus's
// lifetime), what is set afresh every frame before it is read (frameStep,
// inputMask, pointerX, pointerY), the pad's menu bits held on the title
// (menuHeld), the demo's fields (a demo is input played from a file, and its
// end restarts the level from start-up state), the small-hands block at the
// end of GameState (the title's lit button and key repeat, input latches,
// the music's lowering, the offers of help and the celebration's clock:
// menu, input and presentation, never a rule of play) and, of the actors, the link
// pointer, the unread `reserved` and the sprite rectangle the animation pass
// sets from kind, pose and frame (it decides only what is drawn).
//
// Added a field to GameState? Decide whether the hash covers it (add it
// below, or to the list above), then put the record's new size here. The
// size is checked on 64-bit builds, where the game is developed.
static_assert(sizeof(void*) != 8 || sizeof(GameState) == 1976,
              "GameState changed: decide whether sessionStateHash covers the new field");

namespace {
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const unsigned char* b = (const unsigned char*)p;
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};
}  // namespace

uint64_t sessionStateHash() {
    const GameSession& s = session;
    Hasher h;
    h.add(s.screenState);
    h.add(s.currentLevel);
    h.add(s.timeLeft);
    h.add(s.timeWarningOn);
    h.add(s.selectedLevel);
    h.add(s.selectLatch);
    h.add(s.buttonHovered);
    h.add(s.introTimer);
    h.add(s.endTimer);
    h.add(s.deathTimer);
    h.add(s.paused);
    h.add(s.pauseKeyHeld);
    h.add(s.panelPending);
    h.bytes(s.grid, sizeof s.grid);
    h.add(s.levelBuilt);
    h.add(s.heroStartX);
    h.add(s.heroStartY);
    h.add(s.goldLeft);
    h.add(s.bombInPlay);
    h.add(s.holeActive);
    h.add(s.holeCell);
    h.add(s.holeSavedCode);
    h.add(s.holeTimer);
    for (const ScheduledBonus& b : s.bonusSchedule) {
        h.add(b.active);
        h.add(b.kind);
        h.add(b.x);
        h.add(b.y);
        h.add(b.timer);
    }
    h.add(s.bonusOrder);
    h.add(s.swayPhaseV);
    h.add(s.swayPhaseH);
    h.add(s.randomState);
    h.add(s.hurtTimer);
    h.add(s.heroHidden);
    h.bytes(s.marks, sizeof s.marks);
    h.add(s.doorOpen);
    h.add(s.musicSection);
    h.add(s.musicFadeLevel);
    for (const Actor* a = s.actors; a; a = a->next) {
        h.add(a->kind);
        h.add(a->pose);
        h.add(a->x);
        h.add(a->y);
        h.add(a->vy);
        h.add(a->frame);
        h.add(a->frameClock);
        h.add(a->age);
        h.add(a->bobOffset);
        h.add(a->bobPhase);
        h.add(a->animating);
        h.add(a->aiMove);
    }
    return h.h;
}
