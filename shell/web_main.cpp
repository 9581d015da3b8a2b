// web_main.cpp -- the program of the browser build, in place of shell/main.cpp.
// The same start-up and main loop; the game folder is the one the page
// unpacked into the virtual file system. A page cannot close itself, so
// when the credits end the title comes back instead, waiting for the
// click or key that ended them to be released.
//
// The page's address plays the part of --play: #level=CODE opens that
// level at start-up (as --play CODE does on the desktop), and again
// whenever the address changes to another code. A code that cannot be read
// costs one line on the console and the refused-code picture; nothing else
// changes.
#include <cstdio>

#include "platform/platform.h"
#include "shell/shell.h"

static const char kAddressedCode[] = "the level code in the page's address";

// Called between frames: a new code in the address starts its level.
static void openAddressedLevel() {
    std::string code, error;
    if (!addressedLevelCode(code)) return;
    LaunchOptions options;
    if (!takeShareCode(code, options.madeLevel, options.madeSolution, error)) {
        refuseShareCode(kAddressedCode, error, false);
        return;
    }
    playCodeLevel(options.madeLevel, options.madeSolution);  // its solution replayed before the badge, as at start-up
}

// Asked by the page after its frames (web/page.js lays out its touch
// controls by it): 1 while a level is on the screen (its play controls
// wanted), 0 on the title, the credits and in the workshop, whose own
// buttons are in the picture.
extern "C" __attribute__((used)) int web_touch_screen() {
    switch (session.screenState) {
    case LevelIntro:
    case Playing:
    case Paused:
    case LevelWon:
    case GameComplete:
    case HeroDied: return 1;
    default: return 0;
    }
}

int main() {
    setGameFolderOverride("/game");
    LaunchOptions options;
    options.firstSpeed = kChildFirstSpeed;
    std::string code, error;
    bool addressed = addressedLevelCode(code);
    bool refused = addressed && !takeShareCode(code, options.madeLevel, options.madeSolution, error);
    options.playMade = addressed && !refused;
    int failed = startUp(options);
    if (failed) return failed;
    if (refused) refuseShareCode(kAddressedCode, error, false);
    for (;;) {
        while (mainLoopPass()) openAddressedLevel();
        enterTitle();
        session.selectLatch = true;
    }
}
