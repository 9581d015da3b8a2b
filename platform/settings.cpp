// settings.cpp -- what the game remembers between runs: the highest level
// reached, the window mode, the music switch and the speed, in one small
// text file
//
//     # BURROWBOP remembers where the child got to. Delete to start afresh.
//     level 12
//     mode window
//     music off
//     speed 75
//
// at $XDG_STATE_HOME/burrowbop/state (~/.local/state/burrowbop/state when
// XDG_STATE_HOME is unset, empty or relative). Any line may be missing;
// lines starting with '#' and blank lines are skipped, and so are spaces
// at a line's end and Windows line ends. Anything else -- an
// unknown word, a level outside 1..highest, a file over 4 KiB, a folder in
// the file's place -- makes the whole file damaged: it is ignored with one
// line on standard error and replaced at the next change. A speed that is
// not 50, 75 or 100 is ignored alone (one line on standard error): the
// level reached is worth more than the speed.
//
// Written only when a value changes, through a temporary file in the same
// folder and a rename, so a crash never leaves half a file. When the folder
// cannot be written the game says so once and keeps the values in memory.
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
static int currentSpeed = 0;  // 0: none, else 50, 75 or 100 (percent)
static bool writeGaveUp = false;

void resetRememberedState() {
    currentLevel = 0;
    currentMode = -1;
    currentMusicOff = false;
    currentSpeed = 0;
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

// Reads the whole file if it is a regular file of sensible size. 1: read,
// 0: missing, -1: unusable (errorText says why).
static int readStateFile(const std::string& path, std::string& text, std::string& errorText) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return 0;  // a file in the folder's place: the write says so
        errorText = std::strerror(errno);
        return -1;
    }
    struct stat st;
    int result = 1;
    if (fstat(fd, &st) != 0) {
        errorText = std::strerror(errno);
        result = -1;
    } else if (!S_ISREG(st.st_mode)) {
        errorText = "not a plain file";
        result = -1;
    } else if ((size_t)st.st_size > kMaxStateFileBytes) {
        errorText = "too large";
        result = -1;
    } else {
        char buffer[kMaxStateFileBytes + 1];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            errorText = std::strerror(errno);
            result = -1;
        } else if ((size_t)n > kMaxStateFileBytes) {
            errorText = "too large";
            result = -1;
        } else {
            text.assign(buffer, (size_t)n);
        }
    }
    close(fd);
    return result;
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

static bool isSpeed(const std::string& word) { return word == "50" || word == "75" || word == "100"; }

// Parses the file's text; false when anything in it is not understood. A
// bad speed line only sets badSpeed.
static bool parseState(const std::string& text, int highest, int& level, int& mode, bool& musicOff, int& speed,
                       bool& badSpeed) {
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
        } else if (key == "speed") {
            if (isSpeed(value))
                speed = std::atoi(value.c_str());
            else
                badSpeed = true;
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
    int level = 0, mode = -1, speed = 0;
    bool musicOff = false, badSpeed = false;
    if (got < 0) {
        complain("cannot read " + path + " (" + errorText + "); starting afresh");
    } else if (!parseState(text, highestLevel, level, mode, musicOff, speed, badSpeed)) {
        complain(path + " is damaged; starting afresh");
    } else {
        if (badSpeed) complain(path + ": the speed is not 50, 75 or 100; it is left out");
        currentLevel = level;
        currentMode = mode;
        currentMusicOff = musicOff;
        currentSpeed = speed;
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

static bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += (size_t)n;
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
    if (currentSpeed > 0) text += "speed " + std::to_string(currentSpeed) + "\n";

    std::string temp = folder + "/state.XXXXXX";
    int fd = -1;
    bool ok = makeFolders(folder) && (fd = mkstemp(&temp[0])) >= 0;
    if (ok) {
        ok = writeAll(fd, text) && fsync(fd) == 0;
        int savedErrno = errno;
        ok = close(fd) == 0 && ok;
        if (!ok && savedErrno) errno = savedErrno;
        ok = ok && rename(temp.c_str(), (folder + "/state").c_str()) == 0;
        if (!ok) unlink(temp.c_str());
    }
    if (!ok) {
        complain("cannot keep the level reached in " + folder + " (" + std::strerror(errno) +
                 "); playing on without it");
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

int rememberedSpeed() { return currentSpeed; }

void rememberSpeed(int percent) {
    if (percent != 50 && percent != 75 && percent != 100) return;
    if (percent == currentSpeed) return;
    currentSpeed = percent;
    writeState();
}
