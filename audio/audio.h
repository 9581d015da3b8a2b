// audio.h -- the sound bank with its cues, and the music.
#pragma once

#include "ground/sound_ids.h"

// ---- sound bank (soundbank.cpp) ---------------------------------------------------------
// Loads the 40 cues from `folder` (a path ending in a separator) into slots
// 0..39; a missing or undecodable file leaves a silent slot, ids never shift.
bool loadSoundBank(const char* folder);
bool registerSound(const char* folder, const char* file);
// Plays a cue. Every cue but the star ring (5), a monster's bounce (7) and
// the hints (14..18) first stops a running spoken hint, even at volume 0.
void playCue(int id, int volume);
void stopCue(int id);
bool cuePlaying(int id);
void stopHints();
// Plays the spoken hint of a level (levels 1..kHintLevels; nothing for others).
void playHint(int level);
const int kHintVolume = 100;

// ---- music (music.cpp) --------------------------------------------------------------------
bool loadMusic();
void startMusic();
// The parent's switch (M, or a pad's Start + Back): the music off or on,
// remembered between runs. While off the music runs on silently.
bool musicSwitchedOff();
void switchMusic();
// The switch as remembered now (another child chosen): heard at once.
void applyMusicSwitch();
// Once a frame: the music is lowered (eased) while a spoken hint plays, so
// the hint is heard, and while the game is paused.
void updateMusicLevel();
const float kHintDuckDb = -12.0f;
const float kPauseDuckDb = -10.0f;
const float kDuckDownDbPerMs = 0.04f;  // 12 dB in 300 ms; back up in 600 ms
void nextMusicSection();
void resetMusicSection();
// Arms the fade-out at the music's volume; fadeMusicStep then runs it.
void armMusicFade();
// How fast a won level's music fades: volume lost per ms of game time (2.0 a
// frame at the fixed step, so 120 fades out in 60 frames).
const float kMusicFadePerMs = 0.12f;
// One frame of the fade-out of a won level (step 2.0 at the fixed step).
void fadeMusicStep(float step);
