// Monsters: the choice of a move, and moves carried out on small levels.
#include <gtest/gtest.h>

#include "play/play.h"
#include "tests/support/fixture.h"

enum { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// A crossing: corridor on row 5 with a ladder going up and down at column 5.
static const std::vector<std::string> kCrossing = {
    ".........................",
    ".........................",
    ".........................",
    ".....H...................",
    ".....H...................",
    ".....H...................",
    "#####H###################",
    ".....H...................",
    "#########################",
};

TEST(ChooseMonsterMove, DecisionTable) {
    freshSession(kCrossing);
    const float mx = 160, my = 160;  // on the crossing, row 5 column 5
    struct Row {
        int16_t current;
        float hx, hy;
        int16_t expected;
        const char* why;
    } rows[] = {
        {None, 160, 32, Up, "hero higher: up"},
        {None, 160, 500, Down, "hero lower: down"},
        {None, 32, 160, Left, "same row, to the left"},
        {None, 600, 160, Right, "same row, to the right"},
        {Left, 160, 32, Up, "a walking monster at a crossing climbs toward the hero"},
        {Right, 160, 500, Down, "or goes down"},
    };
    for (const Row& r : rows) EXPECT_EQ(chooseMonsterMove(r.current, mx, my, r.hx, r.hy), r.expected) << r.why;

    // In a plain corridor a walking monster keeps going (two open ways).
    EXPECT_EQ(chooseMonsterMove(Left, 320, 160, 600, 160), Left);
    // A standing monster in a corridor decides: the hero is to the right.
    EXPECT_EQ(chooseMonsterMove(None, 320, 160, 600, 160), Right);
    // Climbing: sideways ways are closed, so it keeps climbing.
    EXPECT_EQ(chooseMonsterMove(Up, 160, 130, 160, 0), Up);
}

TEST(ChooseMonsterMove, RandomSidewaysKeepsAWalkingDirection) {
    // Hero in the same row and column; a standing monster draws left or right.
    freshSession(kCrossing);
    int lefts = 0, rights = 0;
    for (int i = 0; i < 200; i++) {
        int16_t m = chooseMonsterMove(None, 320, 160, 320, 160);
        lefts += m == Left;
        rights += m == Right;
    }
    EXPECT_GT(lefts, 50);
    EXPECT_GT(rights, 50);
    EXPECT_EQ(lefts + rights, 200);
    // No way open at all: stands still.
    freshSession({"#.#", "###"});
    EXPECT_EQ(chooseMonsterMove(None, 32, 0, 0, 0), None);
}

TEST(UpdateMonsters, SpeedsOrderAndWalls) {
    freshSession({
        ".........................",
        "#########################",
    });
    spawnActor(SlowMonster, 320, 0);
    spawnActor(FastMonster, 64, 0);
    spawnActor(Hero, 700, 0);  // to the right, same row
    updateMonsters();
    EXPECT_FLOAT_EQ(findActor(FastMonster)->x, 66);
    EXPECT_FLOAT_EQ(findActor(SlowMonster)->x, 321);
    EXPECT_EQ(findActor(FastMonster)->pose, 0);
    // Against the right edge the move fails and aiMove goes back to 0.
    Actor* fast = findActor(FastMonster);
    fast->x = 768;
    fast->aiMove = Right;
    findActor(Hero)->x = 790;
    updateMonsters();
    EXPECT_EQ(fast->aiMove, None);
}

TEST(UpdateMonsters, TouchingABombSetsItOffTrampolinesBounce) {
    freshSession({
        ".........................",
        ".........................",
        ".........................",
        ".........................",
        "#########################",
    });
    spawnActor(LitBomb, 100, 96);
    spawnActor(Trampoline, 300, 96);
    spawnActor(FastMonster, 90, 96);
    spawnActor(SlowMonster, 300, 96);
    spawnActor(Hero, 700, 0);
    updateMonsters();
    EXPECT_EQ(findActor(LitBomb)->frame, 25);
    EXPECT_EQ(findActor(SlowMonster)->vy, -6);
    EXPECT_EQ(findActor(Trampoline)->animating, 1);
}
