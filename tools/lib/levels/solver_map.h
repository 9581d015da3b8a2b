// solver_map.h -- the level solver's sense of direction: how many moves a
// cell is from the nearest thing the hero still needs (a gold bag, or the
// open door), on a loose cell-sized model of the moves (walk, fall, climb,
// rope, a trampoline's throw, a dig through a one-cell floor).
//
// The model only ranks the search's candidates; the real game rules decide
// what actually happens (solver_search runs them).
#pragma once

#include <cstdint>
#include <vector>

#include "ground/session.h"

struct SolverMap {
    uint16_t grid[kGridCells];          // the level as it was at the start
    std::vector<int> trampolineCells;   // cells holding a trampoline
    // Forward moves: from cell to cell with a cost in cell-steps.
    struct Edge {
        int to;
        int cost;
    };
    std::vector<Edge> edges[kGridCells];
    std::vector<Edge> reverse[kGridCells];  // the same moves, walked backwards
};

// Builds the move model from the grid and the trampolines now in the session.
void buildSolverMap(SolverMap& map);

// Distances (in cell-steps) from every cell to the nearest of `targets`;
// unreachable cells get kFarAway.
const int kFarAway = 1000;
void distancesTo(const SolverMap& map, const std::vector<int>& targets, std::vector<int>& out);

// The cell a body at (x, y) mostly covers.
int cellOfBody(float x, float y);
