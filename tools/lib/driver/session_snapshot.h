// session_snapshot.h -- the whole game state saved by value and put back:
// the game's own (solve/solve.h, SessionSnapshot), for the tools and tests.
#pragma once

#include "solve/solve.h"
