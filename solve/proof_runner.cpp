// proof_runner.cpp -- a proof beside the game (see solve.h): a slice of the
// search each frame, as long as the platform allows. Used by the workshop's
// Prove it.
#include "platform/platform.h"
#include "solve/solve.h"

ProofRunner::~ProofRunner() { cancel(); }

void ProofRunner::start(const MadeLevel& cells, const ProofOptions& options) {
    cancel();
    cells_ = cells;
    proof_ = new LevelProof(cells, 0, options);
    done_ = false;
}

void ProofRunner::pump(double sliceSeconds) {
    if (!proof_ || done_) return;
    if (sliceSeconds < 0) sliceSeconds = backgroundSliceSeconds();
    if (proof_->run(sliceSeconds) != ProofRunning) done_ = true;
}

void ProofRunner::cancel() {
    if (!proof_) return;
    delete proof_;
    proof_ = nullptr;
    done_ = false;
}

ProofStatus ProofRunner::result() const {
    if (!proof_ || !done_) return ProofRunning;
    return proof_->status();
}
