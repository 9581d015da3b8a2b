// bench_blit.cpp -- what one game frame costs to compose: a full-screen
// keyed background, 450 terrain tiles and 40 sprites through blitAlphaRect,
// into the headless frame (the same code the window uses).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// A 24-bit BMP whose pixels come from `colour(x, y)`; blue is the key.
template <typename Colour>
std::string writeBmp(const std::string& folder, const char* name, int w, int h, Colour colour) {
    int rowBytes = (w * 3 + 3) & ~3;
    std::vector<uint8_t> b(54 + (size_t)rowBytes * h, 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; i++) b[at + i] = (v >> (8 * i)) & 255; };
    b[0] = 'B'; b[1] = 'M';
    put32(2, (uint32_t)b.size()); put32(10, 54); put32(14, 40); put32(18, w); put32(22, h);
    b[26] = 1; b[28] = 24;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = colour(x, y);
            uint8_t* p = &b[54 + (size_t)(h - 1 - y) * rowBytes + x * 3];
            p[0] = c & 255; p[1] = (c >> 8) & 255; p[2] = (c >> 16) & 255;
        }
    FILE* f = fopen((folder + "/" + name).c_str(), "wb");
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
    return name;
}

Picture* loadKeyed(std::string name) {
    Picture* p = newPicture();
    setColorKey(p, true, 0, 0, 255);
    loadPicture(p, &name[0]);
    return p;
}

void BM_ComposeGameFrame(benchmark::State& state) {
    char pattern[] = "/tmp/burrowbop_bench_XXXXXX";
    std::string folder = mkdtemp(pattern);
    headlessSetGameFolder(folder.c_str());
    Picture* bg = loadKeyed(writeBmp(folder, "bg.bmp", 800, 600, [](int x, int y) { return (uint32_t)(x * 3 + y * 1000); }));
    Picture* tiles = loadKeyed(writeBmp(folder, "tiles.bmp", 256, 256, [](int x, int y) {
        return ((x / 32 + y / 32) % 4 == 0 || (x % 32 < 4 && y % 32 > 20)) ? 0x0000FFu : 0x884422u; }));
    Picture* sprites = loadKeyed(writeBmp(folder, "sprites.bmp", 640, 480, [](int x, int y) {
        int dx = x % 32 - 16, dy = y % 32 - 16;
        return dx * dx + dy * dy < 180 ? 0xFFCC00u : 0x0000FFu; }));
    GameWindow* w = newWindow();
    createWindow(w, false, "BURROWBOP");
    int frame = 0;
    for (auto _ : state) {
        blitAlphaRect(bg, 0, 0, 800, 600, 0, 0);
        for (int i = 0; i < 450; i++) {
            float sx = (float)(i % 8 * 32), sy = (float)(i / 8 % 8 * 32);
            blitAlphaRect(tiles, sx, sy, sx + 32, sy + 32, (float)(i % 25 * 32), (float)(i / 25 * 32));
        }
        for (int i = 0; i < 40; i++) {
            float sx = (float)(i % 20 * 32), sy = (float)(i % 15 * 32);
            blitAlphaRect(sprites, sx, sy, sx + 32, sy + 32, (float)((i * 37 + frame) % 790 - 10),
                          (float)((i * 53) % 580));
        }
        damageNoteEverything();  // drawn whole, however little moved
        flipBackBuffer(w, true, true);
        frame++;
    }
    deletePicture(bg);
    deletePicture(tiles);
    deletePicture(sprites);
    for (const char* name : {"bg.bmp", "tiles.bmp", "sprites.bmp"}) unlink((folder + "/" + name).c_str());
    rmdir(folder.c_str());
}
BENCHMARK(BM_ComposeGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The start-up's picture work: the six pictures of the built data.dat read
// from the mounted archive, decoded and keyed (their opaque runs built), as
// the game loads them.
void BM_LoadGamePictures(benchmark::State& state) {
    if (mountArchive(GAME_DIR "/data.dat") != 0) {
        state.SkipWithError("no built data.dat");
        return;
    }
    const char* names[] = {"spriteszuns.bmp", "table1zuns.bmp", "bg1.bmp", "preszuns.bmp", "panel.bmp", "credit.bmp"};
    for (auto _ : state) {
        for (const char* name : names) {
            Picture* p = loadKeyed(name);
            benchmark::DoNotOptimize(getWidth(p));
            deletePicture(p);
        }
    }
    mountArchive(nullptr);
}
BENCHMARK(BM_LoadGamePictures)->Unit(benchmark::kMillisecond);
