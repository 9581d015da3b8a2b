// game_driver.cpp -- the game headless, driven by input masks.
#include "tools/lib/driver/game_driver.h"

#include "play/play.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"

// Frees the actors, the three pictures, each loaded sound and the music. It then resets `session`
// to a default `GameSession`, so the next start-up begins from nothing.
void shutDownGame() {
    clearActors();
    releasePicture(session.spriteSheet);
    releasePicture(session.tileSheet);
    releasePicture(session.screenPicture);
    for (int i = 0; i < session.soundCount; i++)
        if (session.soundBank[i].sound) deleteSound(session.soundBank[i].sound);
    if (session.music) deleteSound(session.music);
    session = GameSession{};
}

int bootGame(const std::string& gameFolder) {
    shutDownGame();
    // The headless keys and pointer are reset so nothing held from an earlier run leaks into
    // `startUp`.
    headlessSetGameFolder(gameFolder.c_str());
    headlessReleaseAllKeys();
    headlessSetMouse(0, 0, false);
    return startUp();
}

void holdKeysFor(InputMask mask) {
    // Releasing every key first means only the bits in `mask` end up held. Several bindings can
    // share a bit; for Bomb, only the first matching binding in `kInputKeys` is pressed.
    headlessReleaseAllKeys();
    bool bombDone = false;
    for (int i = 0; i < kInputKeyCount; i++) {
        const InputKeyBinding& k = kInputKeys[i];
        if (!(mask & k.bit)) continue;
        if (k.bit == InputBomb) {
            if (bombDone) continue;
            bombDone = true;
        }
        headlessSetKey(k.key, true);
    }
}

bool stepFrame(InputMask mask) {
    holdKeysFor(mask);
    return mainLoopPass();
}

bool playFromTitle(int level) {
    if (session.screenState != Title) return false;
    session.selectedLevel = (int16_t)level;
    const TitleButton& play = kTitleButtons[ButtonPlay];
    // The pointer goes to Play's centre. One frame runs with no keys, then one with Select, and
    // then the function checks that the intro of `level` was reached.
    headlessSetMouse((play.left + play.right) / 2, (play.top + play.bottom) / 2, false);
    stepFrame(0);
    stepFrame(InputSelect);
    bool ok = session.screenState == LevelIntro && session.currentLevel == level;
    headlessReleaseAllKeys();
    return ok;
}

bool openCreditsFromLevel() {
    stepFrame(0);
    stepFrame(InputEscape);
    const TitleButton& exitButton = kTitleButtons[ButtonExit];
    headlessSetMouse(exitButton.left + 10, exitButton.top + 10, false);
    stepFrame(0);
    stepFrame(InputSelect);
    // The pointer is moved off the Exit button's spot before the frame that shows the credits.
    headlessSetMouse(600, 400, false);
    stepFrame(0);
    return session.screenState == Credits;
}

Actor* actorOf(int kind, int n) { return findActor(kind, n); }
