// web_main.cpp -- the program of the browser build, in place of shell/main.cpp.
// The same start-up and main loop; the game folder is the one the page
// unpacked into the virtual file system. A page cannot close itself, so
// when the credits end the title comes back instead, waiting for the
// click or key that ended them to be released.
#include <cstdio>

#include "platform/platform.h"
#include "shell/shell.h"

int main() {
    setGameFolderOverride("/game");
    int failed = startUp();
    if (failed) return failed;
    for (;;) {
        while (mainLoopPass()) {
        }
        enterTitle();
        session.selectLatch = true;
    }
}
