// solver_macros.h -- the moves the level solver tries, each a short run of
// frames of the real game with one idea behind it: walk to the next column,
// climb one row, let go of a rope, wait, drop a bomb and fall through, ...
//
// A move runs from the game's current state (the search restores a snapshot
// first) and records the input mask of every frame it played.
#pragma once

#include <vector>

#include "ground/session.h"

enum MacroKind {
    MacroWalk,       // hold Left or Right until the next column boundary (or a wall)
    MacroClimbUp,    // hold Up until the next row boundary (or the ladder's top)
    MacroDown,       // hold Down: down a ladder one row, or off a rope to the ground
    MacroLetGo,      // Down for one frame on a rope, then fall until caught
    MacroSettle,     // no keys until the hero stands, hangs or lands
    MacroWait,       // no keys for a fixed time (let a monster pass, a hole refill)
    MacroBombStay,   // drop a bomb, stand on it, fall through the hole it digs
    MacroBombWalk,   // drop a bomb and walk one column away from it
    MacroNudge,      // over a trampoline: hold Left or Right a few frames (steer a bounce)
    MacroGlide,      // over a trampoline: no keys for a few frames
};

struct Macro {
    const char* name;
    MacroKind kind;
    InputMask mask;  // the direction held (Left/Right for walks)
    int frames;      // most frames the move may take (exactly, for waits)
};

extern const Macro kMacros[];
extern const int kMacroCount;

enum MacroOutcome { MacroDone, MacroWon, MacroLost, MacroUseless };

// Whether the move makes sense from the hero's state now (a cheap filter;
// the move itself decides what it achieved).
bool macroApplies(const Macro& m);
// Plays the move, appending each frame's mask to `masks`; `harm` counts the
// bad marks the hero took on the way (spikes, monsters).
MacroOutcome runMacro(const Macro& m, std::vector<InputMask>& masks, int& harm);
