// tap_levels -- writes the list of cells a child taps to win each level
// (levels/solutions/taps.txt): the gold bags in the order the level's solution takes
// them, where it drops its bombs (the cell to stand on, then the floor under
// his feet) and the door, each tried in the game through the tap planner;
// where a tap does not get the hero there, a cell the solution's hero
// rested in on the way is tapped first.
//   tap_levels GAME_FOLDER SOLUTIONS_FOLDER [FIRST [LAST]] > levels/solutions/taps.txt
// Levels it cannot win by taps get a comment line saying so.
#include <cstdio>
#include <string>
#include <vector>

#include "ground/session.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "shell/shell.h"
#include "shell/tap.h"
#include "solve/solve.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/tap/tap_play.h"

namespace {

enum EventKind { Bag, Bomb, Door };
struct Event {
    EventKind kind;
    int cell;   // the bag's, the bomb's (he stands there) or the door's
    int frame;  // of the solution
};
struct Rest {
    int frame, cell;
};

bool heroResting(const Actor* h) {
    int x = (int)h->x, y = (int)h->y;
    return h->vy == 0 && (cellBelowIs(x, y, Solid) || cellBelowIs(x, y, Ladder) || cellBelowIs(x, y - 32, Rope));
}

std::vector<int> bagCells() {
    std::vector<int> cells;
    for (const Actor* a = session.actors; a; a = a->next)
        if (a->kind == GoldBag) cells.push_back(cellOfBody(a->x, a->y));
    return cells;
}

// The solution's events and the cells its hero rested in.
bool readSolution(int level, const Replay& r, std::vector<Event>& events, std::vector<Rest>& rests) {
    if (!playFromTitle(level)) return false;
    int frame = 0;
    for (InputMask m : r.masks) {
        std::vector<int> before = bagCells();
        bool bombBefore = session.bombInPlay;
        stepFrame(m);
        frame++;
        if (session.screenState == LevelWon || session.screenState == GameComplete) {
            if (const Actor* h = findActor(Hero)) events.push_back({Door, cellOfBody(h->x, h->y), frame});
            return true;
        }
        if (session.screenState != Playing) continue;
        std::vector<int> after = bagCells();
        for (int c : before) {
            bool kept = false;
            for (int d : after) kept |= d == c;
            if (!kept) events.push_back({Bag, c, frame});
        }
        if (!bombBefore && session.bombInPlay)
            if (const Actor* b = findActor(LitBomb))
                events.push_back({Bomb, ((int)b->y / 32) * kGridColumns + (int)b->x / 32, frame});
        if (const Actor* h = findActor(Hero))
            if (heroResting(h) && (rests.empty() || rests.back().cell != cellOfBody(h->x, h->y)))
                rests.push_back({frame, cellOfBody(h->x, h->y)});
    }
    return false;
}

const Actor* hero() { return findActor(Hero); }
int heroCell() { return hero() ? cellOfBody(hero()->x, hero()->y) : -1; }
bool won() { return session.screenState == LevelWon || session.screenState == GameComplete; }

TapCell cellTap(int cell) { return {cell % kGridColumns, cell / kGridColumns}; }

struct Player {
    std::vector<TapCell> taps;
    std::vector<Rest> rests;
};

// One tap; kept when `done` holds after it, else the game goes back.
template <typename Done>
bool tryTap(Player& p, int cell, Done done) {
    SessionSnapshot before;
    saveSnapshot(before);
    bool on = playOneTap(cellTap(cell));
    if ((on || won()) && done()) {
        p.taps.push_back(cellTap(cell));
        return true;
    }
    cancelTap();
    restoreSnapshot(before);
    if (session.screenState != Playing) session.screenState = Playing;
    stepFrame(0);  // the pointer let go, the planner sees the game as it is
    return false;
}

bool goTo(Player& p, int cell, int fromFrame, int toFrame, int depth);

// `done` reached by the tap on `cell`, or by first a resting place of the
// solution between the frames, then the tap.
template <typename Done>
bool reach(Player& p, int cell, int fromFrame, int toFrame, int depth, Done done) {
    if (tryTap(p, cell, done)) return true;
    if (depth >= 3) return false;
    std::vector<const Rest*> between;
    for (const Rest& r : p.rests)
        if (r.frame > fromFrame && r.frame < toFrame && r.cell != cell) between.push_back(&r);
    if (between.empty()) return false;
    // The middle one first, then the ones nearest the goal.
    std::vector<const Rest*> order;
    order.push_back(between[between.size() / 2]);
    for (size_t i = between.size(); i-- > 0 && order.size() < 4;)
        if (between[i] != order[0]) order.push_back(between[i]);
    for (const Rest* r : order) {
        SessionSnapshot before;
        saveSnapshot(before);
        size_t tapsBefore = p.taps.size();
        if (goTo(p, r->cell, fromFrame, r->frame, depth + 1) && tryTap(p, cell, done)) return true;
        p.taps.resize(tapsBefore);
        cancelTap();
        restoreSnapshot(before);
        stepFrame(0);
    }
    return false;
}

bool goTo(Player& p, int cell, int fromFrame, int toFrame, int depth) {
    if (heroCell() == cell) return true;
    return reach(p, cell, fromFrame, toFrame, depth, [cell] { return heroCell() == cell; });
}

bool playEvents(int level, const std::vector<Event>& events, Player& p) {
    if (!playFromTitle(level)) return false;
    for (int f = 0; f < 2000 && session.screenState == LevelIntro; f++) stepFrame(0);
    headlessSetDrawing(false);
    int last = 0;
    for (const Event& e : events) {
        bool ok = false;
        if (e.kind == Bag) {
            std::vector<int> bags0 = bagCells();
            bool there = false;
            for (int c : bags0) there |= c == e.cell;
            if (!there) continue;  // taken on the way to another already
            int bags = (int)bags0.size();
            ok = reach(p, e.cell, last, e.frame, 0, [bags] { return (int)bagCells().size() < bags || won(); });
        } else if (e.kind == Door) {
            ok = reach(p, e.cell, last, e.frame, 0, [] { return won(); });
        } else {
            // The floor under his feet when a bomb digs it, else the hero himself.
            int under = e.cell + kGridColumns;
            int t = under < kGridCells ? tileIndex(session.grid[under]) : 0;
            bool dig = under < kGridCells && isSolidTile(t) && !isIndestructibleTile(t);
            // Done once the bomb is down, or once it went off already and dug
            // that floor: a monster that touches a bomb sets it off at once,
            // and the tap may end on the frame its hole opens.
            ok = goTo(p, e.cell, last, e.frame, 0) &&
                 tryTap(p, dig ? under : e.cell, [under] {
                     return session.bombInPlay || (session.holeActive && session.holeCell == under);
                 });
        }
        if (!ok) {
            std::fprintf(stderr, "level %d: no tap reaches the %s at column %d row %d\n", level,
                         e.kind == Bag ? "bag" : e.kind == Door ? "door" : "bomb", e.cell % kGridColumns,
                         e.cell / kGridColumns);
            std::fprintf(stderr, "  gold left %d, hero at %d,%d, taps so far:", session.goldLeft, heroCell() % kGridColumns,
                         heroCell() / kGridColumns);
            for (const TapCell& t : p.taps) std::fprintf(stderr, " %d,%d", t.column, t.row);
            std::fprintf(stderr, "\n");
            headlessSetDrawing(true);
            return false;
        }
        last = e.frame;
        if (won()) break;
    }
    headlessSetDrawing(true);
    return won();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tap_levels GAME_FOLDER SOLUTIONS_FOLDER [FIRST [LAST]]\n");
        return 2;
    }
    std::string game = argv[1], solutions = argv[2];
    int first = argc > 3 ? std::atoi(argv[3]) : 1, lastLevel = argc > 4 ? std::atoi(argv[4]) : first;
    if (argc == 3) lastLevel = kLastLevel;
    int failed = 0;
    for (int level = first; level <= lastLevel; level++) {
        char name[32];
        std::snprintf(name, sizeof name, "/level%02d.replay", level);
        Replay r;
        std::string error;
        if (!loadReplay(solutions + name, r, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (bootGame(game) != 0) return 1;
        std::vector<Event> events;
        Player p;
        readSolution(level, r, events, p.rests);
        shutDownGame();
        if (bootGame(game) != 0) return 1;
        bool ok = playEvents(level, events, p);
        shutDownGame();
        if (!ok) {
            std::printf("# %02d: not won by taps\n", level);
            failed++;
            std::fflush(stdout);
            continue;
        }
        std::printf("%02d", level);
        for (const TapCell& t : p.taps) std::printf(" %d,%d", t.column, t.row);
        std::printf("\n");
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
