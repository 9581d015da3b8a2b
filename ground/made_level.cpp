// made_level.cpp -- the made level's checks and its share code (its file
// bytes: level_file.cpp).
#include "ground/made_level.h"

#include "ground/cell_rules.h"
#include "platform/platform.h"

// Empty is always a piece; any other code must appear in kLevelPieces, found by a linear scan.
bool isLevelPieceCode(int code) {
    if (code == CodeEmpty) return true;
    for (int piece : kLevelPieces)
        if (piece == code) return true;
    return false;
}

// A timed bonus is a code whose spawn rule is scheduled; a code with no spawn rule is not one.
static bool isTimedBonusCode(int code) {
    const SpawnRule* r = spawnRuleOf(code);
    return r && r->scheduled;
}


LevelChecks checkMadeLevel(const MadeLevel& level) {
    LevelChecks c;
    for (int i = 0; i < kGridCells; i++) {
        int code = level.cells[i];
        // A code no level may hold is not counted as anything; only the first such cell is kept,
        // for the message.
        if (!isLevelPieceCode(code)) {
            if (c.badCell < 0) c.badCell = i;
            continue;
        }
        if (code == CodeHeroStart) {
            if (c.heroCell < 0) c.heroCell = i;
            c.heroCount++;
        } else if (code == CodeExitDoor) {
            c.doorCount++;
        } else if (code == CodeGoldBag) {
            c.goldCount++;
        } else if (code == CodeSlowMonster || code == CodeFastMonster) {
            c.monsterCount++;
        } else if (isTimedBonusCode(code)) {
            c.timedBonusCount++;
        }
    }
    // The hero start stands when the hero stays there with no key held.
    c.heroStands = c.heroCell < 0 || heroHeldAt(level.cells, c.heroCell % kGridColumns, c.heroCell / kGridColumns);
    return c;
}

// Names the first problem in a fixed order and gives an empty string when there is none: a level
// with no hero start and 13 gold bags reports only "no hero start".
std::string levelProblem(const LevelChecks& c) {
    if (c.badCell >= 0)
        return "cell " + std::to_string(c.badCell % kGridColumns) + "," + std::to_string(c.badCell / kGridColumns) +
               " holds nothing a level may hold";
    if (c.heroCount != 1) return c.heroCount == 0 ? "no hero start" : "more than one hero start";
    if (c.doorCount != 1) return c.doorCount == 0 ? "no exit door" : "more than one exit door";
    if (c.goldCount < 1) return "no gold bag";
    if (c.goldCount > kMadeMaxGoldBags) return "more than 12 gold bags";
    if (c.monsterCount > kMadeMaxMonsters) return "more than 2 monsters";
    if (c.timedBonusCount > kMadeMaxTimedBonuses) return "more than 32 timed bonuses";
    if (!c.heroStands) return "the hero start stands on nothing";
    return "";
}

// ---- base64url -------------------------------------------------------------------
static const char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Takes the bytes eight bits at a time and gives a character for every six; leftover bits are
// padded with zeros and no '=' is added, so one byte gives two characters.
std::string base64UrlEncode(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kBase64Url[(acc >> bits) & 63];
        }
    }
    if (bits > 0) out += kBase64Url[(acc << (6 - bits)) & 63];
    return out;
}

static int base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool base64UrlDecode(const std::string& text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 == 1) return false;  // no byte ends there
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = base64UrlValue(c);
        if (v < 0) return false;
        acc = (acc << 6) | (uint32_t)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += (char)((acc >> bits) & 0xFF);
        }
    }
    // Leftover bits must be zero, as base64UrlEncode pads them, so each byte string has one
    // accepted text: two characters give 12 bits, one byte and 4 bits that must be 0.
    return (acc & ((1u << bits) - 1)) == 0;
}

// ---- share codes ------------------------------------------------------------------
// A solution mask in one byte: down, left, right, up, bomb.
static const InputBit kPackedBits[] = {InputDown, InputLeft, InputRight, InputUp, InputBomb};

// Bit i holds kPackedBits[i] and any other input bit is dropped, so a packed mask is always below
// 32, which readShareCode requires.
static uint8_t packMask(InputMask m) {
    uint8_t packed = 0;
    for (int i = 0; i < 5; i++)
        if (m & kPackedBits[i]) packed |= (uint8_t)(1 << i);
    return packed;
}

static InputMask unpackMask(uint8_t packed) {
    InputMask m = 0;
    for (int i = 0; i < 5; i++)
        if (packed & (1 << i)) m |= kPackedBits[i];
    return m;
}

// Seven bits at a time, low first, with the high bit set on every byte but the last: 300 is
// written as 0xAC 0x02.
static void putCount(std::string& out, uint32_t n) {
    while (n >= 0x80) {
        out += (char)(0x80 | (n & 0x7F));
        n >>= 7;
    }
    out += (char)n;
}

// Reads at most four bytes (28 bits); a fourth byte that still marks more, or the end of the
// input, fails. `at` is left past the bytes read.
static bool takeCount(const std::string& in, size_t& at, uint32_t& n) {
    n = 0;
    for (int shift = 0; shift < 28; shift += 7) {
        if (at >= in.size()) return false;
        uint8_t b = (uint8_t)in[at++];
        n |= (uint32_t)(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

// The raw bytes are each cell's low byte, then the solution as runs of a packed mask and its
// count. The version byte goes before the deflated bytes, outside the deflate, and a failing
// deflate gives an empty code.
std::string makeShareCode(const MadeLevel& level, const std::vector<InputMask>& solution, DeflateBytes deflate) {
    std::string raw;
    for (int i = 0; i < kGridCells; i++) raw += (char)(uint8_t)level.cells[i];
    for (size_t i = 0; i < solution.size();) {
        uint8_t packed = packMask(solution[i]);
        size_t run = 1;
        while (i + run < solution.size() && packMask(solution[i + run]) == packed) run++;
        raw += (char)packed;
        putCount(raw, (uint32_t)run);
        i += run;
    }
    std::string deflated;
    if (!(deflate ? deflate : compressBytes)(raw, deflated)) return "";
    return base64UrlEncode(std::string(1, (char)kShareCodeVersion) + deflated);
}

// When the code with its solution is longer than kShareCodeMaxChars, only the level is shared;
// `withSolution` then reports false, as it does for an empty solution.
std::string shareableCode(const MadeLevel& level, const std::vector<InputMask>& solution, bool* withSolution,
                          DeflateBytes deflate) {
    std::string code = makeShareCode(level, solution, deflate);
    bool whole = solution.empty() || code.size() <= kShareCodeMaxChars;
    if (!whole) code = makeShareCode(level, {}, deflate);
    if (withSolution) *withSolution = whole && !solution.empty();
    return code;
}

// The checks go in order: length, characters, version, inflation capped at kShareCodeMaxBytes, a
// whole level, each run, then playability. `level` changes only on success, and `solution` is
// cleared first, whatever the outcome.
bool readShareCode(const std::string& code, MadeLevel& level, std::vector<InputMask>& solution,
                   std::string& error, size_t maxChars) {
    solution.clear();
    if (code.size() > maxChars) {
        error = "the code is too long (" + std::to_string(code.size()) + " characters; at most " +
                std::to_string(maxChars) + ")";
        return false;
    }
    std::string bytes;
    if (code.empty() || !base64UrlDecode(code, bytes) || bytes.empty()) {
        error = "not a level code (a character that does not belong)";
        return false;
    }
    if ((uint8_t)bytes[0] != kShareCodeVersion) {
        error = "a level code of another version (" + std::to_string((uint8_t)bytes[0]) + ")";
        return false;
    }
    std::string raw;
    if (!expandBytes(bytes.substr(1), raw, kShareCodeMaxBytes)) {
        error = "the level code is cut short or changed";
        return false;
    }
    if (raw.size() < (size_t)kGridCells) {
        error = "the level code holds no whole level";
        return false;
    }
    MadeLevel read;
    for (int i = 0; i < kGridCells; i++) read.cells[i] = (uint8_t)raw[i];
    std::vector<InputMask> masks;
    for (size_t at = kGridCells; at < raw.size();) {
        uint8_t packed = (uint8_t)raw[at++];
        uint32_t run = 0;
        // A run is refused when its mask has bits packMask never sets, its count is zero or
        // unreadable, or it would take the solution past kSolutionMaxFrames.
        if (packed >= 32 || !takeCount(raw, at, run) || run == 0 ||
            masks.size() + run > (size_t)kSolutionMaxFrames) {
            error = "the level code's solution is damaged";
            return false;
        }
        masks.insert(masks.end(), run, unpackMask(packed));
    }
    LevelChecks checks = checkMadeLevel(read);
    std::string problem = levelProblem(checks);
    if (!checks.playable()) {
        error = "the level in the code cannot be played: " + problem;
        return false;
    }
    level = read;
    solution.swap(masks);
    return true;
}

// Surrounding spaces, tabs and line ends are trimmed; text made only of these becomes an empty
// code, which readShareCode refuses. The default length limit applies.
bool takeShareCode(const std::string& text, MadeLevel& level, std::vector<InputMask>& solution,
                   std::string& error) {
    size_t a = text.find_first_not_of(" \t\r\n"), b = text.find_last_not_of(" \t\r\n");
    return readShareCode(a == std::string::npos ? "" : text.substr(a, b - a + 1), level, solution, error);
}
