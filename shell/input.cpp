// input.cpp -- the keyboard and the gamepads read into one InputMask per
// frame, and the pointer on the title screen. Readers that want one action
// per press keep their own latch.
#include "platform/platform.h"
#include "shell/shell.h"

const InputKeyBinding kInputKeys[] = {
    {InputDown, KeyDown},       {InputLeft, KeyLeft},     {InputRight, KeyRight},
    {InputUp, KeyUp},           {InputEscape, KeyEscape}, {InputSelect, KeyReturn},
    {InputKeyB, KeyA + 1},      {InputKeyS, KeyA + 18},   {InputBomb, KeySpace},
    {InputBomb, KeyLControl},   {InputPause, KeyA + 15},  {InputDemo, KeyA + 7},
    {InputMusic, KeyA + 12},
};
const int kInputKeyCount = sizeof kInputKeys / sizeof kInputKeys[0];

// A pad sets the keys' bits in play (d-pad or stick: the arrows, A and X:
// bomb, Start: pause, B and Back: Escape, Y: show me how) and the menu bits
// on the title and the credits (up and down move the lit button there).
// Start and Back held together are the music switch, and nothing else.
struct InputPadBinding {
    InputBit bit;
    int control;
};
static const InputPadBinding kPlayPad[] = {
    {InputLeft, PadLeft}, {InputRight, PadRight}, {InputUp, PadUp},      {InputDown, PadDown},     {InputBomb, PadA},
    {InputBomb, PadX},    {InputPause, PadStart}, {InputEscape, PadB}, {InputEscape, PadBack},
    {InputDemo, PadY},
};
static const InputPadBinding kTitlePad[] = {
    {InputMenuPrevious, PadLeft}, {InputMenuNext, PadRight}, {InputMenuPlay, PadA},
    {InputMenuPlay, PadStart},    {InputMenuExit, PadBack},   {InputUp, PadUp},
    {InputDown, PadDown},
};

static InputMask samplePads() {
    InputMask mask = 0;
    if (isPadDown(PadStart) && isPadDown(PadBack) && session.screenState != Credits) return InputMusic;
    if (session.screenState == Credits) return isPadDown(PadAnyButton) ? (InputMask)InputMenuPlay : 0;
    if (session.screenState == Title) {
        for (const InputPadBinding& p : kTitlePad)
            if (isPadDown(p.control)) mask |= p.bit;
        return mask;
    }
    for (const InputPadBinding& p : kPlayPad)
        if (isPadDown(p.control)) mask |= p.bit;
    return mask;
}

// ---- controls the rules never see (ShellControls) ----
// The rewind: Backspace, a pad's left shoulder (in play; the workshop keeps
// it for the piece before), or the button (a finger) down on the rewind
// picture's place in the status bar, with some slack for a finger. Only the
// level screens have it.
static bool pointerOnRewindPlace() {
    int top = session.screenHeight - 24;
    int x = mouseX(), y = mouseY();
    return x >= kRewindSignX - kRewindSlack && x < kRewindSignX + kRewindSign.w + kRewindSlack &&
           y >= top - kRewindSlack && y < session.screenHeight;
}

static void sampleShellControls() {
    ShellControls& c = session;
    c.rewindWasHeld = c.rewindHeld;
    int state = session.screenState;
    bool inLevel = state == LevelIntro || state == Playing || state == Paused || state == LevelWon ||
                   state == HeroDied || state == GameComplete;
    bool keys = inLevel && (isKeyDown(KeyBackspace) || isPadDown(PadLeftShoulder));
    // A hold begun by the pointer stays the pointer's while the button is down.
    bool pointer = inLevel && isMouseDown() && (c.rewindByPointer || (!c.rewindWasHeld && pointerOnRewindPlace()));
    c.rewindHeld = keys || pointer;
    c.rewindByPointer = pointer && !keys;
}

// Called first in every frame. The mask depends only on the keys and pads
// held now (and on the screen, for the pads).
InputMask sampleKeys() {
    sampleShellControls();
    if (session.screenState == Workshop) return session.inputMask = sampleWorkshopKeys();
    InputMask mask = samplePads();
    if (session.screenState == Title) mask |= sampleTitleWorkshopKeys();
    for (const InputKeyBinding& k : kInputKeys)
        if (isKeyDown(k.key)) mask |= k.bit;
    session.inputMask = mask;
    return mask;
}

// Title screen only: the pointer, and the left button as Select.
InputMask samplePointer() {
    session.pointerX = (float)mouseX();
    session.pointerY = (float)mouseY();
    if (isMouseDown())
        session.inputMask |= InputSelect;
    else
        session.inputMask &= ~(InputMask)InputSelect;
    return session.inputMask;
}
