// Replays as regression tests: every tests/replays/NAME.replay is a test of
// its own, played headless from a fresh start-up and compared by the state
// hash at its check lines and at its end, so a game that plays it
// differently names the first frame where it did. NAME.txt beside it, when
// there is one, is the level it plays (a level source, as in levels/), put
// in a game folder of its own at the replay's level number; without one it
// plays the built game's levels.
//
// When the game changes on purpose, re-record with BURROWBOP_RECORD=1: each
// replay keeps its masks and gets its check lines (every second of play)
// and its end hash again. Look at what changed before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/replay.h"
#include "tools/lib/levels/level_source.h"

namespace fs = std::filesystem;

namespace {

const fs::path kReplayFolder = fs::path(SOURCE_DIR) / "tests" / "replays";
const int kCheckEvery = 60;  // frames between recorded check lines

std::vector<std::string> replayNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kReplayFolder))
        if (e.path().extension() == ".replay") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a replay is known to show, beyond its hashes.
struct Facts {
    const char* name;
    bool won;
    int gold, bombs, monsters;
};
const Facts kFacts[] = {
    {"dig_and_win", true, 2, 1, 1},
};

// The game folder a replay plays in, or "" (and a failure) when its level
// source cannot be read.
std::string gameFolderFor(const std::string& name, int level) {
    fs::path source = kReplayFolder / (name + ".txt");
    if (!fs::exists(source)) return builtGameFolder();
    LevelSource parsed;
    std::string error;
    if (!readLevelFile(source.string(), parsed, error)) {
        ADD_FAILURE() << error;
        return "";
    }
    std::string folder = makeGameFolder({});
    if (!writeLevelFile(folder + "/quib", level, parsed)) return "";
    return folder;
}

// The comment lines at the top of a replay file, kept when it is re-recorded.
std::string leadingComments(const std::string& path) {
    std::ifstream in(path);
    std::string line, kept;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') kept += line + "\n";
    return kept;
}

class ReplayFile : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ReplayFile, PlaysAsRecorded) {
    const std::string name = GetParam();
    const std::string path = (kReplayFolder / (name + ".replay")).string();
    Replay r;
    std::string error;
    ASSERT_TRUE(loadReplay(path, r, error)) << error;
    std::string folder = gameFolderFor(name, r.level);
    ASSERT_NE(folder, "");

    if (std::getenv("BURROWBOP_RECORD")) {
        ReplayOptions every;
        every.hashEvery = kCheckEvery;
        every.stopAtWin = false;
        ReplayResult res = runReplay(folder, r, every);
        ASSERT_TRUE(res.started);
        ASSERT_EQ(res.framesRun, (int)r.masks.size());
        r.checks = res.hashes;
        if (!r.checks.empty() && r.checks.back().frame == res.framesRun) r.checks.pop_back();  // that is `expect`
        r.hasExpect = true;
        r.expectHash = res.finalHash;
        std::string comments = leadingComments(path);
        ASSERT_TRUE(saveReplay(path, r));
        if (!comments.empty()) {
            std::ifstream in(path);
            std::stringstream body;
            body << in.rdbuf();
            std::ofstream(path) << comments << body.str();
        }
    }

    ReplayOptions quiet;
    quiet.drawing = false;  // the same game, faster
    quiet.stopAtWin = false;
    ReplayResult res = runReplay(folder, r, quiet);
    ASSERT_TRUE(res.started);
    EXPECT_EQ(res.framesRun, (int)r.masks.size());
    EXPECT_EQ(res.firstDivergentFrame, -1)
        << "the game plays " << name << " differently from frame " << res.firstDivergentFrame
        << " on (at most " << kCheckEvery << " frames after it went apart): state hash " << std::hex
        << res.divergentHash;
    EXPECT_EQ(res.checksMet, (int)r.checks.size());
    ASSERT_TRUE(r.hasExpect) << "a replay ends in an assertion: its `expect` line";
    EXPECT_EQ(res.finalHash, r.expectHash) << "the game plays " << name << " differently at its end";
    if (res.won) {
        EXPECT_EQ(res.wonAtFrame, (int)r.masks.size()) << "a winning replay ends on its winning frame";
    }

    for (const Facts& f : kFacts) {
        if (name != f.name) continue;
        EXPECT_EQ(res.won, f.won);
        EXPECT_FALSE(res.heroLost);
        EXPECT_EQ(res.goldTaken, f.gold);
        EXPECT_EQ(res.bombs, f.bombs);
        EXPECT_EQ(res.monsters, f.monsters);
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayFile, ::testing::ValuesIn(replayNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A replay that goes apart from its record names the first check it missed:
// the dig replay with one step right fewer, just after a check in the walk
// along the top floor (the intro's first 150 frames take no keys).
TEST(Replay, ADivergenceNamesItsFirstCheck) {
    Replay r;
    std::string error;
    ASSERT_TRUE(loadReplay((kReplayFolder / "dig_and_win.replay").string(), r, error)) << error;
    std::string folder = gameFolderFor("dig_and_win", r.level);
    size_t k = 1;
    while (k < r.checks.size() && r.checks[k - 1].frame < 160) k++;
    ASSERT_LT(k, r.checks.size()) << "no check after the walk began";
    const int changed = r.checks[k - 1].frame + 1;
    ASSERT_EQ(r.masks[changed - 1], (InputMask)InputRight);
    r.masks[changed - 1] = 0;
    ReplayOptions quiet;
    quiet.drawing = false;
    quiet.stopAtWin = false;
    ReplayResult res = runReplay(folder, r, quiet);
    EXPECT_EQ(res.checksMet, (int)k);
    EXPECT_EQ(res.firstDivergentFrame, r.checks[k].frame);
    EXPECT_NE(res.finalHash, r.expectHash);
}

TEST(Replay, FileFormatRoundTripAndRefusals) {
    Replay r;
    r.level = 12;
    r.masks = {0, 0, 8, 8, 8, 0x2000, 0};
    r.checks = {{2, 0xfedcba9876543210ull}, {5, 0x1ull}};
    r.hasExpect = true;
    r.expectHash = 0x0123456789abcdefull;
    std::string path = makeTempFolder("burrowbop-replay-") + "/roundtrip.replay";
    ASSERT_TRUE(saveReplay(path, r));
    Replay back;
    std::string error;
    ASSERT_TRUE(loadReplay(path, back, error)) << error;
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.masks, r.masks);
    ASSERT_EQ(back.checks.size(), 2u);
    EXPECT_EQ(back.checks[0].frame, 2);
    EXPECT_EQ(back.checks[0].hash, 0xfedcba9876543210ull);
    EXPECT_EQ(back.checks[1].frame, 5);
    EXPECT_EQ(back.checks[1].hash, 1u);
    EXPECT_EQ(back.expectHash, r.expectHash);

    struct Bad {
        const char* text;
        const char* message;
    } bads[] = {
        {"burrowbop-replay 2\nlevel 1\n", "format 2"},
        {"hello\n", "not a replay"},
        {"burrowbop-replay 1\nlevel 99\n", "bad level"},
        {"burrowbop-replay 1\nmasks 8\n", "bad masks"},
        {"burrowbop-replay 1\nfly 3\n", "unknown line"},
        {"burrowbop-replay 1\nmasks zz 3\n", "bad masks"},
        {"burrowbop-replay 1\nexpect 12g4\n", "bad expect"},
        // An hour of frames is the most a replay may ask for, however it is split.
        {"burrowbop-replay 1\nmasks 0 1000000\n", "bad masks"},
        {"burrowbop-replay 1\nmasks 0 200000\nmasks 1 16001\n", "more than 216000 frames"},
        // Check lines: a frame and a hash, frames rising, none past the end.
        {"burrowbop-replay 1\nmasks 0 10\ncheck 5\n", "bad check"},
        {"burrowbop-replay 1\nmasks 0 10\ncheck 0 1\n", "bad check"},
        {"burrowbop-replay 1\nmasks 0 10\ncheck -3 1\n", "bad check"},
        {"burrowbop-replay 1\nmasks 0 10\ncheck 5 xyz\n", "bad check"},
        {"burrowbop-replay 1\nmasks 0 10\ncheck 5 1\ncheck 5 2\n", "after one at frame 5"},
        {"burrowbop-replay 1\nmasks 0 10\ncheck 6 1\ncheck 3 2\n", "after one at frame 6"},
        {"burrowbop-replay 1\nmasks 0 10\ncheck 11 1\n", "past the last frame"},
    };
    for (const Bad& b : bads) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(b.text, f);
        std::fclose(f);
        EXPECT_FALSE(loadReplay(path, back, error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        EXPECT_TRUE(back.masks.empty() && back.checks.empty()) << b.text;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("burrowbop-replay 1\nmasks 0 200000\nmasks 1 16000\n", f);
    std::fclose(f);
    EXPECT_TRUE(loadReplay(path, back, error)) << error;
    EXPECT_EQ(back.masks.size(), 216000u);
    // A file of the first format, before check lines, still reads.
    f = std::fopen(path.c_str(), "w");
    std::fputs("burrowbop-replay 1\n# a comment\nlevel 3\nmasks 0 150\nmasks 8 40\nexpect 00000000000000ff\n", f);
    std::fclose(f);
    EXPECT_TRUE(loadReplay(path, back, error)) << error;
    EXPECT_EQ(back.masks.size(), 190u);
    EXPECT_TRUE(back.checks.empty());
    std::remove(path.c_str());
    EXPECT_FALSE(loadReplay("/nonexistent.replay", back, error));
}
