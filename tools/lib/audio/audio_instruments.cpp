// audio_instruments.cpp -- synthesis of the music's samples (see header).
// Called by buildTune (audio_tunes.cpp) once per instrument.
#include "tools/lib/audio/audio_instruments.h"

#include <cmath>

#include "tools/lib/audio/audio_synth.h"

// Scales the wave so its loudest sample lands at peakTarget of full scale. For example, a peak of
// 0.5 with a target of 0.9 gives a gain of about 58981, so 0.5 becomes 29490. A silent wave gets
// gain 0 and stays all zeros instead of dividing by zero.
static std::vector<int16_t> toPcm16(const Wave& w, float peakTarget) {
    float peak = peakOf(w);
    float gain = peak > 0 ? peakTarget * 32767.0f / peak : 0;
    std::vector<int16_t> out(w.size());
    for (size_t i = 0; i < w.size(); ++i) out[i] = (int16_t)std::lround(w[i] * gain);
    return out;
}

// A sustained tone: whole periods of a steady additive waveform, looped.
static XmInstrument loopedTone(const char* name, Timbre timbre, float brightness) {
    Wave w;
    // The voice runs 16 frames past the loop length with no attack or release. The resize then
    // keeps exactly kLoopFrames * 2 steady frames, which loop whole from frame 0.
    Voice v = {0, (float)(kLoopFrames * 2 + 16) / kInstrumentRate,
               {kInstrumentBaseHz, kInstrumentBaseHz, 0, 0}, timbre, brightness, 1.0f, 0, 0, 0};
    addVoice(&w, kInstrumentRate, v);
    w.resize(kLoopFrames * 2);
    XmInstrument ins;
    ins.name = name;
    ins.sample = toPcm16(w, 0.9f);
    ins.loopStart = 0;
    ins.loopLength = kLoopFrames * 2;
    // Quick attack, a little settle, hold; after note off a short fade.
    ins.envelope = {{0, 0}, {1, 64}, {6, 50}, {24, 42}, {34, 0}};
    // Index 3 is the {24, 42} point. The volume holds there until note off, then falls to 0 by
    // tick 34 while the fadeout also applies.
    ins.sustainPoint = 3;
    ins.fadeout = 1200;
    ins.vibratoSweep = 24;
    ins.vibratoDepth = 3;
    ins.vibratoRate = 14;
    return ins;
}

// A narrow pulse (duty 1/4) has harmonics sin(pi k / 4) / k; built here
// directly since the synth's timbre table has only the symmetric shapes.
static XmInstrument pulseLead() {
    int n = kLoopFrames * 2;
    Wave w(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        // The phase is recomputed in double from the frame index, so no rounding error builds up
        // across the loop.
        double ph = 2.0 * 3.141592653589793 * kInstrumentBaseHz * i / kInstrumentRate;
        double s = 0;
        for (int k = 1; k <= 10; ++k)
            s += std::sin(3.141592653589793 * k / 4.0) / k * std::sin(ph * k) * (1.0 - k * 0.06);
        w[i] = (float)s;
    }
    // The looped tone is built only for its envelope, loop and vibrato settings. Its sample is
    // replaced by w, which has the same n frames, so loopLength still matches.
    XmInstrument ins = loopedTone("pulse lead", TimbreSine, 0);
    ins.sample = toPcm16(w, 0.9f);
    ins.vibratoDepth = 2;
    return ins;
}

// Glockenspiel: a few inharmonic partials, each dying at its own pace.
static Wave bellWave() {
    static const float kRatio[4] = {1.0f, 2.76f, 5.4f, 8.93f};
    static const float kGain[4] = {1.0f, 0.45f, 0.22f, 0.1f};
    static const float kTau[4] = {0.5f, 0.18f, 0.08f, 0.04f};
    // The bell lasts 1.4 s. By then the slowest partial (tau 0.5 s) is down to exp(-2.8), about
    // 6%, and fadeEdges shapes the ends.
    int n = (int)(1.4f * kInstrumentRate);
    Wave w(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        float t = (float)i / kInstrumentRate;
        float s = 0;
        for (int p = 0; p < 4; ++p)
            s += kGain[p] * std::exp(-t / kTau[p]) *
                 std::sin(6.2831853f * kInstrumentBaseHz * kRatio[p] * t);
        w[i] = s;
    }
    fadeEdges(&w, kInstrumentRate, 0.001f, 0.2f);
    return w;
}

// Marimba-ish: fundamental plus a fast-dying fourth and tenth partial.
static Wave pluckWave() {
    int n = (int)(0.7f * kInstrumentRate);
    Wave w(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        float t = (float)i / kInstrumentRate;
        float f = kInstrumentBaseHz;
        // The partials sit at 1x, 4x and 10x the base pitch with time constants of 0.18, 0.04 and
        // 0.01 s. By 0.05 s the tenth partial is down to exp(-5), so only the attack carries it.
        w[i] = std::exp(-t / 0.18f) * std::sin(6.2831853f * f * t) +
               0.3f * std::exp(-t / 0.04f) * std::sin(6.2831853f * f * 4 * t) +
               0.08f * std::exp(-t / 0.01f) * std::sin(6.2831853f * f * 10 * t);
    }
    fadeEdges(&w, kInstrumentRate, 0.001f, 0.1f);
    return w;
}

static Wave bassWave() {
    Wave w;
    Voice v = {0, 1.2f, {kInstrumentBaseHz, kInstrumentBaseHz, 0, 0}, TimbreSoftSaw, 0.8f, 1.0f,
               0.003f, 0.35f, 0.15f};
    addVoice(&w, kInstrumentRate, v);
    return w;
}

static Wave kickWave() {
    Wave w;
    // The sine sweeps from 150 Hz down to 42 Hz for the thump. The short noise click adds the
    // beater's attack.
    Voice v = {0, 0.32f, {150, 42, 0, 0}, TimbreSine, 0, 1.0f, 0.002f, 0.12f, 0.05f};
    addVoice(&w, kInstrumentRate, v);
    NoiseBurst click = {0, 0.015f, 500, 3000, 0.3f, 0.0005f, 0.004f, 0.004f, 61};
    addNoiseBurst(&w, kInstrumentRate, click);
    return w;
}

static Wave snareWave() {
    Wave w;
    NoiseBurst body = {0, 0.22f, 700, 6000, 1.0f, 0.001f, 0.06f, 0.04f, 62};
    addNoiseBurst(&w, kInstrumentRate, body);
    Voice tone = {0, 0.12f, {210, 170, 0, 0}, TimbreSine, 0, 0.5f, 0.001f, 0.04f, 0.03f};
    addVoice(&w, kInstrumentRate, tone);
    return w;
}

static Wave hatWave() {
    Wave w;
    NoiseBurst tick = {0, 0.06f, 6000, 14000, 1.0f, 0.0005f, 0.015f, 0.02f, 63};
    addNoiseBurst(&w, kInstrumentRate, tick);
    return w;
}

// Only the name and the normalized sample are set here. Looping and envelope are left as the
// XmInstrument defaults.
static XmInstrument oneShot(const char* name, const Wave& w) {
    XmInstrument ins;
    ins.name = name;
    ins.sample = toPcm16(w, 0.9f);
    return ins;
}

XmInstrument makeInstrument(InstrumentId id) {
    XmInstrument ins;
    // An id with no case keeps a default instrument with no sample, yet it still gets relativeNote
    // and a volume below.
    switch (id) {
    case InsSquareLead: ins = loopedTone("square lead", TimbreSoftSquare, 0.35f); break;
    case InsPulseLead: ins = pulseLead(); break;
    case InsWhistle:
        ins = loopedTone("whistle", TimbreTriangle, 0.2f);
        ins.vibratoDepth = 6;
        ins.vibratoSweep = 40;
        break;
    case InsBell: ins = oneShot("bell", bellWave()); break;
    case InsPluck: ins = oneShot("pluck", pluckWave()); break;
    case InsBass: ins = oneShot("bass", bassWave()); break;
    case InsKick: ins = oneShot("kick", kickWave()); break;
    case InsSnare: ins = oneShot("snare", snareWave()); break;
    case InsHat: ins = oneShot("hat", hatWave()); break;
    default: break;
    }
    ins.relativeNote = 24;  // C-4 plays at kInstrumentRate
    // kMixLevel is indexed directly by id, so id must lie within that table.
    ins.volume = kMixLevel[id];
    return ins;
}
