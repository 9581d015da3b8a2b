// level_check.cpp -- counts, monster thinning, and the route and trap search.
//
// The route search works on resting places: cells where the hero stays put
// when no key is held (on solid ground, on a ladder or a ladder top, hanging
// on a rope, on the bottom row), plus trampoline cells, where he bounces.
// From each one it lists the moves a player can make and where the hero
// comes to rest again, with the gold bags and the door it passes on the way:
//   walk one cell left or right, then fall, steering sideways on the way
//     (a cell at first, two by the fourth cell fallen, three by the eighth);
//   climb one cell up a ladder (no solid cell above the head);
//   go down a ladder, or let go of a rope, then fall;
//   bounce on a trampoline up to 3 cells, drift up to 3 cells sideways, fall;
//   drop a bomb: it falls to the first solid cell and digs the cell under it
//     (a hero standing on it falls in); for the 3 s the hole stays open the
//     hero makes up to 8 more moves.
// A fall into spikes is never taken. Gold bags and the door fall to rest
// first, as they do in the game. The search then walks (resting place, bags
// taken) pairs: the level must be winnable from the start, and from every
// pair the hero can reach (no traps).
#include "tools/lib/levels/level_check.h"

#include <cstdint>
#include <deque>

#include "ground/cell_rules.h"

namespace {

enum Terrain { None, SolidCell, LadderCell, RopeCell, SpikeCell };

struct Grid {
    uint16_t cell[kGridCells];
};

struct Move {
    int to;                  // resting place reached
    uint32_t gold;           // bags passed on the way
    bool door;               // passed the door cell
    std::vector<int> cells;  // every cell passed, for the preview
};

struct Model {
    Grid grid;
    uint32_t goldAt[kGridCells];  // bag bits resting in each cell
    bool doorAt[kGridCells];
};

const int kBounceCells = 3;    // a bounce rises 4.4 cells; 3 leaves a child room
const int kDriftCells = 3;     // sideways cells while in the air
const int kHoleMoves = 8;      // moves while a hole is open (1.2 s fuse + 3 s)

Terrain terrainAt(const Grid& g, int c, int r) {
    if (c < 0 || c >= kGridColumns || r < 0 || r >= kGridRows) return None;
    int code = g.cell[cellIndex(c, r)];
    if (cellIsSolid(code)) return SolidCell;
    if (cellIsLadder(code)) return LadderCell;
    if (cellIsRope(code)) return RopeCell;
    if (cellIsSpikes(code)) return SpikeCell;
    return None;
}

// Walls for sideways moves and climbing: the screen edges count as solid.
bool blocked(const Grid& g, int c, int r) {
    if (c < 0 || c >= kGridColumns || r < 0) return true;
    if (r >= kGridRows) return false;
    return terrainAt(g, c, r) == SolidCell;
}

// Cautious: the hero rests where a gold bag would (a ladder whose foot is
// in the air does not hold him up).
bool rests(const Grid& g, int c, int r) { return thingRestsAt(g.cell, c, r); }

// A trampoline throws the hero up unless something solid or a ladder is right above.
bool bounces(const Model&, const Grid& g, int c, int r) { return trampolineThrowsAt(g.cell, c, r); }

void pass(const Model& m, int index, Move& move) {
    move.gold |= m.goldAt[index];
    move.door = move.door || m.doorAt[index];
    move.cells.push_back(index);
}

// Falls from cell (c, r) that the hero has just entered; the resting place,
// or -1 when the fall meets spikes. Spikes hurt a falling hero only: walking
// into a spike cell that has ground under it is harmless, dropping into one
// is not (`falling` says how the hero entered the first cell).
int fallFrom(const Model& m, const Grid& g, int c, int r, Move& move, bool falling = false) {
    for (;;) {
        if (bounces(m, g, c, r)) return r * kGridColumns + c;
        bool still = rests(g, c, r);
        if (terrainAt(g, c, r) == SpikeCell && (falling || !still)) return -1;
        if (still) return r * kGridColumns + c;
        r++;
        falling = true;
        pass(m, r * kGridColumns + c, move);
    }
}

bool isPlace(const Model& m, const Grid& g, int index) {
    int c = index % kGridColumns, r = index / kGridColumns;
    if (blocked(g, c, r)) return false;
    return rests(g, c, r) || bounces(m, g, c, r);
}

// Steering while falling: the hero moves sideways at walking speed, about
// a cell in the first cell of a fall, two by the fourth and three by the
// eighth.
int steersAfter(int rowsFallen) { return 1 + (rowsFallen >= 4) + (rowsFallen >= 8); }

void steerFall(const Model& m, const Grid& g, int c, int r, const Move& move, bool falling, int fallen,
               int steered, std::vector<bool>& seen, std::vector<Move>& out) {
    int index = r * kGridColumns + c;
    int key = index * 4 + steered;
    if (seen[key]) return;
    seen[key] = true;
    bool still = rests(g, c, r);
    if (bounces(m, g, c, r) || (still && terrainAt(g, c, r) != SpikeCell)) {
        Move landed = move;
        landed.to = index;
        out.push_back(landed);
        return;
    }
    if (terrainAt(g, c, r) == SpikeCell && (falling || !still)) return;
    if (r + 1 < kGridRows && !blocked(g, c, r + 1)) {
        Move down = move;
        pass(m, index + kGridColumns, down);
        steerFall(m, g, c, r + 1, down, true, fallen + 1, steered, seen, out);
    }
    // A steered cell is a slant: a cell aside while falling a cell, so a
    // walker still drops into a one-cell gap.
    if (steered >= steersAfter(fallen) || r + 1 >= kGridRows) return;
    for (int dir = -1; dir <= 1; dir += 2) {
        if (blocked(g, c + dir, r) || blocked(g, c + dir, r + 1)) continue;
        Move side = move;
        pass(m, index + dir, side);
        pass(m, index + dir + kGridColumns, side);
        steerFall(m, g, c + dir, r + 1, side, true, fallen + 1, steered + 1, seen, out);
    }
}

void addFall(const Model& m, const Grid& g, int c, int r, Move move, std::vector<Move>& out,
             bool falling = false) {
    pass(m, r * kGridColumns + c, move);
    Move straight = move;
    int to = fallFrom(m, g, c, r, straight, falling);
    if (to >= 0) {
        straight.to = to;
        out.push_back(straight);
    }
    if (rests(g, c, r) || bounces(m, g, c, r)) return;
    std::vector<bool> seen((size_t)kGridCells * 4, false);
    std::vector<Move> steered;
    steerFall(m, g, c, r, move, falling, 0, 0, seen, steered);
    for (Move& s : steered)
        if (s.to != to) out.push_back(s);
}

void bounceMoves(const Model& m, const Grid& g, int c, int r, std::vector<Move>& out) {
    Move rise{0, 0, false, {}};
    for (int k = 0; k <= kBounceCells; k++) {
        int y = r - k;
        if (k > 0) {
            if (y < 0 || blocked(g, c, y) || terrainAt(g, c, y) == LadderCell) break;
            pass(m, y * kGridColumns + c, rise);
        }
        for (int dir = -1; dir <= 1; dir += 2) {
            Move drift = rise;
            for (int j = 1; j <= kDriftCells; j++) {
                int x = c + dir * j;
                if (blocked(g, x, y)) break;
                if (j > 1) pass(m, y * kGridColumns + x - dir, drift);
                addFall(m, g, x, y, drift, out, k > 0);
            }
        }
    }
}

void plainMoves(const Model& m, const Grid& g, int c, int r, std::vector<Move>& out) {
    for (int dir = -1; dir <= 1; dir += 2)
        if (!blocked(g, c + dir, r)) addFall(m, g, c + dir, r, Move{0, 0, false, {}}, out);
    if (terrainAt(g, c, r) == LadderCell && r > 0 && !blocked(g, c, r - 1)) {
        Move up{(r - 1) * kGridColumns + c, 0, false, {}};
        pass(m, up.to, up);
        out.push_back(up);
    }
    bool down = terrainAt(g, c, r + 1) == LadderCell || terrainAt(g, c, r) == RopeCell;
    if (down && r + 1 < kGridRows && !blocked(g, c, r + 1))
        addFall(m, g, c, r + 1, Move{0, 0, false, {}}, out, true);
}

void movesFrom(const Model& m, const Grid& g, int index, std::vector<Move>& out) {
    int c = index % kGridColumns, r = index / kGridColumns;
    if (bounces(m, g, c, r))
        bounceMoves(m, g, c, r, out);
    else
        plainMoves(m, g, c, r, out);
}

// The bomb falls from the hero's cell to the first solid cell and digs it.
// For the time the hole is open the hero moves on the dug grid; a hero still
// in the hole when it refills is lifted onto it.
void digMoves(const Model& m, int index, std::vector<Move>& out) {
    int c = index % kGridColumns, r = index / kGridColumns;
    if (bounces(m, m.grid, c, r)) return;
    int hole = bombDigsAt(m.grid.cell, c, r);
    if (hole < 0) return;
    bool underFoot = hole == index + kGridColumns;  // the bomb lies where he stands
    Grid dug = m.grid;
    dug.cell[hole] = CodeEmpty;

    std::vector<int> depth(kGridCells, -1);
    std::vector<Move> path(kGridCells);
    std::deque<int> queue;
    depth[index] = 0;
    path[index] = Move{index, 0, false, {}};
    queue.push_back(index);
    std::vector<Move> step;
    while (!queue.empty()) {
        int at = queue.front();
        queue.pop_front();
        if (at != index) {
            Move result = path[at];
            result.to = at == hole ? at - kGridColumns : at;
            if (!isPlace(m, m.grid, result.to)) {
                int to = fallFrom(m, m.grid, result.to % kGridColumns, result.to / kGridColumns, result);
                if (to < 0) continue;
                result.to = to;
            }
            out.push_back(result);
        }
        if (depth[at] == kHoleMoves) continue;
        step.clear();
        movesFrom(m, dug, at, step);
        // Standing on the bomb: when the floor under him goes, he falls in.
        if (at == index && underFoot) addFall(m, dug, c, r + 1, Move{0, 0, false, {}}, step, true);
        for (const Move& next : step) {
            if (depth[next.to] >= 0) continue;
            depth[next.to] = depth[at] + 1;
            Move joined = path[at];
            joined.gold |= next.gold;
            joined.door = joined.door || next.door;
            joined.cells.insert(joined.cells.end(), next.cells.begin(), next.cells.end());
            path[next.to] = joined;
            queue.push_back(next.to);
        }
    }
}

// Where a gold bag or the door comes to rest: they fall like the hero,
// held by a floor or a rope (spikes do not hurt them).
int restingCell(const Grid& g, int index) { return thingRestingCell(g.cell, index); }

bool isBonusCode(int code) {
    const SpawnRule* r = spawnRuleOf(code);
    return r && r->scheduled;
}

void countThings(const LevelSource& level, LevelReport& report, std::vector<int>& heroes,
                 std::vector<int>& doors, std::vector<int>& gold) {
    // Monsters are counted column by column, as the game creates them.
    int monsterCells = 0;
    for (int c = 0; c < kGridColumns; c++)
        for (int r = 0; r < kGridRows; r++) {
            int index = r * kGridColumns + c;
            int code = level.cells[index];
            if (code == CodeHeroStart) heroes.push_back(index);
            if (code == CodeExitDoor) doors.push_back(index);
            if (code == CodeGoldBag) gold.push_back(index);
            if (isBonusCode(code)) report.bonuses++;
            if (code != CodeFastMonster && code != CodeSlowMonster) continue;
            monsterCells++;
            if (monsterCells % 3 == 0)
                report.errors.push_back(cellPlace(level, index) +
                                        "this monster is never created: every third monster cell "
                                        "(counted column by column) stays empty");
            else
                report.liveMonsters++;
        }
    report.goldBags = (int)gold.size();
    if (heroes.empty()) report.errors.push_back(rowPlace(level, 0) + "no hero start ('@')");
    if (heroes.size() > 1)
        report.errors.push_back(cellPlace(level, heroes[1]) + "a second hero start ('@'); a level has exactly one");
    if (doors.empty()) report.errors.push_back(rowPlace(level, 0) + "no exit door ('D')");
    if (doors.size() > 1)
        report.errors.push_back(cellPlace(level, doors[1]) + "a second exit door ('D'); a level has exactly one");
    if (gold.empty()) report.errors.push_back(rowPlace(level, 0) + "no gold bag ('$')");
    if ((int)gold.size() > kMaxGoldBags)
        report.errors.push_back(cellPlace(level, gold[kMaxGoldBags]) + "more than " +
                                std::to_string(kMaxGoldBags) + " gold bags");
    if (report.liveMonsters > kMaxLiveMonsters)
        report.errors.push_back(rowPlace(level, 0) + std::to_string(report.liveMonsters) +
                                " monsters; keep it to " + std::to_string(kMaxLiveMonsters));
    // The bonus schedule has kBonusSlots entries; a bonus beyond them never shows.
    if (report.bonuses > kBonusSlots)
        report.errors.push_back(rowPlace(level, 0) + "more than " + std::to_string(kBonusSlots) +
                                " timed bonuses; the rest would never show");
}

std::string where(const LevelSource& level, int index) {
    return "column " + std::to_string(index % kGridColumns) + ", row " +
           std::to_string(index / kGridColumns);
}

void searchRoute(const LevelSource& level, LevelReport& report, int hero, int door,
                 const std::vector<int>& gold) {
    Model m;
    for (int i = 0; i < kGridCells; i++) {
        m.grid.cell[i] = level.cells[i];
        m.goldAt[i] = 0;
        m.doorAt[i] = false;
    }
    for (size_t b = 0; b < gold.size(); b++) m.goldAt[restingCell(m.grid, gold[b])] |= 1u << b;
    m.doorAt[restingCell(m.grid, door)] = true;
    const uint32_t all = (1u << gold.size()) - 1;
    const int masks = 1 << gold.size();

    // Every move from every resting place, found once.
    std::vector<std::vector<Move>> moves(kGridCells);
    std::vector<bool> place(kGridCells);
    for (int i = 0; i < kGridCells; i++) {
        place[i] = isPlace(m, m.grid, i);
        if (!place[i]) continue;
        movesFrom(m, m.grid, i, moves[i]);
        digMoves(m, i, moves[i]);
    }

    Move first{0, 0, false, {}};
    int start = fallFrom(m, m.grid, hero % kGridColumns, hero / kGridColumns, first);
    report.reached.assign(kGridCells, false);
    report.reached[hero] = true;
    if (start < 0) {
        report.errors.push_back(cellPlace(level, hero) + "the hero starts above spikes");
        return;
    }
    pass(m, start, first);

    // Which (place, bags) can still win: bags only ever grow, so the layers
    // are settled from all bags taken down to none, each by a backward walk
    // over the moves that take no new bag.
    struct Back {
        int from;
        uint32_t gold;
    };
    std::vector<std::vector<Back>> back(kGridCells);
    for (int i = 0; i < kGridCells; i++)
        for (const Move& mv : moves[i]) back[mv.to].push_back(Back{i, mv.gold});
    std::vector<uint8_t> canWin((size_t)kGridCells * masks, 0);
    std::vector<int> stack;
    for (int mask = masks - 1; mask >= 0; mask--) {
        uint8_t* layer = &canWin[(size_t)mask * kGridCells];
        stack.clear();
        for (int i = 0; i < kGridCells; i++) {
            if (!place[i]) continue;
            for (const Move& mv : moves[i]) {
                uint32_t got = mask | mv.gold;
                bool win = mv.door && got == all;
                if (win || (got != (uint32_t)mask && canWin[(size_t)got * kGridCells + mv.to])) {
                    layer[i] = 1;
                    stack.push_back(i);
                    break;
                }
            }
        }
        while (!stack.empty()) {
            int to = stack.back();
            stack.pop_back();
            for (const Back& b : back[to]) {
                if ((mask | b.gold) != (uint32_t)mask || layer[b.from]) continue;
                layer[b.from] = 1;
                stack.push_back(b.from);
            }
        }
    }

    // Forward from the start: the shortest route, and any reachable trap.
    std::vector<int> parent((size_t)kGridCells * masks, -2);
    std::deque<int> queue;
    int startMask = first.gold;
    if (first.door && (uint32_t)startMask == all) {
        report.routeMoves = 0;
        return;
    }
    int startNode = startMask * kGridCells + start;
    parent[startNode] = -1;
    queue.push_back(startNode);
    int winFrom = -1;
    int trap = -1;
    for (int cell : first.cells) report.reached[cell] = true;
    while (!queue.empty()) {
        int node = queue.front();
        queue.pop_front();
        int at = node % kGridCells;
        int mask = node / kGridCells;
        if (!canWin[node] && trap < 0) trap = node;
        for (const Move& mv : moves[at]) {
            for (int cell : mv.cells) report.reached[cell] = true;
            uint32_t got = mask | mv.gold;
            if (mv.door && got == all) {
                if (winFrom < 0) winFrom = node;
                continue;
            }
            int next = (int)got * kGridCells + mv.to;
            if (parent[next] != -2) continue;
            parent[next] = node;
            queue.push_back(next);
        }
    }
    if (winFrom < 0) {
        report.errors.push_back(rowPlace(level, 0) + "no route: the hero cannot take every gold bag and reach the door");
        return;
    }
    std::vector<int> route;
    for (int node = winFrom; node >= 0; node = parent[node]) route.insert(route.begin(), node % kGridCells);
    report.routeCells = route;
    report.routeMoves = (int)route.size();  // the last move walks through the door
    if (trap >= 0) {
        int at = trap % kGridCells;
        int taken = __builtin_popcount((unsigned)(trap / kGridCells));
        report.errors.push_back(cellPlace(level, at) + "trap: the hero can get to " + where(level, at) +
                                " (with " + std::to_string(taken) + " of " + std::to_string(gold.size()) +
                                " gold bags) and from there can no longer win");
    }
}

}  // namespace

LevelReport checkLevel(const LevelSource& level) {
    LevelReport report;
    std::vector<int> heroes, doors, gold;
    countThings(level, report, heroes, doors, gold);
    if (!report.errors.empty()) return report;
    searchRoute(level, report, heroes[0], doors[0], gold);
    return report;
}
