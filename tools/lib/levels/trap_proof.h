// trap_proof.h -- does a level need a trap, or only a bomb? The claim
// `trap` says a monster can be passed cleanly only by catching it in a
// hole. Denying bombs and bad marks proves less than that: a bomb may be
// needed for a box, and a hero may hide in his own hole and let the monster
// walk over him. This search keeps bombs but forbids every state in which
// a monster stands in an open hole or has its middle over one (no trap,
// no hiding), and takes no bad mark: when it runs out of states, the level
// needs a hole to get past a monster.
// Used by verify_levels.
#pragma once

#include <string>

// States the search may try; the trap levels need up to about 42000.
const int kTrapProofBudget = 60000;

struct TrapProof {
    bool proven = false;   // the search ran out of states
    bool won = false;      // it found a clean way with no monster at a hole
    int states = 0;
    double seconds = 0;
};

TrapProof proveTrapNeeded(const std::string& gameFolder, int level, int budget = kTrapProofBudget);

// One line for verify_levels' table: "bombs allowed, no monster in or over a
// hole: search exhausted, N states", or, when the claim fails, the same
// starting "not proven: " and saying whether the search won or ran out of
// budget (neither is a proof: the level fails).
std::string describeTrapProof(const TrapProof& p);
