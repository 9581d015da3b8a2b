// compat_test.cpp -- the web backend's sound, compiled natively: its music
// (platform/web/module_loops.cpp) plays a loop as first pass then the
// repeating pass, ends, is silenced and refuses damaged loops; its Vorbis
// reader (platform/web/vorbis_stb.cpp) gives the file's samples whole, and
// its quick check of a cue tells a Vorbis file from a damaged one.
// (The web reads its pictures with the shared BMP reader, tested with the
// game's own tests.)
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

#include "platform/sound_backends.h"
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

static std::vector<int16_t> renderFrames(ModulePlayer* r, long frames, float volume, long* got) {
    std::vector<int16_t> out((size_t)frames * 2, 0);
    *got = 0;
    while (*got < frames) {
        long chunk = std::min(1024L, frames - *got);  // the mixer's own chunk
        long n = moduleRender(r, volume, out.data() + *got * 2, chunk);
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
    Module* duh = moduleLoad(stem + ".xm");
    CHECK(duh, "the loops of %s.xm are not found", stem.c_str());
    if (!duh) return;
    CHECK(!moduleStart(duh, 5, true), "a section with no loop started");

    // Looped: the first pass, then the repeating pass twice and a half
    // (across the seek back), sample for sample as the plain decode.
    ModulePlayer* r = moduleStart(duh, 0, true);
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
    moduleStop(r);

    // Unlooped: ends where the first pass does.
    r = moduleStart(duh, 0, false);
    played = renderFrames(r, frames, 1.0f, &got);
    CHECK(got == loopStart, "unlooped music played %ld frames, not %ld", got, loopStart);
    moduleStop(r);

    // Volume: scaled, and at 0 silent but keeping its place.
    r = moduleStart(duh, 0, true);
    std::vector<int16_t> quiet = renderFrames(r, 44100, 0.0f, &got);
    bool silent = true;
    for (int16_t s : quiet) silent = silent && s == 0;
    CHECK(silent && got == 44100, "music at volume 0 is not silent");
    std::vector<int16_t> half = renderFrames(r, 44100, 0.5f, &got);
    int most = 0;
    for (long i = 0; i < 44100 * 2; i++) most = std::max(most, std::abs(half[i] - decoded[44100 * 2 + i] / 2));
    CHECK(most <= 1, "music at half volume is not the file's second second halved (off by %d)", most);
    moduleStop(r);
    moduleFree(duh);

    // The Vorbis reader: the file's samples whole, at its own rate.
    std::vector<int16_t> whole;
    int wholeChannels = 0;
    long wholeRate = 0;
    CHECK(vorbisFileOpens(loopFile) && vorbisFileDecode(loopFile, 44100L * 600, &whole, &wholeChannels, &wholeRate),
          "the Vorbis reader does not read %s", loopFile.c_str());
    CHECK(wholeChannels == 2 && wholeRate == 44100 && whole.size() == (size_t)frames * 2 &&
              largestDifference(whole.data(), decoded, frames) == 0,
          "the Vorbis reader's samples differ from the plain decode");
    std::vector<int16_t> capped;
    CHECK(vorbisFileDecode(loopFile, 1000, &capped, &wholeChannels, &wholeRate) && capped.size() < whole.size() &&
              capped.size() / 2 > 1000,
          "the Vorbis reader does not stop past its frame limit");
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
        Module* broken = moduleLoad(damagedStem + ".xm");
        ModulePlayer* br = broken ? moduleStart(broken, 0, true) : nullptr;
        CHECK(!br, "a loop file %s was played", d.what);
        moduleStop(br);
        moduleFree(broken);
        CHECK(!vorbisFileDecode(damagedStem + "-order0.ogg", 1000, &capped, &wholeChannels, &wholeRate) ||
                  d.replace,
              "the Vorbis reader read a loop file %s", d.what);
    }
    remove((damagedStem + "-order0.ogg").c_str());
    CHECK(!moduleLoad(damagedStem + ".xm"), "a module without loops was loaded");
    CHECK(!vorbisFileOpens(damagedStem + "-order0.ogg"), "a missing file opened");
}

// The check start-up makes of every cue (vorbisFileOpens reads only the
// first Ogg page): a Vorbis file passes, anything damaged in that page is
// refused, as a file that is not there is.
static void testCueCheck(const std::string& oggFile) {
    Bytes bytes;
    CHECK(readFile(oggFile, &bytes) && bytes.size() > 100, "cannot read %s", oggFile.c_str());
    if (bytes.size() <= 100) return;
    CHECK(vorbisFileOpens(oggFile), "a Vorbis file was refused");
    const size_t id = 27 + bytes[26];  // the identification header, past the segment table
    struct Damage {
        const char* what;
        size_t at;      // the byte to change
        uint8_t value;  // its new value
        size_t cut;     // keep this many bytes (0: all)
    } damages[] = {
        {"without the Ogg capture pattern", 0, 'X', 0},
        {"that does not begin a stream", 5, 0, 0},
        {"with a header that is not the identification header", id, 3, 0},
        {"that is not Vorbis", id + 1, 'V', 0},
        {"without channels", id + 11, 0, 0},
        {"at a rate of 256 Hz", id + 13, 1, 0},
        {"without the framing bit", id + 29, 0, 0},
        {"cut inside its first page", 0, 'O', id + 20},
        {"empty", 0, 'O', 1},
    };
    const std::string damaged = oggFile.substr(0, oggFile.rfind('/') + 1) + "compat-test-cue.ogg";
    for (const Damage& d : damages) {
        Bytes b = bytes;
        if (d.at == id + 13) b[id + 12] = 0, b[id + 14] = 0, b[id + 15] = 0;  // the rate: 256
        b[d.at] = d.value;
        if (d.cut) b.resize(d.cut);
        CHECK(writeFile(damaged, b), "cannot write the damaged cue");
        CHECK(!vorbisFileOpens(damaged), "a file %s was taken for a sound", d.what);
    }
    remove(damaged.c_str());
    CHECK(!vorbisFileOpens(damaged), "a missing cue was taken for a sound");
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: compat_test LOOP-order0.ogg\n");
        return 2;
    }
    testMusic(argv[1]);
    testCueCheck(argv[1]);
    if (failures) return 1;
    std::printf("compat test passed\n");
    return 0;
}
