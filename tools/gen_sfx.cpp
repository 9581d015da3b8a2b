// gen_sfx -- synthesises the game's sound cues into SFXDIR as Ogg Vorbis, and
// speaks the hints of every language into VOICEDIR.
//
//   gen_sfx SFXDIR PODIR VOICEDIR [--report]
//
// The build runs it to fill the game folder's "sfx" and "voices" folders.
// Each cue is rendered by its recipe (tools/lib/audio/audio_cues.h), brought
// to its loudness class, encoded, then decoded again to check the peak:
// Vorbis can overshoot a little, so a cue whose decoded peak passes -1 dBFS
// is turned down by the excess and encoded again. The hints' sentences come
// from PODIR: the English ones (sfx/learnN.ogg) from burrowbop.pot, those of
// each language LL in LINGUAS from LL.po, spoken by the catalogue's X-Voice
// into VOICEDIR/LL/learnN.ogg -- at espeak-ng's own 22050 Hz and a lower
// quality (-0.1, the lowest), so that eleven languages stay small for the web
// page (about 12 KB a hint). A hint a
// catalogue does not translate gets no file (the game speaks it in English).
// --report prints length, peak and RMS per file.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_cues.h"
#include "tools/lib/audio/audio_po.h"
#include "tools/lib/audio/audio_vorbis.h"

static const int kRate = 44100;
static const float kQuality = 0.4f;
static const int kVoiceRate = 22050;
static const float kVoiceQuality = -0.1f;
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

// Loudness-shapes, encodes (turning down what overshoots) and writes one file.
static bool finishAndWrite(Wave w, int loudness, int rate, float quality, const std::string& path, bool report) {
    normaliseLoudness(&w, kCueRmsDb[loudness], kCueCeilingDb);
    std::vector<unsigned char> ogg;
    DecodedSound back;
    for (int attempt = 0; attempt < 6; ++attempt) {
        ogg = encodeOggMono(w, rate, quality);
        back = decodeOggBytes(ogg);
        if (!back.ok) break;
        float over = decodedPeakDb(back) - kDecodedPeakLimitDb;
        if (over <= 0) break;
        scaleWave(&w, fromDb(-over - 0.1f));
    }
    if (!back.ok || decodedPeakDb(back) > kDecodedPeakLimitDb) {
        std::fprintf(stderr, "gen_sfx: %s does not encode cleanly\n", path.c_str());
        return false;
    }
    if (!writeBytes(path, ogg)) {
        std::fprintf(stderr, "gen_sfx: cannot write %s\n", path.c_str());
        return false;
    }
    if (report)
        std::printf("%-22s %5.2f s  peak %6.1f dB  rms %6.1f dB  %6zu bytes\n", path.c_str(),
                    (double)back.pcm.size() / back.rate, decodedPeakDb(back), decodedRmsDb(back), ogg.size());
    return true;
}

static bool speakHints(const PoCatalog& catalogue, int rate, float quality, const std::filesystem::path& dir,
                       bool report) {
    for (int level = 1; level <= kHintLevels; level++) {
        std::string sentence = poHint(catalogue, level);
        if (sentence.empty()) continue;
        const char* file = kCueTable[CueHintBase + level].file;
        Wave w;
        if (!renderHint(sentence, catalogue.voice, rate, &w)) {
            std::fprintf(stderr, "gen_sfx: cannot speak %s with the voice '%s' (is espeak-ng installed?)\n", file,
                         catalogue.voice.c_str());
            return false;
        }
        if (!finishAndWrite(w, LoudnessNormal, rate, quality, (dir / file).string(), report)) return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: gen_sfx SFXDIR PODIR VOICEDIR [--report]\n");
        return 2;
    }
    bool report = argc > 4 && std::strcmp(argv[4], "--report") == 0;
    std::filesystem::path dir(argv[1]), po(argv[2]), voices(argv[3]);
    std::filesystem::create_directories(dir);
    for (int id = 0; id < CueCount; ++id) {
        if (id > CueHintBase && id <= CueHintBase + kHintLevels) continue;
        Wave w;
        if (!renderCue(id, kRate, &w)) {
            std::fprintf(stderr, "gen_sfx: cannot make %s\n", kCueTable[id].file);
            return 1;
        }
        if (!finishAndWrite(w, cueLoudness(id), kRate, kQuality, (dir / kCueTable[id].file).string(), report))
            return 1;
    }
    std::string error;
    PoCatalog english;
    if (!readPoFile((po / "burrowbop.pot").string(), true, &english, &error)) {
        std::fprintf(stderr, "gen_sfx: %s\n", error.c_str());
        return 1;
    }
    for (int level = 1; level <= kHintLevels; level++)
        if (poHint(english, level).empty()) {
            std::fprintf(stderr, "gen_sfx: burrowbop.pot has no hint %d\n", level);
            return 1;
        }
    if (!speakHints(english, kRate, kQuality, dir, report)) return 1;

    std::filesystem::remove_all(voices);  // a language taken out leaves nothing behind
    for (const std::string& code : readLinguas((po / "LINGUAS").string())) {
        PoCatalog catalogue;
        if (!readPoFile((po / (code + ".po")).string(), false, &catalogue, &error)) {
            std::fprintf(stderr, "gen_sfx: %s\n", error.c_str());
            return 1;
        }
        if (catalogue.voice.empty()) {
            std::fprintf(stderr, "gen_sfx: %s.po names no X-Voice\n", code.c_str());
            return 1;
        }
        std::filesystem::create_directories(voices / code);
        if (!speakHints(catalogue, kVoiceRate, kVoiceQuality, voices / code, report)) return 1;
    }
    return 0;
}
