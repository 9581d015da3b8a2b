// rescue.cpp -- does the game know that the level cannot be won any more
// from where the hero is? Then the rewind is offered (shell/rewind).
//
// The cell model (checkReach, solve/reach) is generous: when it finds no way
// to every bag and the door, there is none. It is asked with the level as it
// stands now: the grid, the hero on his cell and the bags and the door where
// they lie. A look costs from a tenth of a millisecond to about a
// millisecond and a half (when most of the level is reachable but not all),
// so it runs at most once a frame and only when something it reads changed;
// and once a dead end is proven it stays proven while only the hero moves
// (where he can walk to, the model could already reach). Nothing here
// changes the game: it reads the session and answers.
//
// The model is asked only while the hero is settled -- standing still in
// the air's sense (vy 0) on a plain cell (not a ladder, rope, spikes,
// trampoline or a monster's start, whose codes the model reads), no bomb
// lit and no hole open (the grid holds the hole as dug) -- so that the
// grid given to it says exactly what it should; otherwise the verdict is
// unknown and nothing is offered.
#include <cstring>

#include "play/play.h"
#include "shell/shell.h"
#include "solve/solve.h"

namespace {

struct DeadEndWatch {
    DeadEndVerdict verdict = DeadEndUnknown;
    bool fresh = false;          // the verdict is of the state of this frame
    uint64_t thingsKey = 0;      // the grid, the bags and the door the verdict was for
    int heroCell = -1;           // ... and the hero's cell
    long looks = 0;
};
DeadEndWatch watch;

// A cell the model reads as empty, whose code can make way for the hero's,
// a bag's or the door's without the model losing anything of the level.
bool plainCell(int code) {
    int t = tileIndex(code);
    return !tileInSet(kSolidTiles, t) && !tileInSet(kLadderTiles, t) && !tileInSet(kSpikeTiles, t) &&
           !tileInSet(kRopeTiles, t) && code != CodeTrampoline && code != CodeFastMonster &&
           code != CodeSlowMonster;
}

void mix(uint64_t& h, uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
}

// The grid for the model: the level's own hero start, bags and door taken
// out, then put where the hero and the bags and the door are now. A bag on a
// cell that is not plain is left out (the model then asks less, never more);
// the door must be there, or the model would call the level unwinnable.
// False when the hero or the door stands where the model cannot be told.
bool modelGrid(const Actor* hero, uint16_t cells[kGridCells], uint64_t& key) {
    std::memcpy(cells, session.grid, sizeof session.grid);
    for (int i = 0; i < kGridCells; i++)
        if (cells[i] == CodeHeroStart || cells[i] == CodeGoldBag || cells[i] == CodeExitDoor) cells[i] = CodeEmpty;
    int heroCell = cellOfBody(hero->x, hero->y);
    const Actor* door = findActor(ExitDoor);
    if (!door || !plainCell(cells[heroCell])) return false;
    int doorCell = cellOfBody(door->x, door->y);
    if (doorCell == heroCell || !plainCell(cells[doorCell])) return false;
    key = 1469598103934665603ull;
    for (int i = 0; i < kGridCells; i++) mix(key, cells[i]);
    cells[doorCell] = CodeExitDoor;
    mix(key, (uint64_t)doorCell);
    for (const Actor* a = session.actors; a; a = a->next) {
        if (a->kind != GoldBag) continue;
        int c = cellOfBody(a->x, a->y);
        if (c == heroCell || !plainCell(cells[c])) continue;
        cells[c] = CodeGoldBag;
        mix(key, (uint64_t)c + 1000);
    }
    cells[heroCell] = CodeHeroStart;
    return true;
}

bool settled(const Actor* hero) {
    return hero->vy == 0 && !session.bombInPlay && !session.holeActive;
}

}  // namespace

DeadEndVerdict watchForDeadEnd() {
    watch.fresh = false;
    const Actor* hero = findActor(Hero);
    // Not settled: the last verdict stands (a dead end stays one while he
    // jumps about in it), but it is not of this moment.
    if (!hero || !settled(hero)) return watch.verdict;
    uint16_t cells[kGridCells];
    uint64_t key = 0;
    if (!modelGrid(hero, cells, key)) return watch.verdict;
    int heroCell = cellOfBody(hero->x, hero->y);
    watch.fresh = true;
    bool sameThings = watch.verdict != DeadEndUnknown && key == watch.thingsKey;
    // Wherever he walks from a dead end is a dead end too.
    if (sameThings && (heroCell == watch.heroCell || watch.verdict == DeadEndProven)) return watch.verdict;
    watch.looks++;
    ReachResult r = checkReach(cells);
    watch.verdict = r.mayBeWon ? DeadEndWinnable : DeadEndProven;
    watch.thingsKey = key;
    watch.heroCell = heroCell;
    return watch.verdict;
}

DeadEndVerdict deadEndVerdict() { return watch.verdict; }
bool deadEndVerdictIsFresh() { return watch.fresh; }
long deadEndLooks() { return watch.looks; }

void forgetDeadEnd() {
    long looks = watch.looks;
    watch = DeadEndWatch{};
    watch.looks = looks;
}
