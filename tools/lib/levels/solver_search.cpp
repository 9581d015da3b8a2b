// solver_search.cpp -- the tools' face of the game's level proof (see
// solver_search.h). Called by tools/solve_level, verify_levels and the
// solver's tests.
#include "tools/lib/levels/solver_search.h"

#include "platform/headless/headless.h"
#include "solve/solve.h"

bool solveLevel(const std::string& gameFolder, int level, const SolveOptions& options, SolveResult& out) {
    out = SolveResult{};
    out.replay.level = level;
    headlessSetGameFolder(gameFolder.c_str());  // the copy reads the level's file there
    ProofOptions po;
    po.maxStates = options.maxExpansions;
    po.maxFrames = options.maxFrames;
    po.weight = options.weight;
    po.bombs = options.bombs;
    po.harm = options.harm;
    po.holes = options.holes;
    po.grid = options.grid;
    po.verbose = options.verbose;
    MadeLevel none{};
    ProofStatus status;
    std::vector<InputMask> masks;
    {
        LevelProof proof(none, level, po);
        status = proof.run();
        out.introFrames = proof.introFrames();
        out.expansions = proof.statesTried();
        out.simulatedFrames = proof.framesPlayed();
        masks = proof.solution();
    }
    if (status != ProofFound) {
        out.exhausted = status == ProofExhausted;
        return false;
    }
    out.replay.masks = masks;
    // The check: from a fresh start-up, the masks must win on their last frame.
    ReplayOptions ro;
    ro.reuseStartUp = options.reuseStartUp;
    ReplayResult check = runReplay(gameFolder, out.replay, ro);
    if (!check.won || check.heroLost || check.wonAtFrame != (int)out.replay.masks.size()) return false;
    out.replay.hasExpect = true;
    out.replay.expectHash = check.finalHash;
    out.badMarksMax = check.badMarksMax;
    out.solved = true;
    return true;
}
