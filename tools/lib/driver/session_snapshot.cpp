// session_snapshot.cpp -- saving and restoring the game state (see the header).
// Used by the level solver (branching) and by its tests.
#include "tools/lib/driver/session_snapshot.h"

#include <cstdlib>

#include "platform/headless/headless.h"
#include "shell/shell.h"

void saveSnapshot(SessionSnapshot& out) {
    out.state = session;
    out.state.actors = nullptr;
    out.actors.clear();
    for (const Actor* a = session.actors; a; a = a->next) out.actors.push_back(*a);
}

void restoreSnapshot(const SessionSnapshot& s) {
    clearActors();
    static_cast<GameState&>(session) = s.state;  // the program's handles stay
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
