// rescue.cpp -- does the game know that the level cannot be won any more
// from where the hero is? Then the rewind is offered (shell/rewind).
//
// The cell model (checkReach, solve/reach) is generous: when it finds no way
// to every bag and the door, there is none. It is asked with the level as it
// stands now: the grid, the hero on his cell and the bags and the door where
// they lie. Asked with bombs and holes, it walks many states and a
// look may cost up to a dozen milliseconds in a level of digging; asked
// without bombs it is quick (a tenth of a millisecond on average), and a
// way it finds is a way. So it looks only at a hero who has stood still
// for a quarter of a second (a child who has fallen into a pit stops;
// walking costs nothing), only when something it reads changed, at most
// once a frame: first without bombs, and, when that finds no way, the
// whole model in a later frame, at most twice a second. Once a dead end is
// proven it stays proven while only the hero moves (where he can walk to,
// the model could already reach). Nothing here changes the game: it
// reads the session and answers.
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
    float lastX = -1, lastY = -1;  // where the hero was at the last frame
    int stillFrames = 0;         // frames he has not moved at all
    int framesSinceFull = 1000;  // since the last look of the whole model
    long looks = 0, fullLooks = 0;
};
const int kStillFramesBeforeLook = 15;  // a quarter of a second
const int kFramesBetweenFullLooks = 30;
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
        if (c == heroCell || c == doorCell || !plainCell(cells[c])) continue;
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
    if (hero && hero->x == watch.lastX && hero->y == watch.lastY)
        watch.stillFrames++;
    else
        watch.stillFrames = 0;
    if (hero) watch.lastX = hero->x, watch.lastY = hero->y;
    watch.framesSinceFull++;
    // Not settled: the last verdict stands (a dead end stays one while he
    // jumps about in it), but it is not of this moment.
    if (!hero || !settled(hero)) return watch.verdict;
    // Only a hero who stands still is looked at: walking costs nothing (but
    // a proven dead end is checked to be the same one as he walks in it).
    bool still = watch.stillFrames >= kStillFramesBeforeLook;
    if (!still && watch.verdict != DeadEndProven) return watch.verdict;
    uint16_t cells[kGridCells];
    uint64_t key = 0;
    if (!modelGrid(hero, cells, key)) return watch.verdict;
    int heroCell = cellOfBody(hero->x, hero->y);
    bool sameThings = key == watch.thingsKey;
    // Wherever he walks from a dead end is a dead end too.
    if (sameThings && watch.verdict != DeadEndUnknown && (heroCell == watch.heroCell || watch.verdict == DeadEndProven)) {
        watch.fresh = true;
        return watch.verdict;
    }
    if (!still) return watch.verdict;
    // A new place: first the model without bombs, which is quick, and a way
    // without bombs is a way.
    if (!sameThings || heroCell != watch.heroCell) {
        watch.looks++;
        LevelRules noBombs;
        noBombs.bombs = false;
        bool way = checkReach(cells, noBombs).mayBeWon;
        watch.thingsKey = key;
        watch.heroCell = heroCell;
        watch.verdict = way ? DeadEndWinnable : DeadEndUnknown;
        watch.fresh = way;
        return watch.verdict;  // one look a frame: the whole model waits for another
    }
    // The whole model (bombs and holes: up to a dozen milliseconds), the
    // frame after, and not too often.
    if (watch.framesSinceFull < kFramesBetweenFullLooks) return watch.verdict;
    watch.looks++;
    watch.fullLooks++;
    watch.framesSinceFull = 0;
    watch.verdict = checkReach(cells).mayBeWon ? DeadEndWinnable : DeadEndProven;
    watch.fresh = true;
    return watch.verdict;
}

DeadEndVerdict deadEndVerdict() { return watch.verdict; }
bool deadEndVerdictIsFresh() { return watch.fresh; }
long deadEndLooks() { return watch.looks; }
long deadEndFullLooks() { return watch.fullLooks; }

void forgetDeadEnd() {
    long looks = watch.looks, fullLooks = watch.fullLooks;
    watch = DeadEndWatch{};
    watch.looks = looks;
    watch.fullLooks = fullLooks;
}
