// real_program.h -- the one harness for running the built game as a person
// would: a process of its own, with a home of its own, on a virtual X
// display (Xvfb) or under SDL's dummy drivers, ended by a signal or by the
// window's close request. Every wait is for a condition (a window mapped, a
// picture changed, a line printed, a thread started, the process ended)
// with a generous upper bound, never a fixed sleep.
//
// The game remembers the level reached and the window mode in
// $XDG_STATE_HOME/burrowbop/state (else ~/.local/state/...): every launch
// gets HOME and XDG_STATE_HOME in a temporary folder made here, and the
// harness refuses to start the game with any other. The suite never touches
// a player's files.
//
// Safe to use from several threads at once: everything a child needs is
// prepared before fork, and each thread drives its own display.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The built game's program (GAME_DIR/burrowbop).
std::string builtGameProgram();

// ---- how a process ended ---------------------------------------------------------------------
struct ExitStatus {
    bool started = true; // false: the harness refused or could not start it
    bool ended = false;  // false: still running when the wait ran out
    int code = -1;       // the exit code, when it exited
    int signal = 0;      // the signal that ended it, else 0
    // "exit 0", "signal 11 (Segmentation fault)", "still running" or "not started".
    std::string text() const;
    bool exitedWith(int c) const { return ended && signal == 0 && code == c; }
};

// ---- a home of its own -----------------------------------------------------------------------
// A temporary folder with home/ and state/ in it, removed with everything in
// it when the object goes. Launches that must see each other's state (the
// remembered window mode) share one; otherwise each launch makes its own.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;
    std::string home() const { return root + "/home"; }
    std::string stateHome() const { return root + "/state"; }
    std::string stateFile() const { return stateHome() + "/burrowbop/state"; }
    std::string folder() const { return root; }  // holds home/, state/ and the launches' stderr files
    // HOME=... and XDG_STATE_HOME=... for a program's environment.
    std::vector<std::string> env() const;

private:
    std::string root;
};

// ---- starting a program ----------------------------------------------------------------------
// `env` entries are NAME=value (set) or NAME (removed); the rest of the
// test's environment is kept.
struct ProgramStart {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::string folder;     // working folder ("" = the test's)
    std::string errorPath;  // where standard error goes ("" = /dev/null)
};
// Starts any program; -1 (and `why`) when it could not. A program that is
// the game (by name, or through a link) is refused unless HOME and
// XDG_STATE_HOME point into a PrivateHome: start the game with GameProcess.
pid_t startProgram(const ProgramStart& how, std::string* why = nullptr);
// Starts a program without a shell (paths with spaces stay one argument)
// and waits up to `seconds` for it to end; one that runs on is killed.
ExitStatus runProgram(const std::vector<std::string>& argv, double seconds, const std::string& errorPath = "");
// True when `program` is an executable on PATH.
bool onPath(const std::string& program);

// Polls `done` (every 20 ms) until it holds or `seconds` pass; true if it held.
bool waitUntil(double seconds, const std::function<bool()>& done);

// Waits up to `seconds` (0: just looks). A process still running is left so.
ExitStatus waitForExit(pid_t pid, double seconds);
// SIGKILL and reap (a program that did not end in time).
void killProgram(pid_t pid);
// Waits up to `seconds` until the process catches `sig` (its handler is in
// place: sent earlier, the signal would end it before main).
bool waitForSignalCaught(pid_t pid, int sig, double seconds);
// Waits up to `seconds` until the process has a thread whose name starts
// with `prefix` (Linux names threads in /proc/PID/task/*/comm).
bool waitForThread(pid_t pid, const std::string& prefix, double seconds);
// Waits up to `seconds` until the file holds `text`.
bool waitForText(const std::string& path, const std::string& text, double seconds);
// Waits up to `seconds` until the file is at least `bytes` long.
bool waitForFileSize(const std::string& path, long bytes, double seconds);

// Copies a folder while no program is being started: a child forked during
// the copy would inherit the copy's open files, and a program copied for
// writing could then not be run (ETXTBSY) while that child lives.
void copyFolderForPrograms(const std::string& from, const std::string& to);
std::string readWholeFile(const std::string& path);
// A fresh folder /tmp/<prefix>XXXXXX; remove it with removeFolder (which
// first gives back write permission a test took away).
std::string makeScratchFolder(const std::string& prefix);
void removeFolder(const std::string& path);

// ---- the game as a process -------------------------------------------------------------------
struct GameStart {
    GameStart() = default;
    GameStart(std::vector<std::string> a, std::vector<std::string> e = {}, std::string p = "")
        : args(std::move(a)), env(std::move(e)), program(std::move(p)) {}
    std::vector<std::string> args;  // after the program's name
    std::vector<std::string> env;   // as ProgramStart's, on top of the private home
    std::string program;            // "" = builtGameProgram()
    std::string folder;             // working folder ("" = the test's)
    std::string errorPath;          // "" = a file in the private home (see errorText)
    PrivateHome* home = nullptr;    // nullptr = one of its own, removed with the process
};

// One run of the game. The destructor kills it if it still runs and
// removes its private home and standard error file.
class GameProcess {
public:
    GameProcess() = default;
    explicit GameProcess(const GameStart& how) { start(how); }
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool start(const GameStart& how);
    bool running() const { return pid > 0 && !status.ended; }
    const std::string& why() const { return failure; }  // why start failed
    pid_t id() const { return pid; }
    void signal(int sig);
    ExitStatus waitForExit(double seconds);
    void kill();  // SIGKILL and reap, if still running
    // Condition waits on this process (see the functions above).
    bool waitForSignalCaught(int sig, double seconds) { return ::waitForSignalCaught(pid, sig, seconds); }
    // The SDL platform opens the audio device once the first frame is on the
    // screen: with an audio driver (SDL's dummy one will do) its thread is
    // the sign that start-up is over and the title shows.
    bool waitForFirstFrame(double seconds) { return waitForThread(pid, "SDLAudio", seconds); }
    std::string errorText() const { return readWholeFile(errorPath); }
    const PrivateHome& home() const { return *homeInUse; }

private:
    pid_t pid = -1;
    ExitStatus status;
    std::unique_ptr<PrivateHome> ownHome;
    PrivateHome* homeInUse = nullptr;
    std::string errorPath, failure;
    bool ownErrorFile = false;
};

// ---- a virtual X display ---------------------------------------------------------------------
// Xvfb picks a free display number itself (-displayfd). Coordinates of the
// game's picture (800 x 600) are scaled to the screen, which shows it whole.
struct VirtualScreen {
    std::string name;  // ":N"
    pid_t server = -1;
    void* display = nullptr;  // Display*
    int width = 800, height = 600;  // set before start

    bool start();
    ~VirtualScreen();
    std::string env() const { return "DISPLAY=" + name; }
    // The environment for a game on this screen: its display, SDL's own
    // choice of video driver, the dummy audio driver.
    std::vector<std::string> gameEnv() const { return {env(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}; }

    // The top-level window titled BURROWBOP (0 if none within `seconds`).
    unsigned long waitForGameWindow(double seconds);
    // What the window manager's close button sends.
    void requestClose(unsigned long window);

    // The screen sampled on every other row and column.
    struct Shot {
        std::vector<uint32_t> pixels;
    };
    Shot shot();
    static int litPixels(const Shot& s);
    // Share (0..1) of the sampled pixels that differ.
    static double changedShare(const Shot& a, const Shot& b);
    // Waits until more than `lit` sampled pixels are lit (not black).
    bool waitForPicture(int lit, double seconds);
    // Waits until more than `share` of the screen differs from `from`.
    bool waitForChange(const Shot& from, double share, double seconds);
    // Waits until at most `share` of the screen differs from `like`.
    bool waitForLikeness(const Shot& like, double share, double seconds);
    // Pixels of exactly `rgb` in the game rectangle (x, y, w, h); the wait
    // returns the most seen at once, as soon as that reaches `atLeast`.
    int pixelsOfColour(int x, int y, int w, int h, unsigned long rgb);
    int waitForColour(int x, int y, int w, int h, unsigned long rgb, int atLeast, double seconds);
    // The level's status bar (its purple strip along the bottom) is on the
    // screen: the level has been built and drawn.
    bool waitForStatusBar(double seconds);

    // Pointer and keys, through xdotool, in game coordinates. The game reads
    // keys and buttons once a frame, so a press is held for a few frames, as
    // a person's would be.
    // Holds `key` down until the picture changes by more than `share` (the
    // game has seen it, however busy the machine), then lets go. False when
    // nothing changed within `seconds`.
    bool pressKeyUntilChange(const std::string& key, double share, double seconds);
    void xdotool(const std::vector<std::string>& args);
    void click(int x, int y);
    void pressKey(const std::string& key);
};

bool haveVirtualScreens();  // Xvfb and xdotool are installed
