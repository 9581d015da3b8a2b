// solve_level -- finds a way through one level with the game's own rules and
// writes it as a replay (see tools/lib/levels/solver_search.h and levels/SOLUTIONS.md).
//   solve_level GAME_FOLDER LEVEL OUT.replay [--verbose] [--budget N] [--no-bombs] [--no-harm] [--no-holes] [--grid N]
// --no-bombs never drops a bomb, --no-harm never takes a bad mark (a trap
// level's demo is found with --no-harm, so it shows the trap), --no-holes
// never lets a monster stand in or over an open hole, --grid N changes the
// keys only every N frames of play (0.1 s is 6: a child's timing).
// Exit 0 when solved, 1 when no way was found, 2 on a usage error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/lib/levels/solver_search.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: solve_level GAME_FOLDER LEVEL OUT.replay [--verbose] [--budget N] "
                             "[--no-bombs] [--no-harm] [--no-holes] [--grid N]\n");
        return 2;
    }
    std::string game = argv[1], outPath = argv[3];
    int level = std::atoi(argv[2]);
    SolveOptions options;
    for (int i = 4; i < argc; i++) {
        if (!std::strcmp(argv[i], "--verbose")) options.verbose = true;
        if (!std::strcmp(argv[i], "--no-bombs")) options.bombs = false;
        if (!std::strcmp(argv[i], "--no-harm")) options.harm = false;
        if (!std::strcmp(argv[i], "--no-holes")) options.holes = false;
        if (!std::strcmp(argv[i], "--grid") && i + 1 < argc) options.grid = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--budget") && i + 1 < argc) options.maxExpansions = std::atoi(argv[++i]);
    }
    if (level < 1 || level > 50) {
        std::fprintf(stderr, "solve_level: level must be 1..50\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    SolveResult r;
    bool ok = solveLevel(game, level, options, r);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::printf("level %02d: NOT SOLVED after %d states (%s), %ld frames played, %.1f s\n", level,
                    r.expansions, r.exhausted ? "none left: no way" : "out of budget", r.simulatedFrames, seconds);
        return 1;
    }
    if (!saveReplay(outPath, r.replay)) {
        std::fprintf(stderr, "solve_level: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("level %02d: solved in %zu frames (%d of them the intro), %d states, %ld frames played, "
                "bad marks at most %d, %.1f s -> %s\n",
                level, r.replay.masks.size(), r.introFrames, r.expansions, r.simulatedFrames, r.badMarksMax,
                seconds, outPath.c_str());
    return 0;
}
