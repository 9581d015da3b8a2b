// title.cpp -- the title screen: the level a new game starts at, four
// buttons worked with the mouse pointer (or Return), Play and Exit; a pad
// steps the level with left and right, plays with A or Start, exits with Back.
#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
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
    setClearColor(session.window, 0, 0, 0, 1);
    setWorldView(session.window, 0, 0, 0, 1, true);
    drawFullScreenPicture();
    clearActors();
    spawnActor(MenuPointer, 0, 0);
    session.selectLatch = false;
    session.menuHeld = kInputMenuBits;  // a pad button still held from the level acts only once let go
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
        if (session.selectedLevel > 1) session.selectedLevel -= 1;
        break;
    case ButtonNext:
        session.selectedLevel += 1;
        clampSelectedLevel();
        break;
    }
}

// The pad's menu presses (each acts once per press). True when the title
// was left.
static bool runPadMenu(InputMask mask) {
    InputMask pressed = mask & kInputMenuBits & ~session.menuHeld;
    session.menuHeld = mask & kInputMenuBits;
    if (pressed & InputMenuPrevious) pressButton(ButtonPrevious);
    if (pressed & InputMenuNext) pressButton(ButtonNext);
    if (pressed & InputMenuPlay) {
        pressButton(ButtonPlay);
        return true;
    }
    if (pressed & InputMenuExit) {
        pressButton(ButtonExit);
        return true;
    }
    return false;
}

void runTitleFrame(InputMask keys) {
    Actor* pointer = findActor(MenuPointer);
    if (!pointer) return;
    drawFullScreenPicture();
    drawNumber(session.selectedLevel, session.selectedLevel >= 10 ? 370 : 385, 235, 0);
    InputMask mask = keys | samplePointer();
    pointer->x = clampPointer(session.pointerX, (float)(session.screenWidth - 38));
    pointer->y = clampPointer(session.pointerY, (float)(session.screenHeight - 45));

    int hovered = -1;
    for (int i = 0; i < ButtonCount; i++) {
        const TitleButton& b = kTitleButtons[i];
        bool under = b.left <= pointer->x && pointer->x <= b.right && b.top <= pointer->y && pointer->y <= b.bottom;
        if (under) hovered = i;
        const SheetRect& s = under ? b.lit : b.normal;
        drawSprite(session.spriteSheet, s.x, s.y, b.left, b.top, s.w, s.h);
    }
    if (hovered >= 0 && !session.buttonHovered) {
        playCue(kTitleButtons[hovered].hoverCue, session.sfxVolume);
        session.buttonHovered = true;
    } else if (hovered < 0) {
        session.buttonHovered = false;
    }
    if (runTitleWorkshopButton(mask, pointer->x, pointer->y)) return;
    animateActors();
    updateAndDrawActors();
    if (runPadMenu(mask)) return;

    if (!(mask & InputSelect)) {
        session.selectLatch = false;
        return;
    }
    if (session.selectLatch) return;
    session.selectLatch = true;
    if (hovered >= 0) pressButton(hovered);
}
