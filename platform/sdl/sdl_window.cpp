// sdl_window.cpp -- the real window: fullscreen on the desktop at its own
// resolution with the 800 x 600 frame letterboxed, or a resizable window
// (F11 or Alt+Enter switch), frame pacing, and the window's events (close,
// focus, minimise).
//
// The frame is composed in memory (picture.cpp) and scaled once per present
// into SDL's window surface with a nearest-neighbour copy: one scaled copy a
// frame is far cheaper than scaling every blit, and needs no GPU. Only the
// parts of the frame that changed since the last present are drawn, scaled
// and sent to the X server (damage.h): a still screen costs next to nothing.
#include <png.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "../damage.h"
#include "../scale.h"
#include "sdl_internal.h"

Letterbox windowLetterbox = {0, 0, kFrameWidth, kFrameHeight};


struct GameWindow {
    SDL_Window* window = nullptr;
    bool windowed = false;
    bool modeSwitched = false;  // the player switched since windowModeSwitched last asked
    bool quitRequested = false;
    bool paused = false;  // after a real focus-lost or minimise event
    // Pacing: deadline n is paceBase + n * counterHz / framesPerSecond.
    int framesPerSecond = 0;
    bool paceStarted = false;
    uint64_t paceBase = 0;
    uint64_t paceFrame = 0;
    // What the window shows: everything is drawn again after anything that
    // may have spoiled it (a new or resized surface, an expose, a restore).
    bool showAll = true;
    SDL_Surface* shownSurface = nullptr;
    int shownW = 0, shownH = 0;
    std::vector<DamageBand> damage;
    std::vector<SDL_Rect> changed;
    bool shownStill = false;  // the last present showed the picture shown before it
};

GameWindow* newWindow() {
    catchQuitSignals();
    return new GameWindow();
}

static std::string windowError;
const char* platformError() { return windowError.c_str(); }

// SDL falls back to a video driver with no screen at all (offscreen, dummy)
// when there is no display: the game would run where nobody sees it. Those
// are only taken when SDL_VIDEODRIVER names them.
static bool driverHasNoScreen(const char* driver) {
    if (!driver || (strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || !strstr(asked, driver);
}

// ---- Window or full screen ------------------------------------------------------------
// A window shows the frame at the largest whole multiple of 800 x 600 that
// fits the display's usable area (at least 1x), centred.
static SDL_Rect windowedPlace(int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, kFrameWidth, kFrameHeight};
    int scale = std::max(1, std::min(usable.w / kFrameWidth, usable.h / kFrameHeight));
    return {(int)SDL_WINDOWPOS_CENTERED_DISPLAY(display), (int)SDL_WINDOWPOS_CENTERED_DISPLAY(display),
            kFrameWidth * scale, kFrameHeight * scale};
}

// F11 and Alt+Enter. The new mode is remembered for the next start.
static void switchWindowMode(GameWindow* w) {
    if (!w->window) return;
    int display = std::max(0, SDL_GetWindowDisplayIndex(w->window));
    bool windowed = !w->windowed;
    if (windowed) {
        SDL_SetWindowFullscreen(w->window, 0);
        SDL_Rect place = windowedPlace(display);
        SDL_SetWindowSize(w->window, place.w, place.h);
        SDL_SetWindowPosition(w->window, place.x, place.y);
    } else {
        // Desktop sized first, as at creation: without a window manager the
        // fullscreen request alone changes nothing.
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(display, &desktop) == 0) {
            SDL_SetWindowPosition(w->window, desktop.x, desktop.y);
            SDL_SetWindowSize(w->window, desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(w->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    w->windowed = windowed;
    w->modeSwitched = true;
}

bool windowModeSwitched(GameWindow* w, bool& windowed) {
    if (!w || !w->modeSwitched) return false;
    w->modeSwitched = false;
    windowed = w->windowed;
    return true;
}

static bool isSwitchKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return false;
    if (k.keysym.scancode == SDL_SCANCODE_F11) return true;
    bool enter = k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (k.keysym.mod & KMOD_ALT);
}

// The icon PNG read with libpng's simple API straight into an ARGB surface.
bool setWindowIcon(GameWindow* w, const char* pngPath) {
    if (!w || !w->window || !pngPath) return false;
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, pngPath)) return false;
    image.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: SDL_PIXELFORMAT_BGRA32
    if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        return false;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, (int)image.width, (int)image.height, 32,
                                                       SDL_PIXELFORMAT_BGRA32);
    bool ok = icon && png_image_finish_read(&image, nullptr, icon->pixels, icon->pitch, nullptr);
    if (!icon) png_image_free(&image);
    if (ok) SDL_SetWindowIcon(w->window, icon);
    if (icon) SDL_FreeSurface(icon);
    return ok;
}

bool createWindow(GameWindow* w, bool windowed, const char* title) {
    if (!w) return false;
    if (w->window) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        windowError = SDL_GetError();
        return false;
    }
    if (driverHasNoScreen(SDL_GetCurrentVideoDriver())) {
        windowError = std::string("no display to show it on (SDL found only its ") +
                      SDL_GetCurrentVideoDriver() + " video driver; is DISPLAY set?)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // On X11 the window surface goes straight to the server (MIT-SHM). SDL
    // would otherwise route it through OpenGL, which on a software GL costs
    // ~10 ms a frame. (SDL_FRAMEBUFFER_ACCELERATION in the environment wins.)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Rect place = windowedPlace(0);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!windowed) {
        // Fullscreen on the desktop as it is. The window is also made desktop
        // sized from the start: an X server without a window manager ignores
        // the fullscreen request and would leave an 800 x 600 window.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(0, &desktop) == 0) place = desktop;
    }
    w->window = SDL_CreateWindow(title ? title : "", place.x, place.y, place.w, place.h, flags);
    if (!w->window) {
        windowError = SDL_GetError();
        return false;
    }
    w->windowed = windowed;
    SDL_SetWindowMinimumSize(w->window, kFrameWidth / 2, kFrameHeight / 2);
    openFrame();
    applyCursor();
    return true;
}

void setMaxFrameRate(GameWindow* w, int framesPerSecond) {
    if (!w) return;
    w->framesPerSecond = framesPerSecond > 0 ? framesPerSecond : 0;
    w->paceStarted = false;
}

// Work between frames may take 6 ms of the 16.7. A slice ends after the
// step under way, up to 5 ms late (a proof's deepest states), and the
// frame's own work, its drawing and the present take 1 to 4 ms: the flip
// still has time to wait.
double backgroundSliceSeconds() { return 0.006; }

void clearWindow(GameWindow*) { clearFrameNow(); }

void setClearColor(GameWindow*, float r, float g, float b) {
    auto channel = [](float v) { return (uint32_t)(std::max(0.0f, std::min(1.0f, v)) * 255.0f + 0.5f); };
    setFrameClearColor((channel(r) << 16) | (channel(g) << 8) | channel(b));
}

bool isQuitRequested(GameWindow* w) { return w && (w->quitRequested || quitSignalled()); }

// ---- Presenting ---------------------------------------------------------------------
// The largest 4:3 rectangle centred in a width x height area.
static Letterbox fitFrame(int width, int height) {
    Letterbox box;
    if ((int64_t)width * kFrameHeight <= (int64_t)height * kFrameWidth) {
        box.w = width;
        box.h = (int)((int64_t)width * kFrameHeight / kFrameWidth);
    } else {
        box.h = height;
        box.w = (int)((int64_t)height * kFrameWidth / kFrameHeight);
    }
    box.x = (width - box.w) / 2;
    box.y = (height - box.h) / 2;
    return box;
}

static void fillBars(SDL_Surface* target, const Letterbox& box) {
    Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    SDL_Rect bars[4] = {{0, 0, target->w, box.y},
                        {0, box.y + box.h, target->w, target->h - box.y - box.h},
                        {0, box.y, box.x, box.h},
                        {box.x + box.w, box.y, target->w - box.x - box.w, box.h}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_FillRect(target, &r, black);
}

// Scales what changed into a 32-bit xRGB target and notes the window
// rectangles to send; everything (with the bars) when showAll.
static void scaleChanged(GameWindow* w, SDL_Surface* target, const Letterbox& box, bool showAll) {
    uint32_t* base = (uint32_t*)((uint8_t*)target->pixels + (size_t)box.y * target->pitch) + box.x;
    const size_t pitch = (size_t)target->pitch / 4;
    w->changed.clear();
    if (showAll) {
        fillBars(target, box);
        scaleNearest(framePixels(), kFrameWidth, kFrameHeight, base, pitch, box.w, box.h, {0, 0, box.w, box.h});
        w->changed.push_back({0, 0, target->w, target->h});
        return;
    }
    for (const DamageBand& band : w->damage) {
        ScaleArea a = scaledArea({band.x, band.y, band.w, band.h}, kFrameWidth, kFrameHeight, box.w, box.h);
        if (a.w <= 0 || a.h <= 0) continue;
        scaleNearest(framePixels(), kFrameWidth, kFrameHeight, base, pitch, box.w, box.h, a);
        w->changed.push_back({box.x + a.x, box.y + a.y, a.w, a.h});
    }
}

static void showChanges(GameWindow* w) {
    composeFrame(&w->damage);  // always: the next comparison starts from this frame
    w->shownStill = false;
    if (!w->window) return;
    SDL_Surface* target = SDL_GetWindowSurface(w->window);
    if (!target || target->w <= 0 || target->h <= 0) {
        w->showAll = true;
        return;
    }
    bool showAll = w->showAll || target != w->shownSurface || target->w != w->shownW || target->h != w->shownH;
    w->shownStill = !showAll && w->damage.empty();
    if (w->shownStill) return;  // the same picture as shown: nothing to scale or send
    Letterbox box = fitFrame(target->w, target->h);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        w->showAll = true;
        return;
    }
    Uint32 format = target->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        scaleChanged(w, target, box, showAll);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    } else {
        fillBars(target, box);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        SDL_Rect to = {box.x, box.y, box.w, box.h};
        // Unusual formats: SDL converts, from a surface over the frame's own pixels.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(framePixels(), kFrameWidth, kFrameHeight, 32,
                                                                kFrameWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        if (frame) SDL_BlitScaled(frame, nullptr, target, &to);
        SDL_FreeSurface(frame);
        w->changed.assign(1, {0, 0, target->w, target->h});
    }
    // One XShmPutImage per rectangle, and SDL's XSync after them: that
    // round trip keeps the next frame from being written into the shared
    // memory while the server still reads it, so it stays, but only for
    // frames that changed.
    if (SDL_UpdateWindowSurfaceRects(w->window, w->changed.data(), (int)w->changed.size()) != 0) {
        w->showAll = true;
    } else {
        w->showAll = false;
        w->shownSurface = target;
        w->shownW = target->w;
        w->shownH = target->h;
    }
}

static void present(GameWindow* w) {
    showChanges(w);
    if (!w->window) return;
    // The mouse arrives in window coordinates, which may differ from the
    // surface's pixels on scaled desktops.
    int windowW, windowH;
    SDL_GetWindowSize(w->window, &windowW, &windowH);
    windowLetterbox = fitFrame(windowW, windowH);
}

// ---- Events -------------------------------------------------------------------------
static void handleEvent(GameWindow* w, const SDL_Event& e) {
    if (e.type == SDL_QUIT) w->quitRequested = true;
    if (e.type == SDL_KEYDOWN && isSwitchKey(e.key)) switchWindowMode(w);
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) platformInput.clickPending = true;
    noteMouseEvent(e);
    handlePadEvent(e);
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: w->quitRequested = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: w->paused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: w->paused = false; w->showAll = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: w->showAll = true; break;
    default: break;
    }
}

// Handles what is pending; after a real focus-lost or minimise it blocks
// until the window is back (or closed). A bare X server without a window
// manager never sends those, so the game is never frozen there.
static void pumpEvents(GameWindow* w) {
    SDL_Event e;
    platformInput.clickPending = false;  // the frame just shown has seen it
    while (SDL_PollEvent(&e)) handleEvent(w, e);
    if (!w->paused || w->quitRequested) return;
    pauseAudioDevice(true);
    while (w->paused && !w->quitRequested && !quitSignalled())
        if (SDL_WaitEventTimeout(&e, 100)) handleEvent(w, e);
    pauseAudioDevice(false);
    w->paused = false;
    w->paceStarted = false;  // the time away is not made up
}

// ---- Pacing -------------------------------------------------------------------------
// Sleeps until the next deadline of exactly 1000 / fps ms from a
// high-resolution counter. More than a frame late: start counting afresh
// rather than rushing frames to catch up.
static void pace(GameWindow* w) {
    if (w->framesPerSecond <= 0) return;
    const uint64_t hz = SDL_GetPerformanceFrequency();
    const uint64_t now = SDL_GetPerformanceCounter();
    if (!w->paceStarted) {
        w->paceStarted = true;
        w->paceBase = now;
        w->paceFrame = 0;
        return;
    }
    w->paceFrame++;
    const uint64_t deadline = w->paceBase + w->paceFrame * hz / (uint64_t)w->framesPerSecond;
    if (now < deadline) {
        uint64_t waitNs = (deadline - now) * 1000000000ull / hz;
        std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs));
    } else if (now - deadline > hz / (uint64_t)w->framesPerSecond) {
        w->paceBase = now;
        w->paceFrame = 0;
    }
}

// ---- Resting while still ---------------------------------------------------------------
// The wait is cut into slices so that a quit signal (which SDL's wait does
// not hear) still ends the game within a fraction of a second.
static const int kRestSliceMs = 250;

int waitWhileStill(GameWindow* w, int frames) {
    if (!w || !w->window || frames <= 0 || w->framesPerSecond <= 0 || !w->paceStarted) return 0;
    if (!w->shownStill || w->quitRequested || quitSignalled()) return 0;
    // With a pad connected SDL can only poll (every millisecond): the
    // frames' own pace wakes less often.
    if (SDL_NumJoysticks() > 0) return 0;
    const uint64_t hz = SDL_GetPerformanceFrequency(), fps = (uint64_t)w->framesPerSecond;
    const uint64_t shown = w->paceBase + w->paceFrame * hz / fps;  // the deadline of the frame on the screen
    const uint64_t until = w->paceBase + (w->paceFrame + (uint64_t)frames) * hz / fps;
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= until) break;
        uint64_t ms = (until - now) * 1000 / hz + 1;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, (int)std::min<uint64_t>(ms, kRestSliceMs))) {
            handleEvent(w, e);
            break;
        }
        if (quitSignalled()) break;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t passed = now > shown ? (now - shown) * fps / hz : 0;
    if (passed > (uint64_t)frames) passed = (uint64_t)frames;
    w->paceFrame += passed;
    return (int)passed;
}

void flipBackBuffer(GameWindow* w, bool clear, bool wait) {
    if (!w) return;
    flushPendingClear();  // nothing drawn since a clear: present the clear colour
    if (wait) pace(w);
    present(w);
    if (clear) requestFrameClear();
    pumpEvents(w);
    openAudioDevice();  // once, after the first frame is on the screen
    openGamepads();     // likewise
}
