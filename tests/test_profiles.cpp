// A profile per child, headless with folders of its own: two children keep
// their own level, music, speed and slots across restarts; the single
// player's old state file becomes the first profile byte for byte; a
// profile goes only after a four-second hold; damaged files cost one line
// each and are left as they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "ground/progress.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/profiles.h"
#include "shell/shell.h"
#include "shell/workshop.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

namespace fs = std::filesystem;

namespace {

int lineCount(const std::string& s) { return (int)std::count(s.begin(), s.end(), '\n'); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The state and data folders of a player of our own (XDG_STATE_HOME and
// the headless data folder), the game folder with three easy levels.
class Profiles : public ::testing::Test {
protected:
    fs::path home, state, data;
    std::string game, savedXdg;
    bool hadXdg = false;

    void SetUp() override {
        const char* old = std::getenv("XDG_STATE_HOME");
        hadXdg = old != nullptr;
        if (old) savedXdg = old;
        home = makeTempFolder("profiles home ");  // a space in the path, on purpose
        state = home / "state" / "burrowbop";
        data = home / "data" / "burrowbop";
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        headlessUseStateFile(true);
        headlessSetDataFolder(data.c_str());
        std::vector<std::pair<int, std::vector<std::string>>> levels;
        for (int n : {1, 2, 3}) levels.push_back({n, levelRows({{16, std::string(n, '.') + "@...$..D"}})});
        game = makeGameFolder(levels);
    }
    void TearDown() override {
        headlessReleaseAllKeys();
        headlessSetMouse(0, 0, false);
        shutDownGame();
        headlessUseStateFile(false);
        headlessSetDataFolder("");
        workshop = WorkshopRecord();
        if (hadXdg)
            setenv("XDG_STATE_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    // A start of the game; returns what it said on standard error.
    std::string boot() {
        headlessReleaseAllKeys();
        headlessSetMouse(0, 0, false);
        workshop = WorkshopRecord();
        testing::internal::CaptureStderr();
        EXPECT_EQ(bootGame(game), 0);
        stepFrame(0);
        return testing::internal::GetCapturedStderr();
    }
    // The hand on a face of the row, pressed for `frames` frames, let go.
    void holdFace(int face, int frames) {
        int x = titleFaceLeft(face) + 24, y = 148;
        headlessSetMouse(x, y, false);
        stepFrame(0);
        headlessSetMouse(x, y, true);
        for (int i = 0; i < frames; i++) stepFrame(0);
        headlessSetMouse(x, y, false);
        stepFrame(0);
    }
    void tapFace(int face) { holdFace(face, 1); }
    int newFace() const { return profileCount(); }  // the plus stands after the faces
    // The chosen child's slot 1 becomes a copy of level `level`.
    void makeSlot(int level) {
        enterWorkshop();
        startFromLevel(level);
        enterTitle();
        stepFrame(0);
    }
    static float frameMs() { return 1000.0f / 60.0f; }
    static int framesFor(float ms) { return (int)(ms / frameMs()) + 1; }
};

TEST_F(Profiles, TwoChildrenKeepTheirOwnLevelMusicSpeedAndSlots) {
    EXPECT_EQ(boot(), "");
    EXPECT_EQ(profileCount(), 1);
    EXPECT_EQ(titleFaceCount(), 2);  // the first child's face and the new one

    // The first child reaches level 3 and makes a slot.
    ASSERT_TRUE(playFromTitle(3));
    stepFrame(InputEscape);
    ASSERT_EQ(session.screenState, Title);
    makeSlot(2);

    // A second child in one tap: a fresh start, its own music and speed.
    // Tapped again and again, the plus makes no more while it is untouched.
    tapFace(newFace());
    tapFace(newFace());
    tapFace(newFace());
    ASSERT_EQ(profileCount(), 2);
    EXPECT_EQ(chosenProfile(), 2);
    EXPECT_EQ(session.selectedLevel, 1);
    switchMusic();
    rememberSpeed(75);
    ASSERT_TRUE(playFromTitle(2));
    stepFrame(InputEscape);
    makeSlot(3);
    EXPECT_TRUE(fs::is_regular_file(data / "levels" / "slot01.level"));
    EXPECT_TRUE(fs::is_regular_file(data / "levels-2" / "slot01.level"));
    EXPECT_NE(readFile(data / "levels" / "slot01.level"), readFile(data / "levels-2" / "slot01.level"));
    EXPECT_EQ(fs::status(state).permissions() & fs::perms::all, fs::perms::owner_all);  // nobody else's

    // Next start: the last child is chosen, with all that is its own.
    EXPECT_EQ(boot(), "");
    EXPECT_EQ(chosenProfile(), 2);
    EXPECT_EQ(session.selectedLevel, 2);
    EXPECT_TRUE(musicSwitchedOff());
    EXPECT_EQ(rememberedSpeed(), 75);
    EXPECT_EQ(madeLevelsFolder(), (data / "levels-2").string());

    // The first child's face gives back the first child's.
    tapFace(0);
    EXPECT_EQ(chosenProfile(), 1);
    EXPECT_EQ(session.selectedLevel, 3);
    EXPECT_FALSE(musicSwitchedOff());
    EXPECT_EQ(rememberedSpeed(), 0);
    enterWorkshop();
    EXPECT_TRUE(workshop.slots[0].used);
    EXPECT_EQ(madeLevelsFolder(), (data / "levels").string());
    enterTitle();
    EXPECT_EQ(boot(), "");
    EXPECT_EQ(chosenProfile(), 1);
    EXPECT_EQ(session.selectedLevel, 3);
}

TEST_F(Profiles, KeysAndPadReachTheRowAboveTheLevelArrows) {
    EXPECT_EQ(boot(), "");
    auto press = [](InputMask key) {
        stepFrame(key);
        stepFrame(0);
    };
    press(InputUp);  // Play -> the level arrows
    EXPECT_TRUE(session.titleLit == ButtonNext || session.titleLit == ButtonPrevious);
    press(InputUp);  // -> the faces, on the chosen one
    EXPECT_TRUE(titleFaces.keysOnRow);
    EXPECT_EQ(titleFaces.lit, 0);
    press(InputRight);  // the new face
    headlessSetPad(PadA, true);  // the pad's A makes the second child
    stepFrame(0);
    headlessSetPad(PadA, false);
    stepFrame(0);
    EXPECT_EQ(profileCount(), 2);
    EXPECT_EQ(chosenProfile(), 2);
    press(InputLeft);
    press(InputSelect);  // Return chooses the first again
    EXPECT_EQ(chosenProfile(), 1);
    int level = session.selectedLevel;
    press(InputDown);  // back to the arrows: Left and Right step the level again
    EXPECT_FALSE(titleFaces.keysOnRow);
    press(InputRight);
    EXPECT_EQ(session.selectedLevel, level + 1);
    EXPECT_EQ(profileCount(), 2);
}

TEST_F(Profiles, TheSinglePlayersFilesBecomeTheFirstProfileUntouched) {
    const std::string old = "# BURROWBOP remembers where the child got to. Delete to start afresh.\n"
                            "level 3\nmode window\nmusic off\n";
    writeFile(state / "state", old);
    writeFile(data / "levels" / "notes.txt", "a parent's file\n");
    EXPECT_EQ(boot().find("notes.txt"), std::string::npos);  // the workshop names it only when it opens
    EXPECT_EQ(profileCount(), 1);
    EXPECT_EQ(session.selectedLevel, 3);
    EXPECT_TRUE(musicSwitchedOff());
    EXPECT_FALSE(fs::exists(state / "profiles"));  // one player: nothing new is written

    // A second child comes and goes; the first child's file is as it was.
    tapFace(newFace());
    ASSERT_TRUE(playFromTitle(2));
    stepFrame(InputEscape);
    tapFace(0);
    EXPECT_EQ(boot(), "");
    EXPECT_EQ(readFile(state / "state"), old);
    Progress read;
    EXPECT_TRUE(parseProgress(readFile(state / "state"), 50, read));
    EXPECT_EQ(read.level, 3);
    EXPECT_EQ(read.windowMode, 1);
    EXPECT_EQ(readFile(state / "state-2").find("level 2\n") != std::string::npos, true);
    EXPECT_EQ(readFile(state / "profiles"), profileListText(ProfileList{2, {1, 2}, 1}));
}

TEST_F(Profiles, OnlyAGrownUpsLongHoldRemovesAProfile) {
    EXPECT_EQ(boot(), "");
    // The only profile stays, however long it is held.
    holdFace(0, framesFor(kRemoveHoldMs + 500));
    EXPECT_EQ(profileCount(), 1);

    tapFace(newFace());
    ASSERT_TRUE(playFromTitle(2));
    stepFrame(InputEscape);
    makeSlot(3);
    writeFile(data / "levels-2" / "drawing.png", "not the workshop's");
    ASSERT_EQ(profileCount(), 2);

    // A tap, a press let go before the time, and a hold that slides off the
    // face all leave it there.
    tapFace(1);
    holdFace(1, framesFor(kRemoveHoldMs - 300));
    int x = titleFaceLeft(1) + 24;
    headlessSetMouse(x, 148, true);
    for (int i = 0; i < framesFor(kRemoveHoldMs / 2); i++) stepFrame(0);
    headlessSetMouse(x + 60, 148, true);
    for (int i = 0; i < framesFor(kRemoveHoldMs); i++) stepFrame(0);
    headlessSetMouse(x, 148, true);
    stepFrame(0);  // back on the face, still held: not a new press
    headlessSetMouse(x, 148, false);
    stepFrame(0);
    EXPECT_EQ(profileCount(), 2);
    EXPECT_TRUE(fs::exists(state / "state-2"));

    // Held long enough: gone with its state and slots; the other file stays.
    holdFace(1, framesFor(kRemoveHoldMs + 100));
    EXPECT_EQ(profileCount(), 1);
    EXPECT_EQ(chosenProfile(), 1);
    EXPECT_FALSE(fs::exists(state / "state-2"));
    EXPECT_FALSE(fs::exists(data / "levels-2" / "slot01.level"));
    EXPECT_TRUE(fs::exists(data / "levels-2" / "drawing.png"));
    EXPECT_EQ(boot(), "");
    EXPECT_EQ(profileCount(), 1);

    // The keys too: a held press on the lit face, for as long.
    tapFace(newFace());
    ASSERT_EQ(profileCount(), 2);
    for (int i = 0; i < 3; i++) {  // the light to Play (the mouse had it), the arrows, the faces
        stepFrame(InputUp);
        stepFrame(0);
    }
    ASSERT_TRUE(titleFaces.keysOnRow);
    ASSERT_EQ(titleFaces.lit, 1);
    for (int i = 0; i < framesFor(kRemoveHoldMs - 300); i++) stepFrame(InputSelect);
    stepFrame(0);
    EXPECT_EQ(profileCount(), 2);
    for (int i = 0; i < framesFor(kRemoveHoldMs + 100); i++) stepFrame(InputSelect);
    EXPECT_EQ(profileCount(), 1);
}

struct Damage {
    const char* name;
    const char* file;  // in the state folder
    std::string text;  // "" with folder: a folder in the file's place
    bool folder;
    int profiles;      // shown
    int chosen;
    int level;
};

TEST_F(Profiles, DamagedFilesCostOneLineAndStayAsTheyAre) {
    writeFile(state / "state", "level 2\n");
    writeFile(state / "state-3", "level 3\n");
    const Damage cases[] = {
        {"list of garbage", "profiles", "\x01\x02 PK not a list", false, 1, 1, 2},
        {"list empty", "profiles", "", false, 1, 1, 2},
        {"a profile twice", "profiles", "profiles 1 1\nlast 1\n", false, 1, 1, 2},
        {"a ninth profile", "profiles", "profiles 1 9\nlast 1\n", false, 1, 1, 2},
        {"last not among them", "profiles", "profiles 1 3\nlast 2\n", false, 1, 1, 2},
        {"no last", "profiles", "profiles 1 3\n", false, 1, 1, 2},
        {"unknown word", "profiles", "profiles 1 3\nlast 3\nnames ann bob\n", false, 1, 1, 2},
        {"list too large", "profiles", "profiles 1 3\nlast 3\n" + std::string(8000, '#'), false, 1, 1, 2},
        {"list a folder", "profiles", "", true, 1, 1, 2},
        {"chosen state damaged", "state-3", "level 3\nlevel sixty\n", false, 2, 3, 1},
        {"a speed left out alone", "state-3", "level 3\nspeed 60\n", false, 2, 3, 3},
        {"chosen state a folder", "state-3", "", true, 2, 3, 1},
    };
    for (const Damage& c : cases) {
        fs::remove_all(state / "profiles");
        writeFile(state / "profiles", "profiles 1 3\nlast 3\n");
        fs::remove_all(state / "state-3");
        writeFile(state / "state-3", "level 3\n");
        fs::path path = state / c.file;
        fs::remove_all(path);
        if (c.folder)
            fs::create_directories(path);
        else
            writeFile(path, c.text);
        std::string err = boot();
        EXPECT_EQ(lineCount(err), 1) << c.name << ": " << err;
        EXPECT_EQ(profileCount(), c.profiles) << c.name;
        EXPECT_EQ(chosenProfile(), c.chosen) << c.name;
        EXPECT_EQ(session.selectedLevel, c.level) << c.name;
        runFrames(30);
        if (c.folder)
            EXPECT_TRUE(fs::is_directory(path)) << c.name;
        else
            EXPECT_EQ(readFile(path), c.text) << c.name;
    }
    // A missing chosen state is a fresh start, silently.
    fs::remove_all(state / "profiles");
    writeFile(state / "profiles", "profiles 1 3\nlast 3\n");
    fs::remove_all(state / "state-3");
    EXPECT_EQ(boot(), "");
    EXPECT_EQ(chosenProfile(), 3);
    EXPECT_EQ(session.selectedLevel, 1);
}

TEST(ProgressText, SpeedLinesAndListsReadBackAsWritten) {
    struct Case {
        std::string text;
        bool good;
        int speed;
        bool leftOut;
    } cases[] = {
        {"speed 50\n", true, 50, false},   {"speed 75\n", true, 75, false},  {"level 4\nspeed 100\r\n", true, 100, false},
        {"speed 60\n", true, 0, true},     {"speed 075\n", true, 0, true},   {"speed\n", false, 0, false},
    };
    for (const Case& c : cases) {
        Progress p;
        bool leftOut = false;
        EXPECT_EQ(parseProgress(c.text, 50, p, &leftOut), c.good) << c.text;
        EXPECT_EQ(p.speed, c.speed) << c.text;
        EXPECT_EQ(leftOut, c.leftOut) << c.text;
    }
    Progress p{12, 0, true, 75};
    Progress back;
    ASSERT_TRUE(parseProgress(progressText(p), 50, back));
    EXPECT_EQ(progressText(back), progressText(p));
    ProfileList list{3, {2, 5, 8}, 5}, again;
    ASSERT_TRUE(parseProfileList(profileListText(list), again));
    EXPECT_EQ(profileListText(again), profileListText(list));
    ASSERT_TRUE(parseProfileList("profiles 5 2\nlast 2\n", again));  // a hand's order
    EXPECT_EQ(again.numbers[0], 2);
}

}  // namespace
