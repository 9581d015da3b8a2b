// The real program: start-up without its data, and the game in a real
// window on a virtual X display (Xvfb), driven with xdotool.
#include <gtest/gtest.h>
// Xlib after gtest: its macros (None, Bool, Status) break gtest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kGameBinary = std::string(GAME_DIR) + "/burrowbop";

// The game remembers the level reached: here in a folder of this test
// program's own, never the player's, removed at exit.
struct PrivateStateHome {
    std::string path = (fs::temp_directory_path() / ("burrowbop-window-state-" + std::to_string(getpid()))).string();
    ~PrivateStateHome() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
} stateHome;

// Starts argv with extra environment ("NAME=value" sets, a bare "NAME"
// unsets); stderr goes to errPath when given.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& errPath = "") {
    pid_t pid = fork();
    if (pid != 0) return pid;
    // In the sanitizer build the system libraries' own leaks (X11, D-Bus)
    // would turn the program's exit code into the leak checker's.
    putenv(strdup("ASAN_OPTIONS=detect_leaks=0"));
    putenv(strdup(("XDG_STATE_HOME=" + stateHome.path).c_str()));
    for (const std::string& e : env) {
        if (e.find('=') == std::string::npos)
            unsetenv(e.c_str());
        else
            putenv(strdup(e.c_str()));
    }
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    if (!errPath.empty()) {
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
    } else {
        dup2(devnull, 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(strdup(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Waits up to `seconds` for the process; returns its exit code, or -1.
int waitFor(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return "";
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// True once the process catches `signal` (its handler is in place): a
// signal sent before that would end it by the default action.
bool waitUntilCatching(pid_t pid, int signal, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    while (std::chrono::steady_clock::now() < end) {
        std::FILE* f = std::fopen(status.c_str(), "r");
        char line[256];
        unsigned long long caught = 0;
        while (f && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "SigCgt: %llx", &caught) == 1) break;
        if (f) std::fclose(f);
        if (caught & (1ull << (signal - 1))) return true;
        sleepMs(10);
    }
    return false;
}

// A virtual display with the game on it.
struct VirtualDisplay {
    std::string name;
    pid_t xvfb = -1;
    Display* dpy = nullptr;
    int width = 1024, height = 768;

    bool start(int number) {
        name = ":" + std::to_string(number);
        std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
        xvfb = spawn({"Xvfb", name, "-screen", "0", geometry, "-nolisten", "tcp"}, {});
        for (int i = 0; i < 100 && !dpy; i++) {
            sleepMs(50);
            dpy = XOpenDisplay(name.c_str());
        }
        return dpy != nullptr;
    }
    ~VirtualDisplay() {
        if (dpy) XCloseDisplay(dpy);
        stop(xvfb);
    }
    std::string env() const { return "DISPLAY=" + name; }

    // The top-level window titled BURROWBOP, or 0.
    Window findGameWindow() {
        Window root = DefaultRootWindow(dpy), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(dpy, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; i++) {
                char* title = nullptr;
                if (XFetchName(dpy, children[i], &title) && title) {
                    if (std::string(title) == "BURROWBOP") found = children[i];
                    XFree(title);
                }
            }
            if (children) XFree(children);
        }
        return found;
    }

    // How many distinct-ish colours and lit pixels the screen shows (a
    // blank or black screen has one colour).
    uint64_t screenHash(int* litPixels) {
        XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), 0, 0, width, height, AllPlanes, ZPixmap);
        uint64_t h = 1469598103934665603ull;
        int lit = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) {
                unsigned long p = XGetPixel(img, x, y) & 0xffffff;
                if (p != 0) lit++;
                h = (h ^ p) * 1099511628211ull;
            }
        XDestroyImage(img);
        if (litPixels) *litPixels = lit;
        return h;
    }

    // Pixels of exactly the colour rgb in the game rectangle (gx, gy, gw, gh).
    int pixelsOfColour(int gx, int gy, int gw, int gh, unsigned long rgb) {
        int x0 = gx * width / 800, y0 = gy * height / 600;
        int w = gw * width / 800, h = gh * height / 600;
        XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x0, y0, w, h, AllPlanes, ZPixmap);
        if (!img) return 0;
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) n += (XGetPixel(img, x, y) & 0xffffff) == rgb;
        XDestroyImage(img);
        return n;
    }

    Window waitForGameWindow() {
        Window w = 0;
        for (int i = 0; i < 100 && !w; i++) {
            sleepMs(50);
            w = findGameWindow();
        }
        return w;
    }

    // What the window manager's close button does.
    void closeWindow(Window w) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, w, False, NoEventMask, &ev);
        XFlush(dpy);
    }

    // The 800 x 600 picture fills the 1024 x 768 screen: scale 1.28.
    void xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        waitFor(spawn(argv, {env()}), 5);
    }
    // The game reads the state of keys and buttons once a frame, so each
    // press is held for a few frames, as a person's would be.
    void clickGame(int gx, int gy) {
        xdotool({"mousemove", std::to_string(gx * width / 800), std::to_string(gy * height / 600)});
        sleepMs(150);
        xdotool({"mousedown", "1"});
        sleepMs(100);
        xdotool({"mouseup", "1"});
    }
    void pressKey(const std::string& key) {
        xdotool({"keydown", key});
        sleepMs(100);
        xdotool({"keyup", key});
    }
};

bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0; }

}  // namespace

TEST(Program, WithoutItsArchiveExitsAtOnceWithOneLine) {
    char pattern[] = "/tmp/burrowbop-noarchive-XXXXXX";
    std::string dir = mkdtemp(pattern);
    fs::copy_file(kGameBinary, dir + "/burrowbop");
    std::string err = dir + "/stderr.txt";
    // SDL's own dummy video driver: a window that needs no display.
    pid_t pid = spawn({dir + "/burrowbop"}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, err);
    int code = waitFor(pid, 10);
    if (code == -1) stop(pid);
    std::string text = readFile(err);
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1) << "did not exit";
    EXPECT_NE(text.find(dir + "/data.dat"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    fs::remove_all(dir);
}

// SDL's disk audio driver writes what the device would play to a file: the
// title music must be there, not silence.
TEST(Program, TitleMusicReachesTheAudioDevice) {
    char pattern[] = "/tmp/burrowbop-audio-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string raw = dir + "/audio.raw";
    pid_t pid = spawn({kGameBinary}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw});
    sleepMs(2500);
    stop(pid);
    std::FILE* f = std::fopen(raw.c_str(), "rb");
    ASSERT_NE(f, nullptr) << "no audio device was opened";
    std::vector<int16_t> samples(44100 * 2);
    size_t n = std::fread(samples.data(), 2, samples.size(), f);
    std::fclose(f);
    double sum = 0;
    int peak = 0;
    for (size_t i = 0; i < n; i++) {
        sum += (double)samples[i] * samples[i];
        peak = std::max(peak, std::abs((int)samples[i]));
    }
    EXPECT_GT(n, 44100u) << "less than half a second of audio";
    EXPECT_GT(std::sqrt(sum / std::max<size_t>(n, 1)), 300.0) << "the title is silent";
    EXPECT_LT(peak, 32767) << "clipped";
    fs::remove_all(dir);
}

// Without any display SDL would fall back to its offscreen driver and the
// game would run where nobody sees it.
TEST(Program, WithoutADisplaySaysSoAndExits) {
    char pattern[] = "/tmp/burrowbop-nodisplay-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string err = dir + "/stderr.txt";
    pid_t pid = spawn({kGameBinary}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}, err);
    int code = waitFor(pid, 10);
    if (code == -1) stop(pid);
    std::string text = readFile(err);
    EXPECT_EQ(code, 1) << text;
    EXPECT_NE(text.find("burrowbop: cannot open the game window: "), std::string::npos) << text;
    fs::remove_all(dir);
}

// SIGTERM and SIGINT end the game like the close button: exit 0. With an
// audio device its callback runs on SDL's thread until the very end, so
// each of these also checks that the device is stopped before main returns
// (it was not: one close in six or so crashed in exit's destructors).
TEST(Program, QuitSignalsEndTheGameCleanlyWithSoundOn) {
    for (int i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        pid_t pid = spawn({kGameBinary}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        int signal = i % 2 ? SIGINT : SIGTERM;
        EXPECT_TRUE(waitUntilCatching(pid, signal, 10));
        sleepMs(i * 97 % 1000);
        kill(pid, signal);
        int code = waitFor(pid, 10);
        if (code == -1) stop(pid);
        EXPECT_EQ(code, 0);
    }
}

TEST(Program, RealWindowTitlePlayEscapeExit) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool missing";
    VirtualDisplay x;
    ASSERT_TRUE(x.start(90 + getpid() % 9));
    pid_t game = spawn({kGameBinary}, {x.env(), "SDL_AUDIODRIVER=dummy"});
    Window w = x.waitForGameWindow();
    ASSERT_NE(w, 0u) << "no game window";
    int lit = 0;
    for (int i = 0; i < 100 && lit < 100000; i++) {
        sleepMs(100);
        x.screenHash(&lit);
    }
    EXPECT_GT(lit, 100000) << "the title screen looks blank";
    sleepMs(300);
    uint64_t title = x.screenHash(nullptr);

    x.clickGame(400, 330);  // Play
    sleepMs(4000);  // the panel wipe (1.7 s, longer on a busy machine), then the level intro
    uint64_t level = x.screenHash(nullptr);
    EXPECT_NE(level, title);

    x.pressKey("Escape");
    sleepMs(600);
    EXPECT_EQ(waitFor(game, 0.01), -1) << "the game ended on Escape";

    x.clickGame(400, 430);  // Exit: the credits
    sleepMs(600);
    x.clickGame(400, 300);  // a click ends them
    int code = waitFor(game, 5);
    if (code == -1) stop(game);
    EXPECT_EQ(code, 0);
}

// H in a level, in the real window: the game plays the level by itself,
// and the demo's sign (a film camera with a sky-blue lens) blinks in the
// status bar, where nothing else is drawn in that colour.
TEST(Program, RealWindowHStartsADemo) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool missing";
    const unsigned long lens = 0x6ebef0;
    VirtualDisplay x;
    ASSERT_TRUE(x.start(70 + getpid() % 9));
    pid_t game = spawn({kGameBinary}, {x.env()});
    ASSERT_NE(x.waitForGameWindow(), 0u) << "no game window";
    int lit = 0;
    for (int i = 0; i < 100 && lit < 100000; i++) {
        sleepMs(100);
        x.screenHash(&lit);
    }
    sleepMs(300);
    x.clickGame(400, 330);  // Play
    sleepMs(3000);
    EXPECT_EQ(x.pixelsOfColour(330, 576, 125, 24, lens), 0) << "a demo sign before H";

    x.xdotool({"keydown", "h"});
    sleepMs(300);
    x.xdotool({"keyup", "h"});
    int most = 0;
    for (int i = 0; i < 150 && most < 20; i++) {
        sleepMs(100);
        most = std::max(most, x.pixelsOfColour(330, 576, 125, 24, lens));
    }
    EXPECT_GE(most, 20) << "no demo sign after H";
    stop(game);
}

// The close button, at a few moments of the title, with the audio device on.
TEST(Program, ClosingTheWindowExitsCleanly) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool missing";
    VirtualDisplay x;
    ASSERT_TRUE(x.start(80 + getpid() % 9));
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        pid_t game = spawn({kGameBinary}, {x.env(), "SDL_AUDIODRIVER=dummy"});
        Window w = x.waitForGameWindow();
        ASSERT_NE(w, 0u);
        sleepMs(300 + 400 * i);
        x.closeWindow(w);
        int code = waitFor(game, 5);
        if (code == -1) stop(game);
        EXPECT_EQ(code, 0);
    }
}

// The command line: usage and version need no display; a bad option or
// value prints the usage on standard error and exits with 2.
TEST(Program, CommandLineExitCodes) {
    char pattern[] = "/tmp/burrowbop-options-XXXXXX";
    std::string dir = mkdtemp(pattern);
    struct Case {
        std::vector<std::string> args;
        int code;
        bool usageOnStderr;
    } cases[] = {
        {{"--help"}, 0, false},       {{"--version"}, 0, false},        {{"--level", "51"}, 2, true},
        {{"--level"}, 2, true},       {{"--fulscreen"}, 2, true},       {{"-x"}, 2, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kGameBinary};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string err = dir + "/stderr.txt";
        pid_t pid = spawn(argv, {"SDL_VIDEODRIVER=dummy"}, err);
        int code = waitFor(pid, 10);
        if (code == -1) stop(pid);
        std::string text = readFile(err);
        EXPECT_EQ(code, c.code) << c.args[0];
        EXPECT_EQ(text.find("Usage: burrowbop") != std::string::npos, c.usageOnStderr) << c.args[0] << ": " << text;
    }
    fs::remove_all(dir);
}

// --window opens an 800 x 600 window (the largest whole multiple that fits
// 1024 x 768) with the icon and title; F11 and Alt+Enter switch to the whole
// screen and back, and the next start remembers the last mode.
TEST(Program, WindowOrFullScreenIsSwitchedAndRemembered) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool missing";
    VirtualDisplay x;
    ASSERT_TRUE(x.start(60 + getpid() % 9));
    std::string stateFile = stateHome.path + "/burrowbop/state";
    fs::remove(stateFile);
    auto size = [&](Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(x.dpy, w, &a);
        return std::to_string(a.width) + "x" + std::to_string(a.height);
    };
    auto waitForSize = [&](Window w, const std::string& want) {
        for (int i = 0; i < 50 && size(w) != want; i++) sleepMs(50);
        return size(w);
    };
    // The file is written just after the switch: give it a moment.
    auto waitForState = [&](const std::string& want) {
        for (int i = 0; i < 50 && readFile(stateFile).find(want) == std::string::npos; i++) sleepMs(50);
        return readFile(stateFile).find(want) != std::string::npos;
    };

    pid_t game = spawn({kGameBinary, "--window"}, {x.env(), "SDL_AUDIODRIVER=dummy"});
    Window w = x.waitForGameWindow();
    ASSERT_NE(w, 0u) << "no game window";
    EXPECT_EQ(waitForSize(w, "800x600"), "800x600");
    Atom icon = XInternAtom(x.dpy, "_NET_WM_ICON", False), type;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The icon is set just after the window appears.
    for (int i = 0; i < 50 && items < 2; i++) {
        if (data) XFree(data);
        data = nullptr;
        XGetWindowProperty(x.dpy, w, icon, 0, 2, False, AnyPropertyType, &type, &format, &items, &after, &data);
        if (items < 2) sleepMs(50);
    }
    ASSERT_EQ(items, 2u) << "no window icon";
    EXPECT_EQ(((long*)data)[0], 64);
    XFree(data);

    sleepMs(300);
    x.pressKey("F11");
    EXPECT_EQ(waitForSize(w, "1024x768"), "1024x768");
    EXPECT_TRUE(waitForState("mode fullscreen\n")) << readFile(stateFile);
    x.pressKey("alt+Return");
    EXPECT_EQ(waitForSize(w, "800x600"), "800x600");
    EXPECT_TRUE(waitForState("mode window\n")) << readFile(stateFile);
    x.closeWindow(w);
    int code = waitFor(game, 5);
    if (code == -1) stop(game);
    EXPECT_EQ(code, 0);

    // No option: the remembered window.
    game = spawn({kGameBinary}, {x.env(), "SDL_AUDIODRIVER=dummy"});
    w = x.waitForGameWindow();
    ASSERT_NE(w, 0u);
    EXPECT_EQ(waitForSize(w, "800x600"), "800x600");
    stop(game);
}
