// The gentle speeds and the bomb's aim: the speeds change only the pace of
// the frames (every shipped solution wins with the same final state at 50 %
// and 75 % as at 100 %, each level frame flipped at the rate of its speed),
// they are chosen on the title and the pause sign by every input, kept in
// the state file and asked for on the command line; the outline of the
// bomb's aim marks the cell the bomb really digs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"
#include "solve/solve.h"

namespace fs = std::filesystem;

namespace {

std::string solutionPath(int level) {
    std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    return std::string(SOURCE_DIR) + "/levels/solutions/level" + number + ".replay";
}

bool isLevelScreen(int state) {
    return state == LevelIntro || state == Playing || state == LevelWon || state == GameComplete ||
           state == HeroDied;
}

// What every flip looked like: the rate asked, and the clock's step to it.
struct PaceWatch {
    int levelFlips = 0;        // flips in a level's screens
    int levelFlipsOffPace = 0; // ... at another rate than the speed's, or with another clock step
    int menuFlipsOffPace = 0;  // flips on the title or the pause sign not at 60
    int expectedRate = 60;
    double lastClock = 0;
};
PaceWatch pace;

void watchFlip() {
    double clock = headlessClockMs();
    double step = clock - pace.lastClock;
    pace.lastClock = clock;
    int rate = headlessFrameRate();
    int state = session.screenState;
    bool stepRight = std::abs(step - 1000.0 / rate) < 1e-6;
    if (isLevelScreen(state) && !session.panelPending) {
        pace.levelFlips++;
        if (rate != pace.expectedRate || !stepRight) pace.levelFlipsOffPace++;
    } else if ((state == Title || state == Paused) && (rate != 60 || !stepRight)) {
        pace.menuFlipsOffPace++;
    }
}

int fpsOf(int percent) { return 60 * percent / 100; }

// BURROWBOP_SHOTS=folder: the frames worth a look are saved there as PNG.
void shot(const char* name) {
    if (const char* dir = std::getenv("BURROWBOP_SHOTS")) headlessSavePng((std::string(dir) + "/" + name + ".png").c_str());
}

}  // namespace

// The proof that a speed changes the pace and nothing else: every shipped
// solution at the snail's and the tortoise's pace, played through the main
// loop and the window's pacing as the game plays it, wins on its last frame
// with the state hash recorded at full speed.
TEST(Speeds, EveryShippedSolutionWinsTheSameAtEverySpeed) {
    const std::string game = builtGameFolder();
    ASSERT_TRUE(startGameFrom(game, true));
    headlessSetFlipHook(watchFlip);
    for (int percent : {50, 75}) {
        setGameSpeed(percent);
        ASSERT_EQ(gameSpeed(), percent);
        for (int level = 1; level <= kLastLevel; level++) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(percent) + " %");
            Replay replay;
            std::string error;
            ASSERT_TRUE(loadReplay(solutionPath(level), replay, error)) << error;
            ASSERT_TRUE(replay.hasExpect);
            pace = PaceWatch();
            pace.expectedRate = fpsOf(percent);
            pace.lastClock = headlessClockMs();
            ReplayOptions quiet;
            quiet.drawing = false;
            quiet.reuseStartUp = true;
            ReplayResult r = runReplay(game, replay, quiet);
            EXPECT_TRUE(r.won);
            EXPECT_FALSE(r.heroLost);
            EXPECT_EQ(r.wonAtFrame, (int)replay.masks.size());
            EXPECT_EQ(r.finalHash, replay.expectHash) << "the rules played differently";
            EXPECT_GE(pace.levelFlips, (int)replay.masks.size());
            EXPECT_EQ(pace.levelFlipsOffPace, 0) << "a level frame not paced at " << pace.expectedRate << " a second";
            EXPECT_EQ(pace.menuFlipsOffPace, 0) << "the title not paced at 60 a second";
        }
    }
    headlessSetFlipHook(nullptr);
    setGameSpeed(100);
}

// The level's screens go at the speed; the title and the pause sign at 60,
// whatever the speed; choosing a speed changes nothing the rules decide.
TEST(Speeds, OnlyTheLevelsScreensSlowDown) {
    ASSERT_TRUE(bootAndPlay(builtGameFolder(), 1));
    setGameSpeed(50);
    stepFrame(0);
    EXPECT_EQ(headlessFrameRate(), 30);
    ASSERT_TRUE(runUntilState(Playing, 400));
    EXPECT_EQ(headlessFrameRate(), 30);
    stepFrame(InputPause);
    ASSERT_EQ(session.screenState, Paused);
    EXPECT_EQ(headlessFrameRate(), 60) << "the pause sign is a menu";
    // The same paused frames with and without the speed changed: the same state.
    const std::vector<InputMask> choosing = {0, InputRight, 0, InputRight, 0, InputRight, 0};
    SessionSnapshot paused;
    saveSnapshot(paused);
    for (size_t i = 0; i < choosing.size(); i++) stepFrame(0);
    uint64_t untouched = sessionStateHash();
    restoreSnapshot(paused);
    for (InputMask m : choosing) stepFrame(m);
    EXPECT_EQ(gameSpeed(), 100) << "right twice: the tortoise, the hare, and no faster";
    EXPECT_EQ(sessionStateHash(), untouched) << "a speed is not a rule";
    stepFrame(0);
    stepFrame(InputPause);
    ASSERT_EQ(session.screenState, Playing);
    EXPECT_EQ(headlessFrameRate(), 60);
    stepFrame(InputEscape);
    ASSERT_EQ(session.screenState, Title);
    EXPECT_EQ(headlessFrameRate(), 60);
}

// After a won level the panel wipe goes at 60 a second, the sequence before
// it at the speed.
namespace {
int wonAtSpeed = 0, wonAt60 = 0;
void countWonFlips() {
    if (session.screenState != LevelWon) return;
    (headlessFrameRate() == 60 ? wonAt60 : wonAtSpeed)++;
}
}  // namespace

TEST(Speeds, ThePanelWipeIsNotSlowed) {
    std::string folder = makeGameFolder({{1, levelRows({{16, "..@...$..D"}})}, {2, levelRows({{16, "..@...$..D"}})}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    setGameSpeed(50);
    ASSERT_TRUE(runUntilState(LevelWon, 2000, InputRight));
    wonAtSpeed = wonAt60 = 0;
    headlessSetFlipHook(countWonFlips);
    bool next = runUntilState(LevelIntro, 400);
    headlessSetFlipHook(nullptr);
    setGameSpeed(100);
    ASSERT_TRUE(next);
    EXPECT_EQ(session.currentLevel, 2);
    EXPECT_GE(wonAtSpeed, 149) << "2.5 s of the won sequence, at 30 a second";
    EXPECT_EQ(wonAt60, 101) << "the wipe's frames";
}

// Every input reaches the speeds: the mouse (and a tap, which the page
// sends as a click) on the title's pictures and the pause sign's row, the
// keys and the pad through the title's light, and a click on the status
// bar's sign pauses.
TEST(Speeds, ChosenByMouseKeysPadAndTouch) {
    headlessReleaseAllKeys();
    headlessSetMouse(-40, -40, false);
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_EQ(gameSpeed(), 100) << "tests start as the game always did";
    stepFrame(0);
    // The mouse on the title: the snail is on top, the hare at the bottom.
    headlessSetMouse(580, 300, false);
    stepFrame(0);
    EXPECT_EQ(session.titleLit, kTitleLitSpeed) << "the light follows the mouse onto the speeds";
    headlessSetMouse(580, 300, true);
    stepFrame(0);
    headlessSetMouse(580, 300, false);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 75);
    headlessQuickClick(580, 235);  // a tap
    stepFrame(0);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 50);
    EXPECT_EQ(session.screenState, Title);

    // The keys: down from Play past Exit to the speeds; each press the next.
    headlessSetMouse(5, 5, false);
    stepFrame(0);
    for (InputMask m : std::vector<InputMask>{InputDown, 0, InputDown, 0, InputDown, 0}) stepFrame(m);
    EXPECT_EQ(session.titleLit, kTitleLitSpeed);
    shot("speed-title-by-keys");
    stepFrame(InputSelect);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 75);
    // The pad's A does the same.
    headlessSetPad(PadA, true);
    stepFrame(0);
    headlessSetPad(PadA, false);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 100);
    stepFrame(InputSelect);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 50);
    EXPECT_EQ(session.screenState, Title);

    // In the level: a click on the snail in the status bar pauses; a click
    // on the pause row's tortoise chooses it; a click on the sign resumes.
    ASSERT_TRUE(playFromTitle(1));
    ASSERT_TRUE(runUntilState(Playing, 400));
    runFrames(30);
    shot("speed-snail-in-play");
    headlessQuickClick(350, 588);
    stepFrame(0);
    ASSERT_EQ(session.screenState, Paused);
    stepFrame(0);
    headlessQuickClick(430, 378);
    stepFrame(0);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 75);
    EXPECT_EQ(session.screenState, Paused) << "a click on the row does not resume";
    shot("speed-pause-row");
    headlessQuickClick(350, 588);
    stepFrame(0);
    stepFrame(0);
    EXPECT_EQ(session.screenState, Playing);
    // The pad's left in the pause: slower.
    stepFrame(InputPause);
    stepFrame(0);
    headlessSetPad(PadLeft, true);
    stepFrame(0);
    headlessSetPad(PadLeft, false);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 50);
    setGameSpeed(100);
}

// ---- The state file and the command line -----------------------------------------------------
namespace {

class RememberedSpeed : public ::testing::Test {
protected:
    fs::path home;
    void SetUp() override {
        home = fs::temp_directory_path() / ("burrowbop-speed-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home / "burrowbop");
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        headlessUseStateFile(true);
    }
    void TearDown() override {
        headlessUseStateFile(false);
        unsetenv("XDG_STATE_HOME");
        std::error_code ignored;
        fs::remove_all(home, ignored);
        setGameSpeed(100);
    }
    fs::path stateFile() const { return home / "burrowbop" / "state"; }
    std::string readState() {
        std::ifstream in(stateFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string boot(const LaunchOptions& options = LaunchOptions()) {
        shutDownGame();
        headlessSetGameFolder(builtGameFolder().c_str());
        headlessReleaseAllKeys();
        headlessSetMouse(0, 0, false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(startUp(options), 0);
        return testing::internal::GetCapturedStderr();
    }
};

int lineCount(const std::string& s) { return (int)std::count(s.begin(), s.end(), '\n'); }

}  // namespace

TEST_F(RememberedSpeed, AChoiceIsKeptForTheNextRun) {
    LaunchOptions firstStart;
    firstStart.firstSpeed = kChildFirstSpeed;
    EXPECT_EQ(boot(firstStart), "");
    EXPECT_EQ(gameSpeed(), kChildFirstSpeed) << "a child's first start";
    EXPECT_FALSE(fs::exists(stateFile())) << "nothing chosen, nothing written";
    stepFrame(0);
    headlessQuickClick(580, 235);  // the snail
    stepFrame(0);
    stepFrame(0);
    EXPECT_EQ(gameSpeed(), 50);
    EXPECT_NE(readState().find("\nspeed 50\n"), std::string::npos) << readState();
    EXPECT_EQ(boot(firstStart), "");
    EXPECT_EQ(gameSpeed(), 50);
    // The command line wins for this run, and is not kept.
    LaunchOptions asked = firstStart;
    asked.speed = 100;
    EXPECT_EQ(boot(asked), "");
    EXPECT_EQ(gameSpeed(), 100);
    EXPECT_NE(readState().find("\nspeed 50\n"), std::string::npos);
}

TEST_F(RememberedSpeed, ADamagedSpeedIsLeftOutAlone) {
    const char* bad[] = {"speed 60\n", "speed fast\n", "speed -50\n", "speed 075\n", "speed 50 75\n",
                         "speed 99999999999999999999\n", "speed 5\xff\n"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::ofstream(stateFile(), std::ios::binary) << "level 12\n" << line << "music off\n";
        std::string said = boot();
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find("speed"), std::string::npos) << said;
        EXPECT_EQ(gameSpeed(), 100) << "as if none were remembered";
        EXPECT_EQ(session.selectedLevel, 12) << "the level reached is kept";
        EXPECT_TRUE(rememberedMusicOff());
    }
}

TEST(SpeedOption, GoodAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        int result;  // -1: the game runs
        int speed;
    } cases[] = {
        {{"--speed", "50"}, -1, 50},   {{"--speed=75"}, -1, 75},      {{"--speed", "100"}, -1, 100},
        {{"--speed", "60"}, 2, 0},     {{"--speed", "fast"}, 2, 0},   {{"--speed"}, 2, 0},
        {{"--speed="}, 2, 0},          {{"--speed", "-50"}, 2, 0},    {{"--speed", "50%"}, 2, 0},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseArgs(c.args);
        const std::string& said = parsed.err;
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(parsed.result, c.result);
        EXPECT_EQ(parsed.options.speed, c.speed);
        if (c.result == 2) {
            EXPECT_EQ(said.rfind("burrowbop: --speed needs 50, 75 or 100", 0), 0u) << said;
        }
    }
}

// ---- The bomb's aim ----------------------------------------------------------------------------
namespace {

// The fuse: a bomb frame of 40 ms advances every third frame of 16.67 ms.
const int kFuseFrames = 3 * (kActorKinds[LitBomb].frames - 1);

enum class Dropped { Dug, NotDug, SetOff, Unfinished };

// From the state now: Bomb held alone for a frame (the hero holding still),
// then nothing, until the bomb goes off. `cell`: the hole dug, or -1.
Dropped dropAndWatch(int& cell) {
    cell = -1;
    bool could = !session.bombInPlay && !session.holeActive && session.screenState == Playing;
    stepFrame(InputBomb);
    if (!could) return session.bombInPlay ? Dropped::Unfinished : Dropped::NotDug;  // nothing dropped
    int frames = 0;
    for (; frames < 400 && session.bombInPlay && session.screenState == Playing; frames++) stepFrame(0);
    if (session.bombInPlay) return Dropped::Unfinished;  // won or lost first
    if (frames < kFuseFrames) return Dropped::SetOff;    // a monster came near
    if (!session.holeActive) return Dropped::NotDug;
    cell = session.holeCell;
    return Dropped::Dug;
}

}  // namespace

// Along every shipped solution, every few frames: the cell bombDigCell names
// is the one a bomb dropped then digs (or -1: none is dug, none can be
// dropped, or the hero is in the air), played out by the rules on a copy of
// the game. A bomb a monster comes near goes off sooner, which no outline
// can know: those are left out (and counted).
TEST(BombAim, MarksTheCellTheBombDigs) {
    const std::string game = builtGameFolder();
    int digs = 0, none = 0, setOff = 0;
    for (int level = 1; level <= kLastLevel; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        Replay replay;
        std::string error;
        ASSERT_TRUE(loadReplay(solutionPath(level), replay, error)) << error;
        ASSERT_TRUE(startGameFrom(game, true));
        ASSERT_TRUE(playFromTitle(level));
        headlessSetDrawing(false);
        for (size_t i = 0; i + 1 < replay.masks.size(); i++) {
            stepFrame(replay.masks[i]);
            if (i % 29 != 0 || session.screenState != Playing) continue;
            const int outlined = bombDigCell();
            const Actor* hero = findActor(Hero);
            bool still = hero && hero->vy == 0;
            SessionSnapshot now;
            saveSnapshot(now);
            int dug;
            Dropped what = dropAndWatch(dug);
            restoreSnapshot(now);
            if (what == Dropped::SetOff) setOff++;
            if (what == Dropped::SetOff || what == Dropped::Unfinished) continue;
            if (!still) {
                EXPECT_EQ(outlined, -1) << "frame " << i << ": no outline while the hero is in the air";
                continue;
            }
            EXPECT_EQ(outlined, dug) << "frame " << i;
            (dug >= 0 ? digs : none)++;
        }
        headlessSetDrawing(true);
    }
    EXPECT_GT(digs, 300);
    EXPECT_GT(none, 50);
    std::printf("bomb aim: %d digs, %d without a dig, %d set off by a monster\n", digs, none, setOff);
}

// On the ground, between two cells, on a ladder, on a rope, over steel and
// at the screen's edge: the bomb falls to the ground or onto steel; each
// case against the rules. In the air there is no outline.
TEST(BombAim, FallsWithTheBomb) {
    std::vector<std::string> rows = levelRows({{4, "..........----------"},
                                               {8, "...H"},
                                               {9, "...H.....XXX"},
                                               {10, "...H"},
                                               {16, "..@...........$.......D"}});
    rows[17][12] = 'X';
    std::string folder = makeGameFolder({{1, rows}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    ASSERT_TRUE(runUntilState(Playing, 400));
    struct Spot {
        const char* what;
        float x, y;
        int outline;  // 1: a cell, 0: none (steel), -1: none (in the air)
    } spots[] = {
        {"on the ground", 64, 512, 1},       {"between two cells", 80, 512, 1},
        {"on the ladder", 96, 300, 1},       {"in the air", 200, 100, -1},
        {"on the rope", 416, 128, 1},        {"above steel", 320, 256, 0},
        {"over the steel floor", 384, 512, 0}, {"at the right edge", 768, 512, 1},
    };
    SessionSnapshot start;
    saveSnapshot(start);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        restoreSnapshot(start);
        Actor* hero = findActor(Hero);
        hero->x = s.x;
        hero->y = s.y;
        hero->vy = 0;
        stepFrame(0);  // the hero's rules take him from there
        int outlined = bombDigCell();
        int dug;
        Dropped what = dropAndWatch(dug);
        if (s.outline < 0) {
            EXPECT_EQ(outlined, -1);
            continue;
        }
        EXPECT_TRUE(what == Dropped::Dug || what == Dropped::NotDug);
        EXPECT_EQ(outlined, dug);
        EXPECT_EQ(dug >= 0, s.outline == 1);
    }
}

TEST(BombAim, ShownInTheFirstTenLevelsMadeLevelsAndGentleSpeeds) {
    struct Case {
        int level, speed;
        bool shown;
    } cases[] = {{1, 100, true}, {10, 100, true}, {11, 100, false}, {50, 100, false},
                 {11, 75, true}, {50, 50, true},  {0, 100, true}};
    for (const Case& c : cases) {
        session.currentLevel = c.level;
        setGameSpeed(c.speed);
        EXPECT_EQ(bombAimShown(), c.shown) << c.level << " at " << c.speed;
    }
    setGameSpeed(100);
}
