// replay.h -- recorded games: a small versioned header and one input mask
// per frame, started from a fresh start-up with Play pressed at a level.
//
// Text file, one item a line:
//   burrowbop-replay 1
//   level 7
//   masks 0 120        (mask in hex, then how many frames in a row)
//   masks 8 35
//   ...
//   expect 1a2b3c4d5e6f7081   (optional: the state hash after the last frame)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/session.h"

const int kReplayVersion = 1;
// The longest replay read: one hour of play (the longest solution is under a
// minute). A file asking for more is refused before anything is allocated.
const long kMaxReplayFrames = 60L * 60 * 60;

struct Replay {
    int level = 1;
    std::vector<InputMask> masks;  // one per frame, from the intro's first frame
    bool hasExpect = false;
    uint64_t expectHash = 0;
};

// Reads a replay. On failure (missing file, wrong version, bad line) returns
// false with a message in `error`.
bool loadReplay(const std::string& path, Replay& out, std::string& error);
bool saveReplay(const std::string& path, const Replay& r);

struct ReplayResult {
    bool started = false;     // the level's intro was reached from the title
    bool won = false;         // LevelWon or GameComplete was reached
    int wonAtFrame = -1;      // the frame that reached it
    bool heroLost = false;    // HeroDied was reached at some frame
    int framesRun = 0;
    int goldTaken = 0;        // gold bags taken
    int bombs = 0;            // bombs dropped
    int monsters = 0;         // monsters in the level at its start
    int badMarksMax = 0;      // most bad marks shown at once
    int finalState = 0;
    uint64_t finalHash = 0;   // sessionStateHash after the last frame
};

struct ReplayOptions {
    bool stopAtWin = true;      // end on the frame that wins
    bool drawing = true;        // off: nothing is drawn once the level plays (same game, faster)
    bool reuseStartUp = false;  // start from the state kept after this folder's first start-up
};

// A fresh start-up of the game in `gameFolder` (or, with reuseStartUp, the
// state right after it, kept from the first run: a start-up decodes every
// sound and picture and is most of a short replay's cost), Play at the
// replay's level, then every mask in turn.
ReplayResult runReplay(const std::string& gameFolder, const Replay& r, const ReplayOptions& options = {});
