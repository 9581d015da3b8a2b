// sdl_input.cpp -- keyboard, mouse and gamepad state for the game, read at
// the moment of asking. SDL refreshes its state when flipBackBuffer pumps the
// events.
#include <algorithm>

#include "sdl_internal.h"

InputState platformInput = {};

// The game's key numbers and the keys they stand for (a second key where a
// child might reach for it: the keypad's Enter works as Return).
struct KeyBinding {
    SDL_Scancode first, second;
};

static const KeyBinding kKeyTable[KeyCodeCount] = {
    /* 0 Left */ {SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    /* 1 Up */ {SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    /* 2 Down */ {SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
    /* 3 Right */ {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    /* 4 Space */ {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    /* 5 */ {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    /* 6 */ {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    /* 7 Return */ {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    /* 8 */ {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    /* 9 LControl */ {SDL_SCANCODE_LCTRL, SDL_SCANCODE_UNKNOWN},
    /* 10 F1 */ {SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN},
    /* 11 F2 */ {SDL_SCANCODE_F2, SDL_SCANCODE_UNKNOWN},
    /* 12..21 */ {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    /* 22 Backspace */ {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
    /* 23 */ {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    /* 24 Escape */ {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    /* 25..50 A..Z: filled by position below */
};

static SDL_Scancode letterScancode(int key) {
    return (SDL_Scancode)(SDL_SCANCODE_A + (key - KeyA));  // SDL numbers A..Z in a row too
}

bool isKeyDown(int key) {
    if (key < 0 || key >= KeyCodeCount) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return false;
    auto held = [&](SDL_Scancode c) { return c != SDL_SCANCODE_UNKNOWN && (int)c < count && state[c]; };
    if (key >= KeyA && key <= KeyZ) return held(letterScancode(key));
    // Alt+Return switches the window mode; it does not also press a button.
    if (key == KeyReturn && (SDL_GetModState() & KMOD_ALT)) return false;
    return held(kKeyTable[key].first) || held(kKeyTable[key].second);
}

// Window coordinates -> game pixels through the letterbox. Not clamped: in
// the black bars the pointer is outside 0..799 x 0..599.
static int toGame(int windowCoord, int origin, int extent, int gameExtent) {
    if (extent <= 0) return windowCoord;
    int64_t scaled = (int64_t)(windowCoord - origin) * gameExtent;
    return (int)(scaled >= 0 ? scaled / extent : -((-scaled + extent - 1) / extent));
}

int mouseX() {
    int x, y;
    SDL_GetMouseState(&x, &y);
    return toGame(x, windowLetterbox.x, windowLetterbox.w, kFrameWidth);
}

int mouseY() {
    int x, y;
    SDL_GetMouseState(&x, &y);
    return toGame(y, windowLetterbox.y, windowLetterbox.h, kFrameHeight);
}

static bool mouseReported = false;

void noteMouseEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) mouseReported = true;
}

bool mousePositionKnown() { return mouseReported; }

// Down now, or pressed and let go since the last frame was shown.
bool isMouseDown() {
    return platformInput.clickPending || (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}

void applyCursor() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(platformInput.cursorHidden ? SDL_DISABLE : SDL_ENABLE);
}

void hideCursor() {
    platformInput.cursorHidden = true;
    applyCursor();
}

void showCursor() {
    platformInput.cursorHidden = false;
    applyCursor();
}

// ---- Gamepads ------------------------------------------------------------------------
// Any number of pads through SDL's game controller layer (its own mapping
// database, and SDL_GAMECONTROLLERCONFIG as SDL reads it). Pads come and go
// with the device events; a pad pulled out while a button is held simply
// stops counting, so nothing stays pressed.
static std::vector<SDL_GameController*> pads;
static bool padsOpened = false;
static const int kStickDeadZone = 32767 / 4;  // a resting or brushed stick stays still

static void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* p : pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;
    if (SDL_GameController* p = SDL_GameControllerOpen(deviceIndex)) pads.push_back(p);
}

void openGamepads() {
    if (padsOpened) return;
    padsOpened = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); i++) openPad(i);
}

void handlePadEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        openPad(e.cdevice.which);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto gone = [&](SDL_GameController* p) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
            SDL_GameControllerClose(p);
            return true;
        };
        pads.erase(std::remove_if(pads.begin(), pads.end(), gone), pads.end());
    }
}

static bool padHolds(SDL_GameController* p, int control) {
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p, b) != 0; };
    auto axis = [&](SDL_GameControllerAxis a) { return (int)SDL_GameControllerGetAxis(p, a); };
    switch (control) {
    case PadLeft: return button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || axis(SDL_CONTROLLER_AXIS_LEFTX) < -kStickDeadZone;
    case PadRight: return button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || axis(SDL_CONTROLLER_AXIS_LEFTX) > kStickDeadZone;
    case PadUp: return button(SDL_CONTROLLER_BUTTON_DPAD_UP) || axis(SDL_CONTROLLER_AXIS_LEFTY) < -kStickDeadZone;
    case PadDown: return button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || axis(SDL_CONTROLLER_AXIS_LEFTY) > kStickDeadZone;
    case PadA: return button(SDL_CONTROLLER_BUTTON_A);
    case PadB: return button(SDL_CONTROLLER_BUTTON_B);
    case PadX: return button(SDL_CONTROLLER_BUTTON_X);
    case PadY: return button(SDL_CONTROLLER_BUTTON_Y);
    case PadStart: return button(SDL_CONTROLLER_BUTTON_START);
    case PadBack: return button(SDL_CONTROLLER_BUTTON_BACK);
    case PadLeftShoulder: return button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    case PadRightShoulder: return button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    case PadAnyButton:
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
            if (button((SDL_GameControllerButton)b)) return true;
        return false;
    default: return false;
    }
}

bool isPadDown(int control) {
    for (SDL_GameController* p : pads)
        if (padHolds(p, control)) return true;
    return false;
}
