// bonus.cpp -- the timed bonuses of a level. Each bonus cell registers an
// entry at the build pass; the n-th appears about 5 * n s into play, stays
// 10 s, and is then taken away if nobody took it. Only Playing frames
// advance the schedule.
#include "play/play.h"

// Called by startLevel at every level start and restart.
void resetBonusSchedule() {
    session.bonusOrder = 1;
    for (ScheduledBonus& b : session.bonusSchedule) b = ScheduledBonus{};
}

// Called by the build pass in its scan order. With all 32 entries in use
// the bonus is never shown.
void scheduleBonus(int kind, int x, int y) {
    for (ScheduledBonus& b : session.bonusSchedule) {
        if (b.active) continue;
        b.active = 1;
        b.kind = kind;
        b.x = x;
        b.y = y;
        b.timer = (float)session.bonusOrder * -5000.0f;
        b.lifetime = 10000.0f;
        session.bonusOrder += 1;
        return;
    }
}

void updateBonusSchedule() {
    for (ScheduledBonus& b : session.bonusSchedule) {
        if (!b.active) continue;
        if (b.timer < 0) {
            b.timer += session.frameStep;
            if (b.timer > 0) b.timer = 0;
        } else if (b.timer == 0) {
            spawnActor(b.kind, b.x, b.y);
            b.timer = 1;
        } else {
            b.timer += session.frameStep;
            if (b.timer >= b.lifetime) {
                b.active = 0;
                // By kind, not position: the newest bonus of that kind goes.
                removeActor(findActor(b.kind));
            }
        }
    }
}
