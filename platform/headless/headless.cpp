// headless.cpp -- the platform without a window or an audio device, for
// tests, replays and tools. Frames are composed into the shared offscreen
// frame exactly as the SDL backend composes them; flipBackBuffer only counts
// and never sleeps; input comes from the headless* calls; audio is mixed on
// demand by headlessMixAudio with the same mixer the real device uses.
#include <png.h>

#include <cstdio>

#include "headless.h"
#include "../platform_internal.h"
#include "../sound_internal.h"

InputState platformInput = {};

struct GameWindow {
    bool quitRequested = false;
};

static GameWindow* theWindow = nullptr;
static int flipCount = 0;
static bool audioCapture = false;  // headlessMixAudio switches it on
static bool drawing = true;        // headlessSetDrawing(false): the frame is left alone
static std::vector<DamageBand> lastDamage;  // what the last flip would have sent to a window
// The pace the game asked for (setMaxFrameRate) and the deadline of each
// flip on a clock of its own, as the SDL backend would keep them: the clock
// goes on by 1000 / fps ms a flip and sound by as much (in real time the
// music keeps its tempo whatever the pace).
static int framesPerSecond = 60;
static double clockMs = 0;

// ---- Window ------------------------------------------------------------------------
// One offscreen frame, one window: every start-up in a process (tests boot
// the game many times) gets the same one, fresh.
GameWindow* newWindow() {
    static GameWindow window;
    window = GameWindow();
    theWindow = &window;
    return &window;
}

bool createWindow(GameWindow* w, bool, const char*) {
    openFrame();
    return true;
}

bool setWindowIcon(GameWindow*, const char*) { return true; }

void setMaxFrameRate(GameWindow*, int fps) { framesPerSecond = fps > 0 ? fps : 60; }

int headlessFrameRate() { return framesPerSecond; }
double headlessClockMs() { return clockMs; }

// As on the desktop it stands for (tests and tools measure its frames).
double backgroundSliceSeconds() { return 0.006; }

static void (*flipHook)() = nullptr;
void headlessSetFlipHook(void (*hook)()) { flipHook = hook; }

void flipBackBuffer(GameWindow*, bool clear, bool) {
    if (drawing) flushPendingClear();  // a frame with nothing drawn since a clear shows the clear colour
    composeFrame(&lastDamage);
    flipCount++;
    clockMs += 1000.0 / framesPerSecond;
    platformInput.clickPending = false;
    if (flipHook) flipHook();
    if (!audioCapture) mixerAdvance(kMixRate / framesPerSecond);
    if (clear && drawing) requestFrameClear();
}

const std::vector<DamageBand>& headlessFrameDamage() { return lastDamage; }

void clearWindow(GameWindow*) {
    if (drawing) clearFrameNow();
}

// The level solver and the level checker run hundreds of thousands of frames
// whose pictures nobody looks at: they switch the frame clears off here and
// leave the pictures out of the session while they search.
void headlessSetDrawing(bool on) {
    drawing = on;
    setBlitsEnabled(on);
}

void setClearColor(GameWindow*, float r, float g, float b) {
    auto channel = [](float v) { return (uint32_t)(std::max(0.0f, std::min(1.0f, v)) * 255.0f + 0.5f); };
    setFrameClearColor((channel(r) << 16) | (channel(g) << 8) | channel(b));
}

bool isQuitRequested(GameWindow* w) { return w && w->quitRequested; }
int waitWhileStill(GameWindow*, int) { return 0; }  // the caller steps every frame

const char* platformError() { return ""; }

void closePlatform() { mixerStopWorker(); }

void headlessRequestQuit() {
    if (theWindow) theWindow->quitRequested = true;
}

int headlessFlipCount() { return flipCount; }

// ---- Input ----------------------------------------------------------------------------
bool isKeyDown(int key) { return key >= 0 && key < KeyCodeCount && platformInput.keys[key]; }
int mouseX() { return platformInput.mouseX; }
int mouseY() { return platformInput.mouseY; }
bool isMouseDown() { return platformInput.mouseDown || platformInput.clickPending; }
bool mousePositionKnown() { return true; }  // a test sets it
void hideCursor() { platformInput.cursorHidden = true; }
void showCursor() { platformInput.cursorHidden = false; }

void headlessSetKey(int key, bool down) {
    if (key >= 0 && key < KeyCodeCount) platformInput.keys[key] = down;
}

void headlessReleaseAllKeys() {
    for (bool& k : platformInput.keys) k = false;
}

// ---- Gamepad and remembered state ----------------------------------------------------------
bool isPadDown(int control) {
    if (control < 0 || control >= PadControlCount) return false;
    if (control == PadAnyButton)
        for (int c = PadA; c < PadAnyButton; c++)
            if (platformInput.pad[c]) return true;
    return platformInput.pad[control];
}

void headlessSetPad(int control, bool down) {
    if (control >= 0 && control < PadControlCount) platformInput.pad[control] = down;
}

// Tests, replays and tools never touch the player's own state file.
static bool stateFolderOn = false;

void headlessUseStateFile(bool on) { stateFolderOn = on; }
std::string userStateFolder() { return stateFolderOn ? xdgStateFolder() : ""; }
bool windowModeSwitched(GameWindow*, bool&) { return false; }

void headlessSetMouse(int x, int y, bool leftDown) {
    platformInput.mouseX = x;
    platformInput.mouseY = y;
    platformInput.mouseDown = leftDown;
}

void headlessQuickClick(int x, int y) {
    platformInput.mouseX = x;
    platformInput.mouseY = y;
    platformInput.clickPending = true;
}

void headlessSetGameFolder(const char* folder) { setGameFolderOverride(folder); }

// ---- The frame -------------------------------------------------------------------------
const uint32_t* headlessFramePixels() { return framePixels(); }

uint64_t headlessFrameHash() {
    const uint32_t* p = framePixels();
    uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < kFrameWidth * kFrameHeight; i++) {
        uint32_t px = p[i];
        h = (h ^ ((px >> 16) & 255)) * 1099511628211ull;
        h = (h ^ ((px >> 8) & 255)) * 1099511628211ull;
        h = (h ^ (px & 255)) * 1099511628211ull;
    }
    return h;
}

bool headlessSavePng(const char* path) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kFrameWidth, kFrameHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(kFrameWidth * 3);
    const uint32_t* p = framePixels();
    for (int y = 0; y < kFrameHeight; y++) {
        for (int x = 0; x < kFrameWidth; x++) {
            uint32_t px = p[y * kFrameWidth + x];
            row[x * 3] = (uint8_t)(px >> 16);
            row[x * 3 + 1] = (uint8_t)(px >> 8);
            row[x * 3 + 2] = (uint8_t)px;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(f) == 0;
}

// ---- Audio ------------------------------------------------------------------------------
const int kStartedMax = 256;
static const Sound* startedSounds[kStartedMax];
static int startedCount = 0;

static void recordStarted(const Sound* s) {
    if (startedCount < kStartedMax) startedSounds[startedCount++] = s;
}

Sound* newSound() {
    sampleStartedHook = recordStarted;
    return mixerNewSound();
}

int headlessTakeStartedSounds(const Sound** out, int max) {
    int n = std::min(std::max(max, 0), startedCount);
    for (int i = 0; i < n; i++) out[i] = startedSounds[i];
    startedCount = 0;
    return n;
}

void headlessSetAudioCapture(bool on) { audioCapture = on; }

void headlessMixAudio(int16_t* out, int frames) {
    audioCapture = true;
    if (out && frames > 0) mixerRender(out, frames);
}

bool headlessSoundPlaying(const Sound* s) { return mixerSoundPlaying(s); }
int headlessSoundVolume(const Sound* s) { return mixerSoundVolume(s); }
int headlessModuleOrder(const Sound* s) { return mixerModuleOrder(s); }
std::string headlessSoundFile(const Sound* s) { return s ? s->file : std::string(); }

// ---- Languages: what a test set; none by default, so tools and replays
// never depend on the machine's locale.
static std::vector<std::string> testLanguages;

void headlessSetPreferredLanguages(const std::vector<std::string>& languages) { testLanguages = languages; }
std::vector<std::string> preferredLanguages() { return testLanguages; }

static std::vector<HeadlessBlit>* blitRecording = nullptr;

static void recordBlit(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy, bool blend) {
    blitRecording->push_back({p, x1, y1, x2, y2, dx, dy, blend});
}

void headlessRecordBlits(std::vector<HeadlessBlit>* into) {
    blitRecording = into;
    blitHook = into ? recordBlit : nullptr;
}
