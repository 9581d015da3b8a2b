// Play, headless through the real main loop: the hero's moves, gold and the
// door, the level-skip keys, bombs, holes and monsters in holes, bonuses.
#include <gtest/gtest.h>

#include "play/play.h"
#include "audio/audio.h"
#include "shell/shell.h"
#include "ground/tile_classes.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

static Actor* hero() { return findActor(Hero); }

// Boots a folder holding `rows` as level 1 and plays until the intro ends.
static void playLevel(const std::vector<std::string>& rows, int level = 1) {
    std::string folder = makeGameFolder({{level, rows}});
    ASSERT_TRUE(bootAndPlay(folder, level));
    ASSERT_TRUE(runUntilState(Playing, 200));
    takeCues();
}

TEST(Hero, WalksIntoAWallAndSnaps) {
    playLevel(levelRows({{16, "..@..#"}}));
    runFrames(60, InputRight);
    EXPECT_EQ(hero()->x, 128);
    EXPECT_EQ(hero()->pose, PoseStand);  // blocked: no walking pose
    runFrames(10, InputLeft);
    EXPECT_EQ(hero()->x, 108);
    EXPECT_EQ(hero()->pose, PoseWalkLeft);
}

TEST(Hero, ClimbsALadderUpToASolidCeiling) {
    playLevel(levelRows({{11, ".....#"}, {12, ".....H"}, {13, ".....H"}, {14, ".....H"}, {15, ".....H"},
                         {16, "....@H"}}));
    runFrames(16, InputRight);
    runFrames(200, InputUp);
    EXPECT_EQ((int)hero()->y, 12 * 32);  // head right under the solid cell
    EXPECT_EQ(hero()->x, 160);
    // Down goes back to the floor and stops there.
    runFrames(200, InputDown);
    EXPECT_EQ((int)hero()->y, 16 * 32);
}

TEST(Hero, HangsOnARopeMovesAlongAndDropsWithDown) {
    playLevel(levelRows({{9, "...@"}, {10, "...-------"}}));
    runFrames(30, 0);
    EXPECT_EQ((int)hero()->y, 320);  // hangs
    EXPECT_EQ(hero()->pose, PoseHang);
    runFrames(20, InputRight);
    EXPECT_EQ(hero()->pose, PoseRopeRight);
    EXPECT_EQ((int)hero()->y, 320);
    // Down held lets go: out of the rope's cell the hero falls.
    runFrames(20, InputDown);
    runFrames(120, 0);
    EXPECT_EQ((int)hero()->y, 16 * 32);  // fell to the ground
}

TEST(Hero, TrampolineBouncesButNotUnderACeiling) {
    playLevel(levelRows({{16, "..@.T"}}));
    float lowest = hero()->y;
    float highest = lowest;
    for (int i = 0; i < 90; i++) {
        stepFrame(i < 40 ? InputMask(InputRight) : InputMask(0));
        if (hero()->y < highest) highest = hero()->y;
    }
    EXPECT_NEAR(lowest - highest, 144, 8);  // 140 px of free rise, plus the first full step off the floor

    playLevel(levelRows({{15, "...###"}, {16, "..@.T"}}));
    lowest = hero()->y;
    for (int i = 0; i < 40; i++) {
        stepFrame(InputRight);
        EXPECT_GE(hero()->y, lowest - 1);
    }
}

TEST(Hero, TakesTheGoldThenLeavesThroughTheDoor) {
    playLevel(levelRows({{16, "..@...$..$....D"}}));
    EXPECT_EQ(session.goldLeft, 2);
    int frames = 0;
    ASSERT_TRUE(runUntilState(LevelWon, 600, InputRight, &frames));
    std::vector<int> cues = takeCues();
    EXPECT_TRUE(cueStarted(cues, CueGold));
    EXPECT_TRUE(cueStarted(cues, CueDoorOpens));
    EXPECT_TRUE(cueStarted(cues, CueVictory));
    EXPECT_EQ(session.goldLeft, 0);
    EXPECT_TRUE(session.doorOpen);
    EXPECT_FLOAT_EQ(session.endTimer, 2500);
    EXPECT_EQ(hero()->pose, PoseArrive);
    EXPECT_EQ(findActor(ExitDoor), nullptr);
    // Two good marks on the bar.
    EXPECT_EQ(session.marks[0], 1);
    EXPECT_EQ(session.marks[1], 1);
    EXPECT_EQ(session.marks[2], 0);
}

TEST(Hero, ClosedDoorDoesNotLetTheHeroOut) {
    playLevel(levelRows({{16, "..@....D......$"}}));
    runFrames(150, InputRight);
    EXPECT_EQ(session.screenState, Playing);
}

TEST(Hero, LevelSkipKeys) {
    const InputMask skip = InputUp | InputKeyB | InputKeyS;
    playLevel(levelRows({{16, "..@...$..D"}}), 7);
    stepFrame(skip);
    EXPECT_EQ(session.screenState, LevelWon);
    EXPECT_EQ(session.endTimer, 0);
    // Level 50 with no door: nothing happens.
    playLevel(levelRows({{16, "..@...$"}}), 50);
    runFrames(5, skip);
    EXPECT_EQ(session.screenState, Playing);
}

TEST(Bombs, FuseDigRefillAndLift) {
    playLevel(levelRows({{15, "....@"}, {16, "#########"}, {17, "........."}}));
    // Hero stands on row 16's floor at row 15; the floor below is row 16.
    stepFrame(InputBomb);
    ASSERT_TRUE(session.bombInPlay);
    int fuse = 0;
    while (session.bombInPlay && fuse < 200) {
        stepFrame(0);
        fuse++;
    }
    EXPECT_EQ(fuse, 72);
    EXPECT_TRUE(session.holeActive);
    EXPECT_EQ(session.holeCell, 16 * 25 + 4);
    EXPECT_EQ(session.grid[session.holeCell], CodeEmpty);
    EXPECT_TRUE(cueStarted(takeCues(), CueExplosion));
    // The hero falls into the hole and stands in it (row 16, on row 17's
    // cells... which are empty here: he falls to the bottom row).
    int refill = 0;
    while (session.holeActive && refill < 400) {
        stepFrame(0);
        refill++;
    }
    EXPECT_EQ(refill, 181);
    EXPECT_EQ(session.grid[16 * 25 + 4], 58);  // the ground is back
    EXPECT_TRUE(cueStarted(takeCues(), CueClick));
}

TEST(Bombs, HeroInTheHoleIsLiftedOut) {
    playLevel(levelRows({{15, "....@"}, {16, "#########"}}));
    stepFrame(InputBomb);
    runFrames(72, 0);
    ASSERT_TRUE(session.holeActive);
    runFrames(60, 0);
    EXPECT_EQ((int)hero()->y, 16 * 32);  // down in the hole
    runFrames(125, 0);
    EXPECT_FALSE(session.holeActive);
    runFrames(60, 0);
    EXPECT_EQ((int)hero()->y, 15 * 32);  // pushed back up onto the floor
}

TEST(Bombs, IndestructibleCellIsNotDug) {
    playLevel(levelRows({{15, "....@"}, {16, "XXXXXXXXX"}}));
    int frames = 0;
    stepFrame(InputBomb);
    while (session.bombInPlay && frames < 200) {
        stepFrame(InputBomb);
        frames++;
    }
    EXPECT_FALSE(session.holeActive);
    EXPECT_EQ(session.grid[16 * 25 + 4], 66);
    Actor* e = findActor(Explosion);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((int)e->y, 15 * 32);  // in the bomb's own cell
    // Holding Bomb drops the next one on the next frame.
    stepFrame(InputBomb);
    EXPECT_TRUE(session.bombInPlay);
}

TEST(Bombs, AMonsterSetsTheBombOffAndAMonsterInTheHoleIsAWall) {
    // A slow monster walks left toward the hero along row 15.
    playLevel(levelRows({{15, "..@.m"}, {16, "#############"}}));
    // Drop a bomb where we stand, walk away left.
    stepFrame(InputBomb);
    runFrames(10, InputLeft);
    int frames = 0;
    while (session.bombInPlay && frames < 300) {
        stepFrame(0);
        frames++;
    }
    ASSERT_TRUE(session.holeActive);
    EXPECT_LT(frames, 72);  // set off early by the monster
    // Once the monster stands exactly in the hole the cell is a wall (47).
    bool wall = false;
    for (int i = 0; i < 170 && session.holeActive; i++) {
        stepFrame(0);
        wall |= session.grid[session.holeCell] == CodeInvisibleWall;
    }
    EXPECT_TRUE(wall);
}

TEST(Bonus, ScheduleShowsAndTakesAway) {
    playLevel(levelRows({{14, ".....1....1"}, {16, "..@"}}));
    EXPECT_EQ(findActor(Bonus100), nullptr);
    int frames = 0;
    while (!findActor(Bonus100) && frames < 400) {
        stepFrame(0);
        frames++;
    }
    EXPECT_NEAR(frames, 301, 2);  // about 5 s into play
    // The second shows at about 10 s; the first entry's expiry at about 15 s
    // takes away the newest bonus of its kind: the second cell's.
    runFrames(320, 0);
    ASSERT_NE(findActor(Bonus100, 2), nullptr);
    runFrames(300, 0);
    Actor* left = findActor(Bonus100);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(findActor(Bonus100, 2), nullptr);
    EXPECT_EQ(left->x, 5 * 32);
}
