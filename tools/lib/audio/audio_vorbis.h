// audio_vorbis.h -- Ogg Vorbis in and out for the sound tools and tests.
// gen_sfx encodes each finished cue with encodeOggMono; the tests and
// gen_sfx's own peak check decode with decodeOgg (vorbisfile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/audio/audio_synth.h"

// Encodes mono float samples (-1..1) as Ogg Vorbis, VBR at `quality`
// (-0.1..1). The stream serial number is fixed so the bytes depend only on
// the samples.
std::vector<unsigned char> encodeOggMono(const Wave& samples, int rate, float quality);

struct DecodedSound {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> pcm;  // interleaved
};
DecodedSound decodeOgg(const std::string& path);
DecodedSound decodeOggBytes(const std::vector<unsigned char>& bytes);

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
