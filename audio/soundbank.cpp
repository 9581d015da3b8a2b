// soundbank.cpp -- the 40 sound cues, loaded once at start-up from "sfx\"
// beside the program, played by SoundId anywhere in the game.
//
// A spoken hint is cut short by most other cues: every cue but the star
// ring, a monster's bounce and the hints themselves stops the hints first.
#include <string>

#include "audio/audio.h"
#include "platform/platform.h"
#include "ground/file_report.h"
#include "ground/session.h"

// Adds a slot whether or not its file loads, so the ids never shift.
static bool addSlot(const std::string& path) {
    if (session.soundCount >= kSoundSlots) return false;
    SoundSlot& slot = session.soundBank[session.soundCount++];
    slot.sound = newSound();
    if (!slot.sound) return false;
    if (!loadSample(slot.sound, path.c_str(), 100, false, 1))
        reportFileProblem(path, fileExists(path) ? "not an Ogg Vorbis sound: that sound stays silent"
                                                 : "missing: that sound stays silent");
    return true;
}

bool registerSound(const char* folder, const char* file) {
    // No fixed-size buffer: a deep program folder must still work.
    return addSlot(std::string(folder) + file);
}

// Called once by start-up, before the music is loaded.
bool loadSoundBank(const char* folder) {
    for (SoundSlot& s : session.soundBank) s = SoundSlot{};
    session.soundCount = 0;
    std::string dir(folder);
    for (const CueInfo& cue : kCueTable) registerSound(dir.c_str(), cue.file);
    return true;
}

static bool keepsHints(int id) {
    return id == CueTeleport || id == CueMonsterBounce || (id >= CueHintBase + 1 && id <= CueHintBase + kHintLevels);
}

void playCue(int id, int volume) {
    if (!keepsHints(id)) stopHints();
    if (volume <= 0) return;
    if (id < 0 || id >= kSoundSlots || !session.soundBank[id].sound) return;
    setVolume(session.soundBank[id].sound, volume);
    playSample(session.soundBank[id].sound);
}

void stopCue(int id) {
    if (id < 0 || id >= kSoundSlots || !session.soundBank[id].sound) return;
    stopSample(session.soundBank[id].sound);
}

bool cuePlaying(int id) {
    if (id < 0 || id >= kSoundSlots || !session.soundBank[id].sound) return false;
    return isSamplePlaying(session.soundBank[id].sound);
}

void stopHints() {
    for (int level = 1; level <= kHintLevels; level++) stopCue(CueHintBase + level);
}

// The hints play at full volume, above the other cues: with the music
// lowered while they speak (updateMusicLevel) a child hears them over it.
void playHint(int level) {
    if (level >= 1 && level <= kHintLevels) playCue(CueHintBase + level, kHintVolume);
}
