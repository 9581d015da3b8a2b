// solver_replay.cpp -- a replay without drawing (see the header). Counts
// exactly what runReplay counts, in the same way. A solution never goes past
// its winning frame, so no level is started while the pictures are away.
#include "tools/lib/solver_replay.h"

#include "actors/actors.h"
#include "shell/shell.h"
#include "tools/lib/game_driver.h"
#include "tools/lib/session_snapshot.h"

static int countKind(int kind) {
    int n = 0;
    for (Actor* a = session.actors; a; a = a->next)
        if (a->kind == kind) n++;
    return n;
}

// A start-up is most of the cost of a short replay (every sound decoded,
// every picture loaded). The state just after the first start-up of a game
// folder is kept and put back for the next replays, which then start exactly
// as after a start-up of their own: the state hashes recorded by the solver,
// which boots afresh for each check, prove it level by level.
static std::string startedFolder;
static SessionSnapshot afterStartUp;

static bool freshStart(const std::string& gameFolder) {
    if (gameFolder == startedFolder && session.window) {
        restoreSnapshot(afterStartUp);
        return true;
    }
    startedFolder.clear();
    if (bootGame(gameFolder) != 0) return false;
    startedFolder = gameFolder;
    saveSnapshot(afterStartUp);
    return true;
}

ReplayResult playSolutionQuietly(const std::string& gameFolder, const Replay& r) {
    ReplayResult res;
    if (!freshStart(gameFolder)) return res;
    if (playFromTitle(r.level)) {
        res.started = true;
        res.monsters = countKind(FastMonster) + countKind(SlowMonster);
        int goldAtStart = session.goldLeft;
        for (size_t i = 0; i < r.masks.size(); i++) {
            bool bombBefore = session.bombInPlay;
            int level = session.currentLevel;
            // No drawing while the level is on: the level start builds the
            // level through the drawing pass and its first drawing clears
            // panelPending, so those frames, and a restart after a lost
            // hero, see the pictures.
            int state = session.screenState;
            setSearchDrawing(!((state == LevelIntro || state == Playing) && !session.panelPending));
            if (!stepFrame(r.masks[i])) break;
            res.framesRun++;
            if (!bombBefore && session.bombInPlay) res.bombs++;
            int bad = 0;
            for (int m : session.marks) bad += m < 0;
            if (bad > res.badMarksMax) res.badMarksMax = bad;
            if (session.screenState == HeroDied) res.heroLost = true;
            if (session.currentLevel == level) res.goldTaken = goldAtStart - session.goldLeft;
            if (session.screenState == LevelWon || session.screenState == GameComplete) {
                res.won = true;
                res.wonAtFrame = (int)i + 1;
                break;
            }
        }
    }
    res.finalState = session.screenState;
    res.finalHash = sessionStateHash();
    setSearchDrawing(true);
    return res;
}
