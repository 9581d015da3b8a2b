// play.h -- play: the level grid and its terrain, and everything that moves
// or animates on it. Sections by file:
//   level.cpp     the level file, the build and draw passes
//   queries.cpp   what a cell is, walls, snapping
//   bombs.cpp     bombs and the hole
//   bonus.cpp     the timed bonus schedule
//   actors.cpp    the actor list, its animation and motion passes, the generator
//   gravity.cpp   falling and bouncing
//   hero.cpp      the hero
//   monsters.cpp  the monsters
//   marks.cpp     the marks and the status bar
//   start.cpp     the rules' side of a start-up, a new game, a level start,
//                 and one frame of the intro and of play
//   outcomes.cpp  what the hero's rules decide for the screens above: the
//                 level won or the hero lost (recorded in the state; the shell
//                 runs the sequence that follows), time added
//
// The actor list is singly linked, newest first. Passes and searches visit
// actors in list order. Only the game thread touches it.
#pragma once

#include <cstdint>
#include <string>

#include "ground/actor.h"
#include "ground/level_file.h"
#include "ground/session.h"
#include "ground/sprite_layout.h"
#include "ground/tile_classes.h"

struct Picture;

struct Picture;

// ---- level file and drawing (level.cpp) ---------------------------------------------
// The level file (kLevelFileBytes, levelFileName): ground/level_file.h.
// Reads "quib\e1sN.pak" into the grid through the platform and the strict
// reading of the format; a missing file falls back to level 1 and
// selectedLevel 1, a short one replaces only its leading cells.
void loadLevelFile(int level);
// Build pass (levelBuilt clear): spawns the level's actors, records the hero
// start and counts the gold. Draw pass (levelBuilt set): background + tiles.
void buildOrDrawLevel(Picture* sheet);
// Draws one cell the way the draw pass does (nothing for undrawn codes).
void drawCell(int index);
// The build pass alone, when the loaded grid has not been built (a copy
// of the game without pictures builds its level so).
void buildLevel();

// ---- terrain queries (queries.cpp) ---------------------------------------------------
bool isSolidTile(int t);
bool isSpikeTile(int t);
bool isIndestructibleTile(int t);
// Class of the cell holding pixel (x + 16, y - 1) / (x + 16, y + 32).
bool cellAboveIs(int x, int y, CellClass c);
bool cellBelowIs(int x, int y, CellClass c);
// May a 32 x 32 body at (x, y) not move that way (screen edge or solid).
bool blockedLeft(int x, int y);
bool blockedRight(int x, int y);
// Line a coordinate up with the grid: remainder r = trunc(v) mod 32;
// snapDown: v -= r when r < 16; snapUp: v += 32 - r when r > 16.
void snapDown(float& v);
void snapUp(float& v);
// Corners at most 20 pixels apart.
bool isNear(int x1, int y1, int x2, int y2);

// ---- bombs and the hole (bombs.cpp) ---------------------------------------------------
void updateBombAndHole(InputMask input);
void updateExplosions();
// A monster touched the bomb: it goes off at the next updateExplosions.
void setOffBomb(Actor* bomb);

// ---- where a bomb would dig (bomb_aim.cpp) ------------------------------------------------
// The grid index of the cell a bomb dropped now (in the next frame, the
// hero holding still) would dig, by the rules above (it falls until it
// rests on solid ground, its fuse ends), or -1 when none would be dug: no
// bomb can be dropped now (not playing, a bomb or a hole already there, no
// hero), the hero is falling or thrown up (he will be elsewhere), or the
// cell is indestructible or outside the grid. A monster that touches the bomb on its way sets it off
// sooner: that cannot be known in advance. Reads the state, changes nothing.
int bombDigCell();

// ---- bonus schedule (bonus.cpp) ---------------------------------------------------------
void resetBonusSchedule();
void scheduleBonus(int kind, int x, int y);
void updateBonusSchedule();


// The most a walker (the hero, a monster) moves in one frame, px, however
// long the frame.
const float kMaxWalkStep = 16.0f;
// The bottom row of the grid: the top of it, where actors come to rest
// (nothing moves vertically off it), and the grid's lower edge, which only
// the lost hero goes past. Pixels.
const float kBottomRowTop = 544.0f;  // (kGridRows - 1) * kCellSize
const float kGridBottom = 576.0f;    // kGridRows * kCellSize

// ---- actor list (actors.cpp) ------------------------------------------------------
// spawnActor pushes a new actor at the head (nothing if out of memory).
void spawnActor(int kind, int x, int y, float vy = 0);
void clearActors();
// The n-th actor of a kind in list order, counting from 1 (n <= 1: the first).
Actor* findActor(int kind, int n = 1);
// Unlinks and frees; nothing for null or an actor not in the list.
void removeActor(Actor* a);
// Animation pass: advances frames and picks each sprite rectangle.
void animateActors();
// The same for one actor (the pass calls it for each in list order).
void animateActor(Actor* a);
// Motion and drawing pass: own motions, gravity, clamping, drawing.
void updateAndDrawActors();
void clampToScreen(float& x, float& y);
// The one pseudo-random generator: 0..32767, same sequence every run.
int nextRandom();
void resetRandom();  // program start only
int countActors();

// ---- gravity (gravity.cpp) --------------------------------------------------------
void applyGravity(Actor* a);
void moveVertically(Actor* a);
void bounceUp(Actor* a);

// ---- hero (hero.cpp) ------------------------------------------------------------
void placeHero();
void updateHero(InputMask input);
void killHero();
void updateDyingHero();

// ---- monsters (monsters.cpp) ------------------------------------------------------
void updateMonsters();
int16_t chooseMonsterMove(int16_t current, float mx, float my, float hx, float hy);

// ---- marks and status bar (marks.cpp) ---------------------------------------------
void addMarks(bool good, int count, float x, float y);
void clearMarks();
void drawStatusBar();
void drawStatusNumber(int value, int x, int y);

// ---- outcomes (outcomes.cpp) ------------------------------------------------------
// The level intro, the level-won and the hero-lost sequences all last this
// long: the star rings are timed from it. ms.
const float kSequenceMs = 2500.0f;
// The game-complete sequence, ms: the hero cheers longer after the last level.
const float kGameCompleteMs = 7500.0f;
// The hero went out through the door (its star ring opens out, then the
// panel), or pressed the level-skip keys (skipped: no ring, the panel at once).
void enterLevelWon(bool skipped);
// The hero went out through the door of the last level: the cheering
// game-complete sequence, then the title.
void enterGameComplete();
// The hero is lost: it falls off the screen, then the level starts again.
void enterHeroDied();
// Adds to the time counter (a time bonus); the low-time cue stops and may
// come again.
void addTimeLeft(float seconds);
// Stops the low-time clock cue; it may start again when time runs low.
void stopLowTimeWarning();

// ---- starting, and the rules of a frame (start.cpp) ------------------------------------
// The shell wraps each of these with what is seen and heard around it; the
// level solver (solve/) plays a level with them alone.
// frameStep: the fixed step of a frame, 16.67 ms. Set before every frame.
void setFrameStep();
// The start-up values of the game fields (sizes, volumes, level 1, the
// generator's seed).
void setStartupValues();
// Frees the actors and puts every game-state field back to its start-up
// value, keeping the program's handles (window, pictures, sound bank,
// music) and the demo's state as they are. startUp begins with it.
void resetGameState();
// Every game field as a fresh start-up reaches the title: the music's
// section and fade armed, the title's menu pointer spawned (a spawn draws
// a random number). A replay, a demo and a made level start from here.
void resetToTitleValues();
// A new game: marks cleared, not paused, no time counter; the level's
// first drawing follows a panel wipe.
void beginNewGame();
// (Re)starts currentLevel in its intro (0: the grid as it is, a made
// level): the per-level fields cleared, the level file read and built, the
// hero placed, the first step of the hero and the monsters. The actor list
// must be empty.
void beginLevel();
// One frame of the level intro's rules (after the actors' passes): the
// hero appears after 2000 ms, Playing begins after kSequenceMs.
void introRules();
// One frame of play's rules (the pause is the shell's, before it): the
// timed bonuses, the time counter, the status bar, the actors' passes, the
// hero, the bomb and the hole, the explosions, the monsters.
void playRules(InputMask mask);
