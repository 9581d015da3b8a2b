// audio_render.cpp -- DUMB rendering of the music module (see header).
#include "tools/lib/audio/audio_render.h"

#include <cstdio>

#include <dumb.h>

static const int kRenderRate = 44100;

bool renderModule(const std::string& path, int order, float seconds, std::vector<int16_t>* stereo) {
    dumb_register_stdfiles();
    DUH* duh = dumb_load_xm_quick(path.c_str());
    if (!duh) return false;
    DUH_SIGRENDERER* sr = dumb_it_start_at_order(duh, 2, order);
    if (!sr) {
        unload_duh(duh);
        return false;
    }
    long frames = (long)(seconds * kRenderRate);
    stereo->assign((size_t)frames * 2, 0);
    // One mixing buffer for the whole render: DUMB's mixer looks back into
    // the previous block's buffer, so a buffer freed between blocks (as
    // duh_render does) makes its output depend on whatever reuses that memory.
    const long block = 4096;
    sample_t** mix = allocate_sample_buffer(2, block);
    long done = 0;
    while (mix && done < frames) {
        long want = frames - done < block ? frames - done : block;
        dumb_silence(mix[0], 2 * want);
        long got = duh_sigrenderer_generate_samples(sr, 1.0f, 65536.0f / kRenderRate, want, mix);
        if (got <= 0) break;
        for (long i = 0; i < got * 2; ++i) {
            int s = mix[0][i] >> 8;  // 24-bit mix to 16-bit
            (*stereo)[done * 2 + i] = (int16_t)(s < -32768 ? -32768 : s > 32767 ? 32767 : s);
        }
        done += got;
    }
    if (mix) destroy_sample_buffer(mix);
    duh_end_sigrenderer(sr);
    unload_duh(duh);
    return true;
}

static void put32(std::FILE* f, uint32_t v) {
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                          (unsigned char)(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
static void put16(std::FILE* f, int v) {
    unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

bool writeStereoWav(const std::string& path, const std::vector<int16_t>& stereo) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t bytes = (uint32_t)stereo.size() * 2;
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 2);
    put32(f, kRenderRate);
    put32(f, kRenderRate * 4);
    put16(f, 4);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (int16_t s : stereo) put16(f, s);
    return std::fclose(f) == 0;
}
