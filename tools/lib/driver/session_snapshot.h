// session_snapshot.h -- the whole game state saved by value and put back,
// so the level solver can branch: try a move, look, return and try another.
//
// A snapshot holds the GameState record, every field of its list (hashed or
// not), and a deep copy of the actor list in place of its links. The
// program's handles (the window, the pictures, the sound bank and the music)
// are not copied: restoring keeps the ones the running game has now, so a
// snapshot never owns (or outlives) anything the game loaded. Nor is the
// demo's state (DemoState): a snapshot is of the game, not of its input.
#pragma once

#include <vector>

#include "play/play.h"
#include "ground/session.h"

struct SessionSnapshot {
    GameState state{};          // its actor list head is null
    std::vector<Actor> actors;  // list order, front first; `next` null
};

void saveSnapshot(SessionSnapshot& out);
// Frees the current actor list and rebuilds it from the snapshot.
void restoreSnapshot(const SessionSnapshot& s);

