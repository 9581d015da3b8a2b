// audio_xm.cpp -- the XM writer (see audio_xm.h for the layout we keep to).
#include "tools/lib/audio_xm.h"

typedef std::vector<unsigned char> Bytes;

static void put8(Bytes* b, int v) { b->push_back((unsigned char)(v & 0xFF)); }
static void put16(Bytes* b, int v) {
    put8(b, v);
    put8(b, v >> 8);
}
static void put32(Bytes* b, uint32_t v) {
    put16(b, (int)(v & 0xFFFF));
    put16(b, (int)(v >> 16));
}
// A fixed-width text field, padded with zeros (FT2 pads names with spaces or
// zeros; players accept both).
static void putText(Bytes* b, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) put8(b, i < s.size() ? s[i] : 0);
}
static void putZeros(Bytes* b, size_t n) { b->insert(b->end(), n, 0); }

XmPattern makePattern(int rows, int channels) {
    XmPattern p;
    p.rows = rows;
    p.cells.assign((size_t)rows * channels, XmCell());
    return p;
}

XmCell* cellAt(XmPattern* p, int channels, int row, int channel) {
    return &p->cells[(size_t)row * channels + channel];
}

static void writeHeader(Bytes* b, const XmModule& m) {
    putText(b, "Extended Module: ", 17);
    putText(b, m.name, 20);
    put8(b, 0x1A);
    putText(b, "burrowbop gen_music", 20);
    put16(b, 0x0104);
    put32(b, 276);  // header size, counted from this field
    put16(b, (int)m.orders.size());
    put16(b, m.restart);
    put16(b, m.channels);
    put16(b, (int)m.patterns.size());
    put16(b, (int)m.instruments.size());
    put16(b, 1);  // linear frequency table
    put16(b, m.speed);
    put16(b, m.tempo);
    for (int i = 0; i < 256; ++i) put8(b, i < (int)m.orders.size() ? m.orders[i] : 0);
}

// Cells are packed: a flag byte (0x80 | which fields follow), then only the
// fields that are set. An empty cell is the one byte 0x80. Written unpacked,
// an empty cell's note 0 and instrument 0 read back in DUMB as a note-off on
// instrument 0, and its note-off handler then reads the flags of instrument
// -1, before the start of its instrument table.
static void writeCell(Bytes* b, const XmCell& c) {
    const int fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
    int flags = 0x80;
    for (int i = 0; i < 5; ++i)
        if (fields[i]) flags |= 1 << i;
    put8(b, flags);
    for (int i = 0; i < 5; ++i)
        if (fields[i]) put8(b, fields[i]);
}

static void writePattern(Bytes* b, const XmPattern& p, int) {
    Bytes data;
    for (const XmCell& c : p.cells) writeCell(&data, c);
    put32(b, 9);  // pattern header length
    put8(b, 0);   // packing type
    put16(b, p.rows);
    put16(b, (int)data.size());
    b->insert(b->end(), data.begin(), data.end());
}

static void writeInstrument(Bytes* b, const XmInstrument& ins) {
    put32(b, 263);  // instrument header size, this field included
    putText(b, ins.name, 22);
    put8(b, 0);     // type
    put16(b, 1);    // one sample
    put32(b, 40);   // sample header size
    putZeros(b, 96);  // every note plays sample 0
    for (int i = 0; i < 12; ++i) {
        bool has = i < (int)ins.envelope.size();
        put16(b, has ? ins.envelope[i].first : 0);
        put16(b, has ? ins.envelope[i].second : 0);
    }
    putZeros(b, 48);  // panning envelope
    put8(b, (int)ins.envelope.size());
    put8(b, 0);
    put8(b, ins.sustainPoint < 0 ? 0 : ins.sustainPoint);
    put8(b, 0);  // volume loop start, end
    put8(b, 0);
    put8(b, 0);  // panning sustain, loop start, end
    put8(b, 0);
    put8(b, 0);
    int volType = ins.envelope.empty() ? 0 : 1 | (ins.sustainPoint >= 0 ? 2 : 0);
    put8(b, volType);
    put8(b, 0);  // panning type
    put8(b, 0);  // auto-vibrato: sine
    put8(b, ins.vibratoSweep);
    put8(b, ins.vibratoDepth);
    put8(b, ins.vibratoRate);
    put16(b, ins.fadeout);
    putZeros(b, 2 + 20);  // reserved, to the full 263 bytes

    int frames = (int)ins.sample.size();
    bool looped = ins.loopLength > 0;
    put32(b, (uint32_t)frames * 2);  // lengths are in bytes for 16-bit data
    put32(b, looped ? (uint32_t)ins.loopStart * 2 : 0);
    put32(b, looped ? (uint32_t)ins.loopLength * 2 : 0);
    put8(b, ins.volume);
    put8(b, ins.finetune);
    put8(b, (looped ? 1 : 0) | 0x10);  // forward loop, 16-bit
    put8(b, ins.panning);
    put8(b, ins.relativeNote);
    put8(b, 0);
    putText(b, ins.name, 22);

    int16_t prev = 0;
    for (int16_t s : ins.sample) {
        put16(b, (uint16_t)(s - prev));
        prev = s;
    }
}

std::vector<unsigned char> writeXm(const XmModule& m) {
    Bytes b;
    writeHeader(&b, m);
    for (const XmPattern& p : m.patterns) writePattern(&b, p, m.channels);
    for (const XmInstrument& ins : m.instruments) writeInstrument(&b, ins);
    return b;
}
