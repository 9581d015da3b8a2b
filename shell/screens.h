// screens.h -- the changes of screen and of the time counter that the rest
// of the game asks the shell for. The shell owns screenState, the sequence
// timers and the time counter; the hero's rules call these instead of
// writing them.
#pragma once

#include "shell/session.h"

// ---- sequences.cpp ----
// The hero went out through the door (its star ring opens out, then the
// panel), or pressed the level-skip keys (skipped: no ring, the panel at once).
void enterLevelWon(bool skipped);
// The hero went out through the door of the last level: the cheering
// game-complete sequence, then the title.
void enterGameComplete();
// The hero is lost: it falls off the screen, then the level starts again.
void enterHeroDied();

// ---- states.cpp ----
// Adds to the time counter (a time bonus); the low-time cue stops and may
// come again.
void addTimeLeft(float seconds);
// Stops the low-time clock cue; it may start again when time runs low.
void stopLowTimeWarning();
