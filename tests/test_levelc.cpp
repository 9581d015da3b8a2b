// Tests of the level compiler: the bytes it writes, every way it refuses a
// source, the route and trap search on tiny levels, and the 50 real levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ground/tile_classes.h"
#include "tools/lib/levels/level_check.h"
#include "tools/lib/levels/level_legend.h"
#include "tools/lib/levels/level_needs.h"
#include "tools/lib/levels/level_source.h"
#include "tests/support/fixture.h"
#include "tests/support/real_program.h"

namespace {

// A small valid level: a meadow floor, hero, bag and door on it.
std::vector<std::string> meadowRows() {
    std::vector<std::string> rows(18, std::string(25, '.'));
    rows[15] = ".@...$...............D...";
    rows[16] = std::string(25, '&');
    rows[17] = std::string(25, '#');
    return rows;
}

std::string join(const std::vector<std::string>& rows, const std::string& header = "") {
    std::string text = header;
    for (const std::string& r : rows) text += r + "\n";
    return text;
}

std::vector<std::string> checkErrors(const std::vector<std::string>& rows) {
    LevelSource level;
    std::string error;
    EXPECT_TRUE(parseLevelText(join(rows), "t.txt", level, error)) << error;
    return checkLevel(level).errors;
}

bool anyContains(const std::vector<std::string>& errors, const std::string& text) {
    for (const std::string& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelCompiler, PacksRowMajorLittleEndianCodesFromTheLegend) {
    std::vector<std::string> rows = meadowRows();
    rows[0][0] = 'X';
    rows[2][3] = 'H';
    rows[9][24] = 'x';
    rows[17][24] = 'L';
    LevelSource level;
    std::string error;
    ASSERT_TRUE(parseLevelText(join(rows, "name: Tiny\n# a comment\n"), "t.txt", level, error)) << error;
    EXPECT_EQ(level.name, "Tiny");
    std::string file = levelFileBytes(madeLevelOf(level));
    const unsigned char* bytes = (const unsigned char*)file.data();
    ASSERT_EQ(file.size(), (size_t)kLevelFileBytes);
    struct Cell {
        int row, col, code;
    } cells[] = {{0, 0, 66}, {0, 1, 48}, {2, 3, 50}, {9, 24, 111}, {15, 1, 49},
                 {15, 5, 52}, {15, 21, 57}, {16, 0, 61}, {17, 0, 58}, {17, 24, 235}};
    for (const Cell& c : cells) {
        int i = c.row * 25 + c.col;
        EXPECT_EQ(bytes[2 * i] | (bytes[2 * i + 1] << 8), c.code) << c.row << "," << c.col;
    }
    EXPECT_EQ(bytes[0], 66);
    EXPECT_EQ(bytes[1], 0);
    // The grid row lines point past the two header lines.
    EXPECT_EQ(rowPlace(level, 0), "t.txt:3: ");
}

TEST(LevelCompiler, LegendMatchesTheCellCodesAndHasNoDuplicates) {
    struct Want {
        char symbol;
        int code;
    } wants[] = {{'.', 48}, {'@', 49}, {'$', 52}, {'T', 53}, {'f', 56}, {'D', 57}, {'m', 74},
                 {'H', 50}, {'-', 55}, {'^', 51}, {'1', 145}, {'2', 163}, {'3', 181},
                 {'4', 199}, {'5', 217}, {'L', 235}, {'C', 146}, {'b', 70}, {'s', 75},
                 {'X', 66}, {'x', 111}, {'|', 47}};
    for (const Want& w : wants) {
        const LegendEntry* e = legendForSymbol(w.symbol);
        ASSERT_NE(e, nullptr) << w.symbol;
        EXPECT_EQ(e->code, w.code) << w.symbol;
    }
    for (int i = 0; i < kLevelLegendCount; i++)
        for (int j = i + 1; j < kLevelLegendCount; j++) {
            EXPECT_NE(kLevelLegend[i].symbol, kLevelLegend[j].symbol);
            EXPECT_NE(kLevelLegend[i].code, kLevelLegend[j].code);
        }
    // Ground looks are diggable solid tiles; scenery belongs to no class.
    for (char g : std::string("#=%&")) {
        int t = tileIndex(legendForSymbol(g)->code);
        EXPECT_TRUE(tileInSet(kSolidTiles, t) && !tileInSet(kIndestructibleTiles, t)) << g;
    }
    for (char s : std::string("wpcv")) {
        int code = legendForSymbol(s)->code, t = tileIndex(code);
        EXPECT_TRUE(isDrawnCode(code)) << s;
        EXPECT_FALSE(tileInSet(kSolidTiles, t) || tileInSet(kLadderTiles, t) ||
                     tileInSet(kRopeTiles, t) || tileInSet(kSpikeTiles, t))
            << s;
    }
}

TEST(LevelCompiler, RefusesMalformedSourcesWithFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    std::vector<std::string> rows = meadowRows();
    std::vector<std::string> shortRow = rows, longRow = rows, oddChar = rows, tooFew = rows, tooMany = rows;
    shortRow[4] = std::string(24, '.');
    longRow[4] = std::string(26, '.');
    oddChar[4][7] = 'Q';
    tooFew.pop_back();
    tooMany.push_back(std::string(25, '#'));
    Case cases[] = {
        {"short row", join(shortRow), "t.txt:5: grid row has 24 characters"},
        {"long row", join(longRow), "t.txt:5: grid row has 26 characters"},
        {"unknown character", join(oddChar), "t.txt:5:8: unknown character 'Q'"},
        {"17 rows", join(tooFew), "t.txt:17: only 17 grid rows"},
        {"19 rows", join(tooMany), "t.txt:19: more than 18 grid rows"},
        {"comment needs a space", "#route\n" + join(rows), "t.txt:1: grid row has 6 characters"},
        {"unknown need", "needs: bomb ladder\n" + join(rows), "t.txt:1: unknown need 'ladder'"},
    };
    for (const Case& c : cases) {
        LevelSource level;
        std::string error;
        EXPECT_FALSE(parseLevelText(c.text, "t.txt", level, error)) << c.what;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

TEST(LevelCompiler, ReadsWhatALevelNeeds) {
    LevelSource level;
    std::string error;
    ASSERT_TRUE(parseLevelText(join(meadowRows(), "name: N\nneeds: bomb trap\n"), "t.txt", level, error)) << error;
    EXPECT_EQ(level.needs, (std::vector<std::string>{"bomb", "trap"}));
    ASSERT_TRUE(parseLevelText(join(meadowRows(), "needs: none\n"), "t.txt", level, error)) << error;
    EXPECT_TRUE(level.needs.empty());
}

// The generous model is a proof only if it never misses a real way: each
// case is a tiny level and what it says with each lesson denied.
TEST(LevelNeeds, GenerousModelProvesOnlyWhatCannotBeDone) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> rows;
        bool all, noBombs, noRopes, noTrampolines;
    };
    const Case cases[] = {
        {"a meadow needs nothing", {{15, ".@...$...............D..."}}, true, true, true, true},
        {"a steel box with a brick floor",
         {{11, "XXX"}, {12, "X@X"}, {13, "X=X"}, {15, ".....$...............D..."}},
         true, false, true, true},
        // A pen one cell high: walking off the ledge and steering while
        // falling clears its wall, so no bomb is needed (the old leak).
        {"a pen the hero steers into",
         {{11, ".@....."}, {12, "#######"}, {15, "........X$X......D......."}},
         true, true, true, true},
        {"a bag across a gap only a rope spans",
         {{9, ".@..---------....$......."}, {10, "&&&&.........&&&&&&&&&&&&"}, {15, ".....................D..."}},
         true, true, false, true},
        {"a bag on a ledge only a trampoline reaches",
         {{11, ".........$"}, {12, "........XXX"}, {15, ".@....T..............D..."}},
         true, true, true, false},
        // Spikes throw a hero who falls in as high as a trampoline does.
        {"spikes throw him up to the ledge",
         {{12, ".........$"}, {13, "........XXX"}, {15, ".@...................D..."},
          {16, "&&&&&&^&&&&&&&&&&&&&&&&&&"}},
         true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = meadowRows();
        rows[15] = std::string(25, '.');
        for (const auto& [row, text] : c.rows) rows[row].replace(0, text.size(), text);
        LevelSource level;
        std::string error;
        ASSERT_TRUE(parseLevelText(join(rows), "t.txt", level, error)) << error;
        LevelRules rules;
        EXPECT_EQ(mayBeWon(level, rules), c.all);
        rules.bombs = false;
        EXPECT_EQ(mayBeWon(level, rules), c.noBombs);
        rules = LevelRules{};
        rules.ropes = false;
        EXPECT_EQ(mayBeWon(level, rules), c.noRopes);
        rules = LevelRules{};
        rules.trampolines = false;
        EXPECT_EQ(mayBeWon(level, rules), c.noTrampolines);
    }
}

TEST(LevelCompiler, RefusesWrongCountsOfHeroGoldDoorAndMonsters) {
    struct Case {
        const char* what;
        int row;
        const char* line;
        std::string message;
    };
    Case cases[] = {
        {"no hero", 15, ".....$...............D...", "no hero start"},
        {"two heroes", 15, ".@...$.....@.........D...", "t.txt:16:12: a second hero start"},
        {"no gold", 15, ".@...................D...", "no gold bag"},
        {"no door", 15, ".@...$...................", "no exit door"},
        {"two doors", 15, ".@...$....D..........D...", "a second exit door"},
        {"third monster", 15, ".@...$..m.m.m.........D..", "t.txt:16:13: this monster is never created"},
        {"13 bags", 15, ".@$$$$$$$$$$$$$......D...", "more than 12 gold bags"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = meadowRows();
        rows[c.row] = c.line;
        std::vector<std::string> errors = checkErrors(rows);
        EXPECT_TRUE(anyContains(errors, c.message)) << c.what << ": " << (errors.empty() ? "" : errors[0]);
    }
    EXPECT_TRUE(checkErrors(meadowRows()).empty());
}

TEST(LevelCompiler, RouteSearchFindsPitsSpikesAndTraps) {
    // A two-wide pit between the bag and the door: no way across.
    std::vector<std::string> gap = meadowRows();
    gap[16][10] = gap[16][11] = '.';
    EXPECT_TRUE(anyContains(checkErrors(gap), "no route"));
    // A rope over that pit is a bridge, but letting go drops the hero into
    // a pit he cannot leave.
    std::vector<std::string> bridge = gap;
    bridge[15][10] = bridge[15][11] = '-';
    EXPECT_TRUE(anyContains(checkErrors(bridge), "trap"));
    // A one-wide spike pit steps the hero into spikes: the only way is refused.
    std::vector<std::string> spikes = meadowRows();
    spikes[16][10] = '^';
    spikes[16][9] = spikes[16][11] = spikes[17][10] = 'X';
    EXPECT_TRUE(anyContains(checkErrors(spikes), "no route"));
    // With a rope over the spikes the way is safe, and letting go is never taken.
    spikes[15][10] = '-';
    EXPECT_TRUE(checkErrors(spikes).empty());
    // Door and bag left of a pit without a ladder: walking right is a trap.
    std::vector<std::string> trap = meadowRows();
    trap[15] = "..$.D..@.................";
    trap[16][10] = trap[16][11] = '.';
    EXPECT_TRUE(anyContains(checkErrors(trap), "t.txt:17:11: trap"));
    // A ladder on the far side of the pit leads nowhere back; one on the
    // near side mends it.
    trap[16][11] = 'H';
    EXPECT_TRUE(anyContains(checkErrors(trap), "trap"));
    trap[16][11] = '.';
    trap[16][10] = 'H';
    EXPECT_TRUE(checkErrors(trap).empty());
    // Steering while falling off a ledge lands the hero on a pen wall, and
    // from there in a pen he cannot leave; a straight fall never gets there.
    std::vector<std::string> steer = meadowRows();
    steer[10].replace(0, 7, ".@.....");
    steer[11].replace(0, 7, "#######");
    steer[15] = "..$.D...X.X..............";
    EXPECT_TRUE(anyContains(checkErrors(steer), "trap: the hero can get to column 9, row 15"));
}

TEST(LevelCompiler, RouteSearchDigsThroughThinFloorsButNotSteelOrThickOnes) {
    // Hero on a shelf, bag and door in a closed room under it.
    std::vector<std::string> rows(18, std::string(25, '.'));
    rows[9] = ".@.......................";
    rows[10] = std::string(25, '=');
    rows[15] = "......$.......D..........";
    rows[16] = std::string(25, '=');
    rows[17] = std::string(25, '=');
    EXPECT_TRUE(checkErrors(rows).empty());
    std::vector<std::string> steel = rows;
    steel[10] = std::string(25, 'X');
    EXPECT_TRUE(anyContains(checkErrors(steel), "no route"));
    std::vector<std::string> thick = rows;
    thick[11] = std::string(25, '=');
    EXPECT_TRUE(anyContains(checkErrors(thick), "no route"));
    // A trampoline on the lower floor and a ledge 3 cells up make the way back.
    std::vector<std::string> spring = rows;
    spring[15] = "......$.T.....D..........";
    spring[13] = ".........=========.......";
    spring[12] = ".........H...............";
    spring[11] = ".........H...............";
    spring[10][9] = 'H';
    EXPECT_TRUE(checkErrors(spring).empty());
}

TEST(LevelCompiler, LevelNumbersComeFromTheFileName) {
    EXPECT_EQ(levelNumberFromPath("levels/level07.txt"), 7);
    EXPECT_EQ(levelNumberFromPath("level50.txt"), 50);
    EXPECT_EQ(levelNumberFromPath("levels/level7x.txt"), -1);
    EXPECT_EQ(levelNumberFromPath("levels/intro.txt"), -1);
    EXPECT_EQ(levelFileName(7), "e1s7.pak");
}

TEST(LevelCompiler, ToolWritesNineHundredBytesPerLevelAndFailsOnBadSources) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("levelc_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "level07.txt") << join(meadowRows(), "name: Seven\n");
    std::vector<std::string> bad = meadowRows();
    bad[3][3] = '?';
    std::ofstream(dir / "level08.txt") << join(bad);
    std::string tool = std::string(TOOLS_DIR) + "/levelc";
    ExitStatus good = runProgram({tool, (dir / "out").string(), (dir / "level07.txt").string()}, 60);
    ASSERT_TRUE(good.exitedWith(0)) << good.text();
    std::ifstream pak(dir / "out" / "e1s7.pak", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(pak)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 900u);
    LevelSource level;
    std::string error;
    ASSERT_TRUE(parseLevelText(join(meadowRows()), "x", level, error));
    EXPECT_EQ(bytes, levelFileBytes(madeLevelOf(level)));
    ExitStatus failing = runProgram({tool, (dir / "out").string(), (dir / "level08.txt").string()}, 60);
    EXPECT_TRUE(failing.ended && !failing.exitedWith(0)) << failing.text();
    EXPECT_FALSE(fs::exists(dir / "out" / "e1s8.pak"));
    fs::remove_all(dir);
}

TEST(LevelCompiler, AllFiftyLevelsCompileAndPassTheChecks) {
    for (int n = 1; n <= 50; n++) {
        std::string name = shippedLevelPath(n);
        LevelSource level;
        std::string error;
        ASSERT_TRUE(readLevelFile(name, level, error)) << error;
        LevelReport report = checkLevel(level);
        for (const std::string& e : report.errors) ADD_FAILURE() << e;
        EXPECT_GT(report.routeMoves, 0) << name;
        EXPECT_LE(report.liveMonsters, kMaxLiveMonsters) << name;
    }
}
