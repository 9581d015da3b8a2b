// music_picture.cpp -- the music switch as a picture (see music_picture.h).
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/music_picture.h"
#include "shell/shell.h"

static const int kSlack = 6;  // pixels around the place that count, for a finger
static bool pressHeld = false;  // the button (finger) was down at the last call

void runMusicPicture(const MusicPicturePlace& place) {
    const SheetRect& s = musicSwitchedOff() ? kMusicPictureOff : kMusicPictureOn;
    int x = (place.left + place.right - s.w) / 2, y = (place.top + place.bottom - s.h) / 2;
    drawSprite(session.spriteSheet, s.x, s.y, x, y, s.w, s.h);
    bool down = isMouseDown();
    bool pressed = down && !pressHeld;
    pressHeld = down;
    if (!pressed) return;
    int mx = mouseX(), my = mouseY();
    if (mx >= place.left - kSlack && mx < place.right + kSlack && my >= place.top - kSlack && my < place.bottom + kSlack)
        switchMusic();
}
