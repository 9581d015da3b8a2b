// level_check.h -- static checks of a level source, run by levelc on every
// level it compiles (so a broken level stops the build) and used by the
// level tools.
//
// Besides the counts (one hero start, one exit door, gold bags, monsters,
// bonuses) it searches a route on a cell-sized model of the hero's moves:
// walking, falling, ladders, ropes, trampolines and digging down through one
// cell with a bomb. It also looks for traps: places the hero can reach from
// which the level can no longer be won. The model is a little cautious (it
// never falls into spikes, bounces at most 3 cells high on a trampoline) and
// ignores monsters, so a level that passes has a plain, child-sized route.
#pragma once
#include <string>
#include <vector>

#include "tools/lib/levels/level_source.h"

const int kMaxGoldBags = 12;     // the route search keeps a bit per bag
const int kMaxLiveMonsters = 4;  // monsters actually created, after thinning

struct LevelReport {
    std::vector<std::string> errors;  // "path:line[:col]: message", level rejected
    int goldBags = 0;
    int liveMonsters = 0;
    int bonuses = 0;
    int routeMoves = -1;              // moves of the shortest route, -1 if none
    std::vector<int> routeCells;      // resting cells of that route, in order
    std::vector<bool> reached;        // every cell the hero can pass through
};

// Runs every check. The route and trap search only runs when the counts are right.
LevelReport checkLevel(const LevelSource& level);
