// audio_cues.cpp -- which recipe makes which cue, the hint sentences and the
// loudness classes. gen_sfx walks kCueTable and calls renderCue for each id.
#include "tools/lib/audio/audio_cues.h"

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_speech.h"

// The five spoken hints, one per teaching level. Short, so each stays
// under about six seconds at the speaking rate below.
static const char* const kHints[5] = {
    "Take all the gold bags. Then go through the door!",
    "Climb the ladders with the up and down arrows.",
    "Hang on the ropes, and move along them. Press down to let go.",
    "Press space to drop a bomb. It digs a hole, and the hole closes again.",
    "Drop a bomb in front of the monster, then step back.",
};
static const char* const kHintVoice = "en-us+f3";
static const int kHintWordsPerMinute = 145;
static const int kHintPitch = 62;

const char* hintText(int level) { return level >= 1 && level <= 5 ? kHints[level - 1] : nullptr; }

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
    {cueFanfare, 0},
};

bool renderCue(int id, int rate, Wave* out) {
    if (id < 0 || id >= CueCount) return false;
    const CueMaker& m = kMakers[id];
    if (m.recipe) {
        *out = m.recipe(rate, m.variant);
        return !out->empty();
    }
    Wave speech;
    if (!speakText(hintText(m.variant), kHintVoice, kHintWordsPerMinute, kHintPitch, rate, &speech))
        return false;
    fadeEdges(&speech, rate, 0.005f, 0.02f);
    *out = speech;
    return true;
}
