// audio_arrange.h -- turns a section of the tune, written as phrases (a
// melody line and chord names) plus a style (bass, chord and drum rhythms),
// into XM patterns: one pattern per bar, one order per pattern. Called by
// buildTune (audio_tunes.cpp).
//
// Melody text: tokens separated by spaces, each a note ("C5", "F#4", "Bb5";
// octave 4 holds middle C), "-" (release the note) or "." (nothing new),
// optionally followed by ":rows" for how many rows it lasts (default 1).
// Chords: one string per bar, with one or more chord names that share the
// bar equally: root, then "" major, "m" minor or "7" dominant seventh.
// Rhythm strings have one character per row of a bar:
//   bass   R root, T third, F fifth, O octave up, . nothing
//   chords x third and fifth together, 1 2 3 one chord tone, . nothing
//   drums  x full, o soft, . nothing
#pragma once

#include "tools/lib/audio/audio_instruments.h"
#include "tools/lib/audio/audio_xm.h"

// Channel use, the same in every section.
enum TuneChannel {
    ChMelody, ChBell, ChBass, ChChordLow, ChChordHigh, ChKick, ChSnare, ChHat, TuneChannelCount
};

struct Phrase {
    int bars;
    const char* melody;
    const char* chords[4];
    bool bellDoubles;  // the bell plays the tune an octave up
};

struct Style {
    int rowsPerBar;
    int speed, tempo;
    int swingSpeed;  // 0: straight; else odd rows use this speed, even rows `speed`
    InstrumentId lead;
    const char* bass;
    const char* chords;
    const char* kick;
    const char* snare;
    const char* hat;
};

struct SectionPlan {
    const Style* style;
    const Phrase* const* phrases;  // played in this order
    int phraseCount;
};

// Appends the section's patterns and orders to the module. The first row
// sets speed and tempo; the last row jumps back to the section's first
// order so the section loops inside itself. False on a malformed phrase
// (wrong length, unknown note or chord); the message goes to stderr.
bool arrangeSection(XmModule* m, const SectionPlan& plan);
