// damage.cpp -- the blitter's list of what it drew, compared frame to frame
// (see damage.h).
#include "damage.h"

#include <algorithm>
#include <climits>

#include "platform_internal.h"

namespace {

// A frame draws a few hundred things; far more means something draws in a
// loop without ever showing a frame, and the list stops growing there.
const size_t kMaxOps = 1 << 16;

std::vector<DrawOp> shown, drawing;
bool everything = true;  // the next take reports the whole frame
bool overflow = false;
int rowLeft[kFrameHeight], rowRight[kFrameHeight];  // changed columns per row, right exclusive

}  // namespace

void damageNote(const DrawOp& op) {
    if (overflow) return;
    if (drawing.size() >= kMaxOps) {
        overflow = true;
        return;
    }
    drawing.push_back(op);
}

static void mark(const DrawOp& op) {
    for (int y = op.dy; y < op.dy + op.h; y++) {
        rowLeft[y] = std::min(rowLeft[y], op.dx);
        rowRight[y] = std::max(rowRight[y], op.dx + op.w);
    }
}

void damageNoteEverything() { everything = true; }

void damageTake(std::vector<DamageBand>* bands) {
    bands->clear();
    if (everything || overflow) {
        bands->push_back({0, 0, kFrameWidth, kFrameHeight});
    } else {
        std::fill(rowLeft, rowLeft + kFrameHeight, INT_MAX);
        std::fill(rowRight, rowRight + kFrameHeight, INT_MIN);
        const size_t n = std::max(shown.size(), drawing.size());
        for (size_t i = 0; i < n; i++) {
            const DrawOp* before = i < shown.size() ? &shown[i] : nullptr;
            const DrawOp* now = i < drawing.size() ? &drawing[i] : nullptr;
            if (before && now && *before == *now) continue;
            if (before) mark(*before);
            if (now) mark(*now);
        }
        for (int y = 0; y < kFrameHeight;) {
            if (rowRight[y] <= rowLeft[y]) {
                y++;
                continue;
            }
            DamageBand band = {rowLeft[y], y, 0, 0};
            int right = rowRight[y];
            for (; y < kFrameHeight && rowRight[y] > rowLeft[y]; y++) {
                band.x = std::min(band.x, rowLeft[y]);
                right = std::max(right, rowRight[y]);
            }
            band.w = right - band.x;
            band.h = y - band.y;
            bands->push_back(band);
        }
    }
    // A list that overflowed, or that may name a picture since loaded again
    // (its address now another picture's), is no base for the next
    // comparison: the next frame is compared with nothing, so everything it
    // draws counts as changed.
    bool forget = everything || overflow;
    everything = overflow;
    overflow = false;
    shown.swap(drawing);
    drawing.clear();
    if (forget) shown.clear();
}
