// fuzz_bodies.cpp -- the readers of outside data, fed arbitrary bytes.
//
// Every input goes through a real file, as the game meets it: written to a
// scratch folder of this process, then opened by name. The level target
// plays its level through the real game (headless, drawing off), from the
// state kept after one start-up of the built game's data.
#include "tests/fuzz/fuzz_bodies.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "platform/deflate_own.h"
#include "platform/desktop/xm_check.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "solve/solve.h"
#include "tools/lib/art/art_files.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"
#include "tools/lib/levels/level_source.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder for this process, removed at exit (a crash leaves it
// behind, with the input that did it).
const fs::path& scratch() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("burrowbop-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return d;
    }();
    return dir;
}

// Writes the bytes to a fresh file (a new inode: a mapping of the old one
// is never cut under a reader's feet) and returns its path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    fs::path p = scratch() / name;
    std::error_code ec;
    fs::remove(p, ec);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return p.string();
}

// Pictures are looked up in the archive, then on disk beside the program:
// an empty folder makes the archive the only source.
void pointGameFolderAtEmptyPlace() {
    static std::string empty = [] {
        fs::path d = scratch() / "empty";
        fs::create_directories(d);
        return d.string();
    }();
    headlessSetGameFolder(empty.c_str());
}

// Loads a picture by name, with and without the colour key, and blits it
// whole and in pieces, partly off the frame.
void loadAndDraw(const char* name, bool keyed) {
    Picture* p = newPicture();
    setColorKey(p, keyed, 0, 0, 255);
    std::string copy = name;
    if (loadPicture(p, &copy[0])) {
        float w = (float)getWidth(p), h = (float)getHeight(p);
        if (w <= 0 || h <= 0) std::abort();  // a loaded picture has pixels
        blitAlphaRect(p, 0, 0, w, h, 0, 0);
        blitAlphaRect(p, 3, 5, w - 1, h + 7, -10, 590);
        blitRect(p, -4, -4, 40, 40, 780, -20);
    }
    deletePicture(p);
}

const char* const kPictureNames[] = {"spriteszuns.bmp", "table1zuns.bmp", "bg1.bmp",
                                     "preszuns.bmp",    "panel.bmp",      "credit.bmp"};

// A small generator of its own for the level target's input: the game's
// generator is left alone.
struct Dice {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (uint32_t)(state >> 33);
    }
};

uint64_t hashBytes(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; i++) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

}  // namespace

int fuzzArchive(const uint8_t* data, size_t size) {
    pointGameFolderAtEmptyPlace();
    mountArchive(nullptr);
    std::string path = writeScratch("data.dat", data, size);
    if (mountArchive(path.c_str()) == 0) {
        for (const char* name : kPictureNames) loadAndDraw(name, true);
        loadAndDraw("SUB\\Dir/Odd.BMP", false);
    }
    mountArchive(nullptr);
    return 0;
}

// The input is one BMP, put in a well-formed tar archive as the game's
// archive holds its pictures.
int fuzzPicture(const uint8_t* data, size_t size) {
    pointGameFolderAtEmptyPlace();
    mountArchive(nullptr);
    std::vector<uint8_t> tar(512, 0);
    std::strcpy((char*)tar.data(), "panel.bmp");
    std::snprintf((char*)tar.data() + 124, 12, "%011llo", (unsigned long long)size);
    tar[156] = '0';
    std::memcpy(tar.data() + 257, "ustar", 5);
    tar.insert(tar.end(), data, data + size);
    tar.resize((tar.size() + 511) / 512 * 512 + 1024, 0);
    std::string path = writeScratch("data.dat", tar.data(), tar.size());
    if (mountArchive(path.c_str()) != 0) std::abort();
    loadAndDraw("panel.bmp", true);
    loadAndDraw("PANEL.BMP", false);
    mountArchive(nullptr);
    return 0;
}

// The whole input is level 1's file (the game reads up to 900 bytes of
// it); then 300 frames from Play: the 150 of the intro and some play, with
// keys drawn from the input's hash. Each run starts from the state kept
// after one start-up, in a game folder of tiny pictures. Nothing is drawn:
// the rules, not the blits, read the level (the pictures have targets of
// their own).
int fuzzLevel(const uint8_t* data, size_t size) {
    static std::string folder = [] {
        fs::path game(GAME_DIR);
        fs::path root = scratch() / "game";
        fs::create_directories(root / "quib");
        for (const char* item : {"sfx", "music"})
            if (fs::exists(game / item) && !fs::exists(root / item)) fs::create_symlink(game / item, root / item);
        // The pictures the game loads, each 8 x 8: Play loads the level's
        // tiles and background again every time, and the real ones (a few
        // megabytes to decode) made a run many times dearer. Nothing is
        // drawn, and the rules never look at a picture.
        std::vector<ArchiveEntry> pictures;
        for (const char* name : kPictureNames) pictures.push_back({name, encodeBmp(makeCanvas(8, 8))});
        if (!writeFile((root / "data.dat").string(), encodeTar(pictures))) std::abort();
        return root.string();
    }();
    static StartUpPoint afterStartUp;
    static bool started = false;
    writeScratch("game/quib/e1s1.pak", data, size);
    if (!started) {
        if (bootGame(folder) != 0) std::abort();
        saveStartUpPoint(afterStartUp);
        started = true;
    } else {
        restoreStartUpPoint(afterStartUp);
        // Another target of this process may have pointed the platform elsewhere.
        headlessSetGameFolder(folder.c_str());
        mountArchive((folder + "/data.dat").c_str());
    }
    headlessReleaseAllKeys();
    headlessSetMouse(0, 0, false);
    headlessSetDrawing(false);
    if (!playFromTitle(1)) std::abort();  // any level file must get past Play
    static const InputMask kMoves[] = {0,           InputLeft, InputRight, InputUp,
                                       InputDown,   InputBomb, InputRight | InputBomb,
                                       InputLeft | InputUp};
    Dice dice{hashBytes(data, size)};
    const int kFrames = 300;
    for (int frame = 0; frame < kFrames;) {
        InputMask m = kMoves[dice.next() % 8];
        int span = 1 + (int)(dice.next() % 40);
        for (int i = 0; i < span && frame < kFrames; i++, frame++)
            if (!stepFrame(m)) std::abort();
    }
    headlessSetDrawing(true);
    return 0;
}

// What loads must save and load again to the same replay.
int fuzzReplay(const uint8_t* data, size_t size) {
    std::string path = writeScratch("fuzz.replay", data, size);
    Replay first;
    std::string error;
    if (!loadReplay(path, first, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::string again = (scratch() / "again.replay").string();
    if (!saveReplay(again, first)) std::abort();
    Replay second;
    if (!loadReplay(again, second, error)) std::abort();
    if (second.level != first.level || second.masks != first.masks || second.hasExpect != first.hasExpect ||
        (first.hasExpect && second.expectHash != first.expectHash) || second.checks.size() != first.checks.size())
        std::abort();
    for (size_t i = 0; i < first.checks.size(); i++)
        if (second.checks[i].frame != first.checks[i].frame || second.checks[i].hash != first.checks[i].hash)
            std::abort();
    return 0;
}

int fuzzLevelSource(const uint8_t* data, size_t size) {
    LevelSource level;
    std::string error;
    if (!parseLevelText(std::string((const char*)data, size), "levels/level01.txt", level, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    if (levelFileBytes(madeLevelOf(level)).size() != (size_t)kLevelFileBytes) std::abort();
    return 0;
}

int fuzzSample(const uint8_t* data, size_t size) {
    std::string path = writeScratch("cue.ogg", data, size);
    Sound* s = newSound();
    if (loadSample(s, path.c_str(), 70, false, 2)) {
        playSample(s);
        playSample(s);
        static int16_t out[4096 * 2];
        headlessMixAudio(out, 4096);
    }
    deleteSound(s);
    return 0;
}

// The XM check over the bytes alone (what stands between DUMB and a damaged
// module); then load, and a short stretch (about a tenth of a second) from
// an order the input picks, as the game plays its sections. What loads
// must have passed the check.
int fuzzModule(const uint8_t* data, size_t size) {
    const bool playable = xmPlayable(data, size);
    std::string path = writeScratch("music.xm", data, size);
    Sound* s = newSound();
    if (loadModule(s, path.c_str())) {
        if (!playable) std::abort();
        setModuleOrder(s, size ? data[size - 1] % 64 : 0);
        playModule(s, true);
        static int16_t out[4410 * 2];
        headlessMixAudio(out, 4410);
        stopModule(s);
    }
    deleteSound(s);
    return 0;
}

// A code read is a level that passes the checks; made again and read again
// (as a slot keeps it: any length) it is the same level and solution, and
// the code made to share is one the game reads back. A refused code says
// why in one line.
int fuzzShareCode(const uint8_t* data, size_t size) {
    MadeLevel level, again;
    std::vector<InputMask> solution, solutionAgain;
    std::string error;
    if (!readShareCode(std::string((const char*)data, size), level, solution, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || !solution.empty()) std::abort();
        return 0;
    }
    if (!checkMadeLevel(level).playable()) std::abort();
    std::string code = makeShareCode(level, solution);
    if (!readShareCode(code, again, solutionAgain, error, kKeptCodeMaxChars) || solutionAgain != solution ||
        std::memcmp(again.cells, level.cells, sizeof level.cells) != 0)
        std::abort();
    bool withSolution = false;
    if (!takeShareCode(shareableCode(level, solution, &withSolution), again, solutionAgain, error) ||
        solutionAgain != (withSolution ? solution : std::vector<InputMask>()))
        std::abort();
    return 0;
}

// The page's own inflate must read exactly what zlib reads and refuse what
// it refuses; and the bytes themselves, deflated by ours, must come back
// through zlib.
int fuzzDeflate(const uint8_t* data, size_t size) {
    const size_t cap = kShareCodeMaxBytes;  // the share codes' cap
    std::string in((const char*)data, size), ours, theirs;
    bool ownRead = ownExpandBytes(in, ours, cap);
    if (ownRead != expandBytes(in, theirs, cap) || ours != theirs) std::abort();
    std::string deflated, back;
    if (!ownCompressBytes(in, deflated) || !expandBytes(deflated, back, size) || back != in) std::abort();
    return 0;
}

const FuzzTarget kFuzzTargets[] = {
    {"archive", fuzzArchive}, {"picture", fuzzPicture}, {"level", fuzzLevel},    {"replay", fuzzReplay},
    {"level_source", fuzzLevelSource}, {"sample", fuzzSample}, {"module", fuzzModule},
    {"share_code", fuzzShareCode}, {"deflate", fuzzDeflate},
};
const int kFuzzTargetCount = (int)(sizeof kFuzzTargets / sizeof kFuzzTargets[0]);
