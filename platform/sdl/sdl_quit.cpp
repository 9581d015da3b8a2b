// sdl_quit.cpp -- the ways out of the program. SIGTERM and SIGINT ask the
// game to end as the close button does (the main loop sees it before its
// next frame and the game exits 0). closePlatform stops every thread the
// platform started -- SDL's audio thread, the decoding worker -- before the
// program returns: exit's destructors must never run under a mixing callback.
#include <signal.h>

#include "../sdl_internal.h"

static volatile sig_atomic_t quitSignal = 0;

static void onQuitSignal(int) { quitSignal = 1; }

void catchQuitSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours only sets a flag
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool quitSignalled() { return quitSignal != 0; }

void closePlatform() {
    closeAudioDevice();
    mixerStopWorker();
    if (SDL_WasInit(0)) SDL_Quit();
}
