// The state record: the hash moves with every field its list marks Hashed
// and with no other, in the game state, in each bonus entry and in an actor;
// a snapshot puts back every field, hashed or not; a level (re)start forgets
// every per-level field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ground/state_fields.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

namespace {

// A level with something in every part of the state: monsters, gold, a
// door, timed bonuses (scheduled at the build), ornaments, a trampoline.
std::vector<std::string> busyLevel() {
    return levelRows({{13, "....b....s"},
                      {15, ".........1....L"},
                      {16, "..@..T...m..$....f...D"}});
}

// Boots the level and plays into it, walking and dropping a bomb, so that
// timers run, a hole is open and a bonus is due.
void playIntoTheLevel() {
    std::string folder = makeGameFolder({{1, busyLevel()}});
    ASSERT_TRUE(bootAndPlay(folder, 1));
    ASSERT_TRUE(runUntilState(Playing, 400));
    runFrames(30, InputRight);
    runFrames(1, InputBomb);
    runFrames(90, InputLeft);
    ASSERT_EQ(session.screenState, Playing);
}

// Flips one bit of a field, checks the hash moved or stood still as its
// hashing says, and puts the state back through `restore`, which must bring
// back the same bytes and the same hash. `locate` finds the field again
// after the restore (a restored actor list is a new one).
struct FlipCheck {
    uint64_t base;
    std::string where;

    template <class Locate, class Restore>
    void flip(const std::string& name, bool hashed, size_t size, Locate locate, Restore restore) {
        unsigned char* field = locate();
        const std::vector<unsigned char> before(field, field + size);
        field[0] ^= 1;
        EXPECT_EQ(sessionStateHash() != base, hashed)
            << where << name << (hashed ? ": hashed, but the hash stood still" : ": not hashed, but the hash moved");
        restore();
        field = locate();
        EXPECT_EQ(std::vector<unsigned char>(field, field + size), before)
            << where << name << ": the snapshot did not put it back";
        EXPECT_EQ(sessionStateHash(), base) << where << name;
    }
};

// Each field of the game state through its list; of an array, the first and
// the last element; of a bonus entry, each of its own fields. The session
// stays where it is, so a field is found again at the same place.
struct StateFieldFlipper {
    FlipCheck& check;
    const SessionSnapshot& snapshot;

    template <class T>
    void element(const std::string& name, bool hashed, T& value) const {
        check.flip(name, hashed, sizeof value, [&] { return (unsigned char*)&value; },
                   [&] { restoreSnapshot(snapshot); });
    }
    void element(const std::string& name, bool hashed, ScheduledBonus& entry) const {
        forEachBonusField(entry, [&](const char* field, auto hashing, auto& value) {
            element(name + "." + field, hashed && hashing == FieldHashing::Hashed, value);
        });
    }
    template <class T, size_t N>
    void element(const std::string& name, bool hashed, T (&array)[N]) const {
        element(name + "[0]", hashed, array[0]);
        element(name + "[" + std::to_string(N - 1) + "]", hashed, array[N - 1]);
    }

    template <class Hashing, class T>
    void operator()(const char* name, Hashing hashing, T& field) const {
        // The list's head is a pointer: the actors' own test covers the list.
        if constexpr (Hashing::value != FieldHashing::ActorLink)
            element(name, hashing == FieldHashing::Hashed, field);
    }
};

Actor* nthActor(int n) {
    Actor* a = session.actors;
    for (int i = 0; a && i < n; i++) a = a->next;
    return a;
}

}  // namespace

TEST(StateHash, MovesWithEveryHashedFieldOfTheGameStateAndNoOther) {
    playIntoTheLevel();
    ASSERT_TRUE(session.holeActive || session.bombInPlay) << "the level should have a bomb or a hole";
    SessionSnapshot snapshot;
    saveSnapshot(snapshot);
    FlipCheck check{sessionStateHash(), "GameState::"};
    forEachStateField(session, StateFieldFlipper{check, snapshot});

    // The demo's own state is no part of the game state.
    session.titleDemoTurn ^= 1;
    session.demoFrame ^= 1;
    EXPECT_EQ(sessionStateHash(), check.base);
}

TEST(StateHash, MovesWithEveryHashedFieldOfEachActorAndNoOther) {
    playIntoTheLevel();
    SessionSnapshot snapshot;
    saveSnapshot(snapshot);
    const int count = countActors();
    ASSERT_GE(count, 8);
    // The newest and the oldest: the hash walks the whole list.
    // Where each field lies in the record, read before anything is flipped:
    // a restore builds a new list, so a field is found again by its offset.
    struct Field {
        const char* name;
        bool hashed;
        size_t offset, size;
    };
    std::vector<Field> fields;
    const Actor& first = *session.actors;
    forEachActorField(first, [&](const char* name, auto hashing, const auto& field) {
        if (hashing == FieldHashing::ActorLink) return;  // the link is the walk itself
        fields.push_back({name, hashing == FieldHashing::Hashed, (size_t)((const char*)&field - (const char*)&first),
                          sizeof field});
    });
    // The newest and the oldest: the hash walks the whole list.
    for (int n : {0, count - 1}) {
        FlipCheck check{sessionStateHash(), "actor " + std::to_string(n) + ", Actor::"};
        for (const Field& f : fields)
            check.flip(f.name, f.hashed, f.size, [&] { return (unsigned char*)nthActor(n) + f.offset; },
                       [&] { restoreSnapshot(snapshot); });
    }
}

// A level restart forgets whatever the level before left in the per-level
// record: with any of its fields changed, the restart comes out the same.
TEST(LevelState, ALevelRestartClearsEveryPerLevelField) {
    playIntoTheLevel();
    SessionSnapshot snapshot;
    saveSnapshot(snapshot);
    auto restart = [] {
        clearActors();
        startLevel();
        runFrames(3);
        return sessionStateHash();
    };
    const uint64_t plain = restart();
    int fields = 0;
    auto changeAndRestart = [&](const char* name, auto& field) {
        restoreSnapshot(snapshot);
        ((unsigned char*)&field)[0] ^= 1;
        EXPECT_EQ(restart(), plain) << name << " outlived the level";
        fields++;
    };
#define CHANGE_LEVEL_FIELD_Level(name) changeAndRestart(#name, session.name);
#define CHANGE_LEVEL_FIELD_Game(name)
#define CHANGE_LEVEL_FIELD(record, type, name, extent, hashing) CHANGE_LEVEL_FIELD_##record(name)
    GAME_STATE_FIELDS(CHANGE_LEVEL_FIELD)
#undef CHANGE_LEVEL_FIELD
#undef CHANGE_LEVEL_FIELD_Game
#undef CHANGE_LEVEL_FIELD_Level
    EXPECT_GE(fields, 9);
}

// A screen asks for the next one and runFrame enters it in that same frame:
// the new screen is shown at the end of the frame whose key asked, and no
// ask is ever left over between frames (a snapshot would carry it).
TEST(ScreenAsks, EnteredInTheFrameThatAskedAndNeverLeftOver) {
    std::string levels = makeTempFolder("asks") + "/levels";
    headlessSetLevelsFolder(levels.c_str());
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    struct Step {
        int key;
        int screen;  // at the end of the frame the key went down
    } steps[] = {{KeyA + 22, Workshop}, {KeyEscape, Title},       {KeyReturn, LevelIntro},
                 {KeyEscape, Title},    {KeyEscape, Title /* Exit lit */}, {KeyEscape, Credits}};
    for (int i = 0; i < 5; i++) mainLoopPass();
    for (const Step& step : steps) {
        headlessSetKey(step.key, true);
        mainLoopPass();
        EXPECT_EQ(session.screenState, step.screen) << "key " << step.key;
        EXPECT_EQ(session.screenAsked, AskNothing);
        headlessSetKey(step.key, false);
        for (int i = 0; i < 3; i++) {
            mainLoopPass();
            EXPECT_EQ(session.screenAsked, AskNothing);
        }
    }
    headlessSetLevelsFolder("");
    shutDownGame();
}

