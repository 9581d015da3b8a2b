// platform.h -- everything the game needs of the machine: window and frame
// pacing, pictures and blits, keyboard and mouse, paths beside the program,
// the picture archive, sound samples and module music.
//
// The game core includes this header and nothing from SDL. Three backends
// implement it and are chosen at link time:
//   platform/sdl/       the real window, input and audio device (the game);
//   platform/headless/  an offscreen 800 x 600 frame, input set by the
//                       caller, audio mixed on demand (tests, replays, tools);
//   platform/web/       a canvas in a browser page (the web build).
// Extra calls of the headless backend are in platform/headless/headless.h.
// What they share (pictures, the frame, the archive, the mixer) is plain
// memory and the game's own readers; platform/desktop/ holds what only the
// first two share (DUMB, vorbisfile, the decoding thread).
//
// Nothing here calls back into the game. Failures are return values.
#pragma once

#include <string>
#include <vector>

struct GameWindow;
struct Picture;
struct Sound;

// ---- Keys --------------------------------------------------------------
// The game's key numbering.
enum KeyCode {
    KeyLeft = 0,
    KeyUp = 1,
    KeyDown = 2,
    KeyRight = 3,
    KeySpace = 4,
    KeyReturn = 7,
    KeyLControl = 9,
    KeyF1 = 10,
    KeyF2 = 11,
    KeyBackspace = 22,
    KeyEscape = 24,
    KeyA = 25,  // KeyA + n is the n-th letter: B 26, P 40, S 43, Z 50
    KeyZ = 50,
    KeyCodeCount = 51
};

// ---- Window --------------------------------------------------------------
// newWindow: a window object, not yet shown. createWindow opens it (the
// SDL backend: fullscreen on the desktop with the 800 x 600 picture
// letterboxed; windowed true gives a plain window). Returns false when no
// window could be opened. setMaxFrameRate paces flipBackBuffer to exact
// 1000/fps ms deadlines. flipBackBuffer presents the composed frame,
// handles pending window events, waits out the frame cap and sleeps while
// the window is minimised or unfocused (still noticing a close request).
GameWindow* newWindow();
bool createWindow(GameWindow* w, bool windowed, const char* title);
// The window's icon: a PNG with transparency (the SDL backend; false when it
// cannot be read, the window keeps the desktop's default).
bool setWindowIcon(GameWindow* w, const char* pngPath);
void setMaxFrameRate(GameWindow* w, int framesPerSecond);
void flipBackBuffer(GameWindow* w, bool clear, bool wait);
// The colour a clear fills the frame with (channels 0..1; default black);
// clearWindow clears the frame to it now.
void setClearColor(GameWindow* w, float r, float g, float b);
void clearWindow(GameWindow* w);
// The frame being composed starts from the picture shown last, not from the
// clear colour the last flip asked for (a panel grows over that picture).
void keepLastFrame(GameWindow* w);
bool isQuitRequested(GameWindow* w);
// Why the last createWindow failed, for a line on standard error.
const char* platformError();
// Stops every thread of the platform (audio device, sample decoding) and
// closes the window. Called once on every way out, before main returns;
// nothing of the platform is used after it.
void closePlatform();

// ---- Pictures --------------------------------------------------------------
// loadPicture finds a bare file name (case-insensitive) in the mounted
// archive, else on disk beside the program. It lower-cases the name in
// place. Any uncompressed BMP (platform/bmp.h). With the colour key set, key-coloured pixels
// are fully transparent and all others fully opaque. Returns false on
// failure (the picture stays empty and draws nothing).
Picture* newPicture();
void deletePicture(Picture* p);
void setColorKey(Picture* p, bool enable, int r, int g, int b);
bool loadPicture(Picture* p, char* name);
int getWidth(const Picture* p);
int getHeight(const Picture* p);
// Copy the source rectangle (x1, y1)-(x2, y2) 1:1 to the frame at (dx, dy).
// blitRect ignores transparency; blitAlphaRect blends (keyed pixels skipped).
void blitRect(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy);
void blitAlphaRect(Picture* p, float x1, float y1, float x2, float y2, float dx, float dy);

// ---- Input -----------------------------------------------------------------
// State at the moment of asking, not events. Mouse in 800 x 600 game pixels.
bool isKeyDown(int key);
int mouseX();
int mouseY();
bool isMouseDown();
void hideCursor();
void showCursor();

// ---- Paths and archive -------------------------------------------------------
// makeGamePath: the program's own folder + "/" + name, with the game's '\'
// made '/' and one leading separator dropped. The result lives until the
// next call.
const char* makeGamePath(const char* name);
// The folder makeGamePath answers with from now on (the page's virtual
// file system, a test's game folder); empty = the program's own folder.
void setGameFolderOverride(const char* folder);
// mountArchive: 0 on success. A tar archive that loadPicture looks in first.
int mountArchive(const char* path);
// readSmallFile: the whole file at `path` into `out`. False when it cannot be
// opened or read, or is longer than maxBytes (out is then left empty).
bool readSmallFile(const char* path, std::string& out, long maxBytes);

// ---- Remembered state ------------------------------------------------------------
// The highest level reached and the window mode, kept between runs in one
// small text file, $XDG_STATE_HOME/burrowbop/state (default
// ~/.local/state/burrowbop/state). loadRememberedState reads it once: a
// missing file is a first start; a damaged one is ignored with one line on
// standard error. The remember* calls rewrite the file (a temporary file,
// then rename) only when what they record changes; a folder that cannot be
// written costs one line on standard error and is then left alone. The
// headless backend keeps no state unless a test asks (headless.h).
void loadRememberedState(int highestLevel);  // levels beyond highestLevel are damage
int rememberedLevel();                       // 0: none yet
int rememberedWindowMode();                  // -1: none yet, 0: full screen, 1: window
void rememberLevelReached(int level);        // kept if higher than the one remembered
void rememberWindowMode(bool windowed);
bool rememberedMusicOff();                   // false: none yet, or on
void rememberMusicOff(bool off);

// ---- Languages (sdl_locale.cpp, headless.cpp, web_locale.cpp) ------------------------------
// The languages the user prefers, most preferred first, as the desktop
// names them ("fr_FR", "pt_BR", "de", "en-GB", ...): SDL's preferred locales
// (from the desktop's settings, LANGUAGE and LANG); the page's
// navigator.languages; the headless backend answers what a test set
// (headlessSetPreferredLanguages), else none. Empty when unknown. The words
// come from outside: the caller checks them before using one in a path.
std::vector<std::string> preferredLanguages();

// ---- Gamepads ----------------------------------------------------------------------
// Every connected pad (SDL's game controller layout), read at the moment of
// asking like the keys. The directions are the d-pad or the left stick past
// a dead zone of a quarter of its travel. PadAnyButton: any button at all.
enum PadControl {
    PadLeft,
    PadRight,
    PadUp,
    PadDown,
    PadA,      // south
    PadB,      // east
    PadX,      // west
    PadY,      // north
    PadStart,
    PadBack,
    PadLeftShoulder,
    PadRightShoulder,
    PadAnyButton,
    PadControlCount
};
bool isPadDown(int control);

// ---- Sound -------------------------------------------------------------------
// A Sound is a sample (Ogg Vorbis, decoded at load) or a module (XM). Failed
// loads leave a silent Sound on which every call does nothing. Volumes are
// 0..100, clamped.
Sound* newSound();
void deleteSound(Sound* s);
bool loadSample(Sound* s, const char* path, int volume, bool loop, int voices);
void playSample(Sound* s);   // restarts the next voice in turn
void stopSample(Sound* s);
bool isSamplePlaying(const Sound* s);  // a voice still sounding
void setVolume(Sound* s, int volume);
bool loadModule(Sound* s, const char* path);
void playModule(Sound* s, bool loop);
void stopModule(Sound* s);   // also rewinds to order 0
void setModuleOrder(Sound* s, int order);

// ---- Made levels, share codes, clipboard (user_files.cpp; the clipboard per backend) ----
// The folder the workshop keeps its levels in, $XDG_DATA_HOME/burrowbop/levels
// (default ~/.local/share/burrowbop/levels); the page's is in its memory
// file system, each file written there kept in the browser's storage; the
// headless backend answers with the folder a test set
// (headlessSetLevelsFolder), else "". "" means nowhere to save. The folder
// is made on the first write.
std::string madeLevelsFolder();
// Writes `bytes` to `path` through a temporary file beside it, fsync and a
// rename: a crash leaves the old file or the new, never half of one. False
// with a reason in `error` (the old file is then untouched).
bool writeFileSafely(const std::string& path, const std::string& bytes, std::string& error);
// The names in a folder (not "." or ".."), sorted; empty when it cannot be read.
std::vector<std::string> folderNames(const std::string& folder);
// zlib streams. expandBytes refuses a stream that is damaged, cut short,
// followed by anything or that would expand past maxBytes. zlib's on the
// desktop, our own on the page (platform/deflate_own.h).
bool compressBytes(const std::string& in, std::string& out);
bool expandBytes(const std::string& in, std::string& out, size_t maxBytes);
// The clipboard as text (SDL's; the page's through the browser; the headless
// backend keeps a buffer of its own). False when there is none or it holds
// no text.
bool setClipboardText(const std::string& text);
bool clipboardText(std::string& text);
// The page's clipboard answers late: clipboardText is false while the
// browser is still asked (clipboardAnswerComing true: no refusal to show),
// and clipboardAnswerArrived is true once when the text came (a read of the
// clipboard, or a paste into the page's own field): the game then pastes as
// Ctrl+V would. Elsewhere both are always false.
bool clipboardAnswerComing();
bool clipboardAnswerArrived();
// The address that opens a level code: the page's own with #level=CODE; ""
// where the bare code is what is shared (the desktop).
std::string levelAddress(const std::string& code);
// The level code in the page's address (#level=CODE): true once at start-up
// when there is one, and once each time the address changes to hold one.
// Elsewhere always false (the desktop has --play).
bool addressedLevelCode(std::string& code);
