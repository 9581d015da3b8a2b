// audio_cue_chimes.cpp -- the musical cues: coins, bonuses, fanfares, the
// star ring, the door and the soft interface blips. Called through
// renderCue (audio_cues.cpp). Companions play at the same moment as their
// main cue, so they stay in its key: gold in E major, points in C major.
#include <cmath>

#include "tools/lib/audio/audio_cues.h"

// A quick sprinkle of tiny high bell pings (for sparkle), placed by a
// fixed-seed generator.
static void addSparkle(Wave* w, int rate, float start, float span, int count, float baseNote,
                       float gain, uint32_t seed) {
    static const int kSteps[5] = {0, 4, 7, 12, 16};  // major chord tones
    Noise n = makeNoise(seed);
    for (int i = 0; i < count; ++i) {
        float t = start + span * nextUnit(&n);
        int step = kSteps[(int)(nextUnit(&n) * 5) % 5];
        addNote(w, rate, t, 0.18f, noteHz(baseNote + step), TimbreBell, 0.5f, gain, 0.05f);
    }
}

// Gold bag: "or" is a two-note coin ding; the companions add sparkle in the
// same E major so any pairing sounds right.
Wave cueGold(int rate, int variant) {
    Wave w;
    switch (variant) {
    case 0:
        addNote(&w, rate, 0.0f, 0.09f, noteHz(83), TimbreBell, 0.6f, 0.6f, 0.2f);
        addNote(&w, rate, 0.07f, 0.45f, noteHz(88), TimbreBell, 0.6f, 0.8f, 0.15f);
        break;
    case 1: {
        static const int kUp[4] = {88, 92, 95, 100};
        for (int i = 0; i < 4; ++i)
            addNote(&w, rate, 0.05f * i, 0.35f, noteHz(kUp[i]), TimbreBell, 0.5f, 0.5f, 0.1f);
        break;
    }
    case 2: {
        static const int kDown[3] = {95, 92, 88};
        for (int i = 0; i < 3; ++i)
            addNote(&w, rate, 0.06f * i, 0.35f, noteHz(kDown[i]), TimbreBell, 0.5f, 0.5f, 0.1f);
        addSparkle(&w, rate, 0.05f, 0.3f, 6, 96, 0.2f, 77);
        break;
    }
    default:
        for (int i = 0; i < 5; ++i)
            addNote(&w, rate, 0.045f * i, 0.2f, noteHz(i % 2 ? 95 : 88), TimbreSine, 0, 0.5f, 0.07f);
        addSparkle(&w, rate, 0.0f, 0.25f, 4, 100, 0.15f, 91);
        break;
    }
    return w;
}

// Points bonus: a rising C major chime, companions vary the sparkle.
Wave cueBonusPoints(int rate, int variant) {
    Wave w;
    switch (variant) {
    case 0: {
        static const int kNotes[4] = {79, 84, 88, 91};
        for (int i = 0; i < 4; ++i)
            addNote(&w, rate, 0.07f * i, 0.5f, noteHz(kNotes[i]), TimbreBell, 0.6f, 0.5f, 0.15f);
        break;
    }
    case 1: {
        static const int kNotes[4] = {84, 88, 91, 96};
        for (int i = 0; i < 4; ++i)
            addNote(&w, rate, 0.05f * i, 0.3f, noteHz(kNotes[i]), TimbreTriangle, 0, 0.5f, 0.1f);
        break;
    }
    case 2:
        addSparkle(&w, rate, 0.0f, 0.4f, 10, 91, 0.3f, 123);
        ensureLength(&w, rate, 0.6f);
        break;
    default:
        addNote(&w, rate, 0.0f, 0.5f, noteHz(91), TimbreBell, 0.6f, 0.5f, 0.15f);
        addNote(&w, rate, 0.12f, 0.5f, noteHz(96), TimbreBell, 0.6f, 0.5f, 0.15f);
        break;
    }
    return w;
}

// Heart bonus: a warm, rising arpeggio that blooms into a held chord.
Wave cueBonusLife(int rate, int variant) {
    Wave w;
    static const int kNotes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        float start = 0.12f * i;
        Voice v = {start, 1.1f - start, {noteHz(kNotes[i]), noteHz(kNotes[i]), 5.0f, 0.004f},
                   TimbreTriangle, 0.3f, 0.35f, 0.03f, 0, 0.35f};
        addVoice(&w, rate, v);
    }
    addNote(&w, rate, 0.36f, 0.7f, noteHz(96), TimbreBell, 0.4f, 0.15f, 0.2f);
    return w;
}

// Time bonus: tick, tock, then a bright ding.
Wave cueBonusTime(int rate, int variant) {
    Wave w;
    for (int i = 0; i < 2; ++i) {
        NoiseBurst tick = {0.14f * i, 0.05f, 1500, 6000, 0.8f, 0.001f, 0.008f, 0.01f, 11u + i};
        addNoiseBurst(&w, rate, tick);
        addNote(&w, rate, 0.14f * i, 0.05f, i ? 1400.0f : 1900.0f, TimbreSine, 0, 0.4f, 0.01f);
    }
    addNote(&w, rate, 0.3f, 0.7f, noteHz(93), TimbreBell, 0.6f, 0.7f, 0.2f);
    addNote(&w, rate, 0.3f, 0.7f, noteHz(81), TimbreSine, 0, 0.3f, 0.25f);
    return w;
}

// A soft brass-like note (saw with a gentle swell) for the fanfares.
static void addHorn(Wave* w, int rate, float start, float dur, int note, float gain) {
    Voice v = {start, dur, {noteHz(note), noteHz(note), 5.5f, 0.003f}, TimbreSoftSaw, 0.35f,
               gain, 0.025f, 0, std::fmin(0.12f, dur * 0.4f)};
    addVoice(w, rate, v);
}

// Level won: "da-da-da DAA, da DAAA" in C, about two seconds.
Wave cueVictory(int rate, int variant) {
    Wave w;
    struct Step { float t, dur; int note; };
    static const Step kTune[6] = {{0.0f, 0.13f, 67}, {0.15f, 0.13f, 67}, {0.3f, 0.13f, 67},
                                  {0.45f, 0.38f, 72}, {0.86f, 0.14f, 76}, {1.02f, 0.95f, 79}};
    for (const Step& s : kTune) addHorn(&w, rate, s.t, s.dur, s.note, 0.45f);
    static const int kChord[3] = {60, 64, 67};
    for (int n : kChord) addHorn(&w, rate, 1.02f, 0.95f, n, 0.18f);
    addSparkle(&w, rate, 1.05f, 0.6f, 8, 96, 0.12f, 5);
    return w;
}

// The last level won: a longer, bigger fanfare with a drum and bells, ~4 s.
Wave cueWin(int rate, int variant) {
    Wave w;
    static const int kRun[4] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) addHorn(&w, rate, 0.13f * i, 0.14f, kRun[i], 0.4f);
    struct Hit { float t, dur; int chord[3]; };
    static const Hit kHits[4] = {{0.6f, 0.55f, {65, 69, 72}},
                                 {1.2f, 0.55f, {67, 71, 74}},
                                 {1.8f, 0.3f, {67, 71, 77}},
                                 {2.15f, 1.85f, {72, 76, 79}}};
    for (const Hit& h : kHits) {
        for (int n : h.chord) addHorn(&w, rate, h.t, h.dur, n, 0.22f);
        addHorn(&w, rate, h.t, h.dur, h.chord[0] - 12, 0.2f);
        Voice drum = {h.t, 0.4f, {120, 50, 0, 0}, TimbreSine, 0, 0.5f, 0.004f, 0.12f, 0.05f};
        addVoice(&w, rate, drum);
    }
    addHorn(&w, rate, 2.15f, 1.85f, 84, 0.3f);
    static const int kBells[6] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i)
        addNote(&w, rate, 2.2f + 0.09f * i, 0.8f, noteHz(kBells[i]), TimbreBell, 0.5f, 0.2f, 0.25f);
    addSparkle(&w, rate, 2.8f, 0.9f, 12, 96, 0.1f, 31);
    return w;
}

// The celebration after the last level: a bouncy dance fanfare, about
// 6.5 s -- a drum on every beat, horns playing a tune that climbs twice,
// then a big final chord with bells.
Wave cueFanfare(int rate, int variant) {
    Wave w;
    const float beat = 0.3f;
    struct Step { float beats, len; int note; };
    static const Step kTune[] = {
        {0, 0.5f, 67},  {0.5f, 0.5f, 67}, {1, 1, 72},  {2, 1, 76},  {3, 1, 72},  {4, 0.5f, 74}, {4.5f, 0.5f, 76},
        {5, 1, 77},     {6, 1, 74},       {7, 1, 71},  {8, 0.5f, 69}, {8.5f, 0.5f, 71}, {9, 1, 72}, {10, 1, 76},
        {11, 1, 79},    {12, 0.5f, 81},   {12.5f, 0.5f, 79}, {13, 1, 77}, {14, 1, 74}, {15, 1, 71},
        {16, 4, 84},
    };
    for (const Step& s : kTune) addHorn(&w, rate, s.beats * beat, s.len * beat * 0.9f, s.note, 0.36f);
    static const int kBass[4] = {48, 53, 55, 48};  // C F G C, a bar each
    for (int bar = 0; bar < 4; ++bar)
        for (int b = 0; b < 4; ++b) addHorn(&w, rate, (bar * 4 + b) * beat, beat * 0.45f, kBass[bar], 0.22f);
    for (int b = 0; b < 16; ++b) {
        Voice drum = {b * beat, 0.25f, {130, 55, 0, 0}, TimbreSine, 0, b % 2 ? 0.25f : 0.4f, 0.003f, 0.1f, 0.04f};
        addVoice(&w, rate, drum);
    }
    static const int kChord[4] = {60, 64, 67, 72};
    for (int n : kChord) addHorn(&w, rate, 16 * beat, 4 * beat, n, 0.2f);
    static const int kBells[5] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        addNote(&w, rate, 16 * beat + 0.08f * i, 1.0f, noteHz(kBells[i]), TimbreBell, 0.5f, 0.2f, 0.3f);
    addSparkle(&w, rate, 16 * beat + 0.5f, 1.0f, 12, 96, 0.1f, 43);
    return w;
}

// Star ring: a shimmering upward sweep of three voices, half a second.
Wave cueTeleport(int rate, int variant) {
    Wave w;
    static const float kStarts[3] = {500, 750, 1000};
    for (int i = 0; i < 3; ++i) {
        Voice v = {0, 0.5f, {kStarts[i], kStarts[i] * 3.5f, 23.0f + 4 * i, 0.03f}, TimbreSine, 0,
                   0.35f, 0.04f, 0, 0.18f};
        addVoice(&w, rate, v);
    }
    addSparkle(&w, rate, 0.05f, 0.35f, 10, 93, 0.15f, 17);
    return w;
}

// Rewind. 0: one step back, a quick falling whistle with a tape's warble
// (about a quarter of a second, so that held it can sound again at each
// step); 1: the question when the child is stuck, two soft rising whistles
// ("hm-hm?") that ask rather than scold.
Wave cueRewind(int rate, int variant) {
    Wave w;
    if (variant == 0) {
        Voice fall = {0, 0.26f, {1900, 560, 17.0f, 0.025f}, TimbreSine, 0, 0.5f, 0.01f, 0, 0.06f};
        addVoice(&w, rate, fall);
        Voice under = {0, 0.26f, {950, 280, 17.0f, 0.025f}, TimbreTriangle, 0.2f, 0.18f, 0.01f, 0, 0.06f};
        addVoice(&w, rate, under);
        return w;
    }
    Voice first = {0, 0.16f, {660, 720, 6.0f, 0.01f}, TimbreSine, 0, 0.45f, 0.02f, 0, 0.05f};
    addVoice(&w, rate, first);
    Voice second = {0.22f, 0.32f, {740, 1180, 6.0f, 0.015f}, TimbreSine, 0, 0.5f, 0.02f, 0, 0.08f};
    addVoice(&w, rate, second);
    return w;
}

// Door opens: a rising slide with a soft whoosh, then a "ta-da" chime.
Wave cueDoorOpens(int rate, int variant) {
    Wave w;
    Voice slide = {0, 0.4f, {220, 520, 0, 0}, TimbreTriangle, 0.2f, 0.45f, 0.03f, 0, 0.08f};
    addVoice(&w, rate, slide);
    NoiseBurst whoosh = {0, 0.45f, 300, 2000, 0.5f, 0.2f, 0.15f, 0.1f, 3};
    addNoiseBurst(&w, rate, whoosh);
    addNote(&w, rate, 0.4f, 0.3f, noteHz(79), TimbreBell, 0.5f, 0.45f, 0.15f);
    addNote(&w, rate, 0.55f, 0.55f, noteHz(84), TimbreBell, 0.5f, 0.55f, 0.2f);
    addNote(&w, rate, 0.55f, 0.55f, noteHz(76), TimbreTriangle, 0, 0.25f, 0.25f);
    return w;
}

// Title button rollovers: four soft pips, each button a step higher.
Wave cueRollover(int rate, int button) {
    static const int kNotes[4] = {84, 86, 88, 91};
    Wave w;
    addNote(&w, rate, 0, 0.09f, noteHz(kNotes[button & 3]), TimbreTriangle, 0, 0.5f, 0.025f);
    return w;
}

// Buttons, pause and the refilled hole: a short soft click.
Wave cueClick(int rate, int variant) {
    Wave w;
    addNote(&w, rate, 0, 0.04f, 1800.0f, TimbreSine, 0, 0.6f, 0.008f);
    NoiseBurst snap = {0, 0.02f, 1000, 5000, 0.4f, 0.0005f, 0.003f, 0.005f, 7};
    addNoiseBurst(&w, rate, snap);
    return w;
}

// Low time: ten seconds of soft tick-tock (the cue is stopped when time runs
// out or a time bonus is taken).
Wave cueClock(int rate, int variant) {
    Wave w = silence(rate, 10.0f);
    for (int i = 0; i < 20; ++i) {
        float t = 0.5f * i;
        addNote(&w, rate, t, 0.06f, i % 2 ? 1250.0f : 1700.0f, TimbreSine, 0, 0.5f, 0.012f);
        NoiseBurst knock = {t, 0.03f, 800, 4000, 0.5f, 0.0005f, 0.004f, 0.005f, 40u + i};
        addNoiseBurst(&w, rate, knock);
    }
    return w;
}
