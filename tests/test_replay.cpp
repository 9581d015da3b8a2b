// Replays as regression tests: a small level played to a win, compared by
// the state hash at the winning frame. When the game changes on purpose,
// re-record with BURROWBOP_RECORD=1 and look at what changed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/replay.h"

namespace {

// Gold on the top floor, a dig through it, gold and a slow monster below,
// the door at the far left of the bottom row.
std::vector<std::string> digLevel() {
    return levelRows({{12, "..@....$.........."},
                      {13, "################.."},
                      {16, "D.......$..m......"}});
}

Replay scriptedRun() {
    Replay r;
    r.level = 1;
    auto hold = [&](InputMask m, int frames) { r.masks.insert(r.masks.end(), frames, m); };
    hold(0, 150);            // the intro
    hold(InputRight, 112);   // along the top floor to column 9, taking the gold
    hold(InputBomb, 1);
    hold(0, 110);            // the fuse, the dig, the fall
    hold(InputLeft, 200);    // the second bag, then the door
    return r;
}

const std::string kReplayPath = std::string(SOURCE_DIR) + "/tests/replays/dig_and_win.replay";

}  // namespace

TEST(Replay, DigAndWinStaysTheSame) {
    std::string folder = makeGameFolder({{1, digLevel()}});
    if (std::getenv("BURROWBOP_RECORD")) {
        Replay r = scriptedRun();
        ReplayResult res = runReplay(folder, r);
        ASSERT_TRUE(res.won);
        r.masks.resize(res.wonAtFrame);
        r.hasExpect = true;
        r.expectHash = res.finalHash;
        ASSERT_TRUE(saveReplay(kReplayPath, r));
    }
    Replay r;
    std::string error;
    ASSERT_TRUE(loadReplay(kReplayPath, r, error)) << error;
    ReplayResult res = runReplay(folder, r);
    EXPECT_TRUE(res.started);
    EXPECT_TRUE(res.won);
    EXPECT_FALSE(res.heroLost);
    EXPECT_EQ(res.wonAtFrame, (int)r.masks.size());
    EXPECT_EQ(res.goldTaken, 2);
    EXPECT_EQ(res.bombs, 1);
    EXPECT_EQ(res.monsters, 1);
    ASSERT_TRUE(r.hasExpect);
    EXPECT_EQ(res.finalHash, r.expectHash) << "the game plays this replay differently now";
}

TEST(Replay, FileFormatRoundTripAndRefusals) {
    Replay r;
    r.level = 12;
    r.masks = {0, 0, 8, 8, 8, 0x2000, 0};
    r.hasExpect = true;
    r.expectHash = 0x0123456789abcdefull;
    std::string path = "/tmp/burrowbop-roundtrip.replay";
    ASSERT_TRUE(saveReplay(path, r));
    Replay back;
    std::string error;
    ASSERT_TRUE(loadReplay(path, back, error)) << error;
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.masks, r.masks);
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
    };
    for (const Bad& b : bads) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(b.text, f);
        std::fclose(f);
        EXPECT_FALSE(loadReplay(path, back, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("burrowbop-replay 1\nmasks 0 200000\nmasks 1 16000\n", f);
    std::fclose(f);
    EXPECT_TRUE(loadReplay(path, back, error)) << error;
    EXPECT_EQ(back.masks.size(), 216000u);
    std::remove(path.c_str());
    EXPECT_FALSE(loadReplay("/nonexistent.replay", back, error));
}
