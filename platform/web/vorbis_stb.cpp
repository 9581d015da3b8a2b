// vorbis_stb.cpp -- Ogg Vorbis in the browser, through stb_vorbis (Debian's
// libstb-dev: the whole decoder in one header, compiled once in
// stb_vorbis_impl.c). The same answers as the desktop's vorbisfile reader;
// an Ogg file here is never chained.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // /usr/include/stb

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

bool vorbisFileOpens(const std::string& path) {
    stb_vorbis_info info;
    stb_vorbis* v = openSane(path, &info);
    if (v) stb_vorbis_close(v);
    return v != nullptr;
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
