// session_snapshot.h -- the whole game state saved by value and put back,
// so the level solver can branch: try a move, look, return and try another.
//
// A snapshot holds the GameState record and a deep copy of the actor list.
// The program's handles (the window, the pictures, the sound bank and the
// music) are not copied: restoring keeps the ones the running game has now,
// so a snapshot never owns (or outlives) anything the game loaded.
#pragma once

#include <vector>

#include "play/play.h"
#include "ground/session.h"

struct SessionSnapshot {
    GameState state{};
    std::vector<Actor> actors;  // list order, front first; `next` not used
};

void saveSnapshot(SessionSnapshot& out);
// Frees the current actor list and rebuilds it from the snapshot.
void restoreSnapshot(const SessionSnapshot& s);

