// level_legend.h -- the one table that maps a level source character to its
// cell code.
//
// The level compiler (levelc), its checks and the level preview tools read
// this table, and levels/FORMAT.md lists the same characters for designers.
// Cell codes and tile classes come from ground/tile_classes.h.
#pragma once
#include <cstdint>

struct LegendEntry {
    char symbol;        // the character in a level source row
    uint16_t code;      // the cell code written to the .pak file
    const char* name;   // what the designer means by it
};

// Every character a level row may hold, in the order FORMAT.md lists them.
extern const LegendEntry kLevelLegend[];
extern const int kLevelLegendCount;

// The entry for a character, or nullptr when the character is not in the legend.
const LegendEntry* legendForSymbol(char symbol);
// The first entry for a cell code, or nullptr (used by the ASCII preview).
const LegendEntry* legendForCode(uint16_t code);
