// demo.cpp -- "show me how", the one player of a recorded way: a level's
// shipped solution (demo/levelNN.replay in the game folder, the same files
// the level checks replay), or a made level's trusted way (the child's win,
// a proof, a code's solution that won) -- played through the one InputMask
// a frame, exactly as the keys would.
//
// H in a level starts the demo of that level (in a made level, its way);
// half a minute on the title without input starts one of a level up to the
// one shown. A demo starts from the very state its recording started from:
// everything of the game back to its start-up values (the program's window,
// pictures, sounds and music kept), then Play pressed at the level (or the
// made level started), as a fresh start of the game does. The player's keys
// only end it (the pause key still pauses); after it the level starts again
// for the player (the made level, in the workshop's player), or the title
// comes back.
#include <cstdio>
#include <set>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const float kTitleIdleMs = 30000.0f;
static const int kBlinkFrames = 45;          // the sign is on, then off, this many frames
static const int kTitleDemoLevelsFirst = 5;  // the title shows at least levels 1-5
// What a recorded solution may press: a demo never pauses, leaves the level or skips it.
static const InputMask kDemoBits = InputDown | InputLeft | InputRight | InputUp | InputBomb;

// The solution being played. Loaded when its demo starts; like the
// pictures, it belongs to the running program rather than to the game state.
static std::vector<InputMask> demoMasks;
// Files already reported as missing or refused: one line each per run.
static std::set<std::string> reportedFiles;

// Play pressed as a recording presses it: Play's button under the pointer,
// which leaves the title's hover latch set through the level. runFrame
// starts the game (playSelectedLevel) where the demo's input step returns.
static void pressPlay() {
    askScreen(AskNewGame);
    session.buttonHovered = true;
}

static uint64_t keysDownNow() {
    uint64_t keys = 0;
    for (int k = 0; k < KeyCodeCount; k++)
        if (isKeyDown(k)) keys |= 1ull << k;
    return keys;
}

static uint64_t keysOf(InputBit bit) {
    uint64_t keys = 0;
    for (int i = 0; i < kInputKeyCount; i++)
        if (kInputKeys[i].bit == bit) keys |= 1ull << kInputKeys[i].key;
    return keys;
}

bool loadDemo(int level, std::vector<InputMask>& masks) {
    masks.clear();
    char name[32];
    std::snprintf(name, sizeof name, "demo\\level%02d.replay", level);
    std::string path = makeGamePath(name);
    Replay r;
    std::string error;
    bool ok = loadReplay(path, r, error);
    if (ok && r.level != level) {
        ok = false;
        error = path + ": a solution of level " + std::to_string(r.level) + ", not " + std::to_string(level);
    }
    if (ok && r.masks.empty()) {
        ok = false;
        error = path + ": no input";
    }
    for (size_t i = 0; ok && i < r.masks.size(); i++)
        if (r.masks[i] & ~kDemoBits) {
            ok = false;
            error = path + ": frame " + std::to_string(i + 1) + " presses more than the moves and the bomb";
        }
    if (!ok) {
        if (reportedFiles.insert(path).second)
            std::fprintf(stderr, "burrowbop: no demo of level %d: %s\n", level, error.c_str());
        return false;
    }
    masks.swap(r.masks);
    return true;
}

// The demo's own input state, taken at its start: the keys and button then
// held (H, a click) are not new presses. `held`: the player's mask now.
static void watchInputFromNow(InputMask held) {
    session.demoInputHeld = held;
    session.demoKeysHeld = keysDownNow();
    session.demoMouseHeld = isMouseDown();
    session.demoPointerX = mouseX();
    session.demoPointerY = mouseY();
}

// Plays `way` (taken) from a fresh start: of `level` (DemoInLevel,
// DemoOnTitle), or of the made level being played (DemoInMadeLevel).
static void startShowing(std::vector<InputMask>& way, int mode, int level) {
    demoMasks.swap(way);
    int16_t returnLevel = mode == DemoOnTitle ? session.selectedLevel : (int16_t)session.currentLevel;
    InputMask held = session.inputMask;
    stopHints();
    if (mode == DemoInMadeLevel) {
        session.demoMode = mode;
        askMadeLevelAgain();  // its own fresh start, the one its way was recorded from
    } else {
        resetToStartUpState();
        session.selectedLevel = (int16_t)level;
        startMusic();
        session.demoMode = mode;  // before Play: a demo's level start is not the child's (startLevel)
        pressPlay();
    }
    session.demoFrame = 0;
    session.demoReturnLevel = returnLevel;
    session.demoBlinkFrame = 0;
    session.demoEndLatch = 0;
    session.titleIdleTime = 0;
    watchInputFromNow(held);
}

bool startDemo(int level, int mode) {
    std::vector<InputMask> masks;
    if (!loadDemo(level, masks)) return false;
    startShowing(masks, mode, level);
    return true;
}

void showMadeLevelWay(const std::vector<InputMask>& way) {
    std::vector<InputMask> masks = way;
    startShowing(masks, DemoInMadeLevel, 0);
}

// Whatever ended the demo, the game goes on from a fresh start: the
// level for the player (from its intro, as Play gives it) or the title.
// Escape or H still held from the press that ended it are ignored until
// let go.
void endDemo() {
    int mode = session.demoMode;
    int16_t level = session.demoReturnLevel;
    InputMask held = session.inputMask;
    demoMasks.clear();
    stopHints();
    session.demoMode = DemoOff;
    session.demoFrame = 0;
    session.demoReturnLevel = 0;
    session.demoBlinkFrame = 0;
    session.demoEndLatch = 0;
    session.titleIdleTime = 0;
    if (mode == DemoOnTitle) {
        resetGameState();  // enterTitle spawns the menu pointer
        armMusicFade();
        resetMusicSection();
        session.selectedLevel = level;
        startMusic();
        askScreen(AskTitleHeld);  // a click that ended it is not a press of a button
    } else if (mode == DemoInMadeLevel) {
        askMadeLevelAgain();
        session.demoEndLatch = held & (InputEscape | InputDemo);
    } else {
        resetToStartUpState();
        session.selectedLevel = level;
        startMusic();
        pressPlay();
        session.demoEndLatch = held & (InputEscape | InputDemo);
    }
    watchInputFromNow(held);
}

// The next title demo: levels 1 .. the one shown (at least 5) in turn,
// skipping those without a usable solution.
static bool startTitleDemo() {
    int last = session.selectedLevel > kTitleDemoLevelsFirst ? session.selectedLevel : kTitleDemoLevelsFirst;
    if (last > kLastLevel) last = kLastLevel;
    for (int tries = 0; tries < last; tries++) {
        int level = session.titleDemoTurn % last + 1;
        session.titleDemoTurn++;
        if (startDemo(level, DemoOnTitle)) return true;
    }
    return false;
}

// On the title: counts the time without a key, a click or a pointer
// movement. True when it ran out and a demo started.
static bool watchTitleIdle(InputMask mask) {
    int x = mouseX(), y = mouseY();
    bool input = mask != 0 || keysDownNow() != 0 || isMouseDown() || x != session.demoPointerX ||
                 y != session.demoPointerY;
    session.demoPointerX = x;
    session.demoPointerY = y;
    if (input) {
        session.titleIdleTime = 0;
        return false;
    }
    session.titleIdleTime += session.frameStep;
    if (session.titleIdleTime < kTitleIdleMs) return false;
    session.titleIdleTime = 0;
    return startTitleDemo();
}

// What a title frame changes while nothing happens: the idle time, and
// the pointer's age (its actor ages like any other).
static void stillTitleFrame() {
    session.titleIdleTime += session.frameStep;
    if (Actor* pointer = findActor(MenuPointer)) pointer->age += session.frameStep;
}

int stillTitleFrames() {
    if (session.screenState != Title || session.demoMode != DemoOff) return 0;
    if (session.inputMask != 0 || session.titleKeysHeld != 0 || keysDownNow() != 0 || isMouseDown() ||
        isPadDown(PadAnyButton) || isPadDown(PadLeft) || isPadDown(PadRight) || isPadDown(PadUp) || isPadDown(PadDown))
        return 0;
    if (mouseX() != session.demoPointerX || mouseY() != session.demoPointerY) return 0;
    // The music's level follows a spoken hint frame by frame.
    if (session.musicDuckDb != 0) return 0;
    for (int level = 1; level <= kHintLevels; level++)
        if (cuePlaying(CueHintBase + level)) return 0;
    // The frames before the one in which the demo starts (watchTitleIdle).
    int frames = 0;
    float idle = session.titleIdleTime;
    while (idle + session.frameStep < kTitleIdleMs) {
        idle += session.frameStep;
        frames++;
    }
    return frames;
}

void passStillTitleFrames(int frames) {
    for (int i = 0; i < frames; i++) stillTitleFrame();
}

// Pressing pause during a demo takes effect before the frame's rules run,
// so no frame of the solution is played half paused.
static void pauseBeforeTheFrame() { updatePause(InputPause); }

// A frame while a demo plays: the player's input can only end it or pause
// it; otherwise `mask` becomes the solution's next one. False when the
// demo ended here.
static bool playDemoFrame(InputMask& mask) {
    InputMask player = mask;
    uint64_t keys = keysDownNow();
    bool mouse = isMouseDown();
    int x = mouseX(), y = mouseY();
    // Every key the platform knows, and every bit of the mask (a button of
    // another input device sets one).
    uint64_t pressed = keys & ~session.demoKeysHeld;
    InputMask newBits = player & ~session.demoInputHeld;
    bool clicked = mouse && !session.demoMouseHeld;
    bool moved = session.demoMode == DemoOnTitle && (x != session.demoPointerX || y != session.demoPointerY);
    session.demoKeysHeld = keys;
    session.demoInputHeld = player;
    session.demoMouseHeld = mouse;
    session.demoPointerX = x;
    session.demoPointerY = y;
    // The music switch works during a demo without ending it.
    pressed &= ~keysOf(InputMusic);
    newBits &= ~(InputMask)InputMusic;
    bool pauses = session.demoMode != DemoOnTitle;
    if (pauses) {
        pressed &= ~keysOf(InputPause);
        newBits &= ~(InputMask)InputPause;
    }
    session.demoBlinkFrame++;

    int state = session.screenState;
    bool wonScreen = state == LevelWon || state == GameComplete;
    bool solutionOver = session.demoFrame >= (int)demoMasks.size() && !wonScreen;
    // The won screens end with the wipe to the next level or the title: the
    // demo ends instead, on the frame that would start it. A made level
    // lost has no restart of its own: its demo ends there.
    bool wonScreenOver = wonScreen && session.endTimer - session.frameStep < 0;
    bool madeLevelLost = session.demoMode == DemoInMadeLevel && (state == HeroDied || state == GameComplete);
    if (pressed || newBits || clicked || moved || solutionOver || wonScreenOver || madeLevelLost) {
        endDemo();
        return false;
    }

    InputMask pause = pauses ? (player & InputPause) : 0;
    if (state == Playing && pause && !session.pauseKeyHeld) {
        pauseBeforeTheFrame();
        state = session.screenState;
    }
    if (state == Paused) {
        mask = pause;  // the solution waits
        return true;
    }
    mask = pause;
    if (session.demoFrame < (int)demoMasks.size()) mask |= demoMasks[session.demoFrame++];
    return true;
}

bool runDemoInput(InputMask& mask) {
    int state = session.screenState;
    if (session.demoMode != DemoOff) {
        if (state == Title || state == Credits || state == Quit || state == Workshop) session.demoMode = DemoOff;
        else return playDemoFrame(mask);
    }
    session.demoEndLatch &= mask;
    mask &= ~session.demoEndLatch;
    bool inLevel = state == LevelIntro || state == Playing || state == Paused || state == HeroDied;
    if (inLevel && cameraClicked()) {
        if (startDemo(session.currentLevel, DemoInLevel)) return false;
    }
    if (inLevel && (mask & InputDemo)) {
        if (startDemo(session.currentLevel, DemoInLevel)) return false;
        session.demoEndLatch |= InputDemo;  // no demo of this level: once per press is enough to know
    }
    if (state == Title) {
        if (watchTitleIdle(mask)) return false;
    } else {
        session.titleIdleTime = 0;
    }
    return true;
}

// After the frame's screen, in the level screens that show the status bar:
// while a demo plays, and while the camera is offered to a stuck child.
void drawDemoSign() {
    if (cameraOffered()) session.demoBlinkFrame++;
    else if (session.demoMode == DemoOff) return;
    int state = session.screenState;
    if (state != LevelIntro && state != Playing && state != Paused && state != HeroDied) return;
    if ((session.demoBlinkFrame / kBlinkFrames) % 2 != 0) return;
    const SheetRect& s = kDemoSign;
    drawSprite(session.spriteSheet, s.x, s.y, kDemoSignX, session.screenHeight - 24 + (24 - s.h) / 2, s.w, s.h);
}
