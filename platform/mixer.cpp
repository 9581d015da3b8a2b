// mixer.cpp -- sounds made, loaded, played and mixed, shared by every
// backend. A sample is decoded once to the mixing rate (sample_decode.cpp,
// in the background), so playing one is a plain add; the music is rendered
// by the module backend as it plays (sound_backends.h). mixerRender runs on
// the audio thread (SDL), the page's audio request (web) or the caller of
// headlessMixAudio; it, the decoding and the game thread share the sounds'
// state only under AudioLock (sound_internal.h).
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "sound_internal.h"

static std::recursive_mutex& audioMutex() {
    static std::recursive_mutex* m = new std::recursive_mutex();  // outlives a worker busy at exit
    return *m;
}
void (*sampleStartedHook)(const Sound* s) = nullptr;

// What mixerRender walks. Never destroyed: no exit path may leave it to a
// destructor while a callback could still walk it.
static std::vector<Sound*>& liveSounds = *new std::vector<Sound*>();

AudioLock::AudioLock() { audioMutex().lock(); }
AudioLock::~AudioLock() { audioMutex().unlock(); }

// Volume 0..100 to a gain: a square law, so 50 sounds about half as loud as
// 100 and the low end fades smoothly to silence.
static int volumeToGainQ15(int volume) {
    volume = std::max(0, std::min(100, volume));
    return volume * volume * 32768 / 10000;
}

static std::string diskPath(const char* path) {
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

Sound* mixerNewSound() {
    Sound* s = new Sound();
    AudioLock lock;
    liveSounds.push_back(s);
    return s;
}

// Takes everything playable out of s under the lock; the caller frees the
// returned module after the lock is released.
struct DetachedModule {
    Module* module = nullptr;
    ModulePlayer* player = nullptr;
};

static void freeModule(const DetachedModule& m) {
    moduleStop(m.player);
    moduleFree(m.module);
}

static DetachedModule detachLocked(Sound* s, std::vector<int16_t>* oldPcm) {
    DetachedModule m{s->module, s->player};
    s->module = nullptr;
    s->player = nullptr;
    s->musicPlaying = false;
    s->order = 0;
    oldPcm->swap(s->pcm);
    s->frames = 0;
    for (int v = 0; v < kMaxVoices; v++) s->voiceOn[v] = false;
    return m;
}

void deleteSound(Sound* s) {
    if (!s) return;
    finishDecoding(s, false);
    DetachedModule m;
    std::vector<int16_t> oldPcm;
    {
        AudioLock lock;
        liveSounds.erase(std::remove(liveSounds.begin(), liveSounds.end(), s), liveSounds.end());
        m = detachLocked(s, &oldPcm);
    }
    freeModule(m);
    delete s;
}

// ---- Samples ----------------------------------------------------------------------
bool loadSample(Sound* s, const char* path, int volume, bool loop, int voices) {
    if (!s) return false;
    finishDecoding(s, false);  // an earlier load of the same Sound
    std::string file = diskPath(path);
    s->file = file;
    bool ok = vorbisFileOpens(file);
    std::vector<int16_t> old;
    DetachedModule m;
    {
        AudioLock lock;
        m = detachLocked(s, &old);
        s->loop = loop;
        s->voices = std::max(1, std::min(kMaxVoices, voices));
        s->nextVoice = 0;
        s->volume = std::max(0, std::min(100, volume));
        s->gainQ15 = volumeToGainQ15(s->volume);
    }
    freeModule(m);
    if (ok) queueDecoding(s, file);
    return ok;
}

void playSample(Sound* s) {
    if (!s) return;
    finishDecoding(s, true);
    if (s->frames == 0) return;
    {
        AudioLock lock;
        int v = s->nextVoice;
        s->voicePos[v] = 0;
        s->voiceOn[v] = true;
        s->nextVoice = (v + 1) % s->voices;
    }
    if (sampleStartedHook) sampleStartedHook(s);
}

void stopSample(Sound* s) {
    if (!s) return;
    AudioLock lock;
    for (int v = 0; v < kMaxVoices; v++) s->voiceOn[v] = false;
}

void setVolume(Sound* s, int volume) {
    if (!s) return;
    AudioLock lock;
    s->volume = std::max(0, std::min(100, volume));
    s->gainQ15 = volumeToGainQ15(s->volume);
}

// What a Sound is doing now, for the headless backend's tests.
bool mixerSoundPlaying(const Sound* s) {
    if (!s) return false;
    AudioLock lock;
    if (s->musicPlaying) return true;
    for (int v = 0; v < kMaxVoices; v++)
        if (s->voiceOn[v]) return true;
    return false;
}

bool isSamplePlaying(const Sound* s) {
    if (!s) return false;
    AudioLock lock;
    for (int v = 0; v < kMaxVoices; v++)
        if (s->voiceOn[v]) return true;
    return false;
}

int mixerSoundVolume(const Sound* s) { return s ? s->volume : 0; }
int mixerModuleOrder(const Sound* s) { return s ? s->order : 0; }

// ---- Music ----------------------------------------------------------------------------
bool loadModule(Sound* s, const char* path) {
    if (!s) return false;
    Module* module = moduleLoad(diskPath(path));
    DetachedModule m;
    std::vector<int16_t> oldPcm;
    {
        AudioLock lock;
        m = detachLocked(s, &oldPcm);
        s->module = module;
    }
    freeModule(m);
    return module != nullptr;
}

void setModuleOrder(Sound* s, int order) {
    if (!s || !s->module) return;
    AudioLock lock;
    s->order = std::max(0, order);
}

void playModule(Sound* s, bool loop) {
    if (!s || !s->module) return;
    ModulePlayer* old;
    {
        // The module backend reads the module while it renders, so the new
        // player is made with the audio thread held off.
        AudioLock lock;
        old = s->player;
        s->player = moduleStart(s->module, s->order, loop);
        s->musicLoop = loop;
        s->musicPlaying = s->player != nullptr;
    }
    moduleStop(old);
}

void stopModule(Sound* s) {
    if (!s || !s->module) return;
    ModulePlayer* old;
    {
        AudioLock lock;
        old = s->player;
        s->player = nullptr;
        s->musicPlaying = false;
        s->order = 0;
    }
    moduleStop(old);
}

// ---- Mixing ---------------------------------------------------------------------------
const int kMixChunk = 1024;

static void mixSample(Sound* s, int32_t* acc, int frames) {
    for (int v = 0; v < s->voices; v++) {
        if (!s->voiceOn[v]) continue;
        int pos = s->voicePos[v];
        int done = 0;
        while (done < frames) {
            int n = std::min(frames - done, s->frames - pos);
            const int16_t* src = s->pcm.data() + (size_t)pos * s->channels;
            int32_t* dst = acc + (size_t)done * 2;
            const int32_t g = s->gainQ15;
            if (s->channels == 1) {
                for (int i = 0; i < n; i++) {
                    int32_t v = (src[i] * g) >> 15;
                    dst[i * 2] += v;
                    dst[i * 2 + 1] += v;
                }
            } else {
                for (int i = 0; i < n * 2; i++) dst[i] += (src[i] * g) >> 15;
            }
            done += n;
            pos += n;
            if (pos >= s->frames) {
                if (!s->loop) {
                    s->voiceOn[v] = false;
                    break;
                }
                pos = 0;
            }
        }
        s->voicePos[v] = pos;
    }
}

static void mixModule(Sound* s, int32_t* acc, int frames) {
    static int16_t rendered[kMixChunk * 2];
    // At volume 0 the backend may leave the buffer untouched, so the music
    // is still rendered (it keeps its place) but not added.
    float volume = (float)s->gainQ15 / 32768.0f;
    long got = moduleRender(s->player, volume, rendered, frames);
    if (s->gainQ15 > 0)
        for (long i = 0; i < got * 2; i++) acc[i] += rendered[i];
    if (got < frames) s->musicPlaying = false;  // an unlooped module ended
}

void mixerRender(int16_t* out, int frames) {
    AudioLock lock;
    static int32_t acc[kMixChunk * 2];
    while (frames > 0) {
        int n = std::min(frames, kMixChunk);
        memset(acc, 0, sizeof(int32_t) * n * 2);
        for (Sound* s : liveSounds) {
            if (s->frames > 0) mixSample(s, acc, n);
            if (s->musicPlaying && s->player) mixModule(s, acc, n);
        }
        for (int i = 0; i < n * 2; i++) out[i] = (int16_t)std::max(-32768, std::min(32767, acc[i]));
        out += n * 2;
        frames -= n;
    }
}

void mixerAdvance(int frames) {
    AudioLock lock;
    for (Sound* s : liveSounds) {
        if (s->frames == 0) continue;
        for (int v = 0; v < s->voices; v++) {
            if (!s->voiceOn[v]) continue;
            long pos = (long)s->voicePos[v] + frames;
            if (pos >= s->frames) {
                if (!s->loop) {
                    s->voiceOn[v] = false;
                    pos = 0;
                } else {
                    pos %= s->frames;
                }
            }
            s->voicePos[v] = (int)pos;
        }
    }
}
