// audio_vorbis.h -- Ogg Vorbis in and out for the sound tools and tests.
// gen_sfx encodes each finished cue with encodeOggMono; the tests and
// gen_sfx's own peak check decode with decodeOgg (vorbisfile).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/lib/audio/audio_synth.h"

// Encodes mono float samples (-1..1) as Ogg Vorbis, VBR at `quality`
// (-0.1..1). The stream serial number is fixed so the bytes depend only on
// the samples.
std::vector<unsigned char> encodeOggMono(const Wave& samples, int rate, float quality);

// The encoder itself: `frames` frames of `channels` channels at `rate`,
// VBR at `quality`, stream serial `serial`. fill(buffer, from, n) writes
// frames from .. from + n - 1 into vorbis's per-channel buffers (-1..1).
// A `loopStart` >= 0 goes in a LOOPSTART comment (the web build's music).
typedef std::function<void(float** buffer, long from, long n)> OggFill;
std::vector<unsigned char> encodeOgg(int channels, long frames, int rate, float quality, int serial,
                                     const OggFill& fill, long loopStart = -1);

// Interleaved 16-bit frames as Ogg Vorbis at quality 0.5 (the tests' sounds).
std::vector<unsigned char> encodeOggPcm16(const int16_t* pcm, long frames, int channels, int rate);

struct DecodedSound {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> pcm;  // interleaved
};
DecodedSound decodeOgg(const std::string& path);
DecodedSound decodeOggBytes(const std::vector<unsigned char>& bytes);

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
