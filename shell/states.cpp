// states.cpp -- the screen state machine: one frame of the current screen,
// starting a game and (re)starting a level, and the time counter.
//
// runFrame is called once per pass of the main loop and is the only caller
// of the per-frame work of the terrain, actors and audio. While a demo
// plays, the frame's mask is the recorded solution's (shell/demo). Escape
// is tested before anything of a level screen is drawn. A state change made
// during a frame does not cut that frame short. A screen that wants another
// asks for it (askScreen) and ends its frame; runFrame enters the screen
// asked for once, where the screen's frame returns, as play records its
// outcomes for the screens to act on.
#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/tap.h"

// Escape from a level screen back to the title. The game-complete and
// hero-lost screens leave the hints alone.
static void escapeToTitle(bool stopTheHints) {
    if (stopTheHints) stopHints();
    resetMusicSection();
    startMusic();
    askScreen(AskTitle);
}

static void runLevelIntroFrame() {
    buildOrDrawLevel(session.tileSheet);
    drawStatusBar();
    updateAndDrawActors();
    animateActors();
    runIntroSteps();
}

static void runPlayingFrame(InputMask mask) {
    buildOrDrawLevel(session.tileSheet);
    updatePause(mask);
    playRules(mask);
    watchForStuckChild();
}

static void runPausedFrame(InputMask mask) {
    buildOrDrawLevel(session.tileSheet);
    drawStatusBar();
    updateAndDrawActors();  // skips gravity while paused
    updatePause(mask);      // also draws the pause sign
}

static void runLevelWonFrame() {
    buildOrDrawLevel(session.tileSheet);
    updateAndDrawActors();
    animateActors();
    drawStarRing(false);
    runLevelWonSteps();
}

static void runGameCompleteFrame() {
    // The hero keeps hopping for joy.
    Actor* h = findActor(Hero);
    if (h && h->vy == 0) bounceUp(h);
    buildOrDrawLevel(session.tileSheet);
    updateAndDrawActors();
    animateActors();
    drawStarRing(false);
    runGameCompleteSteps();
}

static void runHeroDiedFrame() {
    buildOrDrawLevel(session.tileSheet);
    drawStatusBar();
    updateAndDrawActors();
    animateActors();
    updateDyingHero();
    runHeroDiedSteps();
}

// The asking screens ---------------------------------------------------------------------
void askScreen(int ask) { session.screenAsked = ask; }

bool screenAsked() { return session.screenAsked != AskNothing; }

// The first picture of a level restarted after a loss, in the frame that
// restarted it: the status bar and the actors at their start.
static void drawRestartedLevel() {
    drawStatusBar();
    updateAndDrawActors();
    animateActors();
}

void actOnScreenAsked() {
    int ask = session.screenAsked;
    session.screenAsked = AskNothing;
    switch (ask) {
    case AskTitle:
        enterTitle();
        break;
    case AskTitleHeld:
        enterTitle();
        session.selectLatch = true;  // the press that asked is no click on a button
        break;
    case AskCredits:
        showCredits();
        break;
    case AskNewGame:
        playSelectedLevel();
        break;
    case AskLevelStart:
        startLevel();
        break;
    case AskLevelAgain:
        startLevel();
        drawRestartedLevel();
        break;
    case AskCelebration:
        startCelebration();
        break;
    case AskWorkshop:
        enterWorkshop();
        break;
    case AskMadeLevel:
        startAskedMadeLevel();
        break;
    default:
        break;
    }
}

// The frame of the screen shown, up to its last signs. False when it ended
// early (a made level or a demo took the frame, Escape): no signs then.
// `before`: the screen when it began; `still`: a rewind's frame (the game
// stands still, shown as it is).
static bool runScreenSteps(InputMask mask, int& before, bool& still) {
    runTapInput(mask);
    if (runMadeLevelInput(mask)) return false;
    if (!runDemoInput(mask)) return false;
    before = session.screenState;
    still = runRewindFrame(mask);
    // Escape from a level screen, before anything of it is drawn.
    int state = session.screenState;
    if (!still && (mask & InputEscape) && state >= LevelIntro && state <= HeroDied) {
        escapeToTitle(state != GameComplete && state != HeroDied);
        return false;
    }
    switch (still ? 0 : state) {
    case Title:
        runTitleFrame(mask);
        break;
    case LevelIntro:
        runLevelIntroFrame();
        break;
    case Playing:
        runPlayingFrame(mask);
        break;
    case Paused:
        runPausedFrame(mask);
        break;
    case LevelWon:
        runLevelWonFrame();
        break;
    case GameComplete:
        runGameCompleteFrame();
        break;
    case HeroDied:
        runHeroDiedFrame();
        break;
    case Credits:
        runCreditsFrame(mask);
        break;
    case Celebration:
        runCelebrationFrame(mask);
        break;
    case Workshop:
        runWorkshopFrame(mask);
        break;
    default:
        break;
    }
    return true;
}

// The screen's frame; the screen it asked for, entered where its frame
// returns (as its own call used to, before the signs); the rewind's ring
// and watch; then the signs over the status bar.
static void runScreenFrame(InputMask mask) {
    int before = 0;
    bool still = false;
    bool signs = runScreenSteps(mask, before, still);
    actOnScreenAsked();
    if (!signs) return;
    afterRewindableFrame(before, still);
    drawDemoSign();
    drawMadeLevelSign();
    drawRewindSigns();
    drawTapSigns();
}

void runFrame() {
    InputMask mask = sampleKeys();
    runMusicSwitch(mask);
    mask &= ~(InputMask)InputMusic;
    mask |= speedSignInput();  // a click on the status bar's speed sign pauses
    runScreenFrame(mask);
    endSpeedFrame(mask);
    drawMusicOffSign();
    updateMusicLevel();
}

// The state a fresh start-up reaches the title with (resetToTitleValues,
// play/start; the program's handles and the demo's own state stay): where
// every recorded way starts, a demo's and a made level's. The title's
// picture is not loaded again (Play replaces it at once, and drawing it
// would flash it), but its menu pointer is spawned as enterTitle spawns it:
// a spawn draws a random number.
void resetToStartUpState() {
    resetToTitleValues();
    session.selectLatch = false;
    clampSelectedLevel();
    session.screenState = Title;
}

// Play: a new game at the level the title shows (the title's Play button
// and a demo ask for it).
void playSelectedLevel() {
    loadLevelPictures();
    session.currentLevel = session.selectedLevel;
    session.selectLatch = false;
    clearActors();
    startNewGame();
}

// A new game at currentLevel (Play, a made level).
void startNewGame() {
    session.panelPending = true;
    panelTransition();
    beginNewGame();
    session.restartCount = 0;
    startLevel();
}

// (Re)starts currentLevel in its intro. The actor list must be empty.
void startLevel() {
    beginLevel();
    // The title starts here next time -- unless the game plays it by itself:
    // a demo reaching a level is not the child reaching it. (A made level is
    // level 0, never remembered.)
    if (session.demoMode == DemoOff) rememberLevelReached(session.currentLevel);
    resetHelpForLevelStart();
    clearRewind();
}
