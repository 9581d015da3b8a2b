// The level solver inside the game: its copy plays a level exactly as the
// player's game does, a proof finds a way the game confirms, gives up as
// "not proven yet" where there is none, stops when asked, and never touches
// the player's session; the cell model's reachability check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ground/state_fields.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"

namespace {

// The hashed fields of the two states that differ, by name.
std::string differingFields(const GameState& a, const GameState& b) {
    std::string names;
    forEachStateField(a, [&](const char* name, auto hashing, const auto& field) {
        if constexpr (decltype(hashing)::value == FieldHashing::Hashed) {
            const auto& other = *reinterpret_cast<const std::remove_reference_t<decltype(field)>*>(
                reinterpret_cast<const char*>(&b) + (reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&a)));
            if (std::memcmp(&field, &other, sizeof field) != 0) names += std::string(" ") + name;
        }
    });
    return names;
}

Replay recordedSolution(int level) {
    Replay r;
    std::string error;
    EXPECT_TRUE(loadReplay(shippedSolutionPath(level), r, error)) << error;
    return r;
}

const char* kFlat[] = {"..@.....$....D"};

}  // namespace

// The copy against the player's game, frame by frame, over recorded
// solutions of levels with digs, trapped monsters, ropes and trampolines,
// started from the title and as made levels: every hashed field the same
// at every frame (but the level the title shows), and the win on the same
// frame.
TEST(LevelCopy, PlaysEveryFrameAsThePlayersGame) {
    for (bool made : {false, true})
        for (int level : {5, 7, 16, 22}) {
            SCOPED_TRACE("level " + std::to_string(level) + (made ? " as a made level" : ""));
            Replay r = recordedSolution(level);
            ASSERT_FALSE(r.masks.empty());
            ASSERT_EQ(bootGame(builtGameFolder()), 0);
            MadeLevel cells{};
            if (made) {
                ASSERT_TRUE(playFromTitle(level));  // the level's grid, read by the game
                std::memcpy(cells.cells, session.grid, sizeof cells.cells);
                startMadeLevel(cells, false, true);  // the intro's first frame is next
            } else {
                ASSERT_TRUE(playFromTitle(level));
            }
            LevelCopy copy;
            {
                CopyInPlay in(copy);
                startLevelInCopy(cells, made ? 0 : level);
            }
            int wonAt = -1;
            for (size_t i = 0; i < r.masks.size(); i++) {
                stepFrame(r.masks[i]);
                GameState gameState = session;
                uint64_t game = sessionStateHash();
                GameState copyState;
                uint64_t copied;
                {
                    CopyInPlay in(copy);
                    stepCopy(r.masks[i]);
                    session.selectedLevel = gameState.selectedLevel;  // the title's, when a made level started
                    copied = sessionStateHash();
                    copyState = session;
                    if (copyWon() && wonAt < 0) wonAt = (int)i + 1;
                }
                if (game != copied) {
                    ADD_FAILURE() << "frame " << i + 1 << ": the copy differs in" << differingFields(gameState, copyState);
                    break;
                }
            }
            if (!made) {
                EXPECT_EQ(wonAt, (int)r.masks.size());
            }
            shutDownGame();
        }
}

// Prove it on a small made level: a way is found, the copy's replay of it
// wins, and so does the player's game playing it as a made level.
TEST(LevelProof, FindsAWayTheGameConfirms) {
    MadeLevel level = madeLevelFromRows(levelRows({{16, kFlat[0]}}));
    LevelProof proof(level, 0, ProofOptions());
    ASSERT_EQ(proof.run(), ProofFound);
    EXPECT_GT(proof.statesTried(), 0);
    EXPECT_GT(proof.framesPlayed(), 0);
    const std::vector<InputMask>& way = proof.solution();
    int wonAt = -1;
    EXPECT_TRUE(solutionWins(level, 0, way, &wonAt));
    EXPECT_EQ(wonAt, (int)way.size());

    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    startMadeLevel(level, false, true);
    for (InputMask m : way) stepFrame(m);
    EXPECT_EQ(session.screenState, LevelWon);
    shutDownGame();
}

// No way (the bag sealed in steel): the proof gives up as not proven yet
// within its budget, whether the budget is states or seconds, and a cut
// solution or one of another level does not win.
TEST(LevelProof, NoWayIsNotProvenYetWithinItsBudget) {
    MadeLevel sealed = madeLevelFromRows(levelRows({{13, "..........XXX"}, {14, "..........X$X"}, {15, "..........XXX"},
                                                {16, "..@..............D"}}));
    struct Budget {
        int states;
        double seconds;
    };
    for (Budget b : {Budget{300, 0}, Budget{1000000, 0.3}}) {
        ProofOptions o;
        o.maxStates = b.states;
        o.maxSeconds = b.seconds;
        LevelProof proof(sealed, 0, o);
        ProofStatus s = proof.run();
        EXPECT_TRUE(s == ProofNotYet || s == ProofExhausted) << s;
        EXPECT_LE(proof.statesTried(), b.states);
        EXPECT_TRUE(proof.solution().empty());
    }
    MadeLevel flat = madeLevelFromRows(levelRows({{16, kFlat[0]}}));
    LevelProof proof(flat, 0, ProofOptions());
    ASSERT_EQ(proof.run(), ProofFound);
    std::vector<InputMask> cut(proof.solution().begin(), proof.solution().end() - 20);
    EXPECT_FALSE(solutionWins(flat, 0, cut));
    EXPECT_FALSE(solutionWins(sealed, 0, proof.solution()));
}

// A proof in slices goes on where the last slice stopped and ends as one
// run does; stop() between two slices ends a long search at once.
TEST(LevelProof, RunsInSlicesAndStopsWhenAsked) {
    MadeLevel flat = madeLevelFromRows(levelRows({{16, kFlat[0]}}));
    LevelProof whole(flat, 0, ProofOptions());
    ASSERT_EQ(whole.run(), ProofFound);
    LevelProof sliced(flat, 0, ProofOptions());
    int slices = 0;
    while (sliced.run(0.0001) == ProofRunning) slices++;
    EXPECT_EQ(sliced.status(), ProofFound);
    EXPECT_EQ(sliced.solution(), whole.solution());

    // A wide level with a monster and a sealed bag: more states than any
    // budget of the test.
    MadeLevel wide = madeLevelFromRows(levelRows({{10, "....H....-----....$"}, {11, "....H..............#"},
                                              {13, "..$.H.......XXX"}, {14, ".####......X$X"},
                                              {16, "..@.....m.$..........D"}}));
    ProofOptions endless;
    endless.maxStates = 100000000;
    LevelProof proof(wide, 0, endless);
    while (proof.statesTried() < 20 && proof.run(0.001) == ProofRunning) {
    }
    int triedBefore = proof.statesTried();
    proof.stop();
    EXPECT_EQ(proof.run(), ProofNotYet);  // no slice limit: only the stop ends it
    EXPECT_EQ(proof.status(), ProofNotYet);
    EXPECT_EQ(proof.statesTried(), triedBefore);
    EXPECT_LT(proof.statesTried(), 100000);
}

// The player's game with a proof running beside it in slices between its
// frames (short ones, and the platform's own) plays exactly as without
// one: the same state hash and the same picture at every frame.
TEST(ProofRunner, LeavesThePlayersSessionUntouched) {
    MadeLevel big = madeLevelFromRows(levelRows({{10, "....H....-----....$"}, {11, "....H..............#"},
                                             {13, "..$.H.......XXX"}, {14, ".####......X$X"},
                                             {16, "..@.....m.$..........D"}}));
    std::vector<InputMask> input;
    for (int i = 0; i < 400; i++) input.push_back(i % 90 < 50 ? InputRight : i % 7 == 0 ? InputBomb : InputLeft);
    auto play = [&](ProofRunner* runner, double sliceSeconds) {
        std::vector<uint64_t> hashes;
        EXPECT_EQ(bootGame(builtGameFolder()), 0);
        EXPECT_TRUE(playFromTitle(16));
        if (runner) {
            ProofOptions o;
            o.maxStates = 100000000;
            runner->start(big, o);
        }
        for (InputMask m : input) {
            if (runner) runner->pump(sliceSeconds);
            stepFrame(m);
            hashes.push_back(sessionStateHash() ^ headlessFrameHash() * 31);
        }
        if (runner) {
            EXPECT_TRUE(runner->running());
            EXPECT_GT(runner->proof()->statesTried(), 0);
            runner->cancel();
        }
        shutDownGame();
        return hashes;
    };
    std::vector<uint64_t> alone = play(nullptr, 0);
    ProofRunner shortSlices, platformSlices;
    EXPECT_EQ(play(&shortSlices, 0.002), alone);
    EXPECT_EQ(play(&platformSlices, backgroundSliceSeconds()), alone);
}

// The cell model marks the first bag, or the door, the hero cannot reach.
TEST(Reach, MarksTheFirstBagOrDoorOutOfReach) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> rows;
        bool mayBeWon;
        int faultColumn, faultRow;
        bool door;
    };
    const Case cases[] = {
        {"reachable", {{16, "..@.....$....D"}}, true, -1, -1, false},
        {"up a ladder", {{12, ".......$H"}, {13, "########H"}, {14, "........H"}, {15, "........H"}, {16, "..@.....H...D"}}, true, -1, -1, false},
        {"bag sealed in steel", {{13, "..........XXX"}, {14, "..........X$X"}, {15, "..........XXX"}, {16, "..@.$.....D"}}, false, 11, 14, false},
        {"door sealed in steel", {{14, "..........XXX"}, {15, "..........XDX"}, {16, "..@.$.....XXX"}}, false, 11, 15, true},
        {"bag on a high ledge", {{8, "...............$"}, {9, "...........XXXXXXXX"}, {16, "..@.......D"}}, false, 15, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MadeLevel l = madeLevelFromRows(levelRows(c.rows));
        ReachResult r = checkReach(l.cells);
        EXPECT_EQ(r.mayBeWon, c.mayBeWon);
        EXPECT_EQ(r.faultCell, c.faultColumn < 0 ? -1 : c.faultRow * kGridColumns + c.faultColumn);
        EXPECT_EQ(r.faultIsDoor, c.door);
    }
}

// One of the fifty as a made level, proven in the platform's slices beside
// the game: the way found is the one a proof run whole finds, and the
// player's game playing it as a made level wins.
TEST(ProofRunner, AWayFoundInSlicesWinsTheGame) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_TRUE(playFromTitle(16));
    MadeLevel cells;
    std::memcpy(cells.cells, session.grid, sizeof cells.cells);
    LevelProof whole(cells, 0, ProofOptions());
    ProofRunner sliced;
    sliced.start(cells, ProofOptions());
    while (sliced.running()) sliced.pump();
    ASSERT_EQ(whole.run(), ProofFound);
    ASSERT_EQ(sliced.result(), ProofFound);
    const std::vector<InputMask>& way = sliced.proof()->solution();
    EXPECT_EQ(way, whole.solution());
    startMadeLevel(cells, false, true);
    int frames = 0;
    for (InputMask m : way) {
        stepFrame(m);
        frames++;
        if (session.screenState != LevelIntro && session.screenState != Playing) break;
    }
    EXPECT_EQ(session.screenState, LevelWon);
    EXPECT_EQ(frames, (int)way.size());
    shutDownGame();
}
