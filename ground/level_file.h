// level_file.h -- the level file, the one home of its format: 900 bytes,
// the 450 cell codes of a level as little-endian uint16, row 0 first
// (index = row * 25 + column). The game's fifty are "quib\e1sN.pak" beside
// the program; the workshop keeps a child's levels as slotNN.level.
//
// Read by the game's level start (play/level, which keeps a fallback of its
// own for a short file), the workshop's slots and --play (shell/), the
// tools (verify_levels, proof_times) and the tests; written by levelc
// (tools/lib/levels/level_source) and the workshop. The bytes come and go
// through the platform (readSmallFile, writeFileSafely).
#pragma once

#include <string>

#include "ground/session.h"

struct MadeLevel;  // ground/made_level.h

const int kLevelFileBytes = kGridCells * 2;  // 900
// The name of a level's file in quib/: "e1s7.pak" for level 7 of episode 1.
std::string levelFileName(int level, int episode = 1);
// The file's bytes for a level.
std::string levelFileBytes(const MadeLevel& level);
// The strict reading: false (with `error`) when the bytes are not a level of
// ours -- the wrong size, a cell no level may hold, or the format's limits
// broken (checkMadeLevel's withinFormat).
bool parseLevelFile(const std::string& bytes, MadeLevel& level, std::string& error);
