// play_replay -- plays one replay through the real game, headless, and says
// what happened, second by second: the way to watch a hand-written replay
// (a child's pace, with pauses) without a window.
//
//   play_replay GAME_FOLDER REPLAY [--png OUT_FOLDER]
//
// Each second of play prints the hero's cell, each monster's cell, the
// marks shown (bad and good) and what happened in that second (bomb, dig, a
// monster in a hole, a touch); the last line says whether the level was won
// or the hero lost, and on which frame. With --png, a picture of every
// second is written as OUT_FOLDER/frameNNNNN.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "tools/lib/driver/game_driver.h"

namespace {

void marks(int& bad, int& good) {
    bad = good = 0;
    for (int m : session.marks) {
        bad += m < 0;
        good += m > 0;
    }
}

std::string cellOf(const Actor* a) {
    return std::to_string(((int)a->x + 16) / kCellSize) + "," + std::to_string(((int)a->y + 16) / kCellSize);
}

bool monsterInHole() {
    if (!session.holeActive) return false;
    int hc = session.holeCell % kGridColumns, hr = session.holeCell / kGridColumns;
    for (const Actor* a = session.actors; a; a = a->next)
        if ((a->kind == FastMonster || a->kind == SlowMonster) && ((int)a->x + 16) / kCellSize == hc &&
            ((int)a->y + 16) / kCellSize == hr)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--png")) {
        std::fprintf(stderr, "usage: play_replay GAME_FOLDER REPLAY [--png OUT_FOLDER]\n");
        return 2;
    }
    std::string game = argv[1], png = argc == 5 ? argv[4] : "";
    Replay replay;
    std::string error;
    if (!loadReplay(argv[2], replay, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!png.empty()) std::filesystem::create_directories(png);
    if (bootGame(game) != 0 || !playFromTitle(replay.level)) {
        std::fprintf(stderr, "%s: level %d did not start\n", game.c_str(), replay.level);
        return 1;
    }
    std::string events;
    int frame = 0, result = 0;
    for (InputMask mask : replay.masks) {
        bool bomb = session.bombInPlay, hole = session.holeActive, trapped = monsterInHole();
        float hurt = session.hurtTimer;
        if (!stepFrame(mask)) break;
        frame++;
        if (!bomb && session.bombInPlay) events += " bomb";
        if (!hole && session.holeActive) events += " dig";
        if (!trapped && monsterInHole()) events += " TRAPPED";
        if (hurt == 0 && session.hurtTimer > 0) events += " TOUCH";
        if (session.screenState == HeroDied) result = -1;
        if (session.screenState == LevelWon || session.screenState == GameComplete) result = 1;
        if (frame % 60 == 0 || result != 0) {
            Actor* hero = findActor(Hero, 1);
            int bad, good;
            marks(bad, good);
            std::string monsters;
            for (const Actor* a = session.actors; a; a = a->next)
                if (a->kind == FastMonster || a->kind == SlowMonster) monsters += " " + cellOf(a);
            std::printf("%5.1f s  hero %-6s monsters%-14s marks -%d +%d %s%s\n", frame / 60.0,
                        hero ? cellOf(hero).c_str() : "-", monsters.c_str(), bad, good,
                        session.screenState == LevelIntro ? " (intro)" : "", events.c_str());
            events.clear();
            if (!png.empty()) {
                char name[32];
                std::snprintf(name, sizeof name, "/frame%05d.png", frame);
                headlessSavePng((png + name).c_str());
            }
        }
        if (result != 0) break;
    }
    std::printf("%s at frame %d of %zu\n", result > 0 ? "won" : result < 0 ? "hero lost" : "not won", frame,
                replay.masks.size());
    return result > 0 ? 0 : 1;
}
