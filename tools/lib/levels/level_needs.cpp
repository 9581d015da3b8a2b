// level_needs.cpp -- the "needs:" proofs on the game's cell model (see
// level_needs.h and solve/reach.cpp).
#include "tools/lib/levels/level_needs.h"

bool mayBeWon(const LevelSource& level, const LevelRules& rules, std::string* why) {
    ReachResult r = checkReach(level.cells, rules);
    if (!r.mayBeWon && why && r.faultCell >= 0) {
        int i = r.faultCell;
        *why = std::string(r.faultIsDoor ? "the door" : "the gold bag") + " at column " +
               std::to_string(i % kGridColumns) + ", row " + std::to_string(i / kGridColumns) + " cannot be reached";
    }
    return r.mayBeWon;
}
