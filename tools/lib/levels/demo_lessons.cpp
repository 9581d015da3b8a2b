// demo_lessons.cpp -- a demo never uses a lesson before its level (see
// demo_lessons.h).
#include "tools/lib/levels/demo_lessons.h"

#include <algorithm>

// Returns the 1-based number of the first level whose needs list `need`, or 0 if none do. For
// example, a match at index 2 gives 3.
int levelTeaching(const std::vector<LevelSource>& levels, const std::string& need) {
    for (size_t i = 0; i < levels.size(); i++)
        if (std::find(levels[i].needs.begin(), levels[i].needs.end(), need) != levels[i].needs.end())
            return (int)i + 1;
    return 0;
}

// Returns an empty string when the demo for `level` is fine. A lesson no level teaches gives 0,
// which never exceeds `level`, so it is never flagged.
std::string lessonTooEarly(const std::vector<LevelSource>& levels, int level, const ReplayResult& r) {
    int bombs = levelTeaching(levels, "bomb"), traps = levelTeaching(levels, "trap");
    if (bombs > level && r.bombs > 0)
        return "the demo drops a bomb before level " + std::to_string(bombs) + " teaches bombs";
    if (traps > level && r.trapped > 0)
        return "the demo traps a monster before level " + std::to_string(traps) + " teaches the trap";
    return "";
}
