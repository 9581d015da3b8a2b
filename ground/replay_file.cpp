// replay_file.cpp -- reading and writing recorded input (see
// replay_file.h). The file comes and goes through the platform; this side
// only reads its lines, refusing any it does not understand, and writes
// them.
#include "ground/replay_file.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "platform/platform.h"

// A solution is under a kilobyte; anything near this is not one of ours.
static const long kReplayMaxBytes = 1 << 20;

// Hex digits only, at most 16 of them.
static bool parseHex(const std::string& text, uint64_t* value) {
    // At most 16 hex digits fit in 64 bits, so v cannot overflow; "ff" gives 255.
    if (text.empty() || text.size() > 16) return false;
    uint64_t v = 0;
    for (char c : text) {
        int d = std::isdigit((unsigned char)c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + (uint64_t)d;
    }
    *value = v;
    return true;
}

// `name` is the file's, for the messages.
static bool parseReplay(const std::string& text, const std::string& name, Replay& out, std::string& error) {
    // Cleared at the start, and again in every failure path, so a half-read replay is never left
    // in out.
    out = Replay{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool versionSeen = false;
    while (std::getline(in, line)) {
        lineNo++;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Every refusal prefixes the file name and line number and empties out.
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            out = Replay{};
            return false;
        };
        // The first meaningful line must be the header with this exact version.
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
            // Each run holds 1..kReplayMaxFrames frames and a mask that fits in 32 bits.
            if (!(words >> hex >> count) || count < 1 || count > kReplayMaxFrames || !parseHex(hex, &mask) ||
                mask > 0xffffffffull)
                return bad("bad masks line");
            // The limit applies to the total; two runs of kReplayMaxFrames each are refused at the
            // second.
            if ((long)out.masks.size() + count > kReplayMaxFrames)
                return bad("more than " + std::to_string(kReplayMaxFrames) + " frames (an hour of play)");
            // A run expands into count copies, one mask for each frame.
            out.masks.insert(out.masks.end(), (size_t)count, (InputMask)mask);
        } else if (key == "check") {
            long frame = 0;
            std::string hex;
            ReplayCheck check{};
            if (!(words >> frame >> hex) || frame < 1 || frame > kReplayMaxFrames || !parseHex(hex, &check.hash))
                return bad("bad check line");
            // Check frames must strictly increase, so comparing with the last check is enough.
            if (!out.checks.empty() && frame <= out.checks.back().frame)
                return bad("check at frame " + std::to_string(frame) + " after one at frame " +
                           std::to_string(out.checks.back().frame));
            check.frame = (int)frame;
            out.checks.push_back(check);
        } else if (key == "expect") {
            std::string hex;
            if (!(words >> hex) || !parseHex(hex, &out.expectHash)) return bad("bad expect line");
            // When several expect lines appear, the last one is kept.
            out.hasExpect = true;
        } else {
            return bad("unknown line '" + key + "'");
        }
    }
    // Catches a text that is empty or holds only comments and blank lines.
    if (!versionSeen) {
        error = name + ": empty replay";
        return false;
    }
    // Since check frames ascend, testing the last check keeps every check within the recorded
    // frames.
    if (!out.checks.empty() && out.checks.back().frame > (long)out.masks.size()) {
        error = name + ": check at frame " + std::to_string(out.checks.back().frame) + " past the last frame (" +
                std::to_string(out.masks.size()) + ")";
        out = Replay{};
        return false;
    }
    return true;
}

bool loadReplay(const std::string& path, Replay& out, std::string& error) {
    out = Replay{};
    std::string text;
    if (!readSmallFile(path.c_str(), text, kReplayMaxBytes)) {
        error = path + ": cannot open";
        return false;
    }
    return parseReplay(text, path, out, error);
}

// Runs of equal masks on one line, then the check lines and the expected hash.
static std::string replayText(const Replay& r) {
    std::string text = "burrowbop-replay " + std::to_string(kReplayVersion) + "\nlevel " + std::to_string(r.level) + "\n";
    char line[64];
    for (size_t i = 0; i < r.masks.size();) {
        size_t j = i;
        while (j < r.masks.size() && r.masks[j] == r.masks[i]) j++;
        std::snprintf(line, sizeof line, "masks %x %zu\n", (unsigned)r.masks[i], j - i);
        text += line;
        i = j;
    }
    for (const ReplayCheck& c : r.checks) {
        // Hashes are written as 16 hex digits, which parseHex reads back in full.
        std::snprintf(line, sizeof line, "check %d %016llx\n", c.frame, (unsigned long long)c.hash);
        text += line;
    }
    if (r.hasExpect) {
        std::snprintf(line, sizeof line, "expect %016llx\n", (unsigned long long)r.expectHash);
        text += line;
    }
    return text;
}

bool saveReplay(const std::string& path, const Replay& r) {
    std::string error;
    // The reason for a failed write is dropped; the caller only learns success or failure.
    return writeFileSafely(path, replayText(r), error);
}
