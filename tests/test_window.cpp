// The real program: start-up without its data, and the game in a real
// window on a virtual X display (Xvfb), driven with xdotool. Every launch
// goes through the harness (tests/support/real_program), with a home of its
// own.
#include <gtest/gtest.h>
// Xlib after gtest: its macros (None, Bool, Status) break gtest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fixture.h"
#include "tests/support/real_program.h"

namespace fs = std::filesystem;

namespace {

const double kStartSeconds = 30;  // bound for start-up (the sanitizer build is slow)
const double kEndSeconds = 10;    // bound for ending after a signal or close request

// A display of 1024 x 768: the game's full screen is a whole 1.28 times its
// picture, and a window of 800 x 600 is the largest whole multiple that fits.
struct BigScreen : VirtualScreen {
    BigScreen() {
        width = 1024;
        height = 768;
    }
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

TEST(Program, WithoutItsArchiveExitsAtOnceWithOneLine) {
    std::string dir = makeTempFolder("burrowbop-noarchive-");  // removed when the program ends
    copyFolderForPrograms(builtGameProgram(), dir + "/burrowbop");
    // SDL's own dummy video driver: a window that needs no display.
    GameProcess game({{}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, dir + "/burrowbop"});
    ASSERT_GT(game.id(), 0) << game.why();
    ExitStatus end = game.waitForExit(kStartSeconds);
    std::string text = game.errorText();
    EXPECT_EQ(end.text(), "exit 1");
    EXPECT_NE(text.find(dir + "/data.dat"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// SDL's disk audio driver writes what the device would play to a file: the
// title music must be there, not silence.
TEST(Program, TitleMusicReachesTheAudioDevice) {
    PrivateHome home;
    std::string raw = home.folder() + "/audio.raw";
    GameStart how{{}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw}};
    how.home = &home;
    GameProcess game(how);
    ASSERT_GT(game.id(), 0) << game.why();
    const long second = 44100 * 2 * 2;  // stereo 16-bit
    EXPECT_TRUE(waitForFileSize(raw, second, kStartSeconds)) << "less than a second of audio was played";
    game.kill();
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
}

// Without any display SDL would fall back to its offscreen driver and the
// game would run where nobody sees it.
TEST(Program, WithoutADisplaySaysSoAndExits) {
    GameProcess game({{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}});
    ASSERT_GT(game.id(), 0) << game.why();
    ExitStatus end = game.waitForExit(kStartSeconds);
    std::string text = game.errorText();
    EXPECT_EQ(end.text(), "exit 1") << text;
    EXPECT_NE(text.find("burrowbop: cannot open the game window: "), std::string::npos) << text;
}

// SIGTERM and SIGINT end the game like the close button: exit 0. With an
// audio device its callback runs on SDL's thread until the very end, so
// each of these also checks that the device is stopped before main returns
// (it was not: one close in six or so crashed in exit's destructors). The
// signal comes at moments spread over the first second of the title.
TEST(Program, QuitSignalsEndTheGameCleanlyWithSoundOn) {
    for (int i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        GameProcess game({{}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}});
        int signal = i % 2 ? SIGINT : SIGTERM;
        EXPECT_TRUE(game.waitForSignalCaught(signal, kStartSeconds));
        sleepMs(i * 97 % 1000);  // the moment of the signal
        game.signal(signal);
        EXPECT_EQ(game.waitForExit(kEndSeconds).text(), "exit 0");
    }
}

TEST(Program, RealWindowTitlePlayEscapeExit) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    BigScreen x;
    ASSERT_TRUE(x.start());
    GameProcess game({{}, x.gameEnv()});
    ASSERT_NE(x.waitForGameWindow(kStartSeconds), 0u) << "no game window";
    EXPECT_TRUE(x.waitForPicture(100000, kStartSeconds)) << "the title screen looks blank";
    VirtualScreen::Shot title = x.shot();

    x.click(400, 330);  // Play
    // The panel wipe (1.7 s, longer on a busy machine), then the level.
    EXPECT_TRUE(x.waitForStatusBar(kStartSeconds)) << "no level after Play";
    EXPECT_GT(VirtualScreen::changedShare(title, x.shot()), 0.3);

    x.pressKey("Escape");
    EXPECT_TRUE(x.waitForLikeness(title, 0.05, kStartSeconds)) << "Escape did not bring the title back";
    EXPECT_FALSE(game.waitForExit(0).ended) << "the game ended on Escape";

    x.click(400, 430);  // Exit: the credits
    EXPECT_TRUE(x.waitForChange(title, 0.5, kStartSeconds)) << "no credits";
    x.click(400, 300);  // a click ends them
    EXPECT_EQ(game.waitForExit(kEndSeconds).text(), "exit 0");
}

// The first key at start-up presses, in the full screen with the pointer
// resting inside it off every button: the pointer's first reported
// position is not a movement, so Play stays lit -- Down lights Exit and
// Return shows the credits, which a key then ends. And once the pointer
// has moved off the buttons (nothing lit), Return still presses: Play.
TEST(Program, RealWindowFirstKeyPressesWithThePointerResting) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    BigScreen x;
    ASSERT_TRUE(x.start());
    auto pointerAt = [&](int gx, int gy) {
        x.xdotool({"mousemove", std::to_string(gx * x.width / 800), std::to_string(gy * x.height / 600)});
    };
    {
        pointerAt(100, 100);  // rests there from before the game starts
        GameProcess game({{}, x.gameEnv()});
        ASSERT_NE(x.waitForGameWindow(kStartSeconds), 0u) << "no game window";
        ASSERT_TRUE(game.waitForFirstFrame(kStartSeconds));
        ASSERT_TRUE(x.waitForPicture(100000, kStartSeconds)) << "the title screen looks blank";
        VirtualScreen::Shot title = x.shot();
        x.pressKey("Down");
        x.pressKey("Return");
        EXPECT_TRUE(x.waitForChange(title, 0.5, kStartSeconds)) << "no credits";
        EXPECT_FALSE(game.waitForExit(0).ended);
        x.pressKey("space");  // a key ends the credits, and the game
        EXPECT_EQ(game.waitForExit(kEndSeconds).text(), "exit 0") << "Down and Return did not choose Exit";
    }
    {
        pointerAt(100, 100);
        GameProcess game({{}, x.gameEnv()});
        ASSERT_NE(x.waitForGameWindow(kStartSeconds), 0u) << "no game window";
        ASSERT_TRUE(game.waitForFirstFrame(kStartSeconds));
        ASSERT_TRUE(x.waitForPicture(100000, kStartSeconds)) << "the title screen looks blank";
        VirtualScreen::Shot before = x.shot();  // taken first: the game may draw the move at once
        pointerAt(200, 160);  // moved, still off every button: nothing lit
        EXPECT_TRUE(x.waitForChange(before, 0.0001, kEndSeconds)) << "the hand did not follow the pointer";
        x.pressKey("Return");
        EXPECT_TRUE(x.waitForStatusBar(kStartSeconds)) << "Return with nothing lit did not press Play";
        EXPECT_EQ(game.waitForExit(0).text(), "still running");
    }
}

// How often a thread of a process has gone to sleep (blocked) so far.
long voluntarySwitches(pid_t pid, pid_t thread) {
    std::string text = readWholeFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread) + "/status");
    size_t at = text.find("voluntary_ctxt_switches:");
    return at == std::string::npos || (at > 0 && text[at - 1] != '\n') ? -1 : std::atol(text.c_str() + at + 24);
}

// The still title rests: its main thread sleeps between events instead of
// drawing the same picture 60 times a second (it wakes fewer than 10 times
// in a second). Yet a key is seen at once, and with no input the demo
// still starts half a minute after the last key -- not sooner, not never.
TEST(Program, RealWindowStillTitleRestsYetHearsAKeyAndKeepsTime) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    BigScreen x;
    ASSERT_TRUE(x.start());
    x.xdotool({"mousemove", "100", "100"});  // resting off every button
    GameProcess game({{}, x.gameEnv()});
    ASSERT_NE(x.waitForGameWindow(kStartSeconds), 0u) << "no game window";
    ASSERT_TRUE(game.waitForFirstFrame(kStartSeconds));
    ASSERT_TRUE(x.waitForPicture(100000, kStartSeconds)) << "the title screen looks blank";
    VirtualScreen::Shot title = x.shot();
    // Resting: a whole second with fewer than 10 wake-ups of the main thread.
    const pid_t pid = game.id();
    long before = voluntarySwitches(pid, pid);
    ASSERT_GE(before, 0);
    auto started = std::chrono::steady_clock::now();
    bool rested = waitUntil(kStartSeconds, [&] {
        auto now = std::chrono::steady_clock::now();
        if (now - started < std::chrono::seconds(1)) return false;
        long n = voluntarySwitches(pid, pid);
        bool few = n - before < 10;
        before = n;
        started = now;
        return few;
    });
    EXPECT_TRUE(rested) << "the title never rested";

    // A key at once: Down lights Exit, Up lights Play again.
    x.pressKey("Down");
    EXPECT_TRUE(x.waitForChange(title, 0.002, 5)) << "Down was not seen at once";
    VirtualScreen::Shot exitLit = x.shot();
    x.pressKey("Up");
    auto lastKey = std::chrono::steady_clock::now();
    EXPECT_TRUE(x.waitForChange(exitLit, 0.002, 5)) << "Up was not seen at once";

    // Half a minute after the last key, the demo (its level's status bar).
    EXPECT_FALSE(x.waitForStatusBar(24)) << "the demo came early";
    EXPECT_TRUE(x.waitForStatusBar(kStartSeconds)) << "no demo after half a minute";
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastKey).count();
    EXPECT_GE(seconds, 29.0);
    EXPECT_EQ(game.waitForExit(0).text(), "still running");
}

// H in a level, in the real window: the game plays the level by itself,
// and the demo's sign (a film camera with a sky-blue lens) blinks in the
// status bar, where nothing else is drawn in that colour.
TEST(Program, RealWindowHStartsADemo) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    const unsigned long lens = 0x6ebef0;
    BigScreen x;
    ASSERT_TRUE(x.start());
    GameProcess game({{}, x.gameEnv()});
    ASSERT_NE(x.waitForGameWindow(kStartSeconds), 0u) << "no game window";
    ASSERT_TRUE(x.waitForPicture(100000, kStartSeconds)) << "the title screen looks blank";
    x.click(400, 330);  // Play
    ASSERT_TRUE(x.waitForStatusBar(kStartSeconds)) << "no level after Play";
    EXPECT_EQ(x.pixelsOfColour(330, 576, 125, 24, lens), 0) << "a demo sign before H";

    x.pressKey("h");
    EXPECT_GE(x.waitForColour(330, 576, 125, 24, lens, 20, kStartSeconds), 20) << "no demo sign after H";
}

// The close button, at a few moments of the title, with the audio device on.
TEST(Program, ClosingTheWindowExitsCleanly) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    BigScreen x;
    ASSERT_TRUE(x.start());
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        GameProcess game({{}, x.gameEnv()});
        unsigned long w = x.waitForGameWindow(kStartSeconds);
        ASSERT_NE(w, 0u);
        sleepMs(300 + 400 * i);  // the moment of the close request
        x.requestClose(w);
        EXPECT_EQ(game.waitForExit(kEndSeconds).text(), "exit 0");
    }
}

// The command line: usage and version need no display; a bad option or
// value prints the usage on standard error and exits with 2.
TEST(Program, CommandLineExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        bool usageOnStderr;
    } cases[] = {
        {{"--help"}, 0, false},       {{"--version"}, 0, false},        {{"--level", "51"}, 2, true},
        {{"--level"}, 2, true},       {{"--fulscreen"}, 2, true},       {{"-x"}, 2, true},
        {{"--window", "--fullscreen"}, 2, false},  // refused in one line
    };
    for (const Case& c : cases) {
        GameProcess game({c.args, {"SDL_VIDEODRIVER=dummy"}});
        ExitStatus end = game.waitForExit(kStartSeconds);
        std::string text = game.errorText();
        EXPECT_EQ(end.text(), "exit " + std::to_string(c.code)) << c.args[0];
        EXPECT_EQ(text.find("Usage: burrowbop") != std::string::npos, c.usageOnStderr) << c.args[0] << ": " << text;
    }
}

// --window opens an 800 x 600 window (the largest whole multiple that fits
// 1024 x 768) with the icon and title; F11 and Alt+Enter switch to the whole
// screen and back, and the next start remembers the last mode.
TEST(Program, WindowOrFullScreenIsSwitchedAndRemembered) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    BigScreen x;
    ASSERT_TRUE(x.start());
    Display* dpy = (Display*)x.display;
    PrivateHome home;  // both starts: the second remembers the first's mode
    const std::string stateFile = home.stateFile();
    auto size = [&](Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(dpy, w, &a);
        return std::to_string(a.width) + "x" + std::to_string(a.height);
    };
    auto waitForSize = [&](Window w, const std::string& want) {
        waitUntil(kEndSeconds, [&] { return size(w) == want; });
        return size(w);
    };
    // The file is written just after the switch.
    auto waitForState = [&](const std::string& want) { return waitForText(stateFile, want, kEndSeconds); };

    GameStart how{{"--window"}, x.gameEnv()};
    how.home = &home;
    GameProcess game(how);
    Window w = x.waitForGameWindow(kStartSeconds);
    ASSERT_NE(w, 0u) << "no game window";
    EXPECT_EQ(waitForSize(w, "800x600"), "800x600");
    Atom icon = XInternAtom(dpy, "_NET_WM_ICON", False), type;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The icon is set just after the window appears.
    waitUntil(kEndSeconds, [&] {
        if (data) XFree(data);
        data = nullptr;
        XGetWindowProperty(dpy, w, icon, 0, 2, False, AnyPropertyType, &type, &format, &items, &after, &data);
        return items >= 2;
    });
    ASSERT_EQ(items, 2u) << "no window icon";
    EXPECT_EQ(((long*)data)[0], 64);
    XFree(data);

    // Keys reach the game once its first frame is up.
    ASSERT_TRUE(x.waitForPicture(50000, kStartSeconds));
    x.pressKey("F11");
    EXPECT_EQ(waitForSize(w, "1024x768"), "1024x768");
    EXPECT_TRUE(waitForState("mode fullscreen\n")) << readWholeFile(stateFile);
    x.pressKey("alt+Return");
    EXPECT_EQ(waitForSize(w, "800x600"), "800x600");
    EXPECT_TRUE(waitForState("mode window\n")) << readWholeFile(stateFile);
    x.requestClose(w);
    EXPECT_EQ(game.waitForExit(kEndSeconds).text(), "exit 0");

    // No option: the remembered window.
    GameStart again{{}, x.gameEnv()};
    again.home = &home;
    GameProcess second(again);
    w = x.waitForGameWindow(kStartSeconds);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(waitForSize(w, "800x600"), "800x600");
}
