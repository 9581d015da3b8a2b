// tap_search.h -- the way to a tapped cell: a best-first search over the
// search's moves (walk, climb, hang, let go, wait) on a copy of the game,
// from the state the player's game is in now. It never drops a bomb on its
// own: the child asks for one. Run in slices, a budget of simulated frames
// per call, so the game keeps every frame and the result is the same on
// every machine. The shell's tap planner (shell/tap) calls it; the rules
// never see a tap, only the masks the way is made of.
#pragma once

#include <vector>

#include "ground/session.h"
#include "solve/solve.h"

enum TapSearchStatus {
    TapSearchIdle,       // nothing asked
    TapSearchRunning,    // more to try
    TapSearchFound,      // a way: masks()
    TapSearchNoWay,      // the cell cannot be reached from here (or not within the search's reach)
};

// Where the hero goes when a cell is tapped: a bag or the door in it, else
// the cell itself when he can stand, climb or hang there, else the first
// such cell under it (a tap in the air means the floor below), and a solid
// cell means the place on top of it. -1: nowhere (a wall all the way).
int tapDestination(int cell);

class TapSearch {
public:
    TapSearch() = default;
    ~TapSearch();
    TapSearch(const TapSearch&) = delete;
    TapSearch& operator=(const TapSearch&) = delete;
    // Starts a search from the player's game now (the live session, before
    // this frame's rules) to `cell` (a destination of tapDestination). The
    // way begins with `leadFrames` frames without keys: the frames the
    // search may take before the hero must move. `bombAfter`: once there,
    // stand where the bomb digs the cell under him and drop it.
    void start(int cell, int leadFrames, bool bombAfter);
    // Searches until about `frameBudget` frames of the copy were played.
    TapSearchStatus step(long frameBudget);
    TapSearchStatus status() const { return status_; }
    void cancel();
    // Found: one mask per frame from the frame start() was called in, and
    // where the hero is after each of them (the check that the game plays
    // the way as the copy did).
    const std::vector<InputMask>& masks() const { return masks_; }
    struct Spot {
        float x, y;
    };
    const std::vector<Spot>& spots() const { return spots_; }
    int leadFrames() const { return lead_; }
    long framesPlayed() const { return simulated_; }

    // How many moves' states one search may try before it gives up.
    static const int kMaxStates = 2500;

    struct Search;  // the search's state between slices (tap_search.cpp)

private:
    Search* s_ = nullptr;
    LevelCopy copy_;
    TapSearchStatus status_ = TapSearchIdle;
    std::vector<InputMask> masks_;
    std::vector<Spot> spots_;
    int lead_ = 0;
    long simulated_ = 0;
    void finish(int node);
};
