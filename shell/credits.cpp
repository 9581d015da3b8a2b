// credits.cpp -- the credits picture after Exit on the title. It ends on
// Escape, on a click, or on Return (or any pad button) pressed after it was
// released once.
#include "ground/sprite_layout.h"
#include "platform/platform.h"
#include "shell/shell.h"

void showCredits() {
    releasePicture(session.screenPicture);
    session.screenPicture = loadKeyedPicture("credit.bmp");
    session.selectLatch = false;
    session.screenState = Credits;
}

// Here selectLatch means: Return and the left button have both been up at
// least once since the credits appeared.
void runCreditsFrame(InputMask mask) {
    bool mouse = isMouseDown();
    if (!(mask & (InputSelect | InputMenuPlay)) && !mouse) {
        session.selectLatch = true;
    } else if (session.selectLatch || mouse) {
        session.screenState = Quit;
        return;
    }
    if ((mask & InputEscape) || mouse) {
        session.screenState = Quit;
        return;
    }
    drawSprite(session.screenPicture, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
    const SheetRect& p = kCreditsPointer;
    drawSprite(session.spriteSheet, p.x, p.y, mouseX(), mouseY(), p.w, p.h);
}
