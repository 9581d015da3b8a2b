// fixture.h -- small worlds for tests: a grid written as text, a game
// folder with chosen levels, a fresh session for unit tests.
#pragma once

#include <string>
#include <vector>

#include "ground/made_level.h"
#include "ground/session.h"
#include "shell/shell.h"

// One character per cell, as in the level sources (the legend of
// tools/lib/levels/level_legend, listed in levels/FORMAT.md): . empty, # ground,
// X steel, H ladder, - rope, ^ spikes, @ hero start, $ gold, D door, ...
// Rows shorter than 25 are padded with empty cells, missing rows are empty.
std::vector<uint16_t> gridFromText(const std::vector<std::string>& rows);

// The same grid as a made level (the workshop's and the share codes' record).
MadeLevel madeLevelFromRows(const std::vector<std::string>& rows);

// Level n of the fifty, read from its source in levels/, and its recorded
// solution's input from levels/solutions/. False with `error` set when
// either cannot be read.
// The source and the recorded solution of shipped level n, in the checkout.
std::string shippedLevelPath(int n);
std::string shippedSolutionPath(int n);
bool readShippedLevel(int n, MadeLevel& level, std::vector<InputMask>& solution, std::string& error);

// Zeroes the session (freeing actors) and sets the start-up values, with the
// given grid loaded. No window, pictures or sounds: for unit tests of the
// rules. frameStep is set.
void freshSession(const std::vector<std::string>& rows = {});

// A fresh folder /tmp/<prefix>XXXXXX, removed with all it holds when the
// test program ends.
std::string makeTempFolder(const std::string& prefix);

// A temporary game folder: data.dat, sfx/ and music/ of the built game, and
// quib/ holding the given levels (level number -> rows), written by the
// level compiler's writer. Returns its path; removed when the program ends.
std::string makeGameFolder(const std::vector<std::pair<int, std::vector<std::string>>>& levels);

// The built game's folder.
std::string builtGameFolder();

// A wide flat test level: ground on row 17, hero at column 2 on row 16,
// a gold bag at column 20 and the door at column 22.
std::vector<std::string> flatLevel();

// ---- driving the whole game headless ----
// Boots `folder` and presses Play at `level`: afterwards the level's intro
// has begun. Fails the test (and returns false) if it did not.
bool bootAndPlay(const std::string& folder, int level);
// Runs frames with `mask` held until the screen is `state` (true) or
// `maxFrames` passed (false). `frames` receives how many ran.
bool runUntilState(int state, int maxFrames, InputMask mask = 0, int* frames = nullptr);
void runFrames(int n, InputMask mask = 0);
// Cue ids started (playSample) since the last call, in order.
std::vector<int> takeCues();
bool cueStarted(const std::vector<int>& cues, int id);

// A level of empty rows with ground on row 17, then the given rows put in
// place (row index, text).
std::vector<std::string> levelRows(const std::vector<std::pair<int, std::string>>& rows);

// The command line "burrowbop ARGS" read as the game reads it, with what it
// printed on standard output and standard error.
struct ParsedCommandLine {
    int result = 0;
    LaunchOptions options;
    std::string out, err;
};
ParsedCommandLine parseArgs(const std::vector<std::string>& args);
