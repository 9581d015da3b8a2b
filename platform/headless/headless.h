// headless.h -- extra calls of the headless backend, for tests, replays and
// tools. The game never calls these; only programs linked with
// platform/headless/ may.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../damage.h"

struct Sound;
struct Picture;

// The folder makeGamePath answers with (default: the program's own folder).
void headlessSetGameFolder(const char* folder);

// The folder madeLevelsFolder answers with ("" by default: nothing is saved).
void headlessSetLevelsFolder(const char* folder);
// The folder userDataFolder answers with ("" by default); with no levels
// folder set, madeLevelsFolder is the chosen name under it (each child's).
void headlessSetDataFolder(const char* folder);
// The clipboard as the page's answers: late on, clipboardText answers false
// (the browser "is asked": clipboardAnswerComing) until
// headlessClipboardAnswers gives the text, which clipboardAnswerArrived
// then reports once.
void headlessSetClipboardLate(bool late);
void headlessClipboardAnswers(const std::string& text);

// Scripted input: the keys held and the mouse, as the next queries see them.
void headlessSetKey(int key, bool down);
void headlessReleaseAllKeys();
void headlessSetMouse(int x, int y, bool leftDown);
// A press and release at (x, y) between two frames, as a tap on a touchpad
// sends them: the next frame sees the button down, the one after up.
void headlessQuickClick(int x, int y);
// A gamepad control (PadControl) held or released; pads stay as set until
// set again (headlessReleaseAllKeys leaves them alone).
void headlessSetPad(int control, bool down);

// The state folder is off here unless switched on (tests point
// XDG_STATE_HOME at a folder of their own first): userStateFolder() is ""
// until then. What the game remembered in memory stays until it loads again.
void headlessUseStateFile(bool on);

// Ask the window to close (isQuitRequested turns true).
void headlessRequestQuit();

// The composed frame: 800 x 600 pixels, 0xAARRGGBB, row by row. The frame
// is the one being composed (flipBackBuffer leaves it as presented).
const uint32_t* headlessFramePixels();
// Drawing off: blits draw nothing and flips and clearWindow no longer clear the
// frame, so frames nobody looks at cost only the game's rules (replay
// checks, the level solver). The game plays the same either way. Default on.
void headlessSetDrawing(bool on);
uint64_t headlessFrameHash();               // FNV-1a over the RGB of the frame
bool headlessSavePng(const char* path);     // the current frame as PNG
int headlessFlipCount();                    // flipBackBuffer calls so far
// The frame rate last asked (setMaxFrameRate; 60 until asked), and the time
// the flips so far would have taken at the rates asked, ms: each flip's
// deadline is 1000 / fps ms after the one before, as the window paces them.
int headlessFrameRate();
double headlessClockMs();
// Called at every flipBackBuffer with the frame as presented (null: none):
// a test can look at the frames shown inside one pass of the main loop,
// such as the panel wipe's.
void headlessSetFlipHook(void (*hook)());
// The parts of the frame the last flipBackBuffer changed: what a window
// would have scaled and sent (everything at the first flip).
const std::vector<DamageBand>& headlessFrameDamage();

// Audio: mix the playing samples and music into `frames` stereo frames of
// 16-bit samples at 44100 Hz. With capture off (the default) nothing is
// mixed and playing samples just advance on flip (735 frames per flip at
// 60 frames a second, 1470 at 30: real time;
// music stays put). The first headlessMixAudio turns capture on, so from
// then on sound advances only as it is mixed; headlessSetAudioCapture(false)
// goes back to advancing on flip.
void headlessMixAudio(int16_t* out, int frames);
void headlessSetAudioCapture(bool on);

// The file the Sound was last loaded from (loadSample's path), "" if none.
std::string headlessSoundFile(const Sound* s);

// What preferredLanguages answers from now on (empty: none, the default).
void headlessSetPreferredLanguages(const std::vector<std::string>& languages);

// Which samples were started (playSample) since the last call: fills up to
// `max` Sound pointers, returns how many.
int headlessTakeStartedSounds(const Sound** out, int max);

// What a Sound is doing now: a voice (or the module) still playing, its
// volume as last set (0..100), and the order a module starts at.
bool headlessSoundPlaying(const Sound* s);
int headlessSoundVolume(const Sound* s);
int headlessModuleOrder(const Sound* s);

// Every blit from now on is also written to `into` (null stops): what a
// frame draws, so a benchmark can replay exactly those blits alone.
struct HeadlessBlit {
    Picture* picture;
    float x1, y1, x2, y2, dx, dy;
    bool blend;  // blitAlphaRect (else blitRect)
};
void headlessRecordBlits(std::vector<HeadlessBlit>* into);
