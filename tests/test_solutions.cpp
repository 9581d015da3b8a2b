// Tests of the level solver's tools: snapshots of the whole game state, and
// the solver itself on tiny levels. (That every recorded solution still wins
// is the CTest entry verify_levels.)
#include <gtest/gtest.h>

#include <cstdio>

#include "ground/sound_ids.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "support/fixture.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"
#include "platform/headless/headless.h"
#include "solve/solve.h"
#include "tools/lib/levels/demo_lessons.h"
#include "tools/lib/levels/solver_search.h"
#include "tools/lib/levels/still_hero.h"
#include "tools/lib/levels/timing_grid.h"
#include "tools/lib/levels/trap_proof.h"

namespace {

// A walk right that takes the bag (and removes its actor), a bomb on the
// way, a monster chasing: every kind of change a snapshot must undo.
std::vector<InputMask> busyMasks() {
    std::vector<InputMask> masks(150, InputRight);
    masks.push_back(InputBomb);
    masks.insert(masks.end(), 40, 0);
    masks.insert(masks.end(), 180, InputRight);
    return masks;
}

uint64_t playAndHash(const std::vector<InputMask>& masks) {
    for (InputMask m : masks) stepFrame(m);
    return sessionStateHash();
}

std::vector<std::string> busyLevel() {
    std::vector<std::string> rows = flatLevel();
    rows[16][12] = 'm';
    return rows;
}

}  // namespace

TEST(Snapshot, RestoredSessionReplaysToTheSameHash) {
    std::string folder = makeGameFolder({{1, busyLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    ASSERT_TRUE(runUntilState(Playing, 400));
    SessionSnapshot start;
    saveSnapshot(start);
    const uint64_t hashAtStart = sessionStateHash();
    const int actorsAtStart = countActors();

    const uint64_t first = playAndHash(busyMasks());
    EXPECT_EQ(session.goldLeft, 0) << "the walk should have taken the bag";

    restoreSnapshot(start);
    EXPECT_EQ(sessionStateHash(), hashAtStart);
    EXPECT_EQ(countActors(), actorsAtStart);
    EXPECT_EQ(session.goldLeft, 1);
    ASSERT_NE(findActor(GoldBag), nullptr) << "the taken bag comes back";
    EXPECT_EQ(playAndHash(busyMasks()), first);

    // With drawing off (as the solver searches) the game plays the same.
    restoreSnapshot(start);
    headlessSetDrawing(false);
    const uint64_t withoutDrawing = playAndHash(busyMasks());
    headlessSetDrawing(true);
    EXPECT_EQ(withoutDrawing, first);
}

TEST(Snapshot, KeepsTheProgramsPicturesAndSounds) {
    std::string folder = makeGameFolder({{1, flatLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    SessionSnapshot s;
    saveSnapshot(s);
    Picture* sheet = session.spriteSheet;
    Sound* music = session.music;
    restoreSnapshot(s);
    EXPECT_EQ(session.spriteSheet, sheet);
    EXPECT_EQ(session.music, music);
    EXPECT_EQ(s.state.actors, nullptr) << "a snapshot holds copies, never the live list";
}

// Back to the start-up state in the middle of a level, with everything the
// program loaded still in place: the same state as a start-up's first step.
TEST(Session, ResetGameStateKeepsTheProgramHandles) {
    std::string folder = makeGameFolder({{1, busyLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    ASSERT_TRUE(runUntilState(Playing, 400));
    playAndHash(busyMasks());
    const ProgramHandles before = session;
    // The shell's own records start afresh with the game state, though the
    // hash never sees them.
    session.titleLit = 2;
    session.titleRepeatMs = 80;
    session.hintIdleMs = 500;
    session.restartCount = 3;
    session.resumeHeld = InputSelect;
    session.creditsToTitle = true;
    resetGameState();
    EXPECT_EQ(session.titleLit, 0);
    EXPECT_EQ(session.titleRepeatMs, 0);
    EXPECT_EQ(session.hintIdleMs, 0);
    EXPECT_EQ(session.restartCount, 0);
    EXPECT_EQ(session.resumeHeld, 0u);
    EXPECT_FALSE(session.creditsToTitle);
    EXPECT_EQ(session.window, before.window);
    EXPECT_EQ(session.spriteSheet, before.spriteSheet);
    EXPECT_EQ(session.tileSheet, before.tileSheet);
    EXPECT_EQ(session.screenPicture, before.screenPicture);
    EXPECT_EQ(session.music, before.music);
    EXPECT_EQ(session.soundCount, before.soundCount);
    EXPECT_EQ(session.soundBank[CueGold].sound, before.soundBank[CueGold].sound);
    EXPECT_EQ(session.actors, nullptr);
    EXPECT_EQ(session.currentLevel, 0);
    const uint64_t afterReset = sessionStateHash();
    shutDownGame();
    setStartupValues();
    EXPECT_EQ(sessionStateHash(), afterReset);
}

// Tiny levels the solver must win without the hero being hurt: a plain walk,
// and a bag sealed under a one-cell floor that only a bomb opens.
struct SolverCase {
    const char* name;
    std::vector<std::string> rows;
    int bombsAtLeast;
};

TEST(Solver, WinsTinyLevelsWithACheckedReplay) {
    const SolverCase cases[] = {
        {"walk to the bag, then the door", flatLevel(), 0},
        {"dig through the floor to the bag",
         levelRows({{13, ".@"}, {14, "#########################"}, {16, ".....$....D"}}), 1},
    };
    for (const SolverCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = makeGameFolder({{3, c.rows}});
        SolveOptions options;
        options.maxExpansions = 5000;
        SolveResult result;
        ASSERT_TRUE(solveLevel(folder, 3, options, result));
        EXPECT_EQ(result.replay.level, 3);
        EXPECT_TRUE(result.replay.hasExpect);
        EXPECT_LT(result.replay.masks.size(), 2000u) << "a short way, not a wander";

        // Written and read back, it wins from a fresh start on its last frame.
        std::string path = folder + "/solution.replay";
        ASSERT_TRUE(saveReplay(path, result.replay));
        Replay back;
        std::string error;
        ASSERT_TRUE(loadReplay(path, back, error)) << error;
        ReplayResult play = runReplay(folder, back);
        EXPECT_TRUE(play.won);
        EXPECT_FALSE(play.heroLost);
        EXPECT_EQ(play.badMarksMax, 0);
        EXPECT_EQ(play.wonAtFrame, (int)back.masks.size());
        EXPECT_EQ(play.finalHash, back.expectHash);
        EXPECT_GE(play.bombs, c.bombsAtLeast);
    }
}

TEST(Solver, GivesUpOnALevelThatCannotBeWon) {
    // The bag sits on a ledge out of reach: no ladder, no trampoline.
    std::string folder = makeGameFolder(
        {{2, levelRows({{10, "..........$"}, {11, ".........XXX"}, {16, ".@........D"}})}});
    SolveOptions options;
    options.maxExpansions = 500;
    SolveResult result;
    EXPECT_FALSE(solveLevel(folder, 2, options, result));
    EXPECT_FALSE(result.solved);
}

TEST(Solver, DeniedSearchRunsOutOfStatesWhereTheLessonIsNeeded) {
    // A bag under a floor: won with bombs, and with bombs denied the search
    // tries every state it can reach and stops: a proof.
    std::vector<std::string> dig = levelRows({{13, ".@"}, {14, "#########################"}, {16, ".....$....D"}});
    // A slow monster in a low tunnel between the hero and the bag.
    std::vector<std::string> tunnel =
        levelRows({{14, "XXXXXXXXXXXXXXXXXXXXXXXXX"}, {15, ".@.........m......$..D..."}, {16, "#########################"}});
    std::string folder = makeGameFolder({{3, dig}, {4, tunnel}});
    SolveOptions denied;
    denied.maxExpansions = 3000;
    denied.bombs = false;
    SolveResult result;
    EXPECT_FALSE(solveLevel(folder, 3, denied, result));
    EXPECT_TRUE(result.exhausted);
    // The tunnel is won with a bump, but not without bombs and bad marks.
    EXPECT_TRUE(solveLevel(folder, 4, denied, result));
    EXPECT_GT(result.badMarksMax, 0);
    denied.harm = false;
    EXPECT_FALSE(solveLevel(folder, 4, denied, result));
    EXPECT_TRUE(result.exhausted);
    SolveOptions clean;
    clean.harm = false;
    EXPECT_TRUE(solveLevel(folder, 4, clean, result));
    EXPECT_EQ(result.badMarksMax, 0);
}

// The monster lesson: a hero who stands still in level 5 has at least 10 s
// before the monster reaches him (time to hear the hint and look around).
TEST(RealLevels, TheMonsterLessonGivesAStillHeroTenSeconds) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    headlessSetDrawing(false);
    ASSERT_TRUE(playFromTitle(5));
    ASSERT_TRUE(runUntilState(Playing, 600));
    int frames = 0;
    auto badMarks = [] {
        int n = 0;
        for (int16_t m : session.marks) n += m < 0;
        return n;
    };
    while (frames < 1200 && badMarks() == 0 && session.screenState == Playing) {
        stepFrame(0);
        frames++;
    }
    headlessSetDrawing(true);
    EXPECT_GE(frames, 600) << "the monster reached the hero after " << frames << " frames";
    EXPECT_LT(frames, 1200) << "the monster never came";
}

// Time to look: a still hero with a slow monster three cells away is
// touched in about 1.3 s; one at the far end of the ground leaves him about
// 10 s; with no monster the measure runs to its cap.
TEST(StillHero, MeasuresTheSecondsBeforeTheFirstBadMark) {
    std::string folder = makeGameFolder({{2, levelRows({{16, ".@..m.....$.......D......"}})},
                                         {3, levelRows({{16, ".@........$.......D....m."}})},
                                         {4, flatLevel()}});
    StillHeroGrace near = measureStillHeroGrace(folder, 2);
    ASSERT_TRUE(near.started);
    EXPECT_FALSE(near.capped);
    EXPECT_LT(near.seconds, kStillHeroGraceNeeded);
    EXPECT_GT(near.seconds, 0.5);
    StillHeroGrace far = measureStillHeroGrace(folder, 3);
    EXPECT_GE(far.seconds, 9.0);
    EXPECT_LT(far.seconds, 13.0);
    StillHeroGrace none = measureStillHeroGrace(folder, 4, 3.0);
    EXPECT_TRUE(none.capped);
    EXPECT_DOUBLE_EQ(none.seconds, 3.0);
}

// Demos that teach: before the first level that needs a bomb no demo drops
// one, before the first that needs a trap none traps; from them on, both may.
TEST(DemoLessons, NothingBeforeTheLevelThatTeachesIt) {
    std::vector<LevelSource> levels(6);
    levels[3].needs = {"bomb"};
    levels[4].needs = {"trap"};
    levels[5].needs = {"bomb", "rope"};
    EXPECT_EQ(levelTeaching(levels, "bomb"), 4);
    EXPECT_EQ(levelTeaching(levels, "trampoline"), 0);
    struct Case {
        int level, bombs, trapped;
        bool fine;
    } cases[] = {{3, 0, 0, true}, {3, 1, 0, false}, {4, 2, 0, true}, {4, 1, 5, false}, {5, 1, 5, true}};
    for (const Case& c : cases) {
        ReplayResult r;
        r.bombs = c.bombs;
        r.trapped = c.trapped;
        SCOPED_TRACE(c.level);
        EXPECT_EQ(lessonTooEarly(levels, c.level, r).empty(), c.fine);
    }
}

// The stricter trap proof: in a short low tunnel a slow monster can be
// passed cleanly only over a hole (trapped, or walking over a hero who
// hides in his own), so the search with holes near monsters denied runs
// out of states, while the same search with holes allowed wins and the
// plain one-way denial (no bombs, no harm) proves only that a bomb helps.
// A monster shut in a pen of its own never stands in the way: won.
TEST(Solver, HolesNearMonstersDeniedProveTheTrap) {
    std::vector<std::string> tunnel = levelRows(
        {{14, "XXXXXXXXXXXXXXXXXXXXXXXXX"}, {15, ".@.........m.$DX........."}, {16, "#########################"}});
    std::vector<std::string> pen =
        levelRows({{14, "..............XmX"}, {15, "..............XXX"}, {16, ".@.........$.....D"}});
    std::string folder = makeGameFolder({{3, tunnel}, {4, pen}});
    TrapProof trap = proveTrapNeeded(folder, 3);
    EXPECT_TRUE(trap.proven) << trap.states << " states";
    EXPECT_FALSE(trap.won);
    SolveOptions clean;
    clean.harm = false;
    SolveResult result;
    ASSERT_TRUE(solveLevel(folder, 3, clean, result));
    EXPECT_EQ(result.badMarksMax, 0);
    TrapProof free = proveTrapNeeded(folder, 4);
    EXPECT_TRUE(free.won);
    EXPECT_FALSE(free.proven);
    // What verify_levels prints: a won search and one out of budget both fail the claim.
    EXPECT_EQ(describeTrapProof(trap).rfind("bombs allowed", 0), 0u) << describeTrapProof(trap);
    EXPECT_EQ(describeTrapProof(free).rfind("not proven: ", 0), 0u);
    EXPECT_NE(describeTrapProof(free).find("won without it"), std::string::npos);
    TrapProof cut = proveTrapNeeded(folder, 3, 5);
    EXPECT_FALSE(cut.proven);
    EXPECT_FALSE(cut.won);
    EXPECT_NE(describeTrapProof(cut).find("not proven: bombs allowed, no monster in or over a hole: search out of budget"),
              std::string::npos)
        << describeTrapProof(cut);
}

// On an input grid the way found changes keys only every so many frames of
// play (after the intro), and still wins when played through the game.
TEST(Solver, KeysChangeOnlyOnTheInputGrid) {
    std::vector<std::string> dig = levelRows({{13, ".@"}, {14, "#########################"}, {16, ".....$....D"}});
    std::string folder = makeGameFolder({{3, dig}});
    for (int grid : {6, 12}) {
        SCOPED_TRACE(grid);
        SolveOptions options;
        options.maxExpansions = 20000;
        options.grid = grid;
        SolveResult result;
        ASSERT_TRUE(solveLevel(folder, 3, options, result));
        const std::vector<InputMask>& masks = result.replay.masks;
        for (size_t f = result.introFrames + 1; f < masks.size(); f++) {
            if (masks[f] != masks[f - 1]) {
                EXPECT_EQ((f - result.introFrames) % grid, 0u) << "a change at frame " << f;
            }
        }
        TimingGrid t = measureTimingGrid(folder, 3, 20000);
        EXPECT_EQ(t.finest, 12);
    }
}
