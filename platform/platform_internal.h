// platform_internal.h -- what the backends (platform/sdl/, platform/headless/,
// platform/web/) share: the composed frame, the picture record, the archive
// lookup, the input state and the audio mixer. Plain memory only: no SDL,
// no browser. Nothing outside platform/ includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bmp.h"
#include "platform.h"
#include "sound_backends.h"  // kMixRate

// ---- The frame ------------------------------------------------------------
// Every blit lands in one 800 x 600 frame of 0xFFRRGGBB pixels (alpha always
// 255). The SDL backend scales it once to the window; headless hands its
// pixels out; the web copies them to the page's canvas.
const int kFrameWidth = 800;
const int kFrameHeight = 600;
void openFrame();         // makes the frame, filled with the clear colour (createWindow)
uint32_t* framePixels();  // row pitch is exactly kFrameWidth pixels
// flipBackBuffer(clear) asks for a cleared frame; the clear happens at the
// first blit of the next frame (or at the next present), so the frame just
// presented stays readable until then.
void requestFrameClear();
void clearFrameNow();
void flushPendingClear();
void setFrameClearColor(uint32_t argb);
void setBlitsEnabled(bool on);  // off: blits draw nothing (headless searches)
// When set, called with every blit before it is drawn (blend: blitAlphaRect,
// else blitRect). The headless backend records a frame's blits through it.
extern void (*blitHook)(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy, bool blend);

// ---- Files ------------------------------------------------------------------
// When set, called after writeFileSafely put `bytes` in place at `path` (the
// page copies the workshop's files to the browser's storage).
extern void (*fileWrittenHook)(const std::string& path, const std::string& bytes);

// ---- Pictures ---------------------------------------------------------------
// One opaque horizontal run of a keyed picture. Runs never cross a multiple of
// kRunBlock columns, so a blit starts straight at the runs of its first block.
struct OpaqueRun {
    int32_t x;
    int32_t length;
};
const int kRunBlock = 32;

struct Picture {
    ArgbImage image;                 // empty: nothing loaded
    bool keyEnabled = false;
    uint32_t keyRgb = 0;             // 0x00RRGGBB
    bool keyed = false;              // runs below are valid
    bool opaque = false;             // no pixel has the key colour
    int blocksPerRow = 0;
    std::vector<OpaqueRun> runs;     // row by row, left to right
    std::vector<uint32_t> runIndex;  // [row * blocksPerRow + block] -> first run; one extra at the end
};

// ---- Archive and paths ----------------------------------------------------------
// Looks a name up in the mounted archive. On success points *data into the
// archive's bytes (valid until the next mountArchive) and returns true.
bool archiveLookup(const char* name, const uint8_t** data, size_t* size);
// The page unpacks the pictures its title does not show once the title is
// up (web/page.js). A picture found neither in the archive nor on the disk
// asks this before giving up: the web backend waits, a frame at a time, for
// that part of the game folder and answers true when it came, so the picture
// is worth looking for again. The desktop's folder is whole from the start:
// false at once.
bool waitForRestOfGameFolder();

// ---- The user's folders (settings.cpp) ------------------------------------------------
// The desktop's folders from the environment (the backends decide whether to use them).
std::string xdgStateFolder();
std::string xdgDataFolder();
// The name under userDataFolder() of the made levels' folder (user_files.cpp).
const std::string& madeLevelsFolderName();
// When set, called after removeUserFile took a file away (the page forgets
// its stored copy).
extern void (*fileRemovedHook)(const std::string& path);

// ---- Input ----------------------------------------------------------------------
// Set by the backend (SDL: from events; headless: by the headless* calls).
struct InputState {
    bool keys[KeyCodeCount];
    int mouseX, mouseY;
    bool mouseDown;
    // A left press seen since the last flip: the button counts as down for
    // the next frame however soon it was let go (a tap on a touchpad).
    bool clickPending;
    bool cursorHidden;
    bool pad[PadControlCount];  // headless and web; SDL asks the pads
};
extern InputState platformInput;

// ---- Sound ------------------------------------------------------------------------
// The mixer runs on whatever thread calls mixerRender (SDL's audio thread,
// the page's audio request, or the caller of headlessMixAudio). It, the game
// thread and the decoding share the sounds' state only under the mixer's own
// lock (sound_internal.h).
const int kMaxVoices = 9;
extern void (*sampleStartedHook)(const Sound* s);  // headless records cues here

Sound* mixerNewSound();
// Mixes every playing sound into `frames` interleaved stereo frames.
void mixerRender(int16_t* out, int frames);
bool mixerSoundPlaying(const Sound* s);  // a voice or the module is on
int mixerSoundVolume(const Sound* s);    // 0..100 as last set
int mixerModuleOrder(const Sound* s);    // the order the module starts at
// Stops the background decoding: what it has not begun stays undecoded
// (silent), what it decodes now is finished first. Part of closePlatform.
void mixerStopWorker();
// Moves every playing sample on by `frames` without mixing (headless flips
// without audio capture). Music is left where it is.
void mixerAdvance(int frames);
