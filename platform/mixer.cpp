// mixer.cpp -- sound samples and module music, shared by both backends.
//
// Samples are decoded with vorbisfile (on a worker thread, see loadSample)
// and converted once to the mixing rate (44100 Hz, 16 bit), so playing one
// is a plain add. A mono cue stays mono in memory (half the bytes: nearly
// every cue is mono) and is added to both channels as it is mixed. Music is
// an XM module rendered by DUMB as it plays. mixerRender runs on the audio
// thread (SDL) or on the caller of headlessMixAudio; it, the decoding worker
// and the game thread share the sounds' state only under one recursive mutex
// (AudioLock). Slow work (decoding, loading, freeing) is done outside the
// lock.
#include <dumb.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform_internal.h"

static std::recursive_mutex& audioMutex() {
    static std::recursive_mutex* m = new std::recursive_mutex();  // outlives a worker busy at exit
    return *m;
}
void (*sampleStartedHook)(const Sound* s) = nullptr;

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
    DUH* duh = nullptr;
    DUH_SIGRENDERER* renderer = nullptr;
    int order = 0;
    bool musicPlaying = false;
    bool musicLoop = true;
    // Background decoding (see "Samples"): the file still to decode.
    std::string pendingPath;
};

// What mixerRender walks. Never destroyed: no exit path may leave it to a
// destructor while a callback could still walk it.
static std::vector<Sound*>& liveSounds = *new std::vector<Sound*>();

namespace {
struct AudioLock {
    AudioLock() { audioMutex().lock(); }
    ~AudioLock() { audioMutex().unlock(); }
};
}  // namespace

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
    DUH* duh = nullptr;
    DUH_SIGRENDERER* renderer = nullptr;
};

static void freeModule(const DetachedModule& m) {
    if (m.renderer) duh_end_sigrenderer(m.renderer);
    if (m.duh) unload_duh(m.duh);
}

static DetachedModule detachLocked(Sound* s, std::vector<int16_t>* oldPcm) {
    DetachedModule m{s->duh, s->renderer};
    s->duh = nullptr;
    s->renderer = nullptr;
    s->musicPlaying = false;
    s->order = 0;
    oldPcm->swap(s->pcm);
    s->frames = 0;
    for (int v = 0; v < kMaxVoices; v++) s->voiceOn[v] = false;
    return m;
}

static void finishDecoding(Sound* s, bool wantSamples);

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
const long kMaxSourceFrames = 44100L * 600;  // ten minutes is plenty for a cue

// Decodes a whole Ogg Vorbis file at kMixRate: mono stays mono, anything
// else becomes interleaved stereo (its first two channels).
static bool decodeOgg(const std::string& path, std::vector<int16_t>* out, int* outChannels) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
        ov_clear(&vf);
        return false;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    std::vector<int16_t> source;  // interleaved, source channels
    char buffer[8192];
    int section = 0;
    for (;;) {
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate) break;  // chained oddity: stop here
        size_t count = (size_t)n / 2;
        size_t old = source.size();
        source.resize(old + count);
        memcpy(source.data() + old, buffer, count * 2);
        if ((long)(source.size() / channels) > kMaxSourceFrames) break;
    }
    ov_clear(&vf);
    const long inFrames = (long)(source.size() / channels);
    // Linear resampling in exact integer steps: output frame i sits at input
    // position i * rate / kMixRate.
    const long outFrames = (long)((int64_t)inFrames * kMixRate / rate);
    const int kept = channels > 1 ? 2 : 1;
    out->assign((size_t)outFrames * kept, 0);
    for (long i = 0; i < outFrames; i++) {
        int64_t at = (int64_t)i * rate;
        long index = (long)(at / kMixRate);
        int64_t frac = at % kMixRate;
        long nextIndex = std::min(index + 1, inFrames - 1);
        for (int c = 0; c < kept; c++) {
            int64_t a = source[(size_t)index * channels + c];
            int64_t b = source[(size_t)nextIndex * channels + c];
            (*out)[(size_t)i * kept + c] = (int16_t)(a + (b - a) * frac / kMixRate);
        }
    }
    *outChannels = kept;
    return true;
}

// Decoding all 39 cues takes ~85 ms, most of start-up. So loadSample only
// checks that the file opens as Ogg Vorbis and leaves the decoding to a
// worker thread; the first playSample (or deleteSound) of a sample that is
// not decoded yet decodes it at once, or waits for the worker to finish it.
// The worker exits when nothing is left to decode; closePlatform stops it
// early. Its shared state is made with new and never destroyed.
struct DecodeQueue {
    std::mutex mutex;
    std::condition_variable finished;
    std::deque<Sound*> waiting;
    Sound* busyWith = nullptr;  // the one the worker decodes now
    bool workerRunning = false;
    std::thread worker;         // joined when a new one starts, and at the end
};
static DecodeQueue& decodeQueue() {
    static DecodeQueue* q = new DecodeQueue();
    return *q;
}

static void installDecoded(Sound* s, std::vector<int16_t>& decoded, int channels, bool ok) {
    AudioLock lock;
    if (ok) {
        s->pcm.swap(decoded);
        s->channels = channels;
    }
    s->frames = (int)(s->pcm.size() / s->channels);
}

static void decodeWorker() {
    DecodeQueue& q = decodeQueue();
    std::unique_lock<std::mutex> guard(q.mutex);
    while (!q.waiting.empty()) {
        Sound* s = q.waiting.front();
        q.waiting.pop_front();
        q.busyWith = s;
        std::string path = s->pendingPath;
        guard.unlock();
        std::vector<int16_t> decoded;
        int channels = 2;
        bool ok = decodeOgg(path, &decoded, &channels);
        installDecoded(s, decoded, channels, ok);
        guard.lock();
        q.busyWith = nullptr;
        q.finished.notify_all();
    }
    q.workerRunning = false;
}

static void queueDecoding(Sound* s, const std::string& path) {
    DecodeQueue& q = decodeQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    s->pendingPath = path;
    q.waiting.push_back(s);
#ifndef __EMSCRIPTEN__
    if (!q.workerRunning) {
        // A finished worker cleared workerRunning as its last act under the
        // lock, so joining it here cannot wait on us.
        if (q.worker.joinable()) q.worker.join();
        q.workerRunning = true;
        q.worker = std::thread(decodeWorker);
    }
#endif
}

void mixerStopWorker() {
    DecodeQueue& q = decodeQueue();
    std::thread worker;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        q.waiting.clear();
        worker.swap(q.worker);
    }
    if (worker.joinable()) worker.join();
}

#ifdef __EMSCRIPTEN__
// The browser build has no threads: instead of the worker, its backend
// calls this between frames, one cue at a time. False when none is left.
bool mixerDecodeOneWaiting() {
    DecodeQueue& q = decodeQueue();
    if (q.waiting.empty()) return false;
    Sound* s = q.waiting.front();
    q.waiting.pop_front();
    std::vector<int16_t> decoded;
    int channels = 2;
    bool ok = decodeOgg(s->pendingPath, &decoded, &channels);
    installDecoded(s, decoded, channels, ok);
    return !q.waiting.empty();
}
#endif

// Makes sure the worker neither holds s nor will: s waiting in the queue
// is taken out (and decoded here when its samples are wanted now); s being
// decoded is waited for. Never called with the audio lock held.
static void finishDecoding(Sound* s, bool wantSamples) {
    DecodeQueue& q = decodeQueue();
    std::unique_lock<std::mutex> guard(q.mutex);
    auto it = std::find(q.waiting.begin(), q.waiting.end(), s);
    if (it != q.waiting.end()) {
        q.waiting.erase(it);
        if (!wantSamples) return;
        std::string path = s->pendingPath;
        guard.unlock();
        std::vector<int16_t> decoded;
        int channels = 2;
        bool ok = decodeOgg(path, &decoded, &channels);
        installDecoded(s, decoded, channels, ok);
        return;
    }
    q.finished.wait(guard, [&] { return q.busyWith != s; });
}

static bool opensAsVorbis(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    bool ok = info && info->channels >= 1 && info->rate >= 1000 && info->rate <= 384000;
    ov_clear(&vf);
    return ok;
}

bool loadSample(Sound* s, const char* path, int volume, bool loop, int voices) {
    if (!s) return false;
    finishDecoding(s, false);  // an earlier load of the same Sound
    std::string file = diskPath(path);
    bool ok = opensAsVorbis(file);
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
// DUMB loads some damaged modules it cannot play: a tempo of 0 in the header
// divides by zero in duh_render, on the audio thread, and ends the game. And
// it believes the sizes a module gives: a sample length of 4 GB in a 30 KB
// file has it allocate and fill 4 GB before it notices the file is short.
// So the header's counts are checked, and the file's parts walked, before
// DUMB sees the file. Only the small headers are read; never the data.

static uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}
static int le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// Reads n bytes at pos; false when the file ends first.
static bool readAt(std::FILE* f, uint64_t pos, uint8_t* out, size_t n) {
    return pos <= 0x7FFFFFFF && std::fseek(f, (long)pos, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// The patterns, one after another from *pos: each header and its packed data
// must lie inside the file.
static bool xmPatternsFit(std::FILE* f, uint64_t fileSize, int patterns, uint64_t* pos) {
    for (int i = 0; i < patterns; i++) {
        uint8_t h[9];
        if (!readAt(f, *pos, h, sizeof h)) return false;
        uint32_t headerLength = le32(h);
        if (headerLength < 9) return false;
        *pos += headerLength + (uint64_t)le16(h + 7);
        if (*pos > fileSize) return false;
    }
    return true;
}

// One instrument at *pos: its header, its sample headers (lengths in bytes,
// even for 16-bit data, loops inside the sample), then all its sample data,
// which must fit in what is left of the file.
static bool xmInstrumentFits(std::FILE* f, uint64_t fileSize, uint64_t* pos) {
    uint8_t h[33];
    if (!readAt(f, *pos, h, 29)) return false;
    uint32_t headerSize = le32(h);
    int samples = le16(h + 27);
    if (headerSize < 29 || samples > 16) return false;
    if (samples == 0) {
        *pos += headerSize;
        return *pos <= fileSize;
    }
    if (headerSize < 33 || !readAt(f, *pos, h, 33)) return false;
    uint32_t sampleHeaderSize = le32(h + 29);
    if (sampleHeaderSize < 40) return false;
    *pos += headerSize;
    uint64_t data = 0;
    for (int i = 0; i < samples; i++) {
        uint8_t s[15];
        if (!readAt(f, *pos, s, sizeof s)) return false;
        uint64_t length = le32(s), loopStart = le32(s + 4), loopLength = le32(s + 8);
        bool looped = (s[14] & 3) != 0, wide = (s[14] & 0x10) != 0;
        if (wide && length % 2) return false;
        if (looped && loopStart + loopLength > length) return false;
        data += length;
        *pos += sampleHeaderSize;
    }
    if (*pos > fileSize || data > fileSize - *pos) return false;
    *pos += data;
    return true;
}

static bool xmPlayable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t h[80] = {0};
    bool ok = std::fread(h, 1, sizeof h, f) == sizeof h && memcmp(h, "Extended Module: ", 17) == 0;
    uint64_t fileSize = 0;
    if (ok && std::fseek(f, 0, SEEK_END) == 0) {
        long end = std::ftell(f);
        fileSize = end > 0 ? (uint64_t)end : 0;
    }
    int version = le16(h + 58);
    uint32_t headerSize = le32(h + 60);
    int songLength = le16(h + 64), channels = le16(h + 68), patterns = le16(h + 70);
    int instruments = le16(h + 72), tempo = le16(h + 78);
    ok = ok && version == 0x0104 && headerSize >= 20 && songLength >= 1 && songLength <= 256 &&
         channels >= 1 && channels <= 64 && patterns <= 256 && instruments <= 128 && tempo >= 1 &&
         tempo <= 255;
    uint64_t pos = 60 + (uint64_t)headerSize;
    ok = ok && pos <= fileSize && xmPatternsFit(f, fileSize, patterns, &pos);
    for (int i = 0; ok && i < instruments; i++) ok = xmInstrumentFits(f, fileSize, &pos);
    std::fclose(f);
    return ok;
}

bool loadModule(Sound* s, const char* path) {
    if (!s) return false;
    static bool registered = false;
    if (!registered) {
        dumb_register_stdfiles();  // DUMB cannot open files without it
        registered = true;
    }
    std::string file = diskPath(path);
#ifdef __EMSCRIPTEN__
    // The page has no module file, only its sections as Ogg loops beside
    // where it would be; the web's stand-in loader checks those itself.
    DUH* duh = dumb_load_xm_quick(file.c_str());
#else
    DUH* duh = xmPlayable(file) ? dumb_load_xm_quick(file.c_str()) : nullptr;
#endif
    DetachedModule m;
    std::vector<int16_t> oldPcm;
    {
        AudioLock lock;
        m = detachLocked(s, &oldPcm);
        s->duh = duh;
    }
    freeModule(m);
    return duh != nullptr;
}

void setModuleOrder(Sound* s, int order) {
    if (!s || !s->duh) return;
    AudioLock lock;
    s->order = std::max(0, order);
}

void playModule(Sound* s, bool loop) {
    if (!s || !s->duh) return;
    DUH_SIGRENDERER* old;
    {
        // DUMB reads the module while it renders, so the new renderer is made
        // with the audio thread held off.
        AudioLock lock;
        old = s->renderer;
        s->renderer = dumb_it_start_at_order(s->duh, 2, s->order);
        if (s->renderer && !loop) {
            DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(s->renderer);
            dumb_it_set_loop_callback(it, dumb_it_callback_terminate, nullptr);
            dumb_it_set_xm_speed_zero_callback(it, dumb_it_callback_terminate, nullptr);
        }
        s->musicLoop = loop;
        s->musicPlaying = s->renderer != nullptr;
    }
    if (old) duh_end_sigrenderer(old);
}

void stopModule(Sound* s) {
    if (!s || !s->duh) return;
    DUH_SIGRENDERER* old;
    {
        AudioLock lock;
        old = s->renderer;
        s->renderer = nullptr;
        s->musicPlaying = false;
        s->order = 0;
    }
    if (old) duh_end_sigrenderer(old);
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
    // At volume 0 DUMB leaves the buffer untouched, so the music is still
    // rendered (it keeps its place) but not added.
    float volume = (float)s->gainQ15 / 32768.0f;
    long got = duh_render(s->renderer, 16, 0, volume, 65536.0f / kMixRate, frames, rendered);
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
            if (s->musicPlaying && s->renderer) mixModule(s, acc, n);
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
