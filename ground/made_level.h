// made_level.h -- levels a child makes in the workshop: which cells a level
// may hold, the checks a made level must pass (its file's bytes:
// level_file.h) and the share code. Pure: no drawing, no files; the deflate step is the
// platform's (compressBytes / expandBytes).
//
// Used by the workshop screen and `--play` (shell/), by levelc --code and by
// the tests. It sits in ground because it needs nothing of play: the cell
// codes and tile classes it reads are ground's tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/level_file.h"
#include "ground/session.h"
#include "ground/tile_classes.h"

// A level's cells: cell codes, index = row * 25 + column, as in GameState::grid.
struct MadeLevel {
    uint16_t cells[kGridCells];
};

// Every cell kind a level may hold, in the workshop palette's order (empty,
// code 48, is the eraser and is not listed). A cell code not here (nor 48)
// breaks the format.
const int kLevelPieces[] = {
    CodeHeroStart, CodeExitDoor, CodeGoldBag, CodeSlowMonster, CodeFastMonster,
    50,  // ladder
    55,  // rope
    CodeTrampoline,
    51,  // spikes
    58, 59, 60, 61,  // diggable ground: earth, brick, stone, grass
    66,              // steel
    111,             // steel grating
    CodeInvisibleWall,
    CodeBonus100, CodeBonus150, CodeBonus200, CodeBonus250, CodeBonus500, CodeBonusLife, CodeBonusTime,
    CodeDecorBob, CodeDecorSway,
    67, 71, 77, 78,  // scenery: window, plant, cloud, vine
};
const int kLevelPieceCount = sizeof kLevelPieces / sizeof kLevelPieces[0];

// The limits a level keeps (the game would skip or misplay beyond them).
const int kMadeMaxGoldBags = 12;
const int kMadeMaxMonsters = 2;  // the build pass skips every third monster cell
const int kMadeMaxTimedBonuses = 32;

bool isLevelPieceCode(int code);  // a code of kLevelPieces, or empty

// What the workshop's live checks find. A cell is -1 when there is none to mark.
struct LevelChecks {
    int heroCount = 0, doorCount = 0, goldCount = 0, monsterCount = 0, timedBonusCount = 0;
    int heroCell = -1;        // the (first) hero start
    bool heroStands = false;  // the hero start rests on something (or no hero)
    int badCell = -1;         // first cell whose code is not a level piece
    // The child's checks: one hero, a door, a bag, the hero standing.
    bool oneHero() const { return heroCount == 1; }
    bool hasDoor() const { return doorCount >= 1; }
    bool hasGold() const { return goldCount >= 1; }
    bool allPass() const { return playable() && heroStands; }
    // What a level needs to be played at all (a hero start in the air only
    // falls: the fifty levels have some).
    bool playable() const { return withinFormat() && oneHero() && hasDoor() && hasGold(); }
    // The format's rules (a level file or code that breaks them is refused).
    bool withinFormat() const {
        return badCell < 0 && heroCount <= 1 && doorCount <= 1 && goldCount <= kMadeMaxGoldBags &&
               monsterCount <= kMadeMaxMonsters && timedBonusCount <= kMadeMaxTimedBonuses;
    }
};
LevelChecks checkMadeLevel(const MadeLevel& level);
// Why a level cannot be played (or, last, why the hero start is in the
// air), in words for standard error; "" when every check passes.
std::string levelProblem(const LevelChecks& checks);

// ---- The level file: ground/level_file.h (levelFileBytes, parseLevelFile) --------------

// ---- Share codes -----------------------------------------------------------------
// A code is base64url (no padding) of: a version byte, then the zlib stream
// of the 450 cells (one byte each) followed, when the level has one, by its
// solution: the input masks from the intro's first frame as runs of
// (direction and bomb bits, frame count in LEB128).
const int kShareCodeVersion = 1;
// A code a person hands the game (a paste, --play, the page's address) is
// at most this long; a code of the game's own file of a slot's solution
// may be as long as an hour of play makes it (kKeptCodeMaxChars).
const size_t kShareCodeMaxChars = 2000;
// The bits a solution may hold (a recording never pauses or leaves).
const InputMask kSolutionBits = InputDown | InputLeft | InputRight | InputUp | InputBomb;
const long kSolutionMaxFrames = 60L * 60 * 60;  // an hour of play
// The most bytes a code can deflate: every frame a run of its own (a mask
// byte and a count byte; a longer count covers 128 frames or more).
const size_t kShareCodeMaxBytes = (size_t)kGridCells + 2 * (size_t)kSolutionMaxFrames;
// The longest code any level and solution make: those bytes stored (zlib's
// worst case: 5 bytes a 64 KB block, 6 of header and check) in base64.
const size_t kKeptCodeMaxChars = (1 + 6 + kShareCodeMaxBytes + 5 * (kShareCodeMaxBytes / 65535 + 1)) * 4 / 3 + 4;
// A refused code: the refused-code picture (the paste sign and a red
// cross) shows this long.
const float kCodeRefusalMs = 2500;

// The deflate step: the platform's compressBytes, or another one (a test
// of the page's own deflate on the desktop).
typedef bool (*DeflateBytes)(const std::string& in, std::string& out);

// "" when the deflate step fails.
std::string makeShareCode(const MadeLevel& level, const std::vector<InputMask>& solution,
                          DeflateBytes deflate = nullptr);
// The code to share (copy, levelc --code): with the solution when the code
// stays within kShareCodeMaxChars, else the level alone, so every code
// shared is one the game reads back (a long win stays with its slot, in its
// own file). `withSolution`, when given, says which it is.
std::string shareableCode(const MadeLevel& level, const std::vector<InputMask>& solution,
                          bool* withSolution = nullptr, DeflateBytes deflate = nullptr);
// False, leaving the outputs empty, with a short reason in `error`, for a
// code longer than maxChars, not base64url, of another version, cut short
// or changed, or whose level breaks the format or fails the checks.
bool readShareCode(const std::string& code, MadeLevel& level, std::vector<InputMask>& solution,
                   std::string& error, size_t maxChars = kShareCodeMaxChars);
// The one intake of a code a person hands the game (the workshop's and the
// title's paste, --play, the page's address): the text with the blanks
// around it (a line end, spaces) taken off, then read as above.
bool takeShareCode(const std::string& text, MadeLevel& level, std::vector<InputMask>& solution,
                   std::string& error);

// base64url without padding; decoding refuses any other character and
// unused trailing bits that are not zero (so one changed character is never
// read as the same bytes).
std::string base64UrlEncode(const std::string& bytes);
bool base64UrlDecode(const std::string& text, std::string& bytes);
