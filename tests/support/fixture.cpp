// fixture.cpp -- small worlds for tests.
#include "tests/support/fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "play/play.h"
#include "shell/shell.h"
#include "ground/tile_classes.h"
#include "platform/headless/headless.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/levels/level_legend.h"
#include "tools/lib/driver/replay.h"
#include "tools/lib/levels/level_source.h"

namespace fs = std::filesystem;

// Starts from a grid of kGridCells empty cells and overwrites only the cells the text covers, so
// short rows and missing rows stay empty. Characters past kGridColumns and rows past kGridRows are
// dropped without any message.
std::vector<uint16_t> gridFromText(const std::vector<std::string>& rows) {
    std::vector<uint16_t> grid(kGridCells, CodeEmpty);
    for (size_t r = 0; r < rows.size() && r < (size_t)kGridRows; r++)
        for (size_t c = 0; c < rows[r].size() && c < (size_t)kGridColumns; c++) {
            // An unknown symbol aborts the whole test program instead of becoming an empty cell,
            // so a typo in a fixture cannot pass unnoticed.
            const LegendEntry* e = legendForSymbol(rows[r][c]);
            if (!e) {
                std::fprintf(stderr, "fixture: unknown cell '%c'\n", rows[r][c]);
                std::abort();
            }
            // Cells are stored row by row: with 25 columns, row 2 column 5 lands at 2*25+5 = 55.
            grid[r * kGridColumns + c] = e->code;
        }
    return grid;
}

void freshSession(const std::vector<std::string>& rows) {
    // The order matters: the old game is shut down before the start-up values are set, and the
    // text grid is copied in only afterwards, so the start-up defaults cannot overwrite it.
    shutDownGame();
    setStartupValues();
    setFrameStep();
    session.screenState = Playing;
    std::vector<uint16_t> grid = gridFromText(rows);
    for (int i = 0; i < kGridCells; i++) session.grid[i] = grid[i];
    // Set last, once session.grid holds every cell of the text grid.
    session.levelBuilt = 1;
}

std::string builtGameFolder() { return GAME_DIR; }

namespace {
// The folders this test program made, removed when it ends.
struct TempFolders {
    std::vector<std::string> made;
    ~TempFolders() {
        std::error_code ec;
        // Errors go into `ec` and are ignored, so a folder that is already gone does not throw
        // during static destruction.
        for (const std::string& dir : made) fs::remove_all(dir, ec);
    }
};
// Its destructor runs at normal program exit and deletes every folder that makeTempFolder
// registered. An abort skips it and leaves the folders behind.
TempFolders tempFolders;
}  // namespace

std::string makeTempFolder(const std::string& prefix) {
    // mkdtemp replaces the six trailing X characters in place, so the string is passed as a
    // writable buffer and then holds the final path.
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) std::abort();
    tempFolders.made.push_back(pattern);
    return pattern;
}

std::string makeGameFolder(const std::vector<std::pair<int, std::vector<std::string>>>& levels) {
    fs::path root(makeTempFolder("burrowbop-test-"));
    fs::path game(GAME_DIR);
    // The built game's assets are linked rather than copied. An item the build lacks is simply
    // left out.
    for (const char* item : {"data.dat", "sfx", "music"})
        if (fs::exists(game / item)) fs::create_symlink(game / item, root / item);
    fs::create_directories(root / "quib");
    for (const auto& [level, rows] : levels) {
        std::vector<uint16_t> grid = gridFromText(rows);
        LevelSource source{};
        for (int i = 0; i < kGridCells; i++) source.cells[i] = grid[i];
        // Each level is written under its number in quib/. A write failure aborts rather than
        // leaving a half-made folder.
        if (!writeLevelFile((root / "quib").string(), level, source)) std::abort();
    }
    return root.string();
}

std::vector<std::string> flatLevel() {
    std::vector<std::string> rows(kGridRows, std::string(kGridColumns, '.'));
    rows[17] = std::string(kGridColumns, '#');
    // Row 16 lies directly above the ground on row 17, so the hero, the gold and the door all
    // stand on ground.
    rows[16][2] = '@';
    rows[16][20] = '$';
    rows[16][22] = 'D';
    return rows;
}

bool bootAndPlay(const std::string& folder, int level) {
    if (bootGame(folder) != 0) return false;
    // Drains the sounds that were started while booting, so the caller's next takeCues reports
    // only cues from the title onward.
    takeCues();
    return playFromTitle(level);
}

bool runUntilState(int state, int maxFrames, InputMask mask, int* frames) {
    int n = 0;
    // The state is checked before each frame, so if it already holds, zero frames run. When
    // stepFrame returns false the loop stops and that frame is not counted.
    while (session.screenState != state && n < maxFrames) {
        if (!stepFrame(mask)) break;
        n++;
    }
    if (frames) *frames = n;
    return session.screenState == state;
}

void runFrames(int n, InputMask mask) {
    // stepFrame's result is ignored: all n frames are attempted whatever it returns.
    for (int i = 0; i < n; i++) stepFrame(mask);
}

std::vector<int> takeCues() {
    // Takes at most 256 started sounds per call and maps each back to a bank id by pointer. A
    // Sound held in several slots yields each of their ids, and an unmatched Sound yields none.
    const Sound* started[256];
    int n = headlessTakeStartedSounds(started, 256);
    std::vector<int> ids;
    for (int i = 0; i < n; i++)
        for (int id = 0; id < session.soundCount; id++)
            if (session.soundBank[id].sound == started[i]) ids.push_back(id);
    return ids;
}

bool cueStarted(const std::vector<int>& cues, int id) {
    for (int c : cues)
        if (c == id) return true;
    return false;
}

std::vector<std::string> levelRows(const std::vector<std::pair<int, std::string>>& rows) {
    // Uses the same base as flatLevel. Each given row is padded with '.' or cut to kGridColumns, a
    // later entry replaces an earlier one with the same index, and every index must lie within
    // 0..kGridRows-1.
    std::vector<std::string> out(kGridRows, std::string(kGridColumns, '.'));
    out[17] = std::string(kGridColumns, '#');
    for (const auto& [index, text] : rows) {
        std::string row = text;
        row.resize(kGridColumns, '.');
        out[index] = row;
    }
    return out;
}

MadeLevel madeLevelFromRows(const std::vector<std::string>& rows) {
    std::vector<uint16_t> grid = gridFromText(rows);
    MadeLevel l;
    for (int i = 0; i < kGridCells; i++) l.cells[i] = grid[i];
    return l;
}

// Pads only below 10: level 7 gives "07" and level 12 gives "12".
static std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string shippedLevelPath(int n) { return std::string(SOURCE_DIR) + "/levels/level" + twoDigits(n) + ".txt"; }
std::string shippedSolutionPath(int n) {
    return std::string(SOURCE_DIR) + "/levels/solutions/level" + twoDigits(n) + ".replay";
}

bool readShippedLevel(int n, MadeLevel& level, std::vector<InputMask>& solution, std::string& error) {
    LevelSource source;
    // The level cells are copied before the replay is read, so if the replay fails, `level` is
    // already overwritten while `solution` is left unchanged.
    if (!readLevelFile(shippedLevelPath(n), source, error)) return false;
    for (int i = 0; i < kGridCells; i++) level.cells[i] = source.cells[i];
    Replay r;
    if (!loadReplay(shippedSolutionPath(n), r, error)) return false;
    solution = r.masks;
    return true;
}

ParsedCommandLine parseArgs(const std::vector<std::string>& args) {
    // The program name goes first, as argv[0].
    std::vector<std::string> words = {"burrowbop"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers point into `words`, which must not change until parseCommandLine returns. The
    // list ends with nullptr, as a C argv does.
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    ParsedCommandLine parsed;
    // Only the parse is captured, so its messages go to `out` and `err` instead of the test log.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    parsed.result = parseCommandLine((int)words.size(), argv.data(), parsed.options);
    parsed.out = testing::internal::GetCapturedStdout();
    parsed.err = testing::internal::GetCapturedStderr();
    return parsed;
}
