// verify_levels -- plays every level's recorded solution through the real
// game, headless, proves what each level needs, and shows how the levels
// grow harder.
//   verify_levels GAME_FOLDER SOLUTIONS_FOLDER [--record] [--timing] [--sources LEVELS_FOLDER]
// For each level 1..50 it plays SOLUTIONS_FOLDER/levelNN.replay from a fresh
// start-up (runReplay, drawing nothing while the level plays) and checks
// that the level is won on the replay's last frame, that the hero is never lost on the way and, when the replay has
// one, that the state hash at the end is the recorded one. Then a table of
// Then the "needs:" line of every level source (LEVELS_FOLDER, by default
// the folder above SOLUTIONS_FOLDER) is proven: with the lesson denied the
// level cannot be won, shown by the generous cell model (level_needs.h) or
// by a solver search that runs out of states (a search out of budget is not
// a proof and fails the level). `trap` is proven by the search alone, with
// bombs allowed and no monster ever in or over an open hole (trap_proof.h). The demo must win with no bad mark, dig in a
// level that needs a bomb and trap a monster in one that needs a trap.
// Last the table of the levels' shape and score, and the aims for the
// fifty (reported, not enforced). The last line is "N passed, M failed";
// exit 0 only when all 50 pass.
// `make verify-levels` and the CTest entry verify_levels run it.
//
// --record: after a deliberate change of the rules or of the state hash, a
// solution that still wins on its last frame without losing the hero gets
// the state hash it ends in written as its `expect` line (the masks are
// kept as they are), and passes. `make record-levels` runs it.
// --timing: also, per level, the coarsest input grid (keys changing every
// 0.2 s or 0.1 s) on which the solver still wins it with no bad mark.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "ground/session.h"
#include "ground/tile_classes.h"
#include "platform/platform.h"
#include "play/play.h"
#include "tools/lib/driver/replay.h"
#include "tools/lib/levels/demo_lessons.h"
#include "tools/lib/levels/level_needs.h"
#include "tools/lib/levels/level_source.h"
#include "tools/lib/levels/solver_search.h"
#include "tools/lib/levels/still_hero.h"
#include "tools/lib/levels/timing_grid.h"
#include "tools/lib/levels/trap_proof.h"

namespace {

// What the compiled level file holds, counted by cell code.
struct LevelCounts {
    bool read = false;
    int bags = 0, spikes = 0, trampolines = 0, monsterCells = 0;
};

LevelCounts countLevelFile(const std::string& game, int level) {
    LevelCounts c;
    std::string path = game + "/quib/" + levelFileName(level), bytes, error;
    MadeLevel cells;
    c.read = readSmallFile(path.c_str(), bytes, kLevelFileBytes) && parseLevelFile(bytes, cells, error);
    for (int i = 0; c.read && i < kGridCells; i++) {
        int code = cells.cells[i];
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


// ---- What each level needs, proven both ways -------------------------------------------

const int kProofBudget = 4000;  // states a denied search may try before "not proven"

struct Proof {
    std::string need;
    bool proven = false;
    std::string how;  // "cell model", "search, N states", or why not
    double seconds = 0;
};

Proof proveNeed(const std::string& game, int level, const LevelSource& source, const std::string& need) {
    auto start = std::chrono::steady_clock::now();
    Proof p;
    p.need = need;
    LevelRules rules;
    SolveOptions denied;
    denied.maxExpansions = kProofBudget;
    denied.reuseStartUp = true;
    bool searchable = true;
    if (need == "trap") {  // the search alone: the cell model cannot see a hole near a monster
        TrapProof t = proveTrapNeeded(game, level);
        p.proven = t.proven;
        p.how = describeTrapProof(t);
        p.seconds = t.seconds;
        return p;
    }
    if (need == "bomb") {
        rules.bombs = denied.bombs = false;
    } else if (need == "rope") {
        rules.ropes = searchable = false;  // the solver plays the level as it is
    } else {
        rules.trampolines = searchable = false;
    }
    std::string why;
    if (!mayBeWon(source, rules, &why)) {
        p.proven = true;
        p.how = "cell model: " + why;
    } else if (searchable) {
        SolveResult r;
        if (solveLevel(game, level, denied, r)) {
            p.how = "won without it";
        } else if (r.exhausted) {
            p.proven = true;
            p.how = "search exhausted, " + std::to_string(r.expansions) + " states";
        } else {
            p.how = "not proven: search out of budget after " + std::to_string(r.expansions) + " states";
        }
    } else {
        p.how = "not proven: the cell model finds a way without it";
    }
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return p;
}

// ---- The shape of the fifty --------------------------------------------------------------

bool isScenery(int code) {
    return code == CodeEmpty || code == 67 || code == 71 || code == 77 || code == 78 || code == 70 || code == 75;
}

struct Shape {
    int used = 0;      // cells holding terrain or a thing (not sky or scenery)
    int skyRows = 0;   // empty rows at the top
    int liveMonsters = 0;
    bool rest = false; // the source names the level as a rest
    std::vector<int> solid;  // solid cells above the bottom row (every level has that one)
};

Shape shapeOf(const LevelSource& level, const std::string& text) {
    Shape s;
    bool top = true;
    for (int r = 0; r < kGridRows; r++) {
        bool empty = true;
        for (int c = 0; c < kGridColumns; c++) {
            int i = r * kGridColumns + c;
            if (isScenery(level.cells[i])) continue;
            empty = false;
            s.used++;
            if (r < kGridRows - 1 && isSolidTile(tileIndex(level.cells[i]))) s.solid.push_back(i);
        }
        if (top && empty) s.skyRows++;
        if (!empty) top = false;
    }
    int monsterCells = 0;
    for (int c = 0; c < kGridColumns; c++)
        for (int r = 0; r < kGridRows; r++) {
            int code = level.cells[r * kGridColumns + c];
            if (code == CodeFastMonster || code == CodeSlowMonster) s.liveMonsters += ++monsterCells % 3 != 0;
        }
    s.rest = text.find("\n# A rest") != std::string::npos;
    return s;
}

bool has(const std::vector<std::string>& v, const char* w) {
    for (const std::string& x : v)
        if (x == w) return true;
    return false;
}

// One number per level from what it asks and what it holds (not from what
// the solver happened to do): 4 for a needed bomb, 5 for a needed trap, 2
// for a needed rope or trampoline, 2 per monster, 1 for spikes, one per two
// bags and one per 15 s of the demo.
int scoreOf(const LevelSource& level, const Shape& shape, const LevelRow& row) {
    int score = 4 * has(level.needs, "bomb") + 5 * has(level.needs, "trap") + 2 * has(level.needs, "rope") +
                2 * has(level.needs, "trampoline") + 2 * shape.liveMonsters + (row.counts.spikes > 0) +
                row.counts.bags / 2 + row.result.framesRun / 60 / 15;
    return score;
}

double rankCorrelation(const std::vector<int>& score) {
    int n = (int)score.size();
    std::vector<double> rank(n);
    for (int i = 0; i < n; i++) {
        int below = 0, same = 0;
        for (int j = 0; j < n; j++) {
            below += score[j] < score[i];
            same += score[j] == score[i];
        }
        rank[i] = below + (same + 1) / 2.0;
    }
    double mx = (n + 1) / 2.0, my = 0;
    for (double r : rank) my += r / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (int i = 0; i < n; i++) {
        sxy += (i + 1 - mx) * (rank[i] - my);
        sxx += (i + 1 - mx) * (i + 1 - mx);
        syy += (rank[i] - my) * (rank[i] - my);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

void aim(bool met, const std::string& text) { std::printf("  %-4s %s\n", met ? "met" : "NOT", text.c_str()); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool record = false, timing = false;
    std::string sources;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--record")
            record = true;
        else if (a == "--timing")
            timing = true;
        else if (a == "--sources" && i + 1 < argc)
            sources = argv[++i];
        else
            args.push_back(a);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: verify_levels GAME_FOLDER SOLUTIONS_FOLDER [--record] [--timing] [--sources LEVELS_FOLDER]\n");
        return 2;
    }
    std::string game = args[0], folder = args[1];
    if (sources.empty()) sources = std::filesystem::path(folder).lexically_normal().parent_path().string();
    if (sources.empty()) sources = ".";

    std::vector<LevelRow> rows;
    std::printf("level  frames  gold   digs  trapped  monsters  bad marks  result\n");
    for (int level = 1; level <= kLastLevel; level++) {
        LevelRow row = verifyLevel(game, folder, level, record);
        const ReplayResult& r = row.result;
        if (!row.present) {
            std::printf("  %02d   no solution: %s\n", level, row.why.c_str());
        } else {
            std::printf("  %02d   %6d  %2d/%-2d  %4d  %7d  %8d  %9d  %s%s\n", level, r.framesRun, r.goldTaken,
                        row.counts.bags, r.digs, r.trapped > 0, r.monsters, r.badMarksMax,
                        row.passed ? "won" : "FAILED: ", row.why.c_str());
        }
        std::fflush(stdout);
        rows.push_back(row);
    }

    // The claims: each "needs:" word proven, and the demo shows it.
    std::printf("\nNeeds: each claim proven with the lesson denied (bomb: no bombs; trap: bombs allowed, no\n"
                "bad marks and no monster in or over an open hole; rope, trampoline: taken out of a copy\n"
                "of the level).\n");
    std::vector<LevelSource> levels(kLastLevel);
    std::vector<Shape> shapes(kLastLevel);
    std::vector<StillHeroGrace> graces(kLastLevel);
    double proofSeconds = 0;
    for (int level = 1; level <= kLastLevel; level++) {
        LevelRow& row = rows[level - 1];
        char name[32];
        std::snprintf(name, sizeof name, "/level%02d.txt", level);
        std::string error, text;
        LevelSource& source = levels[level - 1];
        if (!readLevelFile(sources + name, source, error, &text)) {
            std::printf("  %02d   %s\n", level, error.c_str());
            row.passed = false;
            continue;
        }
        shapes[level - 1] = shapeOf(source, text);
        std::string fault;
        if (row.present && row.result.badMarksMax > 0) fault = "the demo takes bad marks";
        if (row.present && has(source.needs, "bomb") && row.result.digs == 0) fault = "the demo never digs";
        if (row.present && has(source.needs, "trap") && row.result.trapped == 0) fault = "the demo never traps";
        for (const std::string& need : source.needs) {
            Proof p = proveNeed(game, level, source, need);
            proofSeconds += p.seconds;
            std::printf("  %02d   %-10s %-7s %5.2f s  %s\n", level, need.c_str(), p.proven ? "proven" : "FAILED",
                        p.seconds, p.how.c_str());
            if (!p.proven && fault.empty()) fault = need + " not proven";
        }
        graces[level - 1] = measureStillHeroGrace(game, level);
        if (graces[level - 1].seconds < kStillHeroGraceNeeded && fault.empty()) {
            char text[96];
            std::snprintf(text, sizeof text, "a hero who does not move takes a bad mark %.1f s after the intro",
                          graces[level - 1].seconds);
            fault = text;
        }
        if (!fault.empty()) {
            if (row.passed) std::printf("  %02d   FAILED: %s\n", level, fault.c_str());
            row.passed = false;
        }
        std::fflush(stdout);
    }
    std::printf("proofs: %.1f s in all\n", proofSeconds);
    for (int level = 1; level <= kLastLevel; level++) {  // demos that teach: nothing before its lesson
        LevelRow& row = rows[level - 1];
        std::string early = row.present ? lessonTooEarly(levels, level, row.result) : "";
        if (early.empty()) continue;
        std::printf("  %02d   FAILED: %s\n", level, early.c_str());
        row.passed = false;
    }

    std::printf("\nLevels: used = cells of terrain and things; sky = empty rows at the top; score = 4 per\n"
                "needed bomb, 5 per needed trap, 2 per needed rope or trampoline, 2 per monster, 1 for\n"
                "spikes, 1 per 2 bags, 1 per 15 s of the demo; still = seconds a hero who never moves\n"
                "keeps without a bad mark after the intro (20+: to the end of the measure; 5 or more).\n");
    std::printf("level  used  sky  monsters  needs                  idea                demo bad  still  score\n");
    std::vector<int> scores;
    for (int level = 1; level <= kLastLevel; level++) {
        const LevelSource& source = levels[level - 1];
        const Shape& shape = shapes[level - 1];
        const LevelRow& row = rows[level - 1];
        std::string needs;
        for (const std::string& n : source.needs) needs += (needs.empty() ? "" : " ") + n;
        if (needs.empty()) needs = "-";
        if (shape.rest) needs += " (rest)";
        int score = scoreOf(source, shape, row);
        scores.push_back(score);
        const StillHeroGrace& grace = graces[level - 1];
        char still[16];
        if (grace.capped) std::snprintf(still, sizeof still, "%.0f+", grace.seconds);
        else std::snprintf(still, sizeof still, "%.1f", grace.seconds);
        std::printf("  %02d   %3d%%  %3d  %8d  %-22s %-19s %8d  %5s  %5d %s\n", level, shape.used * 100 / kGridCells,
                    shape.skyRows, shape.liveMonsters, needs.c_str(),
                    source.idea.empty() ? "-" : source.idea.c_str(), row.result.badMarksMax, still, score,
                    std::string((size_t)std::max(score, 0), '#').c_str());
    }

    // The aims for the fifty, reported (they do not fail the check).
    std::printf("\nAims:\n");
    int noNeed = 0, bombs = 0, traps = 0, monsters = 0, badUse = 0, badSky = 0;
    std::string noNeedList, useList, trapGaps;
    for (int level = 1; level <= kLastLevel; level++) {
        const LevelSource& s = levels[level - 1];
        const Shape& sh = shapes[level - 1];
        if (level >= 6 && s.needs.empty()) {
            noNeed++;
            noNeedList += " " + std::to_string(level);
        }
        if (level >= 6) bombs += has(s.needs, "bomb");
        traps += has(s.needs, "trap");
        if (level >= 21) monsters += sh.liveMonsters > 0;
        int used = sh.used * 100 / kGridCells;
        if (level >= 11 && (used < 25 || used > 55)) {
            badUse++;
            useList += " " + std::to_string(level);
        }
        if (level >= 11 && sh.skyRows > 8) badSky++;
    }
    for (int from = 5; from <= kLastLevel; from += 10) {
        bool any = false;
        for (int l = from; l < from + 10 && l <= kLastLevel; l++) any = any || has(levels[l - 1].needs, "trap");
        if (!any) trapGaps += " " + std::to_string(from) + "-" + std::to_string(std::min(from + 9, kLastLevel));
    }
    aim(noNeed == 0, "levels 6-50 each need something" + (noNeed ? " (not:" + noNeedList + ")" : std::string()));
    aim(bombs >= 24, std::to_string(bombs) + " of levels 6-50 need a bomb (24 or more)");
    aim(traps >= 10 && trapGaps.empty(),
        std::to_string(traps) + " levels need a trap (10 or more, one in every ten from 5)" +
            (trapGaps.empty() ? std::string() : "; none in" + trapGaps));
    aim(monsters * 4 >= 30 * 3, std::to_string(monsters) + " of levels 21-50 have monsters (23 or more)");
    aim(badUse == 0, "levels 11-50 use 25-55 % of the grid" + (badUse ? " (not:" + useList + ")" : std::string()));
    aim(badSky == 0, "levels 11-50 have at most 8 rows of empty sky (" + std::to_string(badSky) + " have more)");
    int shared = 0;
    std::string sharedList;
    for (int a = 10; a < kLastLevel; a++)  // from level 11 on
        for (int b = a + 1; b < kLastLevel; b++) {
            const std::vector<int>&sa = shapes[a].solid, &sb = shapes[b].solid;
            if (sa.empty() || sb.empty()) continue;
            size_t common = 0;
            for (size_t i = 0, j = 0; i < sa.size() && j < sb.size();)
                if (sa[i] == sb[j]) {
                    common++;
                    i++;
                    j++;
                } else if (sa[i] < sb[j]) {
                    i++;
                } else {
                    j++;
                }
            if (common * 2 >= sa.size() + sb.size() - common) {  // half of the solid cells of the two
                shared++;
                sharedList += " " + std::to_string(a + 1) + "/" + std::to_string(b + 1);
            }
        }
    aim(shared == 0, std::to_string(shared) + " pairs of levels 11-50 share half their solid cells" + sharedList);
    std::map<std::string, std::vector<int>> ideas;
    std::string unnamed, overused;
    for (int level = 1; level <= kLastLevel; level++) {
        const std::string& idea = levels[level - 1].idea;
        if (level < 11) continue;  // the tutorials teach one thing each
        if (!idea.empty()) ideas[idea].push_back(level);
        else unnamed += " " + std::to_string(level);
    }
    for (const auto& [idea, users] : ideas)
        if (users.size() > 3) {
            overused += " " + idea + " (";
            for (size_t i = 0; i < users.size(); i++) overused += (i ? " " : "") + std::to_string(users[i]);
            overused += ")";
        }
    aim(unnamed.empty() && overused.empty(),
        "levels 11-50 each name their idea, none used by more than three levels" +
            (unnamed.empty() ? std::string() : "; unnamed:" + unnamed) +
            (overused.empty() ? std::string() : "; overused:" + overused));
    std::string means, drops;
    bool rising = true;
    double last = -1e9;
    for (int from = 0; from < kLastLevel; from += 10) {
        double sum = 0;
        for (int i = from; i < from + 10; i++) sum += scores[i];
        double mean = sum / 10;
        char text[32];
        std::snprintf(text, sizeof text, " %.1f", mean);
        means += text;
        if (from > 0 && mean < last + 1.5) rising = false;
        last = mean;
    }
    for (int i = 1; i < kLastLevel; i++)
        if (scores[i] <= scores[i - 1] - 4 && !shapes[i].rest) drops += " " + std::to_string(i + 1);
    aim(rising, "the score's means over each ten rise by 1.5 or more:" + means);
    aim(drops.empty(), "no drop of 4 or more but at rests" + (drops.empty() ? std::string() : " (at" + drops + ")"));
    double rho = rankCorrelation(scores);
    char text[64];
    std::snprintf(text, sizeof text, "rank correlation of score and level %.2f (0.85 or more)", rho);
    aim(rho >= 0.85, text);

    if (timing) {  // a timing a child can manage: reported, a few minutes
        std::printf("\nTiming: the coarsest input grid each level is won on with no bad mark (the\n"
                    "keys changing only every 0.2 s or 0.1 s of play), and that way's seconds; finer: no\n"
                    "way on the 0.1 s grid with the solver's moves, budget: the search stopped first.\n");
        std::printf("level  grid     seconds  demo s\n");
        std::string not20, not10;
        for (int level = 1; level <= kLastLevel; level++) {
            TimingGrid t = measureTimingGrid(game, level);
            const char* grid = t.finest == 12 ? "0.2 s" : t.finest == 6 ? "0.1 s" : t.outOfBudget ? "budget" : "finer";
            std::printf("  %02d   %-7s %7.1f  %6.1f   (%.1f s of search)\n", level, grid, t.frames / 60.0,
                        rows[level - 1].result.framesRun / 60.0, t.seconds);
            std::fflush(stdout);
            if (level <= 20 && t.finest != 12) not20 += " " + std::to_string(level);
            if (t.finest == 0) not10 += " " + std::to_string(level);
        }
        aim(not20.empty(), "levels 1-20 are won changing keys every 0.2 s" + (not20.empty() ? "" : " (not:" + not20 + ")"));
        aim(not10.empty(), "every level is won changing keys every 0.1 s" + (not10.empty() ? "" : " (not:" + not10 + ")"));
    }

    int passed = 0;
    for (const LevelRow& row : rows) passed += row.passed;
    int failed = kLastLevel - passed;
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
