// proof_runner.cpp -- a proof beside the game (see solve.h): on a thread of
// its own where there are threads, else in slices between frames. Used by
// the workshop's Prove it.
#include "solve/solve.h"

ProofRunner::~ProofRunner() { cancel(); }

void ProofRunner::start(const MadeLevel& cells, const ProofOptions& options, bool threaded) {
    cancel();
    cells_ = cells;
    proof_ = new LevelProof(cells, 0, options);
    done_ = false;
    threaded_ = threaded && kThreadsAvailable;
    if (!threaded_) return;
    LevelProof* proof = proof_;
    thread_ = std::thread([this, proof] {
        proof->run();
        done_ = true;
    });
}

void ProofRunner::pump(double sliceSeconds) {
    if (!proof_ || threaded_ || done_) return;
    if (proof_->run(sliceSeconds) != ProofRunning) done_ = true;
}

void ProofRunner::cancel() {
    if (!proof_) return;
    proof_->stop();
    if (thread_.joinable()) thread_.join();
    delete proof_;
    proof_ = nullptr;
    done_ = false;
}

ProofStatus ProofRunner::result() const {
    if (!proof_ || !done_) return ProofRunning;
    return proof_->status();
}
