// main.cpp -- BURROWBOP: read the command line, start up, run the main loop
// until the window is closed or the credits end.
#include "shell/shell.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    int done = parseCommandLine(argc, argv, options);
    if (done >= 0) return done;
    int failed = startUp(options);
    if (failed) return failed;
    return runMainLoop();
}
