// solver_search.h -- the level solver for the tools: the game's own search
// (solve/solve.h, LevelProof, on a copy of the game that plays the level
// with play's rules), its way written as a replay and checked by playing
// that replay through the whole game.
#pragma once

#include <cstdint>
#include <string>

#include "tools/lib/driver/replay.h"

struct SolveOptions {
    int maxExpansions = 60000;  // states whose moves are tried; then give up
    int maxFrames = 15000;      // longest way accepted (about four minutes)
    float weight = 2.0f;        // how much the distance counts against the frames played
    int grid = 1;               // > 1: the keys may change only every this many frames of play
    bool verbose = false;       // progress on stderr
    bool bombs = true;          // false: never drop a bomb (does the level need one?)
    bool harm = true;           // false: never take a bad mark (must a monster be trapped?)
    bool holes = true;          // false: never a monster in or over an open hole (with harm
                                // denied: is a hole needed to get past a monster?)
    bool reuseStartUp = false;  // the replay's check starts from the state kept after the folder's first start-up
};

struct SolveResult {
    bool solved = false;
    Replay replay;              // from the intro's first frame to the winning frame
    int introFrames = 0;
    int expansions = 0;
    long simulatedFrames = 0;   // every frame the search played
    int badMarksMax = 0;        // along the found way
    bool exhausted = false;     // not solved, and no state was left to try: a proof
};

// With bombs or harm denied, a search that ends with `exhausted` proves
// that the level cannot be won that way (within maxFrames; states that the
// search counts as the same are tried once).
// Solves `level` of the game in `gameFolder`. The replay's expect hash is the
// state at the winning frame, checked by playing the replay from a fresh
// start-up before this returns true.
bool solveLevel(const std::string& gameFolder, int level, const SolveOptions& options, SolveResult& out);
