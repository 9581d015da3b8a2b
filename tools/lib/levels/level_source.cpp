// level_source.cpp -- the level source parser, and the writer of its .pak.
//
// A source is 18 rows of exactly 25 legend characters. Lines that start with
// "# " (or are just "#") are comments, blank lines are skipped, and a
// "name: ..." line and a "needs: ..." line (what the level cannot be won
// without: any of bomb, trap, rope, trampoline, or none) and an "idea: ..."
// line (one word naming the layout's idea, e.g. "stacked-floors", so that
// no idea is used too often) may stand anywhere before the first row. Any other line
// is a grid row. Trailing spaces and a DOS line end are forgiven.
#include "tools/lib/levels/level_source.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "ground/tile_classes.h"
#include "platform/platform.h"
#include "tools/lib/levels/level_legend.h"

static std::string place(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ": ";
}

static bool isCommentLine(const std::string& line) {
    return line.size() >= 1 && line[0] == '#' && (line.size() == 1 || line[1] == ' ' || line[1] == '\t');
}

bool parseLevelText(const std::string& text, const std::string& path, LevelSource& level,
                    std::string& error) {
    level.path = path;
    level.name.clear();
    level.needs.clear();
    level.idea.clear();
    for (int i = 0; i < kGridCells; i++) level.cells[i] = CodeEmpty;
    int rows = 0;
    int lineNo = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lineNo++;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || isCommentLine(line)) continue;
        if (rows == 0 && line.compare(0, 5, "name:") == 0) {
            size_t from = line.find_first_not_of(" \t", 5);
            level.name = from == std::string::npos ? "" : line.substr(from);
            continue;
        }
        if (rows == 0 && line.compare(0, 6, "needs:") == 0) {
            std::istringstream words(line.substr(6));
            std::string word;
            while (words >> word) {
                if (word == "none") continue;
                if (word != "bomb" && word != "trap" && word != "rope" && word != "trampoline") {
                    error = place(path, lineNo) + "unknown need '" + word +
                            "' (bomb, trap, rope, trampoline or none)";
                    return false;
                }
                level.needs.push_back(word);
            }
            continue;
        }
        if (rows == 0 && line.compare(0, 5, "idea:") == 0) {
            std::istringstream words(line.substr(5));
            std::string word, extra;
            words >> word;
            bool plain = !word.empty();
            for (char c : word) plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
            if (!plain || (words >> extra)) {
                error = place(path, lineNo) + "the idea is one word of a-z, 0-9 and '-'";
                return false;
            }
            level.idea = word;
            continue;
        }
        if (rows == kGridRows) {
            error = place(path, lineNo) + "more than 18 grid rows";
            return false;
        }
        if ((int)line.size() != kGridColumns) {
            error = place(path, lineNo) + "grid row has " + std::to_string(line.size()) +
                    " characters, needs exactly 25";
            return false;
        }
        for (int col = 0; col < kGridColumns; col++) {
            const LegendEntry* entry = legendForSymbol(line[col]);
            if (!entry) {
                error = path + ":" + std::to_string(lineNo) + ":" + std::to_string(col + 1) +
                        ": unknown character '" + std::string(1, line[col]) + "'";
                return false;
            }
            level.cells[rows * kGridColumns + col] = entry->code;
        }
        level.rowLine[rows] = lineNo;
        rows++;
    }
    if (rows != kGridRows) {
        error = place(path, lineNo) + "only " + std::to_string(rows) + " grid rows, needs exactly 18";
        return false;
    }
    return true;
}

// A level source is a few kilobytes; this is far more.
static const long kSourceMaxBytes = 1 << 20;

bool readLevelFile(const std::string& path, LevelSource& level, std::string& error, std::string* text) {
    std::string bytes;
    if (!readSmallFile(path.c_str(), bytes, kSourceMaxBytes)) {
        error = path + ": cannot read";
        return false;
    }
    if (text) *text = bytes;
    return parseLevelText(bytes, path, level, error);
}

MadeLevel madeLevelOf(const LevelSource& level) {
    MadeLevel made;
    std::memcpy(made.cells, level.cells, sizeof made.cells);
    return made;
}

int levelNumberFromPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    int number = 0;
    int used = 0;
    if (std::sscanf(base.c_str(), "level%d.txt%n", &number, &used) != 1) return -1;
    if (used != (int)base.size() || number < 1) return -1;
    return number;
}

bool writeLevelFile(const std::string& folder, int number, const LevelSource& level) {
    std::string path = folder + "/" + levelFileName(number), error;
    if (writeFileSafely(path, levelFileBytes(madeLevelOf(level)), error)) return true;
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
}

std::string rowPlace(const LevelSource& level, int row) {
    return place(level.path, level.rowLine[row]);
}

std::string cellPlace(const LevelSource& level, int index) {
    int row = index / kGridColumns;
    int col = index % kGridColumns;
    return level.path + ":" + std::to_string(level.rowLine[row]) + ":" + std::to_string(col + 1) + ": ";
}
