// The workshop: share codes (a round trip over generated levels, a table of
// damaged codes), the level file's checks, and the screen driven headless
// through the InputMask and the pointer -- place, drag, erase, undo, redo,
// saving, reading back after a crash in the middle of a write, damaged and
// foreign files, Try it with a win kept as the solution -- and --play on
// the real program with good and bad codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play/play.h"
#include "platform/deflate_own.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"
#include "solve/solve.h"
#include "tests/support/fixture.h"
#include "tests/support/real_program.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"
#include "tools/lib/levels/level_source.h"

namespace fs = std::filesystem;

namespace {

// A level that passes every check: ground, hero, a bag, the door.
MadeLevel smallLevel() { return madeLevelFromRows(levelRows({{16, "..@.$..D"}})); }

// ---- share codes ----------------------------------------------------------------------

// Random levels within the format: a few pieces anywhere, one hero on the
// ground, one door, 1..12 bags; random solutions with long and short runs.
TEST(ShareCode, RoundTripOverGeneratedLevels) {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % (uint32_t)n);
    };
    for (int round = 0; round < 200; round++) {
        MadeLevel l = madeLevelFromRows(levelRows({}));
        for (int k = next(120); k > 0; k--) {
            int piece = 5 + next(kLevelPieceCount - 5);  // no hero, door, bag or monster
            if (kLevelPieces[piece] >= CodeBonus100 && kLevelPieces[piece] != CodeBonusTime) continue;
            l.cells[next(16 * kGridColumns)] = (uint16_t)kLevelPieces[piece];
        }
        l.cells[16 * kGridColumns + next(kGridColumns)] = CodeHeroStart;
        int bags = 1 + next(12);
        for (int placed = 0; placed < bags;) {
            int cell = next(15 * kGridColumns);
            if (l.cells[cell] == CodeGoldBag) continue;
            l.cells[cell] = CodeGoldBag;
            placed++;
        }
        l.cells[15 * kGridColumns + next(kGridColumns)] = CodeExitDoor;
        if (round % 3 == 0) l.cells[10 * kGridColumns + 3] = CodeSlowMonster;
        ASSERT_EQ(levelProblem(checkMadeLevel(l)), "") << round;
        std::vector<InputMask> solution;
        if (round % 2) {
            static const InputMask kMoves[] = {0, InputLeft, InputRight, InputUp, InputDown, InputBomb,
                                               InputRight | InputBomb};
            for (int runs = next(300); runs > 0; runs--)
                solution.insert(solution.end(), 1 + next(round % 4 ? 200 : 3), kMoves[next(7)]);
        }
        std::string code = makeShareCode(l, solution);
        ASSERT_FALSE(code.empty());
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        MadeLevel back;
        std::vector<InputMask> backSolution;
        std::string error;
        ASSERT_TRUE(readShareCode(code, back, backSolution, error)) << round << ": " << error;
        EXPECT_EQ(std::memcmp(back.cells, l.cells, sizeof l.cells), 0) << round;
        EXPECT_EQ(backSolution, solution) << round;
    }
}

// The fifty levels with and without their recorded solutions: each code
// reads back as the level, and stays well inside the limits.
TEST(ShareCode, TheFiftyLevelsAndTheirSolutions) {
    size_t longest = 0, longestWithSolution = 0;
    for (int n = 1; n <= kLastLevel; n++) {
        MadeLevel l;
        std::vector<InputMask> recorded;
        std::string error;
        ASSERT_TRUE(readShippedLevel(n, l, recorded, error)) << error;
        std::string bare = makeShareCode(l, {}), full = makeShareCode(l, recorded);
        longest = std::max(longest, bare.size());
        longestWithSolution = std::max(longestWithSolution, full.size());
        MadeLevel back;
        std::vector<InputMask> solution;
        ASSERT_TRUE(readShareCode(full, back, solution, error)) << n << ": " << error;
        EXPECT_EQ(std::memcmp(back.cells, l.cells, sizeof l.cells), 0) << n;
        ASSERT_EQ(solution.size(), recorded.size()) << n;
        for (size_t i = 0; i < solution.size(); i++) ASSERT_EQ(solution[i], recorded[i] & kSolutionBits) << n;
    }
    EXPECT_LT(longest, 250u);
    EXPECT_LT(longestWithSolution, 600u);
}

// Every code the game writes, it reads back, with either deflate (zlib's on
// the desktop, our own on the page, whose codes grow sooner): a slot's kept
// solution of any length up to an hour -- here the worst, a run for every
// frame -- and, for a solution too long to share, the level alone.
TEST(ShareCode, EveryCodeTheGameWritesItReadsBack) {
    MadeLevel l = smallLevel();
    uint32_t seed = 99;
    std::vector<InputMask> sixMinutes, anHour;
    static const InputMask kMoves[] = {0, InputUp, InputDown, InputLeft, InputRight | InputBomb};
    while (sixMinutes.size() < 6 * 60 * 60) {
        seed = seed * 1103515245u + 12345u;
        sixMinutes.insert(sixMinutes.end(), 1 + (seed >> 12) % 12, kMoves[(seed >> 20) % 5]);
    }
    for (long i = 0; i < kSolutionMaxFrames; i++) {
        seed = seed * 1103515245u + 12345u;
        anHour.push_back(kSolutionBits & (InputMask)(seed >> 10));
    }
    for (DeflateBytes deflate : {DeflateBytes(nullptr), DeflateBytes(ownCompressBytes)}) {
        const char* which = deflate ? "our own deflate" : "zlib";
        for (const std::vector<InputMask>* way : {&sixMinutes, &anHour}) {
            std::string kept = makeShareCode(l, *way, deflate);
            EXPECT_GT(kept.size(), kShareCodeMaxChars) << which;
            EXPECT_LE(kept.size(), kKeptCodeMaxChars) << which;
            MadeLevel back;
            std::vector<InputMask> solution;
            std::string error;
            EXPECT_FALSE(readShareCode(kept, back, solution, error)) << which << ": too long to paste";
            ASSERT_TRUE(readShareCode(kept, back, solution, error, kKeptCodeMaxChars)) << which << ": " << error;
            EXPECT_TRUE(solution == *way) << which;
            bool withSolution = true;
            std::string shared = shareableCode(l, *way, &withSolution, deflate);
            EXPECT_FALSE(withSolution) << which;
            ASSERT_TRUE(readShareCode(shared, back, solution, error)) << which << ": " << error;
            EXPECT_TRUE(solution.empty()) << which;
            EXPECT_EQ(std::memcmp(back.cells, l.cells, sizeof l.cells), 0) << which;
        }
        // A short way is shared with the level.
        bool withSolution = false;
        std::vector<InputMask> minute(sixMinutes.begin(), sixMinutes.begin() + 3600);
        std::string shared = shareableCode(l, minute, &withSolution, deflate);
        EXPECT_TRUE(withSolution) << which << ": " << shared.size();
        EXPECT_EQ(shared, makeShareCode(l, minute, deflate)) << which;
    }
}

std::string withVersion(const std::string& code, int version) {
    std::string bytes;
    EXPECT_TRUE(base64UrlDecode(code, bytes));
    bytes[0] = (char)version;
    return base64UrlEncode(bytes);
}

// A code of raw bytes (after the version byte), deflated as the game does.
std::string codeOfRaw(const std::string& raw) {
    std::string deflated;
    EXPECT_TRUE(compressBytes(raw, deflated));
    return base64UrlEncode(std::string(1, (char)kShareCodeVersion) + deflated);
}

TEST(ShareCode, DamagedCodesAreRefused) {
    MadeLevel l = smallLevel();
    std::vector<InputMask> solution(90, InputRight);
    std::string good = makeShareCode(l, solution);
    std::string raw;
    for (uint16_t c : l.cells) raw += (char)c;
    MadeLevel noHero = l;
    for (uint16_t& c : noHero.cells)
        if (c == CodeHeroStart) c = CodeEmpty;
    std::string badCell = raw;
    badCell[3] = (char)200;  // no level may hold code 200
    struct Case {
        const char* what;
        std::string code;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a level code"},
        {"wrong version", withVersion(good, 2), "another version"},
        {"version zero", withVersion(good, 0), "another version"},
        {"cut short", good.substr(0, good.size() - 5), "cut short"},
        {"cut to one char", good.substr(0, 1), "not a level code"},
        {"a character not of base64url", good.substr(0, 10) + "+" + good.substr(11), "not a level code"},
        {"space inside", good.substr(0, 10) + " " + good.substr(10), "not a level code"},
        {"too long", std::string(2001, 'A'), "too long"},
        {"level without a hero", makeShareCode(noHero, {}), "no hero start"},
        {"a cell no level holds", codeOfRaw(badCell), "holds nothing"},
        {"fewer than 450 cells", codeOfRaw(raw.substr(0, 449)), "no whole level"},
        {"a solution run of zero frames", codeOfRaw(raw + std::string("\x08\x00", 2)), "solution is damaged"},
        {"a solution byte beyond the bits", codeOfRaw(raw + std::string("\x40\x05", 2)), "solution is damaged"},
        {"a run cut short", codeOfRaw(raw + std::string("\x08\x85", 2)), "solution is damaged"},
    };
    for (const Case& c : cases) {
        MadeLevel out;
        std::vector<InputMask> masks;
        std::string error;
        EXPECT_FALSE(readShareCode(c.code, out, masks, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(masks.empty()) << c.what;
    }
    // One character changed, anywhere: never read as a level.
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (size_t at = 0; at < good.size(); at++)
        for (int step : {1, 17, 40}) {
            std::string changed = good;
            const char* p = std::strchr(kAlphabet, good[at]);
            changed[at] = kAlphabet[((p - kAlphabet) + step) % 64];
            MadeLevel out;
            std::vector<InputMask> masks;
            std::string error;
            EXPECT_FALSE(readShareCode(changed, out, masks, error)) << "position " << at << " step " << step;
        }
}

TEST(LevelFile, ChecksOfTheBytes) {
    MadeLevel l = smallLevel(), back;
    std::string bytes = levelFileBytes(l), error;
    ASSERT_EQ(bytes.size(), 900u);
    ASSERT_TRUE(parseLevelFile(bytes, back, error)) << error;
    EXPECT_EQ(std::memcmp(back.cells, l.cells, sizeof l.cells), 0);
    std::string oddCode = bytes;
    oddCode[11] = 1;  // a cell code of 256 + its low byte
    std::string twoHeroes = bytes;
    twoHeroes[0] = (char)CodeHeroStart;
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""}, {"short", bytes.substr(0, 899)}, {"long", bytes + "x"}, {"odd code", oddCode},
        {"two heroes", twoHeroes}, {"text", std::string(900, 'a')},
    };
    for (const auto& b : bad) EXPECT_FALSE(parseLevelFile(b.second, back, error)) << b.first;
}

TEST(LevelChecks, OneHeroADoorABagAndAFloor) {
    struct Case {
        std::vector<std::pair<int, std::string>> rows;
        bool hero, door, gold, stands;
    };
    const Case cases[] = {
        {{{16, "..@.$..D"}}, true, true, true, true},
        {{{16, "....$..D"}}, false, true, true, true},
        {{{16, "..@.$...."}}, true, false, true, true},
        {{{16, "..@....D"}}, true, true, false, true},
        {{{10, "..@"}, {16, "....$..D"}}, true, true, true, false},
        {{{10, "..@"}, {11, "..H"}, {16, "....$..D"}}, true, true, true, true},   // on a ladder top
        {{{10, "..@"}, {11, "..X"}, {16, "....$..D"}}, true, true, true, true},   // on steel
        {{{10, "..-"}, {16, "....$..D"}}, false, true, true, true},
        {{{10, "..@"}, {11, "..x"}, {16, "....$..D"}}, true, true, true, false},  // grating is not solid
    };
    for (const Case& c : cases) {
        LevelChecks k = checkMadeLevel(madeLevelFromRows(levelRows(c.rows)));
        EXPECT_EQ(k.oneHero(), c.hero);
        EXPECT_EQ(k.hasDoor(), c.door);
        EXPECT_EQ(k.hasGold(), c.gold);
        EXPECT_EQ(k.heroStands, c.stands);
    }
}

// ---- the screen, headless ------------------------------------------------------------

class WorkshopScreen : public ::testing::Test {
protected:
    std::string levels;
    void SetUp() override {
        levels = makeTempFolder("workshop") + "/levels";
        headlessSetLevelsFolder(levels.c_str());
        workshop = WorkshopRecord();
        ASSERT_EQ(bootGame(builtGameFolder()), 0);
    }
    void TearDown() override {
        headlessReleaseAllKeys();
        headlessSetMouse(0, 0, false);
        headlessSetLevelsFolder("");
        headlessSetClipboardLate(false);
        workshop = WorkshopRecord();
        shutDownGame();
    }
    // W on the title.
    void open() {
        mainLoopPass();
        headlessSetKey(KeyA + 22, true);
        mainLoopPass();
        headlessSetKey(KeyA + 22, false);
        mainLoopPass();
        ASSERT_EQ(session.screenState, Workshop);
    }
    void key(int k, int frames = 1) {
        headlessSetKey(k, true);
        for (int i = 0; i < frames; i++) mainLoopPass();
        headlessSetKey(k, false);
        mainLoopPass();
    }
    void pad(int control) {
        headlessSetPad(control, true);
        mainLoopPass();
        headlessSetPad(control, false);
        mainLoopPass();
    }
    void click(int x, int y) {
        headlessSetMouse(x, y, false);
        mainLoopPass();
        headlessSetMouse(x, y, true);
        mainLoopPass();
        headlessSetMouse(x, y, false);
        mainLoopPass();
    }
    static int cellX(int cell) { return (cell % kGridColumns) * kCellSize + 16; }
    static int cellY(int cell) { return (cell / kGridColumns) * kCellSize + 16; }
    void clickCell(int cell) { click(cellX(cell), cellY(cell)); }
    void clickStrip(int button) { click(button == StripProve ? 750 : 4 + button * 50 + 25, 588); }
    // The palette: item 0 is the eraser, item i the piece i - 1.
    void choosePiece(int piece) {
        clickStrip(StripPiece);
        ASSERT_EQ(workshop.panel, PanelPieces);
        int item = piece + 1;
        click(120 + (item % 10) * 56 + 28, 180 + (item / 10) * 56 + 28);
        ASSERT_EQ(workshop.panel, PanelNone);
        ASSERT_EQ(workshop.piece, piece);
    }
    std::string slotFile(int slot) { return readWholeFile(levels + "/slot" + (slot < 9 ? "0" : "") + std::to_string(slot + 1) + ".level"); }
    MadeLevel saved(int slot) {
        MadeLevel l;
        std::string error;
        EXPECT_TRUE(parseLevelFile(slotFile(slot), l, error)) << error;
        return l;
    }
    static int pieceIndex(int code) {
        for (int i = 0; i < kLevelPieceCount; i++)
            if (kLevelPieces[i] == code) return i;
        return -1;
    }
    // Reads the folder again as a new run of the game would.
    void restart() {
        workshop = WorkshopRecord();
        enterTitle();
        open();
    }
};

const int kRow16 = 16 * kGridColumns, kRow17 = 17 * kGridColumns;

// The pointer: a click places the chosen piece, a drag places along its
// way as one undo step, the eraser clears; undo and redo walk back and
// forth; every change is in the slot's file at once.
TEST_F(WorkshopScreen, PointerPlacesDragsErasesUndoesAndSaves) {
    open();
    EXPECT_EQ(slotFile(0), "");  // nothing made yet, nothing written
    choosePiece(pieceIndex(58));  // earth
    headlessSetMouse(cellX(kRow17), cellY(kRow17), false);
    mainLoopPass();
    headlessSetMouse(cellX(kRow17), cellY(kRow17), true);
    for (int c = 0; c < 10; c++) {
        headlessSetMouse(cellX(kRow17 + c), cellY(kRow17), true);
        mainLoopPass();
    }
    headlessSetMouse(cellX(kRow17 + 9), cellY(kRow17), false);
    mainLoopPass();
    for (int c = 0; c < 10; c++) EXPECT_EQ(saved(0).cells[kRow17 + c], 58) << c;
    EXPECT_EQ(workshop.undo.size(), 1u);

    choosePiece(pieceIndex(CodeHeroStart));
    clickCell(kRow16 + 1);
    clickCell(kRow16 + 2);  // one hero: it moves
    EXPECT_EQ(saved(0).cells[kRow16 + 1], CodeEmpty);
    EXPECT_EQ(saved(0).cells[kRow16 + 2], CodeHeroStart);
    choosePiece(pieceIndex(CodeGoldBag));
    clickCell(kRow16 + 5);
    choosePiece(pieceIndex(CodeExitDoor));
    clickCell(kRow16 + 8);
    LevelChecks checks = checkMadeLevel(saved(0));
    EXPECT_TRUE(checks.allPass()) << levelProblem(checks);
    if (std::getenv("WORKSHOP_LOOK")) {  // pictures to look at
        headlessSavePng("/tmp/workshop-grid.png");
        clickStrip(StripPiece);
        headlessSavePng("/tmp/workshop-palette.png");
        key(KeyEscape);
        clickStrip(StripSlots);
        headlessSavePng("/tmp/workshop-slots.png");
        key(KeyEscape);
        enterTitle();
        mainLoopPass();
        headlessSavePng("/tmp/workshop-title.png");
        open();
    }

    clickStrip(StripEraser);
    EXPECT_EQ(workshop.piece, -1);
    clickCell(kRow17 + 3);
    EXPECT_EQ(saved(0).cells[kRow17 + 3], CodeEmpty);

    MadeLevel before = saved(0);
    clickStrip(StripUndo);
    EXPECT_EQ(saved(0).cells[kRow17 + 3], 58);
    key(KeyA + 25);  // Z
    EXPECT_EQ(saved(0).cells[kRow16 + 8], CodeEmpty);
    clickStrip(StripRedo);
    key(KeyA + 24);  // Y
    EXPECT_EQ(std::memcmp(saved(0).cells, before.cells, sizeof before.cells), 0);

    // Escape: back to the title, the work saved; the folder read again shows it.
    key(KeyEscape);
    EXPECT_EQ(session.screenState, Title);
    restart();
    EXPECT_EQ(std::memcmp(currentSlot().level.cells, before.cells, sizeof before.cells), 0);
}

TEST_F(WorkshopScreen, AHundredStepsOfUndoAndRedo) {
    open();
    choosePiece(pieceIndex(59));
    for (int i = 0; i < 150; i++) clickCell(i);
    EXPECT_GE(workshop.undo.size(), 150u);
    for (int i = 0; i < 120; i++) key(KeyA + 25);
    MadeLevel l = saved(0);
    for (int i = 0; i < 150; i++) EXPECT_EQ(l.cells[i], i < 30 ? 59 : CodeEmpty) << i;
    for (int i = 0; i < 120; i++) key(KeyA + 24);
    l = saved(0);
    for (int i = 0; i < 150; i++) EXPECT_EQ(l.cells[i], 59) << i;
    // A change after undo drops the redo steps.
    key(KeyA + 25);
    clickCell(300);
    EXPECT_TRUE(workshop.redo.empty());
}

// Keys: arrows move the cursor, Space places, Backspace erases, N the next
// piece; a held Space places along the way. A pad does the same with the
// d-pad, A and X; Down from the last row reaches the strip.
TEST_F(WorkshopScreen, KeysAndPadMoveTheCursorPlaceAndErase) {
    open();
    EXPECT_EQ(workshop.cursor, 0);
    key(KeyDown);
    key(KeyRight);
    key(KeySpace);  // piece 0: the hero start
    EXPECT_EQ(saved(0).cells[kGridColumns + 1], CodeHeroStart);
    key(KeyA + 13);  // N: the door
    EXPECT_EQ(workshop.piece, 1);
    headlessSetKey(KeySpace, true);
    mainLoopPass();
    headlessSetKey(KeyRight, true);
    mainLoopPass();
    headlessSetKey(KeyRight, false);
    mainLoopPass();
    headlessSetKey(KeySpace, false);
    mainLoopPass();
    EXPECT_EQ(saved(0).cells[kGridColumns + 1], CodeEmpty);  // held Space: the one door moved along
    EXPECT_EQ(saved(0).cells[kGridColumns + 2], CodeExitDoor);
    key(KeyBackspace);
    EXPECT_EQ(saved(0).cells[kGridColumns + 2], CodeEmpty);

    pad(PadY);  // the gold bag
    pad(PadLeft);
    pad(PadA);
    EXPECT_EQ(saved(0).cells[kGridColumns + 1], CodeGoldBag);
    pad(PadX);
    EXPECT_EQ(saved(0).cells[kGridColumns + 1], CodeEmpty);
    // Down to the strip, right to Undo, A presses it.
    for (int i = 0; i < 16; i++) pad(PadDown);
    EXPECT_EQ(workshop.cursor / kGridColumns, kGridRows - 1);
    pad(PadDown);
    EXPECT_GE(workshop.cursor, kGridCells);
    while (workshop.cursor > kGridCells + StripUndo) pad(PadLeft);
    while (workshop.cursor < kGridCells + StripUndo) pad(PadRight);
    pad(PadA);
    EXPECT_EQ(saved(0).cells[kGridColumns + 1], CodeGoldBag);
    // The pad's B goes back to the title.
    pad(PadB);
    EXPECT_EQ(session.screenState, Title);
}

// The palette is a ring walked both ways: the right shoulder (or Y, or N)
// the next piece, the left shoulder (or B) the one before, through the
// eraser between the last piece and the first; the piece reached is the
// one placed.
TEST_F(WorkshopScreen, ThePadAndKeysStepThePaletteBothWays) {
    open();
    const int last = kLevelPieceCount - 1;
    struct Step {
        bool isPad;
        int control;
        int piece;  // after the press
    };
    const Step steps[] = {
        {true, PadLeftShoulder, -1},   {true, PadLeftShoulder, last}, {true, PadLeftShoulder, last - 1},
        {true, PadRightShoulder, last}, {true, PadRightShoulder, -1}, {true, PadRightShoulder, 0},
        {true, PadRightShoulder, 1},   {false, KeyA + 1, 0},          {false, KeyA + 1, -1},
        {false, KeyA + 13, 0},         {true, PadY, 1},               {true, PadLeftShoulder, 0},
    };
    for (const Step& s : steps) {
        if (s.isPad)
            pad(s.control);
        else
            key(s.control);
        ASSERT_EQ(workshop.piece, s.piece) << (s.isPad ? "pad " : "key ") << s.control;
    }
    // Two steps on, one back: the door; A places it under the cursor.
    pad(PadRightShoulder);
    pad(PadRightShoulder);
    pad(PadLeftShoulder);
    pad(PadA);
    EXPECT_EQ(saved(0).cells[0], CodeExitDoor);
    // Both shoulders held together: no step is lost or doubled.
    headlessSetPad(PadLeftShoulder, true);
    headlessSetPad(PadRightShoulder, true);
    mainLoopPass();
    headlessSetPad(PadLeftShoulder, false);
    headlessSetPad(PadRightShoulder, false);
    mainLoopPass();
    EXPECT_EQ(workshop.piece, 1);
}

// A write cut short by a crash leaves slotNN.level.tmp beside the slot's
// old file: the slot reads as before. Damaged and foreign files cost one
// line each, show an empty slot and are left as they are.
TEST_F(WorkshopScreen, FilesAfterACrashAndDamagedOrForeignFiles) {
    fs::create_directories(levels);
    MadeLevel l = smallLevel();
    std::string error;
    ASSERT_TRUE(writeFileSafely(levels + "/slot01.level", levelFileBytes(l), error)) << error;
    std::ofstream(levels + "/slot01.level.tmp") << "half a write";
    std::ofstream(levels + "/slot02.level") << "ten bytes!";
    std::string odd = levelFileBytes(l);
    odd[20] = (char)200;
    std::ofstream(levels + "/slot03.level", std::ios::binary) << odd;
    std::ofstream(levels + "/notes.txt") << "my levels";
    ASSERT_TRUE(writeFileSafely(levels + "/slot04.level", levelFileBytes(l), error)) << error;
    std::ofstream(levels + "/slot04.solution") << "burrowbop-solution 1\nwon-by-you\nAAAA\n";
    testing::internal::CaptureStderr();
    open();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::memcmp(workshop.slots[0].level.cells, l.cells, sizeof l.cells), 0);
    EXPECT_TRUE(workshop.slots[1].damaged);
    EXPECT_TRUE(workshop.slots[2].damaged);
    EXPECT_EQ(workshop.slots[1].level.cells[0], CodeEmpty);
    EXPECT_NE(err.find("slot02.level"), std::string::npos) << err;
    EXPECT_NE(err.find("slot03.level"), std::string::npos) << err;
    EXPECT_NE(err.find("notes.txt"), std::string::npos) << err;
    EXPECT_NE(err.find("slot04.solution"), std::string::npos) << err;
    EXPECT_EQ(err.find("slot01"), std::string::npos) << err;
    int lines = 0;
    for (char c : err) lines += c == '\n';
    EXPECT_EQ(lines, 4) << err;
    // A damaged slot cannot be chosen: its file is never overwritten.
    chooseSlot(1);
    EXPECT_EQ(workshop.slot, 0);
    EXPECT_EQ(readWholeFile(levels + "/slot02.level"), "ten bytes!");
    EXPECT_EQ(readWholeFile(levels + "/notes.txt"), "my levels");
    // Editing slot 1 replaces its file whole (the leftover temp file is just overwritten).
    clickCell(0);
    EXPECT_EQ(saved(0).cells[0], CodeHeroStart);
}

// Things in the folder that are not plain files: a FIFO (a plain open
// would wait on it for good), a folder, and a link at the temporary name
// the writer once used. Each slot shows empty with one line, nothing is
// waited on or written through, and everything is left as it was.
TEST_F(WorkshopScreen, ThingsThatAreNotPlainFilesAreLeftAlone) {
    fs::create_directories(levels);
    std::string victim = makeTempFolder("workshopvictim") + "/victim";
    std::ofstream(victim) << "not the workshop's";
    ASSERT_EQ(mkfifo((levels + "/slot03.level").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((levels + "/slot02.solution").c_str(), 0644), 0);
    fs::create_directories(levels + "/slot05.level");
    fs::create_symlink(victim, levels + "/slot01.level.tmp");
    std::string error;
    ASSERT_TRUE(writeFileSafely(levels + "/slot02.level", levelFileBytes(smallLevel()), error)) << error;
    alarm(20);  // a hang fails the test instead of holding it
    testing::internal::CaptureStderr();
    open();
    std::string err = testing::internal::GetCapturedStderr();
    alarm(0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    for (const char* name : {"slot03.level: not a plain file", "slot05.level: a folder", "slot02.solution: not a plain file"})
        EXPECT_NE(err.find(name), std::string::npos) << name << " in " << err;
    EXPECT_TRUE(workshop.slots[2].damaged);
    EXPECT_TRUE(workshop.slots[4].damaged);
    EXPECT_FALSE(workshop.slots[1].damaged);  // its level is fine; no badge
    EXPECT_FALSE(slotHasBadge(workshop.slots[1]));
    EXPECT_EQ(workshop.slots[2].level.cells[kRow16 + 2], CodeEmpty);
    // An edit of slot 1 is written to slot01.level, not through the link.
    clickCell(0);
    EXPECT_EQ(saved(0).cells[0], CodeHeroStart);
    EXPECT_EQ(readWholeFile(victim), "not the workshop's");
    EXPECT_TRUE(fs::is_symlink(levels + "/slot01.level.tmp"));
    EXPECT_TRUE(fs::is_fifo(levels + "/slot03.level"));
    EXPECT_TRUE(fs::is_fifo(levels + "/slot02.solution"));
    EXPECT_TRUE(fs::is_directory(levels + "/slot05.level") && fs::is_empty(levels + "/slot05.level"));
    std::string names;
    for (const std::string& n : folderNames(levels)) names += n + " ";
    EXPECT_EQ(names, "slot01.level slot01.level.tmp slot02.level slot02.solution slot03.level slot05.level ");
    EXPECT_FALSE(workshop.notKept);
}

// Pixels of the strip where the "not kept" picture goes.
uint64_t notKeptPlaceHash() {
    uint64_t h = 1469598103934665603ull;
    for (int y = 576; y < 600; y++)
        for (int x = 506; x < 530; x++) h = (h ^ headlessFramePixels()[y * 800 + x]) * 1099511628211ull;
    return h;
}

// A levels folder that cannot be written (root writes through permission
// bits, so a plain file stands where a folder of it should be): one line,
// the work goes on in memory, and the slot with a cross shows in the strip
// until a save succeeds again.
TEST_F(WorkshopScreen, AFolderThatCannotBeWrittenCostsOneLine) {
    open();
    uint64_t kept = notKeptPlaceHash();
    std::string blocker = makeTempFolder("workshopfile") + "/file";
    std::ofstream(blocker) << "not a folder";
    std::string inside = blocker + "/levels";
    headlessSetLevelsFolder(inside.c_str());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; i++) clickCell(i);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot save"), std::string::npos) << err;
    EXPECT_NE(err.find(inside), std::string::npos) << err;
    EXPECT_EQ(currentSlot().level.cells[4], CodeHeroStart);  // the one hero, moved along
    EXPECT_EQ(readWholeFile(blocker), "not a folder");
    EXPECT_TRUE(workshop.notKept);
    EXPECT_NE(notKeptPlaceHash(), kept);
    if (std::getenv("WORKSHOP_LOOK")) headlessSavePng("/tmp/workshop-not-kept.png");
    // The folder can be written again: the next change is kept, the picture goes.
    headlessSetLevelsFolder(levels.c_str());
    clickCell(6);
    EXPECT_FALSE(workshop.notKept);
    EXPECT_EQ(saved(0).cells[5], CodeEmpty);
    EXPECT_EQ(saved(0).cells[6], CodeHeroStart);
    EXPECT_EQ(notKeptPlaceHash(), kept);
}

// Slots as small pictures; "start from level N" copies one of the fifty
// into the chosen slot as one undoable change.
TEST_F(WorkshopScreen, SlotsAndStartFromALevel) {
    open();
    clickCell(0);
    clickStrip(StripSlots);
    ASSERT_EQ(workshop.panel, PanelSlots);
    click(90 + 2 * 124 + 12 + 50, 40 + 12 + 36);  // slot 3
    EXPECT_EQ(workshop.slot, 2);
    EXPECT_EQ(workshop.panel, PanelNone);
    clickStrip(StripSlots);
    for (int i = 0; i < 11; i++) click(90 + 300 + 30, 40 + 4 * 96 + 8 + 30);  // next level x 11
    EXPECT_EQ(workshop.fromLevel, 12);
    click(90 + 400 + 30, 40 + 4 * 96 + 8 + 30);
    std::string quib = readWholeFile(builtGameFolder() + "/quib/e1s12.pak");
    EXPECT_EQ(slotFile(2), quib);
    key(KeyA + 25);
    EXPECT_EQ(saved(2).cells[0], CodeEmpty);
    EXPECT_EQ(saved(0).cells[0], CodeHeroStart);
}

// Try it: plays the level with the game's rules; Escape comes back to the
// workshop as it was; a win comes back with the badge and the child's input
// kept as the slot's solution, which a replay of the level confirms.
TEST_F(WorkshopScreen, TryItEscapeAndAWinKeptAsTheSolution) {
    int remembered = rememberedLevel();
    open();
    currentSlot().level = madeLevelFromRows(levelRows({{16, "..@.$..D"}}));
    workshop.cursor = 77;
    key(KeyA + 19);  // T
    ASSERT_EQ(session.screenState, LevelIntro);
    EXPECT_EQ(session.currentLevel, 0);
    runFrames(30);
    key(KeyEscape);
    EXPECT_EQ(session.screenState, Workshop);
    EXPECT_EQ(workshop.cursor, 77);
    EXPECT_FALSE(slotHasBadge(currentSlot()));

    // The level-skip keys do nothing in a made level: no win without playing.
    key(KeyA + 19);
    ASSERT_TRUE(runUntilState(Playing, 400));
    runFrames(5, InputUp | InputKeyB | InputKeyS);
    EXPECT_EQ(session.screenState, Playing);
    key(KeyEscape);
    ASSERT_EQ(session.screenState, Workshop);

    key(KeyA + 19);
    ASSERT_EQ(session.screenState, LevelIntro);
    ASSERT_TRUE(runUntilState(Playing, 400));
    ASSERT_TRUE(runUntilState(LevelWon, 600, InputRight));
    ASSERT_TRUE(runUntilState(Workshop, 400));
    EXPECT_TRUE(slotHasBadge(currentSlot()));
    EXPECT_EQ(currentSlot().solutionKind, SolutionWonByYou);
    EXPECT_EQ(rememberedLevel(), remembered);  // made levels never move the remembered level
    std::string file = readWholeFile(levels + "/slot01.solution");
    EXPECT_EQ(file.find("burrowbop-solution 1\nwon-by-you\n"), 0u) << file;

    // The kept input wins the level again from a fresh start.
    std::vector<InputMask> solution = currentSlot().solution;
    startMadeLevel(currentSlot().level, true, true);
    for (InputMask m : solution) stepFrame(m);
    EXPECT_EQ(session.screenState, LevelWon);
    ASSERT_TRUE(runUntilState(Workshop, 400));

    // A level that fails a check cannot be tried.
    currentSlot().level.cells[16 * kGridColumns + 7] = CodeEmpty;  // the door
    key(KeyA + 19);
    EXPECT_EQ(session.screenState, Workshop);
}

// A long win keeps its medal: the child plays about two and a half minutes
// (with a lot of pressing about) before the win, whose code with its way
// passes what a code may be when pasted. The slot keeps the whole way in
// its own file, the medal is there on the next start, and Copy shares the
// level alone: a code the game reads back.
TEST_F(WorkshopScreen, ALongWinKeepsItsMedalAndIsSharedAsTheLevelAlone) {
    open();
    beginChange();  // the level made and saved as one change
    currentSlot().level = smallLevel();
    endChange();
    key(KeyA + 19);  // T
    ASSERT_TRUE(runUntilState(Playing, 400));
    uint32_t seed = 7;
    static const InputMask kStill[] = {0, InputUp, InputDown, InputUp | InputDown};  // no ladder: he stays
    for (int frames = 0; frames < 9000;) {
        seed = seed * 1103515245u + 12345u;
        int run = 1 + (int)((seed >> 12) % 4);
        for (int i = 0; i < run; i++) stepFrame(kStill[(seed >> 20) % 4]);
        frames += run;
    }
    ASSERT_EQ(session.screenState, Playing);
    ASSERT_TRUE(runUntilState(LevelWon, 600, InputRight));
    ASSERT_TRUE(runUntilState(Workshop, 400));
    ASSERT_EQ(currentSlot().solutionKind, SolutionWonByYou);
    std::vector<InputMask> won = currentSlot().solution;
    ASSERT_GT(makeShareCode(currentSlot().level, won).size(), kShareCodeMaxChars);

    testing::internal::CaptureStderr();
    restart();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_TRUE(slotHasBadge(currentSlot()));
    EXPECT_EQ(currentSlot().solutionKind, SolutionWonByYou);
    EXPECT_TRUE(currentSlot().solution == won);

    testing::internal::CaptureStdout();
    headlessSetKey(KeyLControl, true);
    key(KeyA + 2);  // Ctrl+C
    headlessSetKey(KeyLControl, false);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("without its way"), std::string::npos) << said;
    std::string code, error;
    ASSERT_TRUE(clipboardText(code));
    MadeLevel back;
    std::vector<InputMask> solution;
    ASSERT_TRUE(readShareCode(code, back, solution, error)) << error;
    EXPECT_TRUE(solution.empty());
    EXPECT_EQ(std::memcmp(back.cells, currentSlot().level.cells, sizeof back.cells), 0);
    EXPECT_TRUE(slotHasBadge(currentSlot()));  // the slot keeps its way
}

// The reach check walks in slices after a change: the frame of the change
// does not wait for it, the answer comes within a bounded number of frames
// and is the whole walk's (checkReach) answer -- here a bag sealed in steel
// on one of the slowest of the fifty levels to walk, so the cross and the framed
// bag come only when the walk has seen every state. In slices of any size,
// the walk answers as checkReach does, on every one of the fifty levels (and
// on every fifth with a bag sealed).
TEST_F(WorkshopScreen, TheReachCheckAnswersInSlicesBetweenFrames) {
    auto sealedCopy = [](MadeLevel l) {
        l.cells[24] = CodeGoldBag;
        l.cells[23] = l.cells[23 + kGridColumns] = l.cells[24 + kGridColumns] = 66;  // steel
        return l;
    };
    for (int n = 1; n <= kLastLevel; n++) {
        MadeLevel shipped;
        std::vector<InputMask> recorded;
        std::string error;
        ASSERT_TRUE(readShippedLevel(n, shipped, recorded, error)) << error;
        std::vector<MadeLevel> cases = {shipped};
        if (n % 5 == 2) cases.push_back(sealedCopy(shipped));  // the slowest walks: every fifth level
        for (const MadeLevel& l : cases) {
            ReachResult whole = checkReach(l.cells);
            ReachWalk walk;
            walk.start(l.cells);
            while (!walk.step(n % 2 ? 997 : 5000)) {
            }
            EXPECT_EQ(walk.result().mayBeWon, whole.mayBeWon) << n;
            EXPECT_EQ(walk.result().faultCell, whole.faultCell) << n;
            EXPECT_EQ(walk.result().faultIsDoor, whole.faultIsDoor) << n;
            EXPECT_TRUE(walk.done());
        }
    }
    open();
    MadeLevel l;
    std::vector<InputMask> recorded;
    std::string error;
    ASSERT_TRUE(readShippedLevel(37, l, recorded, error)) << error;
    auto cornerCell = [] {  // the pixels of the top right cell, where the sealed bag lies
        uint64_t h = 0;
        const uint32_t* px = headlessFramePixels();
        for (int y = 0; y < 32; y++)
            for (int x = 24 * 32; x < 800; x++) h = h * 31 + px[y * 800 + x];
        return h;
    };
    currentSlot().level = sealedCopy(l);
    for (int i = 0; i < 3; i++) mainLoopPass();
    EXPECT_FALSE(workshopReachAnswered());  // still walking: not on one frame
    uint64_t walking = cornerCell();
    int frames = 3;
    while (!workshopReachAnswered() && frames < 300) {
        mainLoopPass();
        if (++frames == 25 && std::getenv("BURROWBOP_SHOTS")) headlessSavePng("/tmp/reach-walking.png");
    }
    ASSERT_TRUE(workshopReachAnswered()) << "no answer in " << frames << " frames";
    mainLoopPass();
    EXPECT_NE(cornerCell(), walking);  // the sealed bag framed in red, once the answer is known
    if (std::getenv("BURROWBOP_SHOTS")) headlessSavePng("/tmp/reach-answered.png");
}

// Prove it: the search runs beside the workshop (which keeps running its
// frames), the level gets the proof badge and its way is kept as the
// slot's solution; in Try it, H shows that way and it wins. Pressed on a
// level with no way, it ends as "not proven yet"; an edit stops a proof.
TEST_F(WorkshopScreen, ProveItBadgeShowMeHowNotProvenYetAndAnEditStops) {
    open();
    auto waitForProof = [&] {
        for (int i = 0; i < 20000 && proofRunning(); i++) {
            mainLoopPass();
            usleep(1000);
        }
        return !proofRunning();
    };
    currentSlot().level = smallLevel();
    key(KeyA + 15);  // P
    ASSERT_TRUE(waitForProof());
    EXPECT_EQ(currentSlot().solutionKind, SolutionProven);
    EXPECT_TRUE(slotProven(currentSlot()));
    std::string file = readWholeFile(levels + "/slot01.solution");
    EXPECT_EQ(file.find("burrowbop-solution 1\nproven\n"), 0u) << file;
    if (std::getenv("BURROWBOP_SHOTS")) headlessSavePng("/tmp/prove-badge.png");

    key(KeyA + 19);  // T: Try it
    ASSERT_EQ(session.screenState, LevelIntro);
    runFrames(10);
    key(KeyA + 7);  // H: show me how
    EXPECT_EQ(session.demoMode, DemoInMadeLevel);
    ASSERT_TRUE(runUntilState(LevelWon, 2000));
    EXPECT_EQ(session.demoMode, DemoInMadeLevel);
    ASSERT_TRUE(runUntilState(LevelIntro, 400));  // given back to the player, from the intro
    EXPECT_EQ(session.demoMode, DemoOff);
    EXPECT_TRUE(workshop.playing);
    EXPECT_EQ(currentSlot().solutionKind, SolutionProven);  // the show is not the child's win
    // Escape ends a show as it ends any demo: the level is given back, and
    // the Escape still held does not leave it too.
    key(KeyA + 7);
    ASSERT_EQ(session.demoMode, DemoInMadeLevel);
    key(KeyEscape, 3);
    EXPECT_EQ(session.demoMode, DemoOff);
    EXPECT_EQ(session.screenState, LevelIntro);
    EXPECT_TRUE(workshop.playing);
    key(KeyEscape);
    ASSERT_EQ(session.screenState, Workshop);

    chooseSlot(1);
    currentSlot().level = madeLevelFromRows(levelRows({{13, "..........XXX"}, {14, "..........X$X"},
                                                   {15, "..........XXX"}, {16, "..@...........D"}}));
    clickStrip(StripProve);
    ASSERT_TRUE(waitForProof());
    EXPECT_TRUE(workshop.proofGivenUp);
    EXPECT_FALSE(slotHasBadge(currentSlot()));
    if (std::getenv("BURROWBOP_SHOTS")) headlessSavePng("/tmp/prove-not-yet.png");

    // A wide level with a monster: a long search, stopped by a change.
    currentSlot().level = madeLevelFromRows(levelRows({{10, "....H....-----....$"}, {11, "....H..............#"},
                                                   {13, "..$.H.......XXX"}, {14, ".####......X$X"},
                                                   {16, "..@.....m.$..........D"}}));
    clickStrip(StripProve);
    EXPECT_TRUE(proofRunning());
    if (std::getenv("BURROWBOP_SHOTS")) headlessSavePng("/tmp/prove-busy.png");
    choosePiece(pieceIndex(58));
    clickCell(kRow16 + 20);
    mainLoopPass();
    EXPECT_FALSE(proofRunning());
    EXPECT_FALSE(slotHasBadge(currentSlot()));

    // The pad: Down from the right of the last row reaches Prove it; A
    // starts the proof, A again stops it.
    workshop.cursor = kRow17 + 23;
    pad(PadDown);
    EXPECT_EQ(workshop.cursor, kGridCells + StripProve);
    pad(PadA);
    EXPECT_TRUE(proofRunning());
    pad(PadA);
    EXPECT_FALSE(proofRunning());
}

// A pasted code's solution is replayed on a copy of the game first: one
// that wins gives the proof badge, one that does not is kept untrusted.
TEST_F(WorkshopScreen, PastedSolutionIsReplayedBeforeItsBadge) {
    open();
    LevelProof proof(smallLevel(), 0, ProofOptions());
    ASSERT_EQ(proof.run(), ProofFound);
    struct Case {
        std::vector<InputMask> solution;
        int kind;
    };
    std::vector<InputMask> cut(proof.solution().begin(), proof.solution().end() - 30);
    for (const Case& c : {Case{proof.solution(), SolutionProven}, Case{cut, SolutionFromCode}}) {
        setClipboardText(makeShareCode(smallLevel(), c.solution));
        headlessSetKey(KeyLControl, true);
        key(KeyA + 21);  // Ctrl+V
        headlessSetKey(KeyLControl, false);
        EXPECT_EQ(currentSlot().solutionKind, c.kind);
        EXPECT_EQ(slotProven(currentSlot()), c.kind == SolutionProven);
    }
}

// Copy and paste through the clipboard: a good code replaces the slot's
// level (undoable) and keeps its solution as not yet proven; a bad one
// changes nothing. On the title, Ctrl+V plays a good code.
TEST_F(WorkshopScreen, CopyAndPasteCodes) {
    open();
    currentSlot().level = smallLevel();
    headlessSetKey(KeyLControl, true);
    key(KeyA + 2);  // Ctrl+C
    headlessSetKey(KeyLControl, false);
    std::string code;
    ASSERT_TRUE(clipboardText(code));
    MadeLevel back;
    std::vector<InputMask> solution;
    std::string error;
    ASSERT_TRUE(readShareCode(code, back, solution, error)) << error;

    chooseSlot(4);
    MadeLevel other = madeLevelFromRows(levelRows({{16, "@$D"}}));
    setClipboardText(makeShareCode(other, std::vector<InputMask>(20, InputRight)));
    headlessSetKey(KeyLControl, true);
    key(KeyA + 21);  // Ctrl+V
    EXPECT_EQ(std::memcmp(saved(4).cells, other.cells, sizeof other.cells), 0);
    EXPECT_EQ(currentSlot().solutionKind, SolutionFromCode);

    setClipboardText(code.substr(0, code.size() - 3));
    testing::internal::CaptureStderr();
    key(KeyA + 21);
    std::string err = testing::internal::GetCapturedStderr();
    headlessSetKey(KeyLControl, false);
    EXPECT_NE(err.find("refused"), std::string::npos);
    EXPECT_EQ(std::memcmp(saved(4).cells, other.cells, sizeof other.cells), 0);
    EXPECT_GT(workshop.refusalMs, 0);

    key(KeyEscape);
    ASSERT_EQ(session.screenState, Title);
    setClipboardText(code);
    headlessSetKey(KeyLControl, true);
    key(KeyA + 21);
    headlessSetKey(KeyLControl, false);
    EXPECT_EQ(session.screenState, LevelIntro);
    EXPECT_EQ(session.currentLevel, 0);
    key(KeyEscape);
    EXPECT_EQ(session.screenState, Title);
}

// The page's clipboard answers late: a paste asked by Ctrl+V or the paste
// button shows no refusal while the browser is asked, and the answer, when
// it comes, is pasted once -- after the keys that asked are up (a late
// answer while they are held must not be lost in the held bit) -- or
// refused with the picture when it is no code.
TEST_F(WorkshopScreen, AClipboardThatAnswersLate) {
    open();
    MadeLevel other = madeLevelFromRows(levelRows({{16, "@$D"}}));
    std::string good = makeShareCode(other, {});
    struct Case {
        const char* what;
        bool byKeys;        // Ctrl+V, else the paste button
        bool answerWhileHeld;
        bool goodAnswer;
    };
    const Case cases[] = {
        {"Ctrl+V, the answer after the keys", true, false, true},
        {"Ctrl+V, the answer while they are held", true, true, true},
        {"the paste button", false, false, true},
        {"Ctrl+V, an answer that is no code", true, true, false},
        {"the paste button, an answer that is no code", false, false, false},
    };
    int slot = 0;
    for (const Case& c : cases) {
        chooseSlot(++slot);
        workshop.refusalMs = 0;
        headlessSetClipboardLate(true);
        testing::internal::CaptureStderr();
        if (c.byKeys) {
            headlessSetKey(KeyLControl, true);
            headlessSetKey(KeyA + 21, true);
            for (int i = 0; i < 3; i++) mainLoopPass();
        } else {
            clickStrip(StripPaste);
        }
        EXPECT_EQ(workshop.refusalMs, 0) << c.what << ": a refusal while the browser is asked";
        if (c.answerWhileHeld) {
            headlessClipboardAnswers(c.goodAnswer ? good : "no code at all");
            for (int i = 0; i < 3; i++) mainLoopPass();
        }
        headlessSetKey(KeyA + 21, false);
        headlessSetKey(KeyLControl, false);
        mainLoopPass();
        if (!c.answerWhileHeld) headlessClipboardAnswers(c.goodAnswer ? good : "no code at all");
        for (int i = 0; i < 4; i++) mainLoopPass();
        std::string err = testing::internal::GetCapturedStderr();
        bool pasted = std::memcmp(currentSlot().level.cells, other.cells, sizeof other.cells) == 0;
        EXPECT_EQ(pasted, c.goodAnswer) << c.what;
        EXPECT_EQ(workshop.refusalMs > 0, !c.goodAnswer) << c.what;
        EXPECT_EQ(err.find("refused") != std::string::npos, !c.goodAnswer) << c.what << ": " << err;
        if (c.goodAnswer) {  // one change: one undo gives the empty slot back
            undoChange();
            EXPECT_EQ(currentSlot().level.cells[16 * kGridColumns], CodeEmpty) << c.what;
        }
    }
}

// ---- the command line and --play on the real program ----------------------------------

TEST(PlayOption, CommandLine) {
    std::string code = makeShareCode(smallLevel(), {InputRight, InputRight});
    struct Case {
        std::vector<std::string> args;
        int result;
        bool workshop, play;
    };
    const Case cases[] = {
        {{"--workshop"}, -1, true, false},
        {{"--play", code}, -1, false, true},
        {{"--play"}, 2, false, false},
        {{"--play", "!!"}, 2, false, false},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseArgs(c.args);
        int result = parsed.result;
        const LaunchOptions& options = parsed.options;
        const std::string& err = parsed.err;
        EXPECT_EQ(result, c.result) << c.args.back();
        EXPECT_EQ(options.workshop, c.workshop);
        EXPECT_EQ(options.playMade, c.play);
        if (c.play) {
            EXPECT_EQ(options.madeSolution.size(), 2u);
        }
        EXPECT_EQ(err.empty(), c.result != 2) << err;
    }
}

TEST(PlayOption, BadCodesExitTwoWithOneLine) {
    PrivateHome home;
    std::string data = home.folder() + "/data";
    std::string good = makeShareCode(smallLevel(), {});
    std::string file = home.folder() + "/level.code";
    std::ofstream(file) << "AAAA\n";
    std::string fifo = home.folder() + "/fifo.code";  // a plain open would wait on it for good
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::vector<std::string> bad = {"A", good.substr(0, good.size() - 4), std::string(2100, 'A'),
                                          file, home.folder() + "/missing.code", withVersion(good, 9), fifo};
    for (const std::string& arg : bad) {
        GameStart how({"--play", arg}, {"XDG_DATA_HOME=" + data, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        how.home = &home;
        GameProcess game(how);
        ASSERT_TRUE(game.running()) << game.why();
        ExitStatus status = game.waitForExit(20);
        EXPECT_TRUE(status.exitedWith(2)) << arg.substr(0, 40) << ": " << status.text();
        std::string text = game.errorText();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text.find("burrowbop: --play: "), 0u) << text;
    }
    EXPECT_FALSE(fs::exists(home.stateFile()));
    EXPECT_FALSE(fs::exists(data));
}

// A good code and a level file both start the level; the remembered level
// stays where it was.
TEST(PlayOption, GoodCodeAndFilePlayTheLevel) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "no Xvfb";
    VirtualScreen screen;
    ASSERT_TRUE(screen.start());
    PrivateHome home;
    fs::create_directories(home.stateHome() + "/burrowbop");
    std::ofstream(home.stateFile()) << "level 7\n";
    std::string levelFile = home.folder() + "/made.level";
    std::ofstream(levelFile, std::ios::binary) << levelFileBytes(smallLevel());
    // A code whose solution does not win still plays (the level itself is
    // fine), as not proven yet, with one line on standard error.
    std::string unproven = makeShareCode(smallLevel(), std::vector<InputMask>(200, InputLeft));
    for (const std::string& arg : {makeShareCode(smallLevel(), {}), levelFile, unproven}) {
        std::vector<std::string> env = screen.gameEnv();
        env.push_back("XDG_DATA_HOME=" + home.folder() + "/data");
        GameStart how({"--window", "--play", arg}, env);
        how.home = &home;
        GameProcess game(how);
        ASSERT_TRUE(game.running()) << game.why();
        unsigned long window = screen.waitForGameWindow(20);
        EXPECT_NE(window, 0ul);
        EXPECT_TRUE(screen.waitForStatusBar(20)) << "the level was not drawn";
        if (window) screen.requestClose(window);
        ExitStatus status = game.waitForExit(20);
        EXPECT_TRUE(status.exitedWith(0)) << status.text() << ": " << game.errorText();
        bool said = game.errorText().find("solution does not win it") != std::string::npos;
        EXPECT_EQ(said, arg == unproven) << game.errorText();
    }
    EXPECT_EQ(readWholeFile(home.stateFile()).find("level 7"), 0u);
}

}  // namespace
