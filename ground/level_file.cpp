// level_file.cpp -- the level file's bytes (see level_file.h).
#include "ground/level_file.h"

#include "ground/made_level.h"

std::string levelFileName(int level, int episode) {
    return "e" + std::to_string(episode) + "s" + std::to_string(level) + ".pak";
}

std::string levelFileBytes(const MadeLevel& level) {
    std::string bytes(kLevelFileBytes, '\0');
    for (int i = 0; i < kGridCells; i++) {
        // Little-endian: code 0x0142 puts byte 0x42 at 2*i and 0x01 at 2*i+1, and parseLevelFile
        // joins the two back in the same order.
        bytes[2 * i] = (char)(level.cells[i] & 0xFF);
        bytes[2 * i + 1] = (char)(level.cells[i] >> 8);
    }
    return bytes;
}

bool parseLevelFile(const std::string& bytes, MadeLevel& level, std::string& error) {
    if (bytes.size() != (size_t)kLevelFileBytes) {
        error = "not a level file (" + std::to_string(bytes.size()) + " bytes, a level has 900)";
        return false;
    }
    // The bytes are read into a local level, so `level` is left untouched whenever the checks
    // refuse them.
    MadeLevel read;
    for (int i = 0; i < kGridCells; i++)
        read.cells[i] = (uint16_t)((uint8_t)bytes[2 * i] | (uint8_t)bytes[2 * i + 1] << 8);
    LevelChecks c = checkMadeLevel(read);
    if (!c.withinFormat()) {
        // The error quotes levelProblem, which names only the first problem in its order.
        error = "not a level of ours: " + levelProblem(c);
        return false;
    }
    level = read;
    return true;
}
