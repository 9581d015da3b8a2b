// audio_arrange.cpp -- phrases and styles to XM patterns (see header).
#include "tools/lib/audio/audio_arrange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// A row with nothing on it. Parsed notes are at least 11 (Cb0), so neither this nor kRelease can
// clash with a real note.
static const int kNoNote = -1;
// A row that stops the melody note with a note-off.
static const int kRelease = 0;

// Pitch class of a note letter, C = 0.
static int letterClass(char c) {
    // The table is indexed from 'A', since the letters run A to G.
    static const int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return c >= 'A' && c <= 'G' ? kClass[c - 'A'] : -1;
}

// "C5", "F#4", "Bb5" -> MIDI number (C4 = 60), or -1.
static int parseNote(const std::string& s) {
    // A note needs at least a letter and an octave digit.
    if (s.size() < 2) return -1;
    int pc = letterClass(s[0]);
    if (pc < 0) return -1;
    size_t i = 1;
    // The accidental is not wrapped: "Cb4" gives pc -1, so 12 * 5 - 1 = 59, which is B3, the right
    // pitch.
    if (s[i] == '#') ++pc, ++i;
    else if (s[i] == 'b') --pc, ++i;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    // Only one octave digit is read, and nothing after it is checked. Example: "F#4" gives pc 6,
    // so 12 * 5 + 6 = 66.
    return 12 * (s[i] - '0' + 1) + pc;
}

// The words of a text, split at spaces.
static std::vector<std::string> splitWords(const char* text) {
    std::vector<std::string> words;
    std::string all(text);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find(' ', pos);
        if (end == std::string::npos) end = all.size();
        // Runs of spaces give empty pieces, which are skipped.
        if (end > pos) words.push_back(all.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

// The melody as one entry per row: a MIDI note, kRelease or kNoNote.
static bool parseMelody(const char* text, int rows, std::vector<int>* out) {
    out->clear();
    // A token is a note, "-" or ".", optionally followed by ":len"; "C5:3" fills three rows: 72,
    // then kNoNote twice, so the note is held.
    for (std::string tok : splitWords(text)) {
        int len = 1;
        size_t colon = tok.find(':');
        if (colon != std::string::npos) {
            len = std::atoi(tok.c_str() + colon + 1);
            tok = tok.substr(0, colon);
        }
        int what = tok == "-" ? kRelease : tok == "." ? kNoNote : parseNote(tok);
        // A failed parse and "." both give -1, so only the token text tells them apart.
        if (what == -1 && tok != "." ) {
            std::fprintf(stderr, "gen_music: bad note '%s'\n", tok.c_str());
            return false;
        }
        // A length of 0, a negative one or one that is not a number (atoi gives 0) rejects the
        // phrase, with no message.
        if (len < 1) return false;
        out->push_back(what);
        for (int i = 1; i < len; ++i) out->push_back(kNoNote);
    }
    // The phrase must fill exactly bars × rowsPerBar rows.
    if ((int)out->size() != rows) {
        std::fprintf(stderr, "gen_music: phrase has %d rows, wants %d: %s\n", (int)out->size(),
                     rows, text);
        return false;
    }
    return true;
}

// Only triads are kept; `tones` are offsets from `root`.
struct Chord {
    int root;      // pitch class
    int tones[3];  // semitones above the root: root, third, fifth
};

static bool parseChord(const std::string& name, Chord* c) {
    if (name.empty()) return false;
    c->root = letterClass(name[0]);
    if (c->root < 0) return false;
    size_t i = 1;
    // Unlike parseNote, the root is wrapped into 0..11 here.
    if (i < name.size() && name[i] == '#') c->root = (c->root + 1) % 12, ++i;
    else if (i < name.size() && name[i] == 'b') c->root = (c->root + 11) % 12, ++i;
    std::string quality = name.substr(i);
    bool minor = quality == "m";
    // "7" is accepted but gives the same three tones as a major chord.
    if (!(quality.empty() || minor || quality == "7")) return false;
    c->tones[0] = 0;
    c->tones[1] = minor ? 3 : 4;
    c->tones[2] = 7;
    return true;
}

// The chords of a bar, split evenly over its rows.
static bool parseBarChords(const char* text, std::vector<Chord>* out) {
    out->clear();
    for (std::string tok : splitWords(text)) {
        Chord c;
        if (!parseChord(tok, &c)) {
            std::fprintf(stderr, "gen_music: bad chord '%s'\n", tok.c_str());
            return false;
        }
        out->push_back(c);
    }
    // A bar with no chord names fails, with no message.
    return !out->empty();
}

// The default level comes from kMixLevel for the instrument. XM numbers instruments from 1, and
// volume-column values from 0x10 set a volume.
static void putNote(XmCell* cell, int midi, InstrumentId ins, int level = -1) {
    if (level < 0) level = kMixLevel[ins];
    // Example: MIDI 60 becomes 49.
    cell->note = (uint8_t)(midi - 11);  // XM C-4 (49) is MIDI 60
    cell->instrument = (uint8_t)(ins + 1);
    cell->volume = (uint8_t)(0x10 + level);
}

// Chord tone i (0 root, 1 third, 2 fifth) placed between F#4 and F5, where
// the stabs sit under the tune.
static int voiced(const Chord& c, int i) {
    int pc = (c.root + c.tones[i]) % 12;
    // C..F (pc 0..5) land on 72..77, and F# to B (6..11) on 66..71. Example: the fifth of C is G,
    // pc 7, giving 67.
    return pc < 6 ? 72 + pc : 60 + pc;
}

static void fillBar(XmPattern* p, const Style& s, const std::vector<int>& melody, int melodyOffset,
                    bool bellDoubles, const std::vector<Chord>& chords) {
    int rows = s.rowsPerBar;
    const int ch = TuneChannelCount;
    for (int r = 0; r < rows; ++r) {
        // Chords share the bar evenly: with 2 chords in 16 rows, rows 0-7 use the first and rows
        // 8-15 the second.
        const Chord& c = chords[r * chords.size() / rows];
        int m = melody[melodyOffset + r];
        if (m == kRelease) cellAt(p, ch, r, ChMelody)->note = XmNoteOff;
        if (m > 0) {
            putNote(cellAt(p, ch, r, ChMelody), m, s.lead);
            if (bellDoubles) putNote(cellAt(p, ch, r, ChBell), m + 12, InsBell);
        }
        // Example: an A chord gives a bass root of 36 + 9 = 45. In the bass pattern, 'R' plays the
        // root, 'T' the third, 'F' the fifth and 'O' the octave; any other character leaves the
        // row empty.
        int bassRoot = 36 + c.root;
        // The style's pattern strings are indexed by row, so each must hold at least rowsPerBar
        // characters.
        switch (s.bass[r]) {
        case 'R': putNote(cellAt(p, ch, r, ChBass), bassRoot, InsBass); break;
        case 'T': putNote(cellAt(p, ch, r, ChBass), bassRoot + c.tones[1], InsBass); break;
        case 'F': putNote(cellAt(p, ch, r, ChBass), bassRoot + 7, InsBass); break;
        case 'O': putNote(cellAt(p, ch, r, ChBass), bassRoot + 12, InsBass); break;
        }
        char k = s.chords[r];
        // 'x' plays the third and the fifth on two channels; '1'..'3' plays one chord tone on the
        // low channel only.
        if (k == 'x') {
            putNote(cellAt(p, ch, r, ChChordLow), voiced(c, 1), InsPluck);
            putNote(cellAt(p, ch, r, ChChordHigh), voiced(c, 2), InsPluck);
        } else if (k >= '1' && k <= '3') {
            putNote(cellAt(p, ch, r, ChChordLow), voiced(c, k - '1'), InsPluck);
        }
        if (s.kick[r] != '.') putNote(cellAt(p, ch, r, ChKick), 60, InsKick);
        // 'x' hits at the full mix level; any other character that is not '.' gives a softer hit
        // (half for the snare, 3/5 for the hi-hat).
        if (s.snare[r] != '.')
            putNote(cellAt(p, ch, r, ChSnare), 60, InsSnare,
                    s.snare[r] == 'x' ? kMixLevel[InsSnare] : kMixLevel[InsSnare] / 2);
        if (s.hat[r] != '.')
            putNote(cellAt(p, ch, r, ChHat), 60, InsHat,
                    s.hat[r] == 'x' ? kMixLevel[InsHat] : kMixLevel[InsHat] * 3 / 5);
        if (s.swingSpeed) {
            // Swing: long-short pairs of rows, set again on every row.
            XmCell* fx = cellAt(p, ch, r, ChKick);
            // Even rows get s.speed and odd rows s.swingSpeed; only the effect column of the kick
            // cell is set, so a kick note on that row stays.
            fx->effect = XmFxSetSpeed;
            fx->param = (uint8_t)(r % 2 ? s.swingSpeed : s.speed);
        }
    }
}

// Each bar becomes a pattern of its own, appended in play order; firstOrder marks where this
// section starts. On failure, patterns already added stay in m.
bool arrangeSection(XmModule* m, const SectionPlan& plan) {
    const Style& s = *plan.style;
    const int ch = TuneChannelCount;
    int firstOrder = (int)m->orders.size();
    for (int i = 0; i < plan.phraseCount; ++i) {
        const Phrase& ph = *plan.phrases[i];
        std::vector<int> melody;
        if (!parseMelody(ph.melody, ph.bars * s.rowsPerBar, &melody)) return false;
        for (int b = 0; b < ph.bars; ++b) {
            std::vector<Chord> chords;
            if (!parseBarChords(ph.chords[b], &chords)) return false;
            XmPattern p = makePattern(s.rowsPerBar, ch);
            fillBar(&p, s, melody, b * s.rowsPerBar, ph.bellDoubles, chords);
            // Pattern numbers and firstOrder are stored in a byte, so they are only meaningful
            // below 256.
            m->orders.push_back((uint8_t)m->patterns.size());
            m->patterns.push_back(p);
        }
    }
    // Start of the section: speed and tempo, so starting here never depends
    // on what played before.
    XmPattern& first = m->patterns[m->orders[firstOrder]];
    cellAt(&first, ch, 0, ChKick)->effect = XmFxSetSpeed;
    cellAt(&first, ch, 0, ChKick)->param = (uint8_t)s.speed;
    cellAt(&first, ch, 0, ChSnare)->effect = XmFxSetSpeed;
    // Both cells use the same set-speed effect; in XM, values below 32 set the speed and values of
    // 32 or more set the BPM, so s.tempo must be at least 32 to act as tempo.
    cellAt(&first, ch, 0, ChSnare)->param = (uint8_t)s.tempo;
    // End of the section: back to its own start.
    XmPattern& last = m->patterns[m->orders.back()];
    // The jump sits on the last row of the last bar, so the section loops for as long as it plays.
    XmCell* jump = cellAt(&last, ch, last.rows - 1, ChMelody);
    jump->effect = XmFxPositionJump;
    jump->param = (uint8_t)firstOrder;
    return true;
}
