// move_map.cpp -- the cell-sized move model behind the search's ranking
// (see solve.h). buildSolverMap is called once per level, distancesTo once
// per set of things still to take (the search caches the answers).
#include <queue>

#include "ground/cell_rules.h"
#include "solve/solve.h"

// Outside the grid is a wall.
static bool solidAt(const SolverMap& m, int column, int row) {
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return true;
    return cellIsSolid(m.grid[cellIndex(column, row)]);
}

// A floor cell the hero can bomb and fall through (a row under it).
static bool diggableAt(const SolverMap& m, int column, int row) {
    if (row >= kGridRows - 1) return false;
    return cellIsDiggable(m.grid[cellIndex(column, row)]);
}

int cellOfBody(float x, float y) {
    int column = ((int)x + 16) / kCellSize, row = ((int)y + 16) / kCellSize;
    if (column < 0) column = 0;
    if (column >= kGridColumns) column = kGridColumns - 1;
    if (row < 0) row = 0;
    if (row >= kGridRows) row = kGridRows - 1;
    return row * kGridColumns + column;
}

void buildSolverMap(SolverMap& m) {
    for (int i = 0; i < kGridCells; i++) {
        m.grid[i] = session.grid[i];
        m.edges[i].clear();
        m.reverse[i].clear();
    }
    m.trampolineCells.clear();
    for (const Actor* a = session.actors; a; a = a->next)
        if (a->kind == Trampoline) m.trampolineCells.push_back(cellOfBody(a->x, a->y));
    auto add = [&](int from, int column, int row, int cost) {
        if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
        if (solidAt(m, column, row)) return;
        m.edges[from].push_back({row * kGridColumns + column, cost});
    };
    for (int row = 0; row < kGridRows; row++)
        for (int column = 0; column < kGridColumns; column++) {
            int cell = row * kGridColumns + column;
            if (solidAt(m, column, row)) continue;
            bool ladder = cellIsLadder(m.grid[cell]);
            bool spikesBelow = row + 1 < kGridRows && cellIsSpikes(m.grid[cell + kGridColumns]);
            // Walking needs something to stand on or hold; in the air the
            // hero falls, steering a cell sideways at most per cell of fall.
            bool held = heroHeldAt(m.grid, column, row);
            if (held) {
                add(cell, column - 1, row, 1);
                add(cell, column + 1, row, 1);
            } else {
                if (!solidAt(m, column - 1, row)) add(cell, column - 1, row + 1, 1);
                if (!solidAt(m, column + 1, row)) add(cell, column + 1, row + 1, 1);
            }
            // Spikes below hurt: the model lets the hero fall in, dearly.
            add(cell, column, row + 1, spikesBelow ? 12 : 1);
            if (ladder) add(cell, column, row - 1, 1);
            if (held && diggableAt(m, column, row + 1)) m.edges[cell].push_back({cell + kGridColumns, 5});
        }
    // A trampoline throws the hero about four cells up, with some drift.
    for (int cell : m.trampolineCells) {
        int column = cell % kGridColumns, row = cell / kGridColumns;
        for (int up = 1; up <= 4; up++) {
            if (solidAt(m, column, row - up)) break;
            for (int drift = -2; drift <= 2; drift++) add(cell, column + drift, row - up, 2 + up);
        }
    }
    for (int from = 0; from < kGridCells; from++)
        for (const SolverMap::Edge& e : m.edges[from]) m.reverse[e.to].push_back({from, e.cost});
}

void distancesTo(const SolverMap& m, const std::vector<int>& targets, std::vector<int>& out) {
    out.assign(kGridCells, kFarAway);
    typedef std::pair<int, int> Item;  // distance, cell
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    for (int t : targets) {
        if (t < 0 || t >= kGridCells) continue;
        out[t] = 0;
        open.push({0, t});
    }
    while (!open.empty()) {
        Item it = open.top();
        open.pop();
        if (it.first > out[it.second]) continue;
        for (const SolverMap::Edge& e : m.reverse[it.second]) {
            int d = it.first + e.cost;
            if (d < out[e.to]) {
                out[e.to] = d;
                open.push({d, e.to});
            }
        }
    }
}
