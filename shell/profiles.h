// profiles.h -- the title's row of faces, one for each child's profile
// (ground/progress.h), and the face that makes a new one.
//
// The row stands centred between the logo and the level panel. The chosen
// profile's face wears a gold ring; a tap, a click, or the keys and pad
// (Up from the level arrows reaches the row, Left and Right move along
// it, Down goes back, A / Return / Space press) choose a face at once, and
// the title, the music switch, the speed and the workshop's slots become
// that child's. The pale face with the plus makes a new profile, chosen at
// once (up to eight; while the one just made is still untouched the plus
// makes no other, so a child pressing it again and again makes one). Holding a face for four seconds -- the hand or the
// press kept on it all along, a red cross filling up over it -- removes
// that profile with its files, for a grown-up; a press let go sooner does
// nothing more than choose, and the only profile left is never removed.
#pragma once

#include "ground/session.h"

// The row's own bookkeeping, outside the game's state (never hashed or replayed).
struct TitleFaces {
    bool keysOnRow = false;  // the keys' light is on the row (the title's buttons are unlit)
    int lit = -1;            // the face the keys light (an index in the row)
    int hovered = -1;        // the face under the hand this frame, -1 none
    bool mouseHeld = false;  // the mouse button was down last frame
    int holdFace = -1;       // the face a press is held on, -1 none
    bool holdByMouse = false;
    float holdMs = 0;        // how long it has been held
    int justMade = 0;        // the profile the plus made last (kept across title entries)
};
extern TitleFaces titleFaces;

const float kRemoveHoldMs = 4000.0f;   // a grown-up's hold that removes a profile
const float kRemoveShowsMs = 500.0f;   // the red cross starts filling after this

// The row's place: faces 48 pixels wide, 56 apart, centred, at y 124; each
// answers the hand from y 118 to 178 across its 56 pixels.
int titleFaceCount();              // the profiles' faces and, under eight, the new one
int titleFaceLeft(int face);
int titleFaceAt(float x, float y);  // -1: none

// Called when the title is entered: nothing lit or held on the row yet (a
// button still held from before acts only once let go).
void enterTitleFaces();
// Called by the title frame after the hand is placed: draws the row, lets
// the hand choose, make or (held) remove, and puts the hand on the lit
// face when the keys moved it there.
void runTitleFaces(Actor* pointer);
// Called by the title frame before its own keys: true when the row had
// the keys this frame (the title's own keys then stay still).
bool runTitleFacesKeys(InputMask keys);
// The title, the music and the workshop follow the chosen profile.
void applyChosenProfile();
