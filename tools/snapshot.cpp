// snapshot -- renders screens of the real game, headless, to PNG files:
// the title (offering LEVEL), a level in play, the pause sign and the
// credits.
//   snapshot GAME_FOLDER OUT_FOLDER [LEVEL]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "tools/lib/driver/game_driver.h"

static bool save(const std::string& dir, const char* name) {
    std::string path = dir + "/" + name;
    bool ok = headlessSavePng(path.c_str());
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: snapshot GAME_FOLDER OUT_FOLDER [LEVEL]\n");
        return 2;
    }
    std::string game = argv[1], out = argv[2];
    int level = argc > 3 ? std::atoi(argv[3]) : 1;
    std::filesystem::create_directories(out);
    if (bootGame(game) != 0) return 1;
    headlessSetMouse(395, 325, false);
    session.selectedLevel = (int16_t)level;  // the title offers the level shot below
    stepFrame(0);
    save(out, "title.png");
    if (!playFromTitle(level)) return 1;
    for (int i = 0; i < 100; i++) stepFrame(0);
    save(out, "intro.png");
    for (int i = 0; i < 90; i++) stepFrame(0);
    save(out, "level.png");
    stepFrame(InputPause);
    save(out, "pause.png");
    openCreditsFromLevel();
    save(out, "credits.png");
    return 0;
}
