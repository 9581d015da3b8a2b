// session.h -- GameSession, the one record of every variable of the game.
//
// It is made of two records: GameState, everything that decides what
// happens next (what the state hash, a snapshot and a replay are about), and
// ProgramHandles, what the running program opened and loaded (the window,
// the pictures, the sound bank, the music), which differ from run to run.
// Fields are reached the same way in both: session.timeLeft, session.window.
//
// Each field says what it means, its unit and which subsystem writes it.
// Fields without a start-up value start at zero (the record is
// zero-initialised). Timers are float milliseconds unless said otherwise;
// positions are float screen pixels, origin top-left, y down.
#pragma once

#include <cstdint>

struct GameWindow;
struct Picture;
struct Sound;
struct Actor;

// The screens of the game (values are fixed: replays and tests store them).
enum ScreenState {
    Title = 1,
    LevelIntro = 5,
    Playing = 6,
    Paused = 7,
    LevelWon = 8,
    GameComplete = 9,
    HeroDied = 10,
    Credits = 13,
    Quit = 14,
    Workshop = 15  // making a level (shell/workshop; no replay holds it)
};

// One frame's controls, sampled once per frame (shell/input).
typedef uint32_t InputMask;
enum InputBit : uint32_t {
    InputDown = 0x2,
    InputLeft = 0x4,
    InputRight = 0x8,
    InputUp = 0x10,
    InputEscape = 0x80,
    InputSelect = 0x100,
    InputKeyB = 0x200,
    InputKeyS = 0x1000,
    InputBomb = 0x2000,
    InputPause = 0x8000,
    // A gamepad on the title and the credits (no key gives these):
    InputMenuPrevious = 0x10000,  // left: the level number down
    InputMenuNext = 0x20000,      // right: the level number up
    InputMenuPlay = 0x40000,      // A or Start: Play; on the credits any button
    InputMenuExit = 0x80000,      // Back: Exit
    InputDemo = 0x100000,  // "show me how": play the level's recorded solution
    // The workshop (and, for the last two, the title); no replay holds these:
    InputWorkErase = 0x200000,   // erase the cell under the cursor
    InputWorkUndo = 0x400000,
    InputWorkRedo = 0x800000,
    InputWorkPiece = 0x1000000,  // the next piece of the palette
    InputWorkTry = 0x2000000,    // play the level being made
    InputWorkCopy = 0x4000000,   // the level's share code to the clipboard
    InputPaste = 0x8000000,      // a share code from the clipboard
    InputWorkshop = 0x10000000,  // title: open the workshop
};
const InputMask kInputMenuBits = InputMenuPrevious | InputMenuNext | InputMenuPlay | InputMenuExit;

// What a demo is playing for (shell/demo).
enum DemoMode { DemoOff = 0, DemoInLevel = 1, DemoOnTitle = 2 };

const int kGridColumns = 25;
const int kGridRows = 18;
const int kGridCells = kGridColumns * kGridRows;  // 450
const int kCellSize = 32;
const int kLastLevel = 50;
const int kMarkSlots = 11;
const int kBonusSlots = 32;
const int kSoundSlots = 128;

// One entry of the timed bonus schedule (play/bonus).
struct ScheduledBonus {
    int active;       // 0/1: the entry is in use
    int kind;         // ActorKind to create, Bonus100 .. BonusLife
    int x, y;         // top-left corner of the bonus cell, pixels
    float timer;      // ms; < 0 waiting (counts up), 0 due, > 0 shown
    float lifetime;   // ms a shown bonus stays; always 10000
};

// One slot of the sound bank (audio/soundbank).
struct SoundSlot {
    int voices;       // requested simultaneous voices, 1..16 (recorded only)
    Sound* sound;     // the sample, or null
};

// What the running program opened and loaded. A snapshot never copies
// these, the state hash never reads them, shutDownGame releases them.
struct ProgramHandles {
    // ---- shell/startup ----
    GameWindow* window;         // the window, for the whole run
    Picture* spriteSheet;       // "spriteszuns.bmp": every sprite
    Picture* tileSheet;         // "table1zuns.bmp": terrain tiles
    Picture* screenPicture;     // the full-screen picture shown now (bg, title or credits); owns it

    // ---- audio/soundbank ----
    SoundSlot soundBank[kSoundSlots];
    int soundCount;             // slots used

    // ---- audio/music ----
    Sound* music;               // the module, or null before start-up
};

// The game's state. Adding a field here means deciding whether the state
// hash covers it (ground/state_hash.cpp checks the record's size).
struct GameState {
    // ---- shell/startup: screen, frame step ----
    int32_t screenWidth;        // 800, window width in pixels
    int32_t screenHeight;       // 600, window height in pixels
    float frameStep;            // ms of game time per frame, 16.66667, set every frame

    // ---- shell/input ----
    InputMask inputMask;        // this frame's controls
    float pointerX, pointerY;   // mouse in game pixels, sampled on the title only

    // ---- shell/states ----
    int32_t screenState;        // ScreenState
    int32_t currentLevel;       // level being played, from 1
    float timeLeft;             // time counter, seconds; 0 = not counting; kept across levels
    bool timeWarningOn;         // the low-time cue was started and not stopped

    // ---- shell/title ----
    int16_t selectedLevel;      // level offered on the title, 1..50
    bool selectLatch;           // Select already acted on; needs a release first
    bool buttonHovered;         // a title button was under the pointer last frame
    InputMask menuHeld;         // the pad's menu bits of the last title frame (acts on presses)

    // ---- shell/sequences ----
    float introTimer;           // ms left of the level intro (kSequenceMs at start)
    float endTimer;             // ms left of the level-won / game-complete sequence
    float deathTimer;           // ms left of the hero-lost sequence
    bool paused;                // play is paused
    bool pauseKeyHeld;          // P was down at the previous pause check
    bool panelPending;          // a panel wipe is due / the level was just entered by one

    // ---- shell/demo (none of it is in the state hash: a demo is input, not game state) ----
    int32_t demoMode;           // DemoMode
    int32_t demoFrame;          // masks of the demo's solution used so far
    int16_t demoReturnLevel;    // level the player gets back: the one played (H) or shown on the title
    uint64_t demoKeysHeld;      // bit per KeyCode held at the previous frame: only a new press ends a demo
    InputMask demoInputHeld;    // the player's InputMask at the previous frame, likewise
    bool demoMouseHeld;         // the mouse button was down at the previous frame
    int demoPointerX, demoPointerY;  // pointer where it was last seen, game pixels (title: idle and demo)
    int demoBlinkFrame;         // frames since the demo started, for the sign's blinking
    InputMask demoEndLatch;     // Escape / H that ended a demo, still held: ignored until let go
    float titleIdleTime;        // ms on the title without a key, click or pointer movement
    int titleDemoTurn;          // title demos shown so far: the next one plays the next level

    // ---- play/level ----
    uint16_t grid[kGridCells];  // LevelGrid: cell codes, index = row * 25 + column
    int episode;                // first number of the level file name, always 1
    int levelBuilt;             // 0/1: the build pass ran on the loaded grid
    int heroStartX, heroStartY; // pixels, corner of the hero start cell (kept between levels)
    int goldLeft;               // gold bags still to take

    // ---- play/bombs ----
    int bombInPlay;             // 0/1: a LitBomb exists
    int holeActive;             // 0/1: a hole is open
    int holeCell;               // grid index of the open hole
    uint16_t holeSavedCode;     // code the explosion removed, put back at the refill
    float holeTimer;            // ms before the refill; 3000 when dug

    // ---- play/bonus ----
    ScheduledBonus bonusSchedule[kBonusSlots];
    int bonusOrder;             // order number of the next registered bonus, 1 after a reset

    // ---- play/actors ----
    Actor* actors;              // head of the actor list, newest first; null when empty
    double swayPhaseV;          // radians, shared by every DecorBob; never reset
    double swayPhaseH;          // radians, shared by every DecorSway; never reset
    uint32_t randomState;       // state of nextRandom; set once at program start

    // ---- play/hero ----
    float hurtTimer;            // ms of protection after a monster touch (3000)
    bool heroHidden;            // hero hidden this frame (blinking while protected)

    // ---- play/marks ----
    int16_t marks[kMarkSlots];  // -1 bad, 1 good, 0 empty; bad first, then good, then empty
    bool doorOpen;              // every gold bag taken: the exit door is open

    // ---- audio/soundbank ----
    int16_t sfxVolume;          // 0..100 volume of cues, 70

    // ---- audio/music ----
    int16_t musicVolume;        // 120 (the platform clamps to 100)
    int musicSection;           // 0, 1 or 2: starts at pattern order 0, 26 or 47
    float musicFadeLevel;       // volume the fade-out is at; > 0 pending or running
};

struct GameSession : GameState, ProgramHandles {};

// The one session of the process.
extern GameSession session;
