// level_legend.cpp -- the level source characters and their cell codes.
//
// Ground looks are plain diggable solid tiles (tiles 10..13); steel is the
// indestructible solid tile 18; scenery uses tiles that belong to no terrain
// class, so actors pass in front of them.
#include "tools/lib/levels/level_legend.h"

#include "ground/tile_classes.h"

const LegendEntry kLevelLegend[] = {
    {'.', CodeEmpty, "empty"},
    {'@', CodeHeroStart, "hero start"},
    {'$', CodeGoldBag, "gold bag"},
    {'D', CodeExitDoor, "exit door"},
    {'T', CodeTrampoline, "trampoline"},
    {'m', CodeSlowMonster, "slow monster"},
    {'f', CodeFastMonster, "fast monster"},
    {'H', 50, "ladder"},
    {'-', 55, "rope"},
    {'^', 51, "spikes"},
    {'#', 58, "ground: earth"},
    {'=', 59, "ground: brick"},
    {'%', 60, "ground: stone"},
    {'&', 61, "ground: grass"},
    {'X', 66, "steel (cannot be dug)"},
    {'x', 111, "steel grating (cannot be dug, not solid)"},
    {'|', CodeInvisibleWall, "invisible wall"},
    {'1', CodeBonus100, "bonus, 1 star (timed)"},
    {'2', CodeBonus150, "bonus, 2 stars (timed)"},
    {'3', CodeBonus200, "bonus, 3 stars (timed)"},
    {'4', CodeBonus250, "bonus, 4 stars (timed)"},
    {'5', CodeBonus500, "bonus, 5 stars (timed)"},
    {'L', CodeBonusLife, "life bonus, heart (timed)"},
    {'C', CodeBonusTime, "time bonus, clock"},
    {'b', CodeDecorBob, "ornament that bobs"},
    {'s', CodeDecorSway, "ornament that sways"},
    {'w', 67, "scenery: window"},
    {'p', 71, "scenery: plant"},
    {'c', 77, "scenery: cloud"},
    {'v', 78, "scenery: vine"},
};
const int kLevelLegendCount = sizeof(kLevelLegend) / sizeof(kLevelLegend[0]);

const LegendEntry* legendForSymbol(char symbol) {
    for (int i = 0; i < kLevelLegendCount; i++)
        if (kLevelLegend[i].symbol == symbol) return &kLevelLegend[i];
    return nullptr;
}

const LegendEntry* legendForCode(uint16_t code) {
    for (int i = 0; i < kLevelLegendCount; i++)
        if (kLevelLegend[i].code == code) return &kLevelLegend[i];
    return nullptr;
}
