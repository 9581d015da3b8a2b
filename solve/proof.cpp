// proof.cpp -- the best-first search over the moves on a copy of the game
// (see solve.h). Run by a ProofRunner beside the game, and to the end by
// the tools (solve_level, verify_levels' proofs) and the tests.
#include <cmath>
#include <cstdio>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ground/fnv_hash.h"
#include "platform/platform.h"
#include "solve/solve.h"

namespace {

using Hasher = FnvHash;

// One state of the search: its parent, the move that led here and that
// move's masks. Only states whose moves have been tried keep a snapshot.
struct Node {
    int parent;
    int macro;
    uint32_t maskBegin, maskCount;
    int frames;        // frames of play from the first Playing frame
    int depth;         // moves from the root
    int harm;          // bad marks taken on the way here
    int snapshot;      // index in the snapshot store, or -1
};

// Every few moves down a path a node keeps its snapshot; the others are
// reached again from the nearest kept ancestor by playing the moves between.
const int kSnapshotEvery = 4;

struct OpenItem {
    float score;
    int node;
    bool operator>(const OpenItem& o) const { return score > o.score || (score == o.score && node > o.node); }
};

const int kIntroFramesMax = 600;
const float kGoldWeight = 4000.0f;     // one bag more is worth any detour
const float kHarmCost = 6000.0f;       // frames a bad mark is "worth": a detour beats a bump
const int kCellFrames = 16;            // frames to walk one cell

struct Search {
    const ProofOptions& options;
    SolverMap map;
    std::vector<Node> nodes;
    std::vector<InputMask> maskPool;
    std::vector<SessionSnapshot> snapshots;
    SessionSnapshot scratch;  // the node being expanded, when it keeps none
    std::unordered_set<uint64_t> seen;
    std::unordered_map<uint64_t, std::vector<int>> distanceCache;
    std::priority_queue<OpenItem, std::vector<OpenItem>, std::greater<OpenItem>> open;
    long simulated = 0;
    explicit Search(const ProofOptions& o) : options(o) {}
};

int badMarks() {
    int n = 0;
    for (int16_t m : session.marks) n += m < 0;
    return n;
}

int goodMarks() {
    int n = 0;
    for (int16_t m : session.marks) n += m > 0;
    return n;
}

// What makes two states the same for the search.
uint64_t stateKey() {
    Hasher k;
    const Actor* h = findActor(Hero);
    if (h) {
        k.add((int)h->x / 4);
        k.add((int)h->y / 4);
        k.add((int)std::lround(h->vy * 2.0f));
        k.add(h->pose == 2);
    }
    k.add(session.goldLeft);
    k.add(session.doorOpen);
    k.add(session.holeActive ? session.holeCell : -1);
    k.add(session.holeActive ? (int)(session.holeTimer / 250.0f) : 0);
    k.add((int)(session.hurtTimer / 500.0f));
    k.add(badMarks());
    k.add(goodMarks());
    for (const Actor* a = session.actors; a; a = a->next) {
        switch (a->kind) {
        case GoldBag: k.add(cellOfBody(a->x, a->y)); break;
        case LitBomb:
            k.add(1000 + cellOfBody(a->x, a->y));
            k.add(a->frame / 4);
            break;
        case FastMonster:
        case SlowMonster:
            k.add(2000 + cellOfBody(a->x, a->y));
            break;
        default: break;
        }
    }
    return k.h;
}

// On an input grid, the same place at another moment of the grid, or with
// other keys held until its next step, is another state.
uint64_t gridKey(const Search& s, uint64_t key, int frames, const std::vector<InputMask>& masks) {
    if (s.options.grid <= 1) return key;
    Hasher k;
    k.add((int)(key & 0xffffffff));
    k.add((int)(key >> 32));
    k.add(frames % s.options.grid);
    k.add(masks.empty() ? 0 : (int)masks.back());
    return k.h;
}

// Distance in cell-steps from the hero to the nearest thing still needed.
int distanceToGoal(Search& s) {
    std::vector<int> targets;
    const Actor* door = findActor(ExitDoor);
    if (session.doorOpen) {
        if (door) targets.push_back(cellOfBody(door->x, door->y));
    } else {
        for (const Actor* a = session.actors; a; a = a->next)
            if (a->kind == GoldBag) targets.push_back(cellOfBody(a->x, a->y));
    }
    Hasher k;
    for (int t : targets) k.add(t);
    auto it = s.distanceCache.find(k.h);
    if (it == s.distanceCache.end()) {
        std::vector<int> d;
        distancesTo(s.map, targets, d);
        it = s.distanceCache.emplace(k.h, std::move(d)).first;
    }
    const Actor* h = findActor(Hero);
    if (!h) return kFarAway;
    return std::min(it->second[cellOfBody(h->x, h->y)], 200);
}

float scoreOf(Search& s, int frames, int harm) {
    float h = (float)(kCellFrames * distanceToGoal(s)) + kGoldWeight * (float)session.goldLeft;
    if (!session.doorOpen) h += kGoldWeight;  // the door is the last thing to reach
    return (float)frames + s.options.weight * h + kHarmCost * (float)harm;
}

void playMasks(Search& s, const Node& n) {
    for (uint32_t i = 0; i < n.maskCount; i++) stepCopy(s.maskPool[n.maskBegin + i]);
    s.simulated += n.maskCount;
}

// Puts the game in node `id`'s state and returns a snapshot of it (a kept
// one, or the scratch snapshot).
const SessionSnapshot& enterNode(Search& s, int id) {
    std::vector<int> chain;
    int n = id;
    while (s.nodes[n].snapshot < 0) {
        chain.push_back(n);
        n = s.nodes[n].parent;
    }
    restoreSnapshot(s.snapshots[s.nodes[n].snapshot]);
    for (size_t i = chain.size(); i-- > 0;) playMasks(s, s.nodes[chain[i]]);
    if (chain.empty()) return s.snapshots[s.nodes[id].snapshot];
    if (s.nodes[id].depth % kSnapshotEvery == 0) {
        s.snapshots.emplace_back();
        saveSnapshot(s.snapshots.back());
        s.nodes[id].snapshot = (int)s.snapshots.size() - 1;
        return s.snapshots.back();
    }
    saveSnapshot(s.scratch);
    return s.scratch;
}

void collectPath(const Search& s, int id, std::vector<InputMask>& out) {
    std::vector<int> chain;
    for (int n = id; n > 0; n = s.nodes[n].parent) chain.push_back(n);
    for (size_t i = chain.size(); i-- > 0;) {
        const Node& n = s.nodes[chain[i]];
        if (s.options.verbose)
            std::fprintf(stderr, "  %-11s %4u frames, at frame %5d, harm %d\n", kMacros[n.macro].name, n.maskCount,
                         n.frames, n.harm);
        out.insert(out.end(), s.maskPool.begin() + n.maskBegin, s.maskPool.begin() + n.maskBegin + n.maskCount);
    }
}

// Tries every move from node `id`. Returns the winning node, or -1.
int expand(Search& s, int id) {
    const SessionSnapshot& here = enterNode(s, id);
    bool played = false;  // a move has changed the state since `here`
    std::vector<InputMask> masks;
    for (int m = 0; m < kMacroCount; m++) {
        if (played) restoreSnapshot(here);
        played = false;
        MacroKind kind = kMacros[m].kind;
        if (!s.options.bombs && (kind == MacroBombStay || kind == MacroBombWalk)) continue;
        if (!macroApplies(kMacros[m])) continue;
        played = true;
        masks.clear();
        int harm = 0;
        bool atHole = false;
        InputGrid grid;
        if (s.options.grid > 1) {
            const Node& here = s.nodes[id];
            grid.frames = s.options.grid;
            grid.start = here.frames;
            grid.held = here.maskCount ? s.maskPool[here.maskBegin + here.maskCount - 1] : 0;
        }
        MacroOutcome result =
            runMacro(kMacros[m], masks, harm, s.options.holes ? nullptr : &atHole, s.options.grid > 1 ? &grid : nullptr);
        s.simulated += (long)masks.size();
        if (result == MacroLost || result == MacroUseless) continue;
        if (!s.options.harm && harm > 0) continue;
        if (atHole) continue;
        int frames = s.nodes[id].frames + (int)masks.size();
        if (frames > s.options.maxFrames) continue;
        if (result != MacroWon && !s.seen.insert(gridKey(s, stateKey(), frames, masks)).second) continue;
        Node child{id, m, (uint32_t)s.maskPool.size(), (uint32_t)masks.size(), frames, s.nodes[id].depth + 1,
                   s.nodes[id].harm + harm, -1};
        s.maskPool.insert(s.maskPool.end(), masks.begin(), masks.end());
        s.nodes.push_back(child);
        int childId = (int)s.nodes.size() - 1;
        if (result == MacroWon) return childId;
        s.open.push({scoreOf(s, frames, child.harm), childId});
    }
    return -1;
}

}  // namespace

// The search's state, kept between slices (solve.h only names it).
struct LevelProof::Search : ::Search {
    explicit Search(const ProofOptions& o) : ::Search(o) {}
};

LevelProof::LevelProof(const MadeLevel& cells, int level, const ProofOptions& options)
    : options_(options), cells_(cells), level_(level) {}

LevelProof::~LevelProof() {
    CopyInPlay in(copy_);  // the snapshots hold no actors of the copy's list
    delete s_;
}

// The intro, then the root of the search.
bool LevelProof::begin() {
    started_ = true;
    startLevelInCopy(cells_, level_);
    while (session.screenState == LevelIntro && introFrames_ < kIntroFramesMax) {
        stepCopy(0);
        introFrames_++;
    }
    if (session.screenState != Playing) return false;
    s_ = new Search(options_);
    buildSolverMap(s_->map);
    s_->snapshots.emplace_back();
    saveSnapshot(s_->snapshots.back());
    s_->nodes.push_back({-1, -1, 0, 0, 0, 0, 0, 0});
    s_->seen.insert(stateKey());
    return true;
}

ProofStatus LevelProof::run(double sliceSeconds) {
    if (status_ != ProofRunning) return status_;
    // The clock measures the slice and the budget only: the way the search
    // finds never depends on it (a proof run whole and one in slices find
    // the same), only whether a budget in seconds ran out first.
    double t0 = steadySeconds();
    auto spent = [&] { return steadySeconds() - t0; };
    double before = seconds_;
    CopyInPlay in(copy_);
    int won = -1;
    if (!started_) {
        if (!begin()) {
            status_ = ProofNotYet;
            return status_;
        }
        won = expand(*s_, 0);
    }
    Search& s = *s_;
    while (won < 0 && !s.open.empty() && states_ < options_.maxStates && !stopAsked_) {
        if (sliceSeconds > 0 && spent() >= sliceSeconds) break;
        if (options_.maxSeconds > 0 && before + spent() >= options_.maxSeconds) break;
        OpenItem next = s.open.top();
        s.open.pop();
        states_++;
        won = expand(s, next.node);
        frames_ = s.simulated;
        if (options_.verbose && states_ % 5000 == 0) {
            const Actor* h = findActor(Hero);
            int cell = h ? cellOfBody(h->x, h->y) : -1;
            std::fprintf(stderr, "level %d: %d states tried, %zu known; last: score %.0f, %d frames, "
                         "hero at column %d row %d, %d bags left\n", level_, states_,
                         s.nodes.size(), next.score, s.nodes[next.node].frames, cell % kGridColumns,
                         cell / kGridColumns, session.goldLeft);
        }
    }
    frames_ = s.simulated;
    seconds_ = before + spent();
    if (won >= 0) {
        solution_.assign((size_t)introFrames_, 0);
        collectPath(s, won, solution_);
        status_ = ProofFound;
    } else if (s.open.empty()) {
        status_ = ProofExhausted;
    } else if (stopAsked_ || states_ >= options_.maxStates ||
               (options_.maxSeconds > 0 && seconds_ >= options_.maxSeconds)) {
        status_ = ProofNotYet;
    }
    if (status_ != ProofRunning) {
        delete s_;  // the snapshots and the open list go at once
        s_ = nullptr;
    }
    return status_;
}
