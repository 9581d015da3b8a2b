// outcomes.cpp -- what the hero's rules decide for the screens above play.
// Each records its outcome in the state (the screen and its sequence timer,
// the time counter); the shell's frame for that screen runs the sequence.
#include "audio/audio.h"
#include "play/play.h"

void enterLevelWon(bool skipped) {
    session.endTimer = skipped ? 0.0f : kSequenceMs;
    session.screenState = LevelWon;
}

void enterGameComplete() {
    session.endTimer = kGameCompleteMs;
    session.screenState = GameComplete;
}

void enterHeroDied() {
    session.deathTimer = kSequenceMs;
    session.screenState = HeroDied;
}

void addTimeLeft(float seconds) {
    session.timeLeft += seconds;
    stopLowTimeWarning();
}

void stopLowTimeWarning() {
    session.timeWarningOn = false;
    stopCue(CueClock);
}
