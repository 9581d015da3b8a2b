// module_loops.cpp -- the music in the browser. DUMB has no WebAssembly build
// here, so the page does not play the XM module itself: the build renders
// each music section with the real DUMB (tools/music_loops) into
// "<module>-order<N>.ogg" beside where the module would be. Such a loop
// holds the section's first pass from a fresh start, [0, LOOPSTART), then
// its second pass, [LOOPSTART, end), which repeats from then on (the Vorbis
// comment LOOPSTART gives the frame). Played here with the desktop's
// behaviour:
//   - a section plays its first pass, then its repeating pass for ever;
//   - unlooped, it ends where the first pass does (where DUMB sees the song
//     loop);
//   - the volume scales it, and at 0 it is silent but keeps its place.
// The loops are decoded with stb_vorbis as they play.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // Debian libstb-dev: /usr/include/stb

#include "../sound_backends.h"

struct Module {
    std::string stem;  // the module's path without ".xm"
};

struct ModulePlayer {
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

// Null unless the loop of the first section is there.
Module* moduleLoad(const std::string& path) {
    std::string stem = path;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".xm") == 0) stem.resize(stem.size() - 3);
    FILE* f = fopen(loopPath(stem, 0).c_str(), "rb");
    if (!f) return nullptr;
    fclose(f);
    return new Module{stem};
}

void moduleFree(Module* m) { delete m; }

// LOOPSTART=N among the stream's comments; -1 when missing or malformed.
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

// Null when no loop was rendered for `order` (the music stays silent), or
// when it is damaged (with a line on standard error).
ModulePlayer* moduleStart(Module* m, int order, bool loop) {
    if (!m) return nullptr;
    ModulePlayer* p = new ModulePlayer();
    p->loop = loop;
    if (!readFile(loopPath(m->stem, order), &p->bytes) || p->bytes.size() > 0x7FFFFFFF) {
        delete p;
        return nullptr;
    }
    int error = 0;
    p->stream = stb_vorbis_open_memory(p->bytes.data(), (int)p->bytes.size(), &error, nullptr);
    if (p->stream) {
        stb_vorbis_info info = stb_vorbis_get_info(p->stream);
        p->total = (long)stb_vorbis_stream_length_in_samples(p->stream);
        p->loopStart = loopStartOf(p->stream);
        bool sane = info.channels == 2 && info.sample_rate == (unsigned)kMixRate && p->loopStart > 0 &&
                    p->loopStart < p->total;
        if (sane) return p;
    }
    fprintf(stderr, "burrowbop: the music loop %s is damaged\n", loopPath(m->stem, order).c_str());
    moduleStop(p);
    return nullptr;
}

void moduleStop(ModulePlayer* p) {
    if (!p) return;
    if (p->stream) stb_vorbis_close(p->stream);
    delete p;
}

long moduleRender(ModulePlayer* p, float volume, int16_t* out, long frames) {
    if (!p || !p->stream || frames <= 0 || !out) return 0;
    long done = 0;
    // Unlooped, the song ends where the first pass does.
    const long end = p->loop ? p->total : p->loopStart;
    bool rewound = false;
    while (done < frames && !p->ended) {
        if (p->position >= end) {
            if (!p->loop || !stb_vorbis_seek(p->stream, (unsigned)p->loopStart)) {
                p->ended = true;
                break;
            }
            p->position = p->loopStart;
            rewound = true;
        }
        long want = std::min(frames - done, end - p->position);
        int got = stb_vorbis_get_samples_short_interleaved(p->stream, 2, out + done * 2, (int)(want * 2));
        if (got <= 0) {  // shorter than it said: loop from here, once
            p->position = end;
            if (!p->loop || rewound) p->ended = true;
            continue;
        }
        done += got;
        p->position += got;
    }
    const int gain = (int)(std::max(0.0f, std::min(1.0f, volume)) * 65536.0f);
    for (long i = 0; i < done * 2; i++) out[i] = (int16_t)((out[i] * gain) >> 16);
    return done;
}
