// The screens around play, headless through the real main loop: intro,
// Escape, the time counter, pause, hints, level to level, the last level,
// the title's latches and the credits.
#include <gtest/gtest.h>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

static std::string simpleLevels(std::initializer_list<int> levels) {
    std::vector<std::pair<int, std::vector<std::string>>> list;
    for (int n : levels) list.push_back({n, levelRows({{16, "..@...$..D"}})});
    return makeGameFolder(list);
}

TEST(Screens, IntroThenPlayThenEscapeToTitle) {
    ASSERT_TRUE(bootAndPlay(simpleLevels({1, 2}), 2));
    EXPECT_EQ(session.screenState, LevelIntro);
    int frames = 0;
    ASSERT_TRUE(runUntilState(Playing, 300, 0, &frames));
    EXPECT_NEAR(frames, 150, 1);  // 2500 ms
    EXPECT_TRUE(cueStarted(takeCues(), CueTeleport));
    stepFrame(0);
    EXPECT_EQ(findActor(Hero)->pose, PoseStand);
    stepFrame(InputEscape);
    EXPECT_EQ(session.screenState, Title);
    EXPECT_EQ(session.musicSection, 0);
    EXPECT_NE(findActor(MenuPointer), nullptr);
    EXPECT_EQ(findActor(Hero), nullptr);
}

TEST(Screens, TimeCounterAndLowTimeCue) {
    ASSERT_TRUE(bootAndPlay(simpleLevels({1}), 1));
    ASSERT_TRUE(runUntilState(Playing, 300));
    EXPECT_EQ(session.timeLeft, 0);
    runFrames(10);
    EXPECT_EQ(session.timeLeft, 0);  // nothing counts at 0
    session.timeLeft = 10.5f;
    takeCues();
    int warned = 0;
    for (int i = 0; i < 700; i++) {
        stepFrame(0);
        for (int c : takeCues()) warned += c == CueClock;
    }
    EXPECT_EQ(warned, 1);  // once, at 10 s
    EXPECT_EQ(session.timeLeft, 0);
    EXPECT_FALSE(session.timeWarningOn);
}

TEST(Screens, PauseTogglesOncePerPressAndFreezesGravity) {
    ASSERT_TRUE(bootAndPlay(simpleLevels({1}), 1));
    ASSERT_TRUE(runUntilState(Playing, 300));
    stepFrame(InputPause);
    EXPECT_EQ(session.screenState, Paused);
    runFrames(5, InputPause);  // held: no second toggle
    EXPECT_EQ(session.screenState, Paused);
    // Frozen: a bag in mid-air does not fall; a pickup still bobs.
    spawnActor(GoldBag, 300, 100);
    Actor* bag = session.actors;
    runFrames(20, 0);
    EXPECT_EQ(bag->y, 100);
    EXPECT_NE(bag->bobOffset, 0);
    stepFrame(InputPause);
    EXPECT_EQ(session.screenState, Playing);
    runFrames(20, 0);
    EXPECT_GT(bag->y, 100);
    // Escape from the pause goes to the title; a new game starts unpaused.
    stepFrame(InputPause);
    stepFrame(InputEscape);
    EXPECT_EQ(session.screenState, Title);
    ASSERT_TRUE(playFromTitle(1));
    EXPECT_FALSE(session.paused);
}

TEST(Screens, HintPlaysOnTheFirstIntroFrameNotAfterALostHero) {
    std::string folder = makeGameFolder({{2, levelRows({{15, "#####"}, {16, "..@m#.$..D"}})}});
    ASSERT_TRUE(bootAndPlay(folder, 2));
    stepFrame(0);
    EXPECT_TRUE(cueStarted(takeCues(), CueHintBase + 2));
    // Lose the hero: walk into the slow monster until the marks run out.
    ASSERT_TRUE(runUntilState(HeroDied, 2000, InputRight));
    ASSERT_TRUE(runUntilState(LevelIntro, 400));
    takeCues();
    runFrames(3);
    EXPECT_FALSE(cueStarted(takeCues(), CueHintBase + 2));
}

TEST(Screens, LevelsFollowAndMusicMovesOn) {
    ASSERT_TRUE(bootAndPlay(simpleLevels({3, 4, 5, 6, 7, 8}), 3));
    const InputMask skip = InputUp | InputKeyB | InputKeyS;
    int sections[5];
    for (int i = 0; i < 5; i++) {
        ASSERT_TRUE(runUntilState(Playing, 300));
        stepFrame(skip);
        ASSERT_EQ(session.screenState, LevelWon);
        takeCues();
        ASSERT_TRUE(runUntilState(LevelIntro, 10));  // the panel runs inside one frame
        sections[i] = headlessModuleOrder(session.music);
        EXPECT_TRUE(headlessSoundPlaying(session.music));
        EXPECT_EQ(session.currentLevel, 4 + i);
        // Winning level 4 starts the hint of level 5; level 5 gives none for 6.
        if (session.currentLevel == 5) {
            EXPECT_TRUE(cueStarted(takeCues(), CueHintBase + 5));
        }
    }
    // Each won level restarts the music at its next section's first order.
    EXPECT_EQ(sections[0], 26);
    EXPECT_EQ(sections[1], 47);
    EXPECT_EQ(sections[2], 0);
    EXPECT_EQ(sections[3], 26);
    // Escape: back to the first section.
    stepFrame(InputEscape);
    EXPECT_EQ(headlessModuleOrder(session.music), 0);
    EXPECT_TRUE(headlessSoundPlaying(session.music));
    EXPECT_EQ(session.selectedLevel, 8);
    EXPECT_EQ(session.marks[0], 0);
}

TEST(Screens, LastLevelCompletesTheGame) {
    ASSERT_TRUE(bootAndPlay(simpleLevels({49, 50}), 49));
    const InputMask skip = InputUp | InputKeyB | InputKeyS;
    ASSERT_TRUE(runUntilState(Playing, 300));
    stepFrame(skip);
    ASSERT_TRUE(runUntilState(LevelIntro, 10));
    EXPECT_EQ(session.currentLevel, 50);
    ASSERT_TRUE(runUntilState(Playing, 300));
    takeCues();
    stepFrame(skip);  // level 50 has a door: the game is complete
    EXPECT_EQ(session.screenState, GameComplete);
    EXPECT_FLOAT_EQ(session.endTimer, 7500);
    std::vector<int> cues = takeCues();
    EXPECT_TRUE(cueStarted(cues, CueVictory));
    EXPECT_TRUE(cueStarted(cues, CueWin));
    // The hero hops while the sequence runs.
    float top = 1000;
    for (int i = 0; i < 120; i++) {
        stepFrame(0);
        if (findActor(Hero)) top = std::min(top, findActor(Hero)->y);
    }
    EXPECT_LT(top, 16 * 32 - 60);
    // Then, straight from the ring (no panel wiped over it: one picture
    // shown a frame), the celebration, to a fanfare, the music fading out.
    takeCues();
    int frames = 0;
    while (session.screenState == GameComplete && frames++ < 500) {
        int flips = headlessFlipCount();
        stepFrame(0);
        ASSERT_EQ(headlessFlipCount(), flips + 1) << "a panel in frame " << frames << " of the ending";
    }
    ASSERT_EQ(session.screenState, Celebration);
    EXPECT_TRUE(cueStarted(takeCues(), CueFanfare));
    EXPECT_GT(headlessSoundVolume(session.music), 0);
    runFrames(60);
    EXPECT_EQ(session.musicFadeLevel, 0);
    EXPECT_EQ(headlessSoundVolume(session.music), 0);
    // The hero and the monsters dance: the frames differ as they hop.
    stepFrame(0);
    uint64_t a = headlessFrameHash();
    runFrames(9);
    EXPECT_NE(headlessFrameHash(), a);
    // A key in its first seconds does not end it; a new press later does,
    // and the credits that follow go back to the title with the music on.
    runFrames(10, InputBomb);
    runFrames(5);
    EXPECT_EQ(session.screenState, Celebration);
    runFrames(200);
    EXPECT_EQ(session.screenState, Celebration);
    stepFrame(InputBomb);
    EXPECT_EQ(session.screenState, Credits);
    runFrames(3, InputBomb);
    EXPECT_EQ(session.screenState, Credits);
    runFrames(2);
    stepFrame(InputRight);
    EXPECT_EQ(session.screenState, Title);
    EXPECT_GT(headlessSoundVolume(session.music), 0);
}

// A hero still blinking from a monster's touch when it reaches the door is
// shown for the whole exit (and, after the last level, its hops).
TEST(Screens, HeroBlinkingAtTheDoorIsShownThroughTheExit) {
    struct Case {
        int level;
        int endState;
    } cases[] = {{1, LevelWon}, {50, GameComplete}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(bootAndPlay(simpleLevels({c.level}), c.level));
        ASSERT_TRUE(runUntilState(Playing, 300));
        int frames = 0;
        while (session.screenState == Playing && frames++ < 300) {
            session.hurtTimer = 100;  // hidden after this frame's blink step
            stepFrame(InputRight);
        }
        ASSERT_EQ(session.screenState, c.endState);
        int shown = 0, ran = 0;
        for (; ran < 40 && session.screenState == c.endState; ran++) {
            stepFrame(0);
            shown += findActor(Hero) && !session.heroHidden;
        }
        EXPECT_EQ(shown, ran);
    }
}

// While the exit ring holds at its smallest (300 ms at a door, 5.3 s after
// the last level) the teleport cue is started again only once it has ended,
// not every frame.
TEST(Screens, TeleportCueRestartsOnlyWhenEnded) {
    const int cueFrames = 32;  // teleport.ogg lasts 533 ms
    struct Case {
        int level;
        int endState;
        int starts;
    } cases[] = {{1, LevelWon, 1}, {50, GameComplete, 318 / cueFrames + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(bootAndPlay(simpleLevels({c.level}), c.level));
        ASSERT_TRUE(runUntilState(Playing, 300));
        ASSERT_TRUE(runUntilState(c.endState, 300, InputRight));
        takeCues();
        std::vector<int> startFrames;
        for (int frame = 0; frame < 400 && session.screenState == c.endState; frame++) {
            for (int id : takeCues())
                if (id == CueTeleport) startFrames.push_back(frame);
            stepFrame(0);
        }
        EXPECT_EQ((int)startFrames.size(), c.starts);
        for (size_t i = 1; i < startFrames.size(); i++) EXPECT_GE(startFrames[i] - startFrames[i - 1], cueFrames);
    }
}

TEST(Title, LatchesButtonsAndNumber) {
    ASSERT_EQ(bootGame(simpleLevels({1})), 0);
    const TitleButton& next = kTitleButtons[ButtonNext];
    const TitleButton& prev = kTitleButtons[ButtonPrevious];
    // Held mouse moving onto a button does nothing.
    headlessSetMouse(10, 10, true);
    stepFrame(0);
    headlessSetMouse(next.left + 5, next.top + 5, true);
    runFrames(3);
    EXPECT_EQ(session.selectedLevel, 1);
    // Release and press again: acts once.
    headlessSetMouse(next.left + 5, next.top + 5, false);
    stepFrame(0);
    headlessSetMouse(next.left + 5, next.top + 5, true);
    runFrames(3);
    EXPECT_EQ(session.selectedLevel, 2);
    // Return held over a button: once.
    headlessSetMouse(prev.left + 5, prev.top + 5, false);
    stepFrame(0);
    runFrames(4, InputSelect);
    EXPECT_EQ(session.selectedLevel, 1);
    stepFrame(0);
    stepFrame(InputSelect);  // previous at 1 wraps round to 50
    EXPECT_EQ(session.selectedLevel, 50);
    stepFrame(0);
    stepFrame(InputRight);  // and back
    EXPECT_EQ(session.selectedLevel, 1);
    // Return with the mouse moved off every button: nothing is lit, and a
    // key press then presses Play (a key always presses something).
    headlessSetMouse(5, 5, false);
    stepFrame(0);
    EXPECT_EQ(session.titleLit, -1);
    stepFrame(InputSelect);
    EXPECT_EQ(session.screenState, LevelIntro);
    EXPECT_EQ(session.currentLevel, 1);
    stepFrame(InputEscape);
    ASSERT_EQ(session.screenState, Title);
    // The pointer stops at 762 x 555.
    headlessSetMouse(900, 900, false);
    stepFrame(0);
    EXPECT_EQ(findActor(MenuPointer)->x, 762);
    EXPECT_EQ(findActor(MenuPointer)->y, 555);
    // At 50 the next button wraps round to 1.
    session.selectedLevel = 50;
    headlessSetMouse(next.left, next.top, false);
    stepFrame(0);
    stepFrame(InputSelect);
    EXPECT_EQ(session.selectedLevel, 1);
}

TEST(Title, HoverCueOncePerEntry) {
    ASSERT_EQ(bootGame(simpleLevels({1})), 0);
    const TitleButton& play = kTitleButtons[ButtonPlay];
    headlessSetMouse(5, 5, false);
    stepFrame(0);
    takeCues();
    headlessSetMouse(play.left + 1, play.top + 1, false);
    runFrames(5);
    headlessSetMouse(play.right, play.bottom, false);  // edges count
    runFrames(5);
    std::vector<int> cues = takeCues();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), CueRolloverBase + ButtonPlay), 1);
}

TEST(Credits, EndOnEscapeClickOrReturnAfterRelease) {
    const TitleButton& exitButton = kTitleButtons[ButtonExit];
    // Chosen with Return: stays while held and after release, ends at the next press.
    ASSERT_EQ(bootGame(simpleLevels({1})), 0);
    headlessSetMouse(exitButton.left + 5, exitButton.top + 5, false);
    stepFrame(0);
    stepFrame(InputSelect);
    EXPECT_EQ(session.screenState, Credits);
    runFrames(3, InputSelect);
    EXPECT_EQ(session.screenState, Credits);
    runFrames(3, 0);
    EXPECT_EQ(session.screenState, Credits);
    stepFrame(InputSelect);
    EXPECT_EQ(session.screenState, Quit);
    EXPECT_FALSE(mainLoopPass());

    // Chosen with a click: the button held down keeps them, a new click ends them.
    ASSERT_EQ(bootGame(simpleLevels({1})), 0);
    headlessSetMouse(exitButton.left + 5, exitButton.top + 5, true);
    stepFrame(0);
    EXPECT_EQ(session.screenState, Credits);
    runFrames(30);
    EXPECT_EQ(session.screenState, Credits);
    headlessSetMouse(exitButton.left + 5, exitButton.top + 5, false);
    runFrames(2);
    EXPECT_EQ(session.screenState, Credits);
    headlessSetMouse(300, 300, true);
    stepFrame(0);
    EXPECT_EQ(session.screenState, Quit);
    headlessSetMouse(300, 300, false);

    // Any key ends them: an arrow, a letter, Space, once everything was let go.
    for (InputMask key : {InputLeft, InputKeyB, InputBomb}) {
        ASSERT_EQ(bootGame(simpleLevels({1})), 0);
        headlessSetMouse(exitButton.left + 5, exitButton.top + 5, false);
        stepFrame(0);
        stepFrame(InputSelect);
        ASSERT_EQ(session.screenState, Credits);
        stepFrame(key | InputSelect);  // still held from Exit: nothing yet
        EXPECT_EQ(session.screenState, Credits);
        stepFrame(0);
        stepFrame(key);
        EXPECT_EQ(session.screenState, Quit);
    }

    // Escape.
    ASSERT_EQ(bootGame(simpleLevels({1})), 0);
    headlessSetMouse(exitButton.left + 5, exitButton.top + 5, false);
    stepFrame(0);
    stepFrame(InputSelect);
    stepFrame(0);
    stepFrame(InputEscape);
    EXPECT_EQ(session.screenState, Quit);
}
