// marks.cpp -- the eleven mark slots that decide whether the hero is lost,
// and the status bar: level number, time counter and marks.
//
// The slots always read: bad marks, then good marks, then empty slots.
#include "play/play.h"
#include "ground/sprites.h"

// The hero is lost when every slot is bad, or at this many bad marks with
// no good mark left.
static const int kLostAtBadMarks = 7;

void clearMarks() {
    for (int i = 0; i < kMarkSlots; i++) session.marks[i] = 0;
}

static void addOneMark(bool good) {
    int16_t* m = session.marks;
    if (good) {
        // A good mark first turns the rightmost bad mark back.
        for (int i = kMarkSlots - 1; i >= 0; i--)
            if (m[i] == -1) {
                m[i] = 1;
                return;
            }
        for (int i = 0; i < kMarkSlots; i++)
            if (m[i] == 0) {
                m[i] = 1;
                return;
            }
        return;
    }
    // A bad mark takes the leftmost slot that is not bad yet.
    for (int i = 0; i < kMarkSlots; i++)
        if (m[i] != -1) {
            m[i] = -1;
            return;
        }
}

// Called by the hero's touches and by spikes. One rising sign per call,
// whatever the count.
void addMarks(bool good, int count, float x, float y) {
    if (count < 1) return;
    spawnActor(good ? PlusMark : MinusMark, (int)x, (int)y - 16);
    for (int i = 0; i < count; i++) addOneMark(good);
    int bad = 0, goodCount = 0;
    for (int i = 0; i < kMarkSlots; i++) {
        if (session.marks[i] == -1) bad++;
        if (session.marks[i] == 1) goodCount++;
    }
    if (bad == kMarkSlots || (goodCount == 0 && bad >= kLostAtBadMarks)) {
        clearMarks();
        killHero();
    }
}

// Digits advance 16 pixels whatever their width.
void drawStatusNumber(int value, int x, int y) {
    int digits = 1;
    for (int v = value; v >= 10; v /= 10) digits++;
    if (value <= 0) digits = 1;
    int power = 1;
    for (int k = 1; k < digits; k++) power *= 10;
    for (; power >= 1; power /= 10) {
        int d = value > 0 ? (value / power) % 10 : 0;
        drawSprite(session.spriteSheet, kSmallDigitX[d], kSmallDigitY, x, y, kSmallDigitW[d], kSmallDigitH);
        x += 16;
    }
}

void drawStatusBar() {
    const SheetRect& s = kStatusStrip;
    drawSprite(session.spriteSheet, s.x, s.y, 0, session.screenHeight - 24, session.screenWidth, s.h);
    drawStatusNumber(session.currentLevel, 130, session.screenHeight - 23);
    drawStatusNumber((int)session.timeLeft, 270, session.screenHeight - 23);
    for (int i = 0; i < kMarkSlots; i++) {
        if (session.marks[i] == 0) break;
        const SheetRect& icon = session.marks[i] > 0 ? kGoodMarkIcon : kBadMarkIcon;
        drawSprite(session.spriteSheet, icon.x, icon.y, 460 + 30 * i, session.screenHeight - 30, icon.w, icon.h);
    }
}
