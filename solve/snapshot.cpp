// snapshot.cpp -- saving and restoring the game state (see solve.h). Used
// by the search (branching), the tools' replays and the tests.
#include <cstdlib>

#include "ground/state_fields.h"
#include "solve/solve.h"

// The fields of the game state's list that link actors: the one list head,
// which a snapshot holds as the vector of copies. A second list would need
// its own copies here.
static_assert(countStateFields(FieldHashing::ActorLink) == 1,
              "a snapshot copies one actor list (GameState::actors); copy the new one too");

// Every actor link of `state` set to null (a copy's pointers would be the
// live list's).
static void unlinkActors(GameState& state) {
    forEachStateField(state, [](const char*, auto hashing, auto& field) {
        if constexpr (decltype(hashing)::value == FieldHashing::ActorLink) field = nullptr;
    });
}

void saveSnapshot(SessionSnapshot& out) {
    out.state = session;
    unlinkActors(out.state);
    out.actors.clear();
    for (const Actor* a = session.actors; a; a = a->next) {
        out.actors.push_back(*a);
        out.actors.back().next = nullptr;
    }
}

void restoreSnapshot(const SessionSnapshot& s) {
    clearActors();
    static_cast<GameState&>(session) = s.state;  // the program's handles, the demo's and the shell's records stay
    // Rebuild from the back so that each actor is pushed at the head, as
    // spawnActor does, and the list order comes out as it was.
    Actor* head = nullptr;
    for (size_t i = s.actors.size(); i-- > 0;) {
        Actor* a = (Actor*)std::malloc(sizeof(Actor));
        if (!a) break;
        *a = s.actors[i];
        a->next = head;
        head = a;
    }
    session.actors = head;
}
