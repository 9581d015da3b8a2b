// share_code.cpp -- a level a person hands the game: the one refusal of a
// code (a paste, the page's address), the clipboard's code through the one
// intake, and --play's argument (a level file, a file holding a code, or a
// code).
#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/workshop.h"

// ---- share codes ----------------------------------------------------------------------
void refuseShareCode(const std::string& what, const std::string& error, bool withCue) {
    complain(what + " refused: " + error);
    workshop.refusalMs = kCodeRefusalMs;
    if (withCue) playCue(CueSpikes, session.sfxVolume);
}

bool pastedShareCode(MadeLevel& level, std::vector<InputMask>& solution) {
    std::string text, error;
    if (!clipboardText(text) && clipboardAnswerComing()) return false;  // pasted when it comes
    if (takeShareCode(text, level, solution, error)) return true;
    refuseShareCode("pasted level code", error, true);
    return false;
}

bool readPlayArgument(const std::string& arg, MadeLevel& level, std::vector<InputMask>& solution,
                      std::string& error) {
    std::string text;
    bool isFile = arg.find('/') != std::string::npos || arg.find('.') != std::string::npos;
    if (isFile) {
        // The file named on the command line (a link to it is fine); a FIFO
        // or a device is refused, not waited on.
        std::string why;
        if (readUserFile(arg, text, 64 * 1024, why, true) != UserFileRead) {
            error = arg + ": cannot be read (" + (why.empty() ? "no such file" : why) + ")";
            return false;
        }
        if (text.size() == (size_t)kLevelFileBytes) {
            solution.clear();
            if (!parseLevelFile(text, level, error)) return false;
            LevelChecks checks = checkMadeLevel(level);
            if (!checks.playable()) error = "the level cannot be played: " + levelProblem(checks);
            return checks.playable();
        }
    } else {
        text = arg;
    }
    return takeShareCode(text, level, solution, error);
}

// ---- the clipboard's keys ------------------------------------------------------------------
InputMask sampleClipboardKeys() {
    InputMask m = 0;
    bool ctrl = isKeyDown(KeyLControl);
    if (ctrl && isKeyDown(KeyA + 21)) m |= InputPaste;     // V
    if (ctrl && isKeyDown(KeyA + 2)) m |= InputWorkCopy;   // C
    // The page's clipboard answered late: pasted as a press of Ctrl+V of
    // its own, once the keys that asked have been up for a frame (a press
    // is a mask bit that was not there the frame before).
    static bool pasteKeysBefore = false;
    bool pasteKeys = m & InputPaste;
    if (!pasteKeys && !pasteKeysBefore && clipboardAnswerArrived()) m |= InputPaste;
    pasteKeysBefore = pasteKeys;
    return m;
}
