// session_snapshot.cpp -- saving and restoring the game state (see the header).
// Used by the level solver (branching) and by its tests.
#include "tools/lib/session_snapshot.h"

#include <cstdlib>

#include "platform/headless.h"
#include "shell/shell.h"

// The fields that belong to the running program, not to the game's state.
struct LiveHandles {
    GameWindow* window;
    Picture *spriteSheet, *tileSheet, *screenPicture;
    SoundSlot soundBank[kSoundSlots];
    int soundCount;
    Sound* music;
};

static LiveHandles takeHandles() {
    LiveHandles h;
    h.window = session.window;
    h.spriteSheet = session.spriteSheet;
    h.tileSheet = session.tileSheet;
    h.screenPicture = session.screenPicture;
    for (int i = 0; i < kSoundSlots; i++) h.soundBank[i] = session.soundBank[i];
    h.soundCount = session.soundCount;
    h.music = session.music;
    return h;
}

static void putHandles(const LiveHandles& h) {
    session.window = h.window;
    session.spriteSheet = h.spriteSheet;
    session.tileSheet = h.tileSheet;
    session.screenPicture = h.screenPicture;
    for (int i = 0; i < kSoundSlots; i++) session.soundBank[i] = h.soundBank[i];
    session.soundCount = h.soundCount;
    session.music = h.music;
}

void saveSnapshot(SessionSnapshot& out) {
    out.session = session;
    out.session.actors = nullptr;
    out.actors.clear();
    for (const Actor* a = session.actors; a; a = a->next) out.actors.push_back(*a);
}

void restoreSnapshot(const SessionSnapshot& s) {
    LiveHandles live = takeHandles();
    clearActors();
    session = s.session;
    putHandles(live);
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
