// tap_search.cpp -- the way to a tapped cell (see tap_search.h): the
// search's moves tried best first on a copy of the player's game, ranked by
// the frames played, the move map's distance to the cell and the bad marks
// taken. The hero is never lost on the way.
#include <cmath>
#include <queue>
#include <unordered_set>

#include "ground/cell_rules.h"
#include "ground/fnv_hash.h"
#include "solve/tap_search.h"

namespace {

const float kDistanceWeight = 2.0f * 16.0f;  // a cell of distance is worth two cells of walking
const float kHarmCost = 6000.0f;             // a detour beats a bump
const int kMostFrames = 5400;                // a way longer than a minute and a half is no answer to a tap
const int kAlignFrames = 8;                  // steps to stand where a bomb digs the cell under him
const int kBombWaitFrames = 360;             // the longest wait for the last bomb's hole to refill

struct Node {
    int parent;
    uint32_t maskBegin, maskCount;
    int frames;
    int harm;
    int snapshot;  // index in the store once the node's moves were tried, else -1
};

struct OpenItem {
    float score;
    int node;
    bool operator>(const OpenItem& o) const { return score > o.score || (score == o.score && node > o.node); }
};

using Hasher = FnvHash;

bool ownCellRope(const Actor* h) { return cellBelowIs((int)h->x, (int)h->y - 32, Rope); }

// Standing, on a ladder or hanging: nothing moves him without a key.
bool heroAtRest(const Actor* h) {
    if (h->vy != 0) return false;
    int x = (int)h->x, y = (int)h->y;
    if (cellBelowIs(x, y, Solid) || cellBelowIs(x, y, Ladder)) return true;
    return h->pose != 2 && ownCellRope(h);
}

int badMarks() {
    int n = 0;
    for (int16_t m : session.marks) n += m < 0;
    return n;
}

int bagsIn(int cell) {
    int n = 0;
    for (const Actor* a = session.actors; a; a = a->next)
        if (a->kind == GoldBag && cellOfBody(a->x, a->y) == cell) n++;
    return n;
}

uint64_t stateKey() {
    Hasher k;
    if (const Actor* h = findActor(Hero)) {
        k.add((int)h->x / 4);
        k.add((int)h->y / 4);
        k.add((int)std::lround(h->vy * 2.0f));
        k.add(h->pose == 2);
    }
    k.add(session.goldLeft);
    k.add(session.holeActive ? session.holeCell : -1);
    k.add(session.holeActive ? (int)(session.holeTimer / 250.0f) : 0);
    k.add((int)(session.hurtTimer / 500.0f));
    k.add(badMarks());
    for (const Actor* a = session.actors; a; a = a->next) {
        if (a->kind == FastMonster || a->kind == SlowMonster) k.add(2000 + cellOfBody(a->x, a->y));
        if (a->kind == LitBomb) k.add(1000 + a->frame / 4);
    }
    return k.h;
}

bool solidAt(int cell) { return cellIsSolid(session.grid[cell]); }

// A cell the hero can stay in: on a floor, a ladder or a rope.
bool holdsHero(int cell) {
    int code = session.grid[cell];
    if (cellIsSolid(code)) return false;
    if (cellIsHold(code)) return true;
    if (cell + kGridColumns >= kGridCells) return true;  // the bottom row is a floor
    return cellIsFloor(session.grid[cell + kGridColumns]);
}

}  // namespace

int tapDestination(int cell) {
    if (cell < 0 || cell >= kGridCells) return -1;
    for (const Actor* a = session.actors; a; a = a->next)
        if ((a->kind == GoldBag || a->kind == ExitDoor) && cellOfBody(a->x, a->y) == cell) return cell;
    if (solidAt(cell)) {
        cell -= kGridColumns;  // the place on top of it
        if (cell < 0 || solidAt(cell)) return -1;
    }
    while (!holdsHero(cell)) cell += kGridColumns;  // ends on the bottom row at the latest
    return cell;
}

struct TapSearch::Search {
    SolverMap map;
    std::vector<int> distance;
    int target = 0;
    int bagsAtTarget = 0;
    bool bombAfter = false;
    std::vector<Node> nodes;
    std::vector<InputMask> maskPool;
    std::vector<SessionSnapshot> snapshots;
    std::unordered_set<uint64_t> seen;
    std::priority_queue<OpenItem, std::vector<OpenItem>, std::greater<OpenItem>> open;
    int statesTried = 0;
};

namespace {

bool goalReached(const TapSearch::Search& s) {
    if (session.screenState == LevelWon || session.screenState == GameComplete) return true;
    const Actor* h = findActor(Hero);
    if (!h) return false;
    if (s.bagsAtTarget > 0 && bagsIn(s.target) < s.bagsAtTarget) return true;
    return cellOfBody(h->x, h->y) == s.target && heroAtRest(h);
}

float scoreOf(const TapSearch::Search& s, int frames, int harm) {
    const Actor* h = findActor(Hero);
    int d = h ? s.distance[cellOfBody(h->x, h->y)] : kFarAway;
    if (d > 200) d = 200;
    return (float)frames + kDistanceWeight * (float)d + kHarmCost * (float)harm;
}

void playMasks(TapSearch::Search& s, const Node& n, long& simulated) {
    for (uint32_t i = 0; i < n.maskCount; i++) stepCopy(s.maskPool[n.maskBegin + i]);
    simulated += n.maskCount;
}

// Tries every move from node `id`; returns the node that reached the goal, or -1.
int expand(TapSearch::Search& s, int id, long& simulated) {
    Node& n = s.nodes[id];
    if (n.snapshot < 0) {
        restoreSnapshot(s.snapshots[s.nodes[n.parent].snapshot]);
        playMasks(s, n, simulated);
        s.snapshots.emplace_back();
        saveSnapshot(s.snapshots.back());
        s.nodes[id].snapshot = (int)s.snapshots.size() - 1;
    }
    const int snap = s.nodes[id].snapshot;
    bool played = false;
    std::vector<InputMask> masks;
    for (int m = 0; m < kMacroCount; m++) {
        MacroKind kind = kMacros[m].kind;
        if (kind == MacroBombStay || kind == MacroBombWalk) continue;  // bombs are the child's to ask for
        if (played) restoreSnapshot(s.snapshots[snap]);
        played = false;
        if (!macroApplies(kMacros[m])) continue;
        played = true;
        masks.clear();
        int harm = 0;
        MacroOutcome result = runMacro(kMacros[m], masks, harm);
        simulated += (long)masks.size();
        if (result == MacroLost || result == MacroUseless) continue;
        int frames = s.nodes[id].frames + (int)masks.size();
        if (frames > kMostFrames) continue;
        bool goal = result == MacroWon || goalReached(s);
        if (!goal && !s.seen.insert(stateKey()).second) continue;
        Node child{id, (uint32_t)s.maskPool.size(), (uint32_t)masks.size(), frames, s.nodes[id].harm + harm, -1};
        s.maskPool.insert(s.maskPool.end(), masks.begin(), masks.end());
        s.nodes.push_back(child);
        int childId = (int)s.nodes.size() - 1;
        if (goal) return childId;
        s.open.push({scoreOf(s, frames, child.harm), childId});
    }
    return -1;
}

}  // namespace

TapSearch::~TapSearch() { cancel(); }

void TapSearch::cancel() {
    if (s_) {
        CopyInPlay in(copy_);  // the copy's actor list is freed with the copy's session in place
        delete s_;
        s_ = nullptr;
    }
    status_ = TapSearchIdle;
}

void TapSearch::start(int cell, int leadFrames, bool bombAfter) {
    cancel();
    masks_.clear();
    spots_.clear();
    simulated_ = 0;
    lead_ = leadFrames;
    SessionSnapshot now;
    saveSnapshot(now);
    CopyInPlay in(copy_);
    restoreSnapshot(now);
    status_ = TapSearchRunning;
    s_ = new Search();
    Search& s = *s_;
    s.target = cell;
    s.bombAfter = bombAfter;
    s.bagsAtTarget = bagsIn(cell);
    // A lit bomb's cell counts as dug already: the way may go through it.
    int dug = -1;
    uint16_t dugCode = 0;
    if (const Actor* b = session.bombInPlay ? findActor(LitBomb) : nullptr) {
        int under = ((int)b->y / kCellSize + 1) * kGridColumns + (int)b->x / kCellSize;
        if (under >= 0 && under < kGridCells && !isIndestructibleTile(tileIndex(session.grid[under]))) {
            dug = under;
            dugCode = session.grid[under];
            session.grid[under] = CodeEmpty;
        }
    }
    buildSolverMap(s.map);
    if (dug >= 0) session.grid[dug] = dugCode;
    distancesTo(s.map, {cell}, s.distance);
    // Without a bomb or a hole the level stays as the map has it, and a cell
    // the map cannot reach is out of reach: the cross at once.
    bool settled = !session.bombInPlay && !session.holeActive;
    // The first node: the lead frames without keys.
    s.snapshots.emplace_back();
    saveSnapshot(s.snapshots.back());
    s.nodes.push_back({-1, 0, 0, 0, 0, 0});
    std::vector<InputMask> lead((size_t)leadFrames, 0);
    Node first{0, 0, (uint32_t)leadFrames, leadFrames, 0, -1};
    s.maskPool = lead;
    for (int i = 0; i < leadFrames; i++) stepCopy(0);
    simulated_ += leadFrames;
    s.nodes.push_back(first);
    if (goalReached(s)) return finish(1);
    const Actor* h = findActor(Hero);
    if (session.screenState != Playing || !h || (settled && s.distance[cellOfBody(h->x, h->y)] >= kFarAway)) {
        status_ = TapSearchNoWay;
        delete s_;
        s_ = nullptr;
        return;
    }
    s.seen.insert(stateKey());
    s.open.push({scoreOf(s, leadFrames, 0), 1});
}

// The way to node `id` as masks from the start, the bomb's steps after it,
// and where the hero is after every frame (played once more from the start).
void TapSearch::finish(int id) {
    Search& s = *s_;
    std::vector<int> chain;
    for (int n = id; n > 0; n = s.nodes[n].parent) chain.push_back(n);
    masks_.clear();
    for (size_t i = chain.size(); i-- > 0;) {
        const Node& n = s.nodes[chain[i]];
        masks_.insert(masks_.end(), s.maskPool.begin() + n.maskBegin, s.maskPool.begin() + n.maskBegin + n.maskCount);
    }
    restoreSnapshot(s.snapshots[0]);
    spots_.clear();
    auto play = [&](InputMask m) {
        stepCopy(m);
        const Actor* h = findActor(Hero);
        spots_.push_back({h ? h->x : -1.0f, h ? h->y : -1.0f});
    };
    for (InputMask m : masks_) play(m);
    simulated_ += (long)masks_.size();
    if (s.bombAfter && session.screenState == Playing) {
        // One bomb and one hole at a time: he waits for the last ones to end.
        for (int i = 0; i < kBombWaitFrames && (session.bombInPlay || session.holeActive); i++) {
            masks_.push_back(0);
            play(0);
        }
        // The bomb digs the cell under the column his left edge is in.
        int column = s.target % kGridColumns;
        for (int i = 0; i < kAlignFrames; i++) {
            const Actor* h = findActor(Hero);
            if (!h || (int)h->x / kCellSize == column) break;
            InputMask step = (int)h->x / kCellSize < column ? InputRight : InputLeft;
            masks_.push_back(step);
            play(step);
        }
        masks_.push_back(InputBomb);
        play(InputBomb);
    }
    status_ = TapSearchFound;
    delete s_;
    s_ = nullptr;
}

TapSearchStatus TapSearch::step(long frameBudget) {
    if (status_ != TapSearchRunning || !s_) return status_;
    CopyInPlay in(copy_);
    Search& s = *s_;
    long until = simulated_ + frameBudget;
    while (simulated_ < until) {
        if (s.open.empty() || s.statesTried >= kMaxStates) {
            status_ = TapSearchNoWay;
            delete s_;
            s_ = nullptr;
            return status_;
        }
        OpenItem next = s.open.top();
        s.open.pop();
        s.statesTried++;
        int found = expand(s, next.node, simulated_);
        if (found >= 0) {
            finish(found);
            return status_;
        }
    }
    return status_;
}
