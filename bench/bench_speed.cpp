// bench_speed.cpp -- what the gentle speeds add to a frame: the bomb's aim
// (the bomb's fall and fuse played out on a copy, then one 32 x 32 blit)
// and the status bar's speed sign, on level 1 at the snail's pace with the
// hero standing (the aim shown: the whole fuse is played out), beside the
// whole frame of the same moment. The pace itself costs nothing per frame:
// the window is asked for a new rate only when it changes.
#include <benchmark/benchmark.h>

#include "play/play.h"
#include "platform/damage.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "tools/lib/driver/game_driver.h"

namespace {

bool startLevelOneAtTheSnailsPace() {
    if (bootGame(GAME_DIR) != 0) return false;
    setGameSpeed(50);
    if (!playFromTitle(1)) return false;
    for (int i = 0; i < 400 && session.screenState != Playing; i++) stepFrame(0);
    return session.screenState == Playing && bombDigCell() >= 0;
}

void BM_BombDigCell(benchmark::State& state) {
    if (!startLevelOneAtTheSnailsPace()) {
        state.SkipWithError("the level did not start with a bomb to aim");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(bombDigCell());
}
BENCHMARK(BM_BombDigCell)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The aim and the sign as each frame draws them.
void BM_SpeedDrawing(benchmark::State& state) {
    if (!startLevelOneAtTheSnailsPace()) {
        state.SkipWithError("the level did not start with a bomb to aim");
        return;
    }
    for (auto _ : state) endSpeedFrame(0);
}
BENCHMARK(BM_SpeedDrawing)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_WholeFrameWithAim(benchmark::State& state) {
    if (!startLevelOneAtTheSnailsPace()) {
        state.SkipWithError("the level did not start with a bomb to aim");
        return;
    }
    for (auto _ : state) {
        damageNoteEverything();
        stepFrame(0);
    }
}
BENCHMARK(BM_WholeFrameWithAim)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
