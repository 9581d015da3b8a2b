// settings.cpp -- what the game remembers between runs: the highest level
// reached, the window mode and the music switch, in one small text file
//
//     # BURROWBOP remembers where the child got to. Delete to start afresh.
//     level 12
//     mode window
//     music off
//
// at $XDG_STATE_HOME/burrowbop/state (~/.local/state/burrowbop/state when
// XDG_STATE_HOME is unset, empty or relative). Any line may be missing;
// lines starting with '#' and blank lines are skipped, and so are spaces
// at a line's end and Windows line ends. Anything else -- an
// unknown word, a level outside 1..highest, a file over 4 KiB, a folder in
// the file's place -- makes the whole file damaged: it is ignored with one
// line on standard error and replaced at the next change.
//
// Written only when a value changes, through the platform's safe writer (a
// fresh temporary file in the same folder and a rename), so a crash never
// leaves half a file. When the folder cannot be written the game says so
// once and keeps the values in memory.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform_internal.h"

static const size_t kMaxStateFileBytes = 4096;

static int currentLevel = 0;  // 0: none
static int currentMode = -1;  // -1: none, 0: full screen, 1: window
static bool currentMusicOff = false;
static bool writeGaveUp = false;

void resetRememberedState() {
    currentLevel = 0;
    currentMode = -1;
    currentMusicOff = false;
    writeGaveUp = false;
}

// The folder of the state file, or "" when there is no home to put it in.
static std::string stateFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/burrowbop";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/burrowbop";
    return "";
}

static void complain(const std::string& what) { std::fprintf(stderr, "burrowbop: %s\n", what.c_str()); }

// Reads the whole file if it is a regular file of sensible size (never
// waiting on a FIFO or following a link). 1: read, 0: missing, -1: unusable
// (errorText says why).
static int readStateFile(const std::string& path, std::string& text, std::string& errorText) {
    UserFileResult got = readUserFile(path, text, kMaxStateFileBytes, errorText);
    return got == UserFileRead ? 1 : got == UserFileMissing ? 0 : -1;
}

// A whole number 1..highest written plainly (digits only, no sign or spaces).
static bool parseLevel(const std::string& word, int highest, int& level) {
    if (word.empty() || word.size() > 4) return false;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > highest) return false;
    level = value;
    return true;
}

// Parses the file's text; false when anything in it is not understood.
static bool parseState(const std::string& text, int highest, int& level, int& mode, bool& musicOff) {
    if (text.empty()) return false;  // the game never writes an empty file
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Trailing spaces and tabs, and a Windows line end, are an editor's, not damage.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        if (space == std::string::npos) return false;
        std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "level") {
            if (!parseLevel(value, highest, level)) return false;
        } else if (key == "mode") {
            if (value == "window")
                mode = 1;
            else if (value == "fullscreen")
                mode = 0;
            else
                return false;
        } else if (key == "music") {
            if (value == "off")
                musicOff = true;
            else if (value == "on")
                musicOff = false;
            else
                return false;
        } else {
            return false;
        }
    }
    return true;
}

void loadRememberedState(int highestLevel) {
    resetRememberedState();
    if (!stateFileEnabled) return;
    std::string folder = stateFolder();
    if (folder.empty()) return;
    std::string path = folder + "/state", text, errorText;
    int got = readStateFile(path, text, errorText);
    if (got == 0) return;  // a first start
    int level = 0, mode = -1;
    bool musicOff = false;
    if (got < 0) {
        complain("cannot read " + path + " (" + errorText + "); starting afresh");
    } else if (!parseState(text, highestLevel, level, mode, musicOff)) {
        complain(path + " is damaged; starting afresh");
    } else {
        currentLevel = level;
        currentMode = mode;
        currentMusicOff = musicOff;
    }
}

int rememberedLevel() { return currentLevel; }
int rememberedWindowMode() { return currentMode; }

// mkdir -p, with the last folder private to the user.
static bool makeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (mkdir(part.c_str(), slash == std::string::npos ? 0700 : 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

static void writeState() {
    if (!stateFileEnabled || writeGaveUp) return;
    std::string folder = stateFolder();
    if (folder.empty()) return;
    std::string text = "# BURROWBOP remembers where the child got to. Delete to start afresh.\n";
    if (currentLevel > 0) text += "level " + std::to_string(currentLevel) + "\n";
    if (currentMode >= 0) text += currentMode ? "mode window\n" : "mode fullscreen\n";
    if (currentMusicOff) text += "music off\n";

    std::string error;
    if (!makeFolders(folder))
        error = std::strerror(errno);
    else if (!writeFileSafely(folder + "/state", text, error))
        error = error.substr(error.rfind(": ") + 2);  // the reason, after the path
    if (!error.empty()) {
        complain("cannot keep the level reached in " + folder + " (" + error + "); playing on without it");
        writeGaveUp = true;
    }
}

void rememberLevelReached(int level) {
    if (level <= currentLevel) return;
    currentLevel = level;
    writeState();
}

bool rememberedMusicOff() { return currentMusicOff; }

void rememberMusicOff(bool off) {
    if (off == currentMusicOff) return;
    currentMusicOff = off;
    writeState();
}

void rememberWindowMode(bool windowed) {
    int mode = windowed ? 1 : 0;
    if (mode == currentMode) return;
    currentMode = mode;
    writeState();
}
