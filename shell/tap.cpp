// tap.cpp -- tap to go (see tap.h): the tap planner. A new press of the
// pointer on the field while a level plays picks a destination; the search
// (solve/tap_search) looks for a way there in slices, a budget of frames of
// its copy per game frame, and the way is then played one mask a frame.
//
// The way starts with a few frames without keys, the time the search may
// take: a first try with none (most ways are found within the frame of the
// tap), then more, each try started afresh from the game's state then. After
// every frame the hero must stand where the copy had him; when he does not
// (a monster came another way), the way is searched again from there.
#include <cmath>

#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/tap.h"
#include "solve/tap_search.h"

// Frames of the copy the search plays per game frame: a few milliseconds.
static const long kBudgetFrames = 2500;
// The frames without keys a way may start with, try after try.
static const int kLeads[] = {0, 12, 45, 150};
static const int kLeadCount = sizeof kLeads / sizeof kLeads[0];
static const int kMostReplans = 4;       // searches again after the game went another way
static const int kCrossFrames = 60;      // the cross shows for a second
static const int kPointerFrames = 90;    // the hand shows this long after the mouse moved
static const InputMask kMoveBits = InputLeft | InputRight | InputUp | InputDown | InputBomb;

static struct {
    bool pointerHeld;    // the button (finger) was down at the last frame
    TapSearch search;
    bool active;         // a target: searched or followed
    int target;          // the destination cell
    bool bombAfter;
    int leadTry;         // index in kLeads
    int replans;
    int frame;           // frames of the way played since the search started
    int crossCell = -1;
    int crossFrames;
    bool tapWaiting;     // a tap during the level's intro, for its first frame of play
    int waitingX, waitingY;
    bool pointerSeen;    // the mouse's place is known
    int pointerX, pointerY;
    int pointerFrames;   // the hand shows at the mouse while above 0
} tap;

void cancelTap() {
    tap.search.cancel();
    tap.active = false;
}

bool tapIdle() { return !tap.active; }

static void startSearch() {
    tap.frame = 0;
    tap.search.start(tap.target, kLeads[tap.leadTry], tap.bombAfter);
}

static void showCross(int cell) {
    tap.crossCell = cell;
    tap.crossFrames = kCrossFrames;
}

static bool diggable(int cell) {
    if (cell < 0 || cell >= kGridCells) return false;
    int t = tileIndex(session.grid[cell]);
    return isSolidTile(t) && !isIndestructibleTile(t);
}

// A press at game pixel (x, y) on the field.
static void tapAt(int x, int y) {
    const Actor* h = findActor(Hero);
    if (!h) return;
    int cell = (y / kCellSize) * kGridColumns + x / kCellSize;
    int heroCell = cellOfBody(h->x, h->y);
    bool onHero = x >= (int)h->x && x < (int)h->x + kCellSize && y >= (int)h->y && y < (int)h->y + kCellSize;
    int column = cell % kGridColumns, heroColumn = heroCell % kGridColumns;
    bool besideFeet = cell / kGridColumns == heroCell / kGridColumns + 1 && std::abs(column - heroColumn) <= 1 &&
                      diggable(cell);
    int destination;
    if (onHero) {
        destination = heroCell;
    } else if (besideFeet) {
        destination = cell - kGridColumns;
    } else {
        destination = tapDestination(cell);
    }
    cancelTap();
    if (destination < 0) return showCross(cell);
    tap.active = true;
    tap.target = destination;
    tap.bombAfter = onHero || besideFeet;
    tap.leadTry = 0;
    tap.replans = 0;
    tap.crossCell = -1;
    tap.crossFrames = 0;
    startSearch();
    // A cell of the tap, for the cross if it comes to nothing.
    tap.crossCell = cell;
}

// The search's slice of this frame; false when the target was dropped.
static bool searchOn() {
    TapSearchStatus s = tap.search.step(kBudgetFrames);
    if (s == TapSearchRunning && tap.frame >= tap.search.leadFrames()) {
        // Not found before the hero had to move: again, with more time ahead.
        if (++tap.leadTry >= kLeadCount) s = TapSearchNoWay;
        else {
            startSearch();
            s = tap.search.step(kBudgetFrames);
        }
    }
    if (s == TapSearchNoWay) {
        int cell = tap.crossCell;
        cancelTap();
        showCross(cell);
        return false;
    }
    return true;
}

// The hero is where the copy had him after the last frame played.
static bool onTheWay() {
    if (tap.frame == 0) return true;
    const Actor* h = findActor(Hero);
    const TapSearch::Spot& s = tap.search.spots()[tap.frame - 1];
    return h && h->x == s.x && h->y == s.y;
}

// The system's cursor is hidden in the game: in a level, a hand shows
// where the mouse is for a moment after it moved (or a finger tapped).
static void watchPointer(bool inLevel) {
    int x = mouseX(), y = mouseY();
    bool moved = tap.pointerSeen && (x != tap.pointerX || y != tap.pointerY);
    tap.pointerSeen = true;
    tap.pointerX = x;
    tap.pointerY = y;
    if (!inLevel) tap.pointerFrames = 0;
    else if (moved) tap.pointerFrames = kPointerFrames;
}

void runTapInput(InputMask& mask) {
    bool down = isMouseDown();
    bool pressed = down && !tap.pointerHeld;
    tap.pointerHeld = down;
    if (tap.crossFrames > 0) tap.crossFrames--;
    int state = session.screenState;
    watchPointer(session.demoMode == DemoOff && (state == Playing || state == Paused));
    bool onField = mouseY() >= 0 && mouseY() < kGridRows * kCellSize && mouseX() >= 0 &&
                   mouseX() < kGridColumns * kCellSize;
    if (session.demoMode == DemoOff && state == LevelIntro && pressed && onField) {
        tap.tapWaiting = true;  // the child need not wait for the intro to end
        tap.waitingX = mouseX();
        tap.waitingY = mouseY();
    }
    if (session.demoMode != DemoOff || (state != Playing && state != Paused)) {
        if (tap.active) cancelTap();
        tap.crossFrames = 0;
        if (state != LevelIntro) tap.tapWaiting = false;
        return;
    }
    if (state == Paused) return;  // the way waits, and a press there is the pause sign's
    if (mask & kMoveBits) {
        cancelTap();  // the player's own keys
        tap.tapWaiting = false;
        return;
    }
    if (pressed && onField) {
        tap.tapWaiting = false;
        tapAt(mouseX(), mouseY());
    } else if (tap.tapWaiting) {
        tap.tapWaiting = false;
        tapAt(tap.waitingX, tap.waitingY);
    }
    if (!tap.active) return;
    if (tap.search.status() == TapSearchNoWay || tap.search.status() == TapSearchIdle) {  // out of reach at once
        int cell = tap.crossCell;
        cancelTap();
        return showCross(cell);
    }
    if (tap.search.status() == TapSearchRunning && !searchOn()) return;
    if (tap.search.status() == TapSearchFound && !onTheWay()) {
        if (++tap.replans > kMostReplans) return cancelTap();
        tap.leadTry = 0;
        startSearch();
        if (!searchOn()) return;
    }
    InputMask next = 0;
    if (tap.search.status() == TapSearchFound) {
        const std::vector<InputMask>& way = tap.search.masks();
        if (tap.frame >= (int)way.size()) return cancelTap();  // there
        next = way[tap.frame];
    }
    tap.frame++;
    mask = (mask & ~kMoveBits) | next;
}

void drawTapSigns() {
    int state = session.screenState;
    if (state != Playing && state != Paused) return;
    if (tap.pointerFrames > 0) {
        tap.pointerFrames--;
        const SheetRect& p = kCreditsPointer;
        drawSprite(session.spriteSheet, p.x, p.y, tap.pointerX, tap.pointerY, p.w, p.h);
    }
    if (tap.crossFrames <= 0 || tap.crossCell < 0) return;
    const SheetRect& s = kTapCross;
    int x = (tap.crossCell % kGridColumns) * kCellSize + (kCellSize - s.w) / 2;
    int y = (tap.crossCell / kGridColumns) * kCellSize + (kCellSize - s.h) / 2;
    drawSprite(session.spriteSheet, s.x, s.y, x, y, s.w, s.h);
}
