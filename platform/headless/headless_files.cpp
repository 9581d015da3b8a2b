// headless_files.cpp -- the headless backend's data and made-levels folders
// (only the ones a test sets: a test never touches a player's files) and clipboard (a
// buffer in memory).
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform_internal.h"

// An empty string means no folder was set, so madeLevelsFolder and userDataFolder answer "".
static std::string levelsFolder, dataFolder;
static std::string clipboard;
static bool clipboardHasText = false;

void headlessSetLevelsFolder(const char* folder) { levelsFolder = folder ? folder : ""; }
void headlessSetDataFolder(const char* folder) { dataFolder = folder ? folder : ""; }
std::string userDataFolder() { return dataFolder; }
// A levels folder that was set wins; otherwise the chosen name goes under the data folder, or ""
// when neither is set.
std::string madeLevelsFolder() {
    if (!levelsFolder.empty()) return levelsFolder;
    return dataFolder.empty() ? "" : dataFolder + "/" + madeLevelsFolderName();
}
static bool clipboardLate = false, answerComing = false, answerArrived = false;

// Both answer flags are reset, so an answer from an earlier setting is never reported.
void headlessSetClipboardLate(bool late) {
    clipboardLate = late;
    answerComing = answerArrived = false;
}

// Stores the text and ends the lateness, so the next clipboardText returns it at once; the arrival
// is reported to a single clipboardAnswerArrived call.
void headlessClipboardAnswers(const std::string& text) {
    setClipboardText(text);
    clipboardLate = answerComing = false;
    answerArrived = true;
}

bool clipboardAnswerComing() { return answerComing; }
// Reading clears the flag, so each answer is reported once.
bool clipboardAnswerArrived() {
    bool arrived = answerArrived;
    answerArrived = false;
    return arrived;
}
std::string levelAddress(const std::string&) { return ""; }
bool addressedLevelCode(std::string& code) {
    code.clear();
    return false;
}

bool setClipboardText(const std::string& text) {
    clipboard = text;
    clipboardHasText = true;
    return true;
}

// While late, each read answers false with empty text and marks an answer as coming; with no text
// ever set, it answers false with "".
bool clipboardText(std::string& text) {
    if (clipboardLate) {
        text.clear();
        answerComing = true;
        return false;
    }
    text = clipboardHasText ? clipboard : "";
    return clipboardHasText;
}
