// Checks the sound cues and the music the build made in the game folder:
// every cue decodes, sounds, stays under -1 dBFS and (apart from the soft
// interface blips) sits in one loudness band; the module loads in DUMB and
// each section start plays its own, non-silent music below clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_cues.h"
#include "tools/lib/audio/audio_render.h"
#include "tools/lib/audio/audio_vorbis.h"

namespace {

struct Level {
    double peakDb, rmsDb, seconds;
};

Level measure(const std::vector<int16_t>& pcm, int rate, int channels) {
    double sum = 0;
    int peak = 0;
    for (int16_t s : pcm) {
        sum += (double)s * s;
        peak = std::max(peak, std::abs((int)s));
    }
    Level l;
    l.peakDb = peak ? 20 * std::log10(peak / 32768.0) : -200;
    l.rmsDb = pcm.empty() ? -200 : 20 * std::log10(std::sqrt(sum / pcm.size()) / 32768.0);
    l.seconds = (double)pcm.size() / channels / rate;
    return l;
}

std::string sfxPath(int id) { return std::string(GAME_DIR) + "/sfx/" + kCueTable[id].file; }
std::string musicPath() { return std::string(GAME_DIR) + "/music/burrowbop.xm"; }

TEST(SoundCues, EveryCueDecodesSoundsAndStaysUnderTheCeiling) {
    double lo = 1e9, hi = -1e9;
    std::string loudest, quietest;
    for (int id = 0; id < CueCount; ++id) {
        SCOPED_TRACE(kCueTable[id].file);
        DecodedSound d = decodeOgg(sfxPath(id));
        ASSERT_TRUE(d.ok);
        ASSERT_GT(d.rate, 0);
        Level l = measure(d.pcm, d.rate, d.channels);
        EXPECT_GT(l.seconds, 0.02);
        EXPECT_LE(l.peakDb, -1.0);
        EXPECT_GT(l.rmsDb, -40.0) << "practically silent";
        if (cueLoudness(id) == LoudnessNormal) {
            if (l.rmsDb < lo) lo = l.rmsDb, quietest = kCueTable[id].file;
            if (l.rmsDb > hi) hi = l.rmsDb, loudest = kCueTable[id].file;
        } else {
            EXPECT_LT(l.rmsDb, -20.0) << "meant to be soft";
        }
    }
    EXPECT_LE(hi - lo, 6.0) << "loudest " << loudest << ", quietest " << quietest;
}

// The cues with a set duration: the fuse burns 1.2 s, hints stay short, the
// fanfares and the "aww" have their length, and the clock covers the last
// ten seconds of a level.
TEST(SoundCues, TimedCuesHaveTheirLengths) {
    struct Want {
        int id;
        double minSeconds, maxSeconds;
    };
    const Want kWant[] = {{CueFuse, 1.1, 1.4},    {CueVictory, 1.7, 2.5}, {CueWin, 3.5, 4.8},
                          {CueLost, 1.2, 2.0},    {CueTeleport, 0.4, 0.7}, {CueClock, 5.0, 11.0},
                          {CueHintBase + 1, 1.0, 6.5}, {CueHintBase + 2, 1.0, 6.5},
                          {CueHintBase + 3, 1.0, 6.5}, {CueHintBase + 4, 1.0, 6.5},
                          {CueHintBase + 5, 1.0, 6.5}};
    for (const Want& w : kWant) {
        SCOPED_TRACE(kCueTable[w.id].file);
        DecodedSound d = decodeOgg(sfxPath(w.id));
        ASSERT_TRUE(d.ok);
        Level l = measure(d.pcm, d.rate, d.channels);
        EXPECT_GE(l.seconds, w.minSeconds);
        EXPECT_LE(l.seconds, w.maxSeconds);
    }
}

// A corrupt file must not decode as a sound (the game then keeps a silent slot).
TEST(SoundCues, GarbageIsNotASound) {
    std::vector<unsigned char> junk(4096, 0x5A);
    EXPECT_FALSE(decodeOggBytes(junk).ok);
}

TEST(Music, EachSectionStartsItsOwnAudibleTune) {
    std::vector<std::vector<int16_t>> starts;
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        std::vector<int16_t> pcm;
        ASSERT_TRUE(renderModule(musicPath(), kMusicSectionOrder[s], 4.0f, &pcm));
        Level l = measure(pcm, 44100, 2);
        EXPECT_GT(l.rmsDb, -40.0) << "section start is silent";
        EXPECT_LT(l.peakDb, -3.0) << "mixed too hot";
        starts.push_back(pcm);
    }
    // Different sections sound different: compare their opening seconds.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            double diff = 0, energy = 0;
            for (size_t i = 0; i < starts[a].size(); ++i) {
                double d = (double)starts[a][i] - starts[b][i];
                diff += d * d;
                energy += (double)starts[a][i] * starts[a][i];
            }
            EXPECT_GT(diff, 0.5 * energy) << "sections " << a << " and " << b << " sound alike";
        }
}

TEST(Music, MissingOrBrokenModuleDoesNotLoad) {
    std::vector<int16_t> pcm;
    EXPECT_FALSE(renderModule(std::string(GAME_DIR) + "/music/no_such_file.xm", 0, 1.0f, &pcm));
}

}  // namespace
