// shell.h -- the game shell: start-up and main loop, input, the screen
// state machine, the title, the sequences between levels, the credits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/file_report.h"
#include "ground/made_level.h"
#include "ground/session.h"
#include "ground/sprites.h"
#include "ground/state_hash.h"
#include "play/play.h"

// ---- command line (options.cpp) ------------------------------------------------------------
// What the command line asks of this run. Zero / -1: as remembered, else as
// the game always starts.
struct LaunchOptions {
    int level = 0;        // 1..50: the title starts there
    int windowMode = -1;  // 0: full screen, 1: window
    bool workshop = false;         // --workshop: start in the workshop
    bool playMade = false;         // --play CODE|FILE: start playing this level
    std::string language;          // --language CODE: the hints' language ("" the desktop's)
    MadeLevel madeLevel;           // ... read and checked by parseCommandLine
    std::vector<InputMask> madeSolution;  // the code's solution, kept, not yet trusted
};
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
void startNewGame();
void startLevel();

// ---- title (title.cpp) -----------------------------------------------------------------------
void enterTitle();
void runTitleFrame(InputMask mask);
void playSelectedLevel();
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
void endDemo();
// The blinking sign in the status bar while a demo plays.
void drawDemoSign();
// Every game field back to its start-up value; the window, the pictures,
// the sound bank, the music and the demo's own state stay.
void resetToStartUpState();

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
// The hints in the child's language: the parent's --language (`parentChoice`,
// "" for none) or else the desktop's preferred languages, the first the game
// has voices for (voices/LL/ in the game folder); English otherwise. Called
// by start-up; an asked-for language without voices costs one line on
// standard error.
void chooseHintLanguage(const std::string& parentChoice);
// The code of the hints' language ("fr", "pt_BR"), "" for English.
std::string hintLanguage();
// The first of `preferred` (locale names: "fr_FR.UTF-8", "pt-BR", "C") found in
// `shipped` (voice folders), by its whole code, then its language alone, then
// the language with any country; "" (English) when English comes first or
// none is found. Malformed names are passed over.
std::string pickHintLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& shipped);
// A language code as the game writes it ("pt_BR", "fr"), "" when `name` is not
// a locale name; C and POSIX are "en".
std::string languageCode(const std::string& name);
// Puts the hints' voices of that language in the sound bank (each hint the
// language lacks, or whose file is damaged, stays English). Start-up and
// every level start call it; it loads only what changed.
void useHintVoices();
bool cameraOffered();
bool cameraClicked();
void runMusicSwitch(InputMask mask);
void drawMusicOffSign();

// ---- the celebration after the last level (celebration.cpp) ---------------------------------
void startCelebration();
void runCelebrationFrame(InputMask mask);
// Any key, mouse button or pad button held now (or a bit of `mask`).
bool anyInputHeld(InputMask mask);

// ---- credits (credits.cpp) --------------------------------------------------------------------
void showCredits();
void runCreditsFrame(InputMask mask);

// ---- the workshop (workshop.cpp, workshop_screen.cpp) --------------------------------------
// A child makes levels in 20 slots kept as level files in madeLevelsFolder();
// the workshop's own record lives outside GameState (it decides nothing a
// replay holds). Entered from the title's workshop button (W, a pad's Y) or
// --workshop; Escape goes back to the title, every change already saved.
void enterWorkshop();
void runWorkshopFrame(InputMask mask);
// The workshop's keys and pad as one mask (sampleKeys calls it on that
// screen), and the title's extra keys: W or a pad's Y opens the workshop,
// Ctrl+V pastes a share code.
InputMask sampleWorkshopKeys();
InputMask sampleTitleWorkshopKeys();
// The title's workshop button and the keys above. Called by runTitleFrame
// before the actors are drawn; true when the title was left.
bool runTitleWorkshopButton(InputMask mask, float pointerX, float pointerY);
// Plays a made level with the game's rules from a fresh start (as a replay
// starts: every game field at its start-up value, then Play); currentLevel
// is 0 while it plays. `fromWorkshop`: its end comes back to the workshop
// (and a win is kept as the slot's solution), else to the title.
void startMadeLevel(const MadeLevel& level, bool fromWorkshop, bool proven);
// Plays a level that came as a share code (--play, a paste on the title):
// its solution, if any, is replayed on a copy of the game first; only a
// solution that wins it makes it proven (and "show me how" plays it), else
// one line on standard error and it plays as not proven yet.
void playCodeLevel(const MadeLevel& level, const std::vector<InputMask>& solution);
// Called by runFrame after sampleKeys while a made level plays: records the
// frame's mask, and on Escape or the level's end goes back. True when the
// frame is over.
bool runMadeLevelInput(InputMask& mask);
// The "not proven yet" sign in the status bar while a made level without a
// trusted solution plays.
void drawMadeLevelSign();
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
