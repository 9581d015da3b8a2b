// title.cpp -- the title screen: the level a new game starts at, four
// buttons worked with the mouse pointer, or with the keys and a pad through
// the lit button (Play when the title appears); Play and Exit; the
// workshop's button, and a share code pasted to play it.
#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/profiles.h"
#include "shell/music_picture.h"
#include "shell/shell.h"
#include "shell/workshop.h"

// titleMouseX before the pointer's position has been reported at all (the
// window has seen no mouse event yet): its first position is then where
// the pointer rests, not a movement that takes the light off Play.
static const int kMouseNotYetSeen = -1000000;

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
    session.titleMouseX = mousePositionKnown() ? mouseX() : kMouseNotYetSeen;
    session.titleMouseY = mouseY();
    enterTitleFaces();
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

// The level shown between the arrows: its digits' ink (every big digit is
// 26 pixels of ink inside its wider sheet rectangle) side by side with the
// same gap between any two, the whole centred between the arrows. The
// rectangles' own widths would leave "4 9" far apart and push the 9 under
// the right arrow.
static const int kDigitInkX[10] = {2, 32, 64, 94, 126, 155, 188, 5, 41, 85};  // sheet x of each digit's ink
static const int kDigitInkW = 26;
static const int kDigitGap = 4;
static const int kTitleNumberY = 235;

static void drawTitleNumber(int value) {
    if (value < 0) return;
    int digits[3], n = 0;
    do {
        digits[n++] = value % 10;
        value /= 10;
    } while (value > 0 && n < 3);
    int width = n * kDigitInkW + (n - 1) * kDigitGap;
    int middle = (kTitleButtons[ButtonPrevious].right + 1 + kTitleButtons[ButtonNext].left) / 2;
    int x = middle - width / 2;
    for (int i = n - 1; i >= 0; i--) {
        const SheetRect& g = kBigDigit[digits[i]];
        drawSprite(session.spriteSheet, kDigitInkX[digits[i]], g.y, x, kTitleNumberY, kDigitInkW, g.h);
        x += kDigitInkW + kDigitGap;
    }
}

static float clampPointer(float v, float high) {
    if (v < 0) return 0;
    if (v > high) return high;
    return v;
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
        askScreen(AskNewGame);
        break;
    case ButtonExit:
        askScreen(AskCredits);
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
// while it is on the arrows); below Exit the light goes to the speeds,
// where a press picks the next speed; Return, Space, left Control and the
// pad's A or Start press the lit button; Escape lights Exit, and presses
// it when it is lit already. Whenever the keys act, the hand jumps to the
// lit button, until the mouse moves. A held arrow or level button repeats.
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
    int cue = button == kTitleLitSpeed ? kTitleButtons[ButtonNext].hoverCue : kTitleButtons[button].hoverCue;
    playCue(cue, session.sfxVolume);
}

// Up and down: the level arrows above Play, Exit below it, and below Exit
// the speeds (shell/speed), where a press picks the next one.
static void moveLightVertically(int by) {
    static const int kRows[4] = {ButtonNext, ButtonPlay, ButtonExit, kTitleLitSpeed};
    int row = 1;
    if (isLevelArrow(session.titleLit)) row = 0;
    if (session.titleLit == ButtonExit) row = 2;
    if (session.titleLit == kTitleLitSpeed) row = 3;
    row += by;
    if (row < 0 || row > 3) return;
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

// What the keys did in a frame: the mouse does not act besides them (Return
// and a click in one frame are one press), nor keep a repeat clock of its
// own while a key holds one.
enum KeysOutcome { KeysIdle, KeysBusy, KeysLeftTitle };

// The keys' (and pad's) frame of the title. `keys`: this frame's mask
// without the mouse.
static KeysOutcome runTitleKeys(InputMask keys) {
    InputMask held = keys & kTitleKeys;
    InputMask pressed = held & ~session.titleKeysHeld;
    session.titleKeysHeld = held;
    if (pressed) session.titleHandParked = true;
    bool again = repeats((held & (kTitleLeft | kTitleRight)) ||
                             ((held & kTitlePress) && isLevelArrow(session.titleLit)),
                         (pressed & (kTitleLeft | kTitleRight | kTitlePress)) != 0);
    if (again) pressed |= held & (kTitleLeft | kTitleRight | kTitlePress);

    // The mouse had taken the light away: up and down start again at Play,
    // and a press presses Play (a key always presses something).
    if (session.titleLit < 0 && (pressed & (InputUp | InputDown))) {
        lightButton(ButtonPlay);
        pressed &= ~(InputMask)(InputUp | InputDown);
    }
    if (session.titleLit < 0 && (pressed & kTitlePress)) session.titleLit = ButtonPlay;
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
            return KeysLeftTitle;
        }
    }
    if ((pressed & kTitlePress) && session.titleLit == kTitleLitSpeed) {
        pressTitleSpeed(session.titleHandParked ? -1 : titleSpeedUnder(session.pointerX, session.pointerY));
        return KeysBusy;
    }
    if ((pressed & kTitlePress) && session.titleLit >= 0) {
        int button = session.titleLit;
        pressButton(button);
        if (button == ButtonPlay || button == ButtonExit) return KeysLeftTitle;
    }
    bool stepping = held & (kTitleLeft | kTitleRight | kTitlePress);
    return stepping || (pressed & (kTitleLeft | kTitleRight | kTitlePress)) ? KeysBusy : KeysIdle;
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
    bool known = mousePositionKnown();
    if (session.titleMouseX == kMouseNotYetSeen && known) {
        session.titleMouseX = mx;
        session.titleMouseY = my;
    }
    bool moved = (known && (mx != session.titleMouseX || my != session.titleMouseY)) || isMouseDown();
    if (!known) mx = kMouseNotYetSeen;
    if (moved) session.titleHandParked = false;
    session.titleMouseX = mx;
    session.titleMouseY = my;
    if (session.titleHandParked && session.titleLit == kTitleLitSpeed) {
        titleSpeedHandPlace(pointer->x, pointer->y);
        return moved;
    }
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

// ---- the workshop's button and a pasted code ----------------------------------------------
// W or a pad's Y opens the workshop, as a click on its hammer does; Ctrl+V
// plays the share code on the clipboard (a refused one shows the refused
// paste beside the button a while).
InputMask sampleTitleWorkshopKeys() {
    InputMask mask = sampleClipboardKeys() & InputPaste;
    if (isKeyDown(KeyA + 22) || isPadDown(PadY)) mask |= InputWorkshop;  // W
    return mask;
}

static void drawSheetRect(const SheetRect& r, int x, int y) { drawSprite(session.spriteSheet, r.x, r.y, x, y, r.w, r.h); }

static InputMask titleHeld = ~(InputMask)0;

// Called by runTitleFrame before the actors are drawn; true when the title
// asked for another screen.
static bool runTitleWorkshopButton(InputMask mask, float px, float py) {
    const SheetRect& at = kWorkshopButtonPlace;
    bool under = px >= at.x && px < at.x + at.w && py >= at.y && py < at.y + at.h;
    drawSheetRect(under ? kWorkshopButtonLit : kWorkshopButton, at.x, at.y);
    InputMask pressed = mask & ~titleHeld & (InputWorkshop | InputPaste);
    titleHeld = mask;
    bool click = under && (mask & InputSelect) && !session.selectLatch;
    if (click) session.selectLatch = true;
    if (click || (pressed & InputWorkshop)) {
        playCue(CueClick, session.sfxVolume);
        titleHeld = ~(InputMask)0;
        askScreen(AskWorkshop);
        return true;
    }
    if (pressed & InputPaste) {
        MadeLevel level;
        std::vector<InputMask> solution;
        if (!pastedShareCode(level, solution)) return false;  // refused, or pasted when it comes
        titleHeld = ~(InputMask)0;
        askCodeLevel(level, solution);
        return true;
    }
    if (workshop.refusalMs > 0) {
        workshop.refusalMs -= session.frameStep;
        drawSheetRect(kWorkshopIcons[IconPaste], at.x - 40, at.y + 12);
        drawSheetRect(kBadMarkIcon, at.x - 20, at.y + 9);
    }
    return false;
}

void runTitleFrame(InputMask keys) {
    Actor* pointer = findActor(MenuPointer);
    if (!pointer) return;
    drawFullScreenPicture();
    drawTitleNumber(session.selectedLevel);
    InputMask mask = keys | samplePointer();
    bool mouseMoved = placeHand(pointer);
    runTitleFaces(pointer);  // the children's faces above the panel

    int hovered = -1;
    for (int i = 0; i < ButtonCount; i++) {
        const TitleButton& b = kTitleButtons[i];
        if (b.left <= pointer->x && pointer->x <= b.right && b.top <= pointer->y && pointer->y <= b.bottom) hovered = i;
    }
    int speedHovered = hovered < 0 ? titleSpeedUnder(pointer->x, pointer->y) : -1;
    // The mouse moves the light with it (off every button, nothing is lit).
    if (!session.titleHandParked && (mouseMoved || hovered >= 0 || speedHovered >= 0))
        session.titleLit = (int8_t)(speedHovered >= 0 ? kTitleLitSpeed : hovered);
    drawTitleSpeeds(session.titleHandParked ? -1 : speedHovered);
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
    KeysOutcome byKeys = KeysIdle;
    if (runTitleFacesKeys(keys))
        session.titleKeysHeld = keys & kTitleKeys;  // the row had the keys
    else if ((byKeys = runTitleKeys(keys)) == KeysLeftTitle)
        return;

    // The mouse: a click presses the button under the hand; held on a
    // level arrow it repeats. While a key presses or steps, a click
    // counts as the same press.
    if (!isMouseDown()) {
        session.selectLatch = false;
        return;
    }
    if (byKeys == KeysBusy) {
        session.selectLatch = true;
        return;
    }
    if (session.selectLatch) {
        if (isLevelArrow(hovered) && repeats(true, false)) pressButton(hovered);
        return;
    }
    session.selectLatch = true;
    session.titleRepeatMs = kRepeatDelayMs;
    if (hovered >= 0) pressButton(hovered);
    if (speedHovered >= 0) pressTitleSpeed(speedHovered);
}
