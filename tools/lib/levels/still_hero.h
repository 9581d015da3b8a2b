// still_hero.h -- time to look: how long a hero who never moves stays
// without a bad mark once a level's intro is over. A child needs a few
// seconds to see the level before anything can reach the hero (monsters
// far enough away or asleep, no spikes under the start).
// Used by verify_levels.
#pragma once

#include <string>

// Every level must leave a still hero this long.
const double kStillHeroGraceNeeded = 5.0;
// The measure stops here: "20 s" reads as "20 s or more".
const double kStillHeroGraceCap = 20.0;

struct StillHeroGrace {
    bool started = false;   // the level's intro was reached from the title
    double seconds = 0;     // of play, from the intro's end to the first bad mark (at most the cap)
    bool capped = false;    // no bad mark up to the cap
};

// Plays `level` of the game in `gameFolder` from the title with no key held
// (the start-up kept from the folder's first run, as runReplay's reuse).
StillHeroGrace measureStillHeroGrace(const std::string& gameFolder, int level, double capSeconds = kStillHeroGraceCap);
