// replay.cpp -- playing recorded games headless (ground/replay_file reads
// and writes them).
#include "tools/lib/driver/replay.h"

#include "platform/headless/headless.h"
#include "play/play.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tools/lib/driver/game_driver.h"

static int countKind(int kind) {
    int n = 0;
    for (Actor* a = session.actors; a; a = a->next)
        if (a->kind == kind) n++;
    return n;
}

// Each record copy slices the matching base part out of `session`; the snapshot holds the rest of
// the game state.
void saveStartUpPoint(StartUpPoint& out) {
    saveSnapshot(out.game);
    out.title = session;
    out.help = session;
    out.sequence = session;
}

// The snapshot goes back first, then the three shell records are assigned onto their base parts of
// `session`.
void restoreStartUpPoint(const StartUpPoint& point) {
    restoreSnapshot(point.game);
    static_cast<TitleState&>(session) = point.title;
    static_cast<HelpState&>(session) = point.help;
    static_cast<SequenceState&>(session) = point.sequence;
}

// `startedFolder` names the folder whose start-up `afterStartUp` holds. It is cleared before each
// boot, so a failed boot leaves nothing to reuse.
static std::string startedFolder;
static StartUpPoint afterStartUp;

bool startGameFrom(const std::string& gameFolder, bool reuse) {
    // Reuse also needs a live window, meaning a start-up in this process is still in place.
    if (reuse && gameFolder == startedFolder && session.window) {
        restoreStartUpPoint(afterStartUp);
        return true;
    }
    startedFolder.clear();
    if (bootGame(gameFolder) != 0) return false;
    startedFolder = gameFolder;
    saveStartUpPoint(afterStartUp);
    return true;
}

// Nothing needs drawing while the level plays. The level's build and its
// first drawing (which clears panelPending), and a restart after a lost
// hero, run with drawing on all the same.
static bool quietFrame(bool drawing) {
    int state = session.screenState;
    // Drawing can be skipped only during the intro or play, and only once no panel is pending.
    bool levelOn = (state == LevelIntro || state == Playing) && !session.panelPending;
    return !drawing && levelOn;
}

ReplayResult runReplay(const std::string& gameFolder, const Replay& r, const ReplayOptions& options) {
    ReplayResult res;
    if (!startGameFrom(gameFolder, options.reuseStartUp)) return res;
    if (!playFromTitle(r.level)) return res;
    res.started = true;
    // Monsters are counted in the intro's first frame, before any can be lost.
    res.monsters = countKind(FastMonster) + countKind(SlowMonster);
    int goldAtStart = session.goldLeft;
    size_t nextCheck = 0;
    for (size_t i = 0; i < r.masks.size(); i++) {
        bool bombBefore = session.bombInPlay;
        bool holeBefore = session.holeActive;
        int level = session.currentLevel;
        headlessSetDrawing(!quietFrame(options.drawing));
        if (!stepFrame(r.masks[i])) break;
        res.framesRun++;
        // Checks are matched in order, and at most one per frame: a check counts only when its
        // frame equals the number of frames run so far.
        if (nextCheck < r.checks.size() && r.checks[nextCheck].frame == res.framesRun) {
            uint64_t hash = sessionStateHash();
            if (hash == r.checks[nextCheck].hash) {
                res.checksMet++;
            } else if (res.firstDivergentFrame < 0) {
                res.firstDivergentFrame = res.framesRun;
                res.divergentHash = hash;
            }
            nextCheck++;
        }
        // For example, with `hashEvery` 10 this keeps the hashes of frames 10, 20, 30, and so on.
        if (options.hashEvery > 0 && res.framesRun % options.hashEvery == 0)
            res.hashes.push_back({res.framesRun, sessionStateHash()});
        // Bombs and digs count on the change from false to true over one frame, so a bomb lasting
        // many frames counts once.
        if (!bombBefore && session.bombInPlay) res.bombs++;
        if (!holeBefore && session.holeActive) res.digs++;
        if (session.holeActive) {
            // The hole's cell index splits into column and row; for example, 2 * kGridColumns + 5
            // gives column 5, row 2. A monster counts as trapped when x + 16 and y + 16 fall in
            // that cell.
            int hc = session.holeCell % kGridColumns, hr = session.holeCell / kGridColumns;
            for (const Actor* a = session.actors; a; a = a->next)
                if ((a->kind == FastMonster || a->kind == SlowMonster) && ((int)a->x + 16) / kCellSize == hc &&
                    ((int)a->y + 16) / kCellSize == hr) {
                    res.trapped++;
                    break;
                }
        }
        int bad = 0;
        // A mark counts as bad when it is negative.
        for (int m : session.marks) bad += m < 0;
        if (bad > res.badMarksMax) res.badMarksMax = bad;
        if (session.screenState == HeroDied) res.heroLost = true;
        // Gold taken is updated only while the level is unchanged over the frame, so it stops at
        // its last value once the level changes.
        if (session.currentLevel == level) res.goldTaken = goldAtStart - session.goldLeft;
        if (!res.won && (session.screenState == LevelWon || session.screenState == GameComplete)) {
            res.won = true;
            // `wonAtFrame` is 1-based, equal to `framesRun` on that frame.
            res.wonAtFrame = (int)i + 1;
            if (options.stopAtWin) break;
        }
    }
    // Drawing is turned back on whatever the loop did with it.
    headlessSetDrawing(true);
    res.finalState = session.screenState;
    res.finalHash = sessionStateHash();
    return res;
}
