// rewind.cpp -- the game taken back a second per press, up to 30 seconds.
//
// Ten times a second of play (every sixth Playing frame, and as play
// begins) the game state is saved into a ring of snapshots (saveSnapshot,
// solve/snapshot: the state by value and a copy of the actor list). A press
// of Backspace, a pad's left shoulder or the status bar's rewind picture
// puts back the newest snapshot taken at least a second of play before the
// moment shown, and drops the newer ones; held, it goes on back, one
// second at the first repeat after 0.5 s and then every 0.4 s, a pace a
// child can follow. While it is held the game stands still; a quick
// falling whistle sounds at each step and a small rewind picture shows over
// the hero; when it is let go, play goes on from there.
//
// Where it works: in play, in the pause (the game stays paused, at the
// earlier moment) and while the lost hero falls (a child who just lost
// goes back instead of starting the level again: the restart, and the
// count of restarts that offers "show me how", only come if the fall ends).
// Never on the title, in the intro, once the level is won, while a demo or
// "show me how" plays. The ring is emptied at every level start, so "show
// me how" (which starts the level afresh) never meets it, and the level
// remembered on the title is left alone (only a level start moves it).
//
// It is not a rule of the game: the control is not in the InputMask
// (ShellControls, sampled beside it), replays and demos never hold it, and
// what a step puts back is the state of the game only. What the state
// list marks NotHashed -- input latches, the music's level, the offers of
// help, the count of restarts -- stays as it is now; so does the pause
// key's latch. In a made level the child's recorded play is cut back with
// it, so a win after a rewind keeps a solution that wins.
//
// The status bar's picture (x 182-226) shows only when a rewind is likely
// wanted, so that the bar of an ordinary moment of play looks as it always
// did: for 5 s after a bad mark or a step back, while the lost hero falls,
// and blinking, with a short question of a sound, when the level can no
// longer be won from where the hero is (shell/rescue). A press there then
// goes back to the last moment, at least a second back, when it still
// could. The keys work whenever there is something to go back to.
#include <cstring>
#include <vector>

#include "play/play.h"
#include "audio/audio.h"
#include "ground/state_fields.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/tap.h"
#include "solve/solve.h"

namespace {

const float kFirstRepeatMs = 500.0f;  // held: the second step
const float kRepeatMs = 400.0f;       // held: each step after it
const float kSignMs = 700.0f;         // the picture over the hero after a step
const float kOfferMs = 5000.0f;       // the status bar's picture after a bad mark or a step
const int kBlinkFrames = 20;          // a dead end: the picture on, then off, this many frames

struct RewindPoint {
    SessionSnapshot snapshot;
    int frame = 0;            // frames of play before it (the ring's clock)
    size_t madeFrames = 0;    // a made level's recorded frames that reach it
    bool mayBeWon = false;    // the cell model, asked at this very moment, found a way
};

// The ring and what the rewind keeps between frames. Like the pictures,
// this belongs to the running program, not to the game state.
struct Rewind {
    std::vector<RewindPoint> points = std::vector<RewindPoint>(kRewindPoints);
    int first = 0, count = 0;  // the oldest point, and how many
    int playFrames = 0;        // frames of play of this attempt (a step sets it back)
    bool holding = false;      // the rewind is held and does something (not ignored)
    bool ignored = false;      // this hold began where there was nothing to do
    bool stepped = false;      // a step was made in this hold: the game stands still
    float heldMs = 0;          // since the hold's last step
    int steps = 0;             // steps in this hold
    float signMs = 0;          // the picture over the hero shows this much longer
    float offerMs = 0;         // the status bar's picture shows this much longer
    int badMarks = 0;          // bad marks seen at the last frame of play
    bool asked = false;        // the question of a dead end was heard
    int blinkFrame = 0;
    SessionSnapshot still;     // the moment shown, kept while the actors' pass draws it
};
Rewind rw;

RewindPoint& pointAt(int i) { return rw.points[(rw.first + i) % kRewindPoints]; }

int badMarkCount() {
    int n = 0;
    for (int i = 0; i < kMarkSlots; i++) n += session.marks[i] < 0;
    return n;
}

bool deadEnd() { return deadEndVerdict() == DeadEndProven; }

// A screen and a moment where a step back may be taken.
bool rewindScreen() {
    int state = session.screenState;
    if (state != Playing && state != Paused && state != HeroDied) return false;
    return session.demoMode == DemoOff && !madeLevelShowing();
}

// The point a step goes back to, or -1: the newest at least a second of
// play before now (or, nearer than that, the start of the ring). At a dead
// end, the newest of those at which the level could still be won, if any.
int stepTarget() {
    int limit = rw.playFrames - kRewindStepFrames, target = -1;
    for (int i = rw.count - 1; i >= 0 && target < 0; i--)
        if (pointAt(i).frame <= limit) target = i;
    if (target < 0 && rw.count > 0 && pointAt(0).frame < rw.playFrames) target = 0;
    if (target > 0 && deadEnd())
        for (int i = target; i >= 0; i--)
            if (pointAt(i).mayBeWon) return i;
    return target;
}

// Every NotHashed field of the state back to its value in `now`: a step
// back is a step of the game, not of the input or of what the game shows.
// The shell's own records (the title's, the help's, the pause's) are not in
// a snapshot, so they stay as they are without this.
void keepNotHashed(const GameState& now) {
    GameState& state = session;
    forEachStateField(now, [&](const char*, auto hashing, const auto& field) {
        if constexpr (decltype(hashing)::value == FieldHashing::NotHashed) {
            size_t offset = (const char*)&field - (const char*)&now;
            std::memcpy((char*)&state + offset, &field, sizeof field);
        }
    });
}

void stepBackTo(int index) {
    cancelTap();  // a way planned for the moment left behind leads nowhere now
    RewindPoint& p = pointAt(index);
    bool paused = session.screenState == Paused;
    bool pauseKeyHeld = session.pauseKeyHeld;
    bool clockOn = session.timeWarningOn;
    GameState now = session;
    now.actors = nullptr;
    restoreSnapshot(p.snapshot);
    keepNotHashed(now);
    session.pauseKeyHeld = pauseKeyHeld;
    if (paused) {
        session.paused = true;
        session.screenState = Paused;
    }
    // What was heard of the moment left behind ends with it.
    if (clockOn && !session.timeWarningOn) stopCue(CueClock);
    stopCue(CueLost);
    if (!session.bombInPlay) stopCue(CueFuse);
    rw.count = index + 1;
    rw.playFrames = p.frame;
    rw.badMarks = badMarkCount();
    cutMadeLevelRecord(p.madeFrames);
    forgetDeadEnd();
    rw.asked = false;
    rw.signMs = kSignMs;
    rw.offerMs = kOfferMs;
    rw.steps++;
    playCue(CueRewind, session.sfxVolume);
}

// One still frame: the level, the status bar and the actors as they stand.
// The actors' pass runs as in the pause, and whatever it moved (bobbing
// bags, rising marks) is put back afterwards.
void drawStill() {
    saveSnapshot(rw.still);
    int state = session.screenState;
    session.screenState = Paused;
    buildOrDrawLevel(session.tileSheet);
    drawStatusBar();
    updateAndDrawActors();
    session.screenState = state;
    restoreSnapshot(rw.still);
    if (state == Paused) {
        const SheetRect& s = kPauseSign;
        drawSprite(session.spriteSheet, s.x, s.y, (session.screenWidth - s.w) / 2, (session.screenHeight - s.h) / 2,
                   s.w, s.h);
    }
}

void takePoint() {
    if (rw.count == kRewindPoints) {
        rw.first = (rw.first + 1) % kRewindPoints;
        rw.count--;
    }
    RewindPoint& p = pointAt(rw.count);
    saveSnapshot(p.snapshot);
    p.frame = rw.playFrames;
    p.madeFrames = madeLevelFramesRecorded();
    p.mayBeWon = deadEndVerdictIsFresh() && deadEndVerdict() == DeadEndWinnable;
    rw.count++;
}

bool canGoBack() { return rewindScreen() && rw.count > 0 && pointAt(0).frame < rw.playFrames; }

}  // namespace

bool rewindOffered() {
    if (!canGoBack()) return false;
    return rw.offerMs > 0 || rw.stepped || session.screenState == HeroDied || deadEnd();
}

bool rescueOffered() { return canGoBack() && deadEnd(); }

bool runRewindFrame(InputMask mask) {
    const ShellControls& c = session;
    if (!c.rewindHeld) {
        rw.holding = rw.ignored = rw.stepped = false;
        return false;
    }
    if (!c.rewindWasHeld) {
        // A new press: a click or a tap counts only on the picture shown.
        rw.steps = 0;
        rw.heldMs = 0;
        rw.stepped = false;
        rw.ignored = !canGoBack() || (c.rewindByPointer && !rewindOffered());
        rw.holding = !rw.ignored;
        if (rw.holding) {
            int target = stepTarget();
            if (target >= 0) {
                stepBackTo(target);
                rw.stepped = true;
            } else {
                rw.ignored = true;
                rw.holding = false;
            }
        }
    } else if (rw.holding && rewindScreen()) {
        rw.heldMs += session.frameStep;
        float due = rw.steps <= 1 ? kFirstRepeatMs : kRepeatMs;
        if (rw.heldMs >= due) {
            rw.heldMs = 0;
            int target = stepTarget();
            if (target >= 0) stepBackTo(target);
        }
    }
    if (!rw.stepped || !rewindScreen() || (mask & InputEscape)) return false;
    // The frames of a rewind are not frames of play.
    cutMadeLevelRecord(pointAt(rw.count - 1).madeFrames);
    drawStill();
    return true;
}

void afterRewindableFrame(int before, bool still) {
    if (still || session.demoMode != DemoOff || madeLevelShowing()) return;
    int now = session.screenState;
    bool played = before == Playing || (before == LevelIntro && now == Playing);
    if (!played) return;
    if (before == Playing) {
        rw.playFrames++;
        if (rw.offerMs > 0) rw.offerMs -= session.frameStep;
        int bad = badMarkCount();
        if (bad > rw.badMarks) rw.offerMs = kOfferMs;
        rw.badMarks = bad;
    }
    if (now != Playing) return;
    if (before == Playing) watchForDeadEnd();
    if (!deadEnd()) rw.asked = false;  // a later dead end asks again
    if (rescueOffered() && !rw.asked) {
        rw.asked = true;
        rw.blinkFrame = 0;
        playCue(CueRewindAsk, session.sfxVolume);
    }
    if (rw.playFrames % kRewindFramesPerPoint == 0) takePoint();
}

void clearRewind() {
    rw.first = rw.count = 0;
    rw.playFrames = 0;
    rw.holding = rw.ignored = rw.stepped = false;
    rw.heldMs = rw.signMs = rw.offerMs = 0;
    rw.steps = 0;
    rw.badMarks = badMarkCount();
    rw.asked = false;
    forgetDeadEnd();
}

void drawRewindSigns() {
    if (rw.signMs > 0) rw.signMs -= session.frameStep;
    if (!rewindScreen()) return;
    const SheetRect& s = kRewindSign;
    if (rw.signMs > 0 || rw.stepped) {
        if (const Actor* h = findActor(Hero)) {
            int x = (int)h->x + 16 - s.w / 2, y = (int)h->y - s.h - 4;
            if (x < 0) x = 0;
            if (x > session.screenWidth - s.w) x = session.screenWidth - s.w;
            if (y < 0) y = (int)h->y + 36;
            drawSprite(session.spriteSheet, s.x, s.y, x, y, s.w, s.h);
        }
    }
    if (!rewindOffered()) return;
    if (rescueOffered() && !rw.stepped && (rw.blinkFrame++ / kBlinkFrames) % 2 != 0) return;
    drawSprite(session.spriteSheet, s.x, s.y, kRewindSignX, session.screenHeight - 24 + (24 - s.h) / 2, s.w, s.h);
}

int rewindPointsHeld() { return rw.count; }
size_t rewindRingBytes() {
    size_t bytes = sizeof rw + rw.points.capacity() * sizeof(RewindPoint) + rw.still.actors.capacity() * sizeof(Actor);
    for (const RewindPoint& p : rw.points) bytes += p.snapshot.actors.capacity() * sizeof(Actor);
    return bytes;
}
int rewindFramesPlayed() { return rw.playFrames; }
