// actor.h -- one entry of the actor list: everything that moves or animates.
// The list itself and its operations are play's (play/play.h); the record
// lives here because the state hash, snapshots and the drawing of every floor
// read it.
#pragma once

#include <cstdint>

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
