// web_internal.h -- what the files of the browser backend (platform/web/)
// share. The page's script (web/page.js) owns the loop: it resumes the game
// once per 1/60 s of real time and shows the frame; web_exports.cpp lists
// the calls it makes.
#pragma once

#include "../platform_internal.h"

// Input (web_input.cpp): keyboard, mouse, touch and gamepad from the
// browser's events, installed once by createWindow.
void webInstallInput();
void webPollGamepads();   // before each game frame
void webReleaseAllInput(); // the page lost focus: nothing stays held

// Focus and visibility (web_window.cpp): the game stops while the page is
// hidden or unfocused, like the desktop game while minimised.
bool webGameMayRun();

// The stand-in for the desktop's decoding thread (web_audio.cpp): one waiting
// sample decoded. True while more are waiting.
bool mixerDecodeOneWaiting();
