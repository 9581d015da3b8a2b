// state_hash.h -- one number for "where the game is": replays and tests
// compare it.
#pragma once

#include <cstdint>

// A hash of everything that decides what happens next: the session's game
// fields, the grid and the actor list (not pointers or picture handles).
uint64_t sessionStateHash();
