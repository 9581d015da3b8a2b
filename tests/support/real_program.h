// real_program.h -- running the built game as a person would: a process of
// its own with its own environment and folder, stopped by a signal or by
// the window's close request on a virtual X display (Xvfb).
//
// Safe to use from several threads at once: everything the child needs is
// prepared before fork, and each thread drives its own display.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// How a program is started. `env` entries are NAME=value (set) or NAME
// (removed); the rest of the test's environment is kept.
struct ProgramStart {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::string folder;     // working folder ("" = the test's)
    std::string errorPath;  // where standard error goes ("" = /dev/null)
};
pid_t startProgram(const ProgramStart& how);
// Copies a folder while no program is being started: a child forked during
// the copy would inherit the copy's open files, and a program copied for
// writing could then not be run (ETXTBSY) while that child lives.
void copyFolderForPrograms(const std::string& from, const std::string& to);

// Waits up to `seconds`: the exit code, 128 + signal when a signal ended
// it, or -1 when it is still running (it is left running).
int waitForExit(pid_t pid, double seconds);
// Waits up to `seconds` until the program catches `sig` (its handler is
// installed: sent earlier, the signal would end it before main). False if
// it never did or it ended.
bool waitForSignalCaught(pid_t pid, int sig, double seconds);
// SIGKILL and reap (for a program that did not end in time).
void killProgram(pid_t pid);
void sleepMs(int ms);
std::string readWholeFile(const std::string& path);

// A private X display (Xvfb -displayfd picks a free number), 800 x 600 so
// the game's full-screen picture is 1:1 with the screen.
struct VirtualScreen {
    std::string name;  // ":N"
    pid_t server = -1;
    void* display = nullptr;  // Display*
    int width = 800, height = 600;

    bool start();
    bool startOnce();
    ~VirtualScreen();
    std::string env() const { return "DISPLAY=" + name; }

    // The top-level window titled BURROWBOP (0 if none yet); waits up to
    // `seconds` for it.
    unsigned long waitForGameWindow(double seconds);
    // Pixels that are not black, sampled on every other row and column.
    int litPixels();
    // Waits up to `seconds` until more than `lit` sampled pixels are lit.
    bool waitForPicture(int lit, double seconds);
    // What the window manager's close button sends.
    void requestClose(unsigned long window);
    // Pointer and keys, through xdotool; a press is held for a few frames.
    void xdotool(const std::vector<std::string>& args);
    void click(int x, int y);
};

bool haveVirtualScreens();  // Xvfb and xdotool are installed
