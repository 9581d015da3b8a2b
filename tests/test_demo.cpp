// Demos: a level's recorded solution played through the game. Each demo
// must end on the state hash its recording ended on, whatever the session
// did before; the player's input ends it (pause pauses it) and gives a
// fresh start of the level; the title starts one after half a minute
// alone; a missing or refused solution starts nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"

namespace fs = std::filesystem;

namespace {

std::string demoFile(const std::string& folder, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "demo/level%02d.replay", level);
    return folder + "/" + name;
}

Replay solutionOf(int level) {
    Replay r;
    std::string error;
    EXPECT_TRUE(loadReplay(demoFile(builtGameFolder(), level), r, error)) << error;
    return r;
}

// Runs frames without input until the demo is over (false if it is not
// within `maxFrames`).
bool runUntilDemoEnds(int maxFrames) {
    for (int i = 0; i < maxFrames && session.demoMode != DemoOff; i++) stepFrame(0);
    return session.demoMode == DemoOff;
}

void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

int countLines(const std::string& text, const std::string& start) {
    int n = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) n++;
    return n;
}

// The flat level, won by walking right after the intro.
const char* kFlatSolution = "burrowbop-replay 1\nlevel %d\nmasks 0 150\nmasks 8 700\n";

std::string flatSolution(int level) {
    char text[128];
    std::snprintf(text, sizeof text, kFlatSolution, level);
    return text;
}

}  // namespace

// The key point of the demos: each starts from exactly the state its
// recording started from (a fresh start-up with Play pressed), so it wins
// on its recorded frame with its recorded hash, after the session has
// played, walked, dug and drawn random numbers elsewhere. Afterwards the
// level starts again for the player as a fresh start: marks, bonus
// schedule, timers, generator and all.
TEST(Demo, EveryLevelsDemoEndsOnItsRecordedHashInTheMiddleOfASession) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    headlessSetDrawing(false);
    StartUpPoint afterBoot;
    saveStartUpPoint(afterBoot);
    uint64_t freshStart[kLastLevel + 1] = {};
    for (int level = 1; level <= kLastLevel; level++) {
        restoreStartUpPoint(afterBoot);
        ASSERT_TRUE(playFromTitle(level));
        freshStart[level] = sessionStateHash();
    }

    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    headlessSetDrawing(false);
    ASSERT_TRUE(playFromTitle(3));
    runFrames(200, InputRight);
    stepFrame(InputBomb);
    runFrames(150, InputLeft);
    for (int level = 1; level <= kLastLevel; level++) {
        Replay solution = solutionOf(level);
        ASSERT_TRUE(solution.hasExpect) << level;
        stepFrame(0);
        stepFrame(InputEscape);
        ASSERT_TRUE(playFromTitle(level));
        runFrames(160 + level, level % 2 ? InputRight : InputLeft);
        stepFrame(InputBomb);
        runFrames(20, InputUp);

        stepFrame(InputDemo);
        ASSERT_EQ(session.demoMode, DemoInLevel) << level;
        EXPECT_EQ(sessionStateHash(), freshStart[level]) << level;
        runFrames((int)solution.masks.size());
        EXPECT_TRUE(session.screenState == LevelWon || session.screenState == GameComplete) << level;
        EXPECT_EQ(sessionStateHash(), solution.expectHash) << "demo of level " << level;

        ASSERT_TRUE(runUntilDemoEnds(600)) << level;
        EXPECT_EQ(session.screenState, LevelIntro) << level;
        EXPECT_EQ(session.currentLevel, level);
        EXPECT_EQ(sessionStateHash(), freshStart[level]) << "the player's restart of level " << level;
    }
    headlessSetDrawing(true);
}

// A new key or click ends a demo at once and gives the player the level
// from its intro; keys still held from that press (Escape, H) do nothing
// more until let go.
TEST(Demo, PlayerInputEndsADemoWithAFreshStartOfTheLevel) {
    struct Row {
        const char* what;
        InputMask key;  // 0: a click
        int heldFrames;
    } rows[] = {
        {"an arrow", InputLeft, 1},
        {"Escape", InputEscape, 8},
        {"the bomb key", InputBomb, 1},
        {"a click", 0, 3},
        {"H again", InputDemo, 8},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(bootAndPlay(builtGameFolder(), 1));
        runFrames(60, InputRight);
        stepFrame(InputDemo);
        uint64_t freshStart = sessionStateHash();
        runFrames(5, InputDemo);  // a child's press lasts a few frames
        ASSERT_EQ(session.demoMode, DemoInLevel);
        runFrames(195);
        ASSERT_EQ(session.demoMode, DemoInLevel);
        ASSERT_EQ(session.screenState, Playing);

        if (!row.key) headlessSetMouse(400, 300, true);
        stepFrame(row.key);
        EXPECT_EQ(session.demoMode, DemoOff) << row.what;
        EXPECT_EQ(session.screenState, LevelIntro) << row.what;
        EXPECT_EQ(sessionStateHash(), freshStart) << row.what;
        runFrames(row.heldFrames, row.key);
        headlessSetMouse(400, 300, false);
        EXPECT_EQ(session.screenState, LevelIntro) << row.what << " held";
        EXPECT_EQ(session.demoMode, DemoOff) << row.what << " held";
    }
    // Let go, H starts the next demo.
    stepFrame(0);
    stepFrame(InputDemo);
    EXPECT_EQ(session.demoMode, DemoInLevel);
}

// P pauses a demo and P again resumes it. The paused frames use no input
// of the solution, so the demo wins on the same frame with the hero where
// the recording had him (the pickups bob on while paused, as in any pause:
// only their wobble differs).
TEST(Demo, PauseHoldsTheDemoWhereItIs) {
    Replay solution = solutionOf(1);
    const int steps = (int)solution.masks.size();
    ASSERT_TRUE(bootAndPlay(builtGameFolder(), 1));
    stepFrame(InputDemo);
    runFrames(steps);
    ASSERT_EQ(session.screenState, LevelWon);
    float wonX = findActor(Hero)->x, wonY = findActor(Hero)->y;

    ASSERT_TRUE(bootAndPlay(builtGameFolder(), 1));
    stepFrame(InputDemo);
    runFrames(200);
    float heroX = findActor(Hero)->x;
    int used = session.demoFrame;
    stepFrame(InputPause);
    EXPECT_EQ(session.screenState, Paused);
    runFrames(100);
    EXPECT_EQ(session.screenState, Paused);
    EXPECT_EQ(session.demoMode, DemoInLevel);
    EXPECT_EQ(session.demoFrame, used);
    EXPECT_EQ(findActor(Hero)->x, heroX);
    stepFrame(InputPause);
    EXPECT_EQ(session.screenState, Playing);
    runFrames(3, InputPause);  // still held after the resume: no second pause

    runFrames(steps - used - 4);
    EXPECT_EQ(session.screenState, Playing) << "one frame before the recorded win";
    stepFrame(0);
    ASSERT_EQ(session.screenState, LevelWon);
    EXPECT_EQ(findActor(Hero)->x, wonX);
    EXPECT_EQ(findActor(Hero)->y, wonY);
}

// Half a minute on the title without input plays a demo of a level up to
// the one shown (at least 1-5), with the music of play; any input, or the
// demo's end, brings the title back with the same level shown.
TEST(Demo, TheTitleLeftAlonePlaysDemos) {
    const int idleFrames = 1800;  // 30 s at 60 frames a second
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    session.selectedLevel = 7;
    headlessSetMouse(100, 100, false);
    runFrames(idleFrames - 5);
    EXPECT_EQ(session.screenState, Title);
    EXPECT_EQ(session.demoMode, DemoOff);
    runFrames(10);
    ASSERT_EQ(session.demoMode, DemoOnTitle);
    EXPECT_EQ(session.currentLevel, 1);
    EXPECT_TRUE(headlessSoundPlaying(session.music));
    EXPECT_EQ(headlessModuleOrder(session.music), 0);

    struct Row {
        const char* what;
        InputMask key;
        int mouseX;
        bool click;
    } endings[] = {
        {"the pointer moved", 0, 140, false},
        {"a key", InputPause, 140, false},
        {"a click", 0, 140, true},
    };
    int nextLevel = 2;
    for (const Row& row : endings) {
        runFrames(200);
        ASSERT_EQ(session.demoMode, DemoOnTitle) << row.what;
        headlessSetMouse(row.mouseX, 100, row.click);
        stepFrame(row.key);
        headlessSetMouse(row.mouseX, 100, false);
        EXPECT_EQ(session.demoMode, DemoOff) << row.what;
        EXPECT_EQ(session.screenState, Title) << row.what;
        EXPECT_EQ(session.selectedLevel, 7) << row.what;
        runFrames(idleFrames + 5);
        ASSERT_EQ(session.demoMode, DemoOnTitle) << row.what;
        EXPECT_EQ(session.currentLevel, nextLevel++) << row.what;
    }
    // Left to its end, the demo gives back the title, as a fresh start-up
    // shows it: Play there starts the level as it would after start-up.
    EXPECT_TRUE(runUntilDemoEnds(4000));
    EXPECT_EQ(session.screenState, Title);
    EXPECT_EQ(session.selectedLevel, 7);
    ASSERT_TRUE(playFromTitle(7));
    uint64_t afterDemos = sessionStateHash();
    ASSERT_TRUE(bootAndPlay(builtGameFolder(), 7));
    EXPECT_EQ(afterDemos, sessionStateHash());
}

// Without a solution (missing, or refused: damaged, another level's,
// pressing keys a solution may not) H does nothing and no demo starts; the
// file is named once on stderr.
TEST(Demo, MissingOrRefusedSolutionsStartNothing) {
    const std::string overAMegabyte = "burrowbop-replay 1\nlevel 1\nmasks 8 100\n" + std::string(1 << 20, '#');
    struct Row {
        const char* what;
        const char* text;  // null: no file; "/": a folder in its place
    } rows[] = {
        {"missing", nullptr},
        {"a folder", "/"},
        {"over a megabyte", overAMegabyte.c_str()},
        {"empty", ""},
        {"another level's", "burrowbop-replay 1\nlevel 2\nmasks 8 100\n"},
        {"a bad line", "burrowbop-replay 1\nlevel 1\nmasks 8 100\nmasks 8\n"},
        {"a newer format", "burrowbop-replay 2\nlevel 1\nmasks 8 100\n"},
        {"no input", "burrowbop-replay 1\nlevel 1\n"},
        {"Escape pressed", "burrowbop-replay 1\nlevel 1\nmasks 8 100\nmasks 80 1\n"},
        {"the skip keys", "burrowbop-replay 1\nlevel 1\nmasks 1210 1\n"},
        {"too long", "burrowbop-replay 1\nlevel 1\nmasks 8 1000000\nmasks 8 1000000\n"},
        {"binary", "\x7f" "ELF\x02\x01\x01\xff\xfe\x03"},
    };
    for (const Row& row : rows) {
        std::string folder = makeGameFolder({{1, flatLevel()}});
        std::string path = demoFile(folder, 1);
        if (row.text && std::string(row.text) == "/") fs::create_directories(path);
        else if (row.text) writeFile(path, row.text);

        ASSERT_TRUE(bootAndPlay(folder, 1)) << row.what;
        runFrames(10);
        testing::internal::CaptureStderr();
        for (int press = 0; press < 3; press++) {
            stepFrame(InputDemo);
            stepFrame(0);
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(session.demoMode, DemoOff) << row.what;
        EXPECT_EQ(session.screenState, LevelIntro) << row.what;
        EXPECT_LT(session.introTimer, 2500.0f - 15 * 16.0f) << row.what << ": the intro went on";
        EXPECT_EQ(countLines(said, "burrowbop: no demo of level 1: " + path), 1) << row.what << ": " << said;
    }
}

TEST(Demo, TheTitleSkipsLevelsWithoutASolution) {
    std::string folder = makeGameFolder({{1, flatLevel()}, {2, flatLevel()}, {3, flatLevel()}});
    writeFile(demoFile(folder, 1), "burrowbop-replay 1\nlevel 1\nmasks 8 100\nmasks 8\n");
    writeFile(demoFile(folder, 3), flatSolution(3));
    ASSERT_EQ(bootGame(folder), 0);
    headlessSetMouse(100, 100, false);
    testing::internal::CaptureStderr();
    runFrames(1805);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(session.demoMode, DemoOnTitle);
    EXPECT_EQ(session.currentLevel, 3);
    EXPECT_EQ(countLines(said, "burrowbop: no demo of level "), 2) << said;
    // The flat level's solution wins; the title comes back.
    EXPECT_TRUE(runUntilDemoEnds(1200));
    EXPECT_EQ(session.screenState, Title);
    EXPECT_EQ(session.selectedLevel, 1);
}

// The title left alone for several demos (levels 1, 2, 3 of a child who
// has played only level 1) keeps the level the child reached: the title
// still offers level 1, in this run and in the state file for the next.
// Play is then the child's own again.
TEST(Demo, TitleDemosNeverMoveTheRememberedLevel) {
    std::string home = makeTempFolder("burrowbop-demo-state-");
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    headlessUseStateFile(true);
    const std::string stateFile = home + "/burrowbop/state";
    auto stateText = [&] {
        std::ifstream in(stateFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_TRUE(playFromTitle(1));
    stepFrame(InputEscape);
    ASSERT_EQ(session.screenState, Title);
    ASSERT_EQ(rememberedLevel(), 1);
    ASSERT_EQ(stateText(), "# BURROWBOP remembers where the child got to. Delete to start afresh.\nlevel 1\n");
    const std::string remembered = stateText();

    headlessSetMouse(100, 100, false);
    headlessSetDrawing(false);
    for (int demo = 1; demo <= 3; demo++) {
        SCOPED_TRACE(demo);
        ASSERT_TRUE(runUntilState(LevelIntro, 1900));
        ASSERT_EQ(session.demoMode, DemoOnTitle);
        EXPECT_EQ(session.currentLevel, demo);
        ASSERT_TRUE(runUntilDemoEnds(20000));
        EXPECT_EQ(session.screenState, Title);
        EXPECT_EQ(rememberedLevel(), 1);
        EXPECT_EQ(session.selectedLevel, 1);
        EXPECT_EQ(stateText(), remembered);
    }
    headlessSetDrawing(true);
    // A fresh start offers level 1 still.
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    EXPECT_EQ(session.selectedLevel, 1);
    headlessUseStateFile(false);
    unsetenv("XDG_STATE_HOME");
}

// The still title may be passed without running its frames (the desktop
// waits for input meanwhile): passing them does to the game exactly what
// running them does, the last frame before the demo is due is the last
// that may be passed, and anything held or moving means no stillness.
TEST(Demo, StillTitleFramesPassAsIfTheyRan) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    headlessSetMouse(700, 100, false);
    runFrames(100);
    int still = stillTitleFrames();
    ASSERT_GT(still, 1600);  // about 30 s less the frames already idle
    const GameState game = session;
    const DemoState demo = session;
    const TitleState title = session;
    const Actor pointer = *findActor(MenuPointer);
    const uint64_t picture = headlessFrameHash();

    auto compare = [](const GameState& a, const DemoState& da, const TitleState& ta, const Actor& pa,
                      const char* what) {
#define SAME_FIELD(record, type, name, extent, hashing) \
    EXPECT_EQ(std::memcmp(&a.name, &session.name, sizeof a.name), 0) << what << ": " #name;
        GAME_STATE_FIELDS(SAME_FIELD)
#undef SAME_FIELD
        EXPECT_EQ(da.titleIdleTime, session.titleIdleTime) << what;
        EXPECT_EQ(da.demoPointerX, session.demoPointerX) << what;
        EXPECT_EQ(da.titleDemoTurn, session.titleDemoTurn) << what;
        EXPECT_EQ(da.demoMode, session.demoMode) << what;
        EXPECT_EQ(ta.titleLit, session.titleLit) << what;
        EXPECT_EQ(ta.titleHandParked, session.titleHandParked) << what;
        EXPECT_EQ(ta.titleMouseX, session.titleMouseX) << what;
        EXPECT_EQ(ta.titleMouseY, session.titleMouseY) << what;
        EXPECT_EQ(ta.titleKeysHeld, session.titleKeysHeld) << what;
        EXPECT_EQ(ta.titleRepeatMs, session.titleRepeatMs) << what;
        EXPECT_EQ(ta.menuHeld, session.menuHeld) << what;
        const Actor* p = findActor(MenuPointer);
        ASSERT_NE(p, nullptr);
#define SAME_ACTOR_FIELD(type, name, hashing) EXPECT_EQ(std::memcmp(&pa.name, &p->name, sizeof pa.name), 0) << what << ": " #name;
        ACTOR_FIELDS(SAME_ACTOR_FIELD)
#undef SAME_ACTOR_FIELD
    };
    runFrames(still);
    const GameState ran = session;
    const DemoState ranDemo = session;
    const TitleState ranTitle = session;
    const Actor ranPointer = *findActor(MenuPointer);
    EXPECT_EQ(headlessFrameHash(), picture);  // nothing moved on the screen either
    EXPECT_EQ(stillTitleFrames(), 0);         // the next frame starts the demo

    static_cast<GameState&>(session) = game;
    static_cast<DemoState&>(session) = demo;
    static_cast<TitleState&>(session) = title;
    *findActor(MenuPointer) = pointer;
    passStillTitleFrames(still);
    compare(ran, ranDemo, ranTitle, ranPointer, "passed");
    stepFrame(0);
    EXPECT_EQ(session.demoMode, DemoOnTitle);

    // Not still: any input held or the pointer moved, or another screen.
    struct Row {
        const char* what;
        int key;
        bool mouseDown;
        int mouseX;
    } rows[] = {{"a key", KeyA + 3, false, 700}, {"the button", -1, true, 700}, {"the pointer moved", -1, false, 650}};
    for (const Row& row : rows) {
        ASSERT_EQ(bootGame(builtGameFolder()), 0);
        headlessSetMouse(700, 100, false);
        runFrames(3);
        ASSERT_GT(stillTitleFrames(), 0) << row.what;
        if (row.key >= 0) headlessSetKey(row.key, true);
        headlessSetMouse(row.mouseX, 100, row.mouseDown);
        EXPECT_EQ(stillTitleFrames(), 0) << row.what;
        headlessReleaseAllKeys();
        headlessSetMouse(row.mouseX, 100, false);
    }
    ASSERT_TRUE(playFromTitle(1));
    EXPECT_EQ(stillTitleFrames(), 0);
}
