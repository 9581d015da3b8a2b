// hero.cpp -- the hero: placing it, steering it from the frame's controls,
// what it touches, the exit door, the level-skip keys, and its loss.
//
// updateHero runs once per Playing frame after the actor and animation
// passes, and once with an empty mask at the end of startLevel.
#include "play/play.h"
#include "audio/audio.h"

static const float kProtectionMs = 3000.0f;  // after a monster touch
static const float kHeroSpeed = 0.12f;       // walking, climbing, on a rope: px per ms
static const float kBonusTimeSeconds = 30;   // what a time bonus adds

static void finishLastLevel();

void placeHero() {
    Actor* h = findActor(Hero);
    if (!h) return;
    h->pose = 0;
    h->x = (float)session.heroStartX;
    h->y = (float)session.heroStartY;
    h->vy = 0;
    h->srcX = 288;
    h->srcY = 0;
    h->frame = 0;
    h->frameClock = 0;
}

static void playOneOfThree(int base) { playCue(base + nextRandom() % 3, session.sfxVolume); }

static bool touches(const Actor* h, const Actor* a) {
    return isNear((int)h->x, (int)h->y, (int)a->x, (int)a->y);
}

static void takeGoldBag(Actor* bag) {
    playCue(CueGold, session.sfxVolume);
    playOneOfThree(CueGoldCompanion);
    addMarks(true, 1, bag->x, bag->y);
    session.goldLeft -= 1;
    if (session.goldLeft <= 0) {
        Actor* door = findActor(ExitDoor);
        if (door) {
            door->frameClock = 0;
            door->frame = 0;
        }
        session.doorOpen = true;
        playCue(CueDoorOpens, session.sfxVolume);
    }
}

// Good marks a star bonus gives: Bonus100 one, Bonus150 two, ... Bonus500 five.
static int marksOfBonus(int kind) { return kind - Bonus100 + 1; }

// What touching one actor does. Returns true when that actor was taken
// (removed from the list).
static bool touchActor(Actor* h, Actor* a) {
    int v = session.sfxVolume;
    switch (a->kind) {
    case Trampoline:
        playCue(CueHeroBounce, v);
        playOneOfThree(CueHeroBounceCompanion);
        a->animating = 1;
        a->frame = 1;
        bounceUp(h);
        return false;
    case FastMonster:
    case SlowMonster:
        if (session.hurtTimer != 0) return false;
        session.hurtTimer = kProtectionMs;
        bounceUp(h);
        playOneOfThree(CueMonsterTouch);
        addMarks(false, a->kind == FastMonster ? 2 : 3, h->x, h->y);
        return false;
    case GoldBag:
        if (session.doorOpen) return false;
        takeGoldBag(a);
        break;
    case Bonus100:
    case Bonus150:
    case Bonus200:
    case Bonus250:
    case Bonus500:
        playCue(CueBonusPoints, v);
        playOneOfThree(CueBonusCompanion);
        addMarks(true, marksOfBonus(a->kind), h->x, h->y);
        break;
    case BonusLife:
        playCue(CueBonusLife, v);
        addMarks(true, 1, h->x, h->y);
        break;
    case BonusTime:
        playCue(CueBonusTime, v);
        addTimeLeft(kBonusTimeSeconds);
        break;
    default:
        return false;
    }
    removeActor(a);
    return true;
}

// The touch walk over the whole list. After a pickup is removed the walk
// goes on with the actor that followed it, so nothing is met twice in one
// frame (a trampoline does not fire twice).
static void touchWalk(Actor* h) {
    Actor* a = session.actors;
    while (a) {
        Actor* next = a->next;
        if (a != h && touches(h, a)) touchActor(h, a);
        a = next;
    }
}

static void leaveLevel(Actor* h, bool skipped) {
    session.heroHidden = false;  // a blinking hero shows itself going out
    armMusicFade();
    enterLevelWon(skipped);
    playCue(CueVictory, session.sfxVolume);
    h->pose = PoseArrive;
}

// The exit door: true when the hero went through it this frame.
static bool useExitDoor(Actor* h) {
    if (!session.doorOpen) return false;
    Actor* door = findActor(ExitDoor);
    if (!door || !touches(h, door)) return false;
    // The clock cue plays only while the warning is on: stopping it
    // unconditionally changes nothing.
    stopLowTimeWarning();
    stopCue(CueDoorOpens);
    if (session.currentLevel >= kLastLevel) {
        finishLastLevel();
        return true;
    }
    h->x = door->x;
    h->y = door->y;
    removeActor(door);
    leaveLevel(h, false);
    return true;
}

static void steer(Actor* h, InputMask input) {
    float d = session.frameStep * kHeroSpeed;
    if (d > kMaxWalkStep) d = kMaxWalkStep;
    bool left = input & InputLeft, right = input & InputRight;

    h->pose = PoseStand;
    if (cellBelowIs((int)h->x, (int)h->y - 32, Rope)) h->pose = PoseHang;
    if (left) {
        if (blockedLeft((int)h->x, (int)h->y)) {
            snapUp(h->x);
        } else {
            h->x -= d;
            h->pose = cellBelowIs((int)h->x, (int)h->y - 32, Rope) ? PoseRopeLeft : PoseWalkLeft;
        }
    }
    if (right) {
        if (blockedRight((int)h->x, (int)h->y)) {
            snapDown(h->x);
        } else {
            h->x += d;
            h->pose = cellBelowIs((int)h->x, (int)h->y - 32, Rope) ? PoseRopeRight : PoseWalkRight;
        }
    }
    if ((input & InputUp) && cellAboveIs((int)h->x, (int)h->y + 32, Ladder) &&
        !cellAboveIs((int)h->x, (int)h->y, Solid)) {
        if (!left && !right) {
            snapDown(h->x);
            snapUp(h->x);
        }
        h->y -= d;
        h->pose = PoseClimbUp;
    }
    if ((input & InputDown) &&
        (cellBelowIs((int)h->x, (int)h->y, Ladder) || cellBelowIs((int)h->x, (int)h->y - 32, Rope))) {
        if (!left && !right) {
            snapDown(h->x);
            snapUp(h->x);
        }
        h->y += d;
        h->pose = PoseClimbDown;
        if (cellBelowIs((int)h->x, (int)h->y, Solid)) snapDown(h->y);
    }
}

void updateHero(InputMask input) {
    Actor* h = findActor(Hero);
    if (!h) return;

    // Protection after a monster touch: the hero blinks.
    if (session.hurtTimer != 0) {
        session.hurtTimer -= session.frameStep;
        if (session.hurtTimer < 0) session.hurtTimer = 0;
        session.heroHidden = ((int)session.hurtTimer % 160) > 80;
    }

    touchWalk(h);
    // A touch may have ended the level for the hero (lost through marks):
    // the rest of the frame still runs, as for any state change.
    if (useExitDoor(h)) return;

    const InputMask skip = InputUp | InputKeyB | InputKeyS;
    if ((input & skip) == skip) {
        if (session.currentLevel >= kLastLevel) {
            finishLastLevel();
            return;
        }
        leaveLevel(h, true);
        return;
    }
    steer(h, input);
}

static void finishLastLevel() {
    Actor* h = findActor(Hero);
    Actor* door = findActor(ExitDoor);
    if (!h || !door) return;
    session.heroHidden = false;
    armMusicFade();
    h->x = door->x;
    h->y = door->y;
    removeActor(door);
    enterGameComplete();
    playCue(CueVictory, session.sfxVolume);
    playCue(CueWin, session.sfxVolume);
    h->pose = PoseHurt;  // the cheering row
}

void killHero() {
    Actor* h = findActor(Hero);
    if (!h) return;
    h->vy = session.frameStep * -0.42f;
    enterHeroDied();
    playCue(CueLost, session.sfxVolume);
}

void updateDyingHero() {
    Actor* h = findActor(Hero);
    if (!h) return;
    if (session.screenState == HeroDied) h->pose = PoseHurt;
    if (h->y >= (float)(session.screenHeight - 64)) removeActor(h);
}
