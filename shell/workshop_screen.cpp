// workshop_screen.cpp -- the workshop screen: the 25 x 18 grid drawn with the
// game's tiles and sprites, the strip of tool pictures under it (home, the
// piece, the eraser, undo, redo, try it, the slots, copy, paste; then the
// four checks and the badge), the palette and slot panels, and the input:
// the pointer (click and drag; a touch on the page is the pointer), and
// the keys or a pad moving a cell cursor that also walks the strip and the
// panels. Everything arrives in the frame's InputMask and the pointer.
#include <cstring>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"

static const int kStripTop = kGridRows * kCellSize;  // 576
static const int kStripButtonW = 50;
static const int kChecksX = 560;
// The palette: the eraser then every piece, 10 a row.
static const int kPaletteItems = kLevelPieceCount + 1;
static const int kPaletteColumns = 10, kPaletteCell = 56, kPaletteX = 120, kPaletteY = 180;
// The slots: 5 a row of small pictures (4 pixels a cell), then a row with
// the previous/next level buttons, the level number and "start from it".
static const int kSlotColumns = 5, kSlotCellW = 124, kSlotCellH = 96, kSlotsX = 90, kSlotsY = 40;
static const int kSlotItems = kWorkshopSlots + 3;  // + previous, next, start from level
static const int kLevelRowY = kSlotsY + 4 * kSlotCellH + 8;
static const InputMask kArrowBits = InputLeft | InputRight | InputUp | InputDown;

// ---- input --------------------------------------------------------------------------------
struct KeyBit {
    int key;
    InputMask bit;
};
static const KeyBit kWorkshopKeys[] = {
    {KeyLeft, InputLeft},          {KeyRight, InputRight},       {KeyUp, InputUp},
    {KeyDown, InputDown},          {KeySpace, InputBomb},        {KeyReturn, InputBomb},
    {KeyEscape, InputEscape},      {KeyBackspace, InputWorkErase}, {KeyA + 23, InputWorkErase},  // X
    {KeyA + 25, InputWorkUndo},    {KeyA + 24, InputWorkRedo},   {KeyA + 13, InputWorkPiece},   // Z, Y, N
    {KeyA + 19, InputWorkTry},     {KeyA + 1, InputWorkPieceBack}, {KeyA + 15, InputWorkProve},  // T, B, P
};
struct PadBit {
    int control;
    InputMask bit;
};
static const PadBit kWorkshopPad[] = {
    {PadLeft, InputLeft}, {PadRight, InputRight},   {PadUp, InputUp},         {PadDown, InputDown},
    {PadA, InputBomb},    {PadX, InputWorkErase},   {PadY, InputWorkPiece},   {PadStart, InputWorkTry},
    {PadB, InputEscape},  {PadBack, InputEscape},
    {PadLeftShoulder, InputWorkPieceBack}, {PadRightShoulder, InputWorkPiece},
};

InputMask sampleWorkshopKeys() {
    InputMask mask = sampleClipboardKeys();
    for (const KeyBit& k : kWorkshopKeys)
        if (isKeyDown(k.key)) mask |= k.bit;
    for (const PadBit& p : kWorkshopPad)
        if (isPadDown(p.control)) mask |= p.bit;
    return mask;
}

// ---- drawing ------------------------------------------------------------------------------
static void drawRect(const SheetRect& r, int x, int y) { drawSprite(session.spriteSheet, r.x, r.y, x, y, r.w, r.h); }

// A piece's picture, its top-left at (x, y), at most `h` pixels tall.
static void drawPiece(int code, int x, int y, int h = 32) {
    if (code == CodeInvisibleWall) {
        drawSprite(session.spriteSheet, kInvisibleWallMark.x, kInvisibleWallMark.y, x, y, 32, h);
        return;
    }
    if (code == CodeEmpty) {
        const SheetRect& e = kWorkshopIcons[IconEraser];
        drawRect(e, x + 4, y + (h - 24) / 2);
        return;
    }
    const SpawnRule* rule = spawnRuleOf(code);
    if (rule) {
        const ActorKindInfo& a = kActorKinds[rule->kind];
        int pose = rule->kind == Hero ? PoseStand : 0;
        drawSprite(session.spriteSheet, a.x0, a.y0 + pose * a.h, x + (32 - a.w) / 2, y, a.w, h < a.h ? h : a.h);
        return;
    }
    if (isDrawnCode(code)) {
        SheetRect r = tileRect(tileIndex(code));
        drawSprite(session.tileSheet, r.x, r.y, x, y, r.w, h);
    }
}

static int miniColourOf(int code) {
    switch (code) {
    case CodeEmpty: return MiniEmpty;
    case CodeHeroStart: return MiniHero;
    case CodeExitDoor: return MiniDoor;
    case CodeGoldBag: return MiniGold;
    case CodeSlowMonster: case CodeFastMonster: return MiniMonster;
    case 66: case 111: return MiniSteel;
    default: break;
    }
    int t = tileIndex(code);
    if (tileInSet(kLadderTiles, t)) return MiniLadder;
    if (tileInSet(kRopeTiles, t)) return MiniRope;
    if (tileInSet(kSpikeTiles, t)) return MiniSpikes;
    if (tileInSet(kSolidTiles, t)) return MiniGround;
    return MiniOther;
}

static void drawMini(int colour, int x, int y, int w, int h) {
    for (int dy = 0; dy < h; dy += kMiniSize)
        for (int dx = 0; dx < w; dx += kMiniSize)
            drawSprite(session.spriteSheet, kMiniX + colour * kMiniSize, kMiniY, x + dx, y + dy, kMiniSize, kMiniSize);
}

static void drawLevelPicture(const MadeLevel& l, int x, int y) {
    for (int i = 0; i < kGridCells; i++)
        drawSprite(session.spriteSheet, kMiniX + miniColourOf(l.cells[i]) * kMiniSize, kMiniY,
                   x + (i % kGridColumns) * kMiniSize, y + (i / kGridColumns) * kMiniSize, kMiniSize, kMiniSize);
}

// A panel's backing: the plain panel square, tiled (clipped at the edges).
static void drawPanel(int x, int y, int w, int h) {
    const SheetRect& p = kWorkshopPanel;
    for (int dy = 0; dy < h; dy += p.h)
        for (int dx = 0; dx < w; dx += p.w)
            drawSprite(session.spriteSheet, p.x, p.y, x + dx, y + dy, w - dx < p.w ? w - dx : p.w,
                       h - dy < p.h ? h - dy : p.h);
}

// Prove it stands apart, at the right between the checks and the badge.
static const int kProveX = 726;
static int stripButtonX(int b) { return b == StripProve ? kProveX : 4 + b * kStripButtonW; }

static int stripButtonAt(int px) {
    if (px >= kProveX + 4 && px < kProveX + 44) return StripProve;
    int b = (px - 4) / kStripButtonW;
    return px >= 4 && b < StripProve ? b : -1;
}

static const int kStripIcons[StripButtonCount] = {IconHome,  IconEraser, IconEraser, IconUndo, IconRedo,
                                                  IconTry,   IconSlots,  IconCopy,   IconPaste, IconProve};

// The cell model's answer for the level on the grid ("every bag and the
// door within reach"). Most levels take well under a millisecond, but some
// of the fifty take ten and a bag sealed out of reach makes the model walk
// every state it has (tens of milliseconds): so the walk runs in slices of
// kReachSliceStates hero states, one a frame (about 2 ms on a desktop),
// started again whenever the level changes. Until it answers, the last
// answer stays shown; a walk that takes longer than kReachStaleFrames shows
// the check with neither tick nor cross (and no cell framed) until it does.
static const long kReachSliceStates = 12000;
static const int kReachStaleFrames = 20;
static MadeLevel reachLevel;     // the level the walk under way (or done) is for
static ReachWalk reachWalk;
static bool reachStarted = false;
static ReachResult reachShown;   // the last answer
static bool reachKnown = false;  // there is one
static int reachFrames = 0;      // frames the walk under way has taken

static void updateReach(const MadeLevel& l) {
    if (!reachStarted || std::memcmp(reachLevel.cells, l.cells, sizeof l.cells) != 0) {
        reachLevel = l;
        reachWalk.start(l.cells);
        reachStarted = true;
        reachFrames = 0;
    }
    if (reachWalk.done()) return;
    reachFrames++;
    if (reachWalk.step(kReachSliceStates)) {
        reachShown = reachWalk.result();
        reachKnown = true;
    }
}

// The answer to show, or null while there is none worth showing.
static const ReachResult* reachAnswer() {
    if (!reachKnown || (!reachWalk.done() && reachFrames > kReachStaleFrames)) return nullptr;
    return &reachShown;
}

bool workshopReachAnswered() { return reachStarted && reachWalk.done(); }

// The picture at the strip's right end: the proof under way, the level's
// badge (won by you, proven, or a code's way not trusted), or "not proven
// yet" after a proof gave up on this very level.
static int resultIcon(const WorkshopSlot& s) {
    if (proofRunning()) return IconBusy;
    if (slotHasBadge(s))
        return s.solutionKind == SolutionWonByYou ? IconBadge : s.solutionKind == SolutionProven ? IconProofBadge : IconNotProven;
    if (workshop.proofGivenUp && std::memcmp(workshop.givenUpLevel.cells, s.level.cells, sizeof s.level.cells) == 0)
        return IconNotProven;
    return -1;
}

static void drawStrip(const LevelChecks& checks) {
    drawPanel(0, kStripTop, session.screenWidth, session.screenHeight - kStripTop);
    for (int b = 0; b < StripButtonCount; b++) {
        int x = stripButtonX(b);
        if (b == StripPiece)
            drawPiece(workshop.piece >= 0 ? kLevelPieces[workshop.piece] : CodeEmpty, x + 8, kStripTop, 24);
        else
            drawRect(kWorkshopIcons[kStripIcons[b]], x + 12, kStripTop);
        bool chosen = (b == StripPiece && workshop.piece >= 0) || (b == StripEraser && workshop.piece < 0);
        if (chosen) drawMini(MiniFrame, x + 4, kStripTop + 21, 40, 3);
        if (b == StripTry && !checks.playable()) drawRect(kWorkshopIcons[IconCross], x + 30, kStripTop + 12);
        if (b == StripCopy && workshop.copiedMs > 0) drawRect(kWorkshopIcons[IconTick], x + 30, kStripTop + 12);
    }
    if (workshop.cursorShown && workshop.cursor >= kGridCells)
        drawMini(MiniLadder, stripButtonX(workshop.cursor - kGridCells) + 4, kStripTop, 40, 4);
    drawStatusNumber(workshop.slot + 1, 470, kStripTop + 1);
    if (workshop.notKept) drawRect(kWorkshopNotKept, 506, kStripTop);
    const ReachResult* reach = reachAnswer();
    bool ok[5] = {checks.oneHero(), checks.hasDoor(), checks.hasGold(), checks.heroStands && checks.oneHero(),
                  checks.playable() && reach && reach->mayBeWon};
    static const int kCheckIcons[5] = {IconCheckHero, IconCheckDoor, IconCheckGold, IconCheckStands, IconCheckReach};
    for (int i = 0; i < 5; i++) {
        int x = kChecksX + i * 36;
        drawRect(kWorkshopIcons[kCheckIcons[i]], x, kStripTop);
        bool thinking = i == 4 && checks.playable() && !reach;  // the reach walk has not answered yet
        if (!thinking) drawRect(kWorkshopIcons[ok[i] ? IconTick : IconCross], x + 16, kStripTop + 12);
    }
    int icon = resultIcon(currentSlot());
    if (icon >= 0) drawRect(kWorkshopIcons[icon], 770, kStripTop);
}

static void drawPalette() {
    drawPanel(kPaletteX - 8, kPaletteY - 8, kPaletteColumns * kPaletteCell + 16, 3 * kPaletteCell + 16);
    for (int i = 0; i < kPaletteItems; i++) {
        int x = kPaletteX + (i % kPaletteColumns) * kPaletteCell + 12, y = kPaletteY + (i / kPaletteColumns) * kPaletteCell + 12;
        drawPiece(i == 0 ? CodeEmpty : kLevelPieces[i - 1], x, y);
        if (i - 1 == workshop.piece) drawMini(MiniFrame, x, y + 34, 32, 4);
        if (i == workshop.panelChoice && workshop.cursorShown) drawRect(kWorkshopCursor, x, y);
    }
}

static void slotItemPlace(int i, int& x, int& y) {
    if (i < kWorkshopSlots) {
        x = kSlotsX + (i % kSlotColumns) * kSlotCellW + 12;
        y = kSlotsY + (i / kSlotColumns) * kSlotCellH + 12;
    } else {
        static const int kRowX[3] = {kSlotsX + 140, kSlotsX + 300, kSlotsX + 400};
        x = kRowX[i - kWorkshopSlots];
        y = kLevelRowY;
    }
}

static void drawSlots() {
    drawPanel(kSlotsX - 8, kSlotsY - 8, kSlotColumns * kSlotCellW + 16, kLevelRowY + 70 - kSlotsY + 16);
    for (int i = 0; i < kWorkshopSlots; i++) {
        int x, y;
        slotItemPlace(i, x, y);
        const WorkshopSlot& s = workshop.slots[i];
        if (i == workshop.slot) drawMini(MiniFrame, x - 4, y - 4, 108, 80);
        drawLevelPicture(s.level, x, y);
        if (s.damaged) drawRect(kWorkshopIcons[IconCross], x + 44, y + 30);
        if (slotHasBadge(s))
            drawRect(kWorkshopIcons[s.solutionKind == SolutionWonByYou ? IconBadge
                                    : s.solutionKind == SolutionProven ? IconProofBadge : IconNotProven],
                     x + 76, y + 48);
        if (i == workshop.panelChoice && workshop.cursorShown) drawMini(MiniLadder, x, y + 74, 100, 4);
    }
    int x, y;
    slotItemPlace(kWorkshopSlots, x, y);
    drawRect(kTitleButtons[ButtonPrevious].normal, x, y);
    slotItemPlace(kWorkshopSlots + 1, x, y);
    drawRect(kTitleButtons[ButtonNext].normal, x, y);
    drawNumber(workshop.fromLevel, kSlotsX + 220, kLevelRowY + 6, 0);
    slotItemPlace(kWorkshopSlots + 2, x, y);
    drawPanel(x, y, 60, 60);
    drawRect(kWorkshopIcons[IconFromLevel], x + 18, y + 18);
    if (workshop.panelChoice >= kWorkshopSlots && workshop.cursorShown) {
        slotItemPlace(workshop.panelChoice, x, y);
        drawMini(MiniLadder, x, y + 62, 60, 4);
    }
}

static void drawWorkshop(const LevelChecks& checks) {
    drawSprite(session.screenPicture, 0, 0, 0, 0, session.screenWidth, session.screenHeight);
    const MadeLevel& l = currentSlot().level;
    for (int i = 0; i < kGridCells; i++)
        if (l.cells[i] != CodeEmpty) drawPiece(l.cells[i], (i % kGridColumns) * kCellSize, (i / kGridColumns) * kCellSize);
    if (checks.oneHero() && !checks.heroStands) {
        int c = checks.heroCell;
        drawRect(kWorkshopFault, (c % kGridColumns) * kCellSize, (c / kGridColumns) * kCellSize);
    }
    const ReachResult* reach = reachAnswer();
    if (checks.playable() && reach && reach->faultCell >= 0) {  // the first bag (or the door) out of reach
        int c = reach->faultCell;
        drawRect(kWorkshopFault, (c % kGridColumns) * kCellSize, (c / kGridColumns) * kCellSize);
    }
    if (workshop.cursorShown && workshop.cursor < kGridCells && workshop.panel == PanelNone)
        drawRect(kWorkshopCursor, (workshop.cursor % kGridColumns) * kCellSize, (workshop.cursor / kGridColumns) * kCellSize);
    drawStrip(checks);
    if (workshop.panel == PanelPieces) drawPalette();
    if (workshop.panel == PanelSlots) drawSlots();
    if (workshop.refusalMs > 0) {  // a code was refused: paste, then a big red cross
        drawRect(kWorkshopIcons[IconPaste], 360, 288);
        drawRect(kBadMarkIcon, 392, 285);
    }
    if (!workshop.cursorShown) {
        const ActorKindInfo& hand = kActorKinds[MenuPointer];
        drawSprite(session.spriteSheet, hand.x0, hand.y0, (int)session.pointerX, (int)session.pointerY, hand.w, hand.h);
    }
}

// ---- actions ------------------------------------------------------------------------------
static void closePanel() { workshop.panel = PanelNone; }

static void openPanel(int panel) {
    workshop.panel = panel;
    workshop.panelChoice = panel == PanelPieces ? workshop.piece + 1 : workshop.slot;
}

static void pressStripButton(int b) {
    playCue(CueClick, session.sfxVolume);
    switch (b) {
    case StripHome:
        cancelProof();
        askScreen(AskTitle);
        break;
    case StripPiece: openPanel(PanelPieces); break;
    case StripEraser: workshop.piece = -1; break;
    case StripUndo: undoChange(); break;
    case StripRedo: redoChange(); break;
    case StripTry: tryLevel(); break;
    case StripSlots: openPanel(PanelSlots); break;
    case StripCopy: copyShareCode(); break;
    case StripPaste: pasteShareCode(); break;
    case StripProve: proveLevel(); break;
    }
}

static void choosePaletteItem(int i) {
    if (i < 0 || i >= kPaletteItems) return;
    workshop.piece = i - 1;
    playCue(CueClick, session.sfxVolume);
    closePanel();
}

static void chooseSlotItem(int i) {
    playCue(CueClick, session.sfxVolume);
    if (i < kWorkshopSlots) {
        chooseSlot(i);
        closePanel();
    } else if (i == kWorkshopSlots) {
        if (workshop.fromLevel > 1) workshop.fromLevel--;
    } else if (i == kWorkshopSlots + 1) {
        if (workshop.fromLevel < kLastLevel) workshop.fromLevel++;
    } else {
        startFromLevel(workshop.fromLevel);
        closePanel();
    }
}

// Place (or erase, with the eraser chosen) in one cell of the change under way.
static void useTool(int cell, bool erase) {
    if (erase || workshop.piece < 0) {
        eraseAt(cell);
        return;
    }
    if (!placeAt(cell, workshop.piece)) playCue(CueSpikes, session.sfxVolume / 2);
}

// ---- pointer ------------------------------------------------------------------------------
static int panelItemAt(int px, int py) {
    if (workshop.panel == PanelPieces) {
        int c = (px - kPaletteX) / kPaletteCell, r = (py - kPaletteY) / kPaletteCell;
        if (px < kPaletteX || py < kPaletteY || c >= kPaletteColumns || r >= 3) return -1;
        int i = r * kPaletteColumns + c;
        return i < kPaletteItems ? i : -1;
    }
    for (int i = 0; i < kSlotItems; i++) {
        int x, y;
        slotItemPlace(i, x, y);
        int w = i < kWorkshopSlots ? 100 : 60, h = i < kWorkshopSlots ? 72 : 60;
        if (px >= x && px < x + w && py >= y && py < y + h) return i;
    }
    return -1;
}

static void runPointer(bool down, bool pressed, bool released) {
    int px = (int)session.pointerX, py = (int)session.pointerY;
    if (px != workshop.lastPointerX || py != workshop.lastPointerY || pressed) workshop.cursorShown = false;
    workshop.lastPointerX = px;
    workshop.lastPointerY = py;
    if (workshop.panel != PanelNone) {
        if (!pressed) return;
        int item = panelItemAt(px, py);
        if (item < 0)
            closePanel();
        else if (workshop.panel == PanelPieces)
            choosePaletteItem(item);
        else
            chooseSlotItem(item);
        return;
    }
    if (pressed && py >= kStripTop) {
        int b = stripButtonAt(px);
        if (b >= 0) pressStripButton(b);
        return;
    }
    if (pressed && py < kStripTop && !workshop.keyDragging) {
        workshop.dragging = true;
        workshop.lastDragCell = -1;
        beginChange();
    }
    if (workshop.dragging && down && py >= 0 && py < kStripTop && px >= 0 && px < session.screenWidth) {
        int cell = (py / kCellSize) * kGridColumns + px / kCellSize;
        if (cell != workshop.lastDragCell) useTool(cell, false);
        workshop.lastDragCell = cell;
    }
    if (workshop.dragging && (released || !down)) {
        workshop.dragging = false;
        endChange();
    }
}

// ---- keys and pad ------------------------------------------------------------------------
// An arrow acts when pressed, then again every 6 frames after 18 held.
static InputMask arrowSteps(InputMask mask, InputMask pressed) {
    InputMask arrows = mask & kArrowBits;
    if (pressed & kArrowBits) {
        workshop.repeatFrames = 18;
        return pressed & kArrowBits;
    }
    if (!arrows) return 0;
    if (--workshop.repeatFrames > 0) return 0;
    workshop.repeatFrames = 6;
    return arrows;
}

static void moveInPanel(InputMask step) {
    int& c = workshop.panelChoice;
    int columns = workshop.panel == PanelPieces ? kPaletteColumns : kSlotColumns;
    int count = workshop.panel == PanelPieces ? kPaletteItems : kSlotItems;
    if (step & InputLeft) c -= 1;
    if (step & InputRight) c += 1;
    if (step & InputUp) c -= c >= kWorkshopSlots && workshop.panel == PanelSlots ? kWorkshopSlots - 15 + (c - kWorkshopSlots) : columns;
    if (step & InputDown) c += workshop.panel == PanelSlots && c >= 15 && c < kWorkshopSlots ? kWorkshopSlots - c + (c % columns > 2 ? 2 : c % columns) : columns;
    if (c < 0) c = 0;
    if (c >= count) c = count - 1;
}

static void moveCursor(InputMask step) {
    int& c = workshop.cursor;
    if (c >= kGridCells) {  // on the strip
        int b = c - kGridCells;  // left and right walk the buttons in turn, Prove it last
        if (step & InputLeft && b > 0) b--;
        if (step & InputRight && b < StripButtonCount - 1) b++;
        c = kGridCells + b;
        if (step & InputUp) {
            int column = (stripButtonX(b) + 24) / kCellSize;
            c = (kGridRows - 1) * kGridColumns + column;
        }
        return;
    }
    int row = c / kGridColumns, column = c % kGridColumns;
    if (step & InputLeft && column > 0) column--;
    if (step & InputRight && column < kGridColumns - 1) column++;
    if (step & InputUp && row > 0) row--;
    if (step & InputDown) {
        if (row == kGridRows - 1) {
            int b = (column * kCellSize) / kStripButtonW;
            if (b > StripPaste) b = column * kCellSize >= kProveX - 20 ? StripProve : StripPaste;
            c = kGridCells + b;
            return;
        }
        row++;
    }
    c = row * kGridColumns + column;
}

static void runKeys(InputMask mask, InputMask pressed) {
    InputMask step = arrowSteps(mask, pressed);
    if (step || (pressed & (InputBomb | InputWorkErase))) workshop.cursorShown = true;
    if (workshop.panel != PanelNone) {
        moveInPanel(step);
        if (pressed & InputBomb) {
            if (workshop.panel == PanelPieces)
                choosePaletteItem(workshop.panelChoice);
            else
                chooseSlotItem(workshop.panelChoice);
        }
        return;
    }
    int before = workshop.cursor;
    moveCursor(step);
    int cell = workshop.cursor;
    bool held = mask & (InputBomb | InputWorkErase);
    if (cell >= kGridCells) {
        if (workshop.keyDragging) endChange();
        workshop.keyDragging = false;
        if (pressed & InputBomb) pressStripButton(cell - kGridCells);
        return;
    }
    // A held A (or Space) places along the way: one change, one undo step.
    bool place = pressed & (InputBomb | InputWorkErase);
    if (place && !workshop.keyDragging && !workshop.dragging) {
        workshop.keyDragging = true;
        beginChange();
    }
    if (workshop.keyDragging && (place || (held && cell != before))) useTool(cell, mask & InputWorkErase);
    if (workshop.keyDragging && !held) {
        workshop.keyDragging = false;
        endChange();
    }
}

// ---- the screen ---------------------------------------------------------------------------
void enterWorkshop() {
    readSlotsOnce();
    loadLevelPictures();
    setClearColor(session.window, 0, 0, 0);
    clearWindow(session.window);
    clearActors();
    workshop.held = ~(InputMask)0;  // what is held now acts only once let go
    workshop.pointerHeld = true;
    workshop.dragging = workshop.keyDragging = false;
    workshop.panel = PanelNone;
    session.screenState = Workshop;
}

void runWorkshopFrame(InputMask keys) {
    InputMask mask = keys | samplePointer();
    InputMask pressed = mask & ~workshop.held;
    workshop.held = mask;
    bool pointerDown = mask & InputSelect;
    bool pointerPressed = pointerDown && !workshop.pointerHeld;
    bool pointerReleased = !pointerDown && workshop.pointerHeld;
    workshop.pointerHeld = pointerDown;
    if (workshop.refusalMs > 0) workshop.refusalMs -= session.frameStep;
    if (workshop.copiedMs > 0) workshop.copiedMs -= session.frameStep;

    if (pressed & InputEscape) {
        if (workshop.dragging || workshop.keyDragging) endChange();
        workshop.dragging = workshop.keyDragging = false;
        if (workshop.panel != PanelNone) {
            closePanel();
        } else {
            playCue(CueClick, session.sfxVolume);
            cancelProof();
            askScreen(AskTitle);  // every change is saved already
            return;
        }
    }
    if (!workshop.dragging && !workshop.keyDragging) {
        if (pressed & InputWorkUndo) undoChange();
        if (pressed & InputWorkRedo) redoChange();
    }
    // The palette in a ring: the eraser (-1), then every piece.
    if (pressed & InputWorkPiece) workshop.piece = workshop.piece + 1 >= kLevelPieceCount ? -1 : workshop.piece + 1;
    if (pressed & InputWorkPieceBack) workshop.piece = workshop.piece < 0 ? kLevelPieceCount - 1 : workshop.piece - 1;
    if (pressed & InputWorkCopy) copyShareCode();
    if (pressed & InputPaste) pasteShareCode();
    if (pressed & InputWorkProve) proveLevel();
    if (pressed & InputWorkTry && workshop.panel == PanelNone && !workshop.dragging && !workshop.keyDragging) {
        tryLevel();
        if (screenAsked()) return;
    }
    runPointer(pointerDown, pointerPressed, pointerReleased);
    if (screenAsked()) return;
    runKeys(mask, pressed);
    if (screenAsked()) return;
    updateProof();
    updateReach(currentSlot().level);
    drawWorkshop(checkMadeLevel(currentSlot().level));
}
