// tap_play.cpp -- a level played by taps alone (see tap_play.h).
#include "tap_play.h"

#include <fstream>
#include <sstream>

#include "ground/session.h"
#include "platform/headless/headless.h"
#include "shell/tap.h"
#include "tools/lib/driver/game_driver.h"

// The level must be 1..kLastLevel and every word a "c,r" pair inside the grid; taps is cleared
// first, and a line with a level but no taps is rejected.
bool parseTapLine(const std::string& line, int& level, std::vector<TapCell>& taps) {
    std::istringstream in(line);
    taps.clear();
    if (!(in >> level) || level < 1 || level > kLastLevel) return false;
    std::string word;
    while (in >> word) {
        int c = -1, r = -1;
        char comma = 0, extra = 0;
        std::istringstream w(word);
        // "3,4" passes, while "3,4,5" or "3,4x" leaves a character for extra to read and is
        // rejected.
        if (!(w >> c >> comma >> r) || comma != ',' || (w >> extra)) return false;
        if (c < 0 || c >= kGridColumns || r < 0 || r >= kGridRows) return false;
        taps.push_back({c, r});
    }
    return !taps.empty();
}

bool loadTapsFile(const std::string& path, std::vector<std::vector<TapCell>>& byLevel, std::string& error) {
    // Indexed by level number, so slot 0 stays unused, a level missing from the file keeps no
    // taps, and a later line for the same level replaces the earlier one.
    byLevel.assign(kLastLevel + 1, {});
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    // n counts every line, comments and blanks included, so the error names the file's own line.
    for (int n = 1; std::getline(in, line); n++) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        int level = 0;
        std::vector<TapCell> taps;
        if (!parseTapLine(line, level, taps)) {
            error = path + ":" + std::to_string(n) + ": not a level's taps: " + line;
            return false;
        }
        byLevel[level] = taps;
    }
    return true;
}

static bool inLevel() { return session.screenState == Playing || session.screenState == Paused; }

bool playOneTap(const TapCell& tap, int maxFrames) {
    headlessQuickClick(tap.column * kCellSize + kCellSize / 2, tap.row * kCellSize + kCellSize / 2);
    // At least one frame runs after the click, even when tapIdle already holds.
    stepFrame(0);
    for (int f = 0; f < maxFrames && inLevel() && !tapIdle(); f++) stepFrame(0);
    return inLevel();
}

TapPlayResult playLevelByTaps(int level, const std::vector<TapCell>& taps) {
    TapPlayResult res;
    if (!playFromTitle(level)) return res;
    for (int f = 0; f < 2000 && session.screenState == LevelIntro; f++) stepFrame(0);
    // Only the early return above skips this, and it comes before drawing is turned off.
    headlessSetDrawing(false);
    int startFlips = headlessFlipCount();
    for (size_t i = 0; i < taps.size(); i++) {
        // Counts the tap being played, so a level ended by tap 3 reports 3.
        res.tapsUsed = (int)i + 1;
        if (!playOneTap(taps[i])) break;
    }
    // The last way may end on the door's frame: a few frames more for the rules.
    for (int f = 0; f < 10 && inLevel(); f++) stepFrame(0);
    res.won = session.screenState == LevelWon || session.screenState == GameComplete;
    res.heroLost = session.screenState == HeroDied;
    // Set only when every tap was played and the level neither ended in a win nor a loss.
    if (!res.won && !res.heroLost) res.stuckAt = res.tapsUsed;
    res.frames = headlessFlipCount() - startFlips;
    headlessSetDrawing(true);
    return res;
}
