// still_hero.cpp -- the time a still hero has to look (see still_hero.h).
#include "tools/lib/levels/still_hero.h"

#include <cmath>

#include "ground/session.h"
#include "platform/headless/headless.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"

static const int kFramesPerSecond = 60;  // the fixed step

static bool badMarkShown() {
    for (int m : session.marks)
        if (m < 0) return true;
    return false;
}

StillHeroGrace measureStillHeroGrace(const std::string& gameFolder, int level, double capSeconds) {
    StillHeroGrace g;
    if (!startGameFrom(gameFolder, true) || !playFromTitle(level)) return g;
    g.started = true;
    const int capFrames = (int)std::lround(capSeconds * kFramesPerSecond);
    const int introLimit = 10 * kFramesPerSecond;  // the intro is about 2.5 s
    int intro = 0, played = 0;
    while (played < capFrames) {
        int state = session.screenState;
        // Nothing needs drawing once the level is built and first drawn.
        headlessSetDrawing(!((state == LevelIntro || state == Playing) && !session.panelPending));
        if (!stepFrame(0)) break;
        if (session.screenState == LevelIntro && intro < introLimit) {
            intro++;
            continue;
        }
        if (session.screenState != Playing || badMarkShown()) break;
        played++;
    }
    headlessSetDrawing(true);
    g.capped = played >= capFrames;
    g.seconds = (double)played / kFramesPerSecond;
    return g;
}
