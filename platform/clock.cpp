// clock.cpp -- steadySeconds, the one clock of work between frames (see
// platform.h): the same steady clock on the desktop and on the page.
#include <chrono>

#include "platform/platform.h"

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
