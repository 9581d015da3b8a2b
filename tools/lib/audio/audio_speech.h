// audio_speech.h -- spoken hints for gen_sfx: espeak-ng runs as a child
// process with a fixed argument list (no shell), its WAV comes back on a
// pipe, and parseWav turns it into float samples at our own rate.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/audio/audio_synth.h"

// Mono float samples from a RIFF WAV (16-bit PCM, any channel count: the
// channels are averaged). espeak-ng streams its WAV with placeholder sizes,
// so a data chunk is read to the end of the bytes when its size overruns.
bool parseWav(const std::vector<unsigned char>& bytes, Wave* out, int* rate);

// Band-limited rate change (windowed sinc).
Wave resampleSinc(const Wave& in, int fromRate, int toRate);

// Speaks `text` with espeak-ng (voice, words per minute, pitch 0..99) and
// returns the samples at outRate. False when espeak-ng is missing or fails.
bool speakText(const std::string& text, const char* voice, int wordsPerMinute, int pitch,
               int outRate, Wave* out);
