// Level files and the build pass: fallbacks, short, long and refused files, what
// each cell code builds or draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/fixture.h"

namespace fs = std::filesystem;

static void writeBytes(const std::string& path, size_t n, unsigned char value) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (size_t i = 0; i < n; i++) std::fputc(i % 2 ? 0 : value, f);
    std::fclose(f);
}

TEST(LevelFile, FallbacksShortAndLongFiles) {
    std::string folder = makeGameFolder({{1, levelRows({{16, "@$D"}})}});
    freshSession();
    headlessSetGameFolder(folder.c_str());

    // Missing level 7: level 1 is read and the title will offer level 1.
    session.currentLevel = 7;
    session.selectedLevel = 7;
    loadLevelFile(7);
    EXPECT_EQ(session.selectedLevel, 1);
    EXPECT_EQ(session.currentLevel, 7);
    EXPECT_EQ(session.grid[16 * 25], CodeHeroStart);
    EXPECT_EQ(session.levelBuilt, 0);

    // A short file replaces only its leading cells.
    writeBytes(folder + "/quib/e1s2.pak", 100, 58);
    for (uint16_t& c : session.grid) c = 1234;
    loadLevelFile(2);
    EXPECT_EQ(session.grid[0], 58);
    EXPECT_EQ(session.grid[49], 58);
    EXPECT_EQ(session.grid[50], 1234);
    // An odd length: the last byte is the low byte of the next cell.
    writeBytes(folder + "/quib/e1s2.pak", 101, 58);
    for (uint16_t& c : session.grid) c = 0x1234;
    loadLevelFile(2);
    EXPECT_EQ(session.grid[49], 58);
    EXPECT_EQ(session.grid[50], 0x1200 | 58);
    EXPECT_EQ(session.grid[51], 0x1234);

    // A whole file the format refuses (a cell no level holds, three hero
    // starts) is still played as it is, and one line says so, once.
    std::string odd = std::string(kLevelFileBytes, '\0');
    for (int i = 0; i < kGridCells; i++) odd[2 * i] = (char)CodeEmpty;
    odd[2 * 10] = (char)0xD2, odd[2 * 10 + 1] = 0x04;  // 1234
    for (int i : {20, 21, 22}) odd[2 * i] = (char)CodeHeroStart;
    std::FILE* f = std::fopen((folder + "/quib/e1s4.pak").c_str(), "wb");
    std::fwrite(odd.data(), 1, odd.size(), f);
    std::fclose(f);
    testing::internal::CaptureStderr();
    loadLevelFile(4);
    loadLevelFile(4);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(session.grid[10], 1234);
    EXPECT_EQ(session.grid[21], CodeHeroStart);
    EXPECT_EQ(session.grid[449], CodeEmpty);
    EXPECT_EQ(said, "burrowbop: " + folder + "/quib/e1s4.pak: not a level of ours: cell 10,0 holds nothing a level "
                    "may hold: played as it is\n");

    // A long file: bytes after the first 900 are ignored.
    writeBytes(folder + "/quib/e1s3.pak", 2000, 59);
    loadLevelFile(3);
    EXPECT_EQ(session.grid[449], 59);

    // Neither the level nor level 1: the grid stays as it was.
    fs::remove(folder + "/quib/e1s1.pak");
    session.levelBuilt = 1;
    loadLevelFile(9);
    EXPECT_EQ(session.grid[449], 59);
    EXPECT_EQ(session.levelBuilt, 1);
    loadLevelFile(0);  // below 1: nothing
    EXPECT_EQ(session.grid[449], 59);
}

TEST(BuildPass, WhatEachCellBuilds) {
    // Monster thinning counts both kinds together, column by column:
    // f in column 0, then m at rows 2 and 5 of column 3 -> the third (row 5)
    // stays empty. Two hero starts: the last in scan order wins.
    freshSession({
        "@.........................",
        "..........................",
        "...m.....C..1.............",
        "f.....................@...",
        "..........................",
        "...m...$.D...L............",
    });
    session.tileSheet = newPicture();  // an empty sheet: the pass runs, draws nothing
    session.levelBuilt = 0;
    session.goldLeft = 0;
    resetBonusSchedule();
    buildOrDrawLevel(session.tileSheet);
    EXPECT_EQ(session.levelBuilt, 1);
    EXPECT_EQ(session.heroStartX, 22 * 32);
    EXPECT_EQ(session.heroStartY, 3 * 32);
    EXPECT_EQ(session.goldLeft, 1);
    ASSERT_NE(findActor(FastMonster), nullptr);
    ASSERT_NE(findActor(SlowMonster), nullptr);
    EXPECT_EQ(findActor(SlowMonster)->y, 2 * 32);
    EXPECT_EQ(findActor(SlowMonster, 2), nullptr);
    EXPECT_NE(findActor(BonusTime), nullptr);     // at once
    EXPECT_EQ(findActor(Bonus100), nullptr);      // later, by the schedule
    EXPECT_EQ(session.bonusSchedule[0].kind, Bonus100);
    EXPECT_EQ(session.bonusSchedule[1].kind, BonusLife);
    EXPECT_FLOAT_EQ(session.bonusSchedule[1].timer, -10000);
    EXPECT_NE(findActor(ExitDoor), nullptr);
    deletePicture(session.tileSheet);
    session.tileSheet = nullptr;

    // Which codes the draw pass draws.
    struct Row {
        int code;
        bool drawn;
    } rows[] = {{0, false}, {46, false}, {47, false}, {48, false}, {49, false}, {50, true},
                {52, false}, {58, true}, {146, false}, {235, false}, {303, true}, {304, false}};
    for (const Row& r : rows) EXPECT_EQ(isDrawnCode(r.code), r.drawn) << r.code;
}

TEST(BonusSchedule, ThirtyThirdBonusNeverAppears) {
    freshSession();
    resetBonusSchedule();
    for (int i = 0; i < 33; i++) scheduleBonus(Bonus100, i, 0);
    EXPECT_EQ(session.bonusSchedule[31].x, 31);
    EXPECT_EQ(session.bonusOrder, 33);
    for (const ScheduledBonus& b : session.bonusSchedule) EXPECT_NE(b.x, 32);
}
