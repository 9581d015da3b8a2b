// states.cpp -- the screen state machine: one frame of the current screen,
// starting a game and (re)starting a level, and the time counter.
//
// runFrame is called once per pass of the main loop and is the only caller
// of the per-frame work of the terrain, actors and audio. While a demo
// plays, the frame's mask is the recorded solution's (shell/demo). Escape
// is tested before anything of a level screen is drawn. A state change made
// during a frame does not cut that frame short.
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
    enterTitle();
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

static void runScreenFrame(InputMask mask) {
    runTapInput(mask);
    if (runMadeLevelInput(mask)) return;
    if (!runDemoInput(mask)) return;
    int before = session.screenState;
    bool still = runRewindFrame(mask);  // rewinding: the game stands still, shown as it is
    bool escape = mask & InputEscape;
    switch (still ? 0 : session.screenState) {
    case Title:
        runTitleFrame(mask);
        break;
    case LevelIntro:
        if (escape) return escapeToTitle(true);
        runLevelIntroFrame();
        break;
    case Playing:
        if (escape) return escapeToTitle(true);
        runPlayingFrame(mask);
        break;
    case Paused:
        if (escape) return escapeToTitle(true);
        runPausedFrame(mask);
        break;
    case LevelWon:
        if (escape) return escapeToTitle(true);
        runLevelWonFrame();
        break;
    case GameComplete:
        if (escape) return escapeToTitle(false);
        runGameCompleteFrame();
        break;
    case HeroDied:
        if (escape) return escapeToTitle(false);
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

// Called by the title's Play button with currentLevel chosen.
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
