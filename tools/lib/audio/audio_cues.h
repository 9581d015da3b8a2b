// audio_cues.h -- the recipe of every sound cue, by SoundId (ground/sound_ids.h
// names the files). gen_sfx renders each recipe, shapes its loudness and
// encodes it; the tests read the loudness class to know which cues are meant
// to be soft.
#pragma once

#include <string>

#include "tools/lib/audio/audio_synth.h"

enum CueLoudness {
    LoudnessNormal,  // every ordinary cue: one shared RMS level
    LoudnessSoft     // rollovers, clicks and the clock: quieter on purpose
};

const float kCueRmsDb[2] = {-17.0f, -26.0f};  // target RMS by loudness class
const float kCueCeilingDb = -1.5f;            // peak ceiling before encoding

CueLoudness cueLoudness(int soundId);

// Renders cue `soundId` at `rate` into *out (not yet loudness-shaped).
// False for the hints (14..18), which renderHint speaks.
bool renderCue(int soundId, int rate, Wave* out);

// Speaks a hint's sentence with an espeak-ng voice ("fr-fr+f3") at `rate`.
// False when espeak-ng is missing or fails.
bool renderHint(const std::string& sentence, const std::string& voice, int rate, Wave* out);

// The recipes, split by family (audio_cue_chimes.cpp, audio_cue_knocks.cpp).
// All take the output rate and a variant (companions, buttons); recipes
// without variants ignore it.
typedef Wave (*CueRecipe)(int rate, int variant);
Wave cueGold(int rate, int variant);          // 0: "or", 1..3 companions
Wave cueBonusPoints(int rate, int variant);   // 0: bonus_point, 1..3 companions
Wave cueBonusLife(int rate, int variant);
Wave cueBonusTime(int rate, int variant);
Wave cueVictory(int rate, int variant);
Wave cueWin(int rate, int variant);
Wave cueFanfare(int rate, int variant);
Wave cueTeleport(int rate, int variant);
Wave cueDoorOpens(int rate, int variant);
Wave cueRollover(int rate, int variant);      // button 0..3
Wave cueClick(int rate, int variant);
Wave cueClock(int rate, int variant);
Wave cueExplosion(int rate, int variant);
Wave cueFuse(int rate, int variant);
Wave cueHeroBounce(int rate, int variant);    // 0: rebon_hero, 1..3 companions
Wave cueMonsterBounce(int rate, int variant);
Wave cueSpikes(int rate, int variant);        // 0..2
Wave cueMonsterTouch(int rate, int variant);  // 0..2
Wave cueLost(int rate, int variant);
Wave cueRewind(int rate, int variant);        // 0: a step back, 1: the question to a stuck child
