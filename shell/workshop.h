// workshop.h -- the workshop's record (outside GameState: the workshop
// decides nothing a replay holds) and its operations, shared by its files:
// the edit model (workshop_slots.cpp: slots, edits, undo), playing a made
// level (workshop_play.cpp), Prove it (workshop_proof.cpp) and the screen
// (workshop_screen.cpp: drawing and its key tables); the share-code intake
// is share_code.cpp. The workshop's tests and tools read it too; the other
// screens need only shell.h's workshop section.
#pragma once

#include <string>
#include <vector>

#include "ground/made_level.h"
#include "solve/solve.h"

const int kWorkshopSlots = 20;
const size_t kUndoSteps = 200;

// How a slot's solution came: none, a win played by the child, a share
// code whose solution did not win when replayed (kept, not trusted), or
// the game's own proof (Prove it, or a code's solution that won replayed).
enum SolutionKind { SolutionNone = 0, SolutionWonByYou = 1, SolutionFromCode = 2, SolutionProven = 3 };

struct WorkshopSlot {
    bool used = false;     // a level file was read or written
    bool damaged = false;  // its file is not a level of ours: shown empty, never written
    MadeLevel level;
    int solutionKind = SolutionNone;
    MadeLevel solvedLevel;              // the level the solution is for
    std::vector<InputMask> solution;
};

enum WorkshopPanel { PanelNone, PanelPieces, PanelSlots };
enum StripButton {
    StripHome, StripPiece, StripEraser, StripUndo, StripRedo, StripTry, StripSlots, StripCopy, StripPaste,
    StripProve,  // at the strip's right, before the badge
    StripButtonCount
};

struct WorkshopRecord {
    bool slotsRead = false;
    WorkshopSlot slots[kWorkshopSlots];
    int slot = 0;                      // the slot being made
    std::vector<MadeLevel> undo, redo;  // whole levels, newest last
    int piece = 0;                     // index in kLevelPieces; -1 the eraser
    int cursor = 0;                    // a grid cell, or kGridCells + StripButton
    bool cursorShown = false;          // keys or pad moved it since the pointer did
    int panel = PanelNone;
    int panelChoice = 0;               // the highlighted item of the panel
    int fromLevel = 1;                 // "start from level N"
    InputMask held = 0;                // last frame's mask: actions happen on presses
    int repeatFrames = 0;              // an arrow held: frames until it moves again
    bool pointerHeld = false;          // the pointer's button was down last frame
    bool dragging = false;             // placing along a drag of the pointer
    bool keyDragging = false;          // placing along the cursor's way, A (or Space) held
    bool dragChanged = false;          // the drag changed the level (one undo step)
    int lastDragCell = -1;
    int lastPointerX = -1, lastPointerY = -1;
    float refusalMs = 0;               // the refused-code picture shows this long
    bool notKept = false;              // the last save failed: the "not kept" picture shows
    float copiedMs = 0;                // a tick on Copy shows this long: the level's address was copied
    // Trying a made level (startMadeLevel).
    bool playing = false;              // a made level is being played
    bool playFromWorkshop = false;     // its end comes back here (else the title)
    bool playProven = false;           // "not proven yet" shows while it plays otherwise
    bool winKept = false;
    std::vector<InputMask> playMasks;  // the frames played, from the intro
    MadeLevel playedLevel;
    // "Show me how" in a made level: its trusted way, played from a fresh
    // start by the one player of recorded ways (shell/demo).
    std::vector<InputMask> showSolution;  // empty: the level has none
    // Prove it (the search itself is a ProofRunner in workshop_proof.cpp).
    int proofSlot = -1;                // the slot being proven
    bool proofGivenUp = false;         // the last proof gave up on givenUpLevel: "not proven yet"
    MadeLevel givenUpLevel;
};
extern WorkshopRecord workshop;

// workshop_slots.cpp
WorkshopSlot& currentSlot();
bool sameLevel(const MadeLevel& a, const MadeLevel& b);
void complain(const std::string& line);  // "burrowbop: LINE" on standard error
void saveSolution(int slot);  // the slot's solution file, from its record
void readSlotsOnce();
// Edits of the current slot, each saved at once. placeAt/eraseAt inside a
// drag add no undo step of their own (beginChange made one).
void beginChange();
bool placeAt(int cell, int piece);  // false: refused (too many bags, monsters, ...)
bool eraseAt(int cell);
void endChange();                    // saves the slot when the change did something
void undoChange();
void redoChange();
void chooseSlot(int slot);
void startFromLevel(int level);      // the slot becomes a copy of level 1..50
void copyShareCode();
void pasteShareCode();               // into the slot, as one undoable change
bool slotHasBadge(const WorkshopSlot& s);
// A badge the game trusts: won by the child or proven (not a code's unproven way).
bool slotProven(const WorkshopSlot& s);
// share_code.cpp: the code on the clipboard through the one intake; false
// when it is refused (refuseShareCode) or the page's clipboard has not
// answered yet.
bool pastedShareCode(MadeLevel& level, std::vector<InputMask>& solution);
// workshop_play.cpp
void tryLevel();
// workshop_proof.cpp
// Prove it: the search for a way through the slot's level starts beside
// the workshop (pressed again, it stops). updateProof, once a workshop
// frame, runs its slice between frames, stops it when the
// level changed, and takes its result: the proof badge and the way kept as
// the slot's solution, or "not proven yet".
void proveLevel();
void updateProof();
void cancelProof();
bool proofRunning();
