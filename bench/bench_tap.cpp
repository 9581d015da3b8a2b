// bench_tap.cpp -- what the tap planner costs a game frame: one slice of
// the search for a way (its budget of frames of the copy), from the start
// of a level with monsters to a cell across it.
#include <benchmark/benchmark.h>

#include "ground/session.h"
#include "platform/headless/headless.h"
#include "solve/tap_search.h"
#include "tools/lib/driver/game_driver.h"

namespace {

// One slice as the game gives it (shell/tap: 2500 frames of the copy).
void BM_TapSearchSlice(benchmark::State& state) {
    if (bootGame(GAME_DIR) != 0 || !playFromTitle((int)state.range(0))) {
        state.SkipWithError("no game");
        return;
    }
    for (int f = 0; f < 2000 && session.screenState == LevelIntro; f++) stepFrame(0);
    TapSearch search;
    const int target = 15 * kGridColumns + 23;  // the bottom right, far from every start
    for (auto _ : state) {
        state.PauseTiming();
        search.start(tapDestination(target), 150, false);
        state.ResumeTiming();
        search.step(2500);
    }
    shutDownGame();
}
BENCHMARK(BM_TapSearchSlice)->Arg(1)->Arg(33)->Arg(48)->Unit(benchmark::kMillisecond);

}  // namespace
