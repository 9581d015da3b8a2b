// verify_levels -- plays every level's recorded solution through the real
// game, headless, and shows how the levels grow harder.
//   verify_levels GAME_FOLDER SOLUTIONS_FOLDER [--record]
// For each level 1..50 it plays SOLUTIONS_FOLDER/levelNN.replay from a fresh
// start-up (runReplay, drawing nothing while the level plays) and checks
// that the level is won on the replay's last frame, that the hero is never lost on the way and, when the replay has
// one, that the state hash at the end is the recorded one. Then a table of
// the solutions' length, digs and monsters and the hazards of each level
// file. The last line is "N passed, M failed"; exit 0 only when all 50 pass.
// `make verify-levels` and the CTest entry verify_levels run it.
//
// --record: after a deliberate change of the rules or of the state hash, a
// solution that still wins on its last frame without losing the hero gets
// the state hash it ends in written as its `expect` line (the masks are
// kept as they are), and passes. `make record-levels` runs it.
#include <cstdio>
#include <string>
#include <vector>

#include "ground/session.h"
#include "play/play.h"
#include "tools/lib/driver/replay.h"

namespace {

// What the compiled level file holds, counted by cell code.
struct LevelCounts {
    bool read = false;
    int bags = 0, spikes = 0, trampolines = 0, monsterCells = 0;
};

LevelCounts countLevelFile(const std::string& game, int level) {
    LevelCounts c;
    std::string path = game + "/quib/" + levelFileName(level);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return c;
    unsigned char bytes[kLevelFileBytes];
    c.read = std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes;
    std::fclose(f);
    for (int i = 0; c.read && i < kGridCells; i++) {
        int code = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        c.bags += code == CodeGoldBag;
        c.spikes += isSpikeTile(tileIndex(code));
        c.trampolines += code == CodeTrampoline;
        c.monsterCells += code == CodeFastMonster || code == CodeSlowMonster;
    }
    return c;
}

struct LevelRow {
    int level;
    bool present = false, passed = false;
    std::string why;
    ReplayResult result;
    LevelCounts counts;
};

// One rough number per level, so the curve can be read at a glance: a point
// per 10 s of the solution, per dig, per spike-bed and per trampoline in
// use, two per monster.
int difficultyOf(const LevelRow& r) {
    int seconds = r.result.framesRun / 60;
    return seconds / 10 + r.result.bombs + 2 * r.result.monsters + (r.counts.spikes > 0) +
           (r.counts.trampolines > 0);
}

LevelRow verifyLevel(const std::string& game, const std::string& folder, int level, bool record) {
    LevelRow row;
    row.level = level;
    row.counts = countLevelFile(game, level);
    char name[32];
    std::snprintf(name, sizeof name, "/level%02d.replay", level);
    Replay replay;
    std::string error;
    if (!loadReplay(folder + name, replay, error)) {
        row.why = error;
        return row;
    }
    row.present = true;
    if (replay.level != level) {
        row.why = "the replay is for level " + std::to_string(replay.level);
        return row;
    }
    ReplayOptions quiet;
    quiet.drawing = false;
    quiet.reuseStartUp = true;
    row.result = runReplay(game, replay, quiet);
    const ReplayResult& r = row.result;
    if (!r.started)
        row.why = "the level did not start";
    else if (r.heroLost)
        row.why = "the hero was lost";
    else if (!r.won)
        row.why = "not won after " + std::to_string(r.framesRun) + " frames";
    else if (r.wonAtFrame != (int)replay.masks.size())
        row.why = "won at frame " + std::to_string(r.wonAtFrame) + ", not on the last frame";
    else if (record && (!replay.hasExpect || r.finalHash != replay.expectHash)) {
        replay.hasExpect = true;
        replay.expectHash = r.finalHash;
        row.passed = saveReplay(folder + name, replay);
        row.why = row.passed ? " (hash re-recorded)" : "cannot write " + folder + name;
    } else if (replay.hasExpect && r.finalHash != replay.expectHash)
        row.why = "the state at the end differs from the recorded one";
    else
        row.passed = true;
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    bool record = argc == 4 && std::string(argv[3]) == "--record";
    if (argc != 3 && !record) {
        std::fprintf(stderr, "usage: verify_levels GAME_FOLDER SOLUTIONS_FOLDER [--record]\n");
        return 2;
    }
    std::string game = argv[1], folder = argv[2];
    std::vector<LevelRow> rows;
    int passed = 0;
    std::printf("level  frames  gold   digs  monsters  bad marks  result\n");
    for (int level = 1; level <= kLastLevel; level++) {
        LevelRow row = verifyLevel(game, folder, level, record);
        const ReplayResult& r = row.result;
        passed += row.passed;
        if (!row.present) {
            std::printf("  %02d   no solution: %s\n", level, row.why.c_str());
        } else {
            std::printf("  %02d   %6d  %2d/%-2d  %4d  %8d  %9d  %s%s\n", level, r.framesRun, r.goldTaken,
                        row.counts.bags, r.bombs, r.monsters, r.badMarksMax, row.passed ? "won" : "FAILED: ",
                        row.why.c_str());
        }
        std::fflush(stdout);
        rows.push_back(row);
    }

    std::printf("\nDifficulty: solution seconds, digs and monsters from the replays; spike cells and\n"
                "trampolines from the level files; score = s/10 + digs + 2 x monsters + 1 for spikes\n"
                "+ 1 for trampolines.\n");
    std::printf("level  seconds  digs  monsters  spikes  trampolines  score\n");
    for (const LevelRow& row : rows) {
        if (!row.present) continue;
        int score = difficultyOf(row);
        std::printf("  %02d   %7.1f  %4d  %8d  %6d  %11d  %5d %s\n", row.level, row.result.framesRun / 60.0,
                    row.result.bombs, row.result.monsters, row.counts.spikes, row.counts.trampolines, score,
                    std::string((size_t)score, '#').c_str());
    }
    int failed = kLastLevel - passed;
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
