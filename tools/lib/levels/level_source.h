// level_source.h -- reading a level source text into a 25 x 18 grid of cell
// codes, and writing it as the game's level file (whose bytes are
// ground/level_file.h's).
//
// levelc calls these for each levels/levelNN.txt; the level checker and the
// preview tools reuse them. Text format: levels/FORMAT.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "play/play.h"

struct LevelSource {
    std::string path;                 // for messages: "levels/level07.txt"
    std::string name;                 // the optional "name:" header
    std::vector<std::string> needs;   // the "needs:" header: bomb, trap, rope, trampoline
    std::string idea;                 // the "idea:" header: one word naming the layout's idea
    uint16_t cells[kGridCells];      // row-major, index = row * 25 + column
    int rowLine[kGridRows];          // source line number of each grid row
};

// Parses a whole source text. On failure returns false and sets error to one
// "path:line: message" line; the level is then unusable.
bool parseLevelText(const std::string& text, const std::string& path, LevelSource& level,
                    std::string& error);
// Reads and parses a file (error "path: cannot read" when it cannot be
// read); `text`, when given, gets the file's text.
bool readLevelFile(const std::string& path, LevelSource& level, std::string& error, std::string* text = nullptr);

// The source's cells as a level (levelFileBytes gives its file).
MadeLevel madeLevelOf(const LevelSource& level);
// The level number of a source named levelNN.txt (any folder), or -1.
int levelNumberFromPath(const std::string& path);
// Writes folder/levelFileName(number) (levelFileBytes, through the
// platform's safe writer). On failure prints "path: cannot write" on
// stderr and returns false.
bool writeLevelFile(const std::string& folder, int number, const LevelSource& level);

// "path:line: " for a grid row, the place every message about a cell points at.
std::string rowPlace(const LevelSource& level, int row);
// "path:line:col: " for one cell (col counted from 1 as editors do).
std::string cellPlace(const LevelSource& level, int index);
