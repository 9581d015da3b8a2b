// timing_grid.cpp -- the coarsest input grid a level is won on (see
// timing_grid.h).
#include "tools/lib/levels/timing_grid.h"

#include <chrono>

#include "tools/lib/levels/solver_search.h"

TimingGrid measureTimingGrid(const std::string& gameFolder, int level, int budget) {
    auto start = std::chrono::steady_clock::now();
    TimingGrid t;
    // Grids run coarsest first (12, then 6); the first win breaks out, so finest keeps that grid,
    // and it stays 0 when neither wins.
    for (int grid : kChildGrids) {
        SolveOptions o;
        o.maxExpansions = budget;
        o.reuseStartUp = true;
        o.harm = false;
        o.grid = grid;
        SolveResult r;
        if (solveLevel(gameFolder, level, o, r)) {
            t.finest = grid;
            t.frames = (int)r.replay.masks.size();
            break;
        }
        // Set again after each failed grid, so when neither grid wins it tells whether the 6-frame
        // search hit its budget rather than running out of states.
        t.outOfBudget = !r.exhausted;
    }
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
}
