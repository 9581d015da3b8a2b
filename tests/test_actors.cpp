// The actor list, the animation pass, own motions, gravity and clamping.
#include <gtest/gtest.h>

#include "play/play.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

TEST(ActorList, FindAndRemove) {
    freshSession();
    spawnActor(GoldBag, 0, 0);
    spawnActor(Trampoline, 32, 0);
    spawnActor(GoldBag, 64, 0);  // newest first
    EXPECT_EQ(findActor(GoldBag, 0), findActor(GoldBag, 1));
    EXPECT_EQ(findActor(GoldBag, 1)->x, 64);
    EXPECT_EQ(findActor(GoldBag, 2)->x, 0);
    EXPECT_EQ(findActor(GoldBag, 3), nullptr);
    EXPECT_EQ(findActor(Hero), nullptr);

    Actor stranger{};
    removeActor(&stranger);  // not in the list: nothing happens
    removeActor(nullptr);
    EXPECT_EQ(countActors(), 3);
    removeActor(findActor(Trampoline));  // from the middle
    EXPECT_EQ(countActors(), 2);
    removeActor(findActor(GoldBag, 1));  // the head
    EXPECT_EQ(countActors(), 1);
    EXPECT_EQ(session.actors->x, 0);
}

TEST(ActorList, GoldStartsOnARandomFrameOthersOnFrameZero) {
    freshSession();
    bool sawNonZero = false;
    for (int i = 0; i < 20; i++) {
        spawnActor(GoldBag, 0, 0);
        EXPECT_LT(session.actors->frame, 9);
        sawNonZero |= session.actors->frame != 0;
        spawnActor(Hero, 0, 0);
        EXPECT_EQ(session.actors->frame, 0);
        EXPECT_GE(session.actors->bobPhase, 0.0f);
        EXPECT_LE(session.actors->bobPhase, 6.25f);
    }
    EXPECT_TRUE(sawNonZero);
}

TEST(RandomGenerator, SameSequenceEveryRunInRange) {
    resetRandom();
    int first[5];
    for (int& v : first) v = nextRandom();
    resetRandom();
    for (int v : first) EXPECT_EQ(nextRandom(), v);
    for (int i = 0; i < 1000; i++) {
        int v = nextRandom();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
    }
}

// At 16.66667 ms a frame: a frame time of D advances every k updates.
TEST(Animation, FrameTimesAtTheFixedStep) {
    struct Row {
        int kind;  // a kind with that frame time
        int everyUpdates;
    } rows[] = {
        {MenuPointer, 1},  // 1 ms (one frame only: stays 0, checked by clock reset)
        {Explosion, 2},    // 20 ms
        {Hero, 2},         // 30 ms
        {FastMonster, 3},  // 35 ms
        {LitBomb, 3},      // 40 ms
        {GoldBag, 3},      // 50 ms
    };
    for (const Row& r : rows) {
        freshSession();
        spawnActor(r.kind, 0, 0);
        Actor* a = session.actors;
        a->frame = 0;
        int advancedAt = 0;
        for (int u = 1; u <= 10 && !advancedAt; u++) {
            float before = a->frameClock;
            animateActors();
            if (a->frameClock == 0 && before + session.frameStep > 0) advancedAt = u;
        }
        EXPECT_EQ(advancedAt, r.everyUpdates) << kActorKinds[r.kind].name;
    }
    // 80 ms: a trampoline set bouncing plays 1..6, one frame per 5 updates,
    // stays on 6 and stops; the next advance puts it back on 0.
    freshSession();
    spawnActor(Trampoline, 0, 0);
    Actor* t = session.actors;
    t->frame = 1;
    t->animating = 1;
    int updates = 0;
    while (t->animating && updates < 100) {
        animateActors();
        updates++;
    }
    EXPECT_EQ(t->frame, 6);
    EXPECT_EQ(updates, 30);
    for (int i = 0; i < 5; i++) animateActors();
    EXPECT_EQ(t->frame, 0);
}

TEST(Animation, SpriteRectangleFollowsFrameAndPose) {
    freshSession();
    spawnActor(Hero, 0, 0);
    Actor* h = session.actors;
    h->pose = 3;
    h->frame = 5;
    h->frameClock = 0;
    animateActors();
    EXPECT_EQ(h->srcX, 288 + 5 * 32);
    EXPECT_EQ(h->srcY, 3 * 32);
    EXPECT_EQ(h->width, 32);
    // The exit door plays 7 frames only once the door is open.
    spawnActor(ExitDoor, 0, 0);
    Actor* d = session.actors;
    for (int i = 0; i < 40; i++) animateActors();
    EXPECT_EQ(d->frame, 0);
    session.doorOpen = true;
    for (int i = 0; i < 200; i++) animateActors();
    EXPECT_EQ(d->frame, 6);
}

TEST(OwnMotion, MarksRiseAndExpire) {
    freshSession();
    session.screenState = Playing;
    spawnActor(GoldBag, 0, 300);
    spawnActor(PlusMark, 100, 300);
    spawnActor(GoldBag, 64, 300);
    Actor* mark = findActor(PlusMark);
    int frames = 0;
    float risen = 0;
    while (findActor(PlusMark) && frames < 200) {
        updateAndDrawActors();
        animateActors();
        frames++;
        if (findActor(PlusMark)) risen = 300 - mark->y;
    }
    // A third of a pixel a frame; gone in the first pass after 1400 ms.
    EXPECT_NEAR(frames, 86, 1);
    EXPECT_NEAR(risen, 28, 1);
    EXPECT_EQ(countActors(), 2);  // both neighbours survive the removal
    // In Paused pickups still bob and nothing falls.
    freshSession();
    session.screenState = Paused;
    spawnActor(GoldBag, 0, 100);
    Actor* bag = session.actors;
    for (int i = 0; i < 30; i++) updateAndDrawActors();
    EXPECT_EQ(bag->y, 100);
    EXPECT_NE(bag->bobOffset, 0);
}

TEST(Gravity, ABagDroppedInMidAir) {
    freshSession();
    session.grid[15 * 25 + 3] = 58;  // ground under column 3, row 15
    spawnActor(GoldBag, 96, 0);
    Actor* bag = session.actors;
    updateAndDrawActors();
    EXPECT_NEAR(bag->y, 0.2222, 0.001);
    int frames = 1;
    float lastStep = 0;
    while (bag->vy != 0 && frames < 200) {
        float y = bag->y;
        updateAndDrawActors();
        lastStep = bag->y - y;
        frames++;
        if (frames == 36) {
            EXPECT_NEAR(bag->y - y, 8.0f, 0.001f);
        }
    }
    EXPECT_EQ((int)bag->y, 14 * 32);  // snapped onto the row boundary (a fraction survives)
    EXPECT_GT(lastStep, 0);
}

TEST(Gravity, BombsFallThroughLaddersAndRopesOthersStop) {
    freshSession({
        ".........................",
        "..H-.....................",
        "..##.....................",
    });
    spawnActor(LitBomb, 64, 0);
    spawnActor(GoldBag, 96, 0);
    spawnActor(ExitDoor, 64, 0);
    for (int i = 0; i < 120; i++) updateAndDrawActors();
    EXPECT_EQ((int)findActor(LitBomb)->y, 32);   // on the ground under the ladder
    EXPECT_EQ((int)findActor(ExitDoor)->y, 0);  // stands on the ladder top
    EXPECT_EQ((int)findActor(GoldBag)->y, 32);   // hangs on the rope in row 1
}

TEST(Gravity, BottomRowAndClamping) {
    freshSession();
    spawnActor(GoldBag, 0, 0);
    Actor* a = session.actors;
    a->y = 580;
    updateAndDrawActors();
    EXPECT_EQ(a->y, 544);
    a->vy = -6;  // nothing bounces off the bottom row
    updateAndDrawActors();
    EXPECT_EQ(a->y, 544);
    EXPECT_EQ(a->vy, 0);
    float x = 900, y = 580;
    session.screenState = HeroDied;
    clampToScreen(x, y);
    EXPECT_EQ(x, 768);
    EXPECT_EQ(y, 576);
}

TEST(Gravity, BounceNeedsRoomAbove) {
    freshSession({
        ".........................",
        "..#H.....................",
    });
    spawnActor(Hero, 64, 64);  // solid above the head
    bounceUp(session.actors);
    EXPECT_EQ(session.actors->vy, 0);
    spawnActor(Hero, 96, 64);  // ladder above the head
    bounceUp(session.actors);
    EXPECT_EQ(session.actors->vy, 0);
    spawnActor(Hero, 160, 64);
    bounceUp(session.actors);
    EXPECT_EQ(session.actors->vy, -6);
}
