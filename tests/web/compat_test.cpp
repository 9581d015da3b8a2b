// compat_test.cpp -- the web build's stand-ins for SDL's BMP reader and for
// DUMB (platform/web/compat/), compiled natively: pictures read right and
// broken ones refused, the music loops played as first pass then the
// repeating pass, ended, silenced and refused when damaged.
//
//   compat_test LOOP.ogg     (a loop made by tools/music_loops)
//
// Built and run by `make test-web` with the host compiler.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>  // the web build's (platform/web/compat/SDL.h)
#include <dumb.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

static int failures = 0;
#define CHECK(condition, ...)                                              \
    do {                                                                   \
        if (!(condition)) {                                                \
            std::fprintf(stderr, "compat_test:%d: FAILED: ", __LINE__);    \
            std::fprintf(stderr, __VA_ARGS__);                             \
            std::fprintf(stderr, "\n");                                    \
            failures++;                                                    \
        }                                                                  \
    } while (0)

typedef std::vector<uint8_t> Bytes;

static void put16(Bytes& b, size_t at, uint32_t v) { b[at] = (uint8_t)v; b[at + 1] = (uint8_t)(v >> 8); }
static void put32(Bytes& b, size_t at, uint32_t v) { put16(b, at, v & 0xFFFF); put16(b, at + 2, v >> 16); }

// A w x h BMP whose pixel (x, y) is colour(x, y) (0xRRGGBB); rows bottom-up
// unless topDown; 24 bit, or 32 bit with bit fields (masks for B G R A
// bytes reversed, to show the masks are read).
static Bytes makeBmp(int w, int h, int bpp, bool topDown, uint32_t (*colour)(int, int)) {
    const size_t header = 14 + 40 + (bpp == 32 ? 12 : 0);
    const size_t row = ((size_t)w * (bpp / 8) + 3) / 4 * 4;
    Bytes b(header + row * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, (uint32_t)b.size());
    put32(b, 10, (uint32_t)header);
    put32(b, 14, 40);
    put32(b, 18, (uint32_t)w);
    put32(b, 22, (uint32_t)(topDown ? -h : h));
    put16(b, 26, 1);
    put16(b, 28, (uint32_t)bpp);
    put32(b, 30, bpp == 32 ? 3 : 0);
    if (bpp == 32) {  // red in the low byte, green next, blue in the third
        put32(b, 54, 0x000000FFu);
        put32(b, 58, 0x0000FF00u);
        put32(b, 62, 0x00FF0000u);
    }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = colour(x, y);
            uint8_t r = c >> 16, g = c >> 8, bl = c;
            size_t at = header + row * (size_t)(topDown ? y : h - 1 - y) + (size_t)x * (bpp / 8);
            if (bpp == 24) {
                b[at] = bl; b[at + 1] = g; b[at + 2] = r;
            } else {
                b[at] = r; b[at + 1] = g; b[at + 2] = bl; b[at + 3] = 0x55;
            }
        }
    return b;
}

static uint32_t pattern(int x, int y) { return (uint32_t)(x * 40) << 16 | (uint32_t)(y * 50) << 8 | (uint32_t)(x ^ y); }

static SDL_Surface* load(const Bytes& b) {
    return SDL_LoadBMP_RW(SDL_RWFromConstMem(b.data(), (int)b.size()), 1);
}

static void testPictures() {
    struct Case {
        int bpp;
        bool topDown;
    } cases[] = {{24, false}, {24, true}, {32, false}, {32, true}};
    for (const Case& c : cases) {
        Bytes b = makeBmp(5, 3, c.bpp, c.topDown, pattern);
        SDL_Surface* s = load(b);
        CHECK(s && s->w == 5 && s->h == 3 && s->pitch == 20, "%d-bit %s not read", c.bpp, c.topDown ? "top-down" : "");
        if (!s) continue;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                uint32_t got = ((uint32_t*)s->pixels)[y * 5 + x];
                CHECK(got == (0xFF000000u | pattern(x, y)), "%d-bit pixel (%d, %d) is %08x", c.bpp, x, y, got);
            }
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        CHECK(copy && memcmp(copy->pixels, s->pixels, 60) == 0, "the converted copy differs");
        SDL_FreeSurface(copy);
        SDL_FreeSurface(s);
    }
    // Broken files: refused, never read past their end.
    const Bytes good = makeBmp(4, 4, 24, false, pattern);
    struct Damage {
        const char* what;
        size_t at;
        int bytes;  // 2 or 4; 0: cut the file to `at` bytes
        uint32_t value;
    } damages[] = {
        {"not BM", 0, 2, 0x4141},
        {"cut in the header", 30, 0, 0},
        {"cut in the pixels", 100, 0, 0},
        {"pixels start past the end", 10, 4, 0x7FFFFFF0},
        {"zero width", 18, 4, 0},
        {"negative width", 18, 4, 0xFFFFFFFC},
        {"zero height", 22, 4, 0},
        {"height INT32_MIN", 22, 4, 0x80000000},
        {"huge size", 18, 4, 0x00100000},
        {"8 bits a pixel", 28, 2, 8},
        {"RLE", 30, 4, 1},
        {"two planes", 26, 2, 2},
        {"header size past the end", 14, 4, 0x10000},
    };
    for (const Damage& d : damages) {
        Bytes b = good;
        if (d.bytes == 0) b.resize(d.at);
        if (d.bytes == 2) put16(b, d.at, d.value);
        if (d.bytes == 4) put32(b, d.at, d.value);
        SDL_Surface* s = load(b);
        CHECK(!s, "a BMP with %s was read", d.what);
        SDL_FreeSurface(s);
    }
    CHECK(!SDL_RWFromConstMem(nullptr, 4) && !SDL_LoadBMP_RW(nullptr, 1), "null input accepted");
}

// ---- Music ------------------------------------------------------------------------
static bool readFile(const std::string& path, Bytes* out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
    fclose(f);
    return true;
}

static bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

static std::vector<int16_t> renderFrames(DUH_SIGRENDERER* r, long frames, float volume, long* got) {
    std::vector<int16_t> out((size_t)frames * 2, 0);
    *got = 0;
    while (*got < frames) {
        long chunk = std::min(1024L, frames - *got);  // the mixer's own chunk
        long n = duh_render(r, 16, 0, volume, 65536.0f / 44100, chunk, out.data() + *got * 2);
        *got += n;
        if (n < chunk) break;
    }
    return out;
}

// Largest difference between two stretches of samples.
static int largestDifference(const int16_t* a, const int16_t* b, long frames) {
    int most = 0;
    for (long i = 0; i < frames * 2; i++) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

static void testMusic(const std::string& loopFile) {
    // The file as one plain decode: the reference.
    Bytes bytes;
    CHECK(readFile(loopFile, &bytes), "cannot read %s", loopFile.c_str());
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), (int)bytes.size(), &channels, &rate, &decoded);
    CHECK(frames > 0 && channels == 2 && rate == 44100, "%s does not decode as 44100 Hz stereo", loopFile.c_str());
    if (frames <= 0) return;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), (int)bytes.size(), &error, nullptr);
    long loopStart = -1;
    stb_vorbis_comment c = stb_vorbis_get_comment(v);
    for (int i = 0; i < c.comment_list_length; i++)
        if (strncmp(c.comment_list[i], "LOOPSTART=", 10) == 0) loopStart = atol(c.comment_list[i] + 10);
    stb_vorbis_close(v);
    CHECK(loopStart > 0 && loopStart < frames, "LOOPSTART %ld of %d frames", loopStart, frames);
    if (loopStart <= 0 || loopStart >= frames) return;
    const long repeat = frames - loopStart;

    // The module path the game asks for: <stem>.xm beside <stem>-order0.ogg.
    std::string stem = loopFile.substr(0, loopFile.size() - strlen("-order0.ogg"));
    DUH* duh = dumb_load_xm_quick((stem + ".xm").c_str());
    CHECK(duh, "the loops of %s.xm are not found", stem.c_str());
    if (!duh) return;
    CHECK(!dumb_it_start_at_order(duh, 2, 5), "a section with no loop started");

    // Looped: the first pass, then the repeating pass twice and a half
    // (across the seek back), sample for sample as the plain decode.
    DUH_SIGRENDERER* r = dumb_it_start_at_order(duh, 2, 0);
    CHECK(r, "the first section does not start");
    long got = 0;
    const long want = frames + repeat + repeat / 2;
    std::vector<int16_t> played = renderFrames(r, want, 1.0f, &got);
    CHECK(got == want, "looped music stopped after %ld of %ld frames", got, want);
    CHECK(largestDifference(played.data(), decoded, frames) <= 1, "the first passes differ from the file");
    CHECK(largestDifference(played.data() + (size_t)frames * 2, decoded + loopStart * 2, repeat) <= 1,
          "the second repeat differs from the repeating pass");
    CHECK(largestDifference(played.data() + (size_t)(frames + repeat) * 2, decoded + loopStart * 2, repeat / 2) <= 1,
          "the third repeat differs from the repeating pass");
    duh_end_sigrenderer(r);

    // Unlooped: ends where the first pass does.
    r = dumb_it_start_at_order(duh, 2, 0);
    dumb_it_set_loop_callback(duh_get_it_sigrenderer(r), dumb_it_callback_terminate, nullptr);
    played = renderFrames(r, frames, 1.0f, &got);
    CHECK(got == loopStart, "unlooped music played %ld frames, not %ld", got, loopStart);
    duh_end_sigrenderer(r);

    // Volume: scaled, and at 0 silent but keeping its place.
    r = dumb_it_start_at_order(duh, 2, 0);
    std::vector<int16_t> quiet = renderFrames(r, 44100, 0.0f, &got);
    bool silent = true;
    for (int16_t s : quiet) silent = silent && s == 0;
    CHECK(silent && got == 44100, "music at volume 0 is not silent");
    std::vector<int16_t> half = renderFrames(r, 44100, 0.5f, &got);
    int most = 0;
    for (long i = 0; i < 44100 * 2; i++) most = std::max(most, std::abs(half[i] - decoded[44100 * 2 + i] / 2));
    CHECK(most <= 1, "music at half volume is not the file's second second halved (off by %d)", most);
    duh_end_sigrenderer(r);
    unload_duh(duh);
    free(decoded);

    // Damaged loops: refused with a line on stderr, never a crash.
    struct Damage {
        const char* what;
        size_t cut;           // keep this many bytes (0: all)
        const char* replace;  // "LOOPSTART=" value to write over the real one (null: leave)
    } damages[] = {
        {"cut in its headers", 60, nullptr},
        {"empty", 1, nullptr},
        {"a LOOPSTART that is not a number", 0, "x"},
    };
    // Beside the loop given (the build's own folder): under node the process
    // id is always the same, so a name made from it could meet another run's.
    std::string damagedStem = loopFile.substr(0, loopFile.rfind('/') + 1) + "compat-test-damaged";
    for (const Damage& d : damages) {
        Bytes b = bytes;
        if (d.cut) b.resize(d.cut);
        if (d.replace) {
            const char* key = "LOOPSTART=";
            auto at = std::search(b.begin(), b.end(), key, key + strlen(key));
            if (at != b.end()) at[10] = (uint8_t)d.replace[0];
        }
        CHECK(writeFile(damagedStem + "-order0.ogg", b), "cannot write the damaged loop");
        DUH* broken = dumb_load_xm_quick((damagedStem + ".xm").c_str());
        DUH_SIGRENDERER* br = broken ? dumb_it_start_at_order(broken, 2, 0) : nullptr;
        CHECK(!br, "a loop file %s was played", d.what);
        duh_end_sigrenderer(br);
        unload_duh(broken);
    }
    remove((damagedStem + "-order0.ogg").c_str());
    CHECK(!dumb_load_xm_quick((damagedStem + ".xm").c_str()), "a module without loops was loaded");
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: compat_test LOOP-order0.ogg\n");
        return 2;
    }
    testPictures();
    testMusic(argv[1]);
    if (failures) return 1;
    std::printf("compat test passed\n");
    return 0;
}
