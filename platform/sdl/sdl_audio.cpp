// sdl_audio.cpp -- the real audio device: one SDL device at 44100 Hz,
// stereo, 16 bit, whose callback runs the shared mixer. Opened right after
// the first frame is shown: looking for a sound card can take a tenth of a
// second, and the first picture should not wait for it (sounds and music
// started before simply play from there). On a machine without sound
// (servers, CI) the open fails quietly and every Sound stays silent. The
// mixer's own lock guards what the callback and the game share, so opening
// the device late changes nothing for them.
#include <fcntl.h>
#include <unistd.h>

#include "../sdl_internal.h"

static SDL_AudioDeviceID device = 0;
static bool openTried = false;

static void audioCallback(void*, Uint8* stream, int length) {
    mixerRender((int16_t*)stream, length / 4);
}

// Some sound libraries talk on stderr when they find no card; the game says
// nothing, so stderr goes to /dev/null while the device is looked for.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0) return;
        fflush(stderr);
        saved = dup(2);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        fflush(stderr);
        dup2(saved, 2);
        close(saved);
    }
};

void openAudioDevice() {
    if (openTried) return;
    openTried = true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want = {};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audioCallback;
    SDL_AudioSpec have;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the card differs
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}

void closeAudioDevice() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void pauseAudioDevice(bool paused) {
    if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

Sound* newSound() {
    return mixerNewSound();
}
