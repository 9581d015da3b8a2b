// audio_synth.cpp -- oscillators, envelopes, noise and loudness shaping for
// gen_sfx and gen_music (see audio_synth.h for who calls what).
#include "tools/lib/audio/audio_synth.h"

#include <algorithm>
#include <cmath>

static const double kTwoPi = 6.283185307179586;

Noise makeNoise(uint32_t seed) {
    Noise n;
    // Xorshift maps state 0 to 0 forever, so seed 0 is swapped for a fixed nonzero value.
    n.state = seed ? seed : 0x9E3779B9u;
    return n;
}

float nextUnit(Noise* n) {
    uint32_t x = n->state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    n->state = x;
    // Keeps the top 24 bits, which float holds exactly, giving 0 up to just under 1.
    return (float)(x >> 8) / 16777216.0f;
}

float nextNoise(Noise* n) { return nextUnit(n) * 2.0f - 1.0f; }

// Note 60 gives 440·2^(-9/12) ≈ 261.6 Hz.
float noteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float pluckEnv(float t, float dur, float attack, float decayTau, float release) {
    if (t < 0 || t >= dur) return 0;
    // With attack 0.005 and decayTau 0.2, t = 0.205 gives exp(-1) ≈ 0.37.
    float e = t < attack ? t / attack : std::exp(-(t - attack) / decayTau);
    float left = dur - t;
    // With a 20 ms release, 10 ms before the end the level is halved.
    if (release > 0 && left < release) e *= left / release;
    return e;
}

float padEnv(float t, float dur, float attack, float release) {
    if (t < 0 || t >= dur) return 0;
    // An attack of 0 starts at full level.
    float e = attack > 0 && t < attack ? t / attack : 1.0f;
    float left = dur - t;
    if (release > 0 && left < release) e *= left / release;
    return e;
}

static float glideHz(const Glide& g, float t, float dur) {
    float u = dur > 0 ? t / dur : 0;
    // Glides geometrically: 200 to 800 Hz is 400 Hz halfway. f0 must be nonzero.
    float f = g.f0 * std::pow(g.f1 / g.f0, u);
    if (g.vibratoDepth > 0) f *= 1.0f + g.vibratoDepth * std::sin(kTwoPi * g.vibratoHz * t);
    return f;
}

// Weight of harmonic k for each timbre; the tables stay gentle so even the
// "square" and "saw" are soft on small speakers.
static float harmonicWeight(Timbre timbre, int k) {
    switch (timbre) {
    case TimbreSine: return k == 1 ? 1.0f : 0.0f;
    // Odd harmonics at 1/k^1.5, so k = 3 weighs about 0.19 against a true square's 1/3.
    case TimbreSoftSquare: return (k % 2) ? 1.0f / (k * std::sqrt((float)k)) : 0.0f;
    case TimbreSoftSaw: return 1.0f / (k * std::sqrt((float)k));
    // Odd harmonics at 1/k², all with the same sign.
    case TimbreTriangle: return (k % 2) ? 1.0f / (float)(k * k) : 0.0f;
    case TimbreBell: {
        // Sparse partials: fundamental, a bright octave-and-fifth, a double octave.
        static const float kBell[8] = {1.0f, 0.0f, 0.35f, 0.25f, 0.0f, 0.12f, 0.0f, 0.06f};
        // Indexed by k-1: harmonic 3 is the octave-and-fifth and harmonic 4 the double octave.
        return k <= 8 ? kBell[k - 1] : 0.0f;
    }
    }
    return 0;
}

void addVoice(Wave* w, int rate, const Voice& v) {
    // Grows the buffer first so that first + i stays in range.
    ensureLength(w, rate, v.start + v.dur);
    int first = (int)(v.start * rate);
    int count = (int)(v.dur * rate);
    // Brightness 0 keeps only the fundamental, while 1 allows 24 harmonics.
    int maxHarm = 1 + (int)(v.brightness * 23.0f);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        float t = (float)i / rate;
        float f = glideHz(v.pitch, t, v.dur);
        float env = v.decayTau > 0 ? pluckEnv(t, v.dur, v.attack, v.decayTau, v.release)
                                   : padEnv(t, v.dur, v.attack, v.release);
        // Upper harmonics die away faster than the fundamental, like a real pluck.
        float fade = v.decayTau > 0 ? std::exp(-t / (v.decayTau * 0.7f)) : 1.0f;
        float s = 0;
        for (int k = 1; k <= maxHarm; ++k) {
            // Higher k only rise further, so the loop stops. At 44100 Hz and 1000 Hz the limit is
            // 19845 Hz, which keeps k ≤ 19.
            if (f * k > 0.45f * rate) break;
            float wk = harmonicWeight(v.timbre, k);
            if (wk == 0) continue;
            // Overtones fall from full weight toward 30% as fade decays, while the fundamental
            // keeps its weight.
            if (k > 1) wk *= 0.3f + 0.7f * fade;
            s += wk * (float)std::sin(phase * k);
        }
        (*w)[first + i] += v.gain * env * s;
        // One running phase serves every harmonic through sin(phase·k), and accumulating it keeps
        // glides continuous.
        phase += kTwoPi * f / rate;
        if (phase >= kTwoPi) phase -= kTwoPi;  // keep k * phase precise
    }
}

void addNote(Wave* w, int rate, float start, float dur, float hz, Timbre timbre, float brightness,
             float gain, float tau) {
    // Fields in Voice order: a steady glide without vibrato, 5 ms attack, tau, 20 ms release.
    Voice v = {start, dur, {hz, hz, 0, 0}, timbre, brightness, gain, 0.005f, tau, 0.02f};
    addVoice(w, rate, v);
}

// A resonance curve: 1 at the centre, falling off over about `width` Hz.
static float formantGain(float f, float centre, float width) {
    // With width 130, a harmonic 130 Hz from the centre gets 0.5.
    float d = (f - centre) / width;
    return 1.0f / (1.0f + d * d);
}

void addVowel(Wave* w, int rate, const Vowel& v) {
    ensureLength(w, rate, v.start + v.dur);
    int first = (int)(v.start * rate);
    int count = (int)(v.dur * rate);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        float t = (float)i / rate;
        float u = t / v.dur;
        float f = glideHz(v.pitch, t, v.dur);
        // Formant centres move linearly in Hz across the vowel.
        float f1 = v.f1a + (v.f1b - v.f1a) * u;
        float f2 = v.f2a + (v.f2b - v.f2a) * u;
        float env = padEnv(t, v.dur, v.attack, v.release);
        float s = 0;
        // Harmonics stop below 4500 Hz and at k = 39, whatever the rate.
        for (int k = 1; k * f < 4500.0f && k < 40; ++k) {
            float hf = k * f;
            // F1 peak plus 0.6 times the F2 peak plus a 0.05 floor, falling as 1/√k.
            float wk = (formantGain(hf, f1, 130.0f) + 0.6f * formantGain(hf, f2, 180.0f) +
                        0.05f) / std::sqrt((float)k);
            s += wk * (float)std::sin(phase * k);
        }
        (*w)[first + i] += v.gain * env * s;
        phase += kTwoPi * f / rate;
        if (phase >= kTwoPi) phase -= kTwoPi;  // keep k * phase precise
    }
}

void addNoiseBurst(Wave* w, int rate, const NoiseBurst& b) {
    ensureLength(w, rate, b.start + b.dur);
    // The same seed gives the same burst every time.
    Noise n = makeNoise(b.seed);
    int first = (int)(b.start * rate);
    int count = (int)(b.dur * rate);
    // One-pole coefficients 1 - exp(-2π·fc/rate). lowTrack follows the content below loHz, which
    // is then subtracted, so hp is the high-passed signal.
    float aHi = 1.0f - std::exp(-kTwoPi * b.loHz / rate);
    float aLo = 1.0f - std::exp(-kTwoPi * b.hiHz / rate);
    float lowTrack = 0, lp1 = 0, lp2 = 0;
    for (int i = 0; i < count; ++i) {
        float t = (float)i / rate;
        float x = nextNoise(&n);
        lowTrack += aHi * (x - lowTrack);
        float hp = x - lowTrack;
        lp1 += aLo * (hp - lp1);
        // Two low-pass stages at hiHz give a steeper top edge than one.
        lp2 += aLo * (lp1 - lp2);
        float env = pluckEnv(t, b.dur, b.attack, b.decayTau, b.release);
        (*w)[first + i] += b.gain * env * lp2;
    }
}

Wave silence(int rate, float seconds) { return Wave((size_t)(seconds * rate), 0.0f); }

void ensureLength(Wave* w, int rate, float seconds) {
    // The extra sample covers rounding between start·rate + dur·rate and (start + dur)·rate.
    size_t need = (size_t)(seconds * rate) + 1;
    if (w->size() < need) w->resize(need, 0.0f);
}

void softClip(Wave* w, float drive) {
    // Dividing by tanh(drive) maps full scale 1 back to exactly 1.
    float norm = std::tanh(drive);
    for (float& s : *w) s = std::tanh(s * drive) / norm;
}

void fadeEdges(Wave* w, int rate, float inSec, float outSec) {
    size_t n = w->size();
    // Fades longer than the buffer are clamped to its length.
    size_t in = std::min(n, (size_t)(inSec * rate));
    size_t out = std::min(n, (size_t)(outSec * rate));
    for (size_t i = 0; i < in; ++i) (*w)[i] *= (float)i / in;
    // Linear ramps: the first sample and the last one become 0.
    for (size_t i = 0; i < out; ++i) (*w)[n - 1 - i] *= (float)i / out;
}

void scaleWave(Wave* w, float gain) {
    for (float& s : *w) s *= gain;
}

float peakOf(const Wave& w) {
    float p = 0;
    for (float s : w) p = std::max(p, std::fabs(s));
    return p;
}

float rmsOf(const Wave& w) {
    if (w.empty()) return 0;
    double sum = 0;
    for (float s : w) sum += (double)s * s;
    return (float)std::sqrt(sum / w.size());
}

// Zero or negative amplitude gives -200 dB.
float toDb(float amplitude) { return amplitude > 0 ? 20.0f * std::log10(amplitude) : -200.0f; }
float fromDb(float db) { return std::pow(10.0f, db / 20.0f); }

void normaliseLoudness(Wave* w, float targetRmsDb, float ceilingDb) {
    float ceiling = fromDb(ceilingDb);
    // A few rounds of: aim the RMS at the target, then tame peaks above the
    // ceiling with a saturator that leaves quiet parts untouched.
    for (int round = 0; round < 6; ++round) {
        float rms = rmsOf(*w);
        // Silence cannot be scaled up, so it is left as it is.
        if (rms <= 0) return;
        scaleWave(w, fromDb(targetRmsDb) / rms);
        // Finished as soon as the peaks fit under the ceiling.
        if (peakOf(*w) <= ceiling) return;
        for (float& s : *w) {
            float a = std::fabs(s);
            // Above a knee at 60% of the ceiling, excess is squeezed by tanh and never reaches the
            // ceiling: with ceiling 1, a = 1 becomes 0.6 + 0.4·tanh(1) ≈ 0.905.
            float knee = ceiling * 0.6f;
            if (a > knee) {
                float over = (a - knee) / (ceiling - knee);
                a = knee + (ceiling - knee) * std::tanh(over);
                s = s < 0 ? -a : a;
            }
        }
    }
    // After six rounds a plain scale enforces the ceiling, even if the RMS ends below the target.
    float peak = peakOf(*w);
    if (peak > ceiling) scaleWave(w, ceiling / peak);
}
