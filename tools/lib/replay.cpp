// replay.cpp -- reading, writing and playing recorded games.
#include "tools/lib/replay.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "actors/actors.h"
#include "shell/shell.h"
#include "platform/headless.h"
#include "tools/lib/game_driver.h"
#include "tools/lib/session_snapshot.h"

// Hex digits only, at most 16 of them.
static bool parseHex(const std::string& text, uint64_t* value) {
    // Empty text is refused, and so is anything longer than 16 digits, which could not fit in 64
    // bits.
    if (text.empty() || text.size() > 16) return false;
    uint64_t v = 0;
    for (char c : text) {
        int d = std::isdigit((unsigned char)c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        // Example: "1f" gives 1 * 16 + 15 = 31.
        v = v * 16 + (uint64_t)d;
    }
    *value = v;
    return true;
}

bool loadReplay(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // Reset so nothing from an earlier load carries over; on failure out keeps whatever was read
    // before the bad line.
    out = Replay{};
    std::string line;
    int lineNo = 0;
    bool versionSeen = false;
    while (std::getline(in, line)) {
        lineNo++;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        auto bad = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // The first line that is not blank or a comment must be the header with the matching
        // version; any other key there is reported as "not a replay file".
        if (!versionSeen) {
            int version = 0;
            if (key != "burrowbop-replay" || !(words >> version)) return bad("not a replay file");
            if (version != kReplayVersion)
                return bad("replay format " + std::to_string(version) + ", this game plays format " +
                           std::to_string(kReplayVersion) + ": record it again");
            versionSeen = true;
        } else if (key == "level") {
            if (!(words >> out.level) || out.level < 1 || out.level > kLastLevel) return bad("bad level");
        } else if (key == "masks") {
            std::string hex;
            long count = 0;
            uint64_t mask = 0;
            // The count is bounded before anything is inserted, and the mask must fit in 32 bits.
            if (!(words >> hex >> count) || count < 1 || count > kMaxReplayFrames || !parseHex(hex, &mask) ||
                mask > 0xffffffffull)
                return bad("bad masks line");
            // Checked against the running total, so many masks lines cannot together pass
            // kMaxReplayFrames (216000); 200000 frames already read plus a line of 20000 is
            // refused.
            if ((long)out.masks.size() + count > kMaxReplayFrames)
                return bad("more than " + std::to_string(kMaxReplayFrames) + " frames (an hour of play)");
            out.masks.insert(out.masks.end(), (size_t)count, (InputMask)mask);
        } else if (key == "expect") {
            std::string hex;
            if (!(words >> hex) || !parseHex(hex, &out.expectHash)) return bad("bad expect line");
            out.hasExpect = true;
        } else {
            return bad("unknown line '" + key + "'");
        }
    }
    // A file holding only blank or comment lines never sets versionSeen.
    if (!versionSeen) {
        error = path + ": empty replay";
        return false;
    }
    return true;
}

bool saveReplay(const std::string& path, const Replay& r) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "burrowbop-replay %d\nlevel %d\n", kReplayVersion, r.level);
    // Runs of equal masks become one line each: 0,0,0,8 is written as "masks 0 3" and "masks 8 1",
    // and loadReplay expands them back.
    for (size_t i = 0; i < r.masks.size();) {
        size_t j = i;
        while (j < r.masks.size() && r.masks[j] == r.masks[i]) j++;
        std::fprintf(f, "masks %x %zu\n", (unsigned)r.masks[i], j - i);
        i = j;
    }
    if (r.hasExpect) std::fprintf(f, "expect %016llx\n", (unsigned long long)r.expectHash);
    // The result of fclose is the success value, so an error that shows up when the file is
    // flushed at close is reported.
    return std::fclose(f) == 0;
}

static int countKind(int kind) {
    int n = 0;
    for (Actor* a = session.actors; a; a = a->next)
        if (a->kind == kind) n++;
    return n;
}

static std::string startedFolder;
static SessionSnapshot afterStartUp;

static bool startGame(const std::string& gameFolder, bool reuse) {
    // The snapshot is reused only for the same folder with a live window. startedFolder is cleared
    // before booting, so a failed boot never leaves a stale match.
    if (reuse && gameFolder == startedFolder && session.window) {
        restoreSnapshot(afterStartUp);
        return true;
    }
    startedFolder.clear();
    if (bootGame(gameFolder) != 0) return false;
    startedFolder = gameFolder;
    saveSnapshot(afterStartUp);
    return true;
}

// Nothing needs drawing while the level plays. The level's build and its
// first drawing (which clears panelPending), and a restart after a lost
// hero, run with drawing on all the same.
static bool quietFrame(bool drawing) {
    int state = session.screenState;
    bool levelOn = (state == LevelIntro || state == Playing) && !session.panelPending;
    return !drawing && levelOn;
}

ReplayResult runReplay(const std::string& gameFolder, const Replay& r, const ReplayOptions& options) {
    ReplayResult res;
    if (!startGame(gameFolder, options.reuseStartUp)) return res;
    if (!playFromTitle(r.level)) return res;
    res.started = true;
    res.monsters = countKind(FastMonster) + countKind(SlowMonster);
    int goldAtStart = session.goldLeft;
    for (size_t i = 0; i < r.masks.size(); i++) {
        // Both are read before the step, so a drop counts on the frame it appears, and gold counts
        // only while the same level plays.
        bool bombBefore = session.bombInPlay;
        int level = session.currentLevel;
        headlessSetDrawing(!quietFrame(options.drawing));
        if (!stepFrame(r.masks[i])) break;
        res.framesRun++;
        if (!bombBefore && session.bombInPlay) res.bombs++;
        int bad = 0;
        for (int m : session.marks) bad += m < 0;
        if (bad > res.badMarksMax) res.badMarksMax = bad;
        if (session.screenState == HeroDied) res.heroLost = true;
        // If the frame changed the level, goldLeft belongs to the new level, and goldTaken keeps
        // its last value.
        if (session.currentLevel == level) res.goldTaken = goldAtStart - session.goldLeft;
        // Only the first win is recorded, and frames count from 1: a win on the first mask gives
        // wonAtFrame 1.
        if (!res.won && (session.screenState == LevelWon || session.screenState == GameComplete)) {
            res.won = true;
            res.wonAtFrame = (int)i + 1;
            if (options.stopAtWin) break;
        }
    }
    // Drawing is switched back on for whatever runs next, even after an early break.
    headlessSetDrawing(true);
    res.finalState = session.screenState;
    res.finalHash = sessionStateHash();
    return res;
}
