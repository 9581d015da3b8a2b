// startup.cpp -- start-up, the main loop, and the picture helpers every
// drawing part of the game uses.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "actors/actors.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const float kFrameStepMs = 16.66667f;

void setFrameStep() { session.frameStep = kFrameStepMs; }

static std::set<std::string> reportedFiles;

void reportFileProblem(const std::string& path, const char* what) {
    if (!reportedFiles.insert(path).second) return;
    std::fprintf(stderr, "burrowbop: %s: %s\n", path.c_str(), what);
}

bool fileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

Picture* loadKeyedPicture(const char* name) {
    Picture* p = newPicture();
    if (!p) return nullptr;
    setColorKey(p, true, 0, 0, 255);
    // The platform lower-cases the name in place: give it a private copy.
    std::string copy(name);
    if (!loadPicture(p, &copy[0], 1, 1)) {
        deletePicture(p);
        reportFileProblem(std::string(name) + " in " + makeGamePath("data.dat"), "missing or damaged: not drawn");
        return nullptr;
    }
    return p;
}

void drawSprite(Picture* p, int sx, int sy, int dx, int dy, int w, int h) {
    if (!p) return;
    blitAlphaRect(p, (float)sx, (float)sy, (float)(sx + w), (float)(sy + h), (float)dx, (float)dy, 0, 0);
}

void releasePicture(Picture*& p) {
    if (p) deletePicture(p);
    p = nullptr;
}

// Called at start-up and by the title's Play button. The background is
// only replaced when the tile sheet loaded.
void loadLevelPictures() {
    releasePicture(session.tileSheet);
    session.tileSheet = loadKeyedPicture("table1zuns.bmp");
    if (!session.tileSheet) return;
    releasePicture(session.screenPicture);
    session.screenPicture = loadKeyedPicture("bg1.bmp");
}

void setStartupValues() {
    session.screenWidth = 800;
    session.screenHeight = 600;
    session.sfxVolume = 70;
    session.musicVolume = 120;
    session.selectedLevel = 1;
    session.episode = 1;
    resetRandom();
}

int startUp() {
    reportedFiles.clear();
    setStartupValues();
    session.window = newWindow();
    bool opened = session.window && createWindow(session.window, session.screenWidth, session.screenHeight, 32,
                                                 false, "BURROWBOP");
    if (!opened) {
        std::fprintf(stderr, "burrowbop: cannot open the game window: %s\n", platformError());
        showCursor();
        return 1;
    }
    setMaxFrameRate(session.window, 60);

    std::string archive = makeGamePath("data.dat");
    if (mountArchive(archive.c_str()) != 0) {
        std::fprintf(stderr, "burrowbop: cannot open %s\n", archive.c_str());
        showCursor();
        return 1;
    }
    loadLevelPictures();
    session.spriteSheet = loadKeyedPicture("spriteszuns.bmp");

    std::string sfx = makeGamePath("sfx\\");
    loadSoundBank(sfx.c_str());
    loadMusic();
    session.musicFadeLevel = (float)session.musicVolume;
    resetMusicSection();
    startMusic();

    enterTitle();
    // Not one picture of the archive could be used: it is as good as
    // missing, and the game would be a black window.
    if (!session.tileSheet && !session.spriteSheet && !session.screenPicture) {
        std::fprintf(stderr, "burrowbop: cannot open %s\n", archive.c_str());
        showCursor();
        return 1;
    }
    hideCursor();
    return 0;
}

bool mainLoopPass() {
    resetView(session.window);
    if (isQuitRequested(session.window) || session.screenState == Quit) return false;
    setFrameStep();
    runFrame();
    flipBackBuffer(session.window, true, true);
    return true;
}

int runMainLoop() {
    while (mainLoopPass()) {
    }
    showCursor();
    return 0;
}
