// speed.cpp -- the gentle speeds and the bomb's aim: help for small hands
// that changes nothing the rules decide.
//
// Three speeds, shown as animals: the snail (50 %), the tortoise (75 %) and
// the hare (100 %, the game as it always was). A speed slows the pace of the
// frames, never the rules: every frame still advances the game by its fixed
// step, and only the window waits longer between frames (30, 45 or 60 a
// second), so a replay, a demo, a proof or a share code plays the same
// frames to the same state at every speed. The music plays on the sound
// device's own clock and keeps its tempo. The level's screens (its intro,
// play, the won and lost sequences) go at the speed chosen; the menus (the
// title, the pause sign, the workshop, the credits) and the panel wipe
// always at 60 frames a second, so choosing never feels slow and no one
// waits longer for the next level.
//
// Chosen on the title (a column of the three right of the level panel; the
// keys reach it below Exit) and on the pause sign (a row under it; left and
// right step it), with the mouse, a tap, the keys or a pad; remembered with
// the level reached; shown small in the status bar while it is not the hare
// (a click or a tap there pauses, so the row is one touch away).
//
// The bomb's aim: while the hero can drop a bomb, a faint outline marks the
// cell a bomb dropped now would dig (play/bomb_aim.cpp works it out by the
// bomb's own rules). Shown in levels 1-10, in made levels and at the gentle
// speeds. Drawing only.
#include <algorithm>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const int kSpeedPercent[kSpeedCount] = {50, 75, 100};
static const int kFullSpeed = kSpeedCount - 1;
static const int kAimLastLevel = 10;

static int chosenSpeed = kFullSpeed;  // index into kSpeedPercent
static int pacedFramesPerSecond = 0;  // asked of the window last
static InputMask pauseKeysHeld = 0;   // Left / Right at the last pause frame
static bool pauseMouseHeld = false;

static int speedIndex(int percent) {
    for (int i = 0; i < kSpeedCount; i++)
        if (kSpeedPercent[i] == percent) return i;
    return -1;
}

bool isGameSpeed(int percent) { return speedIndex(percent) >= 0; }

int gameSpeed() { return kSpeedPercent[chosenSpeed]; }

void setGameSpeed(int percent) {
    int i = speedIndex(percent);
    if (i >= 0) chosenSpeed = i;
}

// A child's choice: heard, kept for the next run.
static void chooseSpeed(int index) {
    playCue(CueClick, session.sfxVolume);
    chosenSpeed = index;
    rememberSpeed(kSpeedPercent[index]);
}

// ---- the pace -------------------------------------------------------------------------------
static bool isLevelScreen(int state) {
    return state == LevelIntro || state == Playing || state == LevelWon || state == GameComplete ||
           state == HeroDied;
}

int framesPerSecondNow() {
    return isLevelScreen(session.screenState) ? 60 * kSpeedPercent[chosenSpeed] / 100 : 60;
}

void startSpeedPacing(int percent) {
    setGameSpeed(percent);
    pacedFramesPerSecond = 60;
    setMaxFrameRate(session.window, 60);
}

static void paceAt(int fps) {
    if (fps == pacedFramesPerSecond) return;
    pacedFramesPerSecond = fps;
    setMaxFrameRate(session.window, fps);
}

// Asked only on a change: the window starts its deadlines afresh then.
void paceThisFrame() { paceAt(framesPerSecondNow()); }

// The panel wipe is not play: it always takes its 1.7 s.
void paceWipe() { paceAt(60); }

// ---- pictures -------------------------------------------------------------------------------
// A cell holding one picture (48 x 48) in its middle; the ring round it
// when it is the speed chosen.
struct SpeedCell {
    int left, top, w, h;
};

static void drawSpeedCell(const SpeedCell& c, int index) {
    const SheetRect& p = kSpeedPictures[index];
    int px = c.left + (c.w - p.w) / 2, py = c.top + (c.h - p.h) / 2;
    drawSprite(session.spriteSheet, p.x, p.y, px, py, p.w, p.h);
    if (index != chosenSpeed) return;
    int rx = px - (kSpeedRingSize - p.w) / 2, ry = py - (kSpeedRingSize - p.h) / 2;
    const int far = kSpeedRingSize - kSpeedRingWidth;
    struct Strip {
        const SheetRect& s;
        int dx, dy;
    } strips[] = {{kSpeedRingTop, 0, 0}, {kSpeedRingBottom, 0, far}, {kSpeedRingLeft, 0, kSpeedRingWidth},
                  {kSpeedRingRight, far, kSpeedRingWidth}};
    for (const Strip& t : strips) drawSprite(session.spriteSheet, t.s.x, t.s.y, rx + t.dx, ry + t.dy, t.s.w, t.s.h);
}

static int cellUnder(const SpeedCell* cells, int x, int y, int slack) {
    for (int i = 0; i < kSpeedCount; i++) {
        const SpeedCell& c = cells[i];
        if (x >= c.left - slack && x < c.left + c.w + slack && y >= c.top - slack && y < c.top + c.h + slack) return i;
    }
    return -1;
}

// ---- the title: a column right of the level panel, the snail on top -----------------------
static const SpeedCell kTitleCells[kSpeedCount] = {{550, 205, 60, 60}, {550, 270, 60, 60}, {550, 335, 60, 60}};

// `hovered`: the picture under the mouse's hand, or -1; entering one
// sounds like entering a button.
void drawTitleSpeeds(int hovered) {
    static int lastHovered = -1;
    if (hovered >= 0 && hovered != lastHovered) playCue(CueRolloverBase + hovered, session.sfxVolume);
    lastHovered = hovered;
    for (int i = 0; i < kSpeedCount; i++) drawSpeedCell(kTitleCells[i], i);
}

// The pictures' cells touch (5 pixels apart): no slack between them, a
// little around the column.
int titleSpeedUnder(float x, float y) { return cellUnder(kTitleCells, (int)x, (int)y, 2); }

// The hand points at the picture's right edge, so the animal stays in sight.
void titleSpeedHandPlace(float& x, float& y) {
    const SpeedCell& c = kTitleCells[chosenSpeed];
    x = (float)(c.left + c.w - 14);
    y = (float)(c.top + c.h / 2 - 6);
}

// Pressed with the hand on a picture: that speed. Pressed by the keys (the
// light on the column): the next one, round and round.
void pressTitleSpeed(int under) { chooseSpeed(under >= 0 ? under : (chosenSpeed + 1) % kSpeedCount); }

// ---- the pause sign: a row under it, the snail on the left -----------------------------------
static const SpeedCell kPauseCells[kSpeedCount] = {{330, 350, 60, 55}, {400, 350, 60, 55}, {470, 350, 60, 55}};

// Called while paused, after the sign is drawn. Left and right (keys, the
// pad) step the speed, a click or a tap on a picture chooses it.
void runPauseSpeeds(InputMask mask) {
    for (int i = 0; i < kSpeedCount; i++) drawSpeedCell(kPauseCells[i], i);
    InputMask held = mask & (InputLeft | InputRight);
    InputMask pressed = held & ~pauseKeysHeld;
    pauseKeysHeld = held;
    if ((pressed & InputLeft) && chosenSpeed > 0) chooseSpeed(chosenSpeed - 1);
    if ((pressed & InputRight) && chosenSpeed < kFullSpeed) chooseSpeed(chosenSpeed + 1);
    bool down = isMouseDown();
    bool click = down && !pauseMouseHeld;
    pauseMouseHeld = down;
    if (!click) return;
    int under = cellUnder(kPauseCells, mouseX(), mouseY(), 4);
    if (under >= 0 && under != chosenSpeed) chooseSpeed(under);
}


// ---- the status bar ------------------------------------------------------------------------------
static const int kSpeedSignX = 338;  // in the bar's place for it, x 336-368
static const int kSpeedSignSlack = 6;

static bool speedSignShown() {
    int state = session.screenState;
    bool statusBar = state == LevelIntro || state == Playing || state == Paused || state == HeroDied;
    return statusBar && chosenSpeed != kFullSpeed;
}

static void drawSpeedSign() {
    if (!speedSignShown()) return;
    const SheetRect& s = kSpeedIcons[chosenSpeed];
    drawSprite(session.spriteSheet, s.x, s.y, kSpeedSignX, session.screenHeight - 24 + (24 - s.h) / 2, s.w, s.h);
}

// While the mouse is down on the sign in play or pause: the Pause control,
// so a click or a tap there pauses (or resumes) as P does.
InputMask speedSignInput() {
    int state = session.screenState;
    if ((state != Playing && state != Paused) || !speedSignShown() || !isMouseDown()) return 0;
    const SheetRect& s = kSpeedIcons[chosenSpeed];
    int x = mouseX(), y = mouseY(), top = session.screenHeight - 24;
    // The slack stops short of the film camera's place, slack and all (help.cpp).
    bool on = x >= kSpeedSignX - kSpeedSignSlack && x < std::min(kSpeedSignX + s.w + kSpeedSignSlack, kDemoSignX - 8) &&
              y >= top - kSpeedSignSlack && y < session.screenHeight;
    return on ? (InputMask)InputPause : 0;
}

// ---- the bomb's aim ----------------------------------------------------------------------------
bool bombAimShown() { return session.currentLevel <= kAimLastLevel || chosenSpeed != kFullSpeed; }

static void drawBombAim() {
    if (session.screenState != Playing || !bombAimShown()) return;
    int cell = bombDigCell();
    if (cell < 0) return;
    const SheetRect& s = kBombAimMark;
    drawSprite(session.spriteSheet, s.x, s.y, 32 * (cell % kGridColumns), 32 * (cell / kGridColumns), s.w, s.h);
}

// ---- every frame ---------------------------------------------------------------------------------
// After the screen's frame: the status bar's sign and the bomb's aim, and
// outside the pause what is held now, so that a key or a click held when
// the pause begins acts on the row only once let go.
void endSpeedFrame(InputMask mask) {
    drawBombAim();
    drawSpeedSign();
    if (session.screenState == Paused) return;
    pauseKeysHeld = mask & (InputLeft | InputRight);
    pauseMouseHeld = isMouseDown();
}
