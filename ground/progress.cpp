// progress.cpp -- the state files and the profile list (see progress.h):
// their meaning, and which profile is chosen. The bytes are read and
// written by the platform (readUserFile, writeFileSafely, removeUserFile).
#include "ground/progress.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

// The cap handed to readUserFile for both the state file and the profile list; a file past it does
// not come back as UserFileRead, so it is never parsed.
static const size_t kMaxStateFileBytes = 4096;
// Starts every state file progressText writes; its leading '#' makes meaningfulLines skip it when
// the file is read back.
static const char* const kStateHeader = "# BURROWBOP remembers where the child got to. Delete to start afresh.\n";
static const char* const kListName = "profiles";
// Starts the list file profileListText writes, skipped on reading for the same reason.
static const char* const kListHeader =
    "# BURROWBOP's children, a face each: the profiles there are, the last used.\n";

// What is loaded: the list and the chosen profile's state.
static ProfileList profiles;
// The state of the profile numbered profiles.last; writeChosen writes it under that profile's
// name, so whenever last changes, loadChosen must run to keep the two matched.
static Progress chosen;
// Set by loadRememberedState and passed to parseProgress, which refuses a level line above it.
static int highest = 0;         // levels above this are damage
// Set after the first failed write; writeStateFolderFile then writes nothing more until
// loadRememberedState clears it, so the complaint appears once.
static bool writeGaveUp = false;

static void complain(const std::string& what) { std::fprintf(stderr, "burrowbop: %s\n", what.c_str()); }

// ---- Text --------------------------------------------------------------------------

// The lines of a text that are not blank or comments, with trailing spaces,
// tabs and a Windows line end taken off; each split at its first space.
// False when a line has no space.
static bool meaningfulLines(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still taken; start then passes the end and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Trailing spaces and tabs, and a Windows line end, are an editor's, not damage.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Trimming comes first, so a line of only spaces counts as blank.
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        // One line without a space damages the whole text, e.g. a bare "level".
        if (space == std::string::npos) return false;
        // The value is everything after the first space, so "level  12" gives " 12", which
        // parseNumber refuses.
        out.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return true;
}

// A whole number low..high written plainly (digits only, no sign or spaces).
static bool parseNumber(const std::string& word, int low, int high, int& number) {
    // At most four digits keeps value below 10000, so the sum cannot overflow; "0012" reads as 12,
    // while "00012" is refused.
    if (word.empty() || word.size() > 4) return false;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // number is written only on success, so a refused word leaves the caller's value unchanged.
    if (value < low || value > high) return false;
    number = value;
    return true;
}

// Fields are gathered in a local Progress, so out changes only when every line is understood; a
// repeated key simply overwrites, so "level 3" followed by "level 5" gives 5.
bool parseProgress(const std::string& text, int highestLevel, Progress& out, bool* speedLeftOut) {
    if (text.empty()) return false;  // the game never writes an empty file
    std::vector<std::pair<std::string, std::string>> lines;
    if (!meaningfulLines(text, lines)) return false;
    Progress p;
    bool leftOut = false;
    for (const auto& [key, value] : lines) {
        if (key == "level") {
            if (!parseNumber(value, 1, highestLevel, p.level)) return false;
        } else if (key == "mode") {
            if (value != "window" && value != "fullscreen") return false;
            p.windowMode = value == "window" ? 1 : 0;
        } else if (key == "music") {
            if (value != "off" && value != "on") return false;
            p.musicOff = value == "off";
        } else if (key == "speed") {
            // Only these exact spellings are accepted, so "075" is left out rather than damaging
            // the file; std::stoi cannot fail on them.
            if (value == "50" || value == "75" || value == "100")
                p.speed = std::stoi(value);
            else
                leftOut = true;
        } else {
            // Any other key damages the whole file.
            return false;
        }
    }
    out = p;
    // speedLeftOut is reported only when the parse succeeds.
    if (speedLeftOut) *speedLeftOut = leftOut;
    return true;
}

// Only fields that hold a value are written, matching Progress's defaults; for example level 12,
// windowMode 1 and speed 0 give the header, "level 12" and "mode window".
std::string progressText(const Progress& p) {
    std::string text = kStateHeader;
    if (p.level > 0) text += "level " + std::to_string(p.level) + "\n";
    if (p.windowMode >= 0) text += p.windowMode ? "mode window\n" : "mode fullscreen\n";
    if (p.musicOff) text += "music off\n";
    if (p.speed > 0) text += "speed " + std::to_string(p.speed) + "\n";
    return text;
}

// A linear search; -1 when the number is absent.
static int indexOf(const ProfileList& list, int number) {
    for (int i = 0; i < list.count; i++)
        if (list.numbers[i] == number) return i;
    return -1;
}

// A second "profiles" line or a second "last" line falls to the final else and damages the list,
// because a parsed last is never 0.
bool parseProfileList(const std::string& text, ProfileList& out) {
    std::vector<std::pair<std::string, std::string>> lines;
    if (!meaningfulLines(text, lines)) return false;
    ProfileList list;
    list.count = 0;
    list.last = 0;
    bool sawProfiles = false;
    for (const auto& [key, value] : lines) {
        if (key == "profiles" && !sawProfiles) {
            sawProfiles = true;
            size_t start = 0;
            // Using <= means an empty value, a doubled space or a trailing space yields an empty
            // word, which parseNumber refuses, so "profiles 1 2 " is damaged.
            while (start <= value.size()) {
                size_t end = value.find(' ', start);
                if (end == std::string::npos) end = value.size();
                int number = 0;
                if (!parseNumber(value.substr(start, end - start), 1, kMaxProfiles, number)) return false;
                // A number given twice damages the list.
                if (indexOf(list, number) >= 0 || list.count == kMaxProfiles) return false;
                // Kept ascending, whatever order a hand wrote them in.
                int at = list.count++;
                // Insertion keeps the numbers ascending: "5 1 2" becomes [5], then [1,5], then
                // [1,2,5].
                while (at > 0 && list.numbers[at - 1] > number) {
                    list.numbers[at] = list.numbers[at - 1];
                    at--;
                }
                list.numbers[at] = number;
                start = end + 1;
            }
        } else if (key == "last" && list.last == 0) {
            if (!parseNumber(value, 1, kMaxProfiles, list.last)) return false;
        } else {
            return false;
        }
    }
    // Catches a missing profiles line (count 0), a missing last line (0) and a last that names no
    // listed profile.
    if (list.count == 0 || indexOf(list, list.last) < 0) return false;
    out = list;
    return true;
}

// For numbers 1 2 5 with last 2, this gives the header, "profiles 1 2 5" and "last 2".
std::string profileListText(const ProfileList& list) {
    std::string text = std::string(kListHeader) + "profiles";
    for (int i = 0; i < list.count; i++) text += " " + std::to_string(list.numbers[i]);
    return text + "\nlast " + std::to_string(list.last) + "\n";
}

// ---- Files -------------------------------------------------------------------------

std::string profileStateName(int number) { return number == 1 ? "state" : "state-" + std::to_string(number); }
// Profile 1 keeps the unsuffixed names, so a single player's files stay exactly where they were.
std::string profileLevelsName(int number) { return number == 1 ? "levels" : "levels-" + std::to_string(number); }

// Writes one file of the state folder; a folder that cannot be written costs
// one line, once, and the game plays on with what it has in memory.
static void writeStateFolderFile(const std::string& name, const std::string& text) {
    std::string folder = userStateFolder();
    // With no state folder nothing is written at all.
    if (folder.empty() || writeGaveUp) return;
    std::string error;
    // The folder is made first because it may not exist yet; if that fails, writeFileSafely is not
    // tried and error holds makeUserFolder's reason.
    if (makeUserFolder(folder, error) && writeFileSafely(folder + "/" + name, text, error)) return;
    complain("cannot keep the level reached (" + error + "); playing on without it");
    writeGaveUp = true;
}

// Writes under profiles.last's name, which is why chosen must always be that profile's state.
static void writeChosen() { writeStateFolderFile(profileStateName(profiles.last), progressText(chosen)); }

// Reads a file of the state folder: true with its text, false when it is
// missing (silently) or cannot be used (one line).
static bool readStateFolderFile(const std::string& name, std::string& text) {
    std::string folder = userStateFolder();
    if (folder.empty()) return false;
    std::string path = folder + "/" + name, error;
    UserFileResult got = readUserFile(path, text, kMaxStateFileBytes, error);
    // Only a refusal is reported; a missing file is a first start and stays silent.
    if (got == UserFileRefused) complain("cannot read " + path + " (" + error + "); starting afresh");
    return got == UserFileRead;
}

static void loadChosen() {
    // Reset first, so a missing or damaged file leaves the profile empty; parseProgress does not
    // touch chosen when it fails.
    chosen = Progress();
    std::string text, name = profileStateName(profiles.last), path = userStateFolder() + "/" + name;
    bool speedLeftOut = false;
    if (!readStateFolderFile(name, text)) {
        // missing (a first start) or said so already
    } else if (!parseProgress(text, highest, chosen, &speedLeftOut)) {
        complain(path + " is damaged; starting afresh");
    } else if (speedLeftOut) {
        complain(path + ": the speed is not 50, 75 or 100; it is left out");
    }
    // The workshop switches to this profile's levels folder whatever the state file held.
    chooseMadeLevelsFolder(profileLevelsName(profiles.last));
}

void loadRememberedState(int highestLevel) {
    highest = highestLevel;
    // The default list is profile 1 alone and chosen, which is what a missing list file means.
    profiles = ProfileList();
    // A fresh load tries writing again even if an earlier write had given up.
    writeGaveUp = false;
    std::string text;
    if (readStateFolderFile(kListName, text) && !parseProfileList(text, profiles)) {
        complain(userStateFolder() + "/" + kListName + " is damaged; showing the first child only");
        profiles = ProfileList();
    }
    loadChosen();
}

int rememberedLevel() { return chosen.level; }
int rememberedWindowMode() { return chosen.windowMode; }
bool rememberedMusicOff() { return chosen.musicOff; }
int rememberedSpeed() { return chosen.speed; }

void rememberLevelReached(int level) {
    // Only a higher level is written; with 12 remembered, reaching 9 changes nothing.
    if (level <= chosen.level) return;
    chosen.level = level;
    writeChosen();
}

void rememberWindowMode(bool windowed) {
    int mode = windowed ? 1 : 0;
    // windowMode starts at -1, so the first call always records and writes.
    if (mode == chosen.windowMode) return;
    chosen.windowMode = mode;
    writeChosen();
}

void rememberMusicOff(bool off) {
    if (off == chosen.musicOff) return;
    chosen.musicOff = off;
    writeChosen();
}

void rememberSpeed(int percent) {
    if (percent != 50 && percent != 75 && percent != 100) return;
    if (percent == chosen.speed) return;
    chosen.speed = percent;
    writeChosen();
}

// ---- Profiles ----------------------------------------------------------------------

int profileCount() { return profiles.count; }
// Out of range gives 0, which is never a profile number.
int profileNumber(int index) { return index >= 0 && index < profiles.count ? profiles.numbers[index] : 0; }
int chosenProfile() { return profiles.last; }

bool chooseProfile(int number) {
    if (indexOf(profiles, number) < 0) return false;
    // Choosing the current profile again neither writes nor reloads.
    if (number == profiles.last) return true;
    profiles.last = number;
    // The list is written before loadChosen reads the newly chosen profile's state.
    writeStateFolderFile(kListName, profileListText(profiles));
    loadChosen();
    return true;
}

int makeProfile() {
    if (profiles.count == kMaxProfiles) return 0;
    int number = 1;
    while (indexOf(profiles, number) >= 0) number++;
    int at = profiles.count++;
    while (at > 0 && profiles.numbers[at - 1] > number) {
        profiles.numbers[at] = profiles.numbers[at - 1];
        at--;
    }
    profiles.numbers[at] = number;
    profiles.last = number;
    writeStateFolderFile(kListName, profileListText(profiles));
    loadChosen();
    return number;
}

// The workshop's own files: slotNN.level and slotNN.solution, and a
// temporary file of a write that did not finish.
static bool isSlotFile(const std::string& name) {
    std::string base = name;
    // A ".tmp" suffix is stripped first, so "slot07.level.tmp" matches just as "slot07.level"
    // does.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".tmp") == 0) base.resize(base.size() - 4);
    auto digits = [&](size_t at) { return base.size() > at + 1 && isdigit((unsigned char)base[at]) &&
                                          isdigit((unsigned char)base[at + 1]); };
    // digits(4) requires the name to run past index 5, so substr(6) stays in range; "slot7.level"
    // is rejected.
    if (base.compare(0, 4, "slot") != 0 || !digits(4)) return false;
    std::string rest = base.substr(6);
    return rest == ".level" || rest == ".solution";
}

bool removeProfile(int number) {
    int index = indexOf(profiles, number);
    // An unknown profile and the only profile are both refused, and nothing is removed.
    if (index < 0 || profiles.count == 1) return false;
    std::string error;
    std::string stateFolder = userStateFolder(), dataFolder = userDataFolder();
    // A failed removal is only reported; the profile still leaves the list.
    if (!stateFolder.empty() && !removeUserFile(stateFolder + "/" + profileStateName(number), error))
        complain("cannot remove " + error);
    if (!dataFolder.empty()) {
        std::string levels = dataFolder + "/" + profileLevelsName(number);
        for (const std::string& name : folderNames(levels))
            if (isSlotFile(name) && !removeUserFile(levels + "/" + name, error)) complain("cannot remove " + error);
        // Only an emptied folder goes, so any other files keep it in place.
        removeUserFolderIfEmpty(levels);
    }
    // Shifting left keeps the numbers ascending.
    for (int i = index; i + 1 < profiles.count; i++) profiles.numbers[i] = profiles.numbers[i + 1];
    profiles.count--;
    bool wasChosen = profiles.last == number;
    // numbers[0] is the lowest profile left.
    if (wasChosen) profiles.last = profiles.numbers[0];
    writeStateFolderFile(kListName, profileListText(profiles));
    if (wasChosen) loadChosen();
    return true;
}
