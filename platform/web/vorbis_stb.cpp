// vorbis_stb.cpp -- Ogg Vorbis in the browser, through stb_vorbis (Debian's
// libstb-dev: the whole decoder in one header, compiled once in
// stb_vorbis_impl.c). The same answers as the desktop's vorbisfile reader;
// an Ogg file here is never chained.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // /usr/include/stb

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../sound_backends.h"

static stb_vorbis* openSane(const std::string& path, stb_vorbis_info* info) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!v) return nullptr;
    *info = stb_vorbis_get_info(v);
    if (info->channels < 1 || info->sample_rate < 1000 || info->sample_rate > 384000) {
        stb_vorbis_close(v);
        return nullptr;
    }
    return v;
}

// Start-up asks this of every cue: opening each with stb_vorbis (its setup
// header, codebooks and all) cost the page a few hundred ms before the title.
// The first Ogg page is enough to tell a Vorbis file from anything else: it
// holds the identification header alone, with the channels and rate that
// openSane checks. A file damaged further on is found when it is decoded
// (between frames, or at its first play), and that cue stays silent.
bool vorbisFileOpens(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char page[27 + 255 + 30];
    size_t got = fread(page, 1, sizeof page, f);
    fclose(f);
    if (got < 27 || memcmp(page, "OggS", 4) != 0 || page[4] != 0 || !(page[5] & 2)) return false;
    size_t packet = 27 + (size_t)page[26];  // past the segment table
    if (packet + 30 > got) return false;
    const unsigned char* id = page + packet;
    auto le32 = [](const unsigned char* p) {
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    };
    if (id[0] != 1 || memcmp(id + 1, "vorbis", 6) != 0 || le32(id + 7) != 0) return false;
    uint32_t channels = id[11], rate = le32(id + 12);
    return channels >= 1 && rate >= 1000 && rate <= 384000 && (id[29] & 1);
}

bool vorbisFileDecode(const std::string& path, long maxFrames, std::vector<int16_t>* source, int* channelsOut,
                      long* rateOut) {
    stb_vorbis_info info;
    stb_vorbis* v = openSane(path, &info);
    if (!v) return false;
    const int channels = info.channels;
    source->clear();
    // Chunks of 8 KB, as the desktop reads them.
    const int chunkFrames = 8192 / (2 * channels);
    std::vector<short> chunk((size_t)chunkFrames * channels);
    while (chunkFrames > 0) {
        int got = stb_vorbis_get_samples_short_interleaved(v, channels, chunk.data(), chunkFrames * channels);
        if (got <= 0) break;
        source->insert(source->end(), chunk.begin(), chunk.begin() + (size_t)got * channels);
        if ((long)(source->size() / channels) > maxFrames) break;
    }
    stb_vorbis_close(v);
    *channelsOut = channels;
    *rateOut = (long)info.sample_rate;
    return true;
}
