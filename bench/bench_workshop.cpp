// bench_workshop.cpp -- what a change in the workshop costs: the live checks
// of a level (run after every change, the cell model's reach among them) and
// a workshop frame drawn whole -- alone, and with Prove it's search running
// beside it in slices -- a share code made and read back for
// a level with a solution, and its deflate step by zlib (the desktop) and by
// our own (the page).
#include <benchmark/benchmark.h>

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
