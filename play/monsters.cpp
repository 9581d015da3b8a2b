// monsters.cpp -- the fast and the slow monster: trampolines and bombs they
// touch, the choice of a move from the terrain and the hero's row and
// column, and the move itself. Gravity moves them like anyone else.
//
// updateMonsters runs last in every Playing frame and once at the end of
// startLevel. Monsters never look for the hero's touch: the hero does.
#include "play/play.h"
#include "audio/audio.h"

// Walking, climbing and rope speeds, px per ms.
static const float kFastMonsterSpeed = 0.12f;
static const float kSlowMonsterSpeed = 0.06f;

enum MonsterMove { MoveNone = 0, MoveUp = 1, MoveDown = 2, MoveLeft = 3, MoveRight = 4 };

// Monster poses (their rows for left and right are the hero's swapped).
enum MonsterPose { MonsterRight = 0, MonsterLeft = 1, MonsterDown = 2, MonsterUp = 3, MonsterRopeLeft = 4, MonsterRopeRight = 5 };

// Which ways a monster at (x, y) could go.
struct OpenWays {
    bool up, down, left, right;
    int count() const { return up + down + left + right; }
};

static OpenWays openWays(int current, int x, int y) {
    OpenWays w;
    w.up = cellAboveIs(x, y, Ladder);
    w.down = cellBelowIs(x, y, Ladder) || cellBelowIs(x, y - 32, Rope);
    // While climbing, left and right count as closed.
    bool climbing = current == MoveUp || current == MoveDown;
    w.left = !climbing && !blockedLeft(x, y);
    w.right = !climbing && !blockedRight(x, y);
    return w;
}

// A walking monster keeps its direction; otherwise left or right at random.
static int16_t randomSideways(int16_t current) {
    if (current == MoveLeft || current == MoveRight) return current;
    return (int16_t)(MoveLeft + nextRandom() % 2);
}

int16_t chooseMonsterMove(int16_t current, float mx, float my, float hx, float hy) {
    OpenWays w = openWays(current, (int)mx, (int)my);
    int open = w.count();
    if (current == MoveNone && open == 0) return MoveNone;
    // Keep going along corridors, ladders and ropes; re-decide only at a
    // crossing of three or more ways, or after a failed move.
    if (current != MoveNone && open <= 2) return current;

    int monsterRow = (int)((my + 8) * 0.03125f);
    int monsterColumn = (int)((mx + 8) * 0.03125f);
    int heroRow = (int)(hy * 0.03125f);
    int heroColumn = (int)(hx * 0.03125f);
    bool sideways = w.left || w.right;

    if (heroRow < monsterRow) {
        if (w.up) return MoveUp;
        if (sideways) return randomSideways(current);
        if (w.down) return MoveDown;
        return MoveNone;
    }
    if (heroRow > monsterRow) {
        if (w.down) return MoveDown;
        if (sideways) return randomSideways(current);
        if (w.up) return MoveUp;
        return MoveNone;
    }
    if (heroColumn < monsterColumn) {
        if (w.left) return MoveLeft;
        if (w.right) return randomSideways(current);
    } else if (heroColumn > monsterColumn) {
        if (w.right) return MoveRight;
        if (w.left) return randomSideways(current);
    } else if (sideways) {
        return randomSideways(current);
    }
    if (w.up) return MoveUp;
    if (w.down) return MoveDown;
    return MoveNone;
}

// Trampolines bounce the monster; a bomb it touches goes off next frame.
static void monsterTouches(Actor* m) {
    for (Actor* a = session.actors; a; a = a->next) {
        if (!isNear((int)m->x, (int)m->y, (int)a->x, (int)a->y)) continue;
        if (a->kind == Trampoline) {
            playCue(CueMonsterBounce, session.sfxVolume);
            bounceUp(m);
            a->frame = 1;
            a->animating = 1;
        } else if (a->kind == LitBomb) {
            setOffBomb(a);
        }
    }
}

static bool onRope(const Actor* m) { return cellBelowIs((int)m->x, (int)m->y - 32, Rope); }

static void carryOutMove(Actor* m, float s) {
    switch (m->aiMove) {
    case MoveUp:
        if (cellAboveIs((int)m->x, (int)m->y + 32, Ladder) && !cellAboveIs((int)m->x, (int)m->y, Solid)) {
            snapDown(m->x);
            snapUp(m->x);
            m->y -= s;
            m->pose = MonsterUp;
            // Climbed above the ladder's top: back onto the row boundary.
            if (!cellAboveIs((int)m->x, (int)m->y + 32, Ladder)) snapUp(m->y);
        } else {
            m->aiMove = MoveNone;
        }
        break;
    case MoveDown:
        if (cellBelowIs((int)m->x, (int)m->y, Ladder) || onRope(m)) {
            m->y += s;
            m->pose = MonsterDown;
            if (cellBelowIs((int)m->x, (int)m->y, Solid)) snapDown(m->y);
        } else {
            m->aiMove = MoveNone;
        }
        break;
    case MoveLeft:
        if (blockedLeft((int)m->x, (int)m->y)) {
            m->aiMove = MoveNone;
            snapUp(m->x);
        } else {
            m->x -= s;
            m->pose = MonsterLeft;
        }
        if (onRope(m)) m->pose = MonsterRopeLeft;
        break;
    case MoveRight:
        if (blockedRight((int)m->x, (int)m->y)) {
            m->aiMove = MoveNone;
            snapDown(m->x);
        } else {
            m->x += s;
            m->pose = MonsterRight;
        }
        if (onRope(m)) m->pose = MonsterRopeRight;
        break;
    default:
        break;
    }
}

static void updateMonster(Actor* m, const Actor* hero) {
    monsterTouches(m);
    float s = session.frameStep * (m->kind == FastMonster ? kFastMonsterSpeed : kSlowMonsterSpeed);
    if (s > kMaxWalkStep) s = kMaxWalkStep;
    m->pose = MonsterRight;
    m->aiMove = chooseMonsterMove(m->aiMove, m->x, m->y, hero->x, hero->y);
    carryOutMove(m, s);
}

void updateMonsters() {
    Actor* hero = findActor(Hero);
    if (!hero) return;
    // Fast ones first, then slow ones, each in list order.
    const int kinds[2] = {FastMonster, SlowMonster};
    for (int kind : kinds)
        for (int n = 1;; n++) {
            Actor* m = findActor(kind, n);
            if (!m) break;
            updateMonster(m, hero);
        }
}
