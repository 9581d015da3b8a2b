// sound_ids.h -- the sound cues: their ids and files.
//
// The position of a file in kCueTable is its SoundId. Callers add to the
// bases below (hint 13 + level, rollover 19 + button, companions base + r),
// so those ranges stay consecutive. The game's sound bank, the sound
// generator in tools/ and the tests all read this one table.
#pragma once

enum SoundId {
    CueGold = 0,           // or.ogg: a gold bag taken (then one of CueGoldCompanion + 0..2)
    CueExplosion = 1,      // explosion.ogg
    CueLost = 2,           // lost.ogg: the hero is lost
    CueVictory = 3,        // victory.ogg: out through the door, or level skipped
    CueHeroBounce = 4,     // rebon_hero.ogg (then CueHeroBounceCompanion + 0..2)
    CueTeleport = 5,       // teleport.ogg: star ring reaches / leaves the hero
    CueFuse = 6,           // meche.ogg: bomb dropped, fuse burning
    CueMonsterBounce = 7,  // rebon_monstre.ogg
    CueBonusPoints = 8,    // bonus_point.ogg (then CueBonusCompanion + 0..2)
    CueBonusLife = 9,      // bonus_vie.ogg
    CueBonusTime = 10,     // bonus_temp.ogg
    CueClick = 11,         // click.ogg: buttons, pause, hole refill (half volume)
    CueDoorOpens = 12,     // opendoor.ogg
    CueClock = 13,         // clock.ogg: low time, half volume
    CueHintBase = 13,      // + level 1..kHintLevels: learn1.ogg .. learn5.ogg (14..18)
    CueRolloverBase = 19,  // + button 0..3: rollover1.ogg .. rollover4.ogg
    CueBonusCompanion = 23,      // bonus_point1..3.ogg
    CueSpikes = 26,              // pic1..3.ogg
    CueHeroBounceCompanion = 29, // rebon_hero1..3.ogg
    CueGoldCompanion = 32,       // or1..3.ogg
    CueMonsterTouch = 35,        // touch1..3.ogg
    CueWin = 38,                 // win.ogg: the last level won
    CueFanfare = 39,             // fanfare.ogg: the celebration after the last level
    CueRewind = 40,              // rewind.ogg: the game goes back a second
    CueRewindAsk = 41,           // rewind_ask.ogg: stuck? the rewind is offered
    CueCount = 42
};

// Levels 1..5 each teach one thing with a spoken hint, CueHintBase + level.
const int kHintLevels = 5;

struct CueInfo {
    const char* file;  // in "sfx\" beside the program
};

const CueInfo kCueTable[CueCount] = {
    {"or.ogg"},           {"explosion.ogg"},    {"lost.ogg"},         {"victory.ogg"},
    {"rebon_hero.ogg"},   {"teleport.ogg"},     {"meche.ogg"},        {"rebon_monstre.ogg"},
    {"bonus_point.ogg"},  {"bonus_vie.ogg"},    {"bonus_temp.ogg"},   {"click.ogg"},
    {"opendoor.ogg"},     {"clock.ogg"},        {"learn1.ogg"},       {"learn2.ogg"},
    {"learn3.ogg"},       {"learn4.ogg"},       {"learn5.ogg"},       {"rollover1.ogg"},
    {"rollover2.ogg"},    {"rollover3.ogg"},    {"rollover4.ogg"},    {"bonus_point1.ogg"},
    {"bonus_point2.ogg"}, {"bonus_point3.ogg"}, {"pic1.ogg"},         {"pic2.ogg"},
    {"pic3.ogg"},         {"rebon_hero1.ogg"},  {"rebon_hero2.ogg"},  {"rebon_hero3.ogg"},
    {"or1.ogg"},          {"or2.ogg"},          {"or3.ogg"},          {"touch1.ogg"},
    {"touch2.ogg"},       {"touch3.ogg"},       {"win.ogg"},          {"fanfare.ogg"},
    {"rewind.ogg"},       {"rewind_ask.ogg"},
};

// Music: one module, three sections starting at these pattern orders.
const char* const kMusicFile = "music\\burrowbop.xm";
const int kMusicSectionOrder[3] = {0, 26, 47};
