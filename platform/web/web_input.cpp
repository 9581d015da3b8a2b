// web_input.cpp -- keyboard, mouse, touch and gamepad in the browser, read by
// the game as key and mouse state at the moment of asking, like the desktop.
//
// Every source keeps its own set of held keys and isKeyDown answers for any
// of them, so a key held on the keyboard and released on the touch d-pad
// stays held. Touch: a finger on the picture is the mouse (the title
// buttons work by tap); the on-screen controls of the page (#touch-pad,
// #touch-bomb, #touch-pause, #touch-demo, #touch-home, #touch-rewind) hold
// the keys they stand for.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "web_internal.h"

InputState platformInput = {};

enum InputSource { FromKeyboard, FromTouch, SourceCount };
static bool held[SourceCount][KeyCodeCount];

bool isKeyDown(int key) {
    if (key < 0 || key >= KeyCodeCount) return false;
    for (int s = 0; s < SourceCount; s++)
        if (held[s][key]) return true;
    return false;
}

int mouseX() { return platformInput.mouseX; }
int mouseY() { return platformInput.mouseY; }
bool isMouseDown() { return platformInput.mouseDown || platformInput.clickPending; }

void webReleaseAllInput() {
    memset(held, 0, sizeof held);
    platformInput.mouseDown = false;
}

// ---- Keyboard -----------------------------------------------------------------
struct KeyName {
    const char* code;  // KeyboardEvent.code: the key's place, whatever the layout
    int key;
};
static const KeyName kKeyNames[] = {
    {"ArrowLeft", KeyLeft},   {"ArrowUp", KeyUp},         {"ArrowDown", KeyDown},
    {"ArrowRight", KeyRight}, {"Space", KeySpace},        {"Enter", KeyReturn},
    {"NumpadEnter", KeyReturn}, {"ControlLeft", KeyLControl}, {"F1", KeyF1},
    {"F2", KeyF2},            {"Backspace", KeyBackspace}, {"Escape", KeyEscape},
};

static int keyOf(const char* code) {
    for (const KeyName& k : kKeyNames)
        if (strcmp(code, k.code) == 0) return k.key;
    if (strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
        return KeyA + (code[3] - 'A');
    return -1;
}

static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    int key = keyOf(e->code);
    if (key < 0) return 0;
    held[FromKeyboard][key] = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // The page must not scroll on arrows and Space; shortcuts with a
    // modifier (Ctrl+R, Alt+Left) stay the browser's.
    bool modified = (e->ctrlKey && key != KeyLControl) || e->altKey || e->metaKey;
    return !modified && key != KeyF1 && key != KeyF2;
}

// ---- Mouse -----------------------------------------------------------------------
// Element pixels -> game pixels (the canvas is scaled to fit the page).
static void pointerAt(const char* element, long x, long y) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(element, &w, &h);
    if (w <= 0 || h <= 0) return;
    platformInput.mouseX = (int)std::floor(x * kFrameWidth / w);
    platformInput.mouseY = (int)std::floor(y * kFrameHeight / h);
}

static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    pointerAt("#canvas", e->targetX, e->targetY);
    if (e->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) platformInput.mouseDown = platformInput.clickPending = true;
    if (e->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) platformInput.mouseDown = false;
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

// Released anywhere on the page (dragged off the picture).
static EM_BOOL onMouseUpAnywhere(int, const EmscriptenMouseEvent* e, void*) {
    if (e->button == 0) platformInput.mouseDown = false;
    return 0;
}

// ---- Touch ------------------------------------------------------------------------
// Each finger on a control holds one key; the fingers are remembered by id.
const int kMaxFingers = 10;
struct Finger {
    long id = -1;
    int key = -1;
};
static Finger fingers[kMaxFingers];

static Finger* fingerFor(long id, bool make) {
    for (Finger& f : fingers)
        if (f.id == id) return &f;
    if (!make) return nullptr;
    for (Finger& f : fingers)
        if (f.id < 0) {
            f.id = id;
            return &f;
        }
    return nullptr;
}

static void refreshTouchKeys() {
    for (bool& k : held[FromTouch]) k = false;
    for (const Finger& f : fingers)
        if (f.id >= 0 && f.key >= 0) held[FromTouch][f.key] = true;
}

// The d-pad: the direction from its centre, nothing in the small middle.
static int padKey(long x, long y) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#touch-pad", &w, &h);
    double dx = x - w / 2, dy = y - h / 2;
    if (dx * dx + dy * dy < (w * w) / 64) return -1;
    if (std::fabs(dx) > std::fabs(dy)) return dx < 0 ? KeyLeft : KeyRight;
    return dy < 0 ? KeyUp : KeyDown;
}

// userData: the key the control holds, or -1 for the d-pad.
static EM_BOOL onControlTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    const int fixedKey = (int)(intptr_t)userData;
    bool ending = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    for (int i = 0; i < e->numTouches; i++) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Finger* f = fingerFor(t.identifier, !ending);
        if (!f) continue;
        if (ending) {
            *f = Finger();
        } else {
            f->key = fixedKey >= 0 ? fixedKey : padKey(t.targetX, t.targetY);
        }
    }
    refreshTouchKeys();
    return 1;
}

// A finger on the picture: the pointer, pressed while it stays.
static long pictureFinger = -1;
static EM_BOOL onPictureTouch(int type, const EmscriptenTouchEvent* e, void*) {
    bool ending = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    for (int i = 0; i < e->numTouches; i++) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && pictureFinger < 0) pictureFinger = t.identifier;
        if (t.identifier != pictureFinger) continue;
        pointerAt("#canvas", t.targetX, t.targetY);
        platformInput.mouseDown = !ending;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) platformInput.clickPending = true;
        if (ending) pictureFinger = -1;
    }
    return 1;
}

static void listenToControl(const char* selector, int key) {
    void* data = (void*)(intptr_t)key;
    emscripten_set_touchstart_callback(selector, data, 1, onControlTouch);
    emscripten_set_touchmove_callback(selector, data, 1, onControlTouch);
    emscripten_set_touchend_callback(selector, data, 1, onControlTouch);
    emscripten_set_touchcancel_callback(selector, data, 1, onControlTouch);
}

// ---- Gamepad ------------------------------------------------------------------------
// The browser's standard layout, read into the same pad controls as the
// desktop's, so the game maps them (title menu, bomb, pause, demo) itself.
// Directions: the d-pad or the left stick past a quarter of its travel.
static bool gamepadsOn = false;

// Whether the browser has the gamepad API, without asking it for the pads:
// its first answer costs tens of ms (more on a busy machine), so it is asked
// first by the poll before the second game frame, once the title shows.
EM_JS(int, web_has_gamepad_api, (), { return navigator.getGamepads || navigator.webkitGetGamepads ? 1 : 0; });

void webPollGamepads() {
    bool* pad = platformInput.pad;
    for (int c = 0; c < PadControlCount; c++) pad[c] = false;
    if (!gamepadsOn || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; i++) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        auto button = [&](int b) { return b < state.numButtons && state.digitalButton[b]; };
        auto axis = [&](int a) { return a < state.numAxes ? state.axis[a] : 0.0; };
        const double kStick = 0.25;
        pad[PadLeft] |= button(14) || axis(0) < -kStick;
        pad[PadRight] |= button(15) || axis(0) > kStick;
        pad[PadUp] |= button(12) || axis(1) < -kStick;
        pad[PadDown] |= button(13) || axis(1) > kStick;
        pad[PadA] |= button(0);
        pad[PadB] |= button(1);
        pad[PadX] |= button(2);
        pad[PadY] |= button(3);
        pad[PadLeftShoulder] |= button(4);
        pad[PadRightShoulder] |= button(5);
        pad[PadBack] |= button(8);
        pad[PadStart] |= button(9);
        for (int b = 0; b < state.numButtons; b++) pad[PadAnyButton] |= button(b) != 0;
    }
}

bool isPadDown(int control) {
    if (control < 0 || control >= PadControlCount) return false;
    return platformInput.pad[control];
}

void webInstallInput() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, 1, onKey);
    emscripten_set_keyup_callback(window, nullptr, 1, onKey);
    emscripten_set_mousedown_callback("#canvas", nullptr, 1, onMouse);
    emscripten_set_mouseup_callback("#canvas", nullptr, 1, onMouse);
    emscripten_set_mousemove_callback("#canvas", nullptr, 1, onMouse);
    emscripten_set_mouseup_callback(window, nullptr, 1, onMouseUpAnywhere);
    emscripten_set_touchstart_callback("#canvas", nullptr, 1, onPictureTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, 1, onPictureTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, 1, onPictureTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, 1, onPictureTouch);
    listenToControl("#touch-pad", -1);
    listenToControl("#touch-bomb", KeySpace);
    listenToControl("#touch-pause", KeyA + ('P' - 'A'));
    listenToControl("#touch-demo", KeyA + ('H' - 'A'));  // the camera: "show me how", as H
    listenToControl("#touch-home", KeyEscape);
    listenToControl("#touch-rewind", KeyBackspace);  // back a little, as Backspace
    gamepadsOn = web_has_gamepad_api() != 0;
}
