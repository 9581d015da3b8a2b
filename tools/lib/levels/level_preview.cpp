// level_preview.cpp -- the ASCII preview printed by `levelc --show`.
#include "tools/lib/levels/level_preview.h"

#include <cstdio>

#include "ground/tile_classes.h"
#include "tools/lib/levels/level_legend.h"

// Finds the character through the first legend entry with this cell code; a code missing from the
// legend shows as '?'.
static char symbolAt(const LevelSource& level, int index) {
    const LegendEntry* entry = legendForCode(level.cells[index]);
    return entry ? entry->symbol : '?';
}

std::string levelPreviewText(const LevelSource& level, const LevelReport& report) {
    std::string out = level.path + (level.name.empty() ? "" : "  \"" + level.name + "\"") + "\n";
    // Tens and units of the column numbers, once over each grid, offset by the four-character row
    // label.
    out += "    0         1         2             0         1         2\n";
    out += "    0123456789012345678901234         0123456789012345678901234\n";
    // Marks the resting cells of the shortest route; routeCells is empty when no route was found,
    // so no '+' appears.
    std::vector<bool> onRoute(kGridCells, false);
    for (int cell : report.routeCells) onRoute[cell] = true;
    for (int r = 0; r < kGridRows; r++) {
        char number[8];
        std::snprintf(number, sizeof number, "%2d  ", r);
        out += number;
        for (int c = 0; c < kGridColumns; c++) out += symbolAt(level, r * kGridColumns + c);
        out += "      ";
        out += number;
        for (int c = 0; c < kGridColumns; c++) {
            int i = r * kGridColumns + c;
            char s = symbolAt(level, i);
            // reached stays empty when checkLevel stopped at the counts, so this guard avoids
            // indexing it.
            bool reached = !report.reached.empty() && report.reached[i];
            // Only empty cells are replaced, and '+' takes precedence over 'o'.
            if (onRoute[i] && s == '.')
                s = '+';
            else if (reached && s == '.')
                s = 'o';
            out += s;
        }
        out += "\n";
    }
    // A routeMoves of -1 prints "none"; the error count is added only when there are errors.
    out += "gold " + std::to_string(report.goldBags) + ", monsters " + std::to_string(report.liveMonsters) +
           ", timed bonuses " + std::to_string(report.bonuses) + ", route " +
           (report.routeMoves < 0 ? std::string("none") : std::to_string(report.routeMoves) + " moves") +
           (report.errors.empty() ? "" : ", " + std::to_string(report.errors.size()) + " error(s)") + "\n\n";
    return out;
}
