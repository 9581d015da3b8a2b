// actor.h -- one entry of the actor list: everything that moves or animates.
// The list itself and its operations are play's (play/play.h); the record
// lives here because the state hash, snapshots and the drawing of every floor
// read it.
#pragma once

#include <cstdint>

#include "ground/session.h"

// Every field of Actor, in the order of the record and of the state hash.
// F(type, name, hashing), hashing as for the game state (FieldHashing,
// ground/session.h). spawnActor (play/actors) zero-fills a new actor and
// sets kind, x, y and vy; the passes and rules of play write the
// rest. To add a field, add its line here: the hash, the snapshots and the
// state test follow the list.
#define ACTOR_FIELDS(F)                                                                                   \
    F(int32_t, kind, Hashed)       /* ActorKind */                                                        \
    F(int32_t, pose, Hashed)       /* sprite row: hero 0..9, monsters 0..5, others 0 */                   \
    F(float, x, Hashed)            /* top-left corner, pixels */                                          \
    F(float, y, Hashed)                                                                                   \
    F(float, vy, Hashed)           /* vertical speed, positive down; moves frameStep * vy * 0.08 px */    \
    F(int32_t, srcX, NotHashed)    /* current sprite's corner in the sprite sheet, set by the animation  \
                                      pass from kind, pose and frame: decides only what is drawn */       \
    F(int32_t, srcY, NotHashed)                                                                           \
    F(int32_t, width, NotHashed)   /* the current sprite's size; likewise */                              \
    F(int32_t, height, NotHashed)                                                                         \
    F(int32_t, frame, Hashed)      /* animation frame, from 0 */                                          \
    F(float, frameClock, Hashed)   /* ms since the frame last advanced */                                 \
    F(float, age, Hashed)          /* ms since creation */                                                \
    F(float, bobOffset, Hashed)    /* drawing offset of bobbing pickups, px */                            \
    F(float, bobPhase, Hashed)     /* radians, in [0, 6.25) */                                            \
    F(int32_t, animating, Hashed)  /* Trampoline: non-zero while it bounces */                            \
    F(int16_t, aiMove, Hashed)     /* monsters: 0 none, 1 up, 2 down, 3 left, 4 right */                  \
    F(Actor*, next, ActorLink)     /* the next (older) actor, or null */

struct Actor {
#define ACTOR_DECLARE(type, name, hashing) type name;
    ACTOR_FIELDS(ACTOR_DECLARE)
#undef ACTOR_DECLARE
};
