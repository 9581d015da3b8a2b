// reach.cpp -- the generous cell model (see solve.h): behind the workshop's
// "every bag reachable" check and the level sources' "needs:" proofs
// (tools/lib/levels/level_needs). A breadth-first walk over hero states (cell and
// whether he rests, falls or rises) times the one hole that may be open,
// with the time the hole has left; every cell the hero can be in is marked,
// and each gold bag and the door must lie next to a marked cell. The walk
// runs whole (checkReach) or in slices between frames (ReachWalk).
#include <climits>
#include <cstdlib>
#include <vector>

#include "ground/cell_rules.h"
#include "solve/solve.h"

namespace {

// Hero modes: resting (held), falling with a sideways cell still to steer
// in this row, falling after it, and rising from a bounce k cells so far with
// d cells of drift used.
const int kRest = 0, kFall = 1, kFallSteered = 2, kRiseBase = 3;
const int kRiseCells = 4;   // a bounce rises 140 px: the hero can land 4 rows up
const int kDriftCells = 3;  // 36 frames of rise at 2 px a frame, and some
const int kModes = kRiseBase + (kRiseCells + 1) * (kDriftCells + 1);
const int kStates = kGridCells * kModes;
// Time, in units of 4 frames: a walk or a climb of one cell takes 4 (16
// frames), a cell of falling or rising 1 (the fall is capped at 8 px a
// frame). A hole lasts from the drop to the refill: 72 + 180 frames.
const int kWalkCost = 4, kAirCost = 1, kHoleTime = 63;

struct Model {
    const LevelRules& rules;
    uint16_t cell[kGridCells];
    bool monsters = false;
    int hole = -1;  // the open hole while expanding a state
    explicit Model(const LevelRules& r) : rules(r) {}

    // The cell's code, or empty while it is the open hole; none outside.
    bool inGrid(int c, int r) const { return c >= 0 && c < kGridColumns && r >= 0 && r < kGridRows; }
    bool open(int c, int r) const { return cellIndex(c, r) == hole; }
    int code(int c, int r) const { return open(c, r) ? (int)CodeEmpty : cell[cellIndex(c, r)]; }
    bool solid(int c, int r) const { return !inGrid(c, r) || cellIsSolid(code(c, r)); }  // outside: a wall
    bool ladder(int c, int r) const { return inGrid(c, r) && cellIsLadder(code(c, r)); }
    bool rope(int c, int r) const { return inGrid(c, r) && cellIsRope(code(c, r)); }
    bool spikes(int c, int r) const { return inGrid(c, r) && cellIsSpikes(code(c, r)); }
    bool trampoline(int c, int r) const { return cellIsTrampoline(cell[cellIndex(c, r)]); }
    // A floor under him; a monster standing in the hole is a bridge.
    bool support(int c, int r) const {
        if (r == kGridRows - 1) return true;
        if (monsters && hole == cellIndex(c, r + 1)) return true;
        return cellIsFloor(code(c, r + 1));
    }
    bool held(int c, int r) const { return support(c, r) || (inGrid(c, r) && cellIsHold(code(c, r))); }
    bool canBounce(int c, int r) const { return r > 0 && r < kGridRows - 1 && !cellIsFloor(code(c, r - 1)); }
};

struct Step {
    int state;
    int cost;
};

int stateOf(int c, int r, int mode) { return (r * kGridColumns + c) * kModes + mode; }
int riseMode(int k, int d) { return kRiseBase + k * (kDriftCells + 1) + d; }

void rise(const Model& m, int c, int r, std::vector<Step>& out) {
    if (m.canBounce(c, r)) out.push_back({stateOf(c, r, riseMode(0, 0)), 0});
}

// The hero comes into cell (c, r), in the air or not.
void enter(const Model& m, int c, int r, bool airborne, bool steered, int cost, std::vector<Step>& out) {
    if (m.solid(c, r)) return;
    bool held = m.held(c, r);
    if (m.spikes(c, r) && (airborne || !held)) {
        if (!m.rules.harm) return;
        rise(m, c, r, out);
    }
    if (held) out.push_back({stateOf(c, r, kRest), cost});
    // Holding Down, a falling hero passes a rope; in the air he may also
    // just keep falling through a spike cell he could not bounce out of.
    if (!held || (airborne && !m.support(c, r)))
        out.push_back({stateOf(c, r, steered ? kFallSteered : kFall), cost});
}

void movesOf(const Model& m, int state, std::vector<Step>& out) {
    int index = state / kModes, mode = state % kModes;
    int c = index % kGridColumns, r = index / kGridColumns;
    if (m.rules.harm && m.monsters) rise(m, c, r, out);  // a monster's touch throws him up
    if (mode == kRest) {
        for (int dir = -1; dir <= 1; dir += 2) enter(m, c + dir, r, false, false, kWalkCost, out);
        if (m.ladder(c, r) && !m.solid(c, r - 1)) enter(m, c, r - 1, false, false, kWalkCost, out);
        bool down = m.ladder(c, r + 1) || m.ladder(c, r) || m.rope(c, r);
        if (down && r + 1 < kGridRows) enter(m, c, r + 1, !m.ladder(c, r + 1), false, kAirCost, out);
        if (m.rules.trampolines && m.trampoline(c, r)) rise(m, c, r, out);
        // The floor under him blown away: he drops into the hole.
        if (m.hole == (r + 1) * kGridColumns + c) enter(m, c, r + 1, true, false, kAirCost, out);
    } else if (mode == kFall || mode == kFallSteered) {
        if (m.rules.trampolines && m.trampoline(c, r)) rise(m, c, r, out);
        if (mode == kFall)
            for (int dir = -1; dir <= 1; dir += 2) enter(m, c + dir, r, true, true, 0, out);
        if (r + 1 < kGridRows) enter(m, c, r + 1, true, false, kAirCost, out);
    } else {
        int k = (mode - kRiseBase) / (kDriftCells + 1), d = (mode - kRiseBase) % (kDriftCells + 1);
        if (k < kRiseCells && !m.solid(c, r - 1)) {
            if (m.ladder(c, r - 1))
                out.push_back({stateOf(c, r - 1, kRest), kAirCost});
            else
                out.push_back({stateOf(c, r - 1, riseMode(k + 1, d)), kAirCost});
        }
        for (int dir = -1; d < kDriftCells && dir <= 1; dir += 2) {
            if (m.solid(c + dir, r)) continue;
            if (m.ladder(c + dir, r))
                out.push_back({stateOf(c + dir, r, kRest), 0});
            else
                out.push_back({stateOf(c + dir, r, riseMode(k, d + 1)), 0});
        }
        enter(m, c, r, true, false, 0, out);  // the top of the bounce: he falls from here
    }
}

// Where a bag or the door comes to rest (thingRestingCell, on the level
// before any hole). A hole dug under it later can only be dug by a bomb
// dropped in its column above it, and the hero can follow that bomb down to
// it: so where it rests is the place to reach.

}  // namespace

// The walk's state between slices: everything checkReach's walk keeps.
struct ReachWalk::Walk {
    LevelRules rules;
    Model m;
    std::vector<int> things;  // bags, then the door
    std::vector<int> rest;    // where each of them rests
    std::vector<bool> taken;
    size_t left = 0;
    std::vector<bool> reached = std::vector<bool>(kGridCells, false);
    // Without a hole: one flag per state, walked first. With one: the most
    // time left per state, the states with the most time left walked first
    // (so each is mostly walked once, at its best).
    std::vector<bool> seen = std::vector<bool>(kStates, false);
    std::vector<int> holeSlot = std::vector<int>(kGridCells, -1);  // hole cell -> its row of `best`
    std::vector<std::vector<int8_t>> best;                         // time left per state with that hole open, -1 unseen
    struct Item {
        int state, hole, time;
    };
    std::vector<Item> plain;                 // no hole open
    std::vector<Item> timed[kHoleTime + 1];  // a hole open, by time left
    int top = -1;                            // the highest bucket that may hold items
    std::vector<Step> steps;

    explicit Walk(const LevelRules& r) : rules(r), m(rules) {}

    std::vector<int8_t>& bestOf(int hole) {
        if (holeSlot[hole] < 0) {
            holeSlot[hole] = (int)best.size();
            best.emplace_back(kStates, (int8_t)-1);
        }
        return best[holeSlot[hole]];
    }
    void reach(int cell) {
        if (reached[cell]) return;
        reached[cell] = true;
        int c = cell % kGridColumns, r = cell / kGridColumns;
        for (size_t t = 0; t < rest.size(); t++) {
            int tc = rest[t] % kGridColumns, tr = rest[t] / kGridColumns;
            if (!taken[t] && std::abs(tc - c) <= 1 && std::abs(tr - r) <= 1) {
                taken[t] = true;
                left--;
            }
        }
    }
    void visit(int state, int hole, int time) {
        if (hole < 0) {
            if (seen[state]) return;
            seen[state] = true;
            plain.push_back({state, hole, time});
        } else {
            std::vector<int8_t>& b = bestOf(hole);
            if (b[state] >= time) return;
            b[state] = (int8_t)time;
            timed[time].push_back({state, hole, time});
            if (time > top) top = time;
        }
        reach(state / kModes);
    }
    // One state taken from the walk and expanded; false when none is left.
    bool walkOne() {
        Item it;
        if (!plain.empty()) {
            it = plain.back();
            plain.pop_back();
        } else {
            while (top >= 0 && timed[top].empty()) top--;
            if (top < 0) return false;
            it = timed[top].back();
            timed[top].pop_back();
            if (bestOf(it.hole)[it.state] > it.time) return true;  // walked already with more time
        }
        int index = it.state / kModes;
        int c = index % kGridColumns, r = index / kGridColumns;
        m.hole = it.hole;
        steps.clear();
        movesOf(m, it.state, steps);
        for (const Step& s : steps) {
            if (it.hole < 0)
                visit(s.state, -1, 0);
            else if (s.cost <= it.time)
                visit(s.state, it.hole, it.time - s.cost);
        }
        if (it.hole < 0) {
            int dig = rules.bombs ? bombDigsAt(m.cell, c, r) : -1;  // no hole is open
            if (dig >= 0) visit(it.state, dig, kHoleTime);
        } else {
            // The refill, whenever it comes: a hero in the hole is lifted onto it.
            m.hole = -1;
            if (index == it.hole) {
                if (r > 0 && !m.solid(c, r - 1)) visit(stateOf(c, r - 1, kRest), -1, 0);
            } else {
                visit(it.state, -1, 0);
            }
        }
        return true;
    }
};

ReachWalk::ReachWalk() = default;
ReachWalk::~ReachWalk() = default;

void ReachWalk::start(const uint16_t cells[kGridCells], const LevelRules& rules) {
    walk_.reset(new Walk(rules));
    result_ = ReachResult();
    done_ = false;
    Walk& w = *walk_;
    Model& m = w.m;
    int hero = -1, monsterCells = 0;
    int door = -1;
    for (int c = 0; c < kGridColumns; c++)
        for (int r = 0; r < kGridRows; r++) {
            int i = r * kGridColumns + c;
            int code = cells[i];
            if (code == CodeFastMonster || code == CodeSlowMonster)
                if (++monsterCells % 3 != 0) m.monsters = true;
            if (code == CodeHeroStart) hero = i;
            if (code == CodeGoldBag) w.things.push_back(i);
            if (code == CodeExitDoor) door = i;
        }
    for (int i = 0; i < kGridCells; i++) {
        uint16_t code = cells[i];
        if (!rules.ropes && cellIsRope(code)) code = CodeEmpty;
        if (!rules.trampolines && code == CodeTrampoline) code = CodeEmpty;
        m.cell[i] = code;
    }
    if (hero < 0 || door < 0) {
        finish();
        return;
    }
    w.things.push_back(door);

    // Where each bag and the door rests; the walk ends as soon as the hero
    // has come next to every one of them.
    for (int t : w.things) w.rest.push_back(thingRestingCell(m.cell, t));
    w.taken.assign(w.things.size(), false);
    w.left = w.things.size();
    std::vector<Step> first;
    enter(m, hero % kGridColumns, hero / kGridColumns, true, false, 0, first);
    for (const Step& s : first) w.visit(s.state, -1, 0);
}

bool ReachWalk::step(long budget) {
    if (done_) return true;
    Walk& w = *walk_;
    for (long n = 0; n < budget; n++)
        if (w.left == 0 || !w.walkOne()) {
            finish();
            return true;
        }
    return false;
}

void ReachWalk::finish() {
    done_ = true;
    if (!walk_) return;
    Walk& w = *walk_;
    w.m.hole = -1;
    bool walked = !w.rest.empty();  // a hero and a door: the walk was made
    for (size_t t = 0; walked && t < w.things.size(); t++) {
        if (!w.taken[t]) {
            result_.faultCell = w.things[t];
            result_.faultIsDoor = t + 1 == w.things.size();
            walk_.reset();
            return;
        }
    }
    result_.mayBeWon = walked;
    walk_.reset();
}

ReachResult checkReach(const uint16_t cells[kGridCells], const LevelRules& rules) {
    ReachWalk walk;
    walk.start(cells, rules);
    walk.step(LONG_MAX);
    return walk.result();
}
