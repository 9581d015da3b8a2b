// sdl_internal.h -- what the files of the SDL backend (platform/sdl/) share:
// where the 800 x 600 frame lands in the window (the mouse maps back through
// it) and the lazily opened audio device.
#pragma once

#include <SDL.h>

#include "../platform_internal.h"

// The frame's rectangle inside the window, in window coordinates (the
// letterbox: centred, aspect kept). Written by each present.
struct Letterbox {
    int x, y, w, h;
};
extern Letterbox windowLetterbox;

// Opens the one audio device on first use (at the first Sound or at
// createWindow). Without a device the game stays silent.
void openAudioDevice();
void pauseAudioDevice(bool paused);
void closeAudioDevice();  // waits for a callback that is running
// SIGTERM and SIGINT set a flag that isQuitRequested reads (sdl_quit.cpp).
void catchQuitSignals();
bool quitSignalled();
// Applies the cursor wish (hideCursor before the window exists waits here).
void applyCursor();

// Mouse events handed over by flipBackBuffer: the first tells that the
// pointer's position is known (mousePositionKnown).
void noteMouseEvent(const SDL_Event& e);

// Gamepads: the controller layer is started after the first frame is shown
// (like the audio device); flipBackBuffer hands each event over.
void openGamepads();
void handlePadEvent(const SDL_Event& e);
