// gen_sfx -- synthesises the game's 40 sound cues into OUTDIR as Ogg Vorbis.
//
//   gen_sfx OUTDIR [--report]
//
// The build runs it to fill the game folder's "sfx" directory. Each cue is
// rendered by its recipe (tools/lib/audio/audio_cues.h), brought to its loudness
// class, encoded, then decoded again to check the peak: Vorbis can overshoot
// a little, so a cue whose decoded peak passes -1 dBFS is turned down by the
// excess and encoded again. --report prints length, peak and RMS per cue.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_cues.h"
#include "tools/lib/audio/audio_vorbis.h"

static const int kRate = 44100;
static const float kQuality = 0.4f;
static const float kDecodedPeakLimitDb = -1.05f;

static float decodedPeakDb(const DecodedSound& d) {
    int peak = 0;
    for (int16_t s : d.pcm) peak = std::max(peak, std::abs((int)s));
    return toDb(peak / 32768.0f);
}

static float decodedRmsDb(const DecodedSound& d) {
    double sum = 0;
    for (int16_t s : d.pcm) sum += (double)s * s;
    return d.pcm.empty() ? -200.0f : toDb((float)std::sqrt(sum / d.pcm.size()) / 32768.0f);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sfx OUTDIR [--report]\n");
        return 2;
    }
    bool report = argc > 2 && std::strcmp(argv[2], "--report") == 0;
    std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    for (int id = 0; id < CueCount; ++id) {
        Wave w;
        if (!renderCue(id, kRate, &w)) {
            std::fprintf(stderr, "gen_sfx: cannot make %s (is espeak-ng installed?)\n",
                         kCueTable[id].file);
            return 1;
        }
        normaliseLoudness(&w, kCueRmsDb[cueLoudness(id)], kCueCeilingDb);
        std::vector<unsigned char> ogg;
        DecodedSound back;
        for (int attempt = 0; attempt < 6; ++attempt) {
            ogg = encodeOggMono(w, kRate, kQuality);
            back = decodeOggBytes(ogg);
            if (!back.ok) break;
            float over = decodedPeakDb(back) - kDecodedPeakLimitDb;
            if (over <= 0) break;
            scaleWave(&w, fromDb(-over - 0.1f));
        }
        if (!back.ok || decodedPeakDb(back) > kDecodedPeakLimitDb) {
            std::fprintf(stderr, "gen_sfx: %s does not encode cleanly\n", kCueTable[id].file);
            return 1;
        }
        std::string path = (dir / kCueTable[id].file).string();
        if (!writeBytes(path, ogg)) {
            std::fprintf(stderr, "gen_sfx: cannot write %s\n", path.c_str());
            return 1;
        }
        if (report)
            std::printf("%-18s %5.2f s  peak %6.1f dB  rms %6.1f dB\n", kCueTable[id].file,
                        (double)back.pcm.size() / back.rate, decodedPeakDb(back),
                        decodedRmsDb(back));
    }
    return 0;
}
