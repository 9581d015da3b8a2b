// state_hash.cpp -- one number for "where the game is": replays and tests
// compare it. Covers the game state (GameState): every field its list marks
// Hashed, in list order, then the actor list, newest first, each actor's
// Hashed fields in list order. Never the program's handles
// (ProgramHandles), which differ from run to run, nor the demo's fields
// (DemoState: a demo is input played from a file, and its end restarts the
// game from start-up values).
//
// What the hash leaves out, and why, is written beside each field in its
// list (ground/session.h, ground/actor.h): a field cannot be declared
// without that decision. The bytes hashed are each field's own, in order,
// so recorded hashes stay valid as long as the Hashed fields, their types
// and their order do.
#include "ground/state_hash.h"

#include <cstddef>

#include "ground/actor.h"
#include "ground/fnv_hash.h"
#include "ground/session.h"
#include "ground/state_fields.h"

namespace {
using Hasher = FnvHash;

void hashField(Hasher& h, const ScheduledBonus& b);

template <class T>
void hashField(Hasher& h, const T& value) {
    h.bytes(&value, sizeof value);
}

// An array: its elements in order (for an array of numbers, the same bytes
// as the whole array).
template <class T, size_t N>
void hashField(Hasher& h, const T (&array)[N]) {
    for (const T& element : array) hashField(h, element);
}

// The visitor of a field list: hashes the Hashed fields and nothing else.
struct HashTheHashed {
    Hasher& h;
    template <class Hashing, class T>
    void operator()(const char*, Hashing hashing, const T& field) const {
        if (hashing == FieldHashing::Hashed) hashField(h, field);
    }
};

void hashField(Hasher& h, const ScheduledBonus& b) { forEachBonusField(b, HashTheHashed{h}); }
}  // namespace

uint64_t sessionStateHash() {
    Hasher h;
    forEachStateField(static_cast<const GameState&>(session), HashTheHashed{h});
    for (const Actor* a = session.actors; a; a = a->next) forEachActorField(*a, HashTheHashed{h});
    return h.h;
}
