// startup.cpp -- start-up, the main loop, and the picture helpers every
// drawing part of the game uses.
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/actors.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const float kFrameStepMs = 16.66667f;

void setFrameStep() { session.frameStep = kFrameStepMs; }

Picture* loadKeyedPicture(const char* name) {
    Picture* p = newPicture();
    if (!p) return nullptr;
    setColorKey(p, true, 0, 0, 255);
    // The platform lower-cases the name in place: give it a private copy.
    std::string copy(name);
    if (!loadPicture(p, &copy[0], 1, 1)) {
        deletePicture(p);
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

// Called by the title's Play button (the title itself needs only its own
// picture and the sprite sheet, so start-up leaves these two for then). The
// background is only replaced when the tile sheet loaded.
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

int startUp(const LaunchOptions& options) {
    setStartupValues();
    // The level reached and the window mode of the last run; the command
    // line wins over both.
    loadRememberedState(kLastLevel);
    if (options.level > 0)
        session.selectedLevel = (int16_t)options.level;
    else if (rememberedLevel() > 0)
        session.selectedLevel = (int16_t)rememberedLevel();
    bool windowed = options.windowMode >= 0 ? options.windowMode == 1 : rememberedWindowMode() == 1;

    session.window = newWindow();
    bool opened = session.window && createWindow(session.window, session.screenWidth, session.screenHeight, 32,
                                                 windowed, "BURROWBOP");
    if (!opened) {
        std::fprintf(stderr, "burrowbop: cannot open the game window\n");
        showCursor();
        return 1;
    }
    setMaxFrameRate(session.window, 60);
    setWindowIcon(session.window, makeGamePath("burrowbop.png"));

    std::string archive = makeGamePath("data.dat");
    if (mountArchive(archive.c_str()) != 0) {
        std::fprintf(stderr, "burrowbop: cannot open %s\n", archive.c_str());
        showCursor();
        return 1;
    }
    session.spriteSheet = loadKeyedPicture("spriteszuns.bmp");

    std::string sfx = makeGamePath("sfx\\");
    loadSoundBank(sfx.c_str());
    loadMusic();
    session.musicFadeLevel = (float)session.musicVolume;
    resetMusicSection();
    startMusic();

    enterTitle();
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
