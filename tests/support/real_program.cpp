// real_program.cpp -- the built game as a process of its own.
#include "tests/support/real_program.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

// Used to copy this process's own environment for the programs it starts.
extern char** environ;

namespace {

typedef std::chrono::steady_clock Clock;

// Uses a steady clock, so changes to the wall clock do not stretch or cut a wait.
Clock::time_point deadline(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Polls `done` every `pollMs` until it holds or the time is up; checks once
// more at the end, so a bound of 0 still looks.
template <typename Condition>
bool pollUntil(double seconds, int pollMs, Condition done) {
    auto end = deadline(seconds);
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

// The private homes made by this test program: a game is started only with
// HOME and XDG_STATE_HOME inside one of them.
std::mutex& homesLock() {
    // Function-local statics are built on first use, so the lock and the set exist whenever any
    // PrivateHome or startProgram reaches them.
    static std::mutex lock;
    return lock;
}
std::set<std::string>& madeHomes() {
    static std::set<std::string> homes;
    return homes;
}

// A path matches a root itself or anything below it. The added slash stops /tmp/h-abc from
// matching /tmp/h-abcd.
bool insidePrivateHome(const std::string& path) {
    std::lock_guard<std::mutex> hold(homesLock());
    for (const std::string& root : madeHomes())
        if (path == root || path.compare(0, root.size() + 1, root + "/") == 0) return true;
    return false;
}

// Starts from this process's environment. Each change first removes every entry with the same
// name, then adds itself only if it contains '=', so a bare name such as "DISPLAY" unsets that
// variable. Later changes win over earlier ones, and the caller's changes win over the default
// ASAN_OPTIONS.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) env.push_back(*e);
    // The system libraries' own leaks (X11, D-Bus) would turn the sanitizer
    // build's exit code into the leak checker's.
    std::vector<std::string> all = {"ASAN_OPTIONS=detect_leaks=0"};
    all.insert(all.end(), changes.begin(), changes.end());
    for (const std::string& change : all) {
        std::string name = change.substr(0, change.find('='));
        for (size_t i = 0; i < env.size();)
            if (env[i].compare(0, name.size() + 1, name + "=") == 0)
                env.erase(env.begin() + i);
            else
                i++;
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}

// Returns the first match, or "" when the name is missing. A missing HOME therefore fails the
// private-home check.
std::string valueIn(const std::vector<std::string>& env, const std::string& name) {
    for (const std::string& e : env)
        if (e.compare(0, name.size() + 1, name + "=") == 0) return e.substr(name.size() + 1);
    return "";
}

// The pointers point into `strings`, which must keep its size and contents while they are used.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(&s[0]);
    p.push_back(nullptr);
    return p;
}

std::string findOnPath(const std::string& program) {
    // A name with a slash is used as it stands. Otherwise each PATH entry is tried in order for an
    // executable file, and the bare name comes back if none matches, which onPath counts as not
    // found.
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(at, end - at) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return program;
}

// The game, whatever it is called here: its own name, or a link to it.
bool isTheGame(const std::string& program) {
    std::error_code ec;
    fs::path real = fs::canonical(program, ec);
    // Matches either the name as given or its resolved target, so a link with another name that
    // leads to the game still counts as the game.
    return fs::path(program).filename() == "burrowbop" || (!ec && real.filename() == "burrowbop");
}

Display* dpy(const VirtualScreen* s) { return (Display*)s->display; }

// A look at the screen copies it out of the server: on a busy machine the
// game being watched needs the time more than the watcher does.
const int kScreenPollMs = 100;

// Serialises fork against copyFolderForPrograms. A child forked in the middle of a copy would
// inherit the copy's open file, and a later exec of that file then fails with ETXTBSY.
std::mutex& copyLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::string builtGameProgram() { return std::string(GAME_DIR) + "/burrowbop"; }

// ---- how a process ended ---------------------------------------------------------------------

std::string ExitStatus::text() const {
    // Checked in this order: not started, still running, killed by a signal, then the exit code.
    if (!started) return "not started";
    if (!ended) return "still running";
    if (signal) return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit " + std::to_string(code);
}

// ---- a home of its own -----------------------------------------------------------------------

PrivateHome::PrivateHome() {
    root = makeScratchFolder("burrowbop-home-");
    fs::create_directories(home());
    fs::create_directories(stateHome());
    std::lock_guard<std::mutex> hold(homesLock());
    // Registered only after both folders exist, so startProgram accepts the home only once it is
    // ready.
    madeHomes().insert(root);
}

PrivateHome::~PrivateHome() {
    {
        std::lock_guard<std::mutex> hold(homesLock());
        // Unregistered before removal, so no new game can start with this home while it is being
        // deleted.
        madeHomes().erase(root);
    }
    removeFolder(root);
}

std::vector<std::string> PrivateHome::env() const { return {"HOME=" + home(), "XDG_STATE_HOME=" + stateHome()}; }

// ---- starting a program ----------------------------------------------------------------------

void copyFolderForPrograms(const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> noForkNow(copyLock());
    fs::copy(from, to, fs::copy_options::recursive);
}

pid_t startProgram(const ProgramStart& how, std::string* why) {
    // Everything is made before fork: other threads may hold the allocator.
    std::vector<std::string> args = how.argv;
    std::vector<std::string> env = mergedEnvironment(how.env);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    // args.at(0) throws std::out_of_range if argv is empty.
    std::string program = findOnPath(args.at(0));
    // Only the game has to run with a private home. Other programs start with whatever HOME they
    // are given.
    if (isTheGame(program)) {
        std::string home = valueIn(env, "HOME"), state = valueIn(env, "XDG_STATE_HOME");
        if (!insidePrivateHome(home) || !insidePrivateHome(state)) {
            if (why)
                *why = "refused to start " + program + " with HOME='" + home + "' and XDG_STATE_HOME='" + state +
                       "': the game is started only with a private home (GameProcess)";
            return -1;
        }
    }
    // O_CLOEXEC keeps these files out of children that other threads fork. dup2 in this child
    // gives the copies on 0, 1 and 2 without that flag.
    int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    // The error file is truncated on every start, so it only ever holds the latest run's output.
    int err = how.errorPath.empty() ? -1 : open(how.errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const char* folder = how.folder.empty() ? nullptr : how.folder.c_str();
    pid_t pid;
    {
        std::lock_guard<std::mutex> noCopyNow(copyLock());
        pid = fork();
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        setpgid(0, 0);  // a terminal's ^C meant for the test is not the game's
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(err < 0 ? devnull : err, 2);
        // Exit code 126 marks a failed chdir and 127 a failed exec, so the two failures can be
        // told apart in the status.
        if (folder && chdir(folder) != 0) _exit(126);
        // Another thread's child may still hold a copy of the program open
        // for writing (inherited across its fork): wait that out.
        for (int tries = 0; tries < 200; tries++) {
            execve(program.c_str(), argv.data(), envp.data());
            if (errno != ETXTBSY) break;
            struct timespec pause = {0, 10000000};
            nanosleep(&pause, nullptr);
        }
        _exit(127);
    }
    // The parent closes its own copies whether or not fork succeeded.
    if (devnull >= 0) close(devnull);
    if (err >= 0) close(err);
    if (pid < 0 && why) *why = std::string("fork: ") + std::strerror(errno);
    return pid;
}

bool waitUntil(double seconds, const std::function<bool()>& done) { return pollUntil(seconds, 20, done); }

// A pid of 0 or less gives started = false. On timeout `ended` stays false and the process keeps
// running. WNOHANG reaps the process only once it has exited.
ExitStatus waitForExit(pid_t pid, double seconds) {
    ExitStatus s;
    s.started = pid > 0;
    if (pid <= 0) return s;
    pollUntil(seconds, 10, [&] {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid) return false;
        s.ended = true;
        if (WIFSIGNALED(status))
            s.signal = WTERMSIG(status);
        else
            s.code = WEXITSTATUS(status);
        return true;
    });
    return s;
}

void killProgram(pid_t pid) {
    if (pid <= 0) return;
    // After SIGKILL the blocking waitpid reaps the child, so it does not linger as a zombie. Its
    // exit status is discarded.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// SigCgt is a hexadecimal mask of caught signals with signal n at bit n-1: SIGTERM (15) is bit 14,
// 0x4000. If the process has gone, the file reads as "" and the poll keeps failing.
bool waitForSignalCaught(pid_t pid, int sig, double seconds) {
    std::string status = "/proc/" + std::to_string(pid) + "/status";
    return pollUntil(seconds, 10, [&] {
        std::string text = readWholeFile(status);
        size_t at = text.find("SigCgt:");
        if (at == std::string::npos) return false;
        unsigned long long caught = std::strtoull(text.c_str() + at + 7, nullptr, 16);
        return (caught >> (sig - 1) & 1) != 0;
    });
}

bool waitForThread(pid_t pid, const std::string& prefix, double seconds) {
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // Each poll scans the comm name of every thread and looks for a prefix match, so one matching
    // thread is enough.
    return pollUntil(seconds, 10, [&] {
        DIR* dir = opendir(tasks.c_str());
        if (!dir) return false;
        bool found = false;
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.' && readWholeFile(tasks + "/" + e->d_name + "/comm").compare(0, prefix.size(), prefix) == 0)
                found = true;
        closedir(dir);
        return found;
    });
}

bool waitForText(const std::string& path, const std::string& text, double seconds) {
    return pollUntil(seconds, 20, [&] { return readWholeFile(path).find(text) != std::string::npos; });
}

bool waitForFileSize(const std::string& path, long bytes, double seconds) {
    return pollUntil(seconds, 20, [&] {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 && st.st_size >= bytes;
    });
}

// Returns "" both for a missing file and for an empty one.
std::string readWholeFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "";
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

// Unlike makeTempFolder, the folder is not registered for removal: the caller must remove it, as
// PrivateHome does.
std::string makeScratchFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

void removeFolder(const std::string& path) {
    std::error_code ec;
    // A test may have taken write permission away.
    for (const auto& e : fs::recursive_directory_iterator(path, ec))
        if (!e.is_symlink(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

// ---- the game as a process -------------------------------------------------------------------

bool GameProcess::start(const GameStart& how) {
    // The home is either borrowed from `how` or owned and created here. The counter is shared by
    // every GameProcess and is atomic, so starts on different threads get distinct names such as
    // stderr-1.txt and stderr-2.txt.
    if (!how.home) ownHome = std::make_unique<PrivateHome>();
    homeInUse = how.home ? how.home : ownHome.get();
    ownErrorFile = how.errorPath.empty();
    static std::atomic<int> launches{0};
    errorPath = ownErrorFile ? homeInUse->folder() + "/stderr-" + std::to_string(++launches) + ".txt" : how.errorPath;
    ProgramStart p;
    p.argv = {how.program.empty() ? builtGameProgram() : how.program};
    p.argv.insert(p.argv.end(), how.args.begin(), how.args.end());
    p.env = how.env;
    for (const std::string& e : homeInUse->env()) p.env.push_back(e);  // last: nothing overrides the home
    p.folder = how.folder;
    p.errorPath = errorPath;
    // The previous run's result is cleared before the new start.
    status = ExitStatus();
    pid = startProgram(p, &failure);
    status.started = pid > 0;
    return pid > 0;
}

GameProcess::~GameProcess() {
    kill();
    // Deletes only an error file it named itself; a path supplied by the caller is kept.
    if (ownErrorFile && !errorPath.empty()) std::remove(errorPath.c_str());
}

void GameProcess::signal(int sig) {
    if (running()) ::kill(pid, sig);
}

ExitStatus GameProcess::waitForExit(double seconds) {
    // The process is only asked while it is running; after that the stored status is returned as
    // it stands.
    if (running()) status = ::waitForExit(pid, seconds);
    return status;
}

void GameProcess::kill() {
    if (!running()) return;
    killProgram(pid);
    status.ended = true;
    // killProgram discards the real status, so the end by SIGKILL is recorded here.
    status.signal = SIGKILL;
}

ExitStatus runProgram(const std::vector<std::string>& argv, double seconds, const std::string& errorPath) {
    ExitStatus status;
    // startProgram refuses the game here unless the inherited environment already points into a
    // private home. On timeout the program is killed and `ended` stays false.
    pid_t pid = startProgram({argv, {}, "", errorPath});
    if (pid < 0) {
        status.started = false;
        return status;
    }
    status = waitForExit(pid, seconds);
    if (!status.ended) killProgram(pid);
    return status;
}

// A name that already contains '/' counts as found without any check that it exists.
bool onPath(const std::string& program) { return findOnPath(program).find('/') != std::string::npos; }

// ---- a virtual X display ---------------------------------------------------------------------

bool haveVirtualScreens() {
    return onPath("Xvfb") && onPath("xdotool");
}

// A busy machine (other servers starting at the same moment) can fail one
// start: up to three tries.
bool VirtualScreen::start() {
    static std::once_flag threads;
    // XInitThreads runs once, before any display is opened, so Xlib can be called from several
    // threads.
    std::call_once(threads, [] { XInitThreads(); });
    for (int tries = 0; tries < 3 && !display; tries++) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // Xvfb writes the number it took to the pipe once it listens; the
        // write end stays open in the server only.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        // The server is told to report its display number on the pipe and to accept no TCP
        // connections.
        server = startProgram({{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", geometry, "-nolisten",
                                "tcp"}, {}, "", ""});
        // With the only other write end held by the server, the read sees end of file if the
        // server dies before writing.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // Waits up to 30 seconds for each byte and stops at a newline, end of file or an error.
        while (poll(&p, 1, 30000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            name = ":" + number;
            // Gives the server up to 15 seconds to accept a connection.
            pollUntil(15, 50, [&] { return (display = XOpenDisplay(name.c_str())) != nullptr; });
        }
        // A failed try kills its server before the next try starts one.
        if (!display && server > 0) {
            killProgram(server);
            server = -1;
        }
    }
    return display != nullptr;
}

VirtualScreen::~VirtualScreen() {
    // The display connection is closed before the server goes. The server gets SIGTERM and five
    // seconds before it is killed.
    if (display) XCloseDisplay(dpy(this));
    if (server > 0) {
        kill(server, SIGTERM);
        if (!::waitForExit(server, 5).ended) killProgram(server);
    }
}

unsigned long VirtualScreen::waitForGameWindow(double seconds) {
    Window found = 0;
    // Only the root window's direct children are checked, and the title must match exactly.
    // Returns 0 if no such window appears in time.
    pollUntil(seconds, 50, [&] {
        Window root = DefaultRootWindow(dpy(this)), parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(dpy(this), root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; i++) {
                char* title = nullptr;
                if (XFetchName(dpy(this), children[i], &title) && title) {
                    if (std::string(title) == "BURROWBOP") found = children[i];
                    XFree(title);
                }
            }
            if (children) XFree(children);
        }
        return found != 0;
    });
    return found;
}

void VirtualScreen::requestClose(unsigned long window) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy(this), "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    // The same close request a window manager sends. XFlush sends it at once instead of leaving it
    // in Xlib's buffer.
    ev.xclient.data.l[0] = (long)XInternAtom(dpy(this), "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy(this), window, False, NoEventMask, &ev);
    XFlush(dpy(this));
}

VirtualScreen::Shot VirtualScreen::shot() {
    Shot s;
    XImage* img = XGetImage(dpy(this), DefaultRootWindow(dpy(this)), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!img) return s;
    // Samples every second pixel in both directions, so an 800x600 screen gives 400*300 = 120000
    // values, each cut to 24-bit RGB. If XGetImage fails, the Shot is empty.
    s.pixels.reserve((size_t)(width / 2) * (height / 2));
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) s.pixels.push_back((uint32_t)(XGetPixel(img, x, y) & 0xffffff));
    XDestroyImage(img);
    return s;
}

int VirtualScreen::litPixels(const Shot& s) {
    int lit = 0;
    for (uint32_t p : s.pixels) lit += p != 0;
    return lit;
}

double VirtualScreen::changedShare(const Shot& a, const Shot& b) {
    // Mismatched or empty shots count as fully changed, so a failed shot never meets
    // waitForLikeness and always meets waitForChange.
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i < a.pixels.size(); i++) changed += a.pixels[i] != b.pixels[i];
    return (double)changed / a.pixels.size();
}

bool VirtualScreen::waitForPicture(int lit, double seconds) {
    return pollUntil(seconds, kScreenPollMs, [&] { return litPixels(shot()) > lit; });
}

bool VirtualScreen::waitForChange(const Shot& from, double share, double seconds) {
    // Polls twice as often as the other waits, so a short-lived change is less likely to be
    // missed.
    return pollUntil(seconds, kScreenPollMs / 2, [&] { return changedShare(from, shot()) > share; });
}

bool VirtualScreen::waitForLikeness(const Shot& like, double share, double seconds) {
    return pollUntil(seconds, kScreenPollMs, [&] { return changedShare(like, shot()) <= share; });
}

int VirtualScreen::pixelsOfColour(int gx, int gy, int gw, int gh, unsigned long rgb) {
    // Coordinates are given in an 800x600 space and scaled with integer division: at 1600x1200,
    // (0, 576, 800, 24) becomes (0, 1152, 1600, 48).
    int x0 = gx * width / 800, y0 = gy * height / 600;
    int w = gw * width / 800, h = gh * height / 600;
    XImage* img = XGetImage(dpy(this), DefaultRootWindow(dpy(this)), x0, y0, w, h, AllPlanes, ZPixmap);
    if (!img) return 0;
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) n += (XGetPixel(img, x, y) & 0xffffff) == rgb;
    XDestroyImage(img);
    return n;
}

int VirtualScreen::waitForColour(int x, int y, int w, int h, unsigned long rgb, int atLeast, double seconds) {
    int most = 0;
    pollUntil(seconds, kScreenPollMs, [&] {
        // Keeps the highest count seen, which is returned even when time runs out.
        most = std::max(most, pixelsOfColour(x, y, w, h, rgb));
        return most >= atLeast;
    });
    return most;
}

bool VirtualScreen::waitForStatusBar(double seconds) {
    // The strip's own colour fills about 8700 of its 19200 pixels (at 1:1).
    const int atLeast = 6000 * width / 800 * height / 600;
    return waitForColour(0, 576, 800, 24, 0x342454, atLeast, seconds) >= atLeast;
}

void VirtualScreen::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = startProgram({argv, {env()}, "", ""});
    // Each call waits up to ten seconds for xdotool and kills it if it is still running.
    if (!::waitForExit(pid, 10).ended) killProgram(pid);
}

// Held presses: the game samples the pointer and keys once a frame.
static void hold(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void VirtualScreen::click(int x, int y) {
    // The pointer moves in 800x600 game coordinates. Each pause spans several frames, so the game
    // sees the pointer settle, the button down and the button up separately.
    xdotool({"mousemove", std::to_string(x * width / 800), std::to_string(y * height / 600)});
    hold(150);
    xdotool({"mousedown", "1"});
    hold(120);
    xdotool({"mouseup", "1"});
}

bool VirtualScreen::pressKeyUntilChange(const std::string& key, double share, double seconds) {
    Shot before = shot();
    xdotool({"keydown", key});
    // The key stays down until the screen changes by more than `share` or time runs out, and is
    // released in either case.
    bool seen = waitForChange(before, share, seconds);
    xdotool({"keyup", key});
    return seen;
}

void VirtualScreen::pressKey(const std::string& key) {
    xdotool({"keydown", key});
    hold(120);
    xdotool({"keyup", key});
}
