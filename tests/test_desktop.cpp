// The desktop side of the game, headless: the command line, the remembered
// level (damaged files, a folder that cannot be written, writing only on a
// change) and a gamepad on the title, in play and on the credits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

namespace fs = std::filesystem;

namespace {

int lineCount(const std::string& s) { return (int)std::count(s.begin(), s.end(), '\n'); }

std::string simpleLevels(std::initializer_list<int> levels) {
    std::vector<std::pair<int, std::vector<std::string>>> list;
    for (int n : levels) list.push_back({n, levelRows({{16, "..@...$..D"}})});
    return makeGameFolder(list);
}

// ---- Command line ---------------------------------------------------------------------

struct CommandLineCase {
    std::vector<std::string> args;
    int result;  // -1: the game runs
    int level, windowMode;
};

TEST(CommandLine, OptionsAndBadValues) {
    const CommandLineCase cases[] = {
        {{}, -1, 0, -1},
        {{"--window"}, -1, 0, 1},
        {{"--fullscreen"}, -1, 0, 0},
        {{"--level", "7"}, -1, 7, -1},
        {{"--level=50", "--window"}, -1, 50, 1},
        {{"--help"}, 0, 0, -1},
        {{"--version"}, 0, 0, -1},
        {{"--level"}, 2, 0, -1},
        {{"--level", "0"}, 2, 0, -1},
        {{"--level", "51"}, 2, 0, -1},
        {{"--level", "-3"}, 2, 0, -1},
        {{"--level", "7a"}, 2, 0, -1},
        {{"--level="}, 2, 0, -1},
        {{"--level", "99999999999"}, 2, 0, -1},
        {{"--bogus"}, 2, 0, -1},
        {{"window"}, 2, 0, -1},
    };
    for (const CommandLineCase& c : cases) {
        ParsedCommandLine parsed = parseArgs(c.args);
        int result = parsed.result;
        const LaunchOptions& options = parsed.options;
        const std::string &out = parsed.out, &err = parsed.err;
        std::string name = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(result, c.result) << name;
        if (c.result == 2) {
            EXPECT_NE(err.find("Usage: burrowbop"), std::string::npos) << name;
            EXPECT_TRUE(out.empty()) << name;
            continue;
        }
        EXPECT_TRUE(err.empty()) << name << ": " << err;
        EXPECT_EQ(options.level, c.level) << name;
        EXPECT_EQ(options.windowMode, c.windowMode) << name;
    }
    // --help's usage and --version's one line go to standard output.
    char prog[] = "burrowbop", help[] = "--help", version[] = "--version";
    char* helpArgv[] = {prog, help, nullptr};
    char* versionArgv[] = {prog, version, nullptr};
    LaunchOptions options;
    testing::internal::CaptureStdout();
    parseCommandLine(2, helpArgv, options);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--level N"), std::string::npos);
    testing::internal::CaptureStdout();
    parseCommandLine(2, versionArgv, options);
    std::string line = testing::internal::GetCapturedStdout();
    EXPECT_EQ(line.rfind("burrowbop ", 0), 0u);
    EXPECT_EQ(lineCount(line), 1);
}

// Options asking for two different starts are refused, whatever their
// order, with one line naming both and nothing else: the game does not
// guess which was meant. --play's code is not even read.
TEST(CommandLine, ConflictingOptionsAreRefusedWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--window", "--fullscreen"}, "burrowbop: --window and --fullscreen cannot be used together; choose one\n"},
        {{"--fullscreen", "--level", "3", "--window"},
         "burrowbop: --window and --fullscreen cannot be used together; choose one\n"},
        {{"--workshop", "--play", "not-a-code"}, "burrowbop: --workshop and --play cannot be used together; choose one\n"},
        {{"--play", "not-a-code", "--workshop"}, "burrowbop: --workshop and --play cannot be used together; choose one\n"},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseArgs(c.args);
        int result = parsed.result;
        const LaunchOptions& options = parsed.options;
        const std::string &out = parsed.out, &err = parsed.err;
        EXPECT_EQ(result, 2) << c.args[0];
        EXPECT_EQ(err, c.line);
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(options.playMade);
    }
    // The same option twice is no conflict.
    char prog[] = "burrowbop", window[] = "--window";
    char* twice[] = {prog, window, window, nullptr};
    LaunchOptions options;
    EXPECT_EQ(parseCommandLine(3, twice, options), -1);
    EXPECT_EQ(options.windowMode, 1);
}

// ---- The remembered level ---------------------------------------------------------------

// Each test gets its own XDG_STATE_HOME, removed afterwards, with the state
// file switched on; the player's own file is never looked at.
class RememberedState : public ::testing::Test {
protected:
    fs::path home;
    std::string savedXdg;
    bool hadXdg = false;

    void SetUp() override {
        const char* old = std::getenv("XDG_STATE_HOME");
        hadXdg = old != nullptr;
        if (old) savedXdg = old;
        home = fs::temp_directory_path() /
               ("burrowbop-state-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        headlessUseStateFile(true);
    }
    void TearDown() override {
        headlessUseStateFile(false);
        if (hadXdg)
            setenv("XDG_STATE_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
    fs::path stateFile() const { return home / "burrowbop" / "state"; }
    void writeState(const std::string& text) {
        fs::create_directories(home / "burrowbop");
        std::ofstream(stateFile(), std::ios::binary) << text;
    }
    std::string readState() {
        std::ifstream in(stateFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Boots the game; returns what start-up said on standard error.
    std::string boot(const std::string& folder, const LaunchOptions& options = LaunchOptions()) {
        shutDownGame();
        headlessSetGameFolder(folder.c_str());
        headlessReleaseAllKeys();
        headlessSetMouse(0, 0, false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(startUp(options), 0);
        return testing::internal::GetCapturedStderr();
    }
};

struct StateCase {
    const char* name;
    std::string contents;  // written as the state file
    int level;             // the title starts here
    int mode;              // the remembered window mode
    int complaints;        // lines on standard error
};

TEST_F(RememberedState, FileContentsDecideTheTitleLevel) {
    const StateCase cases[] = {
        {"plain", "level 12\n", 12, -1, 0},
        {"comments and mode", "# hello\n\nlevel 3\nmode window\n", 3, 1, 0},
        {"mode only", "mode fullscreen\n", 1, 0, 0},
        {"no final newline", "level 50", 50, -1, 0},
        {"empty", "", 1, -1, 1},
        {"garbage", "\x01\x02 PK\x03\x04 not a state", 1, -1, 1},
        {"level zero", "level 0\n", 1, -1, 1},
        {"level past the last", "level 51\n", 1, -1, 1},
        {"negative", "level -4\n", 1, -1, 1},
        {"huge number", "level 99999999999999999999\n", 1, -1, 1},
        {"trailing word", "level 12 please\n", 1, -1, 1},
        {"unknown mode", "level 12\nmode tiny\n", 1, -1, 1},
        {"huge file", "level 5\n" + std::string(1 << 20, '#'), 1, -1, 1},
    };
    std::string folder = builtGameFolder();
    for (const StateCase& c : cases) {
        writeState(c.contents);
        std::string err = boot(folder);
        EXPECT_EQ(session.selectedLevel, c.level) << c.name;
        EXPECT_EQ(rememberedWindowMode(), c.mode) << c.name;
        EXPECT_EQ(lineCount(err), c.complaints) << c.name << ": " << err;
        EXPECT_EQ(session.screenState, Title) << c.name;
    }
}

TEST_F(RememberedState, MissingFileOrFolderInItsPlaceStartsAtOne) {
    std::string folder = builtGameFolder();
    EXPECT_EQ(boot(folder), "");  // a first start is silent
    EXPECT_EQ(session.selectedLevel, 1);
    EXPECT_FALSE(fs::exists(stateFile()));  // nothing reached, nothing written

    fs::create_directories(stateFile());  // a directory where the file should be
    EXPECT_EQ(lineCount(boot(folder)), 1);
    EXPECT_EQ(session.selectedLevel, 1);
}

TEST_F(RememberedState, WrittenWhenALevelIsReachedAndOnlyThen) {
    std::string folder = simpleLevels({1, 2, 3});
    EXPECT_EQ(boot(folder), "");
    ASSERT_TRUE(playFromTitle(3));
    EXPECT_NE(readState().find("\nlevel 3\n"), std::string::npos) << readState();
    struct stat before;
    ASSERT_EQ(::stat(stateFile().c_str(), &before), 0);

    // A lower level changes nothing: the file is not rewritten.
    stepFrame(InputEscape);
    ASSERT_EQ(session.screenState, Title);
    ASSERT_TRUE(playFromTitle(2));
    struct stat after;
    ASSERT_EQ(::stat(stateFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Only the file itself: the temporary file was renamed onto it.
    auto entries = fs::directory_iterator(home / "burrowbop");
    EXPECT_EQ(std::distance(fs::begin(entries), fs::end(entries)), 1);

    // The window mode joins the level in the same file.
    rememberWindowMode(true);
    EXPECT_NE(readState().find("level 3\nmode window\n"), std::string::npos) << readState();

    // The next start offers level 3; the command line wins over it.
    EXPECT_EQ(boot(folder), "");
    EXPECT_EQ(session.selectedLevel, 3);
    EXPECT_EQ(rememberedWindowMode(), 1);
    LaunchOptions options;
    options.level = 2;
    boot(folder, options);
    EXPECT_EQ(session.selectedLevel, 2);
}

// Root ignores permission bits, so the folder is made unwritable by putting
// a plain file where it should be: no folder can be made there.
TEST_F(RememberedState, UnwritableFolderCostsOneLineThenSilence) {
    std::ofstream(home / "burrowbop") << "in the way\n";
    std::string folder = simpleLevels({1, 2, 3});
    EXPECT_EQ(boot(folder), "");

    testing::internal::CaptureStderr();
    ASSERT_TRUE(playFromTitle(2));
    runFrames(20);
    stepFrame(InputEscape);
    ASSERT_TRUE(playFromTitle(3));
    rememberWindowMode(true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1) << err;
    EXPECT_NE(err.find("cannot keep"), std::string::npos) << err;
    // The game plays on and remembers in memory.
    EXPECT_EQ(session.screenState, LevelIntro);
    EXPECT_EQ(rememberedLevel(), 3);
    EXPECT_TRUE(fs::is_regular_file(home / "burrowbop"));
}

// ---- A gamepad, headless ------------------------------------------------------------------

void setPad(int control, bool down) { headlessSetPad(control, down); }
void releasePads() {
    for (int c = 0; c < PadControlCount; c++) headlessSetPad(c, false);
}
// Frames with no key held: only the pads act.
void padFrames(int n) {
    for (int i = 0; i < n; i++) stepFrame(0);
}

TEST(Gamepad, TitleStepsPlaysAndExits) {
    releasePads();
    ASSERT_EQ(bootGame(simpleLevels({1, 2, 3})), 0);
    headlessSetMouse(0, 0, false);  // the pointer on no button
    padFrames(1);
    struct Step {
        int control;
        int level;  // selected after a press held for three frames, then let go
    } steps[] = {{PadRight, 2}, {PadRight, 3}, {PadLeft, 2}, {PadLeft, 1}, {PadLeft, 50}, {PadRight, 1}, {PadRight, 2}};
    for (const Step& s : steps) {
        setPad(s.control, true);
        padFrames(3);
        setPad(s.control, false);
        padFrames(1);
        EXPECT_EQ(session.selectedLevel, s.level);
    }
    // B (Escape in play) does nothing on the title; A plays.
    setPad(PadB, true);
    padFrames(2);
    setPad(PadB, false);
    EXPECT_EQ(session.screenState, Title);
    setPad(PadA, true);
    padFrames(1);
    EXPECT_EQ(session.screenState, LevelIntro);
    EXPECT_EQ(session.currentLevel, 2);

    // Back to the title with Start still held (as pause), in a game begun
    // with the mouse: Play waits for a new press.
    setPad(PadA, false);
    padFrames(1);
    stepFrame(InputEscape);
    ASSERT_TRUE(playFromTitle(1));
    setPad(PadStart, true);
    padFrames(2);
    setPad(PadB, true);
    padFrames(1);
    setPad(PadB, false);
    ASSERT_EQ(session.screenState, Title);
    padFrames(5);
    EXPECT_EQ(session.screenState, Title);
    setPad(PadStart, false);
    padFrames(1);
    headlessSetMouse(0, 0, false);

    // Back chooses Exit; held on into the credits it does not end them, a new press of any button does.
    setPad(PadBack, true);
    padFrames(4);
    EXPECT_EQ(session.screenState, Credits);
    setPad(PadBack, false);
    padFrames(2);
    EXPECT_EQ(session.screenState, Credits);
    setPad(PadY, true);
    padFrames(1);
    EXPECT_EQ(session.screenState, Quit);
    releasePads();
}

// In play a pad gives exactly the keys' masks: the same game, frame for frame.
TEST(Gamepad, PlaySetsTheKeysBits) {
    struct Run {
        uint64_t hash;
        std::vector<InputMask> masks;
    };
    std::string folder = makeGameFolder({{1, levelRows({{16, "..@....#..$..D"}})}});
    const std::pair<int, InputMask> script[] = {{PadRight, InputRight}, {PadA, InputBomb}, {PadLeft, InputLeft},
                                                {PadX, InputBomb},      {PadUp, InputUp},  {PadDown, InputDown},
                                                {PadStart, InputPause}, {PadStart, InputPause}};
    auto play = [&](bool withPad) {
        Run run;
        releasePads();
        EXPECT_TRUE(bootAndPlay(folder, 1));
        EXPECT_TRUE(runUntilState(Playing, 300));
        for (const auto& step : script) {
            for (int i = 0; i < 12; i++) {
                if (withPad) {
                    setPad(step.first, true);
                    stepFrame(0);
                } else {
                    stepFrame(step.second);
                }
                run.masks.push_back(session.inputMask);
            }
            setPad(step.first, false);
            stepFrame(0);
        }
        run.hash = sessionStateHash();
        return run;
    };
    Run keys = play(false), pad = play(true);
    EXPECT_EQ(pad.masks, keys.masks);
    EXPECT_EQ(pad.hash, keys.hash);
    EXPECT_NE(findActor(Hero)->x, 0);

    // B and Back are Escape.
    for (int control : {PadB, PadBack}) {
        ASSERT_TRUE(bootAndPlay(folder, 1));
        setPad(control, true);
        stepFrame(0);
        setPad(control, false);
        EXPECT_EQ(session.screenState, Title);
    }
}

}  // namespace
