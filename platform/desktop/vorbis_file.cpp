// vorbis_file.cpp -- Ogg Vorbis on the desktop, through vorbisfile.
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "../sound_backends.h"

// Accepts only a stream with at least one channel and a rate from 1000 to 384000 Hz; a null info
// fails, so the open check and the decode refuse the same files.
static bool sane(const vorbis_info* info) {
    return info && info->channels >= 1 && info->rate >= 1000 && info->rate <= 384000;
}

bool vorbisFileOpens(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    bool ok = sane(ov_info(&vf, -1));
    ov_clear(&vf);
    return ok;
}

bool vorbisFileDecode(const std::string& path, long maxFrames, std::vector<int16_t>* source, int* channelsOut,
                      long* rateOut) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    // Channels and rate are taken from the whole file's info; every later section must match them.
    vorbis_info* info = ov_info(&vf, -1);
    if (!sane(info)) {
        ov_clear(&vf);
        return false;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    // Decoded data goes into source as interleaved signed 16-bit samples; what was read before an
    // error or a hole is kept.
    source->clear();
    char buffer[8192];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples; n counts bytes, so an
        // 8192-byte read is 4096 samples, or 2048 stereo frames.
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        // A hole in the stream is skipped and reading goes on.
        if (n == OV_HOLE) continue;
        // Zero is the end of the file and a negative value is an error; either way the loop stops
        // and the call still returns true.
        if (n <= 0) break;
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate) break;  // chained oddity: stop here
        size_t count = (size_t)n / 2;
        size_t old = source->size();
        source->resize(old + count);
        memcpy(source->data() + old, buffer, count * 2);
        // The limit is checked only after appending, so the result can pass maxFrames by up to one
        // read, at most 4096 mono frames.
        if ((long)(source->size() / channels) > maxFrames) break;
    }
    ov_clear(&vf);
    *channelsOut = channels;
    *rateOut = rate;
    return true;
}
