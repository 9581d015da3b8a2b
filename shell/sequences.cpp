// sequences.cpp -- the timed moments between play: the panel wipe, the star
// rings of the intro and the exit, the pause, and the ends of the level-won,
// game-complete and hero-lost screens.
#include <cmath>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/music_picture.h"
#include "shell/shell.h"

static const int kPanelStep = 8;  // pixels a frame

// The panel grows from the left edge over 100 frames, then one full frame,
// all inside one runFrame: no input is read and the close button waits.
// It grows over what the screen showed last: the level, redrawn each frame
// after a won level or the last level, or else the picture left in the
// frame (the title). So its frames are flipped without a clear, and the
// full panel also stays for the main loop's flip that ends this frame.
void panelTransition() {
    if (!session.panelPending) return;
    session.panelPending = false;
    // Started before anything of this frame was drawn (H, a demo's end),
    // the panel still grows over the last picture, never over black.
    keepLastFrame(session.window);
    paceWipe();  // at 60 frames a second whatever the speed (shell/speed)
    Picture* panel = loadKeyedPicture("panel.bmp");
    int w = 0;
    while (w < session.screenWidth) {
        setFrameStep();
        if (session.screenState == LevelWon || session.screenState == GameComplete)
            fadeMusicStep(session.frameStep * kMusicFadePerMs);
        w += kPanelStep;
        if (w > session.screenWidth) w = session.screenWidth;
        if (session.screenState == LevelWon || session.screenState == GameComplete)
            buildOrDrawLevel(session.tileSheet);
        drawSprite(panel, 0, 0, 0, 0, w, session.screenHeight);
        updateAndDrawActors();
        animateActors();
        flipBackBuffer(session.window, false, true);
    }
    drawSprite(panel, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
    updateAndDrawActors();
    animateActors();
    flipBackBuffer(session.window, false, true);
    releasePicture(panel);
}

static void drawRing(float cx, float cy, float r, float a0) {
    const SheetRect& s = kStarSprite;
    for (float angle = a0; angle < a0 + 6.28f; angle += 0.45f)
        drawSprite(session.spriteSheet, s.x, s.y, (int)(cx + std::sin(angle) * r), (int)(cy + std::cos(angle) * r), s.w,
                   s.h);
}

// intro: a ring of stars closes in on the hero from the screen centre and
// the hero appears (teleport cue) after 2000 ms. exit: the ring opens out
// from the hero, after holding at its smallest; while it holds, the cue
// sounds again each time it has ended.
void drawStarRing(bool intro) {
    Actor* h = findActor(Hero);
    if (!h) return;
    if (intro) {
        float t = session.introTimer;
        float p = (kSequenceMs - t) * 0.0005f;
        float r = t * 0.1f;
        if (r < 30) r = 30;
        float a0 = t * 0.0015f;
        if (p > 1) p = 1;  // the hero arrives (introRules, play/start)
        drawRing(p * h->x + (1 - p) * 400, p * h->y + (1 - p) * 300, r, a0);
        return;
    }
    float r = (kSequenceMs - session.endTimer) * 0.1f;
    float a0 = session.endTimer * 0.0015f;
    if (r < 30) {
        if (!cuePlaying(CueTeleport)) playCue(CueTeleport, session.sfxVolume);
        r = 30;
    }
    drawRing(h->x, h->y, r, a0);
}

// True when the pause sign is under the pointer.
static bool pointerOnPauseSign() {
    const SheetRect& s = kPauseSign;
    int left = (session.screenWidth - s.w) / 2, top = (session.screenHeight - s.h) / 2;
    int x = mouseX(), y = mouseY();
    return left <= x && x < left + s.w && top <= y && y < top + s.h;
}

// Besides P, a paused game is left by a new press of Return, Space or left
// Control, or a click (a tap) on the pause sign. Returns the ways held now;
// `resumeHeld` keeps the last frame's, so holding one never resumes.
static const InputMask kResumeKeys = InputSelect | InputBomb;
static const InputMask kResumeClick = 0x80000000u;  // bit of resumeHeld only: the mouse button

static bool resumePressed(InputMask mask) {
    InputMask held = mask & kResumeKeys;
    if (isMouseDown()) held |= kResumeClick;
    InputMask pressed = held & ~session.resumeHeld;
    session.resumeHeld = held;
    if (!session.paused) return false;
    return (pressed & kResumeKeys) || ((pressed & kResumeClick) && pointerOnPauseSign());
}

// Called in Playing and Paused. P toggles once per press.
void updatePause(InputMask mask) {
    if (session.screenState != Playing && session.screenState != Paused) return;
    bool resume = resumePressed(mask);
    if (mask & InputPause) {
        if (!session.pauseKeyHeld) {
            playCue(CueClick, session.sfxVolume);
            session.pauseKeyHeld = true;
            session.paused = !session.paused;
            if (!session.paused) {
                session.screenState = Playing;
                return;
            }
            session.screenState = Paused;
        }
    } else {
        session.pauseKeyHeld = false;
        if (resume) {
            // Space that resumed, still held, drops no bomb: ignored until let go.
            session.demoEndLatch |= mask & kResumeKeys;
            playCue(CueClick, session.sfxVolume);
            session.paused = false;
            session.screenState = Playing;
            return;
        }
    }
    if (session.paused) {
        const SheetRect& s = kPauseSign;
        drawSprite(session.spriteSheet, s.x, s.y, (session.screenWidth - s.w) / 2, (session.screenHeight - s.h) / 2,
                   s.w, s.h);
        runPauseSpeeds(mask);  // the speeds in a row under the sign (shell/speed)
        runMusicPicture(kPauseMusicPlace);
    }
}

void runIntroSteps() {
    drawStarRing(true);
    introRules();
}

// The hero vanishes for the last second of the level-won and
// game-complete screens.
static void hideHeroForLastSecond() {
    if (session.endTimer < 1000) removeActor(findActor(Hero));
}

// The end of the level-won and game-complete screens: count endTimer
// down and hide the hero for the last second. True when it ran out.
static bool endSequenceOver() {
    session.endTimer -= session.frameStep;
    hideHeroForLastSecond();
    if (session.endTimer >= 0) return false;
    session.endTimer = 0;
    return true;
}

// A won level wipes the panel over the screen (the music fading) on its
// way to the next one.
void runLevelWonSteps() {
    if (!endSequenceOver()) return;
    session.panelPending = true;
    panelTransition();
    session.panelPending = true;  // the next level's first drawing looks at it
    clearMarks();
    clearActors();
    session.restartCount = 0;
    session.currentLevel += 1;
    // The new level's hint starts twice, on purpose: here, in the frame the
    // panel wipe ends, and again from its beginning on the next frame, when
    // the level's first drawing plays it (showFreshBackground in
    // play/level.cpp) as it does after a new game from the title, where
    // this line does not run. Keep both: the won frame is where the hint is
    // heard to start (a test checks it), and the drawing is the only start
    // after the title.
    playHint(session.currentLevel);
    session.selectedLevel += 1;
    armMusicFade();
    nextMusicSection();
    startMusic();
    askScreen(AskLevelStart);
}

// After the last level: from the star ring straight to the celebration,
// with no panel between (it would say "here we go" to a game that is
// over); the music fades out under the fanfare.
void runGameCompleteSteps() {
    if (!endSequenceOver()) return;
    clearActors();
    askScreen(AskCelebration);
}

// The same level again, without the panel, the hint or a change of music.
void runHeroDiedSteps() {
    session.deathTimer -= session.frameStep;
    if (session.deathTimer >= 0) return;
    session.deathTimer = 0;
    clearActors();
    session.restartCount++;
    askScreen(AskLevelAgain);  // and its first picture in this frame
}
