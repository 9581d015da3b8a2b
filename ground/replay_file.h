// replay_file.h -- recorded input, the one home of its file: the level
// solutions the game plays as demos (demo/levelNN.replay beside the game,
// levels/solutions/ in the source), and the replays of the tools and the
// tests. Read by the game's demos (shell/demo), the tools and the tests;
// written by the tools (verify_levels --record, solve_level, levelc) and the
// tests. The bytes come and go through the platform (readSmallFile,
// writeFileSafely).
//
// A replay: a small versioned header and one input mask per frame, started
// from a fresh start-up with Play pressed at its level. Text, one item a line:
//   burrowbop-replay 1
//   level 7
//   masks 0 120        (mask in hex, then how many frames in a row)
//   masks 8 35
//   check 120 0f1e2d3c4b5a6978  (optional, any number, frames rising: the state
//                                hash after that many frames, so a replay that
//                                plays differently names the first frame it did)
//   expect 1a2b3c4d5e6f7081   (optional: the state hash after the last frame)
// Lines starting with '#' are comments. The game's demos read only the
// level and the masks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/session.h"

const int kReplayVersion = 1;
const long kReplayMaxFrames = 60L * 60 * 60;  // an hour of play: longer is not a replay of ours

struct ReplayCheck {
    int frame;      // after this many masks (1 = the intro's first frame)
    uint64_t hash;  // sessionStateHash then
};

struct Replay {
    int level = 1;
    std::vector<InputMask> masks;  // one per frame, from the intro's first frame
    std::vector<ReplayCheck> checks;  // frames rising, each at most masks.size()
    bool hasExpect = false;
    uint64_t expectHash = 0;
};

// Reads a replay (the file through the platform). On failure (missing file,
// wrong version, any bad line) returns false, `out` empty, with a message
// naming the file and line in `error`.
bool loadReplay(const std::string& path, Replay& out, std::string& error);
// Writes `r` to `path` as loadReplay reads it (a temporary file, then a
// rename). False, the old file untouched, if it cannot be written.
bool saveReplay(const std::string& path, const Replay& r);
