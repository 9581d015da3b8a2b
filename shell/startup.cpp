// startup.cpp -- start-up and the main loop.
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/actors.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/sprites.h"

static const float kFrameStepMs = 16.66667f;

void setFrameStep() { session.frameStep = kFrameStepMs; }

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

void resetGameState() {
    clearActors();
    static_cast<GameState&>(session) = GameState{};
    setStartupValues();
}

int startUp() {
    forgetReportedFiles();
    resetGameState();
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
    armMusicFade();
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
