// audio_cue_knocks.cpp -- the cartoon cues: boom, fuse, boings, "ow",
// monster bonks and the soft "aww" when the hero is lost. Called through
// renderCue (audio_cues.cpp). Everything stays round and low in the highs so
// nothing startles a small child.
#include <cmath>

#include "tools/lib/audio/audio_cues.h"

// Bomb: a soft, round boom with a little crumble on top.
Wave cueExplosion(int rate, int variant) {
    Wave w;
    Voice thump = {0, 0.9f, {110, 38, 0, 0}, TimbreSine, 0, 0.9f, 0.008f, 0.25f, 0.2f};
    addVoice(&w, rate, thump);
    NoiseBurst rumble = {0, 1.1f, 30, 500, 2.2f, 0.01f, 0.3f, 0.3f, 1};
    addNoiseBurst(&w, rate, rumble);
    NoiseBurst crumble = {0.02f, 0.5f, 400, 2500, 0.5f, 0.005f, 0.09f, 0.1f, 2};
    addNoiseBurst(&w, rate, crumble);
    softClip(&w, 1.5f);
    return w;
}

// Burning fuse: 1.2 s of fizzing hiss with little crackles, fluttering.
Wave cueFuse(int rate, int variant) {
    Wave w;
    NoiseBurst hiss = {0, 1.2f, 2000, 5500, 1.0f, 0.03f, 10.0f, 0.1f, 21};
    addNoiseBurst(&w, rate, hiss);
    Noise n = makeNoise(22);
    // Flutter: a slow random wobble of the level, as a real fuse sputters.
    float level = 1, target = 1;
    for (size_t i = 0; i < w.size(); ++i) {
        if (i % (rate / 40) == 0) target = 0.55f + 0.45f * nextUnit(&n);
        level += (target - level) * 0.002f;
        w[i] *= level;
    }
    for (int i = 0; i < 14; ++i) {
        float t = 0.03f + 1.1f * nextUnit(&n);
        NoiseBurst pop = {t, 0.03f, 800, 6000, 1.2f, 0.0005f, 0.005f, 0.01f, 100u + i};
        addNoiseBurst(&w, rate, pop);
    }
    return w;
}

// Trampoline: "boing" and its companions (slide whistle, spring, ping).
Wave cueHeroBounce(int rate, int variant) {
    Wave w;
    switch (variant) {
    case 0: {
        Voice v = {0, 0.45f, {180, 520, 14, 0.07f}, TimbreTriangle, 0.3f, 0.7f, 0.005f, 0.18f, 0.05f};
        addVoice(&w, rate, v);
        break;
    }
    case 1: {
        Voice v = {0, 0.35f, {500, 1150, 6, 0.01f}, TimbreSine, 0, 0.5f, 0.02f, 0, 0.08f};
        addVoice(&w, rate, v);
        break;
    }
    case 2: {
        Voice v = {0, 0.4f, {300, 700, 20, 0.05f}, TimbreSoftSquare, 0.2f, 0.4f, 0.005f, 0.15f, 0.05f};
        addVoice(&w, rate, v);
        break;
    }
    default:
        addNote(&w, rate, 0, 0.25f, noteHz(84), TimbreBell, 0.5f, 0.4f, 0.08f);
        addNote(&w, rate, 0.08f, 0.3f, noteHz(91), TimbreBell, 0.5f, 0.4f, 0.1f);
        break;
    }
    return w;
}

// A monster on a trampoline: lower and sillier, with a big wobble.
Wave cueMonsterBounce(int rate, int variant) {
    Wave w;
    Voice v = {0, 0.5f, {90, 210, 9, 0.15f}, TimbreSoftSquare, 0.35f, 0.6f, 0.01f, 0.22f, 0.06f};
    addVoice(&w, rate, v);
    return w;
}

// Spikes: a cartoon "ow" (vowel gliding from "ah" to "oo"), three voices.
Wave cueSpikes(int rate, int variant) {
    struct Ow { float dur, hzFrom, hzTo; };
    static const Ow kOws[3] = {{0.36f, 400, 280}, {0.32f, 340, 230}, {0.4f, 470, 320}};
    const Ow& o = kOws[variant % 3];
    Wave w;
    Vowel v = {0, o.dur, {o.hzFrom, o.hzTo, 7, 0.02f}, 820, 1250, 380, 750, 0.6f, 0.02f, 0.08f};
    addVowel(&w, rate, v);
    return w;
}

// A monster touches the hero: bonk, wobble, double bonk.
Wave cueMonsterTouch(int rate, int variant) {
    Wave w;
    switch (variant % 3) {
    case 0: {
        Voice v = {0, 0.3f, {520, 180, 0, 0}, TimbreSine, 0, 0.8f, 0.002f, 0.08f, 0.05f};
        addVoice(&w, rate, v);
        NoiseBurst knock = {0, 0.04f, 200, 2000, 0.6f, 0.001f, 0.012f, 0.01f, 51};
        addNoiseBurst(&w, rate, knock);
        break;
    }
    case 1: {
        Voice v = {0, 0.45f, {230, 200, 12, 0.12f}, TimbreSoftSquare, 0.3f, 0.6f, 0.005f, 0.2f, 0.05f};
        addVoice(&w, rate, v);
        break;
    }
    default:
        for (int i = 0; i < 2; ++i) {
            Voice v = {0.13f * i, 0.2f, {620.0f - 80 * i, 250.0f - 40 * i, 0, 0}, TimbreSine, 0,
                       0.8f, 0.002f, 0.06f, 0.04f};
            addVoice(&w, rate, v);
        }
        break;
    }
    return w;
}

// Hero lost: a gentle, falling "aww" of about one and a half seconds.
Wave cueLost(int rate, int variant) {
    Wave w;
    Vowel v = {0, 1.5f, {330, 196, 5, 0.015f}, 700, 1100, 520, 900, 0.6f, 0.12f, 0.45f};
    addVowel(&w, rate, v);
    Voice under = {0, 1.5f, {165, 98, 5, 0.01f}, TimbreTriangle, 0, 0.25f, 0.15f, 0, 0.5f};
    addVoice(&w, rate, under);
    return w;
}
