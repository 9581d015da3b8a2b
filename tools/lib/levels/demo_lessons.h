// demo_lessons.h -- demos that teach: a level's recorded solution ("show
// me how") never uses a lesson that a later level teaches. The lesson of
// bombs is taught by the first level that needs a bomb, the trap by the
// first that needs a trap; a demo before them drops no bomb and catches no
// monster in a hole. (Ropes and trampolines cannot come early: the levels
// before their lessons hold none.)
// Used by verify_levels.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/driver/replay.h"
#include "tools/lib/levels/level_source.h"

// The first level (from 1) whose "needs:" names `need`, or 0 if none does.
int levelTeaching(const std::vector<LevelSource>& levels, const std::string& need);

// Empty when the demo of `level` (its run `r`) uses nothing taught later;
// otherwise what it uses too early ("the demo drops a bomb before level 4
// teaches bombs").
std::string lessonTooEarly(const std::vector<LevelSource>& levels, int level, const ReplayResult& r);
