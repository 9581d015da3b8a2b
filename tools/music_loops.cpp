// music_loops -- renders each section of the music module with DUMB into a
// loop, for the web build (which has no DUMB to play the module itself).
//
//   music_loops MODULE.xm OUT_FOLDER [QUALITY]
//
// For the section starting at order N it writes OUT_FOLDER/<module>-orderN.ogg
// (Ogg Vorbis, stereo, 44100 Hz, VBR at QUALITY, default 0): the section's
// first pass from a fresh start, as the game hears it after startMusic, up
// to where DUMB sees the song loop (LOOPSTART, a Vorbis comment, in frames),
// then its second pass, which the web build repeats from then on. The
// second pass is not the first again: notes ringing on from the end of the
// first sound into it. Later passes of DUMB differ from the second only in
// where the ticks fall within a sample, so the repeat is inaudible.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <dumb.h>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_vorbis.h"

static const int kRate = 44100;
static const int kStreamSerial = 0x42425022;  // fixed: same samples, same bytes

// Renders from `order`: until the song loops when `stopAtLoop`, else exactly
// `frames` frames. One mixing buffer for the whole render, as the game's
// tools do (DUMB's mixer looks back into the previous block).
static bool render(DUH* duh, int order, bool stopAtLoop, long frames, std::vector<int16_t>* out) {
    DUH_SIGRENDERER* sr = dumb_it_start_at_order(duh, 2, order);
    if (!sr) return false;
    if (stopAtLoop) {
        DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(sr);
        dumb_it_set_loop_callback(it, dumb_it_callback_terminate, nullptr);
        dumb_it_set_xm_speed_zero_callback(it, dumb_it_callback_terminate, nullptr);
    }
    const long block = 4096;
    sample_t** mix = allocate_sample_buffer(2, block);
    out->clear();
    long done = 0;
    while (mix && done < frames) {
        long want = frames - done < block ? frames - done : block;
        dumb_silence(mix[0], 2 * want);
        long got = duh_sigrenderer_generate_samples(sr, 1.0f, 65536.0f / kRate, want, mix);
        for (long i = 0; i < got * 2; ++i) {
            int s = mix[0][i] >> 8;  // 24-bit mix to 16-bit
            out->push_back((int16_t)(s < -32768 ? -32768 : s > 32767 ? 32767 : s));
        }
        done += got;
        if (got < want) break;
    }
    if (mix) destroy_sample_buffer(mix);
    duh_end_sigrenderer(sr);
    return mix != nullptr;
}

static std::vector<unsigned char> encodeStereo(const int16_t* pcm, long frames, float quality,
                                               long loopStart) {
    return encodeOgg(2, frames, kRate, quality, kStreamSerial, [&](float** buffer, long from, long n) {
        for (long i = 0; i < n; i++) {
            buffer[0][i] = pcm[(from + i) * 2] / 32768.0f;
            buffer[1][i] = pcm[(from + i) * 2 + 1] / 32768.0f;
        }
    }, loopStart);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: music_loops MODULE.xm OUT_FOLDER [QUALITY]\n");
        return 2;
    }
    const float quality = argc > 3 ? (float)std::atof(argv[3]) : 0.0f;
    dumb_register_stdfiles();
    DUH* duh = dumb_load_xm_quick(argv[1]);
    if (!duh) {
        std::fprintf(stderr, "music_loops: DUMB cannot load %s\n", argv[1]);
        return 1;
    }
    std::filesystem::path module(argv[1]);
    std::filesystem::create_directories(argv[2]);
    int failed = 0;
    for (int order : kMusicSectionOrder) {
        std::vector<int16_t> firstPass, played;
        const long kLongest = (long)kRate * 600;
        if (!render(duh, order, true, kLongest, &firstPass) || firstPass.empty() ||
            (long)firstPass.size() / 2 >= kLongest) {
            std::fprintf(stderr, "music_loops: the section at order %d does not loop\n", order);
            failed = 1;
            continue;
        }
        const long p = (long)firstPass.size() / 2;
        render(duh, order, false, 2 * p, &played);
        // The same first pass, up to the block in which the unlooped one ended.
        const long kBlock = 4096;
        if ((long)played.size() != 4 * p ||
            std::memcmp(played.data(), firstPass.data(), (size_t)std::max(0L, p - kBlock) * 4) != 0) {
            std::fprintf(stderr, "music_loops: the section at order %d plays differently twice\n", order);
            failed = 1;
            continue;
        }
        std::vector<unsigned char> ogg = encodeStereo(played.data(), 2 * p, quality, p);
        std::string name = module.stem().string() + "-order" + std::to_string(order) + ".ogg";
        std::string path = (std::filesystem::path(argv[2]) / name).string();
        if (ogg.empty() || !writeBytes(path, ogg)) {
            std::fprintf(stderr, "music_loops: cannot write %s\n", path.c_str());
            failed = 1;
            continue;
        }
        std::printf("%s: two passes of %.2f s, %zu bytes\n", name.c_str(), p / (double)kRate, ogg.size());
    }
    unload_duh(duh);
    return failed;
}
