// sample_decode.cpp -- a sound cue from its Ogg Vorbis file to samples at the
// mixing rate (44100 Hz, 16 bit), ready to be added as they are. A mono cue
// stays mono in memory (half the bytes: nearly every cue is mono) and the
// mixer adds it to both channels; anything else keeps its first two
// channels, interleaved.
#include <algorithm>

#include "sound_internal.h"

const long kMaxSourceFrames = 44100L * 600;  // ten minutes is plenty for a cue

// Linear resampling in exact integer steps: output frame i sits at input
// position i * rate / kMixRate.
static void resampleToMixRate(const std::vector<int16_t>& source, int channels, long rate,
                              std::vector<int16_t>* out, int* outChannels) {
    const long inFrames = (long)(source.size() / channels);
    const long outFrames = (long)((int64_t)inFrames * kMixRate / rate);
    const int kept = channels > 1 ? 2 : 1;
    out->assign((size_t)outFrames * kept, 0);
    for (long i = 0; i < outFrames; i++) {
        int64_t at = (int64_t)i * rate;
        long index = (long)(at / kMixRate);
        int64_t frac = at % kMixRate;
        long nextIndex = std::min(index + 1, inFrames - 1);
        for (int c = 0; c < kept; c++) {
            int64_t a = source[(size_t)index * channels + c];
            int64_t b = source[(size_t)nextIndex * channels + c];
            (*out)[(size_t)i * kept + c] = (int16_t)(a + (b - a) * frac / kMixRate);
        }
    }
    *outChannels = kept;
}

void decodeSampleInto(Sound* s, const std::string& path) {
    std::vector<int16_t> source, decoded;
    int channels = 2;
    long rate = kMixRate;
    bool ok = vorbisFileDecode(path, kMaxSourceFrames, &source, &channels, &rate);
    if (ok) resampleToMixRate(source, channels, rate, &decoded, &channels);
    AudioLock lock;
    if (ok) {
        s->pcm.swap(decoded);
        s->channels = channels;
    }
    s->frames = (int)(s->pcm.size() / s->channels);
}
