// shell.h -- the game shell: start-up and main loop, input, the screen
// state machine, the title, the sequences between levels, the credits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/file_report.h"
#include "ground/made_level.h"
#include "ground/progress.h"
#include "ground/session.h"
#include "ground/sprites.h"
#include "ground/state_hash.h"
#include "play/play.h"

// ---- command line (options.cpp) ------------------------------------------------------------
// What the command line asks of this run. Zero / -1: as remembered, else as
// the game always starts.
struct LaunchOptions {
    int level = 0;        // 1..50: the title starts there
    int speed = 0;        // --speed 50|75|100 (0: as remembered)
    int firstSpeed = 100; // the speed when none is asked or remembered (the game's main: a child's first start)
    int windowMode = -1;  // 0: full screen, 1: window
    bool workshop = false;         // --workshop: start in the workshop
    bool playMade = false;         // --play CODE|FILE: start playing this level
    MadeLevel madeLevel;           // ... read and checked by parseCommandLine
    std::vector<InputMask> madeSolution;  // the code's solution, kept, not yet trusted
};
// The speed of a first start, when the command line asks none and none is
// remembered: the tortoise. A child playing alone for the first time has
// time to see the monster coming and to let go of a key (a five-year-old
// reacts in about half a second, two and a half times a teenager's time);
// the hare is one tap away on the title and stays chosen from then on.
const int kChildFirstSpeed = 75;
// -1 when the game should run; else the exit code after --help or
// --version (0) or a bad command line (2, the usage printed on stderr).
int parseCommandLine(int argc, char** argv, LaunchOptions& options);

// ---- start-up and main loop (startup.cpp) ------------------------------------------------
// Start-up up to the title. Returns 0 when the game can run, else the exit
// code (a line naming what failed has been printed on stderr).
int startUp(const LaunchOptions& options = LaunchOptions());
// One pass of the main loop. False when the loop must end (window closed
// or Quit) -- checked before the frame, as the loop does.
bool mainLoopPass();
// Runs the loop until it ends, shows the cursor; returns the exit code.
int runMainLoop();
void loadLevelPictures();

// ---- input (input.cpp) -------------------------------------------------------------------
InputMask sampleKeys();
InputMask samplePointer();
// The key that sets each bit (Bomb has two: Space and left Control).
struct InputKeyBinding {
    InputBit bit;
    int key;
};
extern const InputKeyBinding kInputKeys[];
extern const int kInputKeyCount;

// ---- screen state machine (states.cpp) -------------------------------------------------
void runFrame();
// Every game field back to its start-up value; the window, the pictures,
// the sound bank, the music and the demo's own state stay.
void resetToStartUpState();
void playSelectedLevel();
void startNewGame();
void startLevel();
// A screen never enters another: it asks for the screen it wants next
// (session.screenAsked) and ends its frame; runFrame acts on the ask once,
// where the screen's frame returns to it, before the frame's last signs
// are drawn -- the very place the screen's own call used to run. The one
// who asks does its own part first (its cue, the hints stopped, the music).
enum ScreenAsk {
    AskNothing = 0,
    AskTitle,          // enterTitle
    AskTitleHeld,      // enterTitle, the press that asked still held (no click on a button)
    AskCredits,        // showCredits
    AskNewGame,        // playSelectedLevel: a new game at the level shown
    AskLevelStart,     // startLevel: the next level, after a won one
    AskLevelAgain,     // startLevel and the restarted level's first picture, after a loss
    AskCelebration,    // startCelebration, after the last level
    AskWorkshop,       // enterWorkshop
    AskMadeLevel,      // the made level askMadeLevel named (the workshop)
};
void askScreen(int ask);
// A screen change was asked in this frame: the rest of the asking screen's
// frame does not run (it used to end the frame by changing the screen).
bool screenAsked();
// Acts on the ask and clears it. runFrame calls it; start-up and the page's
// main, which enter the first screen themselves, need not.
void actOnScreenAsked();

// ---- title (title.cpp) -----------------------------------------------------------------------
void enterTitle();
void runTitleFrame(InputMask mask);
// The title's extra keys (sampleKeys calls it there): W or a pad's Y opens
// the workshop, Ctrl+V pastes a share code.
InputMask sampleTitleWorkshopKeys();
void clampSelectedLevel();
void drawNumber(int value, int x, int y, int spacing);

// ---- demos (demo.cpp) ------------------------------------------------------------------------
// Called by runFrame after sampleKeys, before the screen's frame: starts a
// demo (H in a level, the title left alone for 30 s), plays one (`mask`
// becomes the solution's), or ends one on the player's key, click or (on the
// title) pointer. False when the frame is over: a demo started or ended.
bool runDemoInput(InputMask& mask);
// A level's solution from the game folder (demo/levelNN.replay). False, with
// one line on stderr the first time, when it is missing or refused.
bool loadDemo(int level, std::vector<InputMask>& masks);
// mode: DemoInLevel or DemoOnTitle. False, changing nothing, without a usable solution.
bool startDemo(int level, int mode);
// H in a made level with a trusted way: the way from the made level's fresh
// start (DemoInMadeLevel); its end gives the made level back to the player.
void showMadeLevelWay(const std::vector<InputMask>& way);
void endDemo();
// The blinking sign in the status bar while a demo plays.
void drawDemoSign();
// The still title: how many frames from now would pass with nothing in
// them (no demo due, nothing moving or sounding that the frames drive) if
// no input came; 0 when the title is not still (any key, button or pad
// held, the pointer moved, a demo or a hint playing, another screen). The
// main loop may then wait for input instead of running those frames, and
// passes them with passStillTitleFrames, which does to the game exactly
// what as many such frames would.
int stillTitleFrames();
void passStillTitleFrames(int frames);

// ---- sequences (sequences.cpp) ---------------------------------------------------------------
void panelTransition();
void drawStarRing(bool intro);
void updatePause(InputMask mask);
void runIntroSteps();
void runLevelWonSteps();
void runGameCompleteSteps();
void runHeroDiedSteps();

// ---- help for a stuck child, the music switch (help.cpp) ----------------------------------
void resetHelpForLevelStart();
void watchForStuckChild();
bool cameraOffered();
bool cameraClicked();
void runMusicSwitch(InputMask mask);
void drawMusicOffSign();

// ---- the gentle speeds and the bomb's aim (speed.cpp) ---------------------------------------
// The speed in percent: 50 (the snail), 75 (the tortoise) or 100 (the hare).
int gameSpeed();
bool isGameSpeed(int percent);
void setGameSpeed(int percent);      // for this run only (start-up, --speed, tests)
// Start-up: the speed, and the window paced at 60 frames a second.
void startSpeedPacing(int percent);
// The frame rate of the screen shown now: the speed's in a level's screens, else 60.
int framesPerSecondNow();
// Called by the main loop before each flip: asks the window for that rate when it changes.
void paceThisFrame();
void paceWipe();  // the panel wipe's frames: 60 a second
// The title's column of the three speeds.
const int kTitleLitSpeed = ButtonCount;  // titleLit: the light on the speed column
void drawTitleSpeeds(int hovered);  // hovered: the picture under the mouse's hand, or -1
int titleSpeedUnder(float x, float y);  // 0..2, or -1
void titleSpeedHandPlace(float& x, float& y);
void pressTitleSpeed(int under);  // under: the picture under the hand, or -1 (the keys: the next one)
// The pause sign's row of the three speeds (called while paused).
void runPauseSpeeds(InputMask mask);
// Called by runFrame after the screen's frame: the bomb's aim, the status
// bar's speed sign. A click on that sign is the Pause control:
InputMask speedSignInput();
void endSpeedFrame(InputMask mask);
bool bombAimShown();

// ---- the celebration after the last level (celebration.cpp) ---------------------------------
void startCelebration();
void runCelebrationFrame(InputMask mask);
// Any key, mouse button or pad button held now (or a bit of `mask`).
bool anyInputHeld(InputMask mask);

// ---- credits (credits.cpp) --------------------------------------------------------------------
void showCredits();
void runCreditsFrame(InputMask mask);

// ---- the workshop (workshop_slots.cpp, workshop_play.cpp, workshop_proof.cpp,
//      workshop_screen.cpp, share_code.cpp; its record: workshop.h) ----------------------------
// A child makes levels in 20 slots kept as level files in madeLevelsFolder();
// the workshop's own record lives outside GameState (it decides nothing a
// replay holds). Entered from the title's workshop button (W, a pad's Y) or
// --workshop; Escape goes back to the title, every change already saved.
void enterWorkshop();
void runWorkshopFrame(InputMask mask);
// Another child's profile was chosen: the proof under way stops, and the
// slots are read again (from that child's folder) when the workshop opens.
void forgetWorkshopSlots();
// The workshop's keys and pad as one mask (sampleKeys calls it on that
// screen).
InputMask sampleWorkshopKeys();
// Ctrl+V (InputPaste) and Ctrl+C (InputWorkCopy), and the page's clipboard
// answering late as a press of Ctrl+V of its own (share_code.cpp).
InputMask sampleClipboardKeys();
// The workshop's reach check of the level on the grid has answered (it
// walks in slices, one a frame, after each change): for tests and benches.
bool workshopReachAnswered();
// Plays a made level with the game's rules from a fresh start (as a replay
// starts: every game field at its start-up value, then Play); currentLevel
// is 0 while it plays. `fromWorkshop`: its end comes back to the workshop
// (and a win is kept as the slot's solution), else to the title.
void startMadeLevel(const MadeLevel& level, bool fromWorkshop, bool proven);
// Plays a level that came as a share code (--play, a paste on the title):
// its solution, if any, is replayed on a copy of the game first; only a
// solution that wins it makes it proven (and "show me how" plays it), else
// one line on standard error and it plays as not proven yet.
// The title's paste asks for it (askCodeLevel); start-up and the page's
// address play it at once (playCodeLevel).
void playCodeLevel(const MadeLevel& level, const std::vector<InputMask>& solution);
void askCodeLevel(const MadeLevel& level, const std::vector<InputMask>& solution);
// runFrame's act on AskMadeLevel: the made level asked for, from a fresh start.
void startAskedMadeLevel();
// Asks for the made level being played again, from its fresh start, with its way.
void askMadeLevelAgain();
// Called by runFrame after sampleKeys while a made level plays: records the
// frame's mask, and on Escape or the level's end goes back. True when the
// frame is over.
bool runMadeLevelInput(InputMask& mask);
// The "not proven yet" sign in the status bar while a made level without a
// trusted solution plays.
void drawMadeLevelSign();
// The one refusal of a code a person handed the game (a paste, the page's
// address): "burrowbop: WHAT refused: ERROR" on standard error, the
// refused-code picture for kCodeRefusalMs, and the refusing cue `withCue`.
void refuseShareCode(const std::string& what, const std::string& error, bool withCue);
// The level of `arg`: a level file (900 bytes), a file holding a share code,
// or a share code. False with one line's reason in `error`.
bool readPlayArgument(const std::string& arg, MadeLevel& level, std::vector<InputMask>& solution,
                      std::string& error);

// ---- recorded input (replay_file.cpp) ---------------------------------------------------------
// A replay: a small versioned header and one input mask per frame, started
// from a fresh start-up with Play pressed at its level. Text, one item a line:
//   burrowbop-replay 1
//   level 7
//   masks 0 120        (mask in hex, then how many frames in a row)
//   masks 8 35
//   check 120 0f1e2d3c4b5a6978  (optional, any number, frames rising: the state
//                                hash after that many frames, so a replay that
//                                plays differently names the first frame it did)
//   expect 1a2b3c4d5e6f7081   (optional: the state hash after the last frame)
// Lines starting with '#' are comments. The game's demos read only the
// level and the masks.
const int kReplayVersion = 1;
const long kReplayMaxFrames = 60L * 60 * 60;  // an hour of play: longer is not a replay of ours

struct ReplayCheck {
    int frame;      // after this many masks (1 = the intro's first frame)
    uint64_t hash;  // sessionStateHash then
};

struct Replay {
    int level = 1;
    std::vector<InputMask> masks;  // one per frame, from the intro's first frame
    std::vector<ReplayCheck> checks;  // frames rising, each at most masks.size()
    bool hasExpect = false;
    uint64_t expectHash = 0;
};

// Reads a replay (the file through the platform). On failure (missing file,
// wrong version, any bad line) returns false, `out` empty, with a message
// naming the file and line in `error`.
bool loadReplay(const std::string& path, Replay& out, std::string& error);
bool parseReplay(const std::string& text, const std::string& name, Replay& out, std::string& error);
