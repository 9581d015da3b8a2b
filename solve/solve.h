// solve.h -- the level solver inside the game: a copy of the game that plays
// a level with play's own rules and nothing else (no title, no screens of
// the shell, nothing drawn or heard), the search for a way through a level
// on that copy, the cell model that tells which bag the hero cannot reach,
// and a proof that runs beside the game in slices between frames.
// Sections by file:
//   level_copy.cpp  the copy: its own session, a level started in it, a frame
//   snapshot.cpp    the whole game state saved by value and put back
//   moves.cpp       the moves the search tries, each a short run of frames
//   move_map.cpp    the search's sense of direction: cell-step distances
//   proof.cpp       the best-first search (LevelProof), stoppable, in slices
//   proof_runner.cpp  a proof beside the game: a slice each frame
//   reach.cpp       the generous cell model: may a level be won at all
//
// Nothing here touches the session the player sees: a copy keeps a
// GameSession of its own and swaps it in only while it plays, and gives the
// player's back before the frame goes on. Nothing here runs on a thread of
// its own: a proof runs in slices between the game's frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "ground/session.h"
#include "play/play.h"

// ---- the copy of the game (level_copy.cpp) ------------------------------------------------
// A game of its own: its session has no window, pictures or sounds
// (rulesOnly), and holds its own actor list and random generator.
struct LevelCopy {
    GameSession own{};
    LevelCopy();
    ~LevelCopy();  // frees the copy's actors
    LevelCopy(const LevelCopy&) = delete;
    LevelCopy& operator=(const LevelCopy&) = delete;
};

// While one lives, `session` is the copy's; the one it replaced is put
// back when it ends. Cheap: a few kilobytes swapped.
class CopyInPlay {
public:
    explicit CopyInPlay(LevelCopy& copy);
    ~CopyInPlay();
    CopyInPlay(const CopyInPlay&) = delete;
    CopyInPlay& operator=(const CopyInPlay&) = delete;

private:
    LevelCopy& copy_;
};

// With a copy in play: the state a level starts in, as a player's game
// reaches it (every field as a fresh start-up leaves it, Play pressed,
// the level started in its intro). `level` 1..50 reads that level's file
// from the game folder; 0 plays `cells` (a made level).
void startLevelInCopy(const MadeLevel& cells, int level = 0);
// With a copy in play: one frame of the level intro or of play with the
// frame's input, as the game's main loop runs it. Other screens (the
// level won or lost) do nothing.
void stepCopy(InputMask mask);
// Whether the level was won (the door, or the last level's end).
bool copyWon();

// Plays `masks` from the intro's first frame in a fresh copy of the level
// (a replay on the copy, not the player's game). True when they win it on
// their last frame or before; `wonAt` gets the frame.
bool solutionWins(const MadeLevel& cells, int level, const std::vector<InputMask>& masks, int* wonAt = nullptr);

// ---- snapshots (snapshot.cpp) -------------------------------------------------------------
// A snapshot holds the GameState record, every field of its list (hashed or
// not), and a deep copy of the actor list in place of its links. The
// program's handles are not copied: restoring keeps the ones the session
// has now, so a snapshot never owns anything a game loaded. Nor is the
// demo's state (DemoState), nor the shell's own records (TitleState,
// HelpState, SequenceState) or its controls: a snapshot is of the game, not
// of its input or of what the shell keeps around it.
struct SessionSnapshot {
    GameState state{};          // its actor list head is null
    std::vector<Actor> actors;  // list order, front first; `next` null
};
void saveSnapshot(SessionSnapshot& out);
// Frees the current actor list and rebuilds it from the snapshot.
void restoreSnapshot(const SessionSnapshot& s);

// ---- the moves (moves.cpp) ----------------------------------------------------------------
// Each a short run of frames of the copy with one idea behind it: walk to
// the next column, climb one row, let go of a rope, wait, drop a bomb and
// fall through, ... A move runs from the copy's current state and records
// the input mask of every frame it played.
enum MacroKind {
    MacroWalk,       // hold Left or Right until the next column boundary (or a wall)
    MacroClimbUp,    // hold Up until the next row boundary (or the ladder's top)
    MacroDown,       // hold Down: down a ladder one row, or off a rope to the ground
    MacroLetGo,      // Down for one frame on a rope, then fall until caught
    MacroSettle,     // no keys until the hero stands, hangs or lands
    MacroWait,       // no keys for a fixed time (let a monster pass, a hole refill)
    MacroBombStay,   // drop a bomb, stand on it, fall through the hole it digs
    MacroBombWalk,   // drop a bomb and walk one column away from it
    MacroNudge,      // over a trampoline: hold Left or Right a few frames (steer a bounce)
    MacroGlide,      // over a trampoline: no keys for a few frames
};
struct Macro {
    const char* name;
    MacroKind kind;
    InputMask mask;  // the direction held (Left/Right for walks)
    int frames;      // most frames the move may take (exactly, for waits)
};
extern const Macro kMacros[];
extern const int kMacroCount;
enum MacroOutcome { MacroDone, MacroWon, MacroLost, MacroUseless };
// Whether the move makes sense from the hero's state now (a cheap filter;
// the move itself decides what it achieved).
bool macroApplies(const Macro& m);
// Plays the move, appending each frame's mask to `masks`; `harm` counts the
// bad marks the hero took on the way (spikes, monsters). With `atHole`, it
// is set when on some frame of the move a monster stood in an open hole or
// had its middle over one (trapped, or walking over a hero hiding in it).
// With a grid of n > 1 frames the keys may change only on every n-th frame of
// play: the move's masks are held from the last multiple of n (`held` is the
// mask in force when the move begins, on frame `start` of play).
struct InputGrid {
    int frames = 1;
    int start = 0;
    InputMask held = 0;
};
MacroOutcome runMacro(const Macro& m, std::vector<InputMask>& masks, int& harm, bool* atHole = nullptr,
                      const InputGrid* grid = nullptr);
// Whether a monster now stands in the open hole or has its middle over it.
bool monsterAtHole();

// ---- the move map (move_map.cpp) ----------------------------------------------------------
// How many moves a cell is from the nearest thing the hero still needs, on
// a loose cell-sized model of the moves (walk, fall, climb, rope, a
// trampoline's throw, a dig through a one-cell floor). It only ranks the
// search's candidates; the rules decide what actually happens.
struct SolverMap {
    uint16_t grid[kGridCells];          // the level as it was at the start
    std::vector<int> trampolineCells;   // cells holding a trampoline
    struct Edge {
        int to;
        int cost;
    };
    std::vector<Edge> edges[kGridCells];
    std::vector<Edge> reverse[kGridCells];  // the same moves, walked backwards
};
// Builds the move model from the grid and the trampolines now in the session.
void buildSolverMap(SolverMap& map);
// Distances (in cell-steps) from every cell to the nearest of `targets`;
// unreachable cells get kFarAway.
const int kFarAway = 1000;
void distancesTo(const SolverMap& map, const std::vector<int>& targets, std::vector<int>& out);
// The cell a body at (x, y) mostly covers.
int cellOfBody(float x, float y);

// ---- the search (proof.cpp) ---------------------------------------------------------------
// A best-first search over the moves: each candidate is a snapshot of the
// copy plus one move, ranked by gold still to take, the distance to the
// nearest bag (or the open door) on the move map, the frames played so far
// and the bad marks taken; states seen before (hero position, bags left,
// hole and bomb, monsters' cells, marks) are dropped. The hero must never
// be lost. Monsters follow the copy's random generator, so the way found
// plays out exactly the same in the game.
struct ProofOptions {
    int maxStates = 60000;      // states whose moves are tried; then give up
    double maxSeconds = 0;      // > 0: wall-clock budget; then give up
    int maxFrames = 15000;      // longest way accepted (about four minutes)
    float weight = 2.0f;        // how much the distance counts against the frames played
    bool bombs = true;          // false: never drop a bomb (does the level need one?)
    bool harm = true;           // false: never take a bad mark (must a monster be trapped?)
    bool holes = true;          // false: never let a monster stand in or over an open hole
                                // (with harm denied: can a monster be passed without a hole?)
    int grid = 1;               // > 1: the keys may change only every this many frames of play
    bool verbose = false;       // progress and the way found on stderr
};

enum ProofStatus {
    ProofRunning,    // more to try
    ProofFound,      // a way: `solution`
    ProofNotYet,     // not proven yet: the budget ran out, or it was stopped
    ProofExhausted,  // not proven yet, and no state was left to try (with bombs or harm
                     // denied, a proof the level cannot be won that way)
};

class LevelProof {
public:
    // `level` 1..50: that level of the game folder; 0: `cells`.
    LevelProof(const MadeLevel& cells, int level, const ProofOptions& options);
    ~LevelProof();
    // Searches for up to `sliceSeconds` of the platform's steady clock (0:
    // until done) and returns where it stands; the next call goes on from
    // there.
    ProofStatus run(double sliceSeconds = 0);
    ProofStatus status() const { return status_; }
    // Ends the search: the next run() answers not proven yet.
    void stop() { stopAsked_ = true; }
    // Progress so far.
    int statesTried() const { return states_; }
    long framesPlayed() const { return frames_; }
    double secondsSpent() const { return seconds_; }
    // Found: the masks from the intro's first frame to the winning frame.
    const std::vector<InputMask>& solution() const { return solution_; }
    int introFrames() const { return introFrames_; }

private:
    struct Search;
    Search* s_ = nullptr;
    LevelCopy copy_;
    ProofOptions options_;
    ProofStatus status_ = ProofRunning;
    bool started_ = false;
    bool stopAsked_ = false;
    int states_ = 0;
    long frames_ = 0;
    double seconds_ = 0;
    std::vector<InputMask> solution_;
    int introFrames_ = 0;
    MadeLevel cells_;
    int level_;
    bool begin();
};

// ---- a proof beside the game (proof_runner.cpp) -------------------------------------------
// The search runs in slices between frames, on the desktop and on the
// page alike: pump() once a frame gives it the platform's slice
// (backgroundSliceSeconds: 6 ms on the desktop, 4 on the page), so the game
// keeps its frame rate and shares nothing with another thread.
class ProofRunner {
public:
    ProofRunner() = default;
    ~ProofRunner();  // ends the proof under way
    ProofRunner(const ProofRunner&) = delete;
    ProofRunner& operator=(const ProofRunner&) = delete;
    // Starts a proof of `cells` (a made level), ending any earlier one. It
    // runs at the next pump().
    void start(const MadeLevel& cells, const ProofOptions& options);
    // Called once a frame: runs the search for `sliceSeconds` (< 0: the
    // platform's slice).
    void pump(double sliceSeconds = -1);
    // Ends the proof under way: not proven yet.
    void cancel();
    bool running() const { return proof_ && !done_; }
    bool idle() const { return !proof_; }
    // Done: where it ended. Then the solution (found) and the level proven.
    ProofStatus result() const;
    const LevelProof* proof() const { return proof_; }
    const MadeLevel& level() const { return cells_; }

private:
    LevelProof* proof_ = nullptr;
    bool done_ = false;
    MadeLevel cells_{};
};

// ---- may a level be won at all (reach.cpp) ------------------------------------------------
// The generous cell model: the hero is given more than he has -- a cell of
// sideways steering for every cell he falls, a full bounce of 4 cells with
// 3 cells of drift (trampolines, spikes when harm is allowed, and a
// monster's touch anywhere when the level has monsters), a bomb dropped
// from anywhere (in the air too) whose hole stays open for the longest
// time the game allows, a trapped monster as a bridge over the hole, and a
// gold bag or the door counted as taken when he passes any of the nine
// cells around where it rests. So when this model finds no way to every
// bag and the door, the game has none either: that is a proof. When it
// finds one, nothing is proven.
struct LevelRules {
    bool bombs = true;        // the hero may drop bombs
    bool harm = true;         // he may take bad marks (spikes, monster touches)
    bool ropes = true;        // false: the level's ropes are taken out
    bool trampolines = true;  // false: the level's trampolines are taken out
};
struct ReachResult {
    bool mayBeWon = false;
    int faultCell = -1;       // the first bag (or the door) the hero cannot reach; -1: none
    bool faultIsDoor = false;
};
// A level without a hero start or a door may not be won (faultCell -1).
ReachResult checkReach(const uint16_t cells[kGridCells], const LevelRules& rules = LevelRules());
// The same walk in slices, for a check that must not hold up a frame (the
// workshop's live check): start() sets it up, each step() walks at most
// `budget` hero states (a shipped level takes up to about 50,000 of them,
// a bag sealed out of reach up to about 400,000) and is true once the
// answer is known; result() is then checkReach's answer. No clock: the
// same slices give the same answer at the same step.
class ReachWalk {
public:
    ReachWalk();
    ~ReachWalk();
    ReachWalk(const ReachWalk&) = delete;
    ReachWalk& operator=(const ReachWalk&) = delete;
    void start(const uint16_t cells[kGridCells], const LevelRules& rules = LevelRules());
    bool step(long budget);
    bool done() const { return done_; }
    const ReachResult& result() const { return result_; }

private:
    struct Walk;
    void finish();
    std::unique_ptr<Walk> walk_;
    ReachResult result_;
    bool done_ = true;
};
