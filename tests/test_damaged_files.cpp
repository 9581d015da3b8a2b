// A damaged or incomplete game folder, booted headless: every file the game
// cannot use is named once on standard error, and an archive with no usable
// picture stops the start-up as a missing one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

namespace fs = std::filesystem;

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes readBytes(const std::string& path) {
    Bytes b;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return b;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) b.insert(b.end(), chunk, chunk + n);
    std::fclose(f);
    return b;
}

// Replaces `name` in the folder (a link to the built game's file) by a file
// of its own, so the built game is never written through the link.
void replaceFile(const std::string& folder, const std::string& name, const Bytes& bytes) {
    fs::remove(folder + "/" + name);
    std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The folder's sfx/ and music/ as folders of their own, with links to each
// built file: single files can then go missing.
void ownSoundFolders(const std::string& folder) {
    for (const char* sub : {"sfx", "music"}) {
        fs::path dir = fs::path(folder) / sub;
        fs::remove(dir);
        fs::create_directory(dir);
        for (const auto& e : fs::directory_iterator(fs::path(GAME_DIR) / sub))
            fs::create_symlink(e.path(), dir / e.path().filename());
    }
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

// Boots the folder with standard error captured.
int bootCapturing(const std::string& folder, std::string* err) {
    testing::internal::CaptureStderr();
    int code = bootGame(folder);
    *err = testing::internal::GetCapturedStderr();
    return code;
}

}  // namespace

TEST(DamagedFiles, ArchiveWithNoUsablePictureIsAsGoodAsMissing) {
    const Bytes real = readBytes(std::string(GAME_DIR) + "/data.dat");
    ASSERT_GT(real.size(), 1000000u);
    auto cut = [&](size_t n) { return Bytes(real.begin(), real.begin() + n); };
    auto patched = [&](size_t at, const std::string& text) {
        Bytes b = real;
        std::copy(text.begin(), text.end(), b.begin() + at);
        return b;
    };
    Bytes random(200000);
    unsigned seed = 12345;
    for (unsigned char& c : random) c = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 16);
    Bytes randomHeader = real;
    std::copy(random.begin(), random.begin() + 512, randomHeader.begin());
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {{"empty", {}},
                 {"cut at 100", cut(100)},
                 {"cut at 511", cut(511)},
                 {"cut at 512", cut(512)},
                 {"cut at 1000", cut(1000)},
                 {"cut at 4096", cut(4096)},
                 {"cut at 1000000", cut(1000000)},
                 {"size field of letters", patched(124, "abcdefghijk")},
                 {"huge size field", patched(124, "77777777777")},
                 {"zeroed first header", patched(0, std::string(512, '\0'))},
                 {"random first header", randomHeader},
                 {"random bytes", random}};
    std::string folder = makeGameFolder({{1, flatLevel()}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        replaceFile(folder, "data.dat", c.bytes);
        std::string err;
        EXPECT_EQ(bootCapturing(folder, &err), 1);
        EXPECT_EQ(countOf(err, "burrowbop: cannot open " + folder + "/data.dat\n"), 1) << err;
        // The two pictures the title needs; the tiles wait for Play.
        for (const char* picture : {"spriteszuns.bmp", "preszuns.bmp"})
            EXPECT_EQ(countOf(err, picture), 1) << err;
    }
    fs::remove_all(folder);
}

// One picture missing: the game runs, that picture is not drawn, and it is
// named once however often it is asked for (the panel, at every wipe).
TEST(DamagedFiles, OneMissingPictureIsNamedOnce) {
    Bytes tar = readBytes(std::string(GAME_DIR) + "/data.dat");
    // Renaming the entry hides it from the lookup; the rest stays as it is.
    size_t at = 0;
    for (; at + 512 <= tar.size(); at += 512)
        if (std::string((const char*)&tar[at]) == "panel.bmp") break;
    ASSERT_LT(at + 512, tar.size());
    tar[at] = 'X';
    std::string folder = makeGameFolder({{1, flatLevel()}, {2, flatLevel()}});
    replaceFile(folder, "data.dat", tar);
    std::string err;
    ASSERT_EQ(bootCapturing(folder, &err), 0);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(playFromTitle(1));
    ASSERT_TRUE(runUntilState(Playing, 300));
    const InputMask skip = InputUp | InputKeyB | InputKeyS;
    stepFrame(skip);  // won: a second wipe
    ASSERT_TRUE(runUntilState(LevelIntro, 10));
    err += testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "burrowbop: panel.bmp in " + folder + "/data.dat: missing or damaged: not drawn\n");
    fs::remove_all(folder);
}

// A missing cue, a damaged music module and a missing level: one line each,
// naming the file, once -- the missing level is asked for at every restart.
TEST(DamagedFiles, MissingOrRefusedFilesAreNamedOnce) {
    std::string folder = makeGameFolder({{1, levelRows({{15, "#####"}, {16, "..@m#.$..D"}})}});
    ownSoundFolders(folder);
    fs::remove(folder + "/sfx/click.ogg");
    replaceFile(folder, "sfx/or.ogg", Bytes(3000, 0x5A));
    Bytes xm = readBytes(std::string(GAME_DIR) + "/music/burrowbop.xm");
    xm[78] = xm[79] = 0;  // tempo 0
    replaceFile(folder, "music/burrowbop.xm", xm);
    std::string err;
    ASSERT_EQ(bootCapturing(folder, &err), 0);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(playFromTitle(7));  // there is no level 7: level 1 instead
    // Lose the hero twice: each restart reads the level file again.
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(runUntilState(HeroDied, 2000, InputRight));
        ASSERT_TRUE(runUntilState(LevelIntro, 400));
    }
    err += testing::internal::GetCapturedStderr();
    const std::string lines[] = {
        "burrowbop: " + folder + "/sfx/click.ogg: missing: that sound stays silent\n",
        "burrowbop: " + folder + "/sfx/or.ogg: not an Ogg Vorbis sound: that sound stays silent\n",
        "burrowbop: " + folder + "/music/burrowbop.xm: not a music module the game can play: no music\n",
        "burrowbop: " + folder + "/quib/e1s7.pak: cannot be read: level 1 instead\n"};
    for (const std::string& line : lines) EXPECT_EQ(countOf(err, line), 1) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    fs::remove_all(folder);
}
