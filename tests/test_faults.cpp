// The real program against damaged copies of its folder, as a broken or
// odd install would meet a child: each case copies the built game folder to
// a temporary folder, damages it, runs the program there and ends it. No
// case may crash or hang; where something is missing or refused, a line on
// standard error names it; the exit code is 0, or 1 where the game cannot
// run at all.
//
// Most cases need no screen: SDL's dummy video and audio drivers (so the
// audio thread runs), ended with SIGTERM at the title. Cases that must
// press Play or close the window run on a private virtual display (Xvfb).
// The cases run several at a time; each wait is bounded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/real_program.h"
#include "tools/lib/art/art_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuiltGame = GAME_DIR;
const double kStartSeconds = 20;  // bound for start-up (the sanitizer build is slow)
const double kEndSeconds = 10;    // bound for ending after a signal or close request
const int kLevelRunMs = 3500;     // how long a level runs before the close request: past its intro

// ---- the game folder and its damage -------------------------------------------------------
std::string bytesOf(const fs::path& p) { return readWholeFile(p.string()); }

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr) << p;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = (char)(gen() & 0xff);
    return s;
}

// The archive without one picture, written again by the tools' own writer.
std::string tarWithout(const std::string& tar, const std::string& name) {
    std::vector<ArchiveEntry> entries, kept;
    EXPECT_TRUE(decodeTar(Bytes(tar.begin(), tar.end()), entries));
    for (const ArchiveEntry& e : entries)
        if (e.name != name) kept.push_back(e);
    Bytes out = encodeTar(kept);
    return std::string(out.begin(), out.end());
}

// The pictures the title needs (the panel and the credits come later).
// The title needs only the sprites and its own picture; the tiles and the
// level background are loaded when Play is pressed.
const std::vector<std::string> kTitlePictures = {"spriteszuns.bmp", "preszuns.bmp"};
const std::vector<std::string> kLevelPictures = {"table1zuns.bmp", "bg1.bmp"};

std::string firstCue() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kBuiltGame / "sfx")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names.front();
}

// ---- the cases ------------------------------------------------------------------------------
enum class Run {
    Title,        // dummy drivers; the signal once the title has had time to show
    Refuse,       // dummy drivers; the game must exit by itself with code 1
    NoDisplay,    // no DISPLAY, no SDL_VIDEODRIVER: it must say so and exit 1
    PlayLevel,    // Xvfb: Play at level 1, a few seconds of the level, then the close request
    CloseInWipe,  // Xvfb: Play, then the close request while the panel grows
    Credits,      // Xvfb: Exit to the credits, then a click ends the program
};

struct FaultCase {
    std::string name;
    std::function<void(const fs::path& game)> damage;  // may be empty
    Run run;
    int exitCode;
    std::vector<std::string> saysOnStderr;  // each must appear on stderr
    bool quiet;                             // no "burrowbop:" line at all
    int signal;
    std::string folder;                     // "" = run in the game folder; else relative to the temp root
    std::string program = "burrowbop";      // in the game folder, or "link": a symlink in other/

    FaultCase(std::string n, std::function<void(const fs::path&)> d, Run r, int code,
              std::vector<std::string> says = {}, bool q = false, int sig = SIGTERM)
        : name(std::move(n)), damage(std::move(d)), run(r), exitCode(code), saysOnStderr(std::move(says)),
          quiet(q), signal(sig) {}
};

struct Outcome {
    ExitStatus end;
    std::string stderrText;
    std::string note;  // what went wrong before the end (no window, ...)
};

// A temp root holding game/ (the copy) and other/ (another folder).
struct TempRoot {
    fs::path root;
    TempRoot() {
        root = makeScratchFolder("burrowbop-faults-");
        copyFolderForPrograms(kBuiltGame.string(), (root / "game").string());
        fs::create_directories(root / "other");
    }
    ~TempRoot() { removeFolder(root.string()); }  // gives back the permissions a case took
};

void endWithSignal(GameProcess& game, int sig, Outcome& o) {
    if (game.waitForExit(0).ended && o.note.empty()) o.note = "ended before the signal";
    game.signal(sig);
    o.end = game.waitForExit(kEndSeconds);
}

void runOnScreen(const FaultCase& c, GameStart how, Outcome& o) {
    VirtualScreen screen;
    if (!screen.start()) {
        o.note = "no virtual display";
        return;
    }
    for (const std::string& e : screen.gameEnv()) how.env.push_back(e);
    GameProcess game(how);
    unsigned long window = screen.waitForGameWindow(kStartSeconds);
    if (!window) o.note = "no game window";
    else if (!screen.waitForPicture(50000, kStartSeconds)) o.note = "the title never showed";
    if (window) {
        VirtualScreen::Shot title = screen.shot();
        if (c.run == Run::Credits) {
            screen.click(400, 430);  // Exit: the credits
            if (!screen.waitForChange(title, 0.5, kStartSeconds)) o.note = "no credits";
            screen.click(400, 300);  // a click ends them
        } else {
            screen.click(400, 330);  // Play
            if (c.run == Run::CloseInWipe) {
                // The panel grows from the left edge for about 1.7 s: close
                // as soon as it shows.
                if (!screen.waitForChange(title, 0.02, kStartSeconds)) o.note = "no panel wipe";
            } else {
                // The level is drawn with its status bar; it then runs
                // through its intro (2.5 s) into play.
                if (!screen.waitForStatusBar(kStartSeconds)) o.note = "no level after Play";
                std::this_thread::sleep_for(std::chrono::milliseconds(kLevelRunMs));
            }
            if (game.waitForExit(0).ended && o.note.empty()) o.note = "ended before the close request";
            screen.requestClose(window);
        }
    }
    o.end = game.waitForExit(kEndSeconds);
    o.stderrText = game.errorText();
}

Outcome runCase(const FaultCase& c) {
    TempRoot temp;
    fs::path game = temp.root / "game";
    if (c.damage) c.damage(game);
    GameStart how;
    how.program = c.program == "link" ? (temp.root / "other" / "bb").string() : (game / c.program).string();
    if (c.program == "link") fs::create_symlink(game / "burrowbop", temp.root / "other" / "bb");
    how.folder = c.folder.empty() ? game.string() : (temp.root / c.folder).string();
    Outcome o;
    switch (c.run) {
    case Run::Title: {
        how.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        GameProcess run(how);
        // Once the first frame is up, start-up has said all it has to say
        // and the title runs.
        if (!run.waitForSignalCaught(c.signal, kStartSeconds)) o.note = "never caught the signal";
        else if (!run.waitForFirstFrame(kStartSeconds)) o.note = "the title never showed";
        endWithSignal(run, c.signal, o);
        o.stderrText = run.errorText();
        break;
    }
    case Run::Refuse:
    case Run::NoDisplay: {
        how.env = {"SDL_AUDIODRIVER=dummy"};
        if (c.run == Run::Refuse) how.env.push_back("SDL_VIDEODRIVER=dummy");
        else how.env.insert(how.env.end(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        GameProcess run(how);
        o.end = run.waitForExit(kStartSeconds);
        o.stderrText = run.errorText();
        break;
    }
    default:
        runOnScreen(c, how, o);
        break;
    }
    return o;
}

std::vector<FaultCase> archiveCases() {
    std::vector<FaultCase> cases;
    auto archive = [](const fs::path& game) { return game / "data.dat"; };
    cases.push_back({"intact game, SIGTERM at the title", nullptr, Run::Title, 0, {}, true});
    cases.push_back({"intact game, SIGINT at the title", nullptr, Run::Title, 0, {}, true, SIGINT});
    cases.push_back({"no data.dat", [=](const fs::path& g) { fs::remove(archive(g)); }, Run::Refuse, 1, {"data.dat"}});
    cases.push_back({"data.dat empty", [=](const fs::path& g) { writeBytes(archive(g), ""); }, Run::Refuse, 1,
                     {"data.dat"}});
    // The sprites come first in the archive (1.9 MB): any cut before their
    // end leaves no picture at all.
    for (size_t cut : {100, 511, 512, 1000, 4096, 1000000})
        cases.push_back({"data.dat cut at " + std::to_string(cut),
                         [=](const fs::path& g) { writeBytes(archive(g), bytesOf(archive(g)).substr(0, cut)); },
                         Run::Refuse, 1, {"data.dat"}});
    // Cut after the sprites and tiles: the background and the title are lost
    // (the background is asked for at Play).
    cases.push_back({"data.dat cut at 3000000",
                     [=](const fs::path& g) { writeBytes(archive(g), bytesOf(archive(g)).substr(0, 3000000)); },
                     Run::Title, 0, {"preszuns.bmp"}});
    auto editFirstHeader = [=](std::function<void(std::string&)> edit) {
        return [=](const fs::path& g) {
            std::string tar = bytesOf(archive(g));
            edit(tar);
            writeBytes(archive(g), tar);
        };
    };
    cases.push_back({"data.dat size field of letters",
                     editFirstHeader([](std::string& t) { t.replace(124, 11, "abcdefghijk"); }), Run::Refuse, 1,
                     {"data.dat"}});
    cases.push_back({"data.dat huge size field",
                     editFirstHeader([](std::string& t) { t.replace(124, 11, "77777777777"); }), Run::Refuse, 1,
                     {"data.dat"}});
    cases.push_back({"data.dat first header zeroed",
                     editFirstHeader([](std::string& t) { t.replace(0, 512, std::string(512, '\0')); }),
                     Run::Refuse, 1, {"data.dat"}});
    cases.push_back({"data.dat first header random",
                     editFirstHeader([](std::string& t) { t.replace(0, 512, randomBytes(512, 7)); }), Run::Refuse,
                     1, {"data.dat"}});
    cases.push_back({"data.dat random bytes throughout",
                     editFirstHeader([](std::string& t) { t = randomBytes(t.size(), 8); }), Run::Refuse, 1,
                     {"data.dat"}});
    for (const std::string& picture : kTitlePictures)
        cases.push_back({"data.dat without " + picture,
                         [=](const fs::path& g) { writeBytes(archive(g), tarWithout(bytesOf(archive(g)), picture)); },
                         Run::Title, 0, {picture}});
    // Without the tile sheet the background is not even asked for.
    for (const std::string& picture : kLevelPictures)
        cases.push_back({"data.dat without " + picture,
                         [=](const fs::path& g) { writeBytes(archive(g), tarWithout(bytesOf(archive(g)), picture)); },
                         Run::PlayLevel, 0, {picture}});
    return cases;
}

std::vector<FaultCase> soundCases() {
    std::vector<FaultCase> cases;
    std::string cue = firstCue();
    auto cuePath = [=](const fs::path& g) { return g / "sfx" / cue; };
    auto music = [](const fs::path& g) { return g / "music" / "burrowbop.xm"; };
    cases.push_back({"cue " + cue + " missing", [=](const fs::path& g) { fs::remove(cuePath(g)); }, Run::Title, 0,
                     {cue}});
    cases.push_back({"cue " + cue + " empty", [=](const fs::path& g) { writeBytes(cuePath(g), ""); }, Run::Title, 0,
                     {cue}});
    cases.push_back({"cue " + cue + " cut to 200 bytes (no longer Ogg Vorbis)",
                     [=](const fs::path& g) { writeBytes(cuePath(g), bytesOf(cuePath(g)).substr(0, 200)); },
                     Run::Title, 0, {cue}});
    cases.push_back({"cue " + cue + " cut in half (plays what is left)", [=](const fs::path& g) {
                         std::string b = bytesOf(cuePath(g));
                         writeBytes(cuePath(g), b.substr(0, b.size() / 2));
                     }, Run::Title, 0, {}});
    cases.push_back({"every cue empty", [](const fs::path& g) {
                         for (const auto& e : fs::directory_iterator(g / "sfx")) writeBytes(e.path(), "");
                     }, Run::Title, 0, {firstCue()}});
    cases.push_back({"music missing", [=](const fs::path& g) { fs::remove(music(g)); }, Run::Title, 0,
                     {"burrowbop.xm"}});
    cases.push_back({"music empty", [=](const fs::path& g) { writeBytes(music(g), ""); }, Run::Title, 0,
                     {"burrowbop.xm"}});
    cases.push_back({"music random bytes", [=](const fs::path& g) { writeBytes(music(g), randomBytes(20000, 9)); },
                     Run::Title, 0, {"burrowbop.xm"}});
    // A module DUMB loads but cannot play: a tempo of 0.
    cases.push_back({"music with a tempo of 0", [=](const fs::path& g) {
                         writeBytes(music(g), readWholeFile(std::string(SOURCE_DIR) +
                                                            "/tests/regressions/module/bpm-zero.xm"));
                     }, Run::Title, 0, {"burrowbop.xm"}});
    cases.push_back({"music cut in half", [=](const fs::path& g) {
                         std::string b = bytesOf(music(g));
                         writeBytes(music(g), b.substr(0, b.size() / 2));
                     }, Run::Title, 0, {}});
    return cases;
}

std::vector<FaultCase> placeCases() {
    std::vector<FaultCase> cases;
    cases.push_back({"read-only game folder", [](const fs::path& g) {
                         for (const auto& e : fs::recursive_directory_iterator(g))
                             fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write |
                                                           fs::perms::others_write, fs::perm_options::remove);
                         fs::permissions(g, fs::perms::owner_write, fs::perm_options::remove);
                     }, Run::Title, 0, {}, true});
    FaultCase other{"started from another folder", nullptr, Run::Title, 0, {}, true};
    other.folder = "other";
    cases.push_back(other);
    FaultCase link{"started through a symlink in another folder", nullptr, Run::Title, 0, {}, true};
    link.folder = "other";
    link.program = "link";
    cases.push_back(link);
    cases.push_back({"no display", nullptr, Run::NoDisplay, 1, {"cannot open the game window"}});
    return cases;
}

std::vector<FaultCase> screenCases() {
    std::vector<FaultCase> cases;
    auto level1 = [](const fs::path& g) { return g / "quib" / "e1s1.pak"; };
    cases.push_back({"intact game, close request in play", nullptr, Run::PlayLevel, 0, {}, true});
    cases.push_back({"close request during the panel wipe", nullptr, Run::CloseInWipe, 0, {}, true});
    cases.push_back({"level 1 missing", [=](const fs::path& g) { fs::remove(level1(g)); }, Run::PlayLevel, 0,
                     {"e1s1.pak"}});
    cases.push_back({"level 1 of 100 bytes", [=](const fs::path& g) {
                         writeBytes(level1(g), bytesOf(level1(g)).substr(0, 100));
                     }, Run::PlayLevel, 0, {}});
    cases.push_back({"level 1 of 901 bytes", [=](const fs::path& g) {
                         writeBytes(level1(g), bytesOf(level1(g)) + "\x01");
                     }, Run::PlayLevel, 0, {}});
    cases.push_back({"level 1 of 5000 bytes", [=](const fs::path& g) {
                         writeBytes(level1(g), bytesOf(level1(g)) + randomBytes(4100, 10));
                     }, Run::PlayLevel, 0, {}});
    cases.push_back({"level 1 all 0xffff", [=](const fs::path& g) { writeBytes(level1(g), std::string(900, '\xff')); },
                     Run::PlayLevel, 0, {}});
    cases.push_back({"level 1 random codes", [=](const fs::path& g) { writeBytes(level1(g), randomBytes(900, 11)); },
                     Run::PlayLevel, 0, {}});
    // Running as root, permissions do not stop reading: the level folder is
    // then replaced by a plain file, which no level can be read from either.
    cases.push_back({"level folder unreadable", [](const fs::path& g) {
                         if (geteuid() != 0) {
                             fs::permissions(g / "quib", fs::perms::none);
                         } else {
                             fs::remove_all(g / "quib");
                             writeBytes(g / "quib", "not a folder");
                         }
                     }, Run::PlayLevel, 0, {"e1s1.pak"}});
    cases.push_back({"data.dat without panel.bmp", [](const fs::path& g) {
                         writeBytes(g / "data.dat", tarWithout(bytesOf(g / "data.dat"), "panel.bmp"));
                     }, Run::PlayLevel, 0, {"panel.bmp"}});
    cases.push_back({"data.dat without credit.bmp", [](const fs::path& g) {
                         writeBytes(g / "data.dat", tarWithout(bytesOf(g / "data.dat"), "credit.bmp"));
                     }, Run::Credits, 0, {"credit.bmp"}});
    return cases;
}

// Runs the cases `parallel` at a time, then checks each.
void runTable(const std::vector<FaultCase>& cases, int parallel) {
    std::vector<Outcome> outcomes(cases.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < parallel; w++)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < cases.size();) outcomes[i] = runCase(cases[i]);
        });
    for (std::thread& t : workers) t.join();
    for (size_t i = 0; i < cases.size(); i++) {
        const FaultCase& c = cases[i];
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(c.name);
        std::printf("  %-58s %-14s %s\n", c.name.c_str(), o.end.text().c_str(), o.note.c_str());
        EXPECT_EQ(o.note, "") << "stderr:\n" << o.stderrText;
        EXPECT_EQ(o.end.text(), "exit " + std::to_string(c.exitCode)) << "stderr:\n" << o.stderrText;
        for (const std::string& s : c.saysOnStderr)
            EXPECT_NE(o.stderrText.find(s), std::string::npos) << "no line naming " << s << "; stderr:\n" << o.stderrText;
        if (c.quiet) {
            EXPECT_EQ(o.stderrText.find("burrowbop:"), std::string::npos) << o.stderrText;
        }
        EXPECT_EQ(o.stderrText.find("Sanitizer"), std::string::npos) << o.stderrText;
    }
}

}  // namespace

TEST(Faults, DamagedArchive) { runTable(archiveCases(), 6); }
TEST(Faults, DamagedSounds) { runTable(soundCases(), 6); }
TEST(Faults, OddPlacesAndWaysToEnd) { runTable(placeCases(), 4); }

TEST(Faults, OnAScreen) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    runTable(screenCases(), 4);
}

// The program closed 50 times in a row at moments drawn from a fixed seed:
// in its first seconds (the title barely up) and in play (the panel wipe,
// the intro, the level), by the close request or by SIGTERM, always with an
// audio device so the audio thread is running. Every one must exit 0.
TEST(Faults, FiftyClosesAtRandomMoments) {
    if (!haveVirtualScreens()) GTEST_SKIP() << "Xvfb or xdotool missing";
    struct Close {
        bool inPlay, bySignal;
        int afterMs;
    };
    std::mt19937 dice(15);
    std::vector<Close> closes;
    for (int i = 0; i < 50; i++) {
        Close c;
        c.inPlay = dice() % 2;
        c.bySignal = dice() % 4 == 0;
        c.afterMs = (int)(dice() % (c.inPlay ? 4500 : 2500));
        closes.push_back(c);
    }
    const int kWorkers = 5;
    std::vector<std::string> ends(closes.size(), "no display");
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; w++)
        workers.emplace_back([&, w] {
            VirtualScreen screen;
            if (!screen.start()) return;
            for (size_t i = w; i < closes.size(); i += kWorkers) {
                const Close& c = closes[i];
                GameProcess game({{}, screen.gameEnv()});
                unsigned long window = screen.waitForGameWindow(kStartSeconds);
                if (c.inPlay && window && screen.waitForPicture(50000, kStartSeconds)) screen.click(400, 330);
                std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));  // the moment of the close
                if (c.bySignal || !window)
                    game.signal(SIGTERM);
                else
                    screen.requestClose(window);
                ends[i] = game.waitForExit(kEndSeconds).text();
            }
        });
    for (std::thread& t : workers) t.join();
    for (size_t i = 0; i < closes.size(); i++)
        EXPECT_EQ(ends[i], "exit 0") << "close " << i << ": " << (closes[i].bySignal ? "SIGTERM " : "close request ")
                                     << closes[i].afterMs << " ms after "
                                     << (closes[i].inPlay ? "Play" : "the window showed");
}
