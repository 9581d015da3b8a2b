// state_fields.h -- the fields of the game state, of an actor and of a bonus
// entry, walked one by one in the order of their lists (GAME_STATE_FIELDS
// and SCHEDULED_BONUS_FIELDS in ground/session.h, ACTOR_FIELDS in
// ground/actor.h). The state hash, the snapshots and the state test walk
// them this way, so a field added to a list reaches all three.
#pragma once

#include <type_traits>

#include "ground/actor.h"
#include "ground/session.h"

// The hashing of a field as a type, so that a visitor can branch on it at
// compile time (`if constexpr (decltype(hashing)::value == ...)`) as well as
// at run time (it converts to FieldHashing).
template <FieldHashing H>
using FieldHashingTag = std::integral_constant<FieldHashing, H>;

// visit(name, hashing, field) for each field of `state` (a GameState, or the
// GameSession), in list order. `field` is a reference into `state`, const if
// `state` is; an array field is passed whole.
template <class State, class Visit>
void forEachStateField(State& state, Visit&& visit) {
#define STATE_FIELD_VISIT(record, type, name, extent, hashing) \
    visit(#name, FieldHashingTag<FieldHashing::hashing>{}, state.name);
    GAME_STATE_FIELDS(STATE_FIELD_VISIT)
#undef STATE_FIELD_VISIT
}

// Likewise for the fields of one actor (`next` included) ...
template <class A, class Visit>
void forEachActorField(A& actor, Visit&& visit) {
#define ACTOR_FIELD_VISIT(type, name, hashing) visit(#name, FieldHashingTag<FieldHashing::hashing>{}, actor.name);
    ACTOR_FIELDS(ACTOR_FIELD_VISIT)
#undef ACTOR_FIELD_VISIT
}

// ... and of one entry of the bonus schedule.
template <class B, class Visit>
void forEachBonusField(B& bonus, Visit&& visit) {
#define BONUS_FIELD_VISIT(type, name, hashing) visit(#name, FieldHashingTag<FieldHashing::hashing>{}, bonus.name);
    SCHEDULED_BONUS_FIELDS(BONUS_FIELD_VISIT)
#undef BONUS_FIELD_VISIT
}

// How many fields of GameState have this hashing.
constexpr int countStateFields(FieldHashing h) {
    int n = 0;
#define STATE_FIELD_COUNT(record, type, name, extent, hashing) n += FieldHashing::hashing == h ? 1 : 0;
    GAME_STATE_FIELDS(STATE_FIELD_COUNT)
#undef STATE_FIELD_COUNT
    return n;
}
