// test_platform.cpp -- the platform layer through the headless backend:
// archive lookup (and its refusal to trust a broken tar), colour keys and
// the two blits, makeGamePath, and sample/module playback through the mixer.
// Every input (BMP, tar, Ogg, XM) is made here, small, in a temp folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/fixture.h"
#include "tools/lib/art/art_files.h"
#include "tools/lib/audio/audio_vorbis.h"

namespace {

typedef std::vector<uint8_t> Bytes;

std::string tempFolder() {
    static std::string folder = makeTempFolder("burrowbop_platform_");
    return folder;
}

std::string writeFile(const std::string& name, const Bytes& bytes) {
    std::string path = tempFolder() + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    EXPECT_TRUE(f != nullptr);
    if (f) {
        if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}

void put16(Bytes& b, size_t at, uint32_t v) { b[at] = v & 255; b[at + 1] = (v >> 8) & 255; }
void put32(Bytes& b, size_t at, uint32_t v) { put16(b, at, v & 0xFFFF); put16(b, at + 2, v >> 16); }

// Pictures and archives come from the tools' own writers (tools/lib/art).
Bytes makeBmp(int w, int h, int bpp, const std::vector<uint32_t>& pixels) { return encodeBmpPixels(w, h, bpp, pixels); }

Bytes solidBmp(int w, int h, uint32_t rgb) {
    return makeBmp(w, h, 24, std::vector<uint32_t>((size_t)w * h, rgb));
}

struct TarEntry {
    std::string name;
    char type;
    Bytes data;
};

Bytes makeTar(const std::vector<TarEntry>& entries) {
    std::vector<ArchiveEntry> archive;
    for (const TarEntry& e : entries) archive.push_back({e.name, e.data, e.type});
    return encodeTar(archive);
}

uint32_t framePixel(int x, int y) { return headlessFramePixels()[y * 800 + x] & 0xFFFFFFu; }

// Clears the frame to a known colour through the window calls.
void clearFrameTo(GameWindow* w, float r, float g, float b) {
    setClearColor(w, r, g, b);
    clearWindow(w);
    setClearColor(w, 0, 0, 0);
}

class Platform : public ::testing::Test {
protected:
    static GameWindow* window;
    static void SetUpTestSuite() {
        headlessSetGameFolder(tempFolder().c_str());
        window = newWindow();
        ASSERT_TRUE(createWindow(window, false, "BURROWBOP"));
    }
    void SetUp() override { headlessSetGameFolder(tempFolder().c_str()); }
    // Loads `name` as the game does: keyed, through a private copy of the name.
    Picture* loadKeyed(const char* name) {
        Picture* p = newPicture();
        setColorKey(p, true, 0, 0, 255);
        std::string copy = name;
        if (!loadPicture(p, &copy[0])) {
            deletePicture(p);
            return nullptr;
        }
        return p;
    }
};
GameWindow* Platform::window = nullptr;

// ---- Archive ---------------------------------------------------------------------------

// The archive holds a 2 x 2 "pic.bmp"; the disk holds a 3 x 3 one. The width
// tells which was loaded (0: none).
TEST_F(Platform, ArchiveLookupFindsOrFallsBackToDisk) {
    Bytes inArchive = solidBmp(2, 2, 0xFF0000);
    writeFile("pic.bmp", solidBmp(3, 3, 0x00FF00));
    Bytes good = makeTar({{"other.bmp", '0', solidBmp(5, 5, 0)}, {"Pic.BMP", '0', inArchive}});

    Bytes badSize = good;  // the first entry's size is not octal: the walk cannot go on
    badSize[124 + 5] = '9';
    Bytes hugeSize = good;  // a size running past the end of the file
    memcpy(&hugeSize[124], "77777777777", 11);
    Bytes truncated(good.begin(), good.begin() + 512 + 512 + 100);  // second header cut short
    Bytes dataCut(good.begin(), good.begin() + 1024 + 512 + 20);    // second entry's data cut

    struct Case {
        const char* what;
        Bytes archive;
        const char* asked;
        int width;
    } cases[] = {
        {"found, case-insensitive", good, "PIC.bmp", 2},
        {"backslash turns into slash", makeTar({{"gfx/pic.bmp", '0', inArchive}}), "gfx\\pic.bmp", 2},
        {"the archive comes before the disk", good, "pic.bmp", 2},
        {"not in the archive at all", makeTar({{"x.bmp", '0', inArchive}}), "pic.bmp", 3},
        {"NUL type flag counts", makeTar({{"pic.bmp", '\0', inArchive}}), "pic.bmp", 2},
        {"directory entry skipped", makeTar({{"pic.bmp", '5', {}}, {"pic.bmp", '0', inArchive}}), "pic.bmp", 2},
        {"symlink entry skipped", makeTar({{"pic.bmp", '2', inArchive}}), "pic.bmp", 3},
        {"end block stops the search", [&] { Bytes t = makeTar({{"x.bmp", '0', {}}});
                                              Bytes more = makeTar({{"pic.bmp", '0', inArchive}});
                                              t.insert(t.end(), more.begin(), more.end());
                                              return t; }(), "pic.bmp", 3},
        {"size not octal", badSize, "pic.bmp", 3},
        {"size past the end", hugeSize, "pic.bmp", 3},
        {"header cut short", truncated, "pic.bmp", 3},
        {"data cut short", dataCut, "pic.bmp", 3},
        {"empty archive", {}, "pic.bmp", 3},
        {"garbage archive", Bytes(700, 0x41), "pic.bmp", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, mountArchive(writeFile("data.dat", c.archive).c_str()));
        Picture* p = loadKeyed(c.asked);
        EXPECT_EQ(c.width, getWidth(p));
        deletePicture(p);
    }
    unlink((tempFolder() + "/pic.bmp").c_str());
    Picture* gone = loadKeyed("nowhere.bmp");
    EXPECT_EQ(nullptr, gone);
    EXPECT_NE(0, mountArchive((tempFolder() + "/no_such.dat").c_str()));
    mountArchive(writeFile("data.dat", {}).c_str());
}

TEST_F(Platform, LoadPictureLowercasesTheNameAndEmptyPicturesDrawNothing) {
    mountArchive(writeFile("data.dat", makeTar({{"sheet.bmp", '0', solidBmp(4, 2, 0x123456)}})).c_str());
    char name[] = "SHEET.Bmp";
    Picture* p = newPicture();
    EXPECT_TRUE(loadPicture(p, name));
    EXPECT_STREQ("sheet.bmp", name);
    EXPECT_EQ(4, getWidth(p));
    EXPECT_EQ(2, getHeight(p));

    char broken[] = "broken.bmp";
    writeFile("broken.bmp", Bytes{'B', 'M', 1, 2, 3});
    EXPECT_FALSE(loadPicture(p, broken));  // a failed load empties the picture
    EXPECT_EQ(0, getWidth(p));
    EXPECT_EQ(0, getHeight(p));
    clearFrameTo(window, 0, 1, 0);
    uint64_t before = headlessFrameHash();
    blitRect(p, 0, 0, 4, 2, 10, 10);
    blitAlphaRect(p, 0, 0, 4, 2, 10, 10);
    blitAlphaRect(nullptr, 0, 0, 4, 2, 10, 10);
    EXPECT_EQ(before, headlessFrameHash());
    EXPECT_EQ(0, getWidth(nullptr));
    deletePicture(p);
    mountArchive(writeFile("data.dat", {}).c_str());
}

// The header is checked against the bytes before anything is decoded: SDL
// would first make (and clear) the surface the header asks for.
TEST_F(Platform, PictureHeadersMustFitTheirBytes) {
    Bytes good = solidBmp(16, 16, 0x808080);
    struct Case {
        const char* what;
        Bytes bytes;
        bool loads;
    };
    std::vector<Case> cases = {{"good", good, true},
                               {"top-down rows", good, true},
                               {"33554448 columns", good, false},
                               {"4097 columns, every byte there", solidBmp(4097, 1, 0x808080), false},
                               {"4096 columns, every byte there", solidBmp(4096, 1, 0x808080), true},
                               {"1024 rows claimed, 16 there", good, false},
                               {"no rows", good, false},
                               {"depth 0", good, false},
                               {"last row cut short", Bytes(good.begin(), good.end() - 8), false}};
    put32(cases[1].bytes, 22, (uint32_t)-16);
    put32(cases[2].bytes, 18, 33554448);
    put32(cases[5].bytes, 22, 1024);
    put32(cases[6].bytes, 22, 0);
    put16(cases[7].bytes, 28, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("probe.bmp", c.bytes);
        char name[] = "probe.bmp";
        Picture* p = newPicture();
        EXPECT_EQ(c.loads, loadPicture(p, name));
        deletePicture(p);
    }
}

// ---- Colour key and blits ------------------------------------------------------------

TEST_F(Platform, PureBlueIsTransparentAndEverythingElseOpaque) {
    // blue, near-blues, black, and a pixel whose alpha byte says "transparent"
    std::vector<uint32_t> row = {0x000000FF, 0x000000FE, 0x000100FF, 0x000001FF, 0x00000000, 0x00FF0000};
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        writeFile("key.bmp", makeBmp(6, 1, bpp, row));  // at 32 bit every alpha byte is 0
        Picture* p = loadKeyed("key.bmp");
        ASSERT_NE(nullptr, p);
        clearFrameTo(window, 0, 1, 0);  // green shows through transparent pixels
        blitAlphaRect(p, 0, 0, 6, 1, 100, 50);
        EXPECT_EQ(0x00FF00u, framePixel(100, 50));
        for (int x = 1; x < 6; x++) EXPECT_EQ(row[x] & 0xFFFFFF, framePixel(100 + x, 50)) << x;
        blitRect(p, 0, 0, 6, 1, 100, 60);  // the plain copy keeps the blue
        for (int x = 0; x < 6; x++) EXPECT_EQ(row[x] & 0xFFFFFF, framePixel(100 + x, 60)) << x;
        deletePicture(p);
    }
    // Without a key every pixel is opaque, also for the alpha blit.
    Picture* plain = newPicture();
    char name[] = "key.bmp";
    ASSERT_TRUE(loadPicture(plain, name));
    clearFrameTo(window, 0, 1, 0);
    blitAlphaRect(plain, 0, 0, 6, 1, 0, 0);
    EXPECT_EQ(0x0000FFu, framePixel(0, 0));
    deletePicture(plain);
}

// Both blits against a pixel-by-pixel reference, for rectangles that hang off
// every edge of the picture and of the frame.
TEST_F(Platform, BlitsMatchAReferenceAndClipOnAllSides) {
    const int w = 77, h = 45;
    std::vector<uint32_t> pixels((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pixels[(size_t)y * w + x] = ((x * 7 + y * 3) % 5 == 0 || (x / 9 + y / 4) % 3 == 0)
                                            ? 0x0000FF : (uint32_t)(0x010203 * ((x + y * w) % 80 + 1));
    writeFile("sheet.bmp", makeBmp(w, h, 24, pixels));
    Picture* p = loadKeyed("sheet.bmp");
    ASSERT_NE(nullptr, p);
    struct Rect {
        float x1, y1, x2, y2, dx, dy;
    } rects[] = {
        {0, 0, 77, 45, 10, 10},      {5, 3, 40, 30, 300, 200},   {-10, -5, 20, 20, 50, 50},
        {60, 30, 120, 90, 400, 300}, {0, 0, 77, 45, -30, -20},   {3, 4, 70, 44, 760, 580},
        {33, 1, 65, 33, 798, 599},   {10, 10, 5, 20, 0, 0},      {0, 0, 77, 45, 800, 0},
        {0, 0, 77, 45, -77, 0},      {31, 0, 33, 45, 123, 77},   {-200, -200, 300, 300, -100, -100},
    };
    for (int alpha = 0; alpha < 2; alpha++) {
        for (const Rect& r : rects) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " rect " << r.x1 << "," << r.y1
                                            << " at " << r.dx << "," << r.dy);
            clearFrameTo(window, 0, 1, 0);
            std::vector<uint32_t> expected(headlessFramePixels(), headlessFramePixels() + 800 * 600);
            for (int y = (int)r.y1; y < (int)r.y2; y++)
                for (int x = (int)r.x1; x < (int)r.x2; x++) {
                    int fx = (int)r.dx + x - (int)r.x1, fy = (int)r.dy + y - (int)r.y1;
                    if (x < 0 || y < 0 || x >= w || y >= h || fx < 0 || fy < 0 || fx >= 800 || fy >= 600)
                        continue;
                    uint32_t c = pixels[(size_t)y * w + x];
                    if (alpha && c == 0x0000FF) continue;
                    expected[(size_t)fy * 800 + fx] = 0xFF000000u | c;
                }
            if (alpha)
                blitAlphaRect(p, r.x1, r.y1, r.x2, r.y2, r.dx, r.dy);
            else
                blitRect(p, r.x1, r.y1, r.x2, r.y2, r.dx, r.dy);
            EXPECT_EQ(0, memcmp(expected.data(), headlessFramePixels(), expected.size() * 4));
        }
    }
    deletePicture(p);
}

TEST_F(Platform, FlipWithClearKeepsThePresentedFrameUntilTheNextDrawing) {
    writeFile("red.bmp", solidBmp(8, 8, 0xFF0000));
    Picture* p = loadKeyed("red.bmp");
    ASSERT_NE(nullptr, p);
    int flips = headlessFlipCount();
    blitAlphaRect(p, 0, 0, 8, 8, 0, 0);
    flipBackBuffer(window, true, true);
    EXPECT_EQ(flips + 1, headlessFlipCount());
    EXPECT_EQ(0xFF0000u, framePixel(0, 0));  // still the presented frame
    blitAlphaRect(p, 0, 0, 8, 8, 100, 100);
    EXPECT_EQ(0u, framePixel(0, 0));  // the next frame started black
    flipBackBuffer(window, true, true);
    flipBackBuffer(window, false, true);  // nothing drawn after a clear: black
    EXPECT_EQ(0u, framePixel(100, 100));
    deletePicture(p);
}

// ---- Paths and input ---------------------------------------------------------------------

TEST_F(Platform, MakeGamePathJoinsTheFolderAndTheGamesName) {
    std::string folder = tempFolder();
    std::string longName(5000, 'x');
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"data.dat", folder + "/data.dat"},
        {"sfx\\", folder + "/sfx/"},
        {"quib\\e1s1.pak", folder + "/quib/e1s1.pak"},
        {"\\music\\burrowbop.xm", folder + "/music/burrowbop.xm"},
        {"/data.dat", folder + "/data.dat"},
        {"//twice", folder + "//twice"},  // only one separator is dropped
        {"deep\\" + longName, folder + "/deep/" + longName},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, std::string(makeGamePath(c.name.c_str())));

    // Without an override: the folder of the running program, whatever the working directory.
    headlessSetGameFolder("");
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string exeFolder(exe, (size_t)n);
    exeFolder.resize(exeFolder.rfind('/'));
    EXPECT_EQ(exeFolder + "/sfx/or.ogg", std::string(makeGamePath("sfx\\or.ogg")));
}

TEST_F(Platform, ScriptedInputAndQuit) {
    headlessSetKey(KeyA + 15, true);  // P
    headlessSetKey(KeyLeft, true);
    headlessSetMouse(-12, 640, true);
    EXPECT_TRUE(isKeyDown(KeyA + 15));
    EXPECT_TRUE(isKeyDown(KeyLeft));
    EXPECT_FALSE(isKeyDown(KeyRight));
    EXPECT_FALSE(isKeyDown(-1));
    EXPECT_FALSE(isKeyDown(KeyCodeCount));
    EXPECT_EQ(-12, mouseX());
    EXPECT_EQ(640, mouseY());
    EXPECT_TRUE(isMouseDown());
    headlessReleaseAllKeys();
    EXPECT_FALSE(isKeyDown(KeyLeft));
    EXPECT_FALSE(isQuitRequested(window));
    headlessRequestQuit();
    EXPECT_TRUE(isQuitRequested(window));
}

// ---- Sound ---------------------------------------------------------------------------------

// RMS of a stretch of mixed output.
double mixedLevel(int frames) {
    std::vector<int16_t> out((size_t)frames * 2);
    headlessMixAudio(out.data(), frames);
    double sum = 0;
    for (int16_t v : out) sum += (double)v * v;
    return std::sqrt(sum / out.size());
}

std::string writeTone(const char* name, int rate, int channels, double seconds) {
    int frames = (int)(rate * seconds);
    std::vector<int16_t> pcm((size_t)frames * channels);
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++)
            pcm[(size_t)i * channels + c] = (int16_t)(12000 * std::sin(i * 2 * M_PI * 440.0 / rate));
    std::string path = tempFolder() + "/" + name;
    EXPECT_TRUE(writeBytes(path, encodeOggPcm16(pcm.data(), frames, channels, rate)));
    return path;
}

TEST_F(Platform, SamplePlaysAtItsVolumeStopsAndEnds) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        int rate = channels == 1 ? 22050 : 44100;
        std::string path = writeTone("tone.ogg", rate, channels, 0.25);
        Sound* s = newSound();
        ASSERT_TRUE(loadSample(s, path.c_str(), 100, false, 1));
        const Sound* started[8];
        headlessTakeStartedSounds(started, 8);
        EXPECT_EQ(0.0, mixedLevel(2048));

        playSample(s);
        ASSERT_EQ(1, headlessTakeStartedSounds(started, 8));
        EXPECT_EQ(s, started[0]);
        double loud = mixedLevel(2048);
        EXPECT_GT(loud, 4000);  // a 12000-peak sine has an RMS near 8500
        EXPECT_LT(loud, 12000);

        setVolume(s, 50);
        double half = mixedLevel(2048);
        EXPECT_GT(half, loud * 0.1);
        EXPECT_LT(half, loud * 0.6);
        setVolume(s, 0);
        EXPECT_EQ(0.0, mixedLevel(1024));
        setVolume(s, 250);  // clamped to 100
        EXPECT_NEAR(loud, mixedLevel(2048), loud * 0.2);

        stopSample(s);
        EXPECT_EQ(0.0, mixedLevel(2048));

        playSample(s);  // a quarter second, not looped: silent after it ends
        EXPECT_GT(mixedLevel(10000), 1000);
        mixedLevel(2000);
        EXPECT_EQ(0.0, mixedLevel(2048));
        deleteSound(s);
    }
}

TEST_F(Platform, VoicesTakeTurnsAndSamplesAdvanceOnFlipWithoutCapture) {
    std::string path = writeTone("short.ogg", 44100, 1, 0.1);
    Sound* s = newSound();
    ASSERT_TRUE(loadSample(s, path.c_str(), 100, false, 2));
    playSample(s);
    double one = mixedLevel(1024);
    playSample(s);  // the second voice starts while the first still sounds
    EXPECT_GT(mixedLevel(2048), 0.0);
    stopSample(s);  // stops both voices
    EXPECT_EQ(0.0, mixedLevel(2048));
    EXPECT_GT(one, 1000);

    headlessSetAudioCapture(false);
    playSample(s);
    for (int i = 0; i < 7; i++) flipBackBuffer(window, false, true);  // 7 x 735 frames > 0.1 s
    EXPECT_EQ(0.0, mixedLevel(1024));
    deleteSound(s);
}

// The mixed output, sample for sample, of mono and stereo cues at several
// rates, volumes and overlaps, looped and not. The hash was taken from the
// mixer as it stood when mono cues were still widened to stereo on loading;
// keeping them mono must not move a single sample. Mono cues sound the same
// on both channels.
TEST_F(Platform, MonoAndStereoCuesMixToTheSameSamplesAsEver) {
    struct Cue {
        const char* name;
        int rate, channels;
        double seconds;
        int volume;
        bool loop;
    };
    const Cue kCues[] = {{"m22.ogg", 22050, 1, 0.30, 100, false}, {"m44.ogg", 44100, 1, 0.20, 80, false},
                         {"m32.ogg", 32000, 1, 0.15, 55, true},   {"s44.ogg", 44100, 2, 0.25, 90, false},
                         {"s48.ogg", 48000, 2, 0.10, 35, true}};
    std::vector<Sound*> sounds;
    for (const Cue& c : kCues) {
        int frames = (int)(c.rate * c.seconds);
        std::vector<int16_t> pcm((size_t)frames * c.channels);
        for (int i = 0; i < frames; i++)
            for (int ch = 0; ch < c.channels; ch++)  // the right channel a fifth higher
                pcm[(size_t)i * c.channels + ch] =
                    (int16_t)(9000 * std::sin(i * 2 * M_PI * (ch ? 660.0 : 440.0) / c.rate));
        std::string path = tempFolder() + "/" + c.name;
        ASSERT_TRUE(writeBytes(path, encodeOggPcm16(pcm.data(), frames, c.channels, c.rate)));
        Sound* s = newSound();
        ASSERT_TRUE(loadSample(s, path.c_str(), c.volume, c.loop, 2));
        sounds.push_back(s);
    }
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](int frames, bool monoOnly) {
        std::vector<int16_t> out((size_t)frames * 2);
        headlessMixAudio(out.data(), frames);
        for (int i = 0; i < frames; i++) {
            if (monoOnly) {
                EXPECT_EQ(out[(size_t)i * 2], out[(size_t)i * 2 + 1]) << "frame " << i;
            }
            for (int c = 0; c < 2; c++) {
                hash ^= (uint16_t)out[(size_t)i * 2 + c];
                hash *= 1099511628211ull;
            }
        }
    };
    for (int i = 0; i < 3; i++) playSample(sounds[i]);  // the mono ones alone
    mix(3000, true);
    playSample(sounds[0]);  // a second voice of the first
    mix(2500, true);
    for (Sound* s : sounds) playSample(s);  // everything at once, past every end
    mix(20000, false);
    setVolume(sounds[2], 100);
    mix(4000, false);
    for (Sound* s : sounds) deleteSound(s);
    EXPECT_EQ(0xe6202408905dcd37ull, hash) << std::hex << hash;
}

TEST_F(Platform, MissingSoundsAreSilentAndHarmless) {
    const Sound* started[4];
    while (headlessTakeStartedSounds(started, 4) > 0) {}
    Sound* s = newSound();
    EXPECT_FALSE(loadSample(s, (tempFolder() + "/none.ogg").c_str(), 70, false, 1));
    writeFile("junk.ogg", Bytes(3000, 0x5A));
    EXPECT_FALSE(loadSample(s, (tempFolder() + "/junk.ogg").c_str(), 70, false, 1));
    setVolume(s, 70);
    playSample(s);
    stopSample(s);
    EXPECT_EQ(0, headlessTakeStartedSounds(started, 4));

    Sound* music = newSound();
    EXPECT_FALSE(loadModule(music, (tempFolder() + "/none.xm").c_str()));
    EXPECT_FALSE(loadModule(music, (tempFolder() + "/junk.ogg").c_str()));
    setModuleOrder(music, 3);
    playModule(music, true);
    setVolume(music, 100);
    EXPECT_EQ(0.0, mixedLevel(4096));
    stopModule(music);
    playSample(nullptr);
    stopSample(nullptr);
    deleteSound(s);
    deleteSound(music);
    deleteSound(nullptr);
}

// A tiny XM: one instrument (a looped square wave), order list {0, 1}:
// pattern 0 starts a note on row 0, pattern 1 is empty.
Bytes makeXm() {
    Bytes x(60 + 276 - 4, 0);
    memcpy(x.data(), "Extended Module: ", 17);
    memcpy(&x[17], "test", 4);
    x[37] = 0x1A;
    put16(x, 58, 0x0104);
    put32(x, 60, 276);
    put16(x, 64, 2);    // song length
    put16(x, 66, 0);    // restart position
    put16(x, 68, 2);    // channels
    put16(x, 70, 2);    // patterns
    put16(x, 72, 1);    // instruments
    put16(x, 74, 1);    // linear frequencies
    put16(x, 76, 6);    // tempo
    put16(x, 78, 125);  // BPM
    x[80] = 0;
    x[81] = 1;
    x.resize(60 + 276, 0);
    for (int pattern = 0; pattern < 2; pattern++) {
        Bytes data;
        for (int row = 0; row < 16; row++)
            for (int ch = 0; ch < 2; ch++) {
                if (pattern == 0 && row == 0 && ch == 0) {
                    uint8_t note[5] = {49, 1, 0, 0, 0};  // C-4, instrument 1
                    data.insert(data.end(), note, note + 5);
                } else {
                    data.push_back(0x80);  // packed: nothing in this cell
                }
            }
        Bytes header(9, 0);
        put32(header, 0, 9);
        put16(header, 5, 16);
        put16(header, 7, (uint32_t)data.size());
        x.insert(x.end(), header.begin(), header.end());
        x.insert(x.end(), data.begin(), data.end());
    }
    Bytes inst(263, 0);
    put32(inst, 0, 263);
    memcpy(&inst[4], "square", 6);
    put16(inst, 27, 1);  // one sample
    put32(inst, 29, 40);
    put16(inst, 239, 0);  // no fade-out
    x.insert(x.end(), inst.begin(), inst.end());
    const int length = 64;
    Bytes sample(40, 0);
    put32(sample, 0, length);
    put32(sample, 4, 0);
    put32(sample, 8, length);
    sample[12] = 64;    // volume
    sample[14] = 1;     // forward loop, 8 bit
    sample[15] = 128;   // panning
    x.insert(x.end(), sample.begin(), sample.end());
    int8_t previous = 0;
    for (int i = 0; i < length; i++) {
        int8_t v = i < length / 2 ? 100 : -100;
        x.push_back((uint8_t)(int8_t)(v - previous));  // delta coded
        previous = v;
    }
    return x;
}

TEST_F(Platform, ModulePlaysFromTheChosenOrderAndStopRewinds) {
    std::string path = writeFile("tune.xm", makeXm());
    Sound* music = newSound();
    ASSERT_TRUE(loadModule(music, path.c_str()));
    EXPECT_EQ(0.0, mixedLevel(2048));  // loaded, not playing
    setVolume(music, 100);
    playModule(music, true);
    double playing = mixedLevel(4096);
    EXPECT_GT(playing, 500);

    stopModule(music);
    EXPECT_EQ(0.0, mixedLevel(2048));
    setModuleOrder(music, 1);  // the empty pattern: nothing sounds
    playModule(music, true);
    EXPECT_LT(mixedLevel(4096), 1.0);
    stopModule(music);  // back at order 0: the note plays again
    playModule(music, true);
    EXPECT_GT(mixedLevel(4096), 500);

    setVolume(music, 50);
    double half = mixedLevel(4096);
    EXPECT_LT(half, playing * 0.6);
    setVolume(music, 0);
    EXPECT_EQ(0.0, mixedLevel(2048));
    deleteSound(music);
}

// A module DUMB would load but cannot play (a tempo of 0 divides by zero in
// its renderer, on the audio thread), or one whose sizes run past its end (a
// sample "4 GB long" has DUMB allocate and fill 4 GB before it gives up), is
// refused at load; the mixer then plays nothing. Each case is the good tiny
// module with one field damaged, or the module cut short. In it the patterns
// start at 336 and 381, the instrument at 422, its sample header at 685.
TEST_F(Platform, DamagedModuleHeadersAreRefused) {
    struct Case {
        const char* what;
        size_t at;       // field to set, 0: none
        int width;       // its size in bytes: 2 or 4
        uint32_t value;
        size_t keep;     // bytes kept, 0: all
    } cases[] = {{"tempo 0", 78, 2, 0, 0},
                 {"no channels", 68, 2, 0, 0},
                 {"65 channels", 68, 2, 65, 0},
                 {"empty song", 64, 2, 0, 0},
                 {"257 orders", 64, 2, 257, 0},
                 {"129 instruments", 72, 2, 129, 0},
                 {"cut to 81 bytes", 0, 0, 0, 81},
                 {"cut to 79 bytes", 0, 0, 0, 79},
                 {"sample data cut one byte short", 0, 0, 0, 788},
                 {"sample 4 GB long", 685, 4, 0xFFFFFF00u, 0},
                 {"sample one byte past the end", 685, 4, 65, 0},
                 {"loop past the sample's end", 693, 4, 65, 0},
                 {"17 samples in the instrument", 449, 2, 17, 0},
                 {"instrument header past the end", 422, 4, 0x10000000u, 0},
                 {"header size past the end", 60, 4, 0x7FFFFFF0u, 0},
                 {"pattern data past the end", 343, 2, 0xFFFF, 0},
                 {"pattern header past the end", 381, 4, 0x7FFFFFF0u, 0}};
    Bytes good = makeXm();  // the offsets above still point where they should
    ASSERT_EQ(789u, good.size());
    ASSERT_EQ(9, good[381]);   // the second pattern's header length
    ASSERT_EQ(263, good[422] | good[423] << 8);  // the instrument's header size
    ASSERT_EQ(64, good[685]);  // the sample's length
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes x = makeXm();
        if (c.width == 2) put16(x, c.at, c.value);
        if (c.width == 4) put32(x, c.at, c.value);
        if (c.keep) x.resize(c.keep);
        Sound* music = newSound();
        bool loaded = loadModule(music, writeFile("damaged.xm", x).c_str());
        EXPECT_FALSE(loaded);
        setVolume(music, 100);
        if (loaded) playModule(music, true);  // what the game would do next
        EXPECT_EQ(0.0, mixedLevel(2048));
        deleteSound(music);
    }
}

}  // namespace
