// bench_rewind.cpp -- what the rewind and the rescue cost: a snapshot taken
// into the ring (every sixth frame of play), a step back, the ring's memory
// when full, and the dead-end watch's looks at the cell model, timed at the
// very states where the fifty recorded solutions make the game look (so the
// figures are those of real play: how often it looks, and what a look
// costs). The labels give the cost per frame against a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"

namespace {

const double kFrameUs = 1000000.0 / 60.0;

// The level with the most actors at its start (the biggest snapshot), its
// play begun.
bool startBiggestLevel() {
    int best = 1;
    size_t most = 0;
    for (int level = 1; level <= kLastLevel; level++) {
        if (!startGameFrom(GAME_DIR, true) || !playFromTitle(level)) return false;
        size_t n = (size_t)countActors();
        if (n > most) most = n, best = level;
    }
    if (!startGameFrom(GAME_DIR, true) || !playFromTitle(best)) return false;
    headlessSetDrawing(false);
    for (int i = 0; i < 400 && session.screenState != Playing; i++) stepFrame(0);
    return session.screenState == Playing;
}

void BM_RewindTakeSnapshot(benchmark::State& state) {
    if (!startBiggestLevel()) return state.SkipWithError("the game did not start");
    SessionSnapshot s;
    for (auto _ : state) saveSnapshot(s);
    headlessSetDrawing(true);
    state.SetLabel("level " + std::to_string(session.currentLevel) + ", " + std::to_string(s.actors.size()) +
                   " actors; taken every 6th frame");
}
BENCHMARK(BM_RewindTakeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_RewindStepBack(benchmark::State& state) {
    if (!startBiggestLevel()) return state.SkipWithError("the game did not start");
    SessionSnapshot s;
    saveSnapshot(s);
    for (auto _ : state) restoreSnapshot(s);
    headlessSetDrawing(true);
}
BENCHMARK(BM_RewindStepBack)->Unit(benchmark::kMicrosecond);

// Frames of play (rules only, nothing drawn) with the ring filling, and the
// ring's memory once it holds its 30 seconds.
void BM_RewindFramesOfPlay(benchmark::State& state) {
    if (!startBiggestLevel()) return state.SkipWithError("the game did not start");
    int n = 0;
    for (int i = 0; i < 31 * 60; i++) stepFrame(i % 200 < 100 ? InputRight : InputLeft);
    for (auto _ : state) stepFrame(++n % 200 < 100 ? InputRight : InputLeft);
    headlessSetDrawing(true);
    char label[160];
    std::snprintf(label, sizeof label, "ring %d snapshots, %.0f KB", rewindPointsHeld(), rewindRingBytes() / 1024.0);
    state.SetLabel(label);
}
BENCHMARK(BM_RewindFramesOfPlay)->Unit(benchmark::kMicrosecond);

// The watch looks only at a hero who has stood still a quarter of a second:
// as many calls with nothing moving.
void standStill() {
    long looks = deadEndLooks();
    for (int k = 0; k < 15 && deadEndLooks() == looks; k++) watchForDeadEnd();
}

// The states at which the recorded solutions made the watch look (quick
// looks without bombs, and looks with the whole model).
struct Looks {
    std::vector<SessionSnapshot> states, fullStates;
    long frames = 0;
};
const Looks& looksOfTheSolutions() {
    static Looks looks;
    if (!looks.states.empty()) return looks;
    for (int level = 1; level <= kLastLevel; level++) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/demo/level%02d.replay", GAME_DIR, level);
        Replay r;
        std::string error;
        if (!loadReplay(name, r, error) || !startGameFrom(GAME_DIR, true) || !playFromTitle(level)) continue;
        headlessSetDrawing(false);
        for (InputMask m : r.masks) {
            long before = deadEndLooks(), fullBefore = deadEndFullLooks();
            stepFrame(m);
            looks.frames++;
            std::vector<SessionSnapshot>* kind = deadEndFullLooks() > fullBefore ? &looks.fullStates
                                                 : deadEndLooks() > before       ? &looks.states
                                                                                 : nullptr;
            if (kind) {
                kind->emplace_back();
                saveSnapshot(kind->back());
            }
            if (session.screenState != Playing && session.screenState != LevelIntro) break;
        }
        headlessSetDrawing(true);
    }
    return looks;
}

// Times one look at each of `states` in turn, the hero standing still
// there (after a first quick look that found no way, for a whole one):
// the slowest, the total and the count, in microseconds.
struct LookTimes {
    double slowest = 0, total = 0;
    long count = 0;
};
LookTimes timeLooks(benchmark::State& state, const std::vector<SessionSnapshot>& states, bool afterQuickLook) {
    LookTimes times;
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreSnapshot(states[i]);
        forgetDeadEnd();
        standStill();
        if (afterQuickLook) watchForDeadEnd();  // the quick look, which finds no way
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(watchForDeadEnd());
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        times.slowest = std::max(times.slowest, us);
        times.total += us;
        times.count++;
        i = (i + 1) % states.size();
    }
    return times;
}

// A quick look each, at every state where the solutions made one: the mean
// is the benchmark's time; the label has the slowest and the cost per frame
// of play.
void BM_DeadEndLook(benchmark::State& state) {
    const Looks& looks = looksOfTheSolutions();
    if (looks.states.empty()) return state.SkipWithError("no look on the way of the solutions");
    LookTimes times = timeLooks(state, looks.states, false);
    double slowest = times.slowest, total = times.total;
    long count = times.count;
    double perLook = total / count, lookRate = (double)looks.states.size() / looks.frames;
    char label[200];
    std::snprintf(label, sizeof label,
                  "%zu looks in %ld frames (1 per %.0f frames); slowest %.0f us; per frame %.2f us = %.3f %% of a frame",
                  looks.states.size(), looks.frames, 1 / lookRate, slowest, perLook * lookRate,
                  100 * perLook * lookRate / kFrameUs);
    state.SetLabel(label);
}
BENCHMARK(BM_DeadEndLook)->Unit(benchmark::kMicrosecond);

// A look with the whole model (the frame after a quick one that found no
// way), at every state where the solutions made one.
void BM_DeadEndFullLook(benchmark::State& state) {
    const Looks& looks = looksOfTheSolutions();
    if (looks.fullStates.empty()) return state.SkipWithError("no whole look on the way of the solutions");
    LookTimes times = timeLooks(state, looks.fullStates, true);
    double slowest = times.slowest, total = times.total;
    long count = times.count;
    double rate = (double)looks.fullStates.size() / looks.frames;
    char label[200];
    std::snprintf(label, sizeof label,
                  "%zu whole looks in %ld frames; slowest %.0f us; per frame %.2f us = %.3f %% of a frame",
                  looks.fullStates.size(), looks.frames, slowest, total / count * rate,
                  100 * total / count * rate / kFrameUs);
    state.SetLabel(label);
}
BENCHMARK(BM_DeadEndFullLook)->Unit(benchmark::kMicrosecond);

// The slowest kind of look: the hero free on the fifty's 12th level but one
// bag shut in steel, so the model walks every state it can reach.
void BM_DeadEndLookBagSealed(benchmark::State& state) {
    if (!startGameFrom(GAME_DIR, true) || !playFromTitle(12)) return state.SkipWithError("the game did not start");
    headlessSetDrawing(false);
    for (int i = 0; i < 400 && session.screenState != Playing; i++) stepFrame(0);
    Actor* bag = findActor(GoldBag);
    if (!bag) return state.SkipWithError("no bag");
    int c = ((int)bag->x + 16) / 32, r = ((int)bag->y + 16) / 32;
    for (int dr = -1; dr <= 1; dr++)
        for (int dc = -1; dc <= 1; dc++) {
            int cc = c + dc, rr = r + dr;
            if ((dr || dc) && cc >= 0 && cc < kGridColumns && rr >= 0 && rr < kGridRows)
                session.grid[rr * kGridColumns + cc] = 66;  // steel
        }
    DeadEndVerdict v = DeadEndUnknown;
    for (auto _ : state) {
        state.PauseTiming();
        forgetDeadEnd();
        standStill();
        watchForDeadEnd();  // the quick look
        state.ResumeTiming();
        v = watchForDeadEnd();
    }
    headlessSetDrawing(true);
    state.SetLabel(v == DeadEndProven ? "proven a dead end" : "not proven (the bag's steel did not seal it)");
}
BENCHMARK(BM_DeadEndLookBagSealed)->Unit(benchmark::kMicrosecond);

}  // namespace
