// audio_synth.h -- the small synthesiser behind the game's sound cues and the
// music's instruments. Everything works on mono float buffers in -1..1 at a
// rate the caller picks; gen_sfx renders at 44100 Hz, gen_music renders its
// instrument samples at the module's own sample rate.
//
// Every voice is added into a buffer (so cues are built by layering), and all
// randomness comes from an explicit seeded generator, so the same recipe
// always gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

typedef std::vector<float> Wave;

// A fixed-seed noise source (xorshift32). Never seeded from the clock.
struct Noise {
    uint32_t state;
};
Noise makeNoise(uint32_t seed);
float nextNoise(Noise* n);         // white, -1..1
float nextUnit(Noise* n);          // 0..1

// Pitch helpers: MIDI-style note numbers (60 = middle C, 69 = A 440 Hz).
float noteHz(float note);

// Envelope shapes evaluated at t seconds into a voice of length dur.
// attack: linear rise, then exponential fall with the given time constant;
// the last `release` seconds fade linearly to zero so nothing ends in a click.
float pluckEnv(float t, float dur, float attack, float decayTau, float release);
// attack, hold at 1, linear release over the last `release` seconds.
float padEnv(float t, float dur, float attack, float release);

// A frequency that glides from f0 to f1 (exponentially) over the voice.
struct Glide {
    float f0, f1;
    float vibratoHz, vibratoDepth;  // depth as a fraction of the frequency
};

// Spectrum shapes for additive voices: the weight of harmonic k (1-based).
enum Timbre { TimbreSine, TimbreSoftSquare, TimbreSoftSaw, TimbreBell, TimbreTriangle };

// Additive voice: harmonics of a gliding pitch, with an envelope. brightness
// (0..1) scales how far up the harmonics reach; partials above 0.45 * rate
// are left out so nothing aliases.
struct Voice {
    float start, dur;       // seconds
    Glide pitch;
    Timbre timbre;
    float brightness;
    float gain;
    float attack, decayTau, release;  // pluckEnv; decayTau <= 0 means padEnv
};
void addVoice(Wave* w, int rate, const Voice& v);
// Shorthand for the common case: a plucked (tau > 0) or held (tau <= 0) note
// at a steady pitch, 5 ms attack, 20 ms release.
void addNote(Wave* w, int rate, float start, float dur, float hz, Timbre timbre, float brightness,
             float gain, float tau);

// A vowel-like voice: a harmonic-rich source at a gliding pitch whose
// harmonics are weighted by two formant peaks gliding from (f1a, f2a) to
// (f1b, f2b). Used for the cartoon "ow" and the soft "aww".
struct Vowel {
    float start, dur;
    Glide pitch;
    float f1a, f2a, f1b, f2b;
    float gain, attack, release;
};
void addVowel(Wave* w, int rate, const Vowel& v);

// Noise through a band (two one-pole stages: a low-pass at hiHz after a
// high-pass at loHz), with a pluck envelope.
struct NoiseBurst {
    float start, dur;
    float loHz, hiHz;
    float gain, attack, decayTau, release;
    uint32_t seed;
};
void addNoiseBurst(Wave* w, int rate, const NoiseBurst& b);

// Helpers on whole buffers.
Wave silence(int rate, float seconds);
void ensureLength(Wave* w, int rate, float seconds);
void softClip(Wave* w, float drive);           // tanh saturation, keeps level near
void fadeEdges(Wave* w, int rate, float inSec, float outSec);
void scaleWave(Wave* w, float gain);
float peakOf(const Wave& w);                   // largest |sample|
float rmsOf(const Wave& w);
float toDb(float amplitude);                   // 20 log10, -200 for silence
float fromDb(float db);

// Loudness shaping used before encoding: brings the RMS to targetRmsDb while
// keeping the peak at or below ceilingDb, squeezing peaks with a gentle
// saturator when the two goals conflict.
void normaliseLoudness(Wave* w, float targetRmsDb, float ceilingDb);
