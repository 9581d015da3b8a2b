// level_copy.cpp -- a copy of the game that plays a level with play's own
// rules (see solve.h). Used by the search, by the replay of a share code's
// solution, and by the tests that hold it against the player's game.
#include <cstring>
#include <utility>

#include "audio/audio.h"
#include "solve/solve.h"

LevelCopy::LevelCopy() { own.rulesOnly = true; }

LevelCopy::~LevelCopy() {
    CopyInPlay in(*this);
    clearActors();
}

CopyInPlay::CopyInPlay(LevelCopy& copy) : copy_(copy) { std::swap(session, copy_.own); }

CopyInPlay::~CopyInPlay() { std::swap(session, copy_.own); }

// What the shell does around these steps for a player (the panel wipe, the
// help for a stuck child, the remembered level) changes nothing the rules
// read; what it does to the state's fields is done here in the same order.
void startLevelInCopy(const MadeLevel& cells, int level) {
    resetToTitleValues();            // as a replay and a made level start
    setFrameStep();
    session.selectLatch = false;     // Play pressed
    session.currentLevel = level;
    if (level > 0) session.selectedLevel = (int16_t)level;
    clearActors();
    if (level == 0) std::memcpy(session.grid, cells.cells, sizeof session.grid);
    beginNewGame();
    beginLevel();
    session.buttonHovered = true;  // as Play pressed on the title leaves it
}

void stepCopy(InputMask mask) {
    switch (session.screenState) {
    case LevelIntro:
        // The level's first drawing after the panel wipe (the game draws,
        // the copy has nothing to draw with).
        session.panelPending = false;
        drawStatusBar();
        updateAndDrawActors();
        animateActors();
        introRules();
        break;
    case Playing: playRules(mask); break;
    default: break;
    }
}

bool copyWon() { return session.screenState == LevelWon || session.screenState == GameComplete; }

bool solutionWins(const MadeLevel& cells, int level, const std::vector<InputMask>& masks, int* wonAt) {
    LevelCopy copy;
    CopyInPlay in(copy);
    startLevelInCopy(cells, level);
    for (size_t i = 0; i < masks.size(); i++) {
        stepCopy(masks[i]);
        if (copyWon()) {
            if (wonAt) *wonAt = (int)i + 1;
            return true;
        }
        if (session.screenState != LevelIntro && session.screenState != Playing) return false;
    }
    return false;
}
