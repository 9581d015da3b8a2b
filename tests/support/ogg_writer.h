// ogg_writer.h -- writes small Ogg Vorbis files for tests that need a real
// sample on disk (the platform's decoder, the sound bank).
#pragma once

#include <cstdint>

// Encodes `frames` frames of interleaved 16-bit PCM (1 or 2 channels) at
// `rate` Hz into an Ogg Vorbis file. Same input, same bytes. False if the
// file cannot be written.
bool writeOggVorbis(const char* path, const int16_t* pcm, int frames, int channels, int rate);
