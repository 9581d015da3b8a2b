// compat_dumb.cpp -- the music of the web build: pre-rendered section loops
// played through the DUMB calls the shared mixer makes (see dumb.h).
//
// A loop file (made by tools/music_loops) holds the section's first pass
// from a fresh start, [0, LOOPSTART), then its second pass, [LOOPSTART,
// end), which repeats from then on. The Vorbis comment LOOPSTART gives the
// frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // Debian libstb-dev: /usr/include/stb

#include "dumb.h"

struct DUH {
    std::string stem;  // the module's path without ".xm"
};

struct DUH_SIGRENDERER {
    std::vector<unsigned char> bytes;  // the Ogg file, decoded as it plays
    stb_vorbis* stream = nullptr;
    long position = 0;   // frames decoded so far of [0, total)
    long total = 0;      // frames in the file
    long loopStart = 0;  // where the first pass ends and the repeat starts
    bool loop = true;
    bool ended = false;
};

static std::string loopPath(const std::string& stem, int order) {
    return stem + "-order" + std::to_string(order) + ".ogg";
}

static bool readFile(const std::string& path, std::vector<unsigned char>* out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

void dumb_register_stdfiles() {}

DUH* dumb_load_xm_quick(const char* filename) {
    if (!filename) return nullptr;
    std::string stem = filename;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".xm") == 0) stem.resize(stem.size() - 3);
    FILE* f = fopen(loopPath(stem, 0).c_str(), "rb");
    if (!f) return nullptr;
    fclose(f);
    DUH* duh = new DUH();
    duh->stem = stem;
    return duh;
}

void unload_duh(DUH* duh) { delete duh; }

// LOOPSTART=H among the stream's comments; -1 when missing or malformed.
static long loopStartOf(stb_vorbis* v) {
    stb_vorbis_comment c = stb_vorbis_get_comment(v);
    for (int i = 0; i < c.comment_list_length; i++) {
        const char* entry = c.comment_list[i];
        if (strncmp(entry, "LOOPSTART=", 10) != 0) continue;
        char* end = nullptr;
        long value = strtol(entry + 10, &end, 10);
        return end != entry + 10 && *end == 0 && value >= 0 ? value : -1;
    }
    return -1;
}

DUH_SIGRENDERER* dumb_it_start_at_order(DUH* duh, int channels, int order) {
    if (!duh || channels != 2) return nullptr;
    DUH_SIGRENDERER* r = new DUH_SIGRENDERER();
    if (!readFile(loopPath(duh->stem, order), &r->bytes) || r->bytes.size() > 0x7FFFFFFF) {
        delete r;
        return nullptr;
    }
    int error = 0;
    r->stream = stb_vorbis_open_memory(r->bytes.data(), (int)r->bytes.size(), &error, nullptr);
    if (r->stream) {
        stb_vorbis_info info = stb_vorbis_get_info(r->stream);
        r->total = (long)stb_vorbis_stream_length_in_samples(r->stream);
        r->loopStart = loopStartOf(r->stream);
        bool sane = info.channels == 2 && info.sample_rate == 44100 && r->loopStart > 0 &&
                    r->loopStart < r->total;
        if (sane) return r;
    }
    fprintf(stderr, "burrowbop: the music loop %s is damaged\n", loopPath(duh->stem, order).c_str());
    duh_end_sigrenderer(r);
    return nullptr;
}

DUMB_IT_SIGRENDERER* duh_get_it_sigrenderer(DUH_SIGRENDERER* sr) { return sr; }

int dumb_it_callback_terminate(void*) { return 1; }

void dumb_it_set_loop_callback(DUMB_IT_SIGRENDERER* sr, int (*callback)(void*), void*) {
    if (sr) sr->loop = callback == nullptr;
}

// The loops never set speed 0, so there is nothing to terminate on.
void dumb_it_set_xm_speed_zero_callback(DUMB_IT_SIGRENDERER*, int (*)(void*), void*) {}

void duh_end_sigrenderer(DUH_SIGRENDERER* sr) {
    if (!sr) return;
    if (sr->stream) stb_vorbis_close(sr->stream);
    delete sr;
}

long duh_render(DUH_SIGRENDERER* sr, int bits, int unsign, float volume, float, long size, void* sptr) {
    if (!sr || !sr->stream || bits != 16 || unsign || size <= 0 || !sptr) return 0;
    short* out = (short*)sptr;
    long done = 0;
    // Unlooped, the song ends where the first pass does.
    const long end = sr->loop ? sr->total : sr->loopStart;
    bool rewound = false;
    while (done < size && !sr->ended) {
        if (sr->position >= end) {
            if (!sr->loop || !stb_vorbis_seek(sr->stream, (unsigned)sr->loopStart)) {
                sr->ended = true;
                break;
            }
            sr->position = sr->loopStart;
            rewound = true;
        }
        long want = std::min(size - done, end - sr->position);
        int got = stb_vorbis_get_samples_short_interleaved(sr->stream, 2, out + done * 2, (int)(want * 2));
        if (got <= 0) {  // shorter than it said: loop from here, once
            sr->position = end;
            if (!sr->loop || rewound) sr->ended = true;
            continue;
        }
        done += got;
        sr->position += got;
    }
    const int gain = (int)(std::max(0.0f, std::min(1.0f, volume)) * 65536.0f);
    for (long i = 0; i < done * 2; i++) out[i] = (short)((out[i] * gain) >> 16);
    return done;
}
