// actors.h -- everything that moves or animates: the actor list, gravity,
// the hero, the monsters, the marks and the status bar.
//
// The list is singly linked, newest first. Passes and searches visit actors
// in list order. Only the game thread touches it.
#pragma once

#include <cstdint>

#include "actors/sprite_layout.h"
#include "shell/session.h"

struct Actor {
    int32_t kind;       // ActorKind
    int32_t pose;       // sprite row: hero 0..9, monsters 0..5, others 0
    float x, y;         // top-left corner, pixels
    uint32_t reserved;  // set at spawn, never read
    float vy;           // vertical speed, positive down; moves frameStep * vy * 0.08 px
    int32_t srcX, srcY; // current sprite's corner in the sprite sheet
    int32_t width, height;
    int32_t frame;      // animation frame, from 0
    float frameClock;   // ms since the frame last advanced
    float age;          // ms since creation
    float bobOffset;    // drawing offset of bobbing pickups, px
    float bobPhase;     // radians, in [0, 6.25)
    int32_t animating;  // Trampoline: non-zero while it bounces
    int16_t aiMove;     // monsters: 0 none, 1 up, 2 down, 3 left, 4 right
    Actor* next;
};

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
void spawnActor(int kind, int x, int y, uint32_t reserved = 0, float vy = 0);
void clearActors();
// The n-th actor of a kind in list order, counting from 1 (n <= 1: the first).
Actor* findActor(int kind, int n = 1);
// Unlinks and frees; nothing for null or an actor not in the list.
void removeActor(Actor* a);
// Animation pass: advances frames and picks each sprite rectangle.
void animateActors();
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
void finishLastLevel();

// ---- monsters (monsters.cpp) ------------------------------------------------------
void updateMonsters();
int16_t chooseMonsterMove(int16_t current, float mx, float my, float hx, float hy);

// ---- marks and status bar (marks.cpp) ---------------------------------------------
void addMarks(bool good, int count, float x, float y);
void clearMarks();
void drawStatusBar();
void drawStatusNumber(int value, int x, int y);
