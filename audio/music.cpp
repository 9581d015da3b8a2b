// music.cpp -- the one module, "music\burrowbop.xm", looping for the whole
// run. Three sections (orders 0, 26, 47): each won level moves to the next,
// Escape to the title goes back to the first. A won level fades it out
// during the panel wipe; the next startMusic brings it back.
#include <string>

#include "audio/audio.h"
#include "platform/platform.h"
#include "ground/file_report.h"
#include "ground/session.h"

// Called once by start-up after the sound bank. A missing module only
// leaves the game silent.
bool loadMusic() {
    openMusic(makeGamePath(kMusicFile));
    return true;
}

bool openMusic(const char* path) {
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

void stopMusic() {
    if (session.music) stopModule(session.music);
}

void setMusicVolume(int volume) {
    if (session.music) setVolume(session.music, volume);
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
