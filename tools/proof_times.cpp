// proof_times -- what Prove it costs inside the game, for the note: each of
// the fifty levels loaded as a made level (its 900-byte grid) and proven
// with the workshop's budget on the game's own search, the way found
// replayed on a copy, and proven again in the desktop's slices (the
// longest slice, the same way found); the live checks with the cell model;
// then the workshop's frames with a proof running beside them in slices of
// the desktop's length and of the page's.
//   proof_times GAME_FOLDER [FIRST LAST]
// Prints one line a level, then the median, p90 and worst proof time, the
// states tried a second, the longest slices, and the frame times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"
#include "solve/solve.h"
#include "tools/lib/driver/game_driver.h"

namespace {

typedef std::chrono::steady_clock Clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool readLevel(const std::string& game, int level, MadeLevel& out) {
    std::string bytes, error;
    std::string path = game + "/quib/e1s" + std::to_string(level) + ".pak";
    return readSmallFile(path.c_str(), bytes, 4096) && parseLevelFile(bytes, out, error);
}

double at(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = (size_t)(q * (double)(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Workshop frames with the proof of `level` running beside them in slices
// of `sliceSeconds`; each frame's time (the slice and the drawing
// included), in ms.
std::vector<double> framesWhileProving(const MadeLevel& level, double sliceSeconds, int frames) {
    std::vector<double> ms;
    ProofRunner runner;
    ProofOptions o;
    o.maxStates = 100000000;
    runner.start(level, o);
    for (int i = 0; i < frames; i++) {
        Clock::time_point t = Clock::now();
        runner.pump(sliceSeconds);
        mainLoopPass();
        ms.push_back(since(t) * 1000);
        if (!runner.running()) runner.start(level, o);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: proof_times GAME_FOLDER [FIRST LAST]\n");
        return 2;
    }
    std::string game = argv[1];
    int first = argc > 3 ? std::atoi(argv[2]) : 1, last = argc > 3 ? std::atoi(argv[3]) : 50;
    std::vector<double> seconds, rates, checks, sealedChecks, worstSlices;
    int found = 0, confirmed = 0;
    for (int level = first; level <= last; level++) {
        MadeLevel cells;
        if (!readLevel(game, level, cells)) {
            std::fprintf(stderr, "proof_times: level %d cannot be read\n", level);
            return 1;
        }
        ProofOptions o;  // the workshop's budget
        o.maxStates = 60000;
        o.maxSeconds = 45;
        LevelProof proof(cells, 0, o);
        Clock::time_point t = Clock::now();
        ProofStatus s = proof.run();
        double spent = since(t);
        bool ok = s == ProofFound && solutionWins(cells, 0, proof.solution());
        found += s == ProofFound;
        confirmed += ok;
        seconds.push_back(spent);
        rates.push_back(proof.statesTried() / std::max(spent, 1e-6));
        t = Clock::now();
        const int kChecks = 20;
        for (int i = 0; i < kChecks; i++) {
            checkMadeLevel(cells);
            checkReach(cells.cells);
        }
        checks.push_back(since(t) * 1000 / kChecks);
        // The same proof in the desktop's slices: the longest slice (a slice
        // ends after the state under way, so it may run past its time).
        LevelProof sliced(cells, 0, o);
        double worstSlice = 0;
        for (ProofStatus r = ProofRunning; r == ProofRunning;) {
            t = Clock::now();
            r = sliced.run(backgroundSliceSeconds());
            worstSlice = std::max(worstSlice, since(t) * 1000);
        }
        worstSlices.push_back(worstSlice);
        if (sliced.solution() != proof.solution())
            std::fprintf(stderr, "proof_times: level %d: the proof in slices found another way\n", level);
        // The slowest answer: a bag out of reach (sealed in steel in the top
        // left corner), so the model walks every state it can.
        MadeLevel sealed = cells;
        sealed.cells[0] = CodeGoldBag;
        sealed.cells[1] = sealed.cells[kGridColumns] = sealed.cells[kGridColumns + 1] = 66;
        t = Clock::now();
        ReachResult r = checkReach(sealed.cells);
        sealedChecks.push_back(since(t) * 1000);
        if (r.mayBeWon) std::fprintf(stderr, "proof_times: level %d: the sealed bag seems reachable\n", level);
        std::printf("level %02d  %-9s %7.2f s  %6d states  %8ld frames  %5zu masks  checks %.3f ms  worst slice "
                    "%.2f ms%s\n", level, s == ProofFound ? "proven" : "not yet", spent, proof.statesTried(),
                    proof.framesPlayed(), proof.solution().size(), checks.back(), worstSlice,
                    ok || s != ProofFound ? "" : "  (way does NOT win)");
        std::fflush(stdout);
    }
    std::printf("\nproofs: %d of %d found, %d confirmed by a replay on a copy\n", found, last - first + 1, confirmed);
    std::printf("proof time: median %.2f s, p90 %.2f s, worst %.2f s; states a second: median %.0f\n",
                at(seconds, 0.5), at(seconds, 0.9), at(seconds, 1.0), at(rates, 0.5));
    std::printf("slices of %.0f ms: the longest median %.2f ms, worst %.2f ms\n", backgroundSliceSeconds() * 1000,
                at(worstSlices, 0.5), at(worstSlices, 1.0));
    std::printf("live checks with the cell model: median %.3f ms, worst %.3f ms; with a bag out of reach "
                "(every state walked): median %.3f ms, worst %.3f ms\n",
                at(checks, 0.5), at(checks, 1.0), at(sealedChecks, 0.5), at(sealedChecks, 1.0));

    // The workshop's frames beside a long proof (level 50's grid, unbounded).
    MadeLevel busy;
    readLevel(game, 50, busy);
    bootGame(game);
    headlessSetLevelsFolder("");
    enterWorkshop();
    currentSlot().level = busy;
    std::vector<double> alone;
    for (int i = 0; i < 300; i++) {
        Clock::time_point t = Clock::now();
        mainLoopPass();
        alone.push_back(since(t) * 1000);
    }
    std::vector<double> desktop = framesWhileProving(busy, backgroundSliceSeconds(), 600);
    std::vector<double> page = framesWhileProving(busy, 0.004, 600);
    std::printf("workshop frame: alone median %.2f ms worst %.2f ms; proof in %.0f ms slices (the desktop's) median "
                "%.2f ms p99 %.2f ms worst %.2f ms; in 4 ms slices (the page's) median %.2f ms p99 %.2f ms worst "
                "%.2f ms\n",
                at(alone, 0.5), at(alone, 1.0), backgroundSliceSeconds() * 1000, at(desktop, 0.5), at(desktop, 0.99),
                at(desktop, 1.0), at(page, 0.5), at(page, 0.99), at(page, 1.0));
    shutDownGame();
    return 0;
}
