// credits.cpp -- the credits picture after Exit on the title (and after the
// celebration of the last level). They end on a new press of any key, mouse
// button or pad button, once every one of them has been let go: the press
// that chose Exit, still held, never ends them.
#include "ground/sprite_layout.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

void showCredits() {
    releasePicture(session.screenPicture);
    session.screenPicture = loadKeyedPicture("credit.bmp");
    session.selectLatch = false;
    session.screenState = Credits;
}

bool anyInputHeld(InputMask mask) {
    if (mask || isMouseDown() || isPadDown(PadAnyButton)) return true;
    for (int k = 0; k < KeyCodeCount; k++)
        if (isKeyDown(k)) return true;
    return false;
}

// Here selectLatch means: every key and button has been up at least once
// since the credits appeared.
void runCreditsFrame(InputMask mask) {
    if (!anyInputHeld(mask)) {
        session.selectLatch = true;
    } else if (session.selectLatch) {
        if (session.creditsToTitle) {
            session.creditsToTitle = false;
            resetMusicSection();
            armMusicFade();
            startMusic();
            askScreen(AskTitleHeld);  // the press that ended the credits is no click on a button
            return;
        }
        session.screenState = Quit;
        return;
    }
    drawSprite(session.screenPicture, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
    const SheetRect& p = kCreditsPointer;
    drawSprite(session.spriteSheet, p.x, p.y, mouseX(), mouseY(), p.w, p.h);
}
