// audio_cues.cpp -- which recipe makes which cue, the hints' voice and the
// loudness classes. gen_sfx walks kCueTable and calls renderCue for each id.
#include "tools/lib/audio/audio_cues.h"

#include <algorithm>
#include <cmath>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_speech.h"

// The spoken hints: their sentences come from the gettext catalogues in
// po/ (audio_po.h), each spoken by its language's espeak-ng voice at this
// calm rate and a child-friendly pitch.
static const int kHintWordsPerMinute = 145;
static const int kHintPitch = 62;

bool renderHint(const std::string& sentence, const std::string& voice, int rate, Wave* out) {
    if (sentence.empty() || voice.empty()) return false;
    Wave speech;
    if (!speakText(sentence, voice.c_str(), kHintWordsPerMinute, kHintPitch, rate, &speech)) return false;
    // espeak-ng pads its speech with silence: cut it to 30 ms each side, so
    // the hint is as short as its words (a child waits for nothing).
    const float quiet = 0.003f;  // about -50 dBFS
    size_t first = 0, last = speech.size();
    while (first < last && std::fabs(speech[first]) < quiet) first++;
    while (last > first && std::fabs(speech[last - 1]) < quiet) last--;
    size_t margin = (size_t)(0.03f * rate);
    first = first > margin ? first - margin : 0;
    last = std::min(speech.size(), last + margin);
    speech = Wave(speech.begin() + first, speech.begin() + last);
    fadeEdges(&speech, rate, 0.005f, 0.02f);
    *out = speech;
    return true;
}

CueLoudness cueLoudness(int soundId) {
    bool soft = soundId == CueClick || soundId == CueClock ||
                (soundId >= CueRolloverBase && soundId < CueRolloverBase + 4);
    return soft ? LoudnessSoft : LoudnessNormal;
}

// Recipe and variant by SoundId; hints (no recipe) are spoken instead.
struct CueMaker {
    CueRecipe recipe;
    int variant;
};
static const CueMaker kMakers[CueCount] = {
    {cueGold, 0},          {cueExplosion, 0},     {cueLost, 0},          {cueVictory, 0},
    {cueHeroBounce, 0},    {cueTeleport, 0},      {cueFuse, 0},          {cueMonsterBounce, 0},
    {cueBonusPoints, 0},   {cueBonusLife, 0},     {cueBonusTime, 0},     {cueClick, 0},
    {cueDoorOpens, 0},     {cueClock, 0},         {nullptr, 1},          {nullptr, 2},
    {nullptr, 3},          {nullptr, 4},          {nullptr, 5},          {cueRollover, 0},
    {cueRollover, 1},      {cueRollover, 2},      {cueRollover, 3},      {cueBonusPoints, 1},
    {cueBonusPoints, 2},   {cueBonusPoints, 3},   {cueSpikes, 0},        {cueSpikes, 1},
    {cueSpikes, 2},        {cueHeroBounce, 1},    {cueHeroBounce, 2},    {cueHeroBounce, 3},
    {cueGold, 1},          {cueGold, 2},          {cueGold, 3},          {cueMonsterTouch, 0},
    {cueMonsterTouch, 1},  {cueMonsterTouch, 2},  {cueWin, 0},
    {cueFanfare, 0},       {cueRewind, 0},        {cueRewind, 1},
};

bool renderCue(int id, int rate, Wave* out) {
    if (id < 0 || id >= CueCount) return false;
    const CueMaker& m = kMakers[id];
    if (m.recipe) {
        *out = m.recipe(rate, m.variant);
        return !out->empty();
    }
    return false;  // a hint: renderHint speaks it
}
