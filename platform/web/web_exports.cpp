// web_exports.cpp -- the calls the page's script (web/page.js) makes into the
// game: the frame as RGBA for the canvas, the mixed sound, and the idle
// work between frames.
#include <emscripten.h>

#include <vector>

#include "web_internal.h"

extern "C" {

// The frame just presented, as canvas ImageData bytes (R, G, B, A).
EMSCRIPTEN_KEEPALIVE const uint8_t* web_frame_rgba() {
    static std::vector<uint32_t> rgba(kFrameWidth * kFrameHeight);
    const uint32_t* argb = framePixels();
    for (int i = 0; i < kFrameWidth * kFrameHeight; i++) {
        uint32_t p = argb[i];  // memory order B, G, R, A -> R, G, B, A
        rgba[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    return (const uint8_t*)rgba.data();
}

// `frames` stereo 16-bit frames at 44100 Hz from the mixer, interleaved.
EMSCRIPTEN_KEEPALIVE const int16_t* web_mix_audio(int frames) {
    static std::vector<int16_t> buffer;
    if (frames < 0) frames = 0;
    buffer.resize((size_t)frames * 2);
    if (frames > 0) mixerRender(buffer.data(), frames);
    return buffer.data();
}

EMSCRIPTEN_KEEPALIVE int web_sample_rate() { return kMixRate; }

// Whether the page should run game frames now (not hidden, not blurred).
EMSCRIPTEN_KEEPALIVE int web_game_may_run() { return webGameMayRun() ? 1 : 0; }

// Work that can wait for a quiet moment: one sound cue decoded. Returns 1
// while more is waiting.
EMSCRIPTEN_KEEPALIVE int web_idle() { return mixerDecodeOneWaiting() ? 1 : 0; }

}  // extern "C"
