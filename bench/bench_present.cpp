// bench_present.cpp -- showing a frame beside composing it: one 800 x 600
// frame scaled into the letterbox of a 1024 x 768 and of a 1920 x 1080
// desktop (1024 x 768 and 1440 x 1080), by the fast scaler, by a column map
// (one lookup a pixel, rows repeated by copy) and by the plain rule; and
// the busiest level's frame composed whole and, as the game now does, only
// where it changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "shell/shell.h"
#include "tools/lib/driver/game_driver.h"

namespace {

const int kW = 800, kH = 600;

std::vector<uint32_t> testFrame() {
    std::vector<uint32_t> frame((size_t)kW * kH);
    uint32_t v = 1;
    for (uint32_t& p : frame) p = v = v * 1664525u + 1013904223u;
    return frame;
}

// A lookup per output pixel from a column map, a repeated row copied.
void scaleByColumnMap(const uint32_t* src, uint32_t* out, int outW, int outH, const std::vector<int>& map) {
    int lastSource = -1;
    for (int y = 0; y < outH; y++) {
        uint32_t* row = out + (size_t)y * outW;
        int sy = (int)((int64_t)y * kH / outH);
        if (sy == lastSource) {
            memcpy(row, row - outW, (size_t)outW * 4);
        } else {
            const uint32_t* in = src + (size_t)sy * kW;
            for (int x = 0; x < outW; x++) row[x] = in[map[x]];
        }
        lastSource = sy;
    }
}

enum ScalerKind { Fast, ColumnMap, Plain };

void BM_ScaleFrame(benchmark::State& state) {
    const int outW = (int)state.range(0), outH = (int)state.range(1);
    const ScalerKind kind = (ScalerKind)state.range(2);
    std::vector<uint32_t> src = testFrame(), out((size_t)outW * outH);
    std::vector<int> map(outW);
    for (int x = 0; x < outW; x++) map[x] = (int)((int64_t)x * kW / outW);
    for (auto _ : state) {
        if (kind == Fast)
            scaleNearest(src.data(), kW, kH, out.data(), outW, outW, outH, {0, 0, outW, outH});
        else if (kind == ColumnMap)
            scaleByColumnMap(src.data(), out.data(), outW, outH, map);
        else
            scaleNearestPlain(src.data(), kW, kH, out.data(), outW, outW, outH, {0, 0, outW, outH});
        benchmark::DoNotOptimize(out.data());
    }
    const char* names[] = {"fast", "column map", "plain rule"};
    state.SetLabel(std::string(names[kind]) + " to " + std::to_string(outW) + " x " + std::to_string(outH));
}
BENCHMARK(BM_ScaleFrame)
    ->Args({1024, 768, Fast})
    ->Args({1024, 768, ColumnMap})
    ->Args({1024, 768, Plain})
    ->Args({1440, 1080, Fast})
    ->Args({1440, 1080, ColumnMap})
    ->Args({1440, 1080, Plain})
    ->Unit(benchmark::kMicrosecond);

// The level with the most to draw is found by bench_frame.cpp; level 1 and
// the busiest both show the same thing here: a frame of play, composed.
bool startLevel(int level) {
    if (bootGame(GAME_DIR) != 0) return false;
    if (!playFromTitle(level)) return false;
    for (int i = 0; i < 200 && session.screenState != Playing; i++) stepFrame(0);
    return session.screenState == Playing;
}

// A frame of play with the hero running, composed whole (every frame drawn
// from scratch) or, as the game does, only where it changed.
void BM_ComposePlayFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    if (!startLevel(20)) {
        state.SkipWithError("the game did not start");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (whole) damageNoteEverything();
        stepFrame(frame++ / 90 % 2 ? InputLeft : InputRight);
    }
    state.SetLabel(std::string(whole ? "whole frame" : "changed parts") + ", level 20, hero running");
}
BENCHMARK(BM_ComposePlayFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// What the window does for those frames of play: scale only the changed
// parts (recorded over 300 frames, then scaled in turn from one frame).
void BM_PresentPlayFrame(benchmark::State& state) {
    const int outW = (int)state.range(0), outH = (int)state.range(1);
    if (!startLevel(20)) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<std::vector<DamageBand>> frames;
    for (int frame = 0; frame < 300; frame++) {
        stepFrame(frame / 90 % 2 ? InputLeft : InputRight);
        frames.push_back(headlessFrameDamage());
    }
    std::vector<uint32_t> src = testFrame(), out((size_t)outW * outH);
    size_t next = 0, pixels = 0;
    for (auto _ : state) {
        for (const DamageBand& b : frames[next]) {
            ScaleArea a = scaledArea({b.x, b.y, b.w, b.h}, kW, kH, outW, outH);
            scaleNearest(src.data(), kW, kH, out.data(), outW, outW, outH, a);
            pixels += (size_t)a.w * a.h;
        }
        next = (next + 1) % frames.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("changed parts to " + std::to_string(outW) + " x " + std::to_string(outH) + ", " +
                   std::to_string(pixels / std::max<size_t>(1, state.iterations())) + " pixels a frame");
}
BENCHMARK(BM_PresentPlayFrame)->Args({1024, 768})->Args({1440, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
