// What a child and a parent meet: the title worked by keys and a pad, a
// click shorter than a frame, a pause left by any obvious press, hints
// heard over the music and spoken again, the camera offered to a stuck
// child, the music switch and its line in the state file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tests/support/real_program.h"
#include "tools/lib/driver/game_driver.h"

namespace fs = std::filesystem;

namespace {

std::string simpleLevels(std::initializer_list<int> levels) {
    std::vector<std::pair<int, std::vector<std::string>>> list;
    for (int n : levels) list.push_back({n, levelRows({{16, "..@...$..D"}})});
    return makeGameFolder(list);
}

// BURROWBOP_SHOTS=folder: the frames worth a look are saved there as PNG.
void shot(const char* name) {
    if (const char* dir = std::getenv("BURROWBOP_SHOTS")) headlessSavePng((std::string(dir) + "/" + name + ".png").c_str());
}

void releaseAll() {
    headlessReleaseAllKeys();
    for (int c = 0; c < PadControlCount; c++) headlessSetPad(c, false);
}

// A fresh start with the pointer outside the window, as when the game is
// started from a menu and the mouse is elsewhere.
void bootWithPointerAway(const std::string& folder) {
    releaseAll();
    headlessSetMouse(-40, -40, false);
    ASSERT_EQ(bootGame(folder), 0);
    stepFrame(0);
}

bool handOn(int button) {
    const Actor* hand = findActor(MenuPointer);
    if (button == kTitleLitSpeed) return hand && titleSpeedUnder(hand->x, hand->y) >= 0;
    const TitleButton& b = kTitleButtons[button];
    return hand && b.left <= hand->x && hand->x <= b.right && b.top <= hand->y && hand->y <= b.bottom;
}

// One press of `mask` (keys) or of a pad control, then let go.
void press(InputMask mask, int pad = -1) {
    if (pad >= 0) headlessSetPad(pad, true);
    stepFrame(mask);
    if (pad >= 0) headlessSetPad(pad, false);
    stepFrame(0);
}

TEST(TitleByKeys, EveryKeyAndPadButtonFromAFreshStart) {
    std::string folder = simpleLevels({1, 2, 50});
    bootWithPointerAway(folder);
    EXPECT_EQ(session.titleLit, ButtonPlay);
    shot("title-fresh");

    struct Step {
        const char* what;
        InputMask keys;
        int pad;
        int lit;    // lit button afterwards
        int level;  // selectedLevel afterwards
    } steps[] = {
        {"right", InputRight, -1, ButtonPlay, 2},
        {"left", InputLeft, -1, ButtonPlay, 1},
        {"left wraps", InputLeft, -1, ButtonPlay, 50},
        {"right wraps", InputRight, -1, ButtonPlay, 1},
        {"down", InputDown, -1, ButtonExit, 1},
        {"down to the speeds", InputDown, -1, kTitleLitSpeed, 1},
        {"down at the bottom", InputDown, -1, kTitleLitSpeed, 1},
        {"up to Exit", InputUp, -1, ButtonExit, 1},
        {"up", InputUp, -1, ButtonPlay, 1},
        {"up to the arrows", InputUp, -1, ButtonNext, 1},
        {"left on the arrows", InputLeft, -1, ButtonPrevious, 50},
        {"Return on an arrow", InputSelect, -1, ButtonPrevious, 49},
        {"Space on an arrow", InputBomb, -1, ButtonPrevious, 48},
        {"pad right", 0, PadRight, ButtonNext, 49},
        {"pad down", 0, PadDown, ButtonPlay, 49},
        {"pad left", 0, PadLeft, ButtonPlay, 48},
        {"pad up", 0, PadUp, ButtonNext, 48},
        {"pad A on an arrow", 0, PadA, ButtonNext, 49},
        {"Escape lights Exit", InputEscape, -1, ButtonExit, 49},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        press(s.keys, s.pad);
        EXPECT_EQ(session.screenState, Title);
        EXPECT_EQ(session.titleLit, s.lit);
        EXPECT_EQ(session.selectedLevel, s.level);
        EXPECT_TRUE(handOn(s.lit)) << "the hand jumps to the lit button";
    }
    shot("title-exit-lit");
    // A second Escape presses Exit.
    press(InputEscape);
    EXPECT_EQ(session.screenState, Credits);

    // Return, Space and the pad's A press the lit Play.
    struct Go {
        InputMask keys;
        int pad;
    } goes[] = {{InputSelect, -1}, {InputBomb, -1}, {0, PadA}, {0, PadStart}};
    for (const Go& g : goes) {
        bootWithPointerAway(folder);
        if (g.pad >= 0) headlessSetPad(g.pad, true);
        stepFrame(g.keys);
        EXPECT_EQ(session.screenState, LevelIntro);
        EXPECT_EQ(session.currentLevel, 1);
        releaseAll();
    }
    // The pad's Down then A: Exit.
    bootWithPointerAway(folder);
    press(0, PadDown);
    press(0, PadA);
    EXPECT_EQ(session.screenState, Credits);
    releaseAll();
}

TEST(TitleByKeys, HeldArrowOrLevelButtonRepeatsAndTheMouseTakesOver) {
    std::string folder = simpleLevels({1});
    bootWithPointerAway(folder);
    runFrames(60, InputRight);  // a second: the press, then a repeat after 450 ms, then every 110 ms
    EXPECT_EQ(session.selectedLevel, 1 + 1 + 5);
    stepFrame(0);
    // Held on the next-level button, the mouse repeats as well.
    const TitleButton& next = kTitleButtons[ButtonNext];
    headlessSetMouse(next.left + 5, next.top + 5, false);
    stepFrame(0);
    EXPECT_EQ(session.titleLit, ButtonNext);  // the mouse moves the light
    headlessSetMouse(next.left + 5, next.top + 5, true);
    runFrames(60);
    EXPECT_EQ(session.selectedLevel, 7 + 1 + 5);
    headlessSetMouse(next.left + 5, next.top + 5, false);
    stepFrame(0);
    // Keys park the hand on the lit button until the mouse moves again.
    press(InputDown);
    EXPECT_TRUE(handOn(ButtonPlay));
    headlessSetMouse(600, 500, false);
    stepFrame(0);
    EXPECT_FALSE(handOn(ButtonPlay));
    EXPECT_EQ(session.titleLit, -1);
}

// Return and a click in the same frame are one press; held together on a
// level arrow they repeat as one; and Return pressed while the mouse holds
// the arrow steps once, not twice.
TEST(TitleByKeys, ReturnAndAClickTogetherAreOnePress) {
    std::string folder = simpleLevels({1});
    bootWithPointerAway(folder);
    const TitleButton& next = kTitleButtons[ButtonNext];
    headlessSetMouse(next.left + 5, next.top + 5, false);
    stepFrame(0);
    ASSERT_EQ(session.titleLit, ButtonNext);
    headlessSetMouse(next.left + 5, next.top + 5, true);
    stepFrame(InputSelect);
    EXPECT_EQ(session.selectedLevel, 2);
    runFrames(59, InputSelect);  // a second in all: the press and 5 repeats, as either alone
    EXPECT_EQ(session.selectedLevel, 2 + 5);
    headlessSetMouse(next.left + 5, next.top + 5, false);
    stepFrame(0);
    headlessSetMouse(next.left + 5, next.top + 5, true);
    stepFrame(0);  // the click
    EXPECT_EQ(session.selectedLevel, 8);
    stepFrame(InputSelect);  // Return while the mouse holds it
    EXPECT_EQ(session.selectedLevel, 9);
    runFrames(5, InputSelect);
    EXPECT_EQ(session.selectedLevel, 9);
    headlessSetMouse(next.left + 5, next.top + 5, false);
    stepFrame(0);
}

// A press and a release that both fall between two frames (a tap on a
// touchpad) is one click.
TEST(Clicks, ZeroLengthClickCounts) {
    std::string folder = simpleLevels({1});
    bootWithPointerAway(folder);
    const TitleButton& next = kTitleButtons[ButtonNext];
    headlessQuickClick(next.left + 5, next.top + 5);
    stepFrame(0);
    EXPECT_EQ(session.selectedLevel, 2);
    stepFrame(0);
    headlessQuickClick(next.left + 5, next.top + 5);
    stepFrame(0);
    EXPECT_EQ(session.selectedLevel, 3);  // up between the two, so the second counts too
    stepFrame(0);
    const TitleButton& play = kTitleButtons[ButtonPlay];
    headlessQuickClick(play.left + 5, play.top + 5);
    stepFrame(0);
    EXPECT_EQ(session.screenState, LevelIntro);
}

// Return, Space and a click (a tap) on the pause sign resume as P does; a
// click elsewhere or a key held from before does not. The music is lower
// while paused.
TEST(Pause, LeftByReturnSpaceOrATapOnTheSign) {
    std::string folder = simpleLevels({7});
    struct Case {
        const char* what;
        InputMask key;
        bool click;
    } cases[] = {{"Return", InputSelect, false}, {"Space", InputBomb, false}, {"tap on the sign", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bootAndPlay(folder, 7));
        ASSERT_TRUE(runUntilState(Playing, 300));
        int full = headlessSoundVolume(session.music);
        stepFrame(InputPause);
        runFrames(30, InputPause | InputBomb);  // Space held from before is not a press
        stepFrame(InputBomb);
        ASSERT_EQ(session.screenState, Paused);
        EXPECT_LT(headlessSoundVolume(session.music), full * 6 / 10);
        headlessQuickClick(100, 100);  // a click beside the sign
        runFrames(2);
        ASSERT_EQ(session.screenState, Paused);
        takeCues();
        if (c.click) {
            headlessQuickClick(400, 300);
            stepFrame(0);
        } else {
            stepFrame(c.key);
        }
        EXPECT_EQ(session.screenState, Playing);
        EXPECT_FALSE(session.paused);
        EXPECT_TRUE(cueStarted(takeCues(), CueClick));
        runFrames(5, c.key);  // Space still held after resuming drops no bomb
        EXPECT_EQ(session.bombInPlay, 0);
        runFrames(60);
        EXPECT_EQ(headlessSoundVolume(session.music), full);
        headlessReleaseAllKeys();
    }
}

double rmsDb(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += (double)v * v;
    return 20 * std::log10(std::sqrt(sum / s.size()) / 32768.0 + 1e-12);
}

// Mixes the sound of `frames` game frames (735 stereo frames each).
std::vector<int16_t> mixFrames(int frames, InputMask mask = 0) {
    std::vector<int16_t> out, chunk(735 * 2);
    for (int i = 0; i < frames; i++) {
        stepFrame(mask);
        headlessMixAudio(chunk.data(), 735);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

// Measured from the mixed output: while the hint speaks the music is about
// 12 dB lower, and the hint alone is at least as loud as the music was.
TEST(Hints, HeardOverTheMusic) {
    std::string folder = makeGameFolder({{1, flatLevel()}});
    ASSERT_EQ(bootGame(folder), 0);
    headlessSetAudioCapture(true);
    double music = rmsDb(mixFrames(120));  // the title's music, section 0, as in level 1
    int full = headlessSoundVolume(session.music);
    ASSERT_TRUE(playFromTitle(1));
    mixFrames(30);  // the lowering eases in over 300 ms
    int lowered = headlessSoundVolume(session.music);
    EXPECT_NEAR(40 * std::log10((double)lowered / full), kHintDuckDb, 0.5);
    ASSERT_TRUE(cuePlaying(CueHintBase + 1));
    double mixed = rmsDb(mixFrames(90));
    EXPECT_GT(mixed, music) << "music " << music << " dB, mix with the hint " << mixed << " dB";

    // The hint alone (the music switched off) against the music alone.
    ASSERT_EQ(bootGame(folder), 0);
    headlessSetAudioCapture(true);
    switchMusic();
    ASSERT_TRUE(playFromTitle(1));
    double hint = rmsDb(mixFrames(120));
    EXPECT_GE(hint, music) << "hint " << hint << " dB, music " << music << " dB";
    switchMusic();
    // Once the hint is over the music comes back up, eased.
    while (cuePlaying(CueHintBase + 1)) mixFrames(1);
    mixFrames(40);
    EXPECT_EQ(headlessSoundVolume(session.music), full);
    headlessSetAudioCapture(false);
    std::printf("music %.1f dBFS, hint alone %.1f dBFS, mix during the hint %.1f dBFS\n", music, hint, mixed);
}

int hintStarts(int level, int seconds, InputMask mask = 0) {
    int starts = 0;
    for (int i = 0; i < seconds * 60; i++) {
        stepFrame(mask);
        for (int id : takeCues()) starts += id == CueHintBase + level;
    }
    return starts;
}

// In the levels with a hint, standing still: the hint again after 15 s,
// at most three times; moving is progress; other levels say nothing.
TEST(Hints, SpokenAgainToAChildWhoDoesNotMove) {
    std::string folder = makeGameFolder({{2, flatLevel()}, {6, flatLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 2));
    headlessSetDrawing(false);
    ASSERT_TRUE(runUntilState(Playing, 300));
    takeCues();
    EXPECT_EQ(hintStarts(2, 14), 0);
    EXPECT_EQ(hintStarts(2, 2), 1);
    EXPECT_EQ(hintStarts(2, 60), 2);  // at 30 s and 45 s, then no more
    // Walking resets the clock: no hint while moving.
    ASSERT_TRUE(bootAndPlay(folder, 2));
    ASSERT_TRUE(runUntilState(Playing, 300));
    takeCues();
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(hintStarts(2, 5, i % 2 ? InputLeft : InputRight), 0);
        EXPECT_EQ(hintStarts(2, 10), 0);
    }
    ASSERT_TRUE(bootAndPlay(folder, 6));
    ASSERT_TRUE(runUntilState(Playing, 300));
    takeCues();
    int any = 0;
    for (int i = 0; i < 20 * 60; i++) {
        stepFrame(0);
        for (int id : takeCues()) any += id > CueHintBase && id <= CueHintBase + kHintLevels;
    }
    EXPECT_EQ(any, 0);
    headlessSetDrawing(true);
}

// After three restarts of the same level the camera blinks in the status
// bar, and a click on it plays "show me how".
TEST(Help, CameraOfferedAfterThreeRestarts) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_TRUE(playFromTitle(3));
    for (int restart = 0; restart < 3; restart++) {
        ASSERT_TRUE(runUntilState(Playing, 300));
        EXPECT_FALSE(cameraOffered()) << restart;
        // A click on the camera before it is offered does nothing.
        headlessQuickClick(kDemoSignX + 10, 590);
        stepFrame(0);
        EXPECT_EQ(session.demoMode, DemoOff);
        killHero();
        ASSERT_TRUE(runUntilState(LevelIntro, 300));
    }
    EXPECT_TRUE(cameraOffered());
    ASSERT_TRUE(runUntilState(Playing, 300));
    // It blinks: the status bar differs between two moments of its blink.
    std::vector<uint64_t> seen;
    for (int i = 0; i < 100; i++) {
        stepFrame(0);
        const uint32_t* p = headlessFramePixels();
        uint64_t h = 0;
        for (int y = 578; y < 598; y++)
            for (int x = kDemoSignX; x < kDemoSignX + 40; x++) h = h * 31 + p[y * 800 + x];
        seen.push_back(h);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 2);
    shot("camera-offered");
    headlessQuickClick(kDemoSignX + 10, 590);
    stepFrame(0);
    EXPECT_EQ(session.demoMode, DemoInLevel);
    EXPECT_EQ(session.currentLevel, 3);
    EXPECT_FALSE(cameraOffered());  // the demo shows its own sign
}

// Winning the real level 50 (its recorded solution) leads to the
// celebration, then a key to the credits and on to the title.
TEST(Ending, CelebrationReachedByWinningLevel50) {
    Replay solution;
    std::string error;
    ASSERT_TRUE(loadReplay(builtGameFolder() + "/demo/level50.replay", solution, error)) << error;
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_TRUE(playFromTitle(50));
    headlessSetDrawing(false);
    for (InputMask m : solution.masks) stepFrame(m);
    headlessSetDrawing(true);
    ASSERT_TRUE(runUntilState(GameComplete, 600));
    takeCues();
    ASSERT_TRUE(runUntilState(Celebration, 600));
    EXPECT_TRUE(cueStarted(takeCues(), CueFanfare));
    runFrames(40);
    shot("celebration-1");
    runFrames(37);
    shot("celebration-2");
    runFrames(200);
    stepFrame(InputSelect);
    EXPECT_EQ(session.screenState, Credits);
    stepFrame(0);
    stepFrame(InputEscape);
    EXPECT_EQ(session.screenState, Title);
    EXPECT_EQ(session.selectedLevel, 50);
}

// M switches the music off and on at every screen, the pad's Start + Back
// too; the choice is kept in the state file, which also takes trailing
// spaces and Windows line ends.
class MusicSwitch : public ::testing::Test {
  protected:
    fs::path home;
    void SetUp() override {
        home = fs::path(makeTempFolder("burrowbop-music-"));
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        headlessUseStateFile(true);
    }
    void TearDown() override {
        headlessUseStateFile(false);
        unsetenv("XDG_STATE_HOME");
    }
    std::string stateText() {
        std::ifstream in(home / "burrowbop" / "state", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeState(const std::string& text) {
        fs::create_directories(home / "burrowbop");
        std::ofstream(home / "burrowbop" / "state", std::ios::binary) << text;
    }
};

TEST_F(MusicSwitch, MTogglesAndIsRemembered) {
    std::string folder = simpleLevels({1});
    ASSERT_EQ(bootGame(folder), 0);
    int full = headlessSoundVolume(session.music);
    ASSERT_GT(full, 0);
    press(InputMusic);
    shot("title-music-off");
    EXPECT_EQ(headlessSoundVolume(session.music), 0);
    EXPECT_NE(stateText().find("music off\n"), std::string::npos);
    EXPECT_EQ(session.screenState, Title);
    // Kept across a start; still off in a level (and its fade and restarts).
    ASSERT_EQ(bootGame(folder), 0);
    EXPECT_EQ(headlessSoundVolume(session.music), 0);
    ASSERT_TRUE(playFromTitle(1));
    runFrames(200);
    shot("level-music-off");
    EXPECT_EQ(headlessSoundVolume(session.music), 0);
    // The pad's Start + Back together: on again, and the game not paused.
    headlessSetPad(PadStart, true);
    headlessSetPad(PadBack, true);
    runFrames(3);
    releaseAll();
    stepFrame(0);
    EXPECT_EQ(session.screenState, Playing);
    EXPECT_GT(headlessSoundVolume(session.music), 0);
    EXPECT_EQ(stateText().find("music"), std::string::npos);
}

TEST_F(MusicSwitch, StateFileWithTrailingSpacesAndCrlf) {
    std::string folder = simpleLevels({1, 4});
    struct Case {
        const char* text;
        int level;
        bool musicOff;
    } cases[] = {
        {"level 4 \n", 4, false},
        {"level 4\r\nmode window\r\n", 4, false},
        {"# kept\r\nlevel 4\t \r\nmusic off  \r\n", 4, true},
        {"level 4\nmusic loud\n", 1, false},  // damaged: starts afresh
        {"level 4 4\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeState(c.text);
        testing::internal::CaptureStderr();
        ASSERT_EQ(bootGame(folder), 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(session.selectedLevel, c.level);
        EXPECT_EQ(musicSwitchedOff(), c.musicOff);
        EXPECT_EQ(err.find("damaged") != std::string::npos, c.level == 1) << err;
    }
}

// The real program on a virtual display, its own HOME and state folder:
// the keys alone work the title (the pointer never moves), and Exit held
// down shows the credits until a new click -- here a click of no length,
// as xdotool sends it.
TEST(RealWindow, KeysWorkTheTitleAndExitWaitsForANewClick) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    VirtualScreen x;
    ASSERT_TRUE(x.start());
    {
        GameProcess game(GameStart({}, x.gameEnv()));
        ASSERT_TRUE(game.running()) << game.why();
        ASSERT_NE(x.waitForGameWindow(20), 0u);
        ASSERT_TRUE(game.waitForFirstFrame(30));
        // Each press is held until the game shows it saw it: a busy machine
        // may run no frame for longer than a quick press lasts.
        ASSERT_TRUE(x.waitForPicture(20000, 30)) << "the title was not drawn";
        ASSERT_TRUE(x.pressKeyUntilChange("Escape", 0.001, 20)) << "Escape did not light Exit";
        EXPECT_FALSE(game.waitForExit(0.3).ended);
        ASSERT_TRUE(x.pressKeyUntilChange("Return", 0.2, 20)) << "Return on Exit did not show the credits";
        EXPECT_FALSE(game.waitForExit(0.5).ended) << "the credits ended on the press that chose Exit";
        x.pressKey("space");  // any key, pressed anew, ends them
        EXPECT_TRUE(game.waitForExit(5).exitedWith(0)) << game.errorText();
    }
    {
        GameProcess game(GameStart({}, x.gameEnv()));
        ASSERT_TRUE(game.running()) << game.why();
        ASSERT_NE(x.waitForGameWindow(20), 0u);
        ASSERT_TRUE(game.waitForFirstFrame(30));
        x.xdotool({"mousemove", "400", "430"});
        VirtualScreen::Shot title = x.shot();
        x.xdotool({"mousedown", "1"});
        ASSERT_TRUE(x.waitForChange(title, 0.2, 20)) << "a click on Exit did not show the credits";
        EXPECT_FALSE(game.waitForExit(1.0).ended) << "one click on Exit quit";
        x.xdotool({"mouseup", "1"});
        EXPECT_FALSE(game.waitForExit(0.5).ended);
        x.xdotool({"click", "1"});  // a click of no length
        EXPECT_TRUE(game.waitForExit(5).exitedWith(0)) << "a click of no length was lost";
    }
}

}  // namespace
