// audio_instruments.h -- the music's instruments, synthesised as XM samples.
// audio_tunes.cpp puts them in the module in this order (instrument numbers
// in the patterns are these ids + 1).
//
// Every sample is rendered at kInstrumentRate with relative note +24, so an
// XM C-4 plays it back at exactly the rate it was made at; each is made at
// kInstrumentBaseHz (middle C, tuned so 7 periods fill a whole number of
// samples and the sustained ones loop without a seam).
#pragma once

#include "tools/lib/audio/audio_xm.h"

const int kInstrumentRate = 8363 * 4;
const int kLoopFrames = 895;  // 7 periods of the base pitch
const float kInstrumentBaseHz = 7.0f * kInstrumentRate / kLoopFrames;  // ~261.6 Hz

enum InstrumentId {
    InsSquareLead,  // soft square, held notes (march)
    InsPulseLead,   // brighter narrow pulse (adventure)
    InsWhistle,     // round, vibrato-rich (swing)
    InsBell,        // glockenspiel doubling the tune
    InsPluck,       // marimba-like chord stabs and arpeggios
    InsBass,        // plucky bass
    InsKick,
    InsSnare,
    InsHat,
    InstrumentCount
};

// The mix: each instrument's level (0..64), stored both as the sample's
// default volume and on every note's volume column, so the balance is the
// same whichever of the two a player honours.
const int kMixLevel[InstrumentCount] = {24, 24, 26, 14, 12, 27, 30, 20, 12};

XmInstrument makeInstrument(InstrumentId id);
