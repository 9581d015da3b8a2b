// solver_search.h -- the level solver: finds a way through a level with the
// game's own rules, and writes it as a replay.
//
// Boot the game, press Play at the level, let the intro run, then a
// best-first search over the moves of solver_macros: each candidate is a
// snapshot of the real game (session_snapshot) plus one move. Candidates are
// ranked by gold still to take, the distance to the nearest bag (or the open
// door) on the move model of solver_map, the frames played so far and the
// bad marks taken; states seen before (hero position, bags left, hole and
// bomb, monsters' cells, marks) are dropped. The hero must never be lost.
// Monsters follow the game's one random generator, so the replay of a found
// way plays out exactly the same.
#pragma once

#include <cstdint>
#include <string>

#include "tools/lib/driver/replay.h"

struct SolveOptions {
    int maxExpansions = 60000;  // states whose moves are tried; then give up
    int maxFrames = 15000;      // longest way accepted (about four minutes)
    float weight = 2.0f;        // how much the distance counts against the frames played
    bool verbose = false;       // progress on stderr
    bool bombs = true;          // false: never drop a bomb (does the level need one?)
    bool harm = true;           // false: never take a bad mark (must a monster be trapped?)
    bool reuseStartUp = false;  // start from the state kept after the folder's first start-up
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
