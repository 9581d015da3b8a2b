// main.cpp -- BURROWBOP: start up, run the main loop until the window is
// closed or the credits end.
#include "platform/platform.h"
#include "shell/shell.h"

int main() {
    int code = startUp();
    if (code == 0) code = runMainLoop();
    // Before returning: the audio thread and the decoding worker must not
    // outlive main while exit runs the libraries' destructors.
    closePlatform();
    return code;
}
