// bench_workshop.cpp -- what a change in the workshop costs: the live checks
// of a level (run after every change, the cell model's reach among them) and
// a workshop frame drawn whole -- alone, and with Prove it's search running
// beside it in slices -- a share code made and read back for
// a level with a solution, and its deflate step by zlib (the desktop) and by
// our own (the page); and over the fifty levels, the reach check whole and
// the worst workshop frame after an edit (the check in slices).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "platform/deflate_own.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tools/lib/driver/game_driver.h"

namespace {

// The 12th of the fifty, as the workshop's "start from level 12" gives it.
MadeLevel benchLevel() {
    MadeLevel l;
    std::string bytes, error;
    std::string path = std::string(GAME_DIR) + "/quib/e1s12.pak";
    if (!readSmallFile(path.c_str(), bytes, 4096) || !parseLevelFile(bytes, l, error))
        for (uint16_t& c : l.cells) c = CodeEmpty;
    return l;
}

void BM_LevelChecks(benchmark::State& state) {
    MadeLevel l = benchLevel();
    for (auto _ : state) benchmark::DoNotOptimize(checkMadeLevel(l));
}
BENCHMARK(BM_LevelChecks)->Unit(benchmark::kMicrosecond);

// Every bag and the door within reach: the cell model, after every change.
// Arg 1: a bag sealed in steel in the top right corner, so the model walks
// every state it has before it can say so (its slowest case).
void BM_ReachCheck(benchmark::State& state) {
    MadeLevel l = benchLevel();
    if (state.range(0)) {
        l.cells[24] = CodeGoldBag;
        l.cells[23] = l.cells[23 + kGridColumns] = l.cells[24 + kGridColumns] = 66;  // steel
    }
    for (auto _ : state) benchmark::DoNotOptimize(checkReach(l.cells));
    ReachWalk walk;  // the hero states it walks: what the workshop's slices count
    walk.start(l.cells);
    long states = 0;
    while (!walk.step(1)) states++;
    state.counters["states"] = (double)states;
}
BENCHMARK(BM_ReachCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShareCodeRoundTrip(benchmark::State& state) {
    MadeLevel l = benchLevel(), back;
    std::vector<InputMask> solution, out;
    for (int i = 0; i < 60; i++) solution.insert(solution.end(), 30, (InputMask)(i % 3 ? InputRight : InputBomb));
    std::string error;
    for (auto _ : state) {
        std::string code = makeShareCode(l, solution);
        benchmark::DoNotOptimize(readShareCode(code, back, out, error));
    }
}
BENCHMARK(BM_ShareCodeRoundTrip)->Unit(benchmark::kMicrosecond);

// The bytes a share code deflates: level 12's cells and a minute of input.
std::string benchRaw() {
    std::vector<InputMask> solution, out;
    for (int i = 0; i < 60; i++) solution.insert(solution.end(), 30, (InputMask)(i % 3 ? InputRight : InputBomb));
    std::string bytes, raw;
    base64UrlDecode(makeShareCode(benchLevel(), solution), bytes);
    expandBytes(bytes.substr(1), raw, 64 * 1024);
    return raw;
}

// Deflate and inflate of those bytes: 0 zlib's, 1 ours (the page's).
void BM_DeflateStep(benchmark::State& state) {
    bool own = state.range(0) == 1;
    std::string raw = benchRaw(), packed, back;
    for (auto _ : state) {
        if (own) {
            ownCompressBytes(raw, packed);
            benchmark::DoNotOptimize(ownExpandBytes(packed, back, 64 * 1024));
        } else {
            compressBytes(raw, packed);
            benchmark::DoNotOptimize(expandBytes(packed, back, 64 * 1024));
        }
    }
    state.counters["packed_bytes"] = (double)packed.size();
}
BENCHMARK(BM_DeflateStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One workshop frame, the checks and the whole drawing included.
void BM_WorkshopFrame(benchmark::State& state) {
    bootGame(GAME_DIR);
    headlessSetLevelsFolder("");
    enterWorkshop();
    for (auto _ : state) mainLoopPass();
    shutDownGame();
}
BENCHMARK(BM_WorkshopFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The same frame with a proof of the level running beside it (started again
// whenever it ends): what a frame costs. Argument: the slice in ms, 6 as
// the desktop runs it, 4 as the page does.
void BM_WorkshopFrameWhileProving(benchmark::State& state) {
    double sliceSeconds = (double)state.range(0) / 1000;
    bootGame(GAME_DIR);
    headlessSetLevelsFolder("");
    enterWorkshop();
    MadeLevel l = benchLevel();
    ProofRunner runner;
    ProofOptions o;
    o.maxStates = 100000000;
    runner.start(l, o);
    for (auto _ : state) {
        runner.pump(sliceSeconds);
        mainLoopPass();
        if (!runner.running()) runner.start(l, o);
    }
    runner.cancel();
    shutDownGame();
}
BENCHMARK(BM_WorkshopFrameWhileProving)->Arg(6)->Arg(4)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

namespace {

// This thread's processor time: a busy machine's other work is not counted.
double threadMs() {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The fifty levels as made levels; `sealed`: with a gold bag sealed in steel
// in the top right corner, so the reach check walks every state it has
// before it can say so (its slowest case).
std::vector<MadeLevel> fiftyLevels(bool sealed) {
    std::vector<MadeLevel> levels;
    for (int n = 1; n <= 50; n++) {
        std::string bytes, error, path = std::string(GAME_DIR) + "/quib/e1s" + std::to_string(n) + ".pak";
        MadeLevel l;
        if (!readSmallFile(path.c_str(), bytes, 4096) || !parseLevelFile(bytes, l, error)) continue;
        if (sealed) {
            l.cells[24] = CodeGoldBag;
            l.cells[23] = l.cells[23 + kGridColumns] = l.cells[24 + kGridColumns] = 66;
        }
        levels.push_back(l);
    }
    return levels;
}

void pressKey(int key, bool withControl = false) {
    headlessSetKey(KeyLControl, withControl);
    headlessSetKey(key, true);
    mainLoopPass();
    headlessSetKey(key, false);
    headlessSetKey(KeyLControl, false);
    mainLoopPass();
}

// The worst workshop frame after an edit, over the fifty levels made as a
// child would: each level pasted into the slot as a code (a sealed level
// with a 13th bag is refused, as it would be), then one cell changed by a
// click of the pointer (a plant in the top left corner; argument 1: steel
// beside the sealed bag), and the 40 frames from the click on are timed.
// Counters: the worst of those frames in milliseconds of this thread's
// processor time, and its level; the most frames the reach check took to
// answer (1: in the frame of the click).
void BM_WorkshopWorstFrameAfterEdit(benchmark::State& state) {
    bool sealed = state.range(0) != 0;
    bootGame(GAME_DIR);
    headlessSetLevelsFolder("");
    enterWorkshop();
    // The piece: N from the hero start to steel (13 steps) or the plant (26).
    for (int i = 0; i < (sealed ? 13 : 26); i++) pressKey(KeyA + 13);
    std::vector<MadeLevel> levels = fiftyLevels(sealed);
    double worst = 0;
    int worstLevel = 0, answerFrames = 0;
    for (auto _ : state) {
        for (size_t n = 0; n < levels.size(); n++) {
            setClipboardText(makeShareCode(levels[n], {}));
            pressKey(KeyA + 21, true);  // Ctrl+V
            int cell = sealed ? 22 : 0, x = (cell % kGridColumns) * 32 + 16, y = (cell / kGridColumns) * 32 + 16;
            headlessSetMouse(x, y, false);
            for (int i = 0; i < 40; i++) mainLoopPass();  // the checks of the level settle
            for (int i = 0; i < 40; i++) {
                headlessSetMouse(x, y, i == 0);
                double t0 = threadMs();
                mainLoopPass();
                double ms = threadMs() - t0;
                if (ms > worst) {
                    worst = ms;
                    worstLevel = (int)n + 1;
                }
                if (!workshopReachAnswered() && i + 2 > answerFrames) answerFrames = i + 2;
            }
            pressKey(KeyA + 25);  // Z: the click undone
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_level"] = worstLevel;
    state.counters["frames_to_answer"] = answerFrames;
    shutDownGame();
}
BENCHMARK(BM_WorkshopWorstFrameAfterEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reach check of each of the fifty levels, whole: the slowest level's
// time and the most hero states a walk takes (argument 1: with a bag sealed).
void BM_ReachCheckOfTheFifty(benchmark::State& state) {
    std::vector<MadeLevel> levels = fiftyLevels(state.range(0) != 0);
    double slowest = 0;
    long most = 0;
    for (auto _ : state)
        for (const MadeLevel& l : levels) {
            double t0 = threadMs();
            benchmark::DoNotOptimize(checkReach(l.cells));
            slowest = std::max(slowest, threadMs() - t0);
        }
    for (const MadeLevel& l : levels) {
        ReachWalk walk;
        walk.start(l.cells);
        long states = 0;
        while (!walk.step(1)) states++;
        most = std::max(most, states);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["most_states"] = (double)most;
}
BENCHMARK(BM_ReachCheckOfTheFifty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
