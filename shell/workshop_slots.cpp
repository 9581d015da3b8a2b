// workshop_slots.cpp -- the workshop's edit model: the 20 slots read once
// from the made-levels folder (slotNN.level, 900 bytes in the game's level
// format; slotNN.solution, a share code of the level with the child's
// winning input), placing and erasing with undo and redo, each change saved
// at once through the platform's safe write; copying the slot's share code
// and pasting one into it.
#include <cstdio>
#include <cstring>

#include "play/play.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"

WorkshopRecord workshop;

static const char kSolutionHeader[] = "burrowbop-solution 1";

bool sameLevel(const MadeLevel& a, const MadeLevel& b) {
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

static MadeLevel emptyLevel() {
    MadeLevel l;
    for (uint16_t& c : l.cells) c = CodeEmpty;
    return l;
}

WorkshopSlot& currentSlot() { return workshop.slots[workshop.slot]; }

bool slotHasBadge(const WorkshopSlot& s) {
    return s.solutionKind != SolutionNone && sameLevel(s.level, s.solvedLevel);
}

bool slotProven(const WorkshopSlot& s) { return slotHasBadge(s) && s.solutionKind != SolutionFromCode; }

static const char* kindName(int kind) {
    return kind == SolutionWonByYou ? "won-by-you" : kind == SolutionProven ? "proven" : "from-code";
}

static std::string slotPath(int slot, const char* ending) {
    char name[32];
    std::snprintf(name, sizeof name, "/slot%02d.%s", slot + 1, ending);
    return madeLevelsFolder() + name;
}

void complain(const std::string& line) { std::fprintf(stderr, "burrowbop: %s\n", line.c_str()); }

// A temporary file's ending: ".tmp" (as older versions named it), or the
// safe writer's fresh ".tmp-" and six letters or digits.
static bool isTemporaryEnding(const std::string& tail) {
    if (tail == ".tmp") return true;
    if (tail.size() != 11 || tail.compare(0, 5, ".tmp-") != 0) return false;
    for (size_t i = 5; i < tail.size(); i++)
        if (!((tail[i] >= 'a' && tail[i] <= 'z') || (tail[i] >= '0' && tail[i] <= '9'))) return false;
    return true;
}

// slotNN.level / slotNN.solution (NN 01..20) and their temporary files are
// the workshop's; anything else in the folder is named once and left alone.
static int slotOfName(const std::string& name, std::string& ending) {
    if (name.size() < 8 || name.compare(0, 4, "slot") != 0) return -1;
    if (name[4] < '0' || name[4] > '9' || name[5] < '0' || name[5] > '9' || name[6] != '.') return -1;
    int n = (name[4] - '0') * 10 + (name[5] - '0');
    ending = name.substr(7);
    if (n < 1 || n > kWorkshopSlots) return -1;
    for (const char* e : {"level", "solution"}) {
        size_t length = std::strlen(e);
        if (ending.compare(0, length, e) == 0 && (ending.size() == length || isTemporaryEnding(ending.substr(length))))
            return n - 1;
    }
    return -1;
}

static void readSolution(int slot) {
    WorkshopSlot& s = workshop.slots[slot];
    std::string path = slotPath(slot, "solution"), text, error;
    UserFileResult got = readUserFile(path, text, kKeptCodeMaxChars + 100, error);
    if (got == UserFileMissing) return;  // none: no badge
    if (got == UserFileRefused) {
        complain(path + ": " + error + " (no badge, file left as it is)");
        return;
    }
    size_t line = text.find('\n');
    size_t second = line == std::string::npos ? line : text.find('\n', line + 1);
    if (text.compare(0, line, kSolutionHeader) != 0 || second == std::string::npos) {
        complain(path + ": not a solution of ours (left as it is)");
        return;
    }
    std::string kind = text.substr(line + 1, second - line - 1);
    std::string code = text.substr(second + 1);
    while (!code.empty() && (code.back() == '\n' || code.back() == '\r')) code.pop_back();
    MadeLevel solved;
    std::vector<InputMask> masks;
    int kinds[] = {SolutionWonByYou, SolutionFromCode, SolutionProven}, found = SolutionNone;
    for (int k : kinds)
        if (kind == kindName(k)) found = k;
    // The slot's own file: a win or a proof of any length (an hour at most).
    if (found == SolutionNone || !readShareCode(code, solved, masks, error, kKeptCodeMaxChars)) {
        complain(path + ": not a solution of ours (left as it is)" + (error.empty() ? "" : ": " + error));
        return;
    }
    s.solutionKind = found;
    s.solvedLevel = solved;
    s.solution.swap(masks);
}

void forgetWorkshopSlots() {
    cancelProof();
    workshop = WorkshopRecord();
}

void readSlotsOnce() {
    if (workshop.slotsRead) return;
    workshop.slotsRead = true;
    for (WorkshopSlot& s : workshop.slots) s.level = emptyLevel();
    std::string folder = madeLevelsFolder();
    if (folder.empty()) return;
    for (const std::string& name : folderNames(folder)) {
        std::string ending;
        int slot = slotOfName(name, ending);
        if (slot < 0) {
            complain(folder + "/" + name + ": not a file of the workshop (left as it is)");
            continue;
        }
        if (ending != "level") continue;  // solutions below; a temporary file is a write a crash cut short
        WorkshopSlot& s = workshop.slots[slot];
        std::string path = folder + "/" + name, bytes, error;
        // Opened without waiting: a FIFO or a device there is refused, not read.
        UserFileResult got = readUserFile(path, bytes, 4096, error);
        if (got == UserFileMissing) continue;  // gone since the folder was read
        if (got == UserFileRefused || !parseLevelFile(bytes, s.level, error)) {
            complain(path + ": " + error + " (slot shown empty, file left as it is)");
            s.level = emptyLevel();
            s.damaged = true;
            continue;
        }
        s.used = true;
        readSolution(slot);
    }
    // Start on the first slot that can be written.
    for (int i = 0; i < kWorkshopSlots; i++)
        if (!workshop.slots[i].damaged) {
            workshop.slot = i;
            break;
        }
}

// A folder that cannot be written (read-only, full, not a folder) costs one
// line; the work goes on in memory, and the "not kept" picture shows until
// a save succeeds again.
static void noteSave(bool saved, const std::string& error) {
    workshop.notKept = !saved;
    static bool said = false;
    if (saved || said) return;
    said = true;
    complain("cannot save the workshop's levels (they are kept until the game ends): " + error);
}

static void saveSlot(int slot) {
    WorkshopSlot& s = workshop.slots[slot];
    std::string folder = madeLevelsFolder(), error;
    if (folder.empty() || s.damaged) return;
    noteSave(writeFileSafely(slotPath(slot, "level"), levelFileBytes(s.level), error), error);
    s.used = true;
}

void saveSolution(int slot) {
    WorkshopSlot& s = workshop.slots[slot];
    std::string folder = madeLevelsFolder(), error;
    if (folder.empty() || s.damaged || s.solutionKind == SolutionNone) return;
    std::string code = makeShareCode(s.solvedLevel, s.solution);
    if (code.empty()) return;
    std::string text = std::string(kSolutionHeader) + "\n" +
                       kindName(s.solutionKind) + "\n" + code + "\n";
    noteSave(writeFileSafely(slotPath(slot, "solution"), text, error), error);
}

// ---- edits ----------------------------------------------------------------------------
static MadeLevel changeStart;  // the level before the change under way
static bool changeOpen = false;

void beginChange() {
    changeStart = currentSlot().level;
    changeOpen = true;
}

void endChange() {
    if (!changeOpen) return;
    changeOpen = false;
    if (sameLevel(changeStart, currentSlot().level)) return;
    workshop.undo.push_back(changeStart);
    if (workshop.undo.size() > kUndoSteps) workshop.undo.erase(workshop.undo.begin());
    workshop.redo.clear();
    saveSlot(workshop.slot);
}

static int countCode(const MadeLevel& l, int a, int b = -1) {
    int n = 0;
    for (uint16_t c : l.cells) n += (c == a || c == b);
    return n;
}

static bool isTimedBonus(int code) {
    const SpawnRule* r = spawnRuleOf(code);
    return r && r->scheduled;
}

bool placeAt(int cell, int piece) {
    if (cell < 0 || cell >= kGridCells || piece < 0 || piece >= kLevelPieceCount) return false;
    MadeLevel& l = currentSlot().level;
    int code = kLevelPieces[piece];
    if (l.cells[cell] == code) return true;
    // One hero and one door: placing one moves it.
    if (code == CodeHeroStart || code == CodeExitDoor)
        for (uint16_t& c : l.cells)
            if (c == code) c = CodeEmpty;
    bool monster = code == CodeSlowMonster || code == CodeFastMonster;
    bool replacesSame = l.cells[cell] == CodeSlowMonster || l.cells[cell] == CodeFastMonster;
    if (code == CodeGoldBag && countCode(l, CodeGoldBag) >= kMadeMaxGoldBags) return false;
    if (monster && !replacesSame && countCode(l, CodeSlowMonster, CodeFastMonster) >= kMadeMaxMonsters) return false;
    if (isTimedBonus(code) && !isTimedBonus(l.cells[cell])) {
        int n = 0;
        for (uint16_t c : l.cells) n += isTimedBonus(c);
        if (n >= kMadeMaxTimedBonuses) return false;
    }
    l.cells[cell] = (uint16_t)code;
    return true;
}

bool eraseAt(int cell) {
    if (cell < 0 || cell >= kGridCells) return false;
    currentSlot().level.cells[cell] = CodeEmpty;
    return true;
}

void undoChange() {
    if (workshop.undo.empty()) return;
    workshop.redo.push_back(currentSlot().level);
    currentSlot().level = workshop.undo.back();
    workshop.undo.pop_back();
    saveSlot(workshop.slot);
}

void redoChange() {
    if (workshop.redo.empty()) return;
    workshop.undo.push_back(currentSlot().level);
    currentSlot().level = workshop.redo.back();
    workshop.redo.pop_back();
    saveSlot(workshop.slot);
}

void chooseSlot(int slot) {
    if (slot < 0 || slot >= kWorkshopSlots || workshop.slots[slot].damaged) return;
    if (slot == workshop.slot) return;
    workshop.slot = slot;
    workshop.undo.clear();
    workshop.redo.clear();
}

// A level of the fifty, from the game folder, as one undoable change.
void startFromLevel(int level) {
    std::string name = "quib\\" + levelFileName(level), bytes, error;
    std::string path = makeGamePath(name.c_str());
    MadeLevel read;
    if (!readSmallFile(path.c_str(), bytes, 4096) || !parseLevelFile(bytes, read, error)) {
        complain(path + ": " + (error.empty() ? "cannot be read" : error));
        return;
    }
    beginChange();
    currentSlot().level = read;
    endChange();
}

// ---- share codes ----------------------------------------------------------------------
// A win too long for a code a person may paste (over 2,000 characters) is
// shared as the level alone: its way stays with the slot.
void copyShareCode() {
    const WorkshopSlot& s = currentSlot();
    std::vector<InputMask> none;
    bool withWay = false;
    std::string code = shareableCode(s.level, slotHasBadge(s) ? s.solution : none, &withWay);
    if (code.empty()) return;
    // The page shares its own address, which opens the level.
    std::string address = levelAddress(code);
    if (setClipboardText(address.empty() ? code : address)) workshop.copiedMs = 2000;  // a tick on Copy
    bool wayLeftOut = slotHasBadge(s) && !withWay;
    std::printf("burrowbop: the level's %s%s (also on the clipboard): %s\n", address.empty() ? "code" : "address",
                wayLeftOut ? ", without its way (too long to share)" : "",
                address.empty() ? code.c_str() : address.c_str());
    std::fflush(stdout);
}

void pasteShareCode() {
    MadeLevel level;
    std::vector<InputMask> solution;
    if (!pastedShareCode(level, solution)) return;
    beginChange();
    currentSlot().level = level;
    endChange();
    if (!solution.empty()) {
        WorkshopSlot& s = currentSlot();
        // Trusted only once it wins, replayed on a copy of the game.
        s.solutionKind = solutionWins(level, 0, solution) ? SolutionProven : SolutionFromCode;
        s.solvedLevel = level;
        s.solution.swap(solution);
        saveSolution(workshop.slot);
    }
}
