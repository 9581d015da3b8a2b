// profiles.cpp -- the title's row of faces (see profiles.h).
#include "shell/profiles.h"

#include "audio/audio.h"
#include "ground/progress.h"
#include "ground/sprites.h"
#include "platform/platform.h"
#include "shell/shell.h"

// The row's state between frames, shared by runTitleFaces (pointer) and runTitleFacesKeys (keys
// and pad).
TitleFaces titleFaces;

// Faces are 48 px wide, every 56 px, so there is an 8 px gap between them. The hit band from 118
// to 178 is taller than a face, which spans 124 to 172.
static const int kFaceSize = 48, kFaceStep = 56, kFaceTop = 124, kRowTop = 118, kRowBottom = 178;

// While there is room for another profile, an extra "new child" face follows the profiles. With 2
// profiles, 3 faces show.
int titleFaceCount() { return profileCount() + (profileCount() < kMaxProfiles ? 1 : 0); }

// Centres the row, whose width is count*56 - 8. With 3 faces that is 160, so on a 640-wide screen
// face 0 starts at 240 and face 1 at 296.
int titleFaceLeft(int face) {
    int width = titleFaceCount() * kFaceStep - (kFaceStep - kFaceSize);
    return session.screenWidth / 2 - width / 2 + face * kFaceStep;
}

// Each face's span is widened by 4 px on either side, so the spans touch. Any x across the row
// then maps to exactly one face.
int titleFaceAt(float x, float y) {
    if (y < kRowTop || y > kRowBottom) return -1;
    for (int face = 0; face < titleFaceCount(); face++) {
        int left = titleFaceLeft(face) - (kFaceStep - kFaceSize) / 2;
        if (left <= x && x < left + kFaceStep) return face;
    }
    return -1;
}

static bool isProfileFace(int face) { return face >= 0 && face < profileCount(); }

// Falls back to face 0 if the chosen profile is not among the faces.
static int chosenFace() {
    for (int face = 0; face < profileCount(); face++)
        if (profileNumber(face) == chosenProfile()) return face;
    return 0;
}

void applyChosenProfile() {
    int level = rememberedLevel();
    // A remembered level of 0 (a child who has not played yet) starts on level 1.
    session.selectedLevel = (int16_t)(level > 0 ? level : 1);
    applyMusicSwitch();  // its music switch
    setGameSpeed(rememberedSpeed() ? rememberedSpeed() : kChildFirstSpeed);  // its speed (a new child: the first start's)
    forgetWorkshopSlots();  // its own slots, read again when the workshop opens
}

// A face pressed: a profile is chosen, or a new one made and chosen.
static void pressFace(int face) {
    playCue(CueClick, session.sfxVolume);
    // A profile's face chooses it, and pressing the chosen face again does nothing. The new face
    // makes a profile, unless the last one made is still chosen and unplayed. If makeProfile
    // returns 0, nothing changes.
    if (isProfileFace(face)) {
        if (profileNumber(face) == chosenProfile()) return;
        chooseProfile(profileNumber(face));
    } else if (titleFaces.justMade == chosenProfile() && rememberedLevel() == 0) {
        return;  // the new child is there already, not yet played
    } else if ((titleFaces.justMade = makeProfile()) == 0) {
        return;
    }
    applyChosenProfile();
    // The lit face follows the choice only while the keys drive the row.
    if (titleFaces.keysOnRow) titleFaces.lit = chosenFace();
}

static void startHold(int face, bool byMouse) {
    titleFaces.holdFace = face;
    titleFaces.holdByMouse = byMouse;
    titleFaces.holdMs = 0;
}

// A hold kept on a profile's face long enough removes it.
static void growHold() {
    if (titleFaces.holdFace < 0) return;
    // The hold time grows by each frame's step until it reaches kRemoveHoldMs.
    titleFaces.holdMs += session.frameStep;
    if (titleFaces.holdMs < kRemoveHoldMs) return;
    int face = titleFaces.holdFace;
    titleFaces.holdFace = -1;  // the next removal needs a new press
    // The new face and the last remaining profile are never removed.
    if (!isProfileFace(face) || profileCount() < 2) return;
    if (!removeProfile(profileNumber(face))) return;
    playCue(CueTeleport, session.sfxVolume);
    applyChosenProfile();
    titleFaces.lit = chosenFace();
}

static void drawFace(int face) {
    int x = titleFaceLeft(face), y = kFaceTop;
    const SheetRect& look = isProfileFace(face) ? kProfileFaces[(profileNumber(face) - 1) % kProfileFaceCount]
                                                : kProfileNewFace;
    drawSprite(session.spriteSheet, look.x, look.y, x, y, look.w, look.h);
    if (isProfileFace(face) && profileNumber(face) == chosenProfile()) {
        const SheetRect& r = kProfileChosenRing;
        drawSprite(session.spriteSheet, r.x, r.y, x, y, r.w, r.h);
    }
    bool lit = face == titleFaces.hovered || (titleFaces.keysOnRow && face == titleFaces.lit);
    if (lit) {
        const SheetRect& r = kProfileLitRing;
        drawSprite(session.spriteSheet, r.x, r.y, x, y, r.w, r.h);
    }
    // The red cross fills up from below while a grown-up holds on.
    if (face == titleFaces.holdFace && isProfileFace(face) && profileCount() > 1 &&
        titleFaces.holdMs > kRemoveShowsMs) {
        const SheetRect& r = kProfileRemoveSign;
        // The cross grows linearly from 0 rows at kRemoveShowsMs to its full height at
        // kRemoveHoldMs, drawn from the sprite's bottom. For a 48-row sign, halfway there shows
        // the bottom 24 rows.
        int shown = (int)(r.h * (titleFaces.holdMs - kRemoveShowsMs) / (kRemoveHoldMs - kRemoveShowsMs));
        if (shown > r.h) shown = r.h;
        if (shown > 0) drawSprite(session.spriteSheet, r.x, r.y + r.h - shown, x, y + r.h - shown, r.w, shown);
    }
}

void enterTitleFaces() {
    // The reset keeps justMade, so returning to the title does not make a second unplayed child.
    // mouseHeld starts true, so a button still down from the last screen does not press a face.
    int justMade = titleFaces.justMade;
    titleFaces = TitleFaces();
    titleFaces.mouseHeld = true;
    titleFaces.justMade = justMade;
}

void runTitleFaces(Actor* pointer) {
    // Once titleHandParked has been cleared, the keys lose the row.
    if (!session.titleHandParked) titleFaces.keysOnRow = false;  // the mouse took the light
    if (titleFaces.keysOnRow) {
        // The hand is placed over the lit face's middle, and it gives no hover while the keys hold
        // the row.
        pointer->x = (float)(titleFaceLeft(titleFaces.lit) + kFaceSize / 2 - 8);
        pointer->y = (float)(kFaceTop + kFaceSize / 2 - 8);
    }
    int hovered = titleFaces.keysOnRow ? -1 : titleFaceAt(pointer->x, pointer->y);
    if (hovered >= 0 && hovered != titleFaces.hovered)
        playCue((SoundId)(CueRolloverBase + hovered % 4), session.sfxVolume);
    titleFaces.hovered = hovered;

    bool down = isMouseDown();
    if (down && !titleFaces.mouseHeld && hovered >= 0) {
        pressFace(hovered);
        // The hold takes the face again after the press, because making a profile adds a face and
        // moves the whole row.
        startHold(titleFaceAt(pointer->x, pointer->y), true);  // the row may have grown
    }
    titleFaces.mouseHeld = down;
    if (titleFaces.holdByMouse && titleFaces.holdFace >= 0) {
        // Letting go, or the pointer leaving the held face, ends the hold without removing
        // anything.
        if (!down || titleFaceAt(pointer->x, pointer->y) != titleFaces.holdFace)
            titleFaces.holdFace = -1;  // let go, or the hand left the face: nothing happens
        else
            growHold();
    }
    // The faces are drawn after this frame's presses and holds, so they show the new state.
    for (int face = 0; face < titleFaceCount(); face++) drawFace(face);
}

static const InputMask kRowLeft = InputLeft | InputMenuPrevious;
static const InputMask kRowRight = InputRight | InputMenuNext;
static const InputMask kRowPress = InputSelect | InputBomb | InputMenuPlay;

static void lightFace(int face) {
    if (face < 0 || face >= titleFaceCount() || face == titleFaces.lit) return;
    titleFaces.lit = face;
    playCue((SoundId)(CueRolloverBase + face % 4), session.sfxVolume);
}

bool runTitleFacesKeys(InputMask keys) {
    // titleKeysHeld is only read here, so a key counts as pressed on the first frame it is down.
    // Keeping that latch up to date is the caller's job.
    InputMask pressed = keys & ~session.titleKeysHeld;
    if (!titleFaces.keysOnRow) {
        bool onArrows = session.titleLit == ButtonPrevious || session.titleLit == ButtonNext;
        // The keys enter the row only by Up from the level arrows. A false return leaves the keys
        // to the rest of the title.
        if (!(pressed & InputUp) || !onArrows) return false;
        titleFaces.keysOnRow = true;  // up from the level arrows
        // lit is cleared first, so lightFace does not skip the chosen face and plays its cue.
        titleFaces.lit = -1;
        lightFace(chosenFace());
        session.titleLit = -1;
        session.titleHandParked = true;
        return true;
    }
    if (pressed) session.titleHandParked = true;
    // lightFace ignores faces out of range, so the light stops at either end rather than wrapping.
    if (pressed & kRowLeft) lightFace(titleFaces.lit - 1);
    if (pressed & kRowRight) lightFace(titleFaces.lit + 1);
    if (pressed & (InputDown | InputEscape)) {
        // Down goes back to the level arrows; Escape lights Exit, as it does elsewhere.
        titleFaces.keysOnRow = false;
        titleFaces.holdFace = -1;
        int button = (pressed & InputEscape) ? ButtonExit : ButtonNext;
        session.titleLit = (int8_t)button;
        playCue(kTitleButtons[button].hoverCue, session.sfxVolume);
        return true;
    }
    // A press chooses the face and starts a hold in the same frame. Later frames grow the hold
    // while the key stays down on the same lit face.
    if (pressed & kRowPress) {
        pressFace(titleFaces.lit);
        startHold(titleFaces.lit, false);
    } else if (titleFaces.holdFace >= 0 && !titleFaces.holdByMouse) {
        if (!(keys & kRowPress) || titleFaces.holdFace != titleFaces.lit)
            titleFaces.holdFace = -1;
        else
            growHold();
    }
    // While the row has the keys, it takes all of them.
    return true;
}
