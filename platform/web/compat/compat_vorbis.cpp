// compat_vorbis.cpp -- the vorbisfile calls of the web build over stb_vorbis
// (see vorbis/vorbisfile.h).
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // Debian libstb-dev: /usr/include/stb

#include "vorbis/vorbisfile.h"

// The stream is cleared first so ov_clear after a failed open closes nothing; channels and rate
// are cached for ov_info.
int ov_fopen(const char* path, OggVorbis_File* vf) {
    if (!vf) return OV_EREAD;
    vf->stream = nullptr;
    if (!path) return OV_EREAD;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path, &error, nullptr);
    if (!v) return OV_EREAD;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    vf->stream = v;
    vf->info.channels = info.channels;
    vf->info.rate = (long)info.sample_rate;
    return 0;
}

// The link number is ignored: one stream per file.
vorbis_info* ov_info(OggVorbis_File* vf, int) { return vf && vf->stream ? &vf->info : nullptr; }

long ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
             int* bitstream) {
    if (bitstream) *bitstream = 0;
    // Only signed 16-bit little-endian is read.
    if (!vf || !vf->stream || !buffer || length < 0 || bigendianp || word != 2 || !sgned) return OV_EREAD;
    const int channels = vf->info.channels;
    // The byte count is cut to whole frames: 4099 bytes of stereo give 1024 frames, 4096 bytes
    // returned; 0 means the end.
    const int frames = length / (2 * channels);
    if (frames <= 0) return 0;
    int got = stb_vorbis_get_samples_short_interleaved(vf->stream, channels, (short*)buffer,
                                                       frames * channels);
    return (long)got * 2 * channels;
}

int ov_clear(OggVorbis_File* vf) {
    if (vf && vf->stream) stb_vorbis_close(vf->stream);
    // The stream is left null, so a second call does nothing.
    if (vf) vf->stream = nullptr;
    return 0;
}
