// trap_proof.cpp -- a search with holes near monsters denied (see
// trap_proof.h).
#include "tools/lib/levels/trap_proof.h"

#include <chrono>

#include "tools/lib/levels/solver_search.h"

TrapProof proveTrapNeeded(const std::string& gameFolder, int level, int budget) {
    auto start = std::chrono::steady_clock::now();
    SolveOptions denied;
    denied.maxExpansions = budget;
    denied.reuseStartUp = true;
    denied.harm = false;
    denied.holes = false;
    SolveResult r;
    TrapProof p;
    p.won = solveLevel(gameFolder, level, denied, r);
    p.proven = !p.won && r.exhausted;
    p.states = r.expansions;
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return p;
}
