// sound_internal.h -- what the files of the sound share: the Sound record,
// the lock that guards it, and the way a sample is decoded in the
// background. Nothing outside platform/ includes this.
//
//   mixer.cpp              Sounds made, loaded, played, stopped, mixed
//   sample_decode.cpp      an Ogg file to samples at the mixing rate, installed
//   desktop/decode_worker.cpp  decoding on a worker thread (desktop)
//   web/web_audio.cpp      decoding between frames (the browser has no threads)
//   sound_backends.h       Vorbis reading and the music, chosen at link time
#pragma once

#include <string>
#include <vector>

#include "platform_internal.h"
#include "sound_backends.h"

struct Sound {
    // Sample: at kMixRate, mono or interleaved stereo.
    std::vector<int16_t> pcm;
    int channels = 2;
    int frames = 0;
    bool loop = false;
    int voices = 1;
    int nextVoice = 0;
    int voicePos[kMaxVoices] = {};
    bool voiceOn[kMaxVoices] = {};
    // Both kinds.
    int volume = 100;
    int gainQ15 = 32768;
    // Module.
    Module* module = nullptr;
    ModulePlayer* player = nullptr;
    int order = 0;
    bool musicPlaying = false;
    bool musicLoop = true;
    // Background decoding: the file still to decode.
    std::string pendingPath;
    // The file the last loadSample was given (what the headless tests ask).
    std::string file;
};

// The mixer runs on the audio thread (SDL's callback, the page's audio
// request, or the caller of headlessMixAudio); it, the decoding and the game
// thread touch a Sound's fields only while holding this (recursive) lock.
// Slow work (decoding, loading, freeing) is done outside it.
struct AudioLock {
    AudioLock();
    ~AudioLock();
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// ---- Decoding (sample_decode.cpp) ---------------------------------------------------
// Decodes the file at `path` and puts its samples into s: the one way decoded
// samples reach a Sound. A file that no longer decodes leaves s silent.
// Takes the audio lock only to install.
void decodeSampleInto(Sound* s, const std::string& path);

// ---- Decoding in the background (desktop/decode_worker.cpp, web/web_audio.cpp) ----
// loadSample queues the file; the backend decodes it when it can. A Sound
// about to be played or changed is first taken out of that work:
// finishDecoding decodes it at once when wantSamples (else drops it) if it
// still waits, or waits for it while it is being decoded. Neither is called
// with the audio lock held. mixerStopWorker (platform_internal.h) ends it all.
void queueDecoding(Sound* s, const std::string& path);
void finishDecoding(Sound* s, bool wantSamples);
