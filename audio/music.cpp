// music.cpp -- the one module, "music\burrowbop.xm", looping for the whole
// run. Three sections (orders 0, 26, 47): each won level moves to the next,
// Escape to the title goes back to the first. A won level fades it out
// during the panel wipe; the next startMusic brings it back.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio.h"
#include "platform/platform.h"
#include "ground/file_report.h"
#include "ground/progress.h"
#include "ground/session.h"

static bool openMusic(const char* path);
static void stopMusic();
static void setMusicVolume(int volume);

// Called once by start-up after the sound bank. A missing module only
// leaves the game silent.
bool loadMusic() {
    openMusic(makeGamePath(kMusicFile));
    return true;
}

static bool openMusic(const char* path) {
    if (session.music) deleteSound(session.music);
    session.music = newSound();
    if (!session.music) return false;
    std::string file = path;  // makeGamePath's answer lives only until its next call
    if (loadModule(session.music, file.c_str())) return true;
    reportFileProblem(file, fileExists(file) ? "not a music module the game can play: no music"
                                             : "missing: no music");
    return false;
}

void startMusic() {
    int order = kMusicSectionOrder[session.musicSection];
    stopMusic();
    setMusicVolume(session.musicVolume);
    if (!session.music) return;
    setModuleOrder(session.music, order);
    playModule(session.music, true);
}

static void stopMusic() {
    if (session.music) stopModule(session.music);
}

// The volume the game asks for (start, fade, level) is lowered while a
// hint speaks or the game is paused, and silenced while the music is off.
static void applyMusicVolume() {
    if (!session.music) return;
    int volume = session.musicAskedVolume;
    if (musicSwitchedOff()) volume = 0;
    else if (session.musicDuckDb < 0) volume = (int)std::lround(std::min(volume, 100) * std::pow(10.0, session.musicDuckDb / 40.0));
    setVolume(session.music, volume);
}

static void setMusicVolume(int volume) {
    session.musicAskedVolume = (int16_t)volume;
    applyMusicVolume();
}

bool musicSwitchedOff() { return rememberedMusicOff(); }

void switchMusic() {
    rememberMusicOff(!rememberedMusicOff());
    applyMusicVolume();
}

void applyMusicSwitch() { applyMusicVolume(); }

// Called once a frame. The volume is a square law (platform), so a volume
// factor f is 40 log10 f dB: the lowering is eased in dB, down at
// kDuckDownDbPerMs, back up at half that speed.
void updateMusicLevel() {
    bool hint = false;
    for (int level = 1; level <= kHintLevels; level++) hint = hint || cuePlaying(CueHintBase + level);
    float target = 0;
    if (hint) target = kHintDuckDb;
    if (session.screenState == Paused) target = std::min(target, kPauseDuckDb);
    float step = session.frameStep * kDuckDownDbPerMs;
    float now = session.musicDuckDb;
    if (now > target) now = std::max(target, now - step);
    else if (now < target) now = std::min(target, now + step / 2);
    if (now == session.musicDuckDb) return;
    session.musicDuckDb = now;
    applyMusicVolume();
}

void nextMusicSection() {
    session.musicSection += 1;
    if (session.musicSection > 2) session.musicSection = 0;
}

void resetMusicSection() { session.musicSection = 0; }

// Called at start-up, when a level is left and when the next one starts.
void armMusicFade() { session.musicFadeLevel = (float)session.musicVolume; }

// The volume is applied before the step is taken off, so the first step
// plays at the armed level; from 120 at 2.0 a frame it reaches 0 on the
// 60th step and stays silent until the next startMusic.
void fadeMusicStep(float step) {
    if (session.musicFadeLevel <= 0) return;
    setMusicVolume((int)session.musicFadeLevel);
    session.musicFadeLevel -= step;
    if (session.musicFadeLevel < 0) {
        session.musicFadeLevel = 0;
        setMusicVolume(0);
    } else if (session.musicFadeLevel == 0) {
        setMusicVolume(0);
    }
}
