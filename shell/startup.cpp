// startup.cpp -- start-up and the main loop.
#include <cstdio>
#include <cstring>
#include <string>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "ground/sprites.h"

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

int startUp(const LaunchOptions& options) {
    forgetReportedFiles();
    resetGameState();
    static_cast<DemoState&>(session) = DemoState{};  // no demo playing, none shown on the title yet
    // The level reached and the window mode of the last run; the command
    // line wins over both.
    loadRememberedState(kLastLevel);
    if (options.level > 0)
        session.selectedLevel = (int16_t)options.level;
    else if (rememberedLevel() > 0)
        session.selectedLevel = (int16_t)rememberedLevel();
    bool windowed = options.windowMode >= 0 ? options.windowMode == 1 : rememberedWindowMode() == 1;
    int speed = options.speed ? options.speed : rememberedSpeed() ? rememberedSpeed() : options.firstSpeed;

    session.window = newWindow();
    bool opened = session.window && createWindow(session.window, windowed, "BURROWBOP");
    if (!opened) {
        std::fprintf(stderr, "burrowbop: cannot open the game window: %s\n", platformError());
        showCursor();
        return 1;
    }
    startSpeedPacing(speed);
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
    chooseHintLanguage(options.language);
    loadMusic();
    armMusicFade();
    resetMusicSection();
    startMusic();

    enterTitle();
    // Neither picture the title needs could be used: the archive is as good
    // as missing, and the game would be a black window.
    if (!session.spriteSheet && !session.screenPicture) {
        std::fprintf(stderr, "burrowbop: cannot open %s\n", archive.c_str());
        showCursor();
        return 1;
    }
    hideCursor();
    if (options.playMade)
        playCodeLevel(options.madeLevel, options.madeSolution);
    else if (options.workshop)
        enterWorkshop();
    return 0;
}

// While the title is still, the loop waits for input instead of drawing
// the same picture 60 times a second; the frames that went by meanwhile
// are passed as the still frames they would have been, so the game's
// clocks (the idle demo after 30 s) keep time as if they had run.
static void restWhileStill() {
    int frames = stillTitleFrames();
    if (frames > 0) passStillTitleFrames(waitWhileStill(session.window, frames));
}

bool mainLoopPass() {
    if (isQuitRequested(session.window) || session.screenState == Quit) return false;
    setFrameStep();
    runFrame();
    paceThisFrame();
    flipBackBuffer(session.window, true, true);
    bool windowed;
    if (windowModeSwitched(session.window, windowed)) rememberWindowMode(windowed);  // F11 or Alt+Enter
    restWhileStill();
    return true;
}

int runMainLoop() {
    while (mainLoopPass()) {
    }
    showCursor();
    return 0;
}
