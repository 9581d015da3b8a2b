// real_program.cpp -- the built game as a process of its own.
#include "tests/support/real_program.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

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

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(&s[0]);
    p.push_back(nullptr);
    return p;
}

Display* dpy(const VirtualScreen* s) { return (Display*)s->display; }

}  // namespace

static std::mutex& copyLock() {
    static std::mutex lock;
    return lock;
}

void copyFolderForPrograms(const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> noForkNow(copyLock());
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

pid_t startProgram(const ProgramStart& how) {
    // Everything is made before fork: other threads may hold the allocator.
    std::vector<std::string> args = how.argv;
    std::vector<std::string> env = mergedEnvironment(how.env);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    std::string program = args[0];
    if (program.find('/') == std::string::npos) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t at = 0;
        while (at <= dirs.size()) {
            size_t end = dirs.find(':', at);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(at, end - at) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) {
                program = candidate;
                break;
            }
            at = end + 1;
        }
    }
    pid_t pid;
    {
        std::lock_guard<std::mutex> noCopyNow(copyLock());
        pid = fork();
    }
    if (pid != 0) return pid;
    setpgid(0, 0);  // a terminal's ^C meant for the test is not the game's
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    int err = how.errorPath.empty() ? devnull : open(how.errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err < 0 ? devnull : err, 2);
    if (!how.folder.empty() && chdir(how.folder.c_str()) != 0) _exit(126);
    // Another thread's child may still hold a copy of the program open for
    // writing (inherited across its fork): wait that out.
    for (int tries = 0; tries < 200; tries++) {
        execve(program.c_str(), argv.data(), envp.data());
        if (errno != ETXTBSY) break;
        usleep(10000);
    }
    _exit(127);
}

int waitForExit(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() >= end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool waitForSignalCaught(pid_t pid, int sig, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string status = "/proc/" + std::to_string(pid) + "/status";
    do {
        std::string text = readWholeFile(status);
        size_t at = text.find("SigCgt:");
        if (at != std::string::npos) {
            unsigned long long caught = std::strtoull(text.c_str() + at + 7, nullptr, 16);
            if (caught >> (sig - 1) & 1) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

void killProgram(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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

bool haveVirtualScreens() {
    return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

// A busy machine (other servers starting at the same moment) can fail one
// start: up to three tries.
bool VirtualScreen::start() {
    static std::once_flag threads;
    std::call_once(threads, [] { XInitThreads(); });
    for (int tries = 0; tries < 3; tries++) {
        if (startOnce()) return true;
        if (server > 0) killProgram(server);
        server = -1;
    }
    return false;
}

bool VirtualScreen::startOnce() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end stays open in the server only (the child inherits it).
    server = startProgram({{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", geometry, "-nolisten", "tcp"},
                           {}, "", ""});
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 30000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    name = ":" + number;
    for (int i = 0; i < 300 && !display; i++) {
        display = XOpenDisplay(name.c_str());
        if (!display) sleepMs(50);
    }
    return display != nullptr;
}

VirtualScreen::~VirtualScreen() {
    if (display) XCloseDisplay(dpy(this));
    if (server > 0) {
        kill(server, SIGTERM);
        if (waitForExit(server, 5) == -1) killProgram(server);
    }
}

unsigned long VirtualScreen::waitForGameWindow(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        Window root = DefaultRootWindow(dpy(this)), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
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
        if (found) return found;
        sleepMs(50);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

int VirtualScreen::litPixels() {
    XImage* img = XGetImage(dpy(this), DefaultRootWindow(dpy(this)), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!img) return 0;
    int lit = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) lit += (XGetPixel(img, x, y) & 0xffffff) != 0;
    XDestroyImage(img);
    return lit;
}

bool VirtualScreen::waitForPicture(int lit, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (litPixels() > lit) return true;
        sleepMs(100);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

void VirtualScreen::requestClose(unsigned long window) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy(this), "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(dpy(this), "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy(this), window, False, NoEventMask, &ev);
    XFlush(dpy(this));
}

void VirtualScreen::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = startProgram({argv, {env()}, "", ""});
    if (waitForExit(pid, 10) == -1) killProgram(pid);
}

// The game reads buttons once a frame: the press is held a few frames.
void VirtualScreen::click(int x, int y) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    sleepMs(150);
    xdotool({"mousedown", "1"});
    sleepMs(120);
    xdotool({"mouseup", "1"});
}
