// vorbis/vorbisfile.h (web build only) -- vorbisfile has no WebAssembly build
// here. The shared mixer opens, inspects, reads and closes Ogg Vorbis files
// through these few calls; compat_vorbis.cpp answers them with stb_vorbis
// (Debian's libstb-dev, the whole decoder in one header). 16-bit signed
// little-endian interleaved output only: all the mixer asks for.
#pragma once

struct stb_vorbis;

#define OV_HOLE (-3)
#define OV_EREAD (-128)

struct vorbis_info {
    int channels;
    long rate;
};

struct OggVorbis_File {
    stb_vorbis* stream;
    vorbis_info info;
};

int ov_fopen(const char* path, OggVorbis_File* vf);
vorbis_info* ov_info(OggVorbis_File* vf, int link);
long ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
             int* bitstream);
int ov_clear(OggVorbis_File* vf);
