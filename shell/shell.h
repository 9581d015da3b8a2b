// shell.h -- the game shell. Sections by file: the command line
// (options.cpp), start-up and the main loop (startup.cpp; main.cpp and the
// page's web_main.cpp call it), input (input.cpp), the screen state machine
// (states.cpp), the title (title.cpp), demos (demo.cpp), the sequences
// between levels (sequences.cpp), help for a stuck child and the music
// switch (help.cpp), the gentle speeds and the bomb's aim (speed.cpp),
// rewind and the rescue (rewind.cpp, rescue.cpp), tap to go (tap.h), the
// music picture (music_picture.h), the children's faces (profiles.h), the
// celebration after the last level (celebration.cpp), the credits
// (credits.cpp), the workshop (workshop_slots.cpp, workshop_play.cpp,
// workshop_proof.cpp, workshop_screen.cpp, share_code.cpp; its record in
// workshop.h). Recorded input is ground's (ground/replay_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/file_report.h"
#include "ground/made_level.h"
#include "ground/progress.h"
#include "ground/replay_file.h"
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
    std::string language;          // --language CODE: the hints' language ("" the desktop's)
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
// ---- the rewind and the rescue when stuck (rewind.cpp, rescue.cpp) ----------------------------
// Backspace, a pad's left shoulder or the status bar's rewind picture take
// the game back a second per press (held: on, at a child's pace), up to 30
// seconds, from a ring of snapshots of play taken ten times a second. Not a
// rule of the game: its control is not in the InputMask (ShellControls), a
// replay or a demo never holds it, and nothing of it is in the state hash.
const int kRewindFramesPerPoint = 6;   // a snapshot every tenth of a second of play
const int kRewindStepFrames = 60;      // a press goes back a second of play
const int kRewindPoints = 30 * 60 / kRewindFramesPerPoint + 1;  // 30 s, both ends
// Called by runFrame's screen frame before the screen runs: a press or hold
// of the rewind. True when the frame is the rewind's: the game stands
// still (drawn as it is now), the screen's own frame does not run.
bool runRewindFrame(InputMask mask);
// Called after the screen's frame: counts the frames of play, takes the
// ring's snapshots, watches for a bad mark and for a dead end.
// `before`: the screen when the frame began; `still`: runRewindFrame's answer.
void afterRewindableFrame(int before, bool still);
// The ring emptied and the offers ended: at every level start.
void clearRewind();
// The status bar's rewind picture (while it is offered) and the picture
// over the hero after a step back. After the screen's frame.
void drawRewindSigns();
// What the ring holds now: snapshots, and the frames of play they span.
int rewindPointsHeld();
int rewindFramesPlayed();
// The memory the ring takes now, bytes (its snapshots and their actors).
size_t rewindRingBytes();
// The rewind picture offered in the status bar now (a bad mark, a loss, a
// step back, a dead end), and blinking because of a dead end.
bool rewindOffered();
bool rescueOffered();

// rescue.cpp: may the level still be won from where the hero stands? The
// cell model (solve/reach) is asked again only when something changed (the
// hero's cell, the bags, the terrain) and only while the hero is settled
// (standing on plain ground, no bomb or hole): at most one look a frame.
enum DeadEndVerdict { DeadEndUnknown, DeadEndWinnable, DeadEndProven };
// One frame's watch (Playing frames). Returns the verdict for now.
DeadEndVerdict watchForDeadEnd();
// The verdict of the last look, and whether it was taken in this very state.
DeadEndVerdict deadEndVerdict();
bool deadEndVerdictIsFresh();
void forgetDeadEnd();
// Looks so far, and those of them with the whole model (for the bench and
// the tests).
long deadEndLooks();
long deadEndFullLooks();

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
// For the rewind: the frames of the child's play of a made level recorded
// so far (0 when none plays), that record cut back to `frames`, and whether
// "show me how" is playing the made level (no rewind then).
size_t madeLevelFramesRecorded();
void cutMadeLevelRecord(size_t frames);
bool madeLevelShowing();
// The level of `arg`: a level file (900 bytes), a file holding a share code,
// or a share code. False with one line's reason in `error`.
bool readPlayArgument(const std::string& arg, MadeLevel& level, std::vector<InputMask>& solution,
                      std::string& error);

// ---- recorded input --------------------------------------------------------------------------
// The replay file (Replay, loadReplay, saveReplay) has its one
// home in ground/replay_file.h: the demos read it, the tools write it.
