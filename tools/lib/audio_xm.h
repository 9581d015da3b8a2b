// audio_xm.h -- an in-memory FastTracker 2 module and its writer. gen_music
// fills an XmModule (audio_tunes.cpp) and writes it with writeXm; the
// tests load the result with DUMB.
//
// The writer keeps to the classic FT2 layout byte for byte: a 276-byte
// header (size field at offset 60), packed pattern cells (a flag byte, then
// the fields that are set),
// 263-byte instrument headers, 40-byte sample headers and 16-bit
// delta-encoded sample data. Players that trust the size fields (DUMB does)
// then read it as intended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum { XmNoteOff = 97 };  // note value that releases the voice
enum { XmFxPositionJump = 0x0B, XmFxSetSpeed = 0x0F };  // effect numbers we use

struct XmCell {
    uint8_t note = 0;        // 1..96 (1 = C-0, 49 = C-4), 97 note off, 0 none
    uint8_t instrument = 0;  // 1-based, 0 none
    uint8_t volume = 0;      // volume column: 0x10 + 0..64 sets the volume, 0 none
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // rows * channels, row-major
};

// One sample per instrument is all the game's music needs.
struct XmInstrument {
    std::string name;
    std::vector<int16_t> sample;
    int loopStart = 0, loopLength = 0;  // in sample frames; length 0 = no loop
    int volume = 64;                    // 0..64
    int finetune = 0;                   // -128..127
    int relativeNote = 0;               // semitones
    int panning = 128;                  // 0..255
    // Volume envelope as (tick, level 0..64) points; empty = none.
    std::vector<std::pair<int, int>> envelope;
    int sustainPoint = -1;              // index into envelope, -1 none
    int fadeout = 0;                    // 0..4095, after note off
    int vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;  // auto-vibrato
};

struct XmModule {
    std::string name;
    int channels = 8;
    int speed = 6;      // ticks per row
    int tempo = 125;    // BPM
    int restart = 0;    // order to go on at after the last one
    std::vector<uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

XmPattern makePattern(int rows, int channels);
XmCell* cellAt(XmPattern* p, int channels, int row, int channel);

std::vector<unsigned char> writeXm(const XmModule& m);
