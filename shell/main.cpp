// main.cpp -- BURROWBOP: read the command line, start up, run the main loop
// until the window is closed or the credits end.
#include "platform/platform.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    options.firstSpeed = kChildFirstSpeed;
    int done = parseCommandLine(argc, argv, options);
    if (done >= 0) return done;
    int code = startUp(options);
    if (code == 0) code = runMainLoop();
    // Before returning: the audio thread and the decoding worker must not
    // outlive main while exit runs the libraries' destructors.
    closePlatform();
    return code;
}
