// The user's own files, at the platform: the safe writer never writes
// through what lies beside its target (a link at an older temporary name, a
// FIFO) and leaves nothing behind when it fails; the careful reader refuses
// a FIFO, a folder, a link and a file over its bound at once, without
// waiting; and the state file goes through both (a FIFO or a link in its
// place costs one line, the game starts afresh and the thing is left alone).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tests/support/real_program.h"
#include "tools/lib/driver/game_driver.h"

namespace fs = std::filesystem;

namespace {

// The names in a folder, sorted, as one line.
std::string namesIn(const std::string& folder) {
    std::string all;
    for (const std::string& n : folderNames(folder)) all += n + " ";
    return all;
}

// A FIFO at a name would block a plain open for good: the alarm turns that
// into a failed test instead of a hung one.
struct NoHang {
    NoHang() { alarm(20); }
    ~NoHang() { alarm(0); }
};

TEST(SafeWriter, WritesWholeFilesAndNeverThroughWhatLiesBeside) {
    std::string folder = makeTempFolder("safewriter");
    std::string path = folder + "/slot01.level", victim = folder + "/victim", error;
    std::ofstream(victim) << "keep me";
    // What an older writer's temporary name may hold: a link elsewhere, a FIFO.
    fs::create_symlink(victim, path + ".tmp");
    ASSERT_EQ(mkfifo((folder + "/slot02.level.tmp").c_str(), 0644), 0);
    NoHang bound;
    for (const std::string& text : {std::string("first"), std::string(5000, 'x')}) {
        ASSERT_TRUE(writeFileSafely(path, text, error)) << error;
        EXPECT_EQ(readWholeFile(path), text);
        ASSERT_TRUE(writeFileSafely(folder + "/slot02.level", text, error)) << error;
    }
    EXPECT_EQ(readWholeFile(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
    EXPECT_TRUE(fs::is_fifo(folder + "/slot02.level.tmp"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777 & ~0644, 0u);  // 0644 less the umask
    // No temporary file is left behind.
    EXPECT_EQ(namesIn(folder), "slot01.level slot01.level.tmp slot02.level slot02.level.tmp victim ");
}

// Root writes through permission bits, so the failures are honest ones: a
// folder that cannot be made (a plain file in its place) and a target that
// is a folder. Each says where and why; nothing is changed or left behind.
TEST(SafeWriter, FailuresSayWhyAndLeaveEverythingAsItWas) {
    std::string folder = makeTempFolder("safewriterfail"), error;
    std::ofstream(folder + "/file") << "not a folder";
    fs::create_directories(folder + "/slot05.level");
    const std::string targets[] = {folder + "/file/levels/slot01.level", folder + "/file/slot01.level",
                                   folder + "/slot05.level"};
    for (const std::string& target : targets) {
        error.clear();
        EXPECT_FALSE(writeFileSafely(target, "bytes", error)) << target;
        EXPECT_NE(error.find(folder), std::string::npos) << error;
        EXPECT_NE(error.find(": "), std::string::npos) << error;
    }
    EXPECT_EQ(readWholeFile(folder + "/file"), "not a folder");
    EXPECT_TRUE(fs::is_directory(folder + "/slot05.level"));
    EXPECT_TRUE(fs::is_empty(folder + "/slot05.level"));
    EXPECT_EQ(namesIn(folder), "file slot05.level ");
}

TEST(CarefulReader, RefusesAllButARegularFileAtOnce) {
    std::string folder = makeTempFolder("carefulreader");
    std::ofstream(folder + "/plain") << "twelve bytes";
    std::ofstream(folder + "/big") << std::string(5000, 'b');
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0644), 0);
    fs::create_directories(folder + "/folder");
    fs::create_symlink(folder + "/plain", folder + "/link");
    struct Case {
        const char* name;
        bool followLink;
        UserFileResult result;
        const char* says;  // in the error
    };
    const Case cases[] = {
        {"plain", false, UserFileRead, ""},
        {"missing", false, UserFileMissing, ""},
        {"plain/below", false, UserFileMissing, ""},  // a file where a folder should be
        {"fifo", false, UserFileRefused, "not a plain file"},
        {"folder", false, UserFileRefused, "folder"},
        {"link", false, UserFileRefused, "link"},
        {"link", true, UserFileRead, ""},
        {"big", false, UserFileRefused, "too large"},
    };
    NoHang bound;
    for (const Case& c : cases) {
        std::string out = "old", error;
        EXPECT_EQ(readUserFile(folder + "/" + c.name, out, 4096, error, c.followLink), c.result) << c.name;
        EXPECT_EQ(out, c.result == UserFileRead ? "twelve bytes" : "") << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_TRUE(fs::is_fifo(folder + "/fifo"));
}

// The state file goes through the same reader and writer.
TEST(StateFile, AFifoOrALinkInItsPlaceCostsOneLineAndIsLeftAlone) {
    std::string home = makeTempFolder("statefile");
    const char* saved = std::getenv("XDG_STATE_HOME");
    std::string savedXdg = saved ? saved : "";
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    headlessUseStateFile(true);
    std::string state = home + "/burrowbop/state", target = home + "/elsewhere";
    fs::create_directories(home + "/burrowbop");
    std::ofstream(target) << "level 9\n";
    for (bool fifo : {true, false}) {
        fs::remove(state);
        if (fifo)
            ASSERT_EQ(mkfifo(state.c_str(), 0644), 0);
        else
            fs::create_symlink(target, state);
        NoHang bound;
        testing::internal::CaptureStderr();
        ASSERT_EQ(bootGame(builtGameFolder()), 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(fifo ? "not a plain file" : "symbolic link"), std::string::npos) << err;
        EXPECT_EQ(rememberedLevel(), 0);
        EXPECT_EQ(session.selectedLevel, 1);
        EXPECT_EQ(fifo ? fs::is_fifo(state) : fs::is_symlink(state), true);
        shutDownGame();
    }
    EXPECT_EQ(readWholeFile(target), "level 9\n");
    // The next change is written in the link's place, never through it.
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    rememberLevelReached(4);
    EXPECT_FALSE(fs::is_symlink(state));
    EXPECT_NE(readWholeFile(state).find("level 4"), std::string::npos);
    EXPECT_EQ(readWholeFile(target), "level 9\n");
    shutDownGame();
    headlessUseStateFile(false);
    if (saved)
        setenv("XDG_STATE_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

}  // namespace
