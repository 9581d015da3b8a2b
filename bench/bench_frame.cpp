// bench_frame.cpp -- the cost of one whole game frame of the busiest level
// (headless: input, rules, drawing, flip) beside the bare blit floor (the
// very blits of one such frame, recorded and replayed with no game code),
// the rules alone with drawing off, and start-up to the title. The ratio of
// frame to floor is printed at the end, measured in alternating rounds; the
// goal is 1.1 or less. Frames here are drawn whole (the game draws only
// what changed since the frame before: bench_present.cpp), so the figures
// keep measuring the drawing itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "play/play.h"
#include "platform/damage.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tools/lib/driver/game_driver.h"

namespace {

// The level with the most drawn cells and actors.
int busiestLevel() {
    int best = 1, bestScore = -1;
    for (int level = 1; level <= kLastLevel; level++) {
        std::string path = std::string(GAME_DIR) + "/quib/" + levelFileName(level);
        std::string bytes, error;
        MadeLevel cells;
        if (!readSmallFile(path.c_str(), bytes, kLevelFileBytes) || !parseLevelFile(bytes, cells, error)) continue;
        int score = 0;
        for (int code : cells.cells) score += isDrawnCode(code) || isSpawnCode(code);
        if (score > bestScore) best = level, bestScore = score;
    }
    return best;
}

bool startBusiestLevel() {
    if (bootGame(GAME_DIR) != 0) return false;
    if (!playFromTitle(busiestLevel())) return false;
    for (int i = 0; i < 200 && session.screenState != Playing; i++) stepFrame(0);
    return session.screenState == Playing;
}

void BM_GameFrame(benchmark::State& state) {
    if (!startBusiestLevel()) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        damageNoteEverything();
        stepFrame(0);
    }
    state.SetLabel("level " + std::to_string(session.currentLevel));
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same frames with drawing switched off: what the rules themselves cost.
void BM_GameRulesOnly(benchmark::State& state) {
    if (!startBusiestLevel()) {
        state.SkipWithError("the game did not start");
        return;
    }
    headlessSetDrawing(false);
    for (auto _ : state) stepFrame(0);
    headlessSetDrawing(true);
}
BENCHMARK(BM_GameRulesOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Exactly the blits of one game frame of that level, recorded, then replayed
// alone: the cost of the drawing with no game code around it.
std::vector<HeadlessBlit> recordOneFrame() {
    std::vector<HeadlessBlit> blits;
    headlessRecordBlits(&blits);
    stepFrame(0);
    headlessRecordBlits(nullptr);
    return blits;
}

void replayBlits(const std::vector<HeadlessBlit>& blits) {
    damageNoteEverything();
    for (const HeadlessBlit& b : blits) {
        if (b.blend)
            blitAlphaRect(b.picture, b.x1, b.y1, b.x2, b.y2, b.dx, b.dy);
        else
            blitRect(b.picture, b.x1, b.y1, b.x2, b.y2, b.dx, b.dy);
    }
    flipBackBuffer(session.window, true, true);
}

void BM_BlitFloor(benchmark::State& state) {
    if (!startBusiestLevel()) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<HeadlessBlit> blits = recordOneFrame();
    for (auto _ : state) replayBlits(blits);
    state.SetLabel(std::to_string(blits.size()) + " blits");
}
BENCHMARK(BM_BlitFloor)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StartUpToTitle(benchmark::State& state) {
    for (auto _ : state) bootGame(GAME_DIR);
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

// The ratio of a whole frame to its bare blits, measured in alternating
// rounds so that the machine's ups and downs fall on both alike; the
// medians of the rounds are compared.
double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void printFrameRatio() {
    if (!startBusiestLevel()) return;
    std::vector<HeadlessBlit> blits = recordOneFrame();
    using Clock = std::chrono::steady_clock;
    const int kRounds = 15, kFrames = 300;
    std::vector<double> game, floor;
    for (int round = 0; round < kRounds; round++) {
        auto t0 = Clock::now();
        for (int i = 0; i < kFrames; i++) {
            damageNoteEverything();
            stepFrame(0);
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kFrames; i++) replayBlits(blits);
        auto t2 = Clock::now();
        game.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames);
        floor.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / kFrames);
    }
    double g = medianMs(game), f = medianMs(floor);
    std::printf("\nlevel %d, alternating rounds: whole frame %.3f ms / blit floor %.3f ms (%zu blits) = %.2f "
                "(goal: 1.1 or less)\n",
                session.currentLevel, g, f, blits.size(), g / f);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printFrameRatio();
    benchmark::Shutdown();
    return 0;
}
