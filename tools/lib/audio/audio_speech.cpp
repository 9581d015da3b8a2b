// audio_speech.cpp -- espeak-ng child process and WAV parsing (see header).
#include "tools/lib/audio/audio_speech.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so espeak-ng inherits this process's environment.
extern char** environ;

// RIFF fields are little-endian.
static uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}
static uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

bool parseWav(const std::vector<unsigned char>& bytes, Wave* out, int* rate) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, bits = 0;
    size_t pos = 12;
    // Walks the chunks, each with an 8-byte header holding its id and size.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        uint32_t size = le32(chunk + 4);
        size_t body = pos + 8;
        // Reads the format fields at offsets 0, 2, 4 and 14, but only when all 16 bytes are
        // present.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            if (le16(bytes.data() + body) != 1) return false;  // PCM only
            channels = le16(bytes.data() + body + 2);
            *rate = (int)le32(bytes.data() + body + 4);
            bits = le16(bytes.data() + body + 14);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before fmt, or that is not 16-bit, is rejected.
            if (channels <= 0 || bits != 16) return false;
            size_t avail = bytes.size() - body;
            size_t len = size < avail ? size : avail;
            // A trailing partial frame is dropped: 1001 bytes of stereo give 250 frames.
            size_t frames = len / (2 * channels);
            out->assign(frames, 0.0f);
            // Averages the channels and divides by 32768, so the result stays in -1..1.
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += (int16_t)le16(bytes.data() + body + (i * channels + c) * 2);
                (*out)[i] = sum / (32768.0f * channels);
            }
            return true;
        }
        // Chunks are padded to an even length, so a 17-byte chunk puts the next one 18 bytes after
        // its body.
        pos = body + size + (size & 1);
    }
    return false;
}

// Windowed-sinc rate change: each output sample is a Hann-windowed sinc sum
// of the input around its position, low-passed below the smaller Nyquist so
// the upsampled speech gets no mirror images in the top octave.
Wave resampleSinc(const Wave& in, int fromRate, int toRate) {
    if (in.empty() || fromRate == toRate) return in;
    // 24 taps on each side, so each output sums up to 48 input samples.
    const int halfTaps = 24;
    const double pi = 3.141592653589793;
    // Cycles per input sample: 22050 to 44100 gives 0.45, while 44100 to 22050 gives 0.225,
    // halving the band.
    double cutoff = 0.45 * (fromRate < toRate ? fromRate : toRate) / fromRate;  // cycles/sample
    // The length scales by the rate ratio and is truncated.
    size_t n = (size_t)((double)in.size() * toRate / fromRate);
    Wave out(n);
    for (size_t i = 0; i < n; ++i) {
        double centre = (double)i * fromRate / toRate;
        long base = (long)centre;
        double sum = 0;
        for (long j = base - halfTaps + 1; j <= base + halfTaps; ++j) {
            // Samples outside the input count as zero near the edges.
            if (j < 0 || j >= (long)in.size()) continue;
            double x = j - centre;
            // Hann window: 1 at the centre, falling to 0 at ±halfTaps.
            double window = 0.5 + 0.5 * std::cos(pi * x / halfTaps);
            double arg = 2.0 * pi * cutoff * x;
            // At x = 0, 2·cutoff is the limit of sin(2π·cutoff·x)/(πx).
            double sinc = x == 0 ? 2.0 * cutoff : std::sin(arg) / (pi * x);
            sum += in[j] * sinc * window;
        }
        out[i] = (float)sum;
    }
    return out;
}

bool speakText(const std::string& text, const char* voice, int wordsPerMinute, int pitch,
               int outRate, Wave* out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and the child closes both inherited
    // descriptors.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    std::string speed = std::to_string(wordsPerMinute);
    std::string pitchArg = std::to_string(pitch);
    // The text is one argument of its own: nothing is ever parsed by a shell.
    const char* argv[] = {"espeak-ng", "-v", voice, "-s", speed.c_str(), "-p", pitchArg.c_str(),
                          "--stdout", text.c_str(), nullptr};
    pid_t pid;
    int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, (char* const*)argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read sees end-of-file once espeak-ng exits.
    close(fds[1]);
    // Fails, for example, when espeak-ng is not found on PATH.
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char buf[16384];
    // Reads everything before waiting, so the child never stalls on a full pipe.
    for (;;) {
        ssize_t got = read(fds[0], buf, sizeof buf);
        if (got <= 0) break;
        bytes.insert(bytes.end(), buf, buf + got);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A nonzero exit status or death by a signal means failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    Wave raw;
    int rate = 0;
    // A zero rate would make resampleSinc divide by zero.
    if (!parseWav(bytes, &raw, &rate) || rate <= 0) return false;
    *out = resampleSinc(raw, rate, outRate);
    return true;
}
