// level_preview.h -- a text picture of a level for `levelc --show`: the grid
// as written, and beside it where the hero can go ('o' passed, '+' a resting
// place on the route found), then the counts.
#pragma once
#include <string>

#include "tools/lib/levels/level_check.h"
#include "tools/lib/levels/level_source.h"

std::string levelPreviewText(const LevelSource& level, const LevelReport& report);
