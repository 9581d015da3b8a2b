// session.h -- GameSession, the one record of every variable of the game.
//
// It is made of records, and a field is reached the same way in each
// (session.timeLeft, session.demoMode, session.titleLit, session.window):
//   GameState       everything that decides what happens next: what the state
//                   hash, a snapshot and a replay are about. Its per-level
//                   part, LevelState, is cleared in one statement by
//                   startLevel.
//   DemoState       what a playing demo keeps (shell/demo): input played from
//                   a file, not game state.
//   TitleState, HelpState, SequenceState
//                   the shell's own bookkeeping between frames: the title's
//                   lit button and latches, the offers of help, the pause's
//                   and the ending's. Not game state; cleared with it.
//   ShellControls   controls the rules never see (the rewind's).
//   ProgramHandles  what the running program opened and loaded (the window,
//                   the pictures, the sound bank, the music), which differs
//                   from run to run.
//
// Each field says what it means, its unit and what writes it. Fields
// without a start-up value start at zero (the record is zero-initialised).
// Timers are float milliseconds unless said otherwise; positions are float
// screen pixels, origin top-left, y down.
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
    Celebration = 15,  // after the last level: the hero and the monsters dance
    Workshop = 16      // making a level (shell/workshop; no replay holds it)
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
    InputMusic = 0x200000, // M (or a pad's Start + Back): the music off / on
    // The workshop (and, for the last two, the title); no replay holds these:
    InputWorkErase = 0x400000,   // erase the cell under the cursor
    InputWorkUndo = 0x800000,
    InputWorkRedo = 0x1000000,
    InputWorkPiece = 0x2000000,  // the next piece of the palette
    InputWorkTry = 0x4000000,    // play the level being made
    InputWorkCopy = 0x8000000,   // the level's share code to the clipboard
    InputPaste = 0x10000000,     // a share code from the clipboard
    InputWorkshop = 0x20000000,  // title: open the workshop
    InputWorkPieceBack = 0x40000000,  // the previous piece of the palette
    InputWorkProve = 0x80000000u,  // workshop: prove the level (or stop the proof under way)
};
const InputMask kInputMenuBits = InputMenuPrevious | InputMenuNext | InputMenuPlay | InputMenuExit;

// What a demo ("show me how") is playing for (shell/demo): a level of the
// fifty, the title's demos, or the made level being played.
enum DemoMode { DemoOff = 0, DemoInLevel = 1, DemoOnTitle = 2, DemoInMadeLevel = 3 };

const int kGridColumns = 25;
const int kGridRows = 18;
const int kGridCells = kGridColumns * kGridRows;  // 450
const int kCellSize = 32;
const int kLastLevel = 50;
const int kMarkSlots = 11;
const int kBonusSlots = 32;
const int kSoundSlots = 128;

// Whether the state hash covers a field (the last column of the field lists
// of GameState, ScheduledBonus and Actor):
//   Hashed     it decides what happens next: the hash reads it.
//   NotHashed  nothing the course of the game depends on: a constant, a
//              value set afresh every frame before it is read, input rather
//              than game, or what only decides what is drawn. Its comment
//              says which.
//   ActorLink  the head of the actor list, or an actor's link to the next:
//              the hash follows it and hashes the actors, never the pointer.
enum class FieldHashing { Hashed, NotHashed, ActorLink };

// One entry of the timed bonus schedule, all written by play/bonus
// (resetBonusSchedule clears, scheduleBonus fills, updateBonusSchedule runs).
// F(type, name, hashing)
#define SCHEDULED_BONUS_FIELDS(F)                                                       \
    F(int, active, Hashed)        /* 0/1: the entry is in use */                        \
    F(int, kind, Hashed)          /* ActorKind to create, Bonus100 .. BonusLife */      \
    F(int, x, Hashed)             /* top-left corner of the bonus cell, pixels */       \
    F(int, y, Hashed)                                                                   \
    F(float, timer, Hashed)       /* ms; < 0 waiting (counts up), 0 due, > 0 shown */   \
    F(float, lifetime, NotHashed) /* ms a shown bonus stays; read only while the entry is active, and  \
                                     always 10000 then */

struct ScheduledBonus {
#define SCHEDULED_BONUS_DECLARE(type, name, hashing) type name;
    SCHEDULED_BONUS_FIELDS(SCHEDULED_BONUS_DECLARE)
#undef SCHEDULED_BONUS_DECLARE
};

// One slot of the sound bank (audio/soundbank).
struct SoundSlot {
    Sound* sound;     // the sample, or null
};

// What the running program opened and loaded. A snapshot never copies
// these, the state hash never reads them, shutDownGame (tools/lib/driver)
// releases them.
struct ProgramHandles {
    GameWindow* window;         // the window, for the whole run; startUp (shell/startup)
    Picture* spriteSheet;       // "spriteszuns.bmp": every sprite; startUp (shell/startup)
    Picture* tileSheet;         // "table1zuns.bmp": terrain tiles; loadLevelPictures (shell/startup), on Play
    Picture* screenPicture;     // the full-screen picture shown now, which it owns: loadLevelPictures
                                // (shell/startup) and the first drawing after a panel wipe (play/level)
                                // load the background, enterTitle (shell/title) the title, showCredits
                                // (shell/credits) the credits

    SoundSlot soundBank[kSoundSlots];  // loadSoundBank (audio/soundbank), at start-up
    int soundCount;             // slots used; likewise

    Sound* music;               // the module, or null before start-up; loadMusic (audio/music)

    bool rulesOnly;             // a copy the level solver plays (solve/): no pictures or sounds at all,
                                // so nothing is drawn or heard, and the level is built without its tiles
};

// ---- The game state -------------------------------------------------------------------------
//
// Every field of GameState, one line each, in the order the state hash reads
// them. Both records below are declared from this list, so a field exists
// only once it is written here with its hash decision.
//
// F(record, type, name, extent, hashing)
//   record   Game: a field of GameState itself.
//            Level: a field of LevelState, the per-level part of GameState,
//            which startLevel clears to zero in one statement at every level
//            start and restart (reached flat all the same: session.goldLeft).
//   extent   empty, or an array's [size].
//   hashing  FieldHashing, above.
// The comment after each says what it means, its unit and its writers
// (writers are functions or files; "start-up" is setStartupValues in
// play/start, which runs after every reset of the game state). Every
// assignment to a field in the game's code is in a file its comment (or
// its group's) names: tests/test_records.cpp holds them to it.
//
// To add a field: write its line in the group of what writes it, with its
// record (Level if every level start must clear it), its hash decision and
// its comment. NotHashed suits what the course of the game does not depend
// on (input, a constant, what is only drawn); a new Hashed field changes
// every recorded state hash, so the replays, the demos' solutions and the
// golden hashes are recorded again, in a commit of their own. Nothing else
// needs to change: the hash, the snapshots and the state test
// (tests/test_state.cpp, which flips each field and watches the hash) walk
// this list (forEachStateField, ground/state_fields.h). What is not game
// state -- a screen's own input bookkeeping, something the program loaded --
// goes in a plain record beside GameState instead, as DemoState, TitleState
// and ProgramHandles do, which the hash and the snapshots never see (a
// record that must start afresh with the game state is cleared beside it
// in resetGameState, play/start).
#define GAME_STATE_FIELDS(F)                                                                              \
    /* ---- the screen and the frame step ---- */                                                       \
    F(Game, int32_t, screenWidth, , NotHashed)  /* 800, window width in pixels; start-up; a constant */   \
    F(Game, int32_t, screenHeight, , NotHashed) /* 600, window height in pixels; start-up; a constant */  \
    F(Game, float, frameStep, , NotHashed)      /* ms of game time per frame, 16.66667; set by            \
                                                   setFrameStep (play/start) before every frame of the    \
                                                   main loop and of the solver's copy and every frame of  \
                                                   the panel wipe, before it is read */                   \
    /* ---- input: set afresh every frame before they are read ---- */                                 \
    F(Game, InputMask, inputMask, , NotHashed)  /* this frame's controls; sampleKeys, samplePointer       \
                                                   (shell/input) */                                       \
    F(Game, float, pointerX, , NotHashed)       /* mouse in game pixels, sampled on the title only;       \
                                                   samplePointer (shell/input) */                         \
    F(Game, float, pointerY, , NotHashed)                                                                 \
    /* ---- the screens ---- */                                                                         \
    F(Game, int32_t, screenState, , Hashed)     /* ScreenState; each screen's own file in shell/          \
                                                   (states, title, credits, sequences, demo,              \
                                                   celebration, workshop), beginLevel (play/start: the    \
                                                   intro), introRules (play/start: play begins) and       \
                                                   play/outcomes (level won, game complete, hero lost) */ \
    F(Game, int32_t, currentLevel, , Hashed)    /* level being played, from 1 (0: a made level);          \
                                                   playSelectedLevel (shell/states), +1 at the end of a   \
                                                   won level (shell/sequences), a made level played       \
                                                   (shell/workshop) or started in the solver's copy       \
                                                   (solve/level_copy) */                                  \
    F(Game, float, timeLeft, , Hashed)          /* time counter, seconds; 0 = not counting; kept across   \
                                                   levels; beginNewGame clears, tickTimeLeft counts down  \
                                                   (play/start), addTimeLeft (play/outcomes) adds */      \
    F(Game, bool, timeWarningOn, , Hashed)      /* the low-time cue was started and not stopped;          \
                                                   tickTimeLeft (play/start) sets, stopLowTimeWarning     \
                                                   (play/outcomes) clears */                              \
    /* ---- the title ---- */                                                                           \
    F(Game, int16_t, selectedLevel, , Hashed)   /* level offered on the title, 1..50; start-up (1), then  \
                                                   the remembered level or --level (startUp,              \
                                                   shell/startup), the title's buttons and                \
                                                   clampSelectedLevel (shell/title), the chosen child's   \
                                                   level (shell/profiles), +1 at the end of a             \
                                                   won level (shell/sequences), 1 when the level file is  \
                                                   missing (loadLevelFile, play/level), the level of a    \
                                                   demo and the one given back after it (shell/demo),     \
                                                   the one shown kept while a made level plays            \
                                                   (shell/workshop), a level started in the solver's      \
                                                   copy (solve/level_copy) */                             \
    F(Game, bool, selectLatch, , Hashed)        /* a latch on Select (Return or the left button) with     \
                                                   three meanings, one per screen. Title: Select was      \
                                                   already acted on and must be let go first.             \
                                                   runTitleFrame sets it on a press and clears it when    \
                                                   Select is up; enterTitle (shell/title) and             \
                                                   playSelectedLevel or an asked title (shell/states)     \
                                                   clear or set it, and so do a made level's start        \
                                                   (shell/workshop) and the solver's copy                 \
                                                   (solve/level_copy); the workshop's button sets it on   \
                                                   its click (shell/workshop_screen);                     \
                                                   resetToStartUpState clears it and endDemo sets it      \
                                                   when a title demo ends, so the click that ended it     \
                                                   presses nothing (shell/demo); the web's main sets it   \
                                                   when the title follows the credits (shell/web_main).   \
                                                   Credits: Return, the pad's Play and the left button    \
                                                   have all been up since the credits appeared, so that   \
                                                   Return or Play now ends them (a click always does).    \
                                                   showCredits clears it, runCreditsFrame sets it         \
                                                   (shell/credits). Celebration: every control has been   \
                                                   let go since it began, so a press now ends it;         \
                                                   startCelebration clears it, runCelebrationFrame sets   \
                                                   it (shell/celebration). */                             \
    F(Game, bool, buttonHovered, , Hashed)      /* a title button was under the pointer last frame;       \
                                                   runTitleFrame (shell/title), set when a demo presses   \
                                                   Play (shell/demo), when a made level starts            \
                                                   (shell/workshop) and in the solver's copy              \
                                                   (solve/level_copy), as Play pressed leaves it */       \
    /* ---- the sequences between moments of play ---- */                                               \
    F(Level, float, introTimer, , Hashed)       /* ms left of the level intro; beginLevel sets            \
                                                   kSequenceMs, introRules counts down (play/start) */    \
    F(Game, float, endTimer, , Hashed)          /* ms left of the level-won / game-complete sequence;     \
                                                   enterLevelWon, enterGameComplete (play/outcomes) set,  \
                                                   shell/sequences counts down */                         \
    F(Game, float, deathTimer, , Hashed)        /* ms left of the hero-lost sequence; enterHeroDied       \
                                                   (play/outcomes) sets, shell/sequences counts down */   \
    F(Game, bool, paused, , Hashed)             /* play is paused; updatePause (shell/sequences)          \
                                                   toggles, beginNewGame (play/start) clears, a rewind    \
                                                   while paused keeps it (shell/rewind) */                \
    F(Game, bool, pauseKeyHeld, , Hashed)       /* Pause was down at the last pause check; updatePause    \
                                                   (shell/sequences), beginNewGame (play/start), kept     \
                                                   across a rewind (shell/rewind) */                      \
    F(Game, bool, panelPending, , Hashed)       /* a panel wipe is due / the level was just entered by    \
                                                   one; startNewGame (shell/states), beginNewGame         \
                                                   (play/start) and the end of a won level                \
                                                   (shell/sequences) set it around the wipe,              \
                                                   panelTransition (shell/sequences), the first drawing   \
                                                   of the level (play/level) and the solver's copy        \
                                                   (solve/level_copy: it has nothing to draw) clear it */ \
    /* ---- the level ---- */                                                                           \
    F(Game, uint16_t, grid, [kGridCells], Hashed) /* LevelGrid: cell codes, index = row * 25 + column;    \
                                                   loadLevelFile (play/level), digging and refilling      \
                                                   (play/bombs), a made level played (shell/workshop,     \
                                                   solve/level_copy); a lit bomb's cell emptied while a   \
                                                   tap's map is built, put back at once (solve/tap_search) */\
    F(Game, int, episode, , NotHashed)          /* first number of the level file name; start-up; always  \
                                                   1: a constant */                                       \
    F(Level, int, levelBuilt, , Hashed)         /* 0/1: the build pass ran on the loaded grid; cleared    \
                                                   by beginLevel (play/start) and loadLevelFile, set by   \
                                                   the build pass (play/level) */                         \
    F(Game, int, heroStartX, , Hashed)          /* pixels, corner of the hero start cell, kept between    \
                                                   levels; the build pass (play/level) */                 \
    F(Game, int, heroStartY, , Hashed)                                                                    \
    F(Level, int, goldLeft, , Hashed)           /* gold bags still to take; cleared by beginLevel         \
                                                   (play/start), counted by the build pass (play/level),  \
                                                   taken by the hero (play/hero) */                       \
    /* ---- the bomb and the hole (play/bombs) ---- */                                                  \
    F(Level, int, bombInPlay, , Hashed)         /* 0/1: a LitBomb exists; cleared by beginLevel           \
                                                   (play/start), set and cleared by play/bombs */         \
    F(Level, int, holeActive, , Hashed)         /* 0/1: a hole is open; likewise */                       \
    F(Game, int, holeCell, , Hashed)            /* grid index of the open hole; play/bombs; kept until    \
                                                   the next dig, even across levels */                    \
    F(Game, uint16_t, holeSavedCode, , Hashed)  /* code the explosion removed, put back at the refill;    \
                                                   play/bombs; kept likewise */                           \
    F(Level, float, holeTimer, , Hashed)        /* ms before the refill, 3000 when dug; cleared by        \
                                                   beginLevel (play/start), play/bombs */                 \
    /* ---- the timed bonuses (play/bonus; resetBonusSchedule at every level start) ---- */             \
    F(Game, ScheduledBonus, bonusSchedule, [kBonusSlots], Hashed) /* each entry as its own list says */   \
    F(Game, int, bonusOrder, , Hashed)          /* order number of the next registered bonus, 1 after a   \
                                                   reset */                                               \
    /* ---- the actors (play/actors) ---- */                                                            \
    F(Game, Actor*, actors, , ActorLink)        /* head of the actor list, newest first; null when        \
                                                   empty; spawnActor, removeActor, clearActors            \
                                                   (play/actors), restoreSnapshot (solve/snapshot) */     \
    F(Game, double, swayPhaseV, , Hashed)       /* radians, shared by every DecorBob; advanced by their   \
                                                   motion in the actor pass (updateAndDrawActors); never  \
                                                   reset but by the wrap */                               \
    F(Game, double, swayPhaseH, , Hashed)       /* radians, shared by every DecorSway; likewise */        \
    F(Game, uint32_t, randomState, , Hashed)    /* state of nextRandom, which advances it; resetRandom    \
                                                   (start-up) sets 1 */                                   \
    /* ---- the hero (play/hero) ---- */                                                                \
    F(Level, float, hurtTimer, , Hashed)        /* ms of protection after a monster touch (3000);         \
                                                   cleared by beginLevel (play/start), play/hero */       \
    F(Level, bool, heroHidden, , Hashed)        /* hero hidden this frame (blinking while protected);     \
                                                   cleared by beginLevel (play/start), play/hero */       \
    /* ---- the marks (play/marks) ---- */                                                              \
    F(Game, int16_t, marks, [kMarkSlots], Hashed) /* -1 bad, 1 good, 0 empty; bad first, then good, then  \
                                                   empty; play/marks */                                   \
    F(Level, bool, doorOpen, , Hashed)          /* every gold bag taken: the exit door is open; cleared   \
                                                   by beginLevel (play/start), set by the hero taking     \
                                                   the last bag (play/hero) */                            \
    /* ---- audio ---- */                                                                               \
    F(Game, int16_t, sfxVolume, , NotHashed)    /* 0..100 volume of cues, 70; start-up; a constant */     \
    F(Game, int16_t, musicVolume, , NotHashed)  /* 120 (the platform clamps to 100); start-up; a          \
                                                   constant */                                            \
    F(Game, int, musicSection, , Hashed)        /* 0, 1 or 2: starts at pattern order 0, 26 or 47;        \
                                                   audio/music */                                         \
    F(Game, float, musicFadeLevel, , Hashed)    /* volume the fade-out is at; > 0 pending or running;     \
                                                   audio/music */                                         \
    /* ---- the music's level ----                                                                  \
       Not hashed: how loud the music plays is presentation; the rules never read it. */            \
    F(Game, float, musicDuckDb, , NotHashed) /* audio/music: how far the music is lowered now, dB (0 or less) */\
    F(Game, int16_t, musicAskedVolume, , NotHashed) /* audio/music: volume last asked by start, fade or level (before lowering) */\
    F(Game, int32_t, screenAsked, , NotHashed) /* ScreenAsk (shell/shell.h): the screen a screen asked for in   \
                                                  this frame; askScreen (the screens), cleared by runFrame's  \
                                                  actOnScreenAsked (shell/states) before the frame ends, so   \
                                                  AskNothing between frames: not hashed, the screen it asks   \
                                                  for is */

// Declares a field of `record` from its line, and nothing for the other record.
#define STATE_FIELD_IN_Game_Game(type, name, extent) type name extent;
#define STATE_FIELD_IN_Game_Level(type, name, extent)
#define STATE_FIELD_IN_Level_Game(type, name, extent)
#define STATE_FIELD_IN_Level_Level(type, name, extent) type name extent;

// The per-level fields: startLevel clears them all at once
// (static_cast<LevelState&>(session) = LevelState{}).
struct LevelState {
#define STATE_DECLARE(record, type, name, extent, hashing) STATE_FIELD_IN_Level_##record(type, name, extent)
    GAME_STATE_FIELDS(STATE_DECLARE)
#undef STATE_DECLARE
};

// The game's state. Declared from GAME_STATE_FIELDS only: add a field there.
struct GameState : LevelState {
#define STATE_DECLARE(record, type, name, extent, hashing) STATE_FIELD_IN_Game_##record(type, name, extent)
    GAME_STATE_FIELDS(STATE_DECLARE)
#undef STATE_DECLARE
};

// What a demo ("show me how") keeps while it plays and between two demos on
// the title. Written by shell/demo (and where a field says so, by another);
// startUp clears it. Not game
// state: a demo is input played from a file, so the hash, the snapshots and
// resetGameState leave it alone.
struct DemoState {
    int32_t demoMode;           // DemoMode
    int32_t demoFrame;          // masks of the demo's solution used so far
    int16_t demoReturnLevel;    // level the player gets back: the one played (H) or shown on the title
    uint64_t demoKeysHeld;      // bit per KeyCode held at the previous frame: only a new press ends a demo
    InputMask demoInputHeld;    // the player's InputMask at the previous frame, likewise
    bool demoMouseHeld;         // the mouse button was down at the previous frame
    int demoPointerX, demoPointerY;  // pointer where it was last seen, game pixels (title: idle and demo)
    int demoBlinkFrame;         // frames since the demo started, for the sign's blinking
    InputMask demoEndLatch;     // Escape / H that ended a demo (or Space that left a pause: shell/sequences), still held: ignored until let go
    float titleIdleTime;        // ms on the title without a key, click or pointer movement (frames a
                                // still title waited out count too: passStillTitleFrames)
    int titleDemoTurn;          // title demos shown so far: the next one plays the next level
};

// What the title keeps between its frames for keys, the pad and the mouse:
// the button lit for the keys, its key repeat, the input held last frame.
// Not game state: it decides only what the title lights and when a held key
// repeats, and every recorded way starts from Play, past the title; so the
// hash and the snapshots leave it alone (a step back keeps it as it is).
// resetGameState (play/start) clears it wherever it clears the game state;
// enterTitle sets it up.
struct TitleState {
    int8_t titleLit;          // button lit for the keys (ButtonPlay at entry, kTitleLitSpeed: the speeds),
                              // -1 none; shell/title, shell/profiles (the faces' row)
    bool titleHandParked;     // the hand stands on the lit button (keys moved it); shell/title, shell/profiles
    int titleMouseX, titleMouseY;  // mouse where the title last saw it, game pixels; kMouseNotYetSeen
                                   // before its position is known; shell/title
    InputMask titleKeysHeld;  // navigation keys of the last title frame; shell/title
    float titleRepeatMs;      // ms until a held arrow or level button repeats; shell/title
    InputMask menuHeld;       // the pad's menu bits of the last title frame (the title acts on presses);
                              // enterTitle, runTitleFrame (shell/title)
};

// The offers of help in a level -- a hint spoken again when the child makes
// no progress, the camera blinking after a few losses -- and the music
// switch's latch. Not game state: help is heard and seen, and changes
// nothing the rules do next; so the hash and the snapshots leave it alone
// (a step back keeps it as it is). resetGameState (play/start) clears it
// wherever it clears the game state.
struct HelpState {
    float hintIdleMs;     // ms of play without progress (levels with a hint); shell/help
    int hintRepeats;      // hints spoken again in this attempt of the level; shell/help
    float hintAnchorX, hintAnchorY;  // where the hero was at the last progress, pixels; shell/help
    int hintGoldSeen;     // goldLeft at the last progress; shell/help
    int restartCount;     // times the level restarted after a loss; shell/sequences (+1, and 0 at a new game
                          // in startNewGame, shell/states); read by the help's camera
    bool helpClickHeld;   // the mouse was down at the last check of the camera; shell/help
    bool musicKeyHeld;    // M (or the pad's pair) down last frame; shell/help
};

// What the pause and the ending keep between frames: the latch of the keys
// that resume, the celebration's clock, the way back after the credits. Not
// game state: a latch of input, and the ending's dance and credits come
// after the last level is won; so the hash and the snapshots leave it alone
// (a step back keeps it as it is). resetGameState (play/start) clears it
// wherever it clears the game state.
struct SequenceState {
    InputMask resumeHeld;  // Return, Space, a click held at the last pause check (the click as bit
                           // 0x80000000, which no key gives); shell/sequences
    float celebrationMs;   // ms since the celebration began; shell/celebration
    bool creditsToTitle;   // the credits after the ending go back to the title; shell/celebration sets it,
                           // shell/credits clears it
};

// Controls the rules never see, sampled once a frame beside the InputMask
// (sampleShellControls, shell/input) and read by the rewind (shell/rewind).
// Not game state and never in a replay: replays, demos and solutions are
// InputMasks only, so the hash, the snapshots and the replay files leave
// this record alone. Zero outside the level screens.
struct ShellControls {
    bool rewindHeld;        // Backspace, a pad's left shoulder, or the button (a finger) down on the
                            // status bar's rewind place; held now
    bool rewindWasHeld;     // rewindHeld of the frame before: a new press is held and not was held
    bool rewindByPointer;   // the button (a finger) is what holds it now, not a key or the pad
};

struct GameSession : GameState, DemoState, TitleState, HelpState, SequenceState, ProgramHandles, ShellControls {};

// The session: the game's one record. Everything runs on one thread (work
// longer than a frame runs in slices between frames), so nothing is locked;
// a level proof (solve/) swaps in a session of its own only while it plays.
extern GameSession session;
