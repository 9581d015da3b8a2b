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
// After a flip, while the game has nothing new to show: waits up to
// `frames` frame periods for an event (a key, the mouse, the window, a
// quit signal), only if the frame just shown was the same picture as the
// one before it. Returns how many frame periods went by unshown (the game
// passes them as frames in which nothing happened); the pacing goes on
// from there. 0 when it did not wait: the picture changed, a pad is
// connected (pads are asked, not heard), or the backend never waits (the
// headless one, whose caller steps each frame; the page, whose frames the
// browser runs).
int waitWhileStill(GameWindow* w, int frames);
bool isQuitRequested(GameWindow* w);
// The window mode the player switched to (F11, Alt+Enter): true once after
// each switch, with `windowed` set. The page and the headless backend never
// switch.
bool windowModeSwitched(GameWindow* w, bool& windowed);
// Why the last createWindow failed, for a line on standard error.
const char* platformError();
// Stops every thread of the platform (audio device, sample decoding) and
// closes the window. Called once on every way out, before main returns;
// nothing of the platform is used after it.
void closePlatform();

// ---- Work between frames ---------------------------------------------------------
// Nothing in the game runs on a thread of its own: work longer than a frame
// (a proof of a made level) runs in slices between frames, each as long as
// backgroundSliceSeconds allows, so every frame keeps its 16.7 ms: 6 ms on
// the desktop (the SDL backend, and the headless one that stands for it in
// tests and tools), 4 ms on the page, whose browser needs its own share of
// the frame. A slice ends after the step under way, so it may run a few
// milliseconds past that. steadySeconds is a steady clock, in seconds from an arbitrary
// zero, for measuring such a slice; it is never game time (the frame count
// times the fixed step), and nothing the rules decide may depend on it.
double steadySeconds();
double backgroundSliceSeconds();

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
// False until the pointer's position has been reported at all (the SDL
// window before its first mouse event): the position read before then is
// no real one, and the first real one is where the pointer rests, not a
// movement. The headless and page backends always know it.
bool mousePositionKnown();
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
// Whether `path` can be opened for reading (a file that is there but
// refused is named differently from a missing one).
bool fileExists(const std::string& path);

// ---- The user's folders ----------------------------------------------------------
// Where the game keeps what it remembers (userStateFolder: the level
// reached and the settings of each child, $XDG_STATE_HOME/burrowbop,
// default ~/.local/state/burrowbop) and what a child makes
// (userDataFolder: the workshop's levels, $XDG_DATA_HOME/burrowbop, default
// ~/.local/share/burrowbop). A relative or empty XDG variable is ignored.
// The page answers /browser-storage/burrowbop for both, a folder of its
// memory file system whose files it keeps in the browser's storage; the
// headless backend only what a test set (headless.h), else "". "" means
// nowhere to keep anything: the game then remembers in memory only.
// What the files hold is the game's business (ground/progress.h).
std::string userStateFolder();
std::string userDataFolder();
// The careful reader of these files is readUserFile (user files, below).
// Makes the folder and those above it when they are missing, the folder
// itself private to the user (what the game remembers of a child is
// nobody else's). False with a reason in `error`.
bool makeUserFolder(const std::string& folder, std::string& error);
// Removes the file at `path` (never a folder; a link is removed, not what it
// points to). True when it is gone, or never was. On the page the stored
// copy goes too.
bool removeUserFile(const std::string& path, std::string& error);
// Removes the folder when it is empty; a folder still holding anything stays.
void removeUserFolderIfEmpty(const std::string& folder);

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
// The folder the workshop keeps its levels in: userDataFolder() + "/" + the
// name chooseMadeLevelsFolder gave ("levels" until then; each child's
// profile has a folder of its own), so $XDG_DATA_HOME/burrowbop/levels
// (default ~/.local/share/burrowbop/levels) for the first child; the
// page's is in its memory file system, each file written there kept in the
// browser's storage; the headless backend answers with the folder a test
// set (headlessSetLevelsFolder), else the name under headlessSetDataFolder's
// folder, else "". "" means nowhere to save. The folder is made on the
// first write.
std::string madeLevelsFolder();
void chooseMadeLevelsFolder(const std::string& name);
// Writes `bytes` to `path` through a temporary file beside it, fsync and a
// rename: a crash leaves the old file or the new, never half of one. The
// temporary file has a fresh name ("NAME.tmp-" and six letters), made
// exclusively (O_CREAT | O_EXCL, no link followed, mode 0644), so nothing
// already lying beside `path` is ever written through. Folders above `path`
// are made as needed. False with a reason in `error` ("PATH: why"; the old
// file is then untouched and no temporary file is left).
bool writeFileSafely(const std::string& path, const std::string& bytes, std::string& error);
// Reads the whole of a file a user may have put anything in (the workshop's
// slots, the state file, a file given to --play): opened without blocking
// and, unless `followLink`, without following a link in its last part;
// anything but a regular file (a FIFO, a device, a folder, a link), or a
// file over maxBytes, is refused without waiting on it. Missing: no such
// file (nothing to say). Refused: `error` says why; `out` is left empty.
enum UserFileResult { UserFileRead, UserFileMissing, UserFileRefused };
UserFileResult readUserFile(const std::string& path, std::string& out, size_t maxBytes, std::string& error,
                            bool followLink = false);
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
