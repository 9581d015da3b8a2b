// The rewind: Backspace (a pad's left shoulder, the status bar's picture)
// takes the game back a second per press, up to 30 seconds, with the marks,
// monsters, holes and timers as they were; and the rescue, which offers it
// when the level can no longer be won from where the hero is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"
#include "solve/solve.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

namespace {

// One frame with `mask` held and the rewind key (or a pad's left shoulder) too.
void stepRewinding(InputMask mask, bool pad = false) {
    holdKeysFor(mask);
    if (pad)
        headlessSetPad(PadLeftShoulder, true);
    else
        headlessSetKey(KeyBackspace, true);
    mainLoopPass();
    headlessSetPad(PadLeftShoulder, false);
}

// Where a press goes back to from `frames` of play: the newest snapshot a
// second or more before (snapshots every sixth frame).
int secondBefore(int frames) {
    int t = frames - kRewindStepFrames;
    return t - t % kRewindFramesPerPoint;
}

int cuesOf(const std::vector<int>& cues, int id) {
    int n = 0;
    for (int c : cues) n += c == id;
    return n;
}

// Plays from the start of play with input(n) at the n-th frame of play
// until reached() holds (and at least `atLeast` frames ran); hashes[n] is
// the state hash after n frames of play (hashes[0]: as play begins).
struct Recording {
    std::vector<uint64_t> hashes;
    int frames = 0;
};
Recording playUntil(const std::function<InputMask(int)>& input, const std::function<bool()>& reached, int atLeast) {
    Recording r;
    EXPECT_TRUE(runUntilState(Playing, 400));
    EXPECT_EQ(rewindFramesPlayed(), 0);
    r.hashes.push_back(sessionStateHash());
    while (r.frames < atLeast || !reached()) {
        if (r.frames > 4000 || session.screenState != Playing) break;
        r.frames++;
        stepFrame(input(r.frames));
        r.hashes.push_back(sessionStateHash());
    }
    EXPECT_TRUE(reached()) << "the moment was never reached";
    return r;
}

const std::vector<std::string> kBombLevel = levelRows({{16, "..@.................$.D"}});
const std::vector<std::string> kMonsterLevel = levelRows({{16, "..@.......m..........$.D"}});

InputMask bombThenWalk(int n) {
    if (n == 100) return InputBomb;
    if (n > 100 && n < 120) return InputRight;
    return 0;
}

}  // namespace

// Each moment: play to it, press once; the game is where it was a second of
// play before (its state hash then) and stands still; then the same input
// from there plays the same game again, frame by frame.
TEST(Rewind, OnePressGoesBackASecondWithEverythingAsItWas) {
    struct Moment {
        const char* name;
        std::vector<std::string> rows;
        std::function<InputMask(int)> input;
        std::function<bool()> reached;
        int atLeast;
    } moments[] = {
        {"walking", flatLevel(), [](int n) { return (InputMask)(n % 90 < 45 ? InputRight : InputLeft); },
         [] { return true; }, 200},
        {"a bomb's fuse", kBombLevel, bombThenWalk, [] { return session.bombInPlay != 0; }, 110},
        {"a hole refilling", kBombLevel, bombThenWalk,
         [] { return session.holeActive && session.holeTimer < 2000; }, 0},
        {"a hurt blink", kMonsterLevel, [](int) { return (InputMask)0; },
         [] { return session.hurtTimer > 0 && session.hurtTimer < 2900; }, 0},
        {"just after a loss", kMonsterLevel, [](int) { return (InputMask)0; },
         [] { return session.screenState == HeroDied; }, 0},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, m.rows}, {2, m.rows}}), 1));
        Recording r = playUntil(m.input, m.reached, m.atLeast);
        ASSERT_GE(r.frames, kRewindStepFrames);
        EXPECT_EQ(rewindFramesPlayed(), r.frames);
        int restarts = session.restartCount, remembered = rememberedLevel();
        takeCues();

        stepRewinding(0);
        int t = secondBefore(r.frames);
        EXPECT_EQ(rewindFramesPlayed(), t);
        EXPECT_EQ(session.screenState, Playing);
        EXPECT_EQ(sessionStateHash(), r.hashes[t]) << "back to frame " << t << " of " << r.frames;
        EXPECT_EQ(cuesOf(takeCues(), CueRewind), 1);
        // Held, it stands still until the next step.
        stepRewinding(0);
        EXPECT_EQ(sessionStateHash(), r.hashes[t]);
        EXPECT_EQ(session.restartCount, restarts) << "going back is not a restart";
        EXPECT_EQ(rememberedLevel(), remembered);

        // Let go: play goes on from there, as it went the first time.
        for (int n = t + 1; n <= std::min(r.frames, t + 90); n++) {
            stepFrame(m.input(n));
            ASSERT_EQ(sessionStateHash(), r.hashes[n]) << "frame " << n;
        }
    }
}

// Held, it keeps going back, a second at each step, and stops at the ring's
// end: 30 seconds before the newest snapshot. Then a lost hero restarts the
// level, and the ring starts afresh.
TEST(Rewind, HeldItGoesBackThirtySecondsAndNoFurther) {
    ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, flatLevel()}}), 1));
    Recording r = playUntil([](int n) { return (InputMask)(n % 120 < 60 ? InputRight : InputLeft); },
                            [] { return true; }, 2000);
    EXPECT_EQ(rewindPointsHeld(), kRewindPoints);
    takeCues();
    int steps = 0, heldFrames = 0;
    std::vector<int> seen;
    while (heldFrames < 60 * 16) {
        stepRewinding(0);
        heldFrames++;
        int n = cuesOf(takeCues(), CueRewind);
        steps += n;
        if (n) seen.push_back(rewindFramesPlayed());
    }
    int newest = r.frames - r.frames % kRewindFramesPerPoint;
    EXPECT_EQ(steps, 30);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), secondBefore(r.frames));
    for (size_t i = 1; i < seen.size(); i++) EXPECT_EQ(seen[i], seen[i - 1] - kRewindStepFrames);
    EXPECT_EQ(seen.back(), newest - 30 * 60);
    EXPECT_EQ(rewindPointsHeld(), 1);
    EXPECT_EQ(sessionStateHash(), r.hashes[newest - 30 * 60]);

    // Let go and pressed again, it goes no further than the ring's end.
    stepFrame(0);
    stepRewinding(0);
    EXPECT_EQ(rewindFramesPlayed(), newest - 30 * 60);
    EXPECT_EQ(sessionStateHash(), r.hashes[newest - 30 * 60]);
}

// After a win nothing goes back (the win stands), and each level starts
// with an empty ring.
TEST(Rewind, NotAfterAWinAndTheRingEmptyAtEachLevelStart) {
    ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, flatLevel()}, {2, flatLevel()}}), 1));
    EXPECT_EQ(rewindPointsHeld(), 0);
    ASSERT_TRUE(runUntilState(LevelWon, 2000, InputRight));
    EXPECT_GT(rewindPointsHeld(), 0);
    takeCues();
    float endTimer = session.endTimer;
    stepRewinding(0);
    EXPECT_EQ(session.screenState, LevelWon);
    EXPECT_LT(session.endTimer, endTimer) << "the won screen went on";
    EXPECT_EQ(cuesOf(takeCues(), CueRewind), 0);
    ASSERT_TRUE(runUntilState(LevelIntro, 400));
    EXPECT_EQ(session.currentLevel, 2);
    EXPECT_EQ(rewindPointsHeld(), 0);
    EXPECT_EQ(rewindFramesPlayed(), 0);
    // Nor in the intro.
    uint64_t before = sessionStateHash();
    stepRewinding(0);
    EXPECT_EQ(session.screenState, LevelIntro);
    EXPECT_NE(sessionStateHash(), before);
}

// Paused, a step back keeps the pause (at the earlier moment); the pad's
// left shoulder is the rewind in play.
TEST(Rewind, InThePauseAndByThePad) {
    ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, flatLevel()}}), 1));
    Recording r = playUntil([](int) { return (InputMask)InputRight; }, [] { return true; }, 150);
    stepFrame(InputPause);
    stepFrame(0);
    ASSERT_EQ(session.screenState, Paused);
    int played = rewindFramesPlayed();
    stepRewinding(0, true);
    EXPECT_EQ(session.screenState, Paused);
    EXPECT_TRUE(session.paused);
    EXPECT_EQ(rewindFramesPlayed(), secondBefore(played));
    session.paused = false;
    session.screenState = Playing;
    EXPECT_EQ(sessionStateHash(), r.hashes[secondBefore(played)]);
}

// BURROWBOP_SHOTS=folder: the frames worth a look are saved there as PNG.
static void shot(const char* name) {
    if (const char* dir = std::getenv("BURROWBOP_SHOTS")) headlessSavePng((std::string(dir) + "/" + name + ".png").c_str());
}

// The status bar's picture is there only when a rewind is likely wanted (a
// bad mark, a loss, a step back): a tap on it then goes back; a tap on its
// place when it is not shown does nothing. The key is never in the InputMask.
TEST(Rewind, ThePictureInTheStatusBarByTouch) {
    ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, kMonsterLevel}}), 1));
    headlessSetMouse(600, 100, false);
    Recording r = playUntil([](int) { return (InputMask)0; }, [] { return true; }, 120);
    EXPECT_FALSE(rewindOffered()) << "an ordinary moment of play: the bar as it always was";
    int x = kRewindSignX + kRewindSign.w / 2, y = 600 - 12;
    headlessQuickClick(x, y);
    stepFrame(0);
    stepFrame(0);
    EXPECT_EQ(rewindFramesPlayed(), r.frames + 2) << "a tap where no picture is does nothing";

    headlessSetKey(KeyBackspace, true);
    EXPECT_EQ(sampleKeys(), 0u) << "no bit of the InputMask: a replay cannot hold it";
    headlessSetKey(KeyBackspace, false);

    int frames = 0;
    ASSERT_TRUE(runUntilState(HeroDied, 6000, 0, &frames)) << "the monster wins";
    EXPECT_TRUE(rewindOffered());
    shot("rewind-offered-after-a-loss");
    int played = rewindFramesPlayed();
    takeCues();
    // A finger a little beside the picture still hits it.
    headlessQuickClick(kRewindSignX - kRewindSlack + 1, y);
    stepFrame(0);
    EXPECT_EQ(session.screenState, Playing);
    EXPECT_EQ(rewindFramesPlayed(), secondBefore(played));
    EXPECT_EQ(cuesOf(takeCues(), CueRewind), 1);
    shot("rewind-step-back");
    stepFrame(0);
    EXPECT_TRUE(rewindOffered()) << "after a step back, the picture stays for another";

    // Left alone, the monster wins again; the level starts over with nothing to go back to.
    ASSERT_TRUE(runUntilState(HeroDied, 6000));
    ASSERT_TRUE(runUntilState(LevelIntro, 400));
    EXPECT_EQ(session.restartCount, 1);
    EXPECT_EQ(rewindPointsHeld(), 0);
    EXPECT_FALSE(rewindOffered());
}

// "Show me how" and a demo never meet the rewind: the rewind key ends a
// demo as any key does, H after a rewind plays the level from its start
// (the recorded way wins on its recorded hash), and a made level won after
// a rewind keeps a solution that wins it.
TEST(Rewind, NeverInADemoAndAMadeLevelsWinStaysTrue) {
    ASSERT_TRUE(bootAndPlay(builtGameFolder(), 1));
    Recording r = playUntil([](int n) { return n < 60 ? (InputMask)InputRight : (InputMask)0; }, [] { return true; }, 150);
    stepRewinding(0);
    EXPECT_EQ(rewindFramesPlayed(), secondBefore(r.frames));
    stepFrame(InputDemo);
    ASSERT_EQ(session.demoMode, DemoInLevel);
    EXPECT_EQ(rewindPointsHeld(), 0) << "the demo starts the level afresh";
    Replay demo;
    std::string error;
    ASSERT_TRUE(loadReplay(builtGameFolder() + "/demo/level01.replay", demo, error)) << error;
    int frames = 0;
    while (session.demoMode == DemoInLevel && session.screenState != LevelWon && frames < 5000) {
        stepFrame(0);
        frames++;
        EXPECT_EQ(rewindPointsHeld(), 0) << "no ring while a demo plays";
    }
    ASSERT_EQ(session.screenState, LevelWon);
    EXPECT_EQ(sessionStateHash(), demo.expectHash);

    ASSERT_TRUE(runUntilState(Playing, 400));  // the level given back to the player
    stepFrame(InputDemo);
    ASSERT_TRUE(runUntilState(Playing, 400));
    runFrames(70);
    ASSERT_EQ(session.demoMode, DemoInLevel);
    stepRewinding(0);
    EXPECT_EQ(session.demoMode, DemoOff) << "the rewind key ends the demo like any key";
    EXPECT_EQ(rewindPointsHeld(), 0);

    // A made level: walk away from the bag, go back, then win: the kept solution wins.
    MadeLevel made = madeLevelFromRows(flatLevel());
    ASSERT_TRUE(bootGame(builtGameFolder()) == 0);
    workshop.slots[workshop.slot].level = made;
    startMadeLevel(made, true, false);
    ASSERT_TRUE(runUntilState(Playing, 400));
    runFrames(80, InputLeft);
    stepRewinding(0);
    stepRewinding(0);
    ASSERT_TRUE(runUntilState(LevelWon, 3000, InputRight));
    stepFrame(0);
    const WorkshopSlot& slot = workshop.slots[workshop.slot];
    ASSERT_EQ(slot.solutionKind, SolutionWonByYou);
    EXPECT_TRUE(solutionWins(made, 0, slot.solution)) << "the solution kept after a rewind wins";
    EXPECT_LT(slot.solution.size(), (size_t)(150 + 80 + 400)) << "the frames gone back over are not in it";
}

// The rescue: on every one of the fifty levels, a hero shut in a pit of
// steel is offered the rewind (the picture blinks, a question sounds)
// within a second.
TEST(Rescue, AHeroInASealedPitIsOfferedTheRewindOnEveryLevel) {
    for (int level = 1; level <= kLastLevel; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(bootAndPlay(builtGameFolder(), level));
        headlessSetDrawing(false);
        ASSERT_TRUE(runUntilState(Playing, 400));
        runFrames(10);
        EXPECT_FALSE(rescueOffered());
        // A place for the pit away from every actor.
        auto clear = [](int c, int r) {
            for (const Actor* a = session.actors; a; a = a->next) {
                int ac = ((int)a->x + 16) / 32, ar = ((int)a->y + 16) / 32;
                if (std::abs(ac - c) <= 2 && std::abs(ar - r) <= 2) return false;
            }
            return true;
        };
        int pc = -1, pr = -1;
        for (int r = 1; r < kGridRows - 1 && pc < 0; r++)
            for (int c = 1; c < kGridColumns - 1 && pc < 0; c++)
                if (clear(c, r)) pc = c, pr = r;
        ASSERT_GE(pc, 0);
        for (int dr = -1; dr <= 1; dr++)
            for (int dc = -1; dc <= 1; dc++)
                session.grid[(pr + dr) * kGridColumns + pc + dc] = dr || dc ? 66 : CodeEmpty;
        Actor* hero = findActor(Hero);
        hero->x = (float)(pc * 32);
        hero->y = (float)(pr * 32);
        hero->vy = 0;
        takeCues();
        int frames = 0;
        while (!rescueOffered() && frames < 60 && session.screenState == Playing) {
            stepFrame(0);
            frames++;
        }
        EXPECT_TRUE(rescueOffered()) << "pit at column " << pc << ", row " << pr;
        EXPECT_EQ(cuesOf(takeCues(), CueRewindAsk), 1);
        headlessSetDrawing(true);
    }
}

// ... and on the way of every recorded solution (the demos play the same
// files), the offer never comes: no false alarm on the way to a win.
TEST(Rescue, NeverOfferedOnTheWayOfARecordedSolution) {
    long looks = deadEndLooks();
    for (int level = 1; level <= kLastLevel; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.replay", level);
        std::string path = std::string(SOURCE_DIR) + "/levels/solutions/" + name;
        Replay r;
        std::string error;
        ASSERT_TRUE(loadReplay(path, r, error)) << error;
        std::ifstream a(path), b(builtGameFolder() + "/demo/" + name);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_EQ(sa.str(), sb.str()) << "the demo is the recorded solution";
        ASSERT_TRUE(bootAndPlay(builtGameFolder(), level));
        headlessSetDrawing(false);
        bool offered = false;
        int at = -1;
        for (size_t i = 0; i < r.masks.size() && !offered; i++) {
            stepFrame(r.masks[i]);
            if (rewindOffered() && rescueOffered()) offered = true, at = (int)i + 1;
        }
        headlessSetDrawing(true);
        EXPECT_FALSE(offered) << "offered at frame " << at;
        EXPECT_TRUE(session.screenState == LevelWon || session.screenState == GameComplete);
    }
    EXPECT_GT(deadEndLooks(), looks) << "the model was asked on the way";
}

// A hero who walks into a pit of steel is asked within a second (never a
// lost screen); a press of the blinking picture goes back to where the
// level could still be won, and the offer ends.
TEST(Rescue, AFallIntoAPitIsAskedAndOnePressGoesBackToSafety) {
    std::vector<std::string> rows = levelRows({{14, "..@.................$.D"},
                                              {15, "XXXXXX.XXXXXXXXXXXXXXXXXX"},
                                              {16, "XXXXXX.XXXXXXXXXXXXXXXXXX"},
                                              {17, "XXXXXXXXXXXXXXXXXXXXXXXXX"}});
    ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, rows}}), 1));
    headlessSetMouse(600, 100, false);
    ASSERT_TRUE(runUntilState(Playing, 400));
    runFrames(90);  // a moment of standing where the level can be won
    takeCues();
    int frames = 0, landed = -1;
    while (!rescueOffered() && frames < 600) {
        stepFrame(InputRight);
        frames++;
        const Actor* h = findActor(Hero);
        if (landed < 0 && h->y >= 16 * 32 && h->vy == 0) landed = frames;
        ASSERT_EQ(session.screenState, Playing);
    }
    ASSERT_TRUE(rescueOffered());
    ASSERT_GE(landed, 0);
    EXPECT_LE(frames - landed, 60) << "asked within a second of landing in the pit";
    EXPECT_EQ(cuesOf(takeCues(), CueRewindAsk), 1);
    EXPECT_TRUE(rewindOffered());
    shot("rescue-offered");

    headlessQuickClick(kRewindSignX + 10, 590);
    stepFrame(0);
    stepFrame(0);
    EXPECT_EQ(cuesOf(takeCues(), CueRewind), 1);
    EXPECT_LT(findActor(Hero)->y, 15 * 32) << "back on the floor above the pit";
    EXPECT_FALSE(rescueOffered());
    runFrames(30);
    EXPECT_FALSE(rescueOffered()) << "standing there, the level can be won";
}

// Where the grid cannot tell the model the truth -- the hero on a ladder,
// in the air, a bomb lit -- no verdict is taken; a bag come to rest on the
// door's cell is left out of the question, never the door.
TEST(Rescue, NoVerdictWhereTheModelCannotBeTold) {
    std::vector<std::string> rows = levelRows({{13, "......H"}, {14, "......H"}, {15, "......H"}, {16, "..@...H.....$.D"}});
    struct Case {
        const char* name;
        std::function<void()> setUp;
        InputMask mask;
        bool fresh;
    } cases[] = {
        {"standing on the ground", [] {}, 0, true},
        {"on a ladder", [] { findActor(Hero)->x = 6 * 32, findActor(Hero)->y = 14 * 32; }, InputUp, false},
        {"a bomb lit", [] {}, InputBomb, false},
        {"a bag on the door's cell", [] {
             findActor(GoldBag)->x = findActor(ExitDoor)->x;
             findActor(GoldBag)->y = findActor(ExitDoor)->y;
         }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(bootAndPlay(makeGameFolder({{1, rows}}), 1));
        ASSERT_TRUE(runUntilState(Playing, 400));
        runFrames(30);
        c.setUp();
        stepFrame(c.mask);
        stepFrame(c.mask == InputBomb ? 0 : c.mask);
        EXPECT_EQ(deadEndVerdictIsFresh(), c.fresh);
        runFrames(40, c.mask == InputBomb ? 0 : c.mask);
        EXPECT_NE(deadEndVerdict(), DeadEndProven);
        EXPECT_FALSE(rescueOffered());
    }
}
