// workshop_proof.cpp -- Prove it: the game's own search for a way through
// the slot's level, beside the workshop (solve/'s ProofRunner, in slices
// where there are no threads); its way kept as the slot's solution with the
// proof badge, or "not proven yet".
#include "play/play.h"
#include "audio/audio.h"
#include "shell/shell.h"
#include "shell/workshop.h"

// ---- Prove it ------------------------------------------------------------------------------
// The budget of a proof in the workshop: most of the fifty take well under
// a second; a child does not wait a minute.
static const int kProofStates = 60000;
static const double kProofSeconds = 45.0;

static ProofRunner proofRunner;

bool proofRunning() { return !proofRunner.idle(); }  // until its result is taken

void cancelProof() {
    proofRunner.cancel();
    workshop.proofSlot = -1;
}

void proveLevel() {
    if (!proofRunner.idle()) {  // pressed again: stop
        cancelProof();
        playCue(CueClick, session.sfxVolume);
        return;
    }
    WorkshopSlot& s = currentSlot();
    if (!checkMadeLevel(s.level).playable()) {
        playCue(CueSpikes, session.sfxVolume);
        return;
    }
    playCue(CueClick, session.sfxVolume);
    if (slotProven(s)) return;  // proven already
    workshop.proofGivenUp = false;
    ProofOptions options;
    options.maxStates = kProofStates;
    options.maxSeconds = kProofSeconds;
    proofRunner.start(s.level, options);
    workshop.proofSlot = workshop.slot;
}

void updateProof() {
    if (proofRunner.idle()) return;
    // An edit (or another slot) ends the proof: it was of another level.
    if (workshop.proofSlot != workshop.slot || !sameLevel(proofRunner.level(), currentSlot().level)) {
        cancelProof();
        return;
    }
    proofRunner.pump();  // the platform's slice
    ProofStatus result = proofRunner.result();
    if (result == ProofRunning) return;
    WorkshopSlot& s = currentSlot();
    if (result == ProofFound) {
        s.solutionKind = SolutionProven;
        s.solvedLevel = proofRunner.level();
        s.solution = proofRunner.proof()->solution();
        saveSolution(workshop.slot);
        playCue(CueDoorOpens, session.sfxVolume);
    } else {
        workshop.proofGivenUp = true;
        workshop.givenUpLevel = proofRunner.level();
    }
    cancelProof();
}
