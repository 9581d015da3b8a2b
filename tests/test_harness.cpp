// The harness that runs the real program (tests/support/real_program): it
// never lets the game near a player's files, reports how a process ended,
// and gives each test a display of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/fixture.h"
#include "tests/support/real_program.h"

namespace fs = std::filesystem;

namespace {

const double kStartSeconds = 30;
const double kEndSeconds = 10;

// For the length of a test, the test program's own HOME and XDG_STATE_HOME
// are a player's: a folder holding a remembered level 7 at both places the
// game could look, which every launch must leave as it was.
class PlayersHome : public ::testing::Test {
protected:
    std::string root;
    std::string savedHome, savedState;
    bool hadHome = false, hadState = false;
    struct Kept {
        std::string path, bytes;
        struct timespec changed;
    };
    std::vector<Kept> kept;

    void SetUp() override {
        root = makeScratchFolder("burrowbop-players-home-");
        if (const char* h = std::getenv("HOME")) hadHome = true, savedHome = h;
        if (const char* s = std::getenv("XDG_STATE_HOME")) hadState = true, savedState = s;
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_STATE_HOME", (root + "/xdg-state").c_str(), 1);
        for (const std::string& folder : {root + "/.local/state/burrowbop", root + "/xdg-state/burrowbop"}) {
            fs::create_directories(folder);
            std::ofstream(folder + "/state") << "# BURROWBOP remembers where the child got to.\nlevel 7\nmode window\n";
            Kept k{folder + "/state", readWholeFile(folder + "/state"), {}};
            struct stat st;
            ASSERT_EQ(::stat(k.path.c_str(), &st), 0);
            k.changed = st.st_mtim;
            kept.push_back(k);
        }
    }
    void TearDown() override {
        if (hadHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
        if (hadState) setenv("XDG_STATE_HOME", savedState.c_str(), 1); else unsetenv("XDG_STATE_HOME");
        removeFolder(root);
    }
    // The player's files are as they were, and nothing was added beside them.
    void expectUntouched() {
        for (const Kept& k : kept) {
            EXPECT_EQ(readWholeFile(k.path), k.bytes) << k.path;
            struct stat st;
            ASSERT_EQ(::stat(k.path.c_str(), &st), 0);
            EXPECT_TRUE(st.st_mtim.tv_sec == k.changed.tv_sec && st.st_mtim.tv_nsec == k.changed.tv_nsec) << k.path;
            int entries = 0;
            for (const auto& e : fs::directory_iterator(fs::path(k.path).parent_path())) entries += !e.is_directory();
            EXPECT_EQ(entries, 1) << "the game wrote beside " << k.path;
        }
    }
};

}  // namespace

// The game is not started with the test's own home, a home of the test's
// choosing, or through a link under another name.
TEST_F(PlayersHome, TheGameIsRefusedWithoutAPrivateHome) {
    std::string why;
    EXPECT_EQ(startProgram({{builtGameProgram(), "--version"}, {}, "", ""}, &why), -1);
    EXPECT_NE(why.find("private home"), std::string::npos) << why;
    std::string elsewhere = makeTempFolder("burrowbop-not-private-");  // removed when the program ends
    EXPECT_EQ(startProgram({{builtGameProgram()}, {"HOME=" + elsewhere, "XDG_STATE_HOME=" + elsewhere}, "", ""}), -1);
    fs::create_symlink(builtGameProgram(), elsewhere + "/bb");
    EXPECT_EQ(startProgram({{elsewhere + "/bb"}, {}, "", ""}), -1);
    // One of the two is not enough.
    PrivateHome home;
    EXPECT_EQ(startProgram({{builtGameProgram()}, {"HOME=" + home.home()}, "", ""}), -1);
    // Other programs start as they are.
    pid_t other = startProgram({{"true"}, {}, "", ""});
    EXPECT_EQ(waitForExit(other, kEndSeconds).text(), "exit 0");
    expectUntouched();
}

// The paths of the suite that make the game write its state -- Play pressed
// at a level higher than any reached, the window mode switched, a quit by
// signal at the title -- write into the launch's private home, never the
// player's.
TEST_F(PlayersHome, APlayersStateFileSurvivesTheGamesRuns) {
    {
        GameProcess title({{}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}});
        ASSERT_GT(title.id(), 0) << title.why();
        EXPECT_TRUE(title.waitForSignalCaught(SIGTERM, kStartSeconds));
        EXPECT_TRUE(title.waitForFirstFrame(kStartSeconds));
        title.signal(SIGTERM);
        EXPECT_EQ(title.waitForExit(kEndSeconds).text(), "exit 0");
    }
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    VirtualScreen screen;
    ASSERT_TRUE(screen.start());
    PrivateHome home;
    GameStart how({"--level", "9"}, screen.gameEnv());  // past the player's 7
    how.home = &home;
    GameProcess game(how);
    ASSERT_GT(game.id(), 0) << game.why();
    ASSERT_NE(screen.waitForGameWindow(kStartSeconds), 0u);
    ASSERT_TRUE(screen.waitForPicture(50000, kStartSeconds));
    screen.click(400, 330);  // Play at level 9
    EXPECT_TRUE(waitForText(home.stateFile(), "level 9\n", kStartSeconds)) << readWholeFile(home.stateFile());
    screen.pressKey("F11");  // from the whole screen (a first start) to a window
    EXPECT_TRUE(waitForText(home.stateFile(), "mode window\n", kStartSeconds)) << readWholeFile(home.stateFile());
    game.signal(SIGTERM);
    EXPECT_EQ(game.waitForExit(kEndSeconds).text(), "exit 0");
    expectUntouched();
}

// How a process ended, in words: a signal is a signal, not 128.
TEST(Harness, ExitsAndSignalsAreToldApart) {
    struct Case {
        const char* script;
        const char* ended;
    } cases[] = {
        {"exit 0", "exit 0"},
        {"exit 3", "exit 3"},
        {"kill -SEGV $$", "signal 11 (Segmentation fault)"},
        {"kill -TERM $$", "signal 15 (Terminated)"},
        {"exec sleep 30", "still running"},
    };
    for (const Case& c : cases) {
        pid_t pid = startProgram({{"sh", "-c", c.script}, {}, "", ""});
        ASSERT_GT(pid, 0);
        ExitStatus end = waitForExit(pid, std::string(c.ended) == "still running" ? 0.2 : kEndSeconds);
        EXPECT_EQ(end.text(), c.ended) << c.script;
        if (!end.ended) killProgram(pid);
    }
}

// Screens started at once get displays of their own, and a private home
// goes with everything in it.
TEST(Harness, DisplaysAndHomesAreEachTestsOwn) {
    std::string root;
    {
        PrivateHome home;
        root = home.folder();
        std::ofstream(home.stateHome() + "/left.txt") << "x";
        EXPECT_TRUE(fs::is_directory(home.home()));
    }
    EXPECT_FALSE(fs::exists(root));
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    VirtualScreen a, b;
    ASSERT_TRUE(a.start());
    ASSERT_TRUE(b.start());
    EXPECT_NE(a.name, b.name);
}
