// fragility -- how much a child's timing may slip before a level's recorded
// way no longer wins, at each speed, in real time.
//
//   fragility GAME_FOLDER SOLUTIONS_FOLDER [FIRST [LAST]]
//
// For each level's solution, at every moment where the input changes (at
// most 40 of them, spread over the way), two slips a young child makes:
//   late   the change comes 0.1 s of real time late (the old input held
//          that much longer), and the child goes on as recorded from there,
//          everything after as late (the monsters do not wait);
//   pause  the child stops for 0.5 s of real time there (no input), and
//          then goes on likewise.
// A slip "breaks" the way when the level is not won or the hero is lost.
// At a speed of s %, the game runs 60 s / 100 frames a second, so 0.1 s is
// 6 frames at the hare's pace, 4.5 (rounded to 5) at the tortoise's and 3
// at the snail's; 0.5 s is 30, 22 and 15 frames. Printed per level: the
// share of moments each slip breaks, at 100, 75 and 50 %.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"
#include "solve/solve.h"

namespace {

const int kMostMoments = 40;

// Plays `masks` from the level's first intro frame (the state in `start`):
// true when the level is won before the hero is lost.
bool wins(const SessionSnapshot& start, const std::vector<InputMask>& masks) {
    restoreSnapshot(start);
    for (InputMask m : masks) {
        stepFrame(m);
        int state = session.screenState;
        if (state == HeroDied) return false;
        if (state == LevelWon || state == GameComplete) return true;
    }
    return false;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fragility GAME_FOLDER SOLUTIONS_FOLDER [FIRST [LAST]]\n");
        return 2;
    }
    std::string game = argv[1], solutions = argv[2];
    int first = argc > 3 ? std::atoi(argv[3]) : 1, last = argc > 4 ? std::atoi(argv[4]) : kLastLevel;
    const int speeds[] = {100, 75, 50};
    std::printf("level moments   late 0.1 s broken at 100/75/50 %%   pause 0.5 s broken at 100/75/50 %%\n");
    double lateSum[3] = {}, pauseSum[3] = {};
    int levels = 0;
    for (int level = first; level <= last; level++) {
        Replay replay;
        std::string error;
        if (!loadReplay(solutions + "/level" + twoDigits(level) + ".replay", replay, error)) {
            std::fprintf(stderr, "fragility: %s\n", error.c_str());
            continue;
        }
        if (!startGameFrom(game, true) || !playFromTitle(level)) {
            std::fprintf(stderr, "fragility: level %d did not start\n", level);
            continue;
        }
        headlessSetDrawing(false);
        SessionSnapshot start;
        saveSnapshot(start);
        std::vector<size_t> moments;
        for (size_t k = 1; k < replay.masks.size(); k++)
            if (replay.masks[k] != replay.masks[k - 1]) moments.push_back(k);
        if (moments.size() > (size_t)kMostMoments) {
            std::vector<size_t> spread;
            for (int i = 0; i < kMostMoments; i++) spread.push_back(moments[i * moments.size() / kMostMoments]);
            moments = spread;
        }
        double late[3], pause[3];
        for (int s = 0; s < 3; s++) {
            double fps = 60.0 * speeds[s] / 100;
            int lateFrames = (int)std::lround(0.1 * fps), pauseFrames = (int)std::lround(0.5 * fps);
            int lateBroken = 0, pauseBroken = 0;
            for (size_t k : moments) {
                std::vector<InputMask> m = replay.masks;
                m.insert(m.begin() + k, lateFrames, replay.masks[k - 1]);
                m.insert(m.end(), 600, 0);
                if (!wins(start, m)) lateBroken++;
                std::vector<InputMask> p = replay.masks;
                p.insert(p.begin() + k, pauseFrames, 0);
                p.insert(p.end(), 600, 0);
                if (!wins(start, p)) pauseBroken++;
            }
            late[s] = moments.empty() ? 0 : 100.0 * lateBroken / moments.size();
            pause[s] = moments.empty() ? 0 : 100.0 * pauseBroken / moments.size();
            lateSum[s] += late[s];
            pauseSum[s] += pause[s];
        }
        headlessSetDrawing(true);
        levels++;
        std::printf("%5d %7zu   %6.0f %6.0f %6.0f                   %6.0f %6.0f %6.0f\n", level, moments.size(), late[0],
                    late[1], late[2], pause[0], pause[1], pause[2]);
        std::fflush(stdout);
    }
    if (levels > 0)
        std::printf("mean          %6.0f %6.0f %6.0f                   %6.0f %6.0f %6.0f\n", lateSum[0] / levels,
                    lateSum[1] / levels, lateSum[2] / levels, pauseSum[0] / levels, pauseSum[1] / levels,
                    pauseSum[2] / levels);
    shutDownGame();
    return 0;
}
