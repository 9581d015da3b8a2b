// start.cpp -- the rules' side of starting: every game field back to its
// start-up value, a new game, a level (re)started, and the per-frame rules
// of the intro and of play. The shell wraps these with what a player sees
// and hears around them (the panel wipe, the star ring, the pause, help);
// the level solver (solve/) calls them alone on its own copy of the game,
// so both play a level by the very same steps.
#include "audio/audio.h"
#include "play/play.h"

static const float kFrameStepMs = 16.66667f;

void setFrameStep() { session.frameStep = kFrameStepMs; }

void setStartupValues() {
    session.screenWidth = 800;
    session.screenHeight = 600;
    session.sfxVolume = 70;
    session.musicVolume = 120;
    session.selectedLevel = 1;
    session.episode = 1;
    resetRandom();
}

void resetGameState() {
    clearActors();
    static_cast<GameState&>(session) = GameState{};
    // The shell's own bookkeeping starts afresh with the game it keeps
    // track of (the program's handles, the demo's state and the shell's
    // controls stay).
    static_cast<TitleState&>(session) = TitleState{};
    static_cast<HelpState&>(session) = HelpState{};
    static_cast<SequenceState&>(session) = SequenceState{};
    setStartupValues();
}

void resetToTitleValues() {
    resetGameState();
    armMusicFade();
    resetMusicSection();
    spawnActor(MenuPointer, 0, 0);
}

void beginNewGame() {
    session.panelPending = true;  // the level's first drawing follows a panel wipe
    clearMarks();
    session.paused = false;
    session.pauseKeyHeld = false;
    session.timeLeft = 0;
}

void beginLevel() {
    session.screenState = LevelIntro;
    // Every per-level field to zero: the gold count, the door, the bomb and
    // the hole, the hero's protection, the build flag.
    static_cast<LevelState&>(session) = LevelState{};
    session.introTimer = kSequenceMs;
    stopLowTimeWarning();
    resetBonusSchedule();
    loadLevelFile(session.currentLevel);  // clears levelBuilt again when it reads a file
    if (session.rulesOnly)
        buildLevel();
    else
        buildOrDrawLevel(session.tileSheet);
    spawnActor(Hero, 0, 0);
    placeHero();
    updateHero(0);
    updateMonsters();
}

// One frame of the time counter, in Playing. Running out of time does
// nothing but stop the counter at 0.
static void tickTimeLeft() {
    if (session.timeLeft == 0) return;
    session.timeLeft -= session.frameStep * 0.001f;
    if (session.timeLeft <= 10 && !session.timeWarningOn) {
        playCue(CueClock, session.sfxVolume / 2);
        session.timeWarningOn = true;
    }
    if (session.timeLeft < 0) {
        session.timeLeft = 0;
        stopLowTimeWarning();
    }
}

// The star ring closes in on the hero's start from the screen centre; it
// reaches him after 2000 ms, when he appears.
void introRules() {
    Actor* h = findActor(Hero);
    if (h && (kSequenceMs - session.introTimer) * 0.0005f > 1 && h->pose != PoseArrive) {
        playCue(CueTeleport, session.sfxVolume);
        h->pose = PoseArrive;
    }
    session.introTimer -= session.frameStep;
    if (session.introTimer < 0) {
        session.introTimer = 0;
        session.screenState = Playing;
    }
}

void playRules(InputMask mask) {
    updateBonusSchedule();
    tickTimeLeft();
    drawStatusBar();
    updateAndDrawActors();
    animateActors();
    updateHero(mask);
    updateBombAndHole(mask);
    updateExplosions();
    updateMonsters();
}
