// The mark bar: bad first, then good, then empty; when it loses the hero.
#include <gtest/gtest.h>

#include "play/play.h"
#include "tests/support/fixture.h"

// Lays out the bar as the game keeps it, after clearMarks: bad marks from slot 0, good ones
// straight after, the remaining slots left as cleared.
static void setBar(int bad, int good) {
    clearMarks();
    for (int i = 0; i < bad; i++) session.marks[i] = -1;
    for (int i = 0; i < good; i++) session.marks[bad + i] = 1;
}

// Counts bad (-1) and good (1) marks up to the first empty slot. It also fails the test if a bad
// mark follows a good one, or if any slot after the first empty one is not 0.
static std::pair<int, int> bar() {
    int bad = 0, good = 0;
    for (int i = 0; i < kMarkSlots; i++) {
        if (session.marks[i] == -1) {
            EXPECT_EQ(good, 0) << "a bad mark after a good one";
            bad++;
        } else if (session.marks[i] == 1) {
            good++;
        } else {
            for (int j = i; j < kMarkSlots; j++) EXPECT_EQ(session.marks[j], 0);
            break;
        }
    }
    return {bad, good};
}

// Worked rows: from 3 bad and 2 good, one bad mark gives 4/1, so it turns a good mark bad; one
// good mark gives 2/3.
TEST(Marks, Sequences) {
    struct Row {
        int bad, good;      // bar before
        bool addGood;
        int count;
        int badAfter, goodAfter;
        bool lost;
    } rows[] = {
        {3, 2, true, 1, 2, 3, false},
        {3, 2, false, 1, 4, 1, false},
        {6, 1, false, 3, 0, 0, true},    // slow monster: 9 bad, no good
        {6, 0, false, 2, 0, 0, true},    // spikes into 8 bad
        {4, 0, false, 2, 6, 0, false},
        {0, 11, true, 1, 0, 11, false},  // full of good: nothing changes
        {0, 8, false, 3, 3, 5, false},
        {10, 1, false, 1, 0, 0, true},   // eleven bad
        {0, 0, true, 0, 0, 0, false},    // count < 1: nothing at all
    };
    for (const Row& r : rows) {
        freshSession({"@", "#"});
        spawnActor(Hero, 0, 0);
        setBar(r.bad, r.good);
        int actorsBefore = countActors();
        // The sign is expected at 50,84 for a call at 50.7,100.2.
        addMarks(r.addGood, r.count, 50.7f, 100.2f);
        auto [bad, good] = bar();
        EXPECT_EQ(bad, r.badAfter) << r.bad << "/" << r.good;
        EXPECT_EQ(good, r.goodAfter) << r.bad << "/" << r.good;
        EXPECT_EQ(session.screenState == HeroDied, r.lost);
        // A count below 1 leaves the bar alone and adds no sign, so the sign checks are skipped.
        if (r.count >= 1) {
            ASSERT_EQ(countActors(), actorsBefore + 1);  // one sign per call
            EXPECT_EQ(session.actors->kind, r.addGood ? PlusMark : MinusMark);
            EXPECT_EQ(session.actors->x, 50);
            EXPECT_EQ(session.actors->y, 84);
        }
    }
}

// Each fall adds two bad marks: 2, 4, 6. The fourth fall reaches 8, which loses the hero and
// empties the bar.
TEST(Marks, SpikesEveryFallLosesTheHeroAtTheFourth) {
    freshSession();
    spawnActor(Hero, 0, 0);
    for (int fall = 1; fall <= 3; fall++) {
        addMarks(false, 2, 0, 0);
        EXPECT_EQ(bar().first, 2 * fall);
    }
    addMarks(false, 2, 0, 0);
    EXPECT_EQ(session.screenState, HeroDied);
    EXPECT_EQ(bar().first, 0);
}
