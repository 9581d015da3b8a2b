// bench_frame.cpp -- the cost of one whole game frame of the busiest level
// (headless: input, rules, drawing, flip) beside the bare blit floor (the
// same background, tile and sprite blits with no game code). The ratio is
// printed at the end; the goal is 1.1 or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "terrain/tile_classes.h"
#include "tools/lib/game_driver.h"

namespace {

// The level with the most drawn cells and actors.
int busiestLevel() {
    int best = 1, bestScore = -1;
    for (int level = 1; level <= kLastLevel; level++) {
        std::string path = std::string(GAME_DIR) + "/quib/e1s" + std::to_string(level) + ".pak";
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        unsigned char b[900] = {};
        size_t n = std::fread(b, 1, sizeof b, f);
        std::fclose(f);
        int score = 0;
        for (size_t i = 0; i + 1 < n; i += 2) {
            int code = b[i] | (b[i + 1] << 8);
            score += isDrawnCode(code) || isSpawnCode(code);
        }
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
    for (auto _ : state) stepFrame(0);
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

void BM_BlitFloor(benchmark::State& state) {
    if (!startBusiestLevel()) {
        state.SkipWithError("the game did not start");
        return;
    }
    struct Blit {
        Picture* p;
        int sx, sy, dx, dy, w, h;
    };
    std::vector<Blit> blits;
    blits.push_back({session.screenPicture, 0, 0, 0, 0, 800, 600});
    for (int i = 0; i < kGridCells; i++) {
        int code = session.grid[i];
        if (!isDrawnCode(code)) continue;
        int t = code - 48;
        blits.push_back({session.tileSheet, (t / 18) * 32, (t % 18) * 32, (i % 25) * 32, (i / 25) * 32, 32, 32});
    }
    for (Actor* a = session.actors; a; a = a->next)
        blits.push_back({session.spriteSheet, a->srcX, a->srcY, (int)a->x, (int)a->y, a->width, a->height});
    blits.push_back({session.spriteSheet, 0, 769, 0, 576, 800, 24});
    for (auto _ : state) {
        for (const Blit& b : blits)
            blitAlphaRect(b.p, (float)b.sx, (float)b.sy, (float)(b.sx + b.w), (float)(b.sy + b.h), (float)b.dx,
                          (float)b.dy, 0, 0);
        flipBackBuffer(session.window, true, true);
    }
    state.SetLabel(std::to_string(blits.size()) + " blits");
}
BENCHMARK(BM_BlitFloor)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StartUpToTitle(benchmark::State& state) {
    for (auto _ : state) bootGame(GAME_DIR);
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

// Keeps the per-iteration times to print the ratio after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) perIteration[r.benchmark_name()] = r.real_accumulated_time / (double)r.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double game = reporter.perIteration["BM_GameFrame/min_time:1.000"];
    double floor = reporter.perIteration["BM_BlitFloor/min_time:1.000"];
    if (game > 0 && floor > 0)
        std::printf("\nwhole frame / blit floor = %.3f ms / %.3f ms = %.2f (goal: 1.1 or less)\n", game * 1e3,
                    floor * 1e3, game / floor);
    benchmark::Shutdown();
    return 0;
}
