// timing_grid.h -- a timing a child can manage: can a level still be won
// (with no bad mark) when the keys may change only every 0.1 s, or only
// every 0.2 s? The game's own search answers, on an input grid of 6 or 12
// frames of play. Used by verify_levels --timing.
#pragma once

#include <string>

const int kChildGrids[] = {12, 6};  // 0.2 s, then 0.1 s

struct TimingGrid {
    int finest = 0;       // the coarsest grid (frames) the level is won on: 12, 6, or 0 for neither
    int frames = 0;       // of that way, from the intro's first frame
    bool outOfBudget = false;  // not won on the finer grid: the search stopped at its budget
                               // (else it ran out of states: no way on that grid, for its moves)
    double seconds = 0;   // the searches' time
};

// Tries the grids from the coarsest; `budget` states each.
TimingGrid measureTimingGrid(const std::string& gameFolder, int level, int budget = 60000);
