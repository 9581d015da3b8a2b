// main.cpp -- BURROWBOP: start up, run the main loop until the window is
// closed or the credits end.
#include "shell/shell.h"

int main() {
    int failed = startUp();
    if (failed) return failed;
    return runMainLoop();
}
