// workshop_play.cpp -- playing a made level (Try it, --play, a code pasted
// on the title) with the game's own rules, from a fresh start: the frames
// played kept as the slot's solution when the child wins, the way back to
// the workshop or the title, H handing its trusted way to "show me how"
// (shell/demo), and the "not proven yet" sign.
#include <cstring>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"

// ---- playing a made level ------------------------------------------------------------------
void startMadeLevel(const MadeLevel& level, bool fromWorkshop, bool proven) {
    int16_t shown = session.selectedLevel;
    stopHints();
    resetToStartUpState();  // the fresh state a replay of this level starts from
    session.selectedLevel = shown;
    startMusic();
    workshop.playing = true;
    workshop.playFromWorkshop = fromWorkshop;
    workshop.playProven = proven;
    workshop.winKept = false;
    workshop.playMasks.clear();
    workshop.playedLevel = level;
    workshop.showSolution.clear();  // the caller gives the trusted way, if any
    loadLevelPictures();
    session.currentLevel = 0;  // a made level: no file, no hint, nothing remembered
    session.selectLatch = false;
    clearActors();
    std::memcpy(session.grid, level.cells, sizeof session.grid);
    startNewGame();
    session.buttonHovered = true;  // as Play pressed on the title leaves it
}

// The made level a screen asked for (askMadeLevel), started by runFrame.
static struct {
    MadeLevel level;
    bool fromWorkshop = false;
    bool proven = false;
    std::vector<InputMask> way;  // its trusted way, or none
} asked;

static void askMadeLevel(const MadeLevel& level, bool fromWorkshop, bool proven, const std::vector<InputMask>& way) {
    asked.level = level;
    asked.fromWorkshop = fromWorkshop;
    asked.proven = proven;
    asked.way = way;
    askScreen(AskMadeLevel);
}

void startAskedMadeLevel() {
    startMadeLevel(asked.level, asked.fromWorkshop, asked.proven);
    workshop.showSolution.swap(asked.way);
    asked.way.clear();
}

void askMadeLevelAgain() {
    askMadeLevel(workshop.playedLevel, workshop.playFromWorkshop, workshop.playProven, workshop.showSolution);
}

void tryLevel() {
    WorkshopSlot& s = currentSlot();
    if (!checkMadeLevel(s.level).playable()) {
        playCue(CueSpikes, session.sfxVolume);
        return;
    }
    playCue(CueClick, session.sfxVolume);
    cancelProof();
    bool proven = slotProven(s);
    askMadeLevel(s.level, true, proven, proven ? s.solution : std::vector<InputMask>());
}

void askCodeLevel(const MadeLevel& level, const std::vector<InputMask>& solution) {
    bool proven = !solution.empty() && solutionWins(level, 0, solution);
    if (!solution.empty() && !proven)
        complain("the level's solution does not win it: the level plays as not proven yet");
    askMadeLevel(level, false, proven, proven ? solution : std::vector<InputMask>());
}

void playCodeLevel(const MadeLevel& level, const std::vector<InputMask>& solution) {
    askCodeLevel(level, solution);
    actOnScreenAsked();
}

// The child won: the input from the intro on is the slot's solution.
static void keepWin() {
    workshop.winKept = true;
    if (!workshop.playFromWorkshop) return;
    WorkshopSlot& s = currentSlot();
    if (!sameLevel(s.level, workshop.playedLevel)) return;
    s.solutionKind = SolutionWonByYou;
    s.solvedLevel = workshop.playedLevel;
    s.solution = workshop.playMasks;
    saveSolution(workshop.slot);
}

static void leaveMadeLevel() {
    workshop.playing = false;
    stopHints();
    stopLowTimeWarning();
    clearActors();
    resetMusicSection();
    startMusic();
    askScreen(workshop.playFromWorkshop ? AskWorkshop : AskTitle);
}

bool runMadeLevelInput(InputMask& mask) {
    if (!workshop.playing) return false;
    if (session.screenState == Title || session.screenState == Workshop || session.screenState == Credits) {
        workshop.playing = false;  // left some other way
        return false;
    }
    if (session.demoMode == DemoInMadeLevel) return false;  // its way plays (shell/demo)
    // Escape or H that ended a demo of its way, still held, act once let go.
    InputMask fresh = mask & ~session.demoEndLatch;
    if ((fresh & InputDemo) && !workshop.showSolution.empty()) {
        showMadeLevelWay(workshop.showSolution);
        return true;
    }
    // A made level has no other demo, and no next level to skip to: a skip
    // would otherwise count as a win.
    mask &= ~(InputMask)(InputDemo | InputKeyB | InputKeyS);
    if (session.screenState == LevelWon && !workshop.winKept) keepWin();
    bool wonEnds = session.screenState == LevelWon && session.endTimer - session.frameStep < 0;
    bool lostEnds = session.screenState == HeroDied && session.deathTimer - session.frameStep < 0;
    if ((fresh & InputEscape) || wonEnds || lostEnds || session.screenState == GameComplete) {
        leaveMadeLevel();
        return true;
    }
    // Paused frames change nothing a replay needs: they are left out, and
    // so is the pause key.
    if (session.screenState != Paused && !workshop.winKept && workshop.playMasks.size() < (size_t)kSolutionMaxFrames)
        workshop.playMasks.push_back(mask & kSolutionBits);
    return false;
}

// For the rewind (shell/rewind): the frames of the child's play recorded so
// far, and that record cut back to the frames that reach the moment the
// game went back to, so that a win after a rewind keeps a true solution.
// "Show me how" is not the child's play: it has no rewind.
size_t madeLevelFramesRecorded() { return workshop.playing ? workshop.playMasks.size() : 0; }
void cutMadeLevelRecord(size_t frames) {
    if (workshop.playing && frames < workshop.playMasks.size()) workshop.playMasks.resize(frames);
}
bool madeLevelShowing() { return workshop.playing && session.demoMode == DemoInMadeLevel; }

void drawMadeLevelSign() {
    if (!workshop.playing || workshop.playProven) return;
    const SheetRect& s = kWorkshopIcons[IconNotProven];
    drawSprite(session.spriteSheet, s.x, s.y, 410, session.screenHeight - 24, s.w, s.h);
}
