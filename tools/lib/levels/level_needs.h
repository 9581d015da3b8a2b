// level_needs.h -- proof that a level cannot be won without one of its
// lessons: the generous cell model.
//
// Where the route check of level_check looks for a plain, child-sized way
// (and may miss clever ones), this model gives the hero more than he has:
// a cell of sideways steering for every cell he falls, a full bounce of 4
// cells with 3 cells of drift (trampolines, spikes when harm is allowed,
// and a monster's touch anywhere when the level has monsters), a bomb
// dropped from anywhere (in the air too) whose hole stays open for the
// longest time the game allows, a trapped monster as a bridge over the hole,
// and a gold bag or the door counted as taken when he passes any of the nine
// cells around where it rests.
// So when this model finds no way to every bag and the door, the game has
// none either: that is a proof. When it finds one, nothing is proven (the
// solver may still exhaust its search).
//
// Used by verify_levels (the "needs:" claims of the level sources) and the
// level tests; the level workshop can ask the same question of a level
// being made.
#pragma once
#include <string>

#include "solve/solve.h"
#include "tools/lib/levels/level_source.h"

// The model itself is the game's (solve/reach.cpp, checkReach): the
// workshop's "every bag reachable" check asks it the same question.

// False only when the level cannot be won under these rules (a proof); on
// false, `why` names the first bag or door the hero cannot reach.
bool mayBeWon(const LevelSource& level, const LevelRules& rules, std::string* why = nullptr);
