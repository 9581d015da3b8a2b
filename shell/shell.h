// shell.h -- the game shell: start-up and main loop, input, the screen
// state machine, the title, the sequences between levels, the credits.
#pragma once

#include <cstdint>
#include <string>

#include "shell/session.h"

// ---- start-up and main loop (startup.cpp) ------------------------------------------------
// Start-up up to the title. Returns 0 when the game can run, else the exit
// code (a line naming what failed has been printed on stderr).
int startUp();
// One pass of the main loop. False when the loop must end (window closed
// or Quit) -- checked before the frame, as the loop does.
bool mainLoopPass();
// Runs the loop until it ends, shows the cursor; returns the exit code.
int runMainLoop();
void setFrameStep();
// Pictures: a bare file name in, pure blue transparent; null on failure.
Picture* loadKeyedPicture(const char* name);
void drawSprite(Picture* p, int sx, int sy, int dx, int dy, int w, int h);
void releasePicture(Picture*& p);
void loadLevelPictures();
void setStartupValues();
// One line on standard error for a file that is missing or refused
// ("burrowbop: <path>: <what>"), the first time only in a run: a level is
// read again at every restart. startUp forgets what was said.
void reportFileProblem(const std::string& path, const char* what);
bool fileExists(const std::string& path);

// ---- input (input.cpp) -------------------------------------------------------------------
InputMask sampleKeys();
InputMask samplePointer();
// The key that sets each bit (Bomb has two: Space and left Control).
struct InputKeyBinding {
    InputBit bit;
    int key;
};
extern const InputKeyBinding kInputKeys[];
extern const int kInputKeyCount;

// ---- screen state machine (states.cpp) -------------------------------------------------
void runFrame();
void startNewGame();
void startLevel();
void tickTimeLeft();

// ---- title (title.cpp) -----------------------------------------------------------------------
void enterTitle();
void runTitleFrame(InputMask mask);
void clampSelectedLevel();
void drawNumber(int value, int x, int y, int spacing);

// ---- sequences (sequences.cpp) ---------------------------------------------------------------
void panelTransition();
void drawStarRing(bool intro);
void updatePause(InputMask mask);
void runIntroSteps();
void runLevelWonSteps();
void runGameCompleteSteps();
void runHeroDiedSteps();

// ---- credits (credits.cpp) --------------------------------------------------------------------
void showCredits();
void runCreditsFrame(InputMask mask);

// ---- state hash (state_hash.cpp) -------------------------------------------------------------
// A hash of everything that decides what happens next: the session's game
// fields, the grid and the actor list (not pointers or picture handles).
uint64_t sessionStateHash();
