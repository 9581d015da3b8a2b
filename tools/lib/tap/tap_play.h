// tap_play.h -- a level played headless by taps alone, as a child on a
// tablet would: each tap a press and release on a cell's centre, the next
// one once the hero has done what the last one asked. Shared by the test
// that wins the fifty levels by taps and the tool that writes their lists
// (levels/solutions/taps.txt).
#pragma once

#include <string>
#include <vector>

struct TapCell {
    int column, row;
};

// One line of the taps file: "NN  c,r c,r ...". False on any other line
// (comments and blank lines are the caller's to skip).
bool parseTapLine(const std::string& line, int& level, std::vector<TapCell>& taps);
// The taps file: level (1..50) -> its taps. False, with the line in
// `error`, on a line that is neither a comment, blank, nor a level's taps.
bool loadTapsFile(const std::string& path, std::vector<std::vector<TapCell>>& byLevel, std::string& error);

struct TapPlayResult {
    bool won = false;
    bool heroLost = false;
    int frames = 0;       // frames played from the first of the level's play
    int tapsUsed = 0;     // taps given before the level was won (or all)
    int stuckAt = -1;     // the tap after which the hero had nothing more to do and the level was not won
};

// Plays one tap in the game that runs now (in play): presses it and plays
// frames until the planner is done with it (a way followed, or the cross),
// at most `maxFrames`. False when the level ended (won or lost) meanwhile.
bool playOneTap(const TapCell& tap, int maxFrames = 6000);
// From the title of a booted game (bootGame): Play at `level`, the intro,
// then every tap in turn. Drawing is off while the level plays.
TapPlayResult playLevelByTaps(int level, const std::vector<TapCell>& taps);
