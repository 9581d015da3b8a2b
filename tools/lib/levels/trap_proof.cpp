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
    // Both are needed for a proof: no clean way found, and the search exhausted. A search stopped
    // by the budget proves nothing, so proven stays false.
    p.proven = !p.won && r.exhausted;
    p.states = r.expansions;
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return p;
}

std::string describeTrapProof(const TrapProof& p) {
    // Proven and won never hold together, so proven is checked first and any other case is a
    // budget stop; for example, won false and not exhausted gives "not proven: ... search out of
    // budget".
    std::string how = p.proven ? "search exhausted" : p.won ? "won without it" : "search out of budget";
    return std::string(p.proven ? "" : "not proven: ") + "bombs allowed, no monster in or over a hole: " + how +
           ", " + std::to_string(p.states) + " states";
}
