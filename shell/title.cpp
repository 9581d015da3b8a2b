// title.cpp -- the title screen: the level a new game starts at, four
// buttons worked with the mouse pointer, or with the keys and a pad through
// the lit button (Play when the title appears); Play and Exit.
#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/music_picture.h"
#include "shell/shell.h"

void clampSelectedLevel() {
    if (session.selectedLevel > kLastLevel) session.selectedLevel = kLastLevel;
}

static void drawFullScreenPicture() {
    drawSprite(session.screenPicture, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
}

// Entered at start-up, by Escape from a level screen and after the game is
// completed. buttonHovered is left as it was: a pointer resting on a button
// does not sound again on return.
void enterTitle() {
    releasePicture(session.screenPicture);
    session.screenPicture = loadKeyedPicture("preszuns.bmp");
    setClearColor(session.window, 0, 0, 0);
    clearWindow(session.window);
    drawFullScreenPicture();
    clearActors();
    spawnActor(MenuPointer, 0, 0);
    session.selectLatch = false;
    session.menuHeld = kInputMenuBits;  // a pad button still held from the level acts only once let go
    session.titleKeysHeld = ~(InputMask)0;  // so does a key
    session.titleLit = ButtonPlay;
    session.titleHandParked = false;
    session.titleMouseX = mouseX();
    session.titleMouseY = mouseY();
    clampSelectedLevel();
    session.screenState = Title;
}

void drawNumber(int value, int x, int y, int spacing) {
    if (value < 0) return;
    int power = 1;
    while (value / power >= 10) power *= 10;
    for (; power >= 1; power /= 10) {
        const SheetRect& g = kBigDigit[(value / power) % 10];
        drawSprite(session.spriteSheet, g.x, g.y, x, y, g.w, g.h);
        x += spacing != 0 ? spacing : g.w;
    }
}

static float clampPointer(float v, float high) {
    if (v < 0) return 0;
    if (v > high) return high;
    return v;
}

// Play: a new game at the level shown. A demo starts its level this way too.
void playSelectedLevel() {
    loadLevelPictures();
    session.currentLevel = session.selectedLevel;
    session.selectLatch = false;
    clearActors();
    startNewGame();
}

// The level number wraps: below 1 is 50, above 50 is 1.
static void stepLevel(int by) {
    int level = session.selectedLevel + by;
    if (level < 1) level = kLastLevel;
    if (level > kLastLevel) level = 1;
    session.selectedLevel = (int16_t)level;
}

static void pressButton(int button) {
    playCue(CueClick, session.sfxVolume);
    switch (button) {
    case ButtonPlay:
        playSelectedLevel();
        break;
    case ButtonExit:
        showCredits();
        break;
    case ButtonPrevious:
        stepLevel(-1);
        break;
    case ButtonNext:
        stepLevel(1);
        break;
    }
}

// ---- the keys and the pad ----------------------------------------------------------------
// One button is lit: Play when the title appears. Up and down move the
// light between the level arrows, Play and Exit (the hover cue sounds);
// left and right step the level from anywhere (the light moves with them
// while it is on the arrows); Return, Space, left Control and the pad's A
// or Start press the lit button; Escape lights Exit, and presses it when it
// is lit already. Whenever the keys act, the hand jumps to the lit button,
// until the mouse moves. A held arrow or level button repeats.
static const float kRepeatDelayMs = 450.0f;
static const float kRepeatEveryMs = 110.0f;
static const InputMask kTitleLeft = InputLeft | InputMenuPrevious;
static const InputMask kTitleRight = InputRight | InputMenuNext;
static const InputMask kTitlePress = InputSelect | InputBomb | InputMenuPlay;
static const InputMask kTitleKeys = kTitleLeft | kTitleRight | InputUp | InputDown | kTitlePress | InputEscape;

static bool isLevelArrow(int button) { return button == ButtonPrevious || button == ButtonNext; }

static void lightButton(int button) {
    if (button == session.titleLit) return;
    session.titleLit = (int8_t)button;
    playCue(kTitleButtons[button].hoverCue, session.sfxVolume);
}

// Up and down: the level arrows above Play, Exit below it.
static void moveLightVertically(int by) {
    static const int kRows[3] = {ButtonNext, ButtonPlay, ButtonExit};
    int row = 1;
    if (isLevelArrow(session.titleLit)) row = 0;
    if (session.titleLit == ButtonExit) row = 2;
    row += by;
    if (row < 0 || row > 2) return;
    lightButton(kRows[row]);
}

// A held key acts at its press, then again after a delay and every so often.
static bool repeats(bool held, bool pressedNow) {
    if (pressedNow) {
        session.titleRepeatMs = kRepeatDelayMs;
        return false;
    }
    if (!held) return false;
    session.titleRepeatMs -= session.frameStep;
    if (session.titleRepeatMs > 0) return false;
    session.titleRepeatMs += kRepeatEveryMs;
    return true;
}

// The keys' (and pad's) frame of the title. `keys`: this frame's mask
// without the mouse. True when the title was left.
static bool runTitleKeys(InputMask keys) {
    InputMask held = keys & kTitleKeys;
    InputMask pressed = held & ~session.titleKeysHeld;
    session.titleKeysHeld = held;
    if (pressed) session.titleHandParked = true;
    bool again = repeats((held & (kTitleLeft | kTitleRight)) ||
                             ((held & kTitlePress) && isLevelArrow(session.titleLit)),
                         (pressed & (kTitleLeft | kTitleRight | kTitlePress)) != 0);
    if (again) pressed |= held & (kTitleLeft | kTitleRight | kTitlePress);

    if (session.titleLit < 0 && (pressed & (InputUp | InputDown | kTitlePress))) {
        lightButton(ButtonPlay);  // the mouse had taken the light away: the keys start at Play
        pressed &= ~(InputMask)(InputUp | InputDown | kTitlePress);
    }
    if (pressed & (kTitleLeft | kTitleRight)) {
        bool left = pressed & kTitleLeft;
        if (isLevelArrow(session.titleLit)) session.titleLit = (int8_t)(left ? ButtonPrevious : ButtonNext);
        playCue(CueClick, session.sfxVolume);
        stepLevel(left ? -1 : 1);
    }
    if (pressed & InputUp) moveLightVertically(-1);
    if (pressed & InputDown) moveLightVertically(1);
    if (pressed & InputEscape) {
        if (session.titleLit != ButtonExit) {
            lightButton(ButtonExit);
        } else {
            pressButton(ButtonExit);
            return true;
        }
    }
    if ((pressed & kTitlePress) && session.titleLit >= 0) {
        int button = session.titleLit;
        pressButton(button);
        return button == ButtonPlay || button == ButtonExit;
    }
    return false;
}

// The pad's Back: Exit at once (each press acts once).
static bool runPadExit(InputMask mask) {
    InputMask pressed = mask & InputMenuExit & ~session.menuHeld;
    session.menuHeld = mask & kInputMenuBits;
    if (!pressed) return false;
    pressButton(ButtonExit);
    return true;
}

// Where the hand stands: on the lit button when the keys moved it there,
// else at the mouse (kept inside the screen). True when the mouse moved or
// was pressed: then the hand follows it again.
static bool placeHand(Actor* pointer) {
    int mx = (int)session.pointerX, my = (int)session.pointerY;
    bool moved = mx != session.titleMouseX || my != session.titleMouseY || isMouseDown();
    if (moved) session.titleHandParked = false;
    session.titleMouseX = mx;
    session.titleMouseY = my;
    if (session.titleHandParked && session.titleLit >= 0) {
        const TitleButton& b = kTitleButtons[session.titleLit];
        pointer->x = (float)((b.left + b.right) / 2 - 8);
        pointer->y = (float)((b.top + b.bottom) / 2 - 8);
        return moved;
    }
    pointer->x = clampPointer(session.pointerX, (float)(session.screenWidth - 38));
    pointer->y = clampPointer(session.pointerY, (float)(session.screenHeight - 45));
    return moved;
}

void runTitleFrame(InputMask keys) {
    Actor* pointer = findActor(MenuPointer);
    if (!pointer) return;
    drawFullScreenPicture();
    drawNumber(session.selectedLevel, session.selectedLevel >= 10 ? 370 : 385, 235, 0);
    InputMask mask = keys | samplePointer();
    bool mouseMoved = placeHand(pointer);

    int hovered = -1;
    for (int i = 0; i < ButtonCount; i++) {
        const TitleButton& b = kTitleButtons[i];
        if (b.left <= pointer->x && pointer->x <= b.right && b.top <= pointer->y && pointer->y <= b.bottom) hovered = i;
    }
    // The mouse moves the light with it (off every button, nothing is lit).
    if (!session.titleHandParked && (mouseMoved || hovered >= 0)) session.titleLit = (int8_t)hovered;
    for (int i = 0; i < ButtonCount; i++) {
        const TitleButton& b = kTitleButtons[i];
        const SheetRect& s = i == hovered || i == session.titleLit ? b.lit : b.normal;
        drawSprite(session.spriteSheet, s.x, s.y, b.left, b.top, s.w, s.h);
    }
    if (hovered >= 0 && !session.buttonHovered) {
        playCue(kTitleButtons[hovered].hoverCue, session.sfxVolume);
        session.buttonHovered = true;
    } else if (hovered < 0) {
        session.buttonHovered = false;
    }
    runMusicPicture(kTitleMusicPlace);
    if (runTitleWorkshopButton(mask, pointer->x, pointer->y)) return;
    animateActors();
    updateAndDrawActors();
    if (runPadExit(mask)) return;
    if (runTitleKeys(keys)) return;

    // The mouse: a click presses the button under the hand; held on a
    // level arrow it repeats.
    if (!isMouseDown()) {
        session.selectLatch = false;
        return;
    }
    if (session.selectLatch) {
        if (isLevelArrow(hovered) && repeats(true, false)) pressButton(hovered);
        return;
    }
    session.selectLatch = true;
    session.titleRepeatMs = kRepeatDelayMs;
    if (hovered >= 0) pressButton(hovered);
}
