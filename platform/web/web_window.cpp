// web_window.cpp -- the game's window in a browser page: the frame goes to a
// canvas, and each flipBackBuffer hands control back to the page until the
// next game frame is due.
//
// The game is written as one loop that calls flipBackBuffer once a frame
// (and a few more times inside a frame during the panel wipe). A browser
// page may not block, so the build uses Asyncify: flipBackBuffer suspends
// the whole C++ call stack, the page's requestAnimationFrame loop resumes
// it once for every frame's time (1/60 s at full speed, as setMaxFrameRate
// asks) of real time that has passed, and shows the
// composed frame after the last game frame of each animation frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "web_internal.h"

struct GameWindow {
    bool created = false;
};

// Suspends the game until the page resumes it (page.js: resumeGame).
EM_JS(void, web_wait_for_next_frame, (), {
    Asyncify.handleSleep(function(wakeUp) { Module.burrowbopResume = wakeUp; });
});

// The part of the game folder loaded after the title's first frame
// (page.js: loadTheRest): 1 unpacked, -1 could not be loaded, 0 on its way.
EM_JS(int, web_rest_of_game_folder, (), { return Module.burrowbopRest || 0; });

EM_JS(void, web_set_cursor_hidden, (int hidden), {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.cursor = hidden ? 'none' : 'default';
});

EM_JS(void, web_pause_audio, (int paused), {
    if (Module.burrowbopPauseAudio) Module.burrowbopPauseAudio(!!paused);
});

GameWindow* newWindow() { return new GameWindow(); }

static bool pageHidden = false;
static bool pageUnfocused = false;

bool webGameMayRun() { return !pageHidden && !pageUnfocused; }

static void noteRunnable() { web_pause_audio(!webGameMayRun()); }

static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    pageHidden = e->hidden;
    if (pageHidden) webReleaseAllInput();
    noteRunnable();
    return 0;
}

// Only a real blur pauses: a page opened without focus (inside a frame,
// say) still plays until it is left.
static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
    pageUnfocused = type == EMSCRIPTEN_EVENT_BLUR;
    if (pageUnfocused) webReleaseAllInput();
    noteRunnable();
    return 0;
}

bool createWindow(GameWindow* w, bool, const char*) {
    if (!w) return false;
    if (w->created) return true;
    w->created = true;
    openFrame();
    emscripten_set_visibilitychange_callback(nullptr, 0, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, onFocus);
    webInstallInput();
    return true;
}

// The page's loop runs one game frame per 1000 / fps ms of real time
// (page.js reads the step before each animation frame's count).
EM_JS(void, web_set_frame_ms, (double ms), { Module.burrowbopFrameMs = ms; });

void setMaxFrameRate(GameWindow*, int framesPerSecond) {
    web_set_frame_ms(1000.0 / (framesPerSecond > 0 ? framesPerSecond : 60));
}

// Work between frames may take 4 ms: the browser composes the page and runs
// its own scripts in the same 16.7 ms.
double backgroundSliceSeconds() { return 0.004; }

void clearWindow(GameWindow*) { clearFrameNow(); }

void setClearColor(GameWindow*, float r, float g, float b) {
    auto channel = [](float v) { return (uint32_t)(std::max(0.0f, std::min(1.0f, v)) * 255.0f + 0.5f); };
    setFrameClearColor((channel(r) << 16) | (channel(g) << 8) | channel(b));
}

// The browser runs the page's frames (and lets a still page rest).
int waitWhileStill(GameWindow*, int) { return 0; }

// A page is never closed from inside: the browser just ends it, and it has
// no window mode to switch.
bool isQuitRequested(GameWindow*) { return false; }
bool windowModeSwitched(GameWindow*, bool&) { return false; }

void flipBackBuffer(GameWindow* w, bool clear, bool) {
    if (!w) return;
    flushPendingClear();  // nothing drawn since a clear: show the clear colour
    if (clear) requestFrameClear();  // done at the first blit: the page still reads this frame
    platformInput.clickPending = false;  // the frame just composed has seen it
    web_wait_for_next_frame();
    webPollGamepads();
}

// A picture the title does not show, asked for before the page had it (Play
// pressed at once): the game waits here, inside its frame, while the page
// goes on showing the frame drawn so far, until that part is unpacked.
bool waitForRestOfGameFolder() {
    bool waited = false;
    while (web_rest_of_game_folder() == 0) {
        waited = true;
        web_wait_for_next_frame();
    }
    return waited && web_rest_of_game_folder() > 0;
}

void hideCursor() {
    platformInput.cursorHidden = true;
    web_set_cursor_hidden(1);
}

void showCursor() {
    platformInput.cursorHidden = false;
    web_set_cursor_hidden(0);
}

// The page hears of the pointer only when it moves over the canvas (or
// touches it): every position it reports is a real one.
bool mousePositionKnown() { return true; }

// The page has no window icon (the site's favicon stands for it) and its
// canvas cannot fail to open.
bool setWindowIcon(GameWindow*, const char*) { return true; }
const char* platformError() { return ""; }

// No threads to stop (samples are decoded between frames) and no window to
// close: the page just ends.
void closePlatform() {}

