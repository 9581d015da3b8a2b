// replay.h -- recorded games played headless: running one through the
// game. The file's reader and writer are the game's own
// (ground/replay_file.h): the game plays level solutions as demos.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/replay_file.h"
#include "shell/shell.h"
#include "solve/solve.h"

struct ReplayResult {
    bool started = false;     // the level's intro was reached from the title
    bool won = false;         // LevelWon or GameComplete was reached
    int wonAtFrame = -1;      // the frame that reached it
    bool heroLost = false;    // HeroDied was reached at some frame
    int framesRun = 0;
    int goldTaken = 0;        // gold bags taken
    int bombs = 0;            // bombs dropped
    int digs = 0;             // holes dug
    int trapped = 0;          // frames with a monster down in an open hole
    int monsters = 0;         // monsters in the level at its start
    int badMarksMax = 0;      // most bad marks shown at once
    int finalState = 0;
    uint64_t finalHash = 0;   // sessionStateHash after the last frame
    // The replay's check lines: how many frames ran to a check and met its
    // hash, and the first that did not (-1: none), with the hash seen there.
    int checksMet = 0;
    int firstDivergentFrame = -1;
    uint64_t divergentHash = 0;
    std::vector<ReplayCheck> hashes;  // with ReplayOptions::hashEvery: the hash every that many frames
};

struct ReplayOptions {
    bool stopAtWin = true;      // end on the frame that wins
    bool drawing = true;        // off: nothing is drawn once the level plays (same game, faster)
    bool reuseStartUp = false;  // start from the state kept after this folder's first start-up
    int hashEvery = 0;          // > 0: keep the state hash every that many frames (to record check lines)
};

// A fresh start-up of the game in `gameFolder` (or, with reuseStartUp, the
// state right after it, kept from the first run: a start-up decodes every
// sound and picture and is most of a short replay's cost), Play at the
// replay's level, then every mask in turn.
ReplayResult runReplay(const std::string& gameFolder, const Replay& r, const ReplayOptions& options = {});

// The state right after a start-up, to begin again from it without a new
// start-up: the game's snapshot, and the shell's own records, which a
// snapshot does not hold (the title's, the help's, the pause's and the
// ending's) as the start-up left them.
struct StartUpPoint {
    SessionSnapshot game;
    TitleState title{};
    HelpState help{};
    SequenceState sequence{};
};
void saveStartUpPoint(StartUpPoint& out);
void restoreStartUpPoint(const StartUpPoint& point);

// The start-up runReplay makes: a fresh one, or with `reuse` the state kept
// after this folder's first start-up (the solver's proofs use it too).
bool startGameFrom(const std::string& gameFolder, bool reuse);
