// help.cpp -- help that finds a child who is stuck, and the parent's music
// switch.
//
// In the levels with a spoken hint (1-5) the hint speaks again after 15 s
// of play without progress -- no gold bag taken, the hero never more than
// a cell from where he was -- at most three times in one go at the level.
// After the same level has started again three times (the hero caught or
// spiked), the film camera of "show me how" blinks in the status bar, and
// a click or a tap on it starts the demo, as H does.
//
// Nothing here changes the rules of play: it speaks, draws and starts a
// demo (input). Its fields are left out of the state hash.
#include <cmath>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const float kHintAgainMs = 15000.0f;
static const int kHintAgainMost = 3;
static const int kRestartsBeforeCamera = 3;
static const float kProgressPixels = 32.0f;  // a cell

// The camera's place in the status bar, grown a little for a finger.
static const int kCameraSlack = 8;

static void markProgress(const Actor* hero) {
    session.hintIdleMs = 0;
    session.hintAnchorX = hero->x;
    session.hintAnchorY = hero->y;
    session.hintGoldSeen = session.goldLeft;
}

// Called by startLevel once the hero stands on the start cell.
void resetHelpForLevelStart() {
    session.hintRepeats = 0;
    if (const Actor* h = findActor(Hero)) markProgress(h);
}

// Called in every Playing frame (after the hero's rules).
void watchForStuckChild() {
    if (session.currentLevel > kHintLevels || session.demoMode != DemoOff) return;
    const Actor* h = findActor(Hero);
    if (!h) return;
    if (session.goldLeft != session.hintGoldSeen || std::fabs(h->x - session.hintAnchorX) > kProgressPixels ||
        std::fabs(h->y - session.hintAnchorY) > kProgressPixels) {
        markProgress(h);
        return;
    }
    session.hintIdleMs += session.frameStep;
    if (session.hintIdleMs < kHintAgainMs || session.hintRepeats >= kHintAgainMost) return;
    session.hintIdleMs = 0;
    session.hintRepeats++;
    playHint(session.currentLevel);
}

bool cameraOffered() {
    int state = session.screenState;
    bool inLevel = state == LevelIntro || state == Playing || state == Paused || state == HeroDied;
    return inLevel && session.demoMode == DemoOff && session.restartCount >= kRestartsBeforeCamera;
}

// A new click (or tap) on the offered camera. Called by runDemoInput.
bool cameraClicked() {
    bool down = isMouseDown();
    bool pressed = down && !session.helpClickHeld;
    session.helpClickHeld = down;
    if (!pressed || !cameraOffered()) return false;
    const SheetRect& s = kDemoSign;
    int top = session.screenHeight - 24;
    int x = mouseX(), y = mouseY();
    return x >= kDemoSignX - kCameraSlack && x < kDemoSignX + s.w + kCameraSlack && y >= top - kCameraSlack &&
           y < session.screenHeight;
}

// M (or the pad's Start + Back): once per press, in every screen.
void runMusicSwitch(InputMask mask) {
    bool down = mask & InputMusic;
    if (down && !session.musicKeyHeld) switchMusic();
    session.musicKeyHeld = down;
}

// While the music is switched off, a small crossed-out note says so: in the
// status bar, or at the title's top right corner.
void drawMusicOffSign() {
    if (!musicSwitchedOff()) return;
    int state = session.screenState;
    const SheetRect& s = kMusicOffSign;
    if (state == Title) {
        drawSprite(session.spriteSheet, s.x, s.y, session.screenWidth - s.w - 8, 8, s.w, s.h);
        return;
    }
    bool statusBar = state == LevelIntro || state == Playing || state == Paused || state == HeroDied;
    if (statusBar)
        drawSprite(session.spriteSheet, s.x, s.y, kMusicOffSignX, session.screenHeight - 24 + (24 - s.h) / 2, s.w, s.h);
}
