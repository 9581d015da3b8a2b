// moves.cpp -- the search's moves, played on the copy of the game with
// play's rules (see solve.h). Called by the search for every candidate.
#include <cmath>

#include "solve/solve.h"

// Walks and climbs stop on a cell boundary; a fall can take a while.
const Macro kMacros[] = {
    {"left", MacroWalk, InputLeft, 48},
    {"right", MacroWalk, InputRight, 48},
    {"up", MacroClimbUp, InputUp, 48},
    {"down", MacroDown, InputDown, 120},
    {"let-go", MacroLetGo, InputDown, 120},
    {"settle", MacroSettle, 0, 120},
    {"wait", MacroWait, 0, 24},
    {"wait-long", MacroWait, 0, 90},
    {"bomb", MacroBombStay, InputBomb, 240},
    {"bomb-left", MacroBombWalk, InputLeft, 48},
    {"bomb-right", MacroBombWalk, InputRight, 48},
    {"steer-left", MacroNudge, InputLeft, 4},
    {"steer-right", MacroNudge, InputRight, 4},
    {"glide", MacroGlide, 0, 6},
};
const int kMacroCount = sizeof kMacros / sizeof kMacros[0];

// Within a pixel of a cell boundary. Walking and climbing go 2 px a frame
// (plus float dust), and a landing keeps the fraction of a pixel it had, so
// exact multiples of 32 are rare.
static bool onGrid(float v) {
    float r = std::fmod(std::fabs(v), 32.0f);
    return r <= 1.0f || r >= 31.0f;
}

// On a boundary, and far enough from where the move began.
static bool reached(float v, float start) { return onGrid(v) && std::fabs(v - start) > 3.0f; }

static bool ownCellRope(const Actor* h) { return cellBelowIs((int)h->x, (int)h->y - 32, Rope); }

// Standing on something, on a ladder or caught by a rope: nothing will move
// the hero without a key.
static bool heroAtRest(const Actor* h) {
    if (h->vy != 0) return false;
    int x = (int)h->x, y = (int)h->y;
    if (cellBelowIs(x, y, Solid) || cellBelowIs(x, y, Ladder)) return true;
    return h->pose != 2 && ownCellRope(h);
}

// Bouncing over a trampoline (or about to): the one place where steering in
// the air for a few frames makes a difference.
static bool nearTrampoline(const Actor* h) {
    for (const Actor* a = session.actors; a; a = a->next)
        if (a->kind == Trampoline && std::fabs(a->x - h->x) <= 96 && a->y >= h->y - 32) return true;
    return false;
}

bool macroApplies(const Macro& m) {
    const Actor* h = findActor(Hero);
    if (!h) return false;
    int x = (int)h->x, y = (int)h->y;
    bool bombReady = !session.bombInPlay && !session.holeActive;
    switch (m.kind) {
    case MacroWalk: return true;
    case MacroClimbUp: return cellAboveIs(x, y + 32, Ladder);
    case MacroDown: return cellBelowIs(x, y, Ladder) || ownCellRope(h);
    case MacroLetGo: return ownCellRope(h) && h->vy == 0;
    case MacroSettle: return !heroAtRest(h);
    case MacroWait: return true;
    case MacroBombStay: return bombReady && heroAtRest(h);
    case MacroBombWalk: return bombReady && heroAtRest(h);
    case MacroNudge:
    case MacroGlide: return !heroAtRest(h) && nearTrampoline(h);
    }
    return false;
}

// The mask of frame f of a move.
static InputMask maskAt(const Macro& m, int f) {
    switch (m.kind) {
    case MacroLetGo: return f == 0 ? (InputMask)InputDown : 0u;
    case MacroBombStay: return f == 0 ? (InputMask)InputBomb : 0u;
    case MacroBombWalk: return f == 0 ? (InputMask)InputBomb : m.mask;
    default: return m.mask;
    }
}

static int badMarks() {
    int n = 0;
    for (int16_t mark : session.marks) n += mark < 0;
    return n;
}

bool monsterAtHole() {
    if (!session.holeActive) return false;
    const int hc = session.holeCell % kGridColumns, hr = session.holeCell / kGridColumns;
    for (const Actor* a = session.actors; a; a = a->next) {
        if (a->kind != FastMonster && a->kind != SlowMonster) continue;
        const int c = ((int)a->x + 16) / kCellSize, r = ((int)a->y + 16) / kCellSize;
        if (c == hc && (r == hr || r == hr - 1)) return true;
    }
    return false;
}

MacroOutcome runMacro(const Macro& m, std::vector<InputMask>& masks, int& harm, bool* atHole, const InputGrid* grid) {
    harm = 0;
    if (atHole) *atHole = false;
    const bool gridded = grid && grid->frames > 1;
    InputMask held = gridded ? grid->held : 0;
    Actor* h = findActor(Hero);
    if (!h) return MacroUseless;
    int bad = badMarks();
    // One frame of the copy: its harm counted (a bad mark always adds to the
    // bad count; good marks take from it), a monster at the hole noticed.
    // MacroWon or MacroLost when the move ends there, else MacroDone.
    auto frame = [&](InputMask mask) {
        stepCopy(mask);
        masks.push_back(mask);
        int badNow = badMarks();
        if (badNow > bad) harm += badNow - bad;
        bad = badNow;
        if (atHole && !*atHole) *atHole = monsterAtHole();
        if (session.screenState == LevelWon || session.screenState == GameComplete) return MacroWon;
        if (session.screenState != Playing) return MacroLost;
        h = findActor(Hero);
        return h ? MacroDone : MacroLost;
    };
    // On a grid the move begins at the next step of it; until then the keys
    // held before stay held.
    for (int lead = gridded ? (grid->frames - grid->start % grid->frames) % grid->frames : 0; lead > 0; lead--) {
        MacroOutcome ended = frame(held);
        if (ended != MacroDone) return ended;
    }
    const float x0 = h->x, y0 = h->y;
    for (int f = 0; f < m.frames; f++) {
        const float px = h->x, py = h->y;
        InputMask mask = maskAt(m, f);
        if (gridded) {
            if (f % grid->frames == 0) held = mask;
            mask = held;
        }
        MacroOutcome ended = frame(mask);
        if (ended != MacroDone) return ended;
        bool still = h->y == py && h->vy == 0;
        switch (m.kind) {
        case MacroWalk:
            if (h->x == px) return h->x == x0 ? MacroUseless : MacroDone;
            if (reached(h->x, x0)) return MacroDone;
            break;
        case MacroBombWalk:
            if (f == 0) break;
            if (h->x == px) return MacroDone;  // walled in: the bomb still lies there
            if (reached(h->x, x0)) return MacroDone;
            break;
        case MacroClimbUp:
            if (h->y == py) return h->y == y0 ? MacroUseless : MacroDone;
            if (reached(h->y, y0)) return MacroDone;
            break;
        case MacroDown:
            if (h->y == py && f > 0) return h->y == y0 ? MacroUseless : MacroDone;
            if (reached(h->y, y0) && h->vy == 0) return MacroDone;
            break;
        case MacroLetGo:
        case MacroSettle:
            if (f > 0 && still && heroAtRest(h)) return MacroDone;
            break;
        case MacroWait:
        case MacroNudge:
        case MacroGlide: break;
        case MacroBombStay:
            if (f > 1 && !session.bombInPlay && still && heroAtRest(h)) return MacroDone;
            break;
        }
    }
    return MacroDone;
}
