// soak -- plays the real game headless for a long while with random input
// and checks what must always hold after every frame.
//
//   soak GAME_FOLDER [--seconds S | --frames N] [--seed N] [--out FILE]
//
// The game runs in stretches ("rounds"). Each starts from the state right
// after start-up, presses Play at the next level (1, 2, ... 50, 1, ...) and
// then holds random keys: walking and climbing for random spans, bombs,
// pause, Escape (then Return on the title, which presses Play again), the
// skip keys B+S+Up, and whatever the level does (losing restarts it, the
// last level leads to the celebration, whose key shows the credits and then
// the title). Every tenth round opens the credits
// from the title and ends the program from there instead.
//
// The input comes from a generator of the soak's own, seeded by --seed; the
// game's generator is left alone, so a seed and a frame number say exactly
// what happened. On a broken rule the soak prints the seed, the frame and
// the rule, writes the round's input as a replay (--out; runReplay plays it
// from a fresh start-up, just as the round began) and exits 1.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "shell/shell.h"
#include "solve/solve.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"

namespace {

// The soak's own generator (64-bit LCG, high bits out).
struct Dice {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (uint32_t)(state >> 33);
    }
    int below(int n) { return (int)(next() % (uint32_t)n); }
    bool chance(int percent) { return below(100) < percent; }
};

const int kMaxActors = 2000;  // far above any level's few dozen

bool isLevelScreen(int state) {
    return state == LevelIntro || state == Playing || state == Paused || state == LevelWon || state == GameComplete ||
           state == HeroDied;
}

bool finite(float v) { return std::isfinite(v); }
bool within(float v, float low, float high) { return finite(v) && v >= low && v <= high; }

// The first rule the game breaks now, or an empty string.
std::string brokenRule() {
    const GameSession& s = session;
    char why[200];
    auto fail = [&](const char* fmt, auto... args) {
        std::snprintf(why, sizeof why, fmt, args...);
        return std::string(why);
    };
    switch (s.screenState) {
    case Title: case LevelIntro: case Playing: case Paused: case LevelWon: case GameComplete: case HeroDied:
    case Credits: case Quit: case Celebration:
        break;
    default:
        return fail("screenState %d is no screen", s.screenState);
    }

    // The actor list: finite, no loop, known kinds, sane numbers.
    int count = 0, heroes = 0, bags = 0, bombs = 0;
    for (const Actor* a = s.actors; a; a = a->next) {
        if (++count > kMaxActors) return fail("more than %d actors (a loop in the list?)", kMaxActors);
        if (a->kind < 0 || a->kind >= ActorKindCount) return fail("actor %d has kind %d", count, a->kind);
        const ActorKindInfo& k = kActorKinds[a->kind];
        if (a->pose < 0 || a->pose >= k.poses) return fail("%s pose %d of %d", k.name, a->pose, k.poses);
        // A bomb a monster touched is set one past its last frame: it goes off next frame.
        int lastFrame = a->kind == LitBomb ? k.frames : k.frames - 1;
        if (a->frame < 0 || a->frame > lastFrame) return fail("%s frame %d of %d", k.name, a->frame, k.frames);
        if (!finite(a->x) || !finite(a->y) || !finite(a->vy) || !finite(a->bobOffset))
            return fail("%s position or speed not finite (%g, %g, vy %g)", k.name, a->x, a->y, a->vy);
        if (!within(a->frameClock, 0, 1e9f) || !within(a->age, 0, 1e12f))
            return fail("%s clock %g age %g", k.name, a->frameClock, a->age);
        if (!within(a->bobPhase, 0, 7.0f)) return fail("%s bob phase %g", k.name, a->bobPhase);
        heroes += a->kind == Hero;
        bags += a->kind == GoldBag;
        bombs += a->kind == LitBomb;
    }
    if (heroes > 1) return fail("%d heroes", heroes);
    if (bombs > 1) return fail("%d lit bombs", bombs);

    if (isLevelScreen(s.screenState)) {
        if (s.currentLevel < 1 || s.currentLevel > kLastLevel) return fail("currentLevel %d", s.currentLevel);
        // The hero's sprite overlaps the screen.
        if (const Actor* h = findActor(Hero)) {
            if (!(h->x > -32 && h->x < s.screenWidth && h->y > -32 && h->y < s.screenHeight))
                return fail("hero off screen at (%g, %g)", h->x, h->y);
        }
        if (s.levelBuilt && bags != s.goldLeft) return fail("goldLeft %d but %d gold bags", s.goldLeft, bags);
        if (s.levelBuilt && s.bombInPlay != bombs) return fail("bombInPlay %d but %d lit bombs", s.bombInPlay, bombs);
    }
    if (s.goldLeft < 0) return fail("goldLeft %d", s.goldLeft);
    if (s.selectedLevel < 1 || s.selectedLevel > kLastLevel) return fail("selectedLevel %d", s.selectedLevel);

    // Timers, each in its range.
    if (!within(s.introTimer, 0, 2500)) return fail("introTimer %g", s.introTimer);
    if (!within(s.endTimer, 0, 7500)) return fail("endTimer %g", s.endTimer);
    if (!within(s.deathTimer, 0, 2500)) return fail("deathTimer %g", s.deathTimer);
    if (!within(s.hurtTimer, 0, 3000)) return fail("hurtTimer %g", s.hurtTimer);
    if (!within(s.holeTimer, 0, 3000)) return fail("holeTimer %g", s.holeTimer);
    if (!within(s.timeLeft, 0, 100000)) return fail("timeLeft %g", s.timeLeft);
    if (!within(s.musicFadeLevel, 0, s.musicVolume)) return fail("musicFadeLevel %g", s.musicFadeLevel);
    if (!within(s.frameStep, 16, 17)) return fail("frameStep %g", s.frameStep);
    for (const ScheduledBonus& b : s.bonusSchedule)
        if (b.active && (!within(b.timer, -5000.0f * (kBonusSlots + 1), b.lifetime + 17) ||
                         !within(b.lifetime, 0, 10000)))
            return fail("bonus timer %g lifetime %g", b.timer, b.lifetime);
    if (s.holeActive && (s.holeCell < 0 || s.holeCell >= kGridCells)) return fail("hole at cell %d", s.holeCell);
    for (int16_t m : s.marks)
        if (m < -1 || m > 1) return fail("a mark of %d", m);
    if (!finite(s.pointerX) || !finite(s.pointerY)) return fail("pointer not finite");
    if (!std::isfinite(s.swayPhaseV) || !std::isfinite(s.swayPhaseH)) return fail("sway phase not finite");
    return "";
}

// Random held keys for the level screens, a span at a time.
struct KeyPlan {
    InputMask mask = 0;
    int left = 0;
    InputMask next(Dice& dice) {
        if (left > 0) {
            left--;
            return mask;
        }
        int roll = dice.below(100);
        static const InputMask kWalks[] = {InputLeft, InputRight, InputUp, InputDown, InputLeft | InputUp,
                                           InputRight | InputUp, InputLeft | InputDown, InputRight | InputDown};
        if (roll < 55) {
            mask = kWalks[dice.below(8)] | (dice.chance(20) ? (InputMask)InputBomb : 0u);
            left = 5 + dice.below(90);
        } else if (roll < 65) {
            mask = InputBomb;
            left = dice.below(4);
        } else if (roll < 72) {
            mask = InputPause;  // pause or resume, held a moment
            left = dice.below(3);
        } else if (roll < 74) {
            mask = InputEscape;
            left = 0;
        } else if (roll < 77) {
            mask = InputSelect;  // on the title, with the pointer on Play: Play again
            left = dice.below(2);
        } else if (roll < 79) {
            mask = InputUp | InputKeyB | InputKeyS;  // skip the level
            left = dice.below(3);
        } else {
            mask = 0;
            left = dice.below(60);
        }
        return mask;
    }
};

struct Soak {
    std::string folder;
    Dice dice{1};
    uint64_t seed = 1;
    long frames = 0;        // frames run so far, every round
    long frameLimit = -1;
    double seconds = 10;
    std::string out;
    StartUpPoint afterStartUp;
    std::set<int> levelsPlayed;
    int rounds = 0, creditsRounds = 0, wins = 0, losses = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    bool timeUp() const {
        if (frameLimit >= 0) return frames >= frameLimit;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds;
    }

    void failed(const std::string& rule, const Replay* replay) {
        std::fprintf(stderr, "soak: seed %llu, frame %ld (round %d, level %d, screen %d): %s\n",
                     (unsigned long long)seed, frames, rounds, session.currentLevel, session.screenState, rule.c_str());
        if (replay && saveReplay(out, *replay))
            std::fprintf(stderr, "soak: the round's input is in %s\n", out.c_str());
        std::fprintf(stderr, "soak: again with: soak %s --seed %llu --frames %ld\n", folder.c_str(),
                     (unsigned long long)seed, frames);
        std::exit(1);
    }

    // One frame with the mask; false when the program's loop ended.
    bool frame(InputMask mask, Replay* replay) {
        int before = session.screenState;
        bool on = stepFrame(mask);
        frames++;
        if (replay) replay->masks.push_back(mask);
        if (session.screenState == Playing) levelsPlayed.insert(session.currentLevel);
        if (before != session.screenState) {
            wins += session.screenState == LevelWon || session.screenState == GameComplete;
            losses += session.screenState == HeroDied;
        }
        std::string rule = brokenRule();
        if (!rule.empty()) failed(rule, replay);
        return on;
    }

    void levelRound(int level) {
        Replay replay;
        replay.level = level;
        if (!playFromTitle(level)) failed("Play on the title did not start level " + std::to_string(level), nullptr);
        frames += 2;  // the two frames of the title that pressed Play
        std::string rule = brokenRule();
        if (!rule.empty()) failed(rule, &replay);
        KeyPlan keys;
        int length = 200 + dice.below(1500);
        for (int i = 0; i < length && !timeUp(); i++)
            if (!frame(keys.next(dice), &replay)) break;
    }

    void creditsRound() {
        creditsRounds++;
        const TitleButton& exitButton = kTitleButtons[ButtonExit];
        headlessSetMouse(exitButton.left + 5, exitButton.top + 5, false);
        frame(0, nullptr);
        frame(InputSelect, nullptr);
        headlessSetMouse(dice.below(800), dice.below(600), false);
        int stay = dice.below(120);
        for (int i = 0; i < stay; i++)
            if (!frame(0, nullptr)) return;
        // A key (Return after a release, or Escape) or a click ends the program.
        int how = dice.below(3);
        if (how == 2) headlessSetMouse(dice.below(800), dice.below(600), true);
        for (int i = 0; i < 5; i++)
            if (!frame(how == 0 ? (InputMask)InputSelect : how == 1 ? (InputMask)InputEscape : 0u, nullptr)) return;
        failed("the credits did not end the program", nullptr);
    }

    int run() {
        if (bootGame(folder) != 0) {
            std::fprintf(stderr, "soak: the game in %s did not start\n", folder.c_str());
            return 1;
        }
        saveStartUpPoint(afterStartUp);
        int level = 0;
        while (!timeUp()) {
            restoreStartUpPoint(afterStartUp);
            headlessReleaseAllKeys();
            headlessSetMouse(0, 0, false);
            rounds++;
            if (rounds % 10 == 0) {
                creditsRound();
            } else {
                level = level % kLastLevel + 1;
                levelRound(level);
            }
        }
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("soak: seed %llu, %ld frames (%.0f s of play) in %.1f s, %d rounds (%d through the credits), "
                    "%zu of %d levels played, %d won, %d lost, no rule broken\n",
                    (unsigned long long)seed, frames, frames / 60.0, took, rounds, creditsRounds, levelsPlayed.size(),
                    kLastLevel, wins, losses);
        shutDownGame();
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Soak soak;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) {
            soak.seconds = std::atof(argv[++i]);
        } else if (a == "--frames" && hasValue) {
            soak.frameLimit = std::atol(argv[++i]);
        } else if (a == "--seed" && hasValue) {
            soak.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--out" && hasValue) {
            soak.out = argv[++i];
        } else if (a[0] != '-' && soak.folder.empty()) {
            soak.folder = a;
        } else {
            soak.folder.clear();
            break;
        }
    }
    if (soak.folder.empty()) {
        std::fprintf(stderr, "usage: soak GAME_FOLDER [--seconds S | --frames N] [--seed N] [--out FILE]\n");
        return 2;
    }
    if (soak.out.empty()) soak.out = "/tmp/burrowbop-soak-" + std::to_string(soak.seed) + ".replay";
    soak.dice.state = soak.seed * 0x9E3779B97F4A7C15ull + 1;
    return soak.run();
}
