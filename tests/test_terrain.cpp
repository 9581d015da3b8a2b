// Terrain queries: probes, sideways walls, snapping and nearness.
#include <gtest/gtest.h>

#include "play/play.h"
#include "tests/support/fixture.h"

TEST(Snap, LinesCoordinatesUpWithTheGrid) {
    struct Row {
        float in, down, up;
    } rows[] = {
        {48, 48, 48},         // remainder 16: neither moves
        {49, 49, 64},         // 17: up to the next boundary
        {70.5f, 64.5f, 70.5f},// 6: back, keeping the fraction
        {40, 32, 40},         // 8
        {-5, 0, -5},          // remainder keeps the dividend's sign
    };
    for (const Row& r : rows) {
        float d = r.in, u = r.in;
        snapDown(d);
        snapUp(u);
        EXPECT_FLOAT_EQ(d, r.down) << r.in;
        EXPECT_FLOAT_EQ(u, r.up) << r.in;
    }
}

TEST(IsNear, TwentyPixelsInclusive) {
    EXPECT_TRUE(isNear(0, 0, 12, 16));   // d2 = 400
    EXPECT_FALSE(isNear(0, 0, 20, 1));   // d2 = 401
    EXPECT_TRUE(isNear(100, 100, 100, 120));
    EXPECT_FALSE(isNear(-5, 0, 16, 0));
}

TEST(CellProbes, FloorsCeilingsAndTheEdgesOfTheGrid) {
    freshSession({
        "#........................",
        "H........................",
        "-........................",
        "^........................",
        "x........................",
        "|.........................",
    });
    // Feet at the bottom of the grid: the probe falls in row 18, no floor.
    EXPECT_FALSE(cellBelowIs(0, 544, Solid));
    // At the top, pixel -1 truncates into row 0: the body's own cell.
    EXPECT_TRUE(cellAboveIs(0, 0, Solid));
    EXPECT_TRUE(cellBelowIs(0, 0, Ladder));            // row 1 under a body in row 0
    EXPECT_TRUE(cellBelowIs(0, 64 - 32, Rope));        // own cell of a body in row 2
    EXPECT_TRUE(cellBelowIs(0, 96 - 32, Spikes));
    EXPECT_FALSE(cellBelowIs(0, 96, Solid));           // code 111: indestructible, not solid
    EXPECT_TRUE(cellBelowIs(0, 128, Solid));           // code 47: the invisible wall
    EXPECT_TRUE(cellAboveIs(0, 64, Ladder));           // ladder right above the head
    EXPECT_FALSE(cellAboveIs(0, 64, Solid));
}

TEST(SidewaysWalls, EdgesRowsAndGrid) {
    freshSession({
        ".........................",
        ".....#...................",
        ".........................",
        ".....#...................",
    });
    EXPECT_TRUE(blockedLeft(0, 300));
    EXPECT_TRUE(blockedRight(768, 300));
    EXPECT_TRUE(blockedRight(900, 0));
    // A body at y 32 covers only row 1; at y 40 rows 1 and 2; at y 66 rows 2 and 3.
    EXPECT_TRUE(blockedRight(128, 32));
    EXPECT_TRUE(blockedRight(128, 40));
    EXPECT_FALSE(blockedRight(128, 64));     // row 2 only
    EXPECT_TRUE(blockedRight(128, 66));      // reaches row 3
    EXPECT_TRUE(blockedLeft(192, 32));
    EXPECT_FALSE(blockedLeft(193, 32));      // pixel 192 is in column 6
    // Rows below the grid: not blocked, nothing read outside it.
    EXPECT_FALSE(blockedRight(128, 600));
    EXPECT_FALSE(blockedLeft(128, 700));
    // Ladders, ropes and spikes never block sideways.
    freshSession({"..H-^"});
    EXPECT_FALSE(blockedRight(32, 0));
    EXPECT_FALSE(blockedLeft(160, 0));
}
