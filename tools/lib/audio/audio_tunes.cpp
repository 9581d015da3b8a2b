// audio_tunes.cpp -- the game's music: three cheerful sections in one module.
// gen_music calls buildTune and writes the result. The sections start at the
// orders the game asks for (kMusicSectionOrder in ground/sound_ids.h): a
// bouncy march in C, a swinging tune in F and a bright adventure in D. Each
// bar is one pattern, and each section loops back to its own first bar.
#include "tools/lib/audio/audio_tunes.h"

#include <cstdio>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_arrange.h"

// ---- Section 1: the march (C major, 16 rows a bar, 2 s a bar) -------------
static const Style kMarch = {16, 6, 120, 0, InsSquareLead,
                             "R...F...R...F...", "..x...x...x...x.",
                             "x.......x.......", "....x.......x...", "x.o.x.o.x.o.x.o."};

static const Phrase kMarchIntro = {2, ".:16 .:8 D5:2 E5:2 F5:2 D5:2", {"C", "G7"}, false};
static const Phrase kMarchA = {4,
    "G4:2 C5:2 E5:2 G5:2 E5:4 C5:4  F5:4 A5:4 G5:4 D5:4 "
    "E5:2 G5:2 C6:4 A5:2 G5:2 E5:4  F5:2 E5:2 D5:2 C5:2 D5:6 -:2",
    {"C", "F G", "C Am", "F G"}, false};
static const Phrase kMarchA2 = {4,
    "G4:2 C5:2 E5:2 G5:2 E5:4 C5:4  F5:4 A5:4 G5:4 D5:4 "
    "E5:2 G5:2 C6:4 A5:2 G5:2 E5:4  D5:2 F5:2 E5:2 D5:2 C5:6 -:2",
    {"C", "F G", "C Am", "G C"}, false};
static const Phrase kMarchA3 = {4, kMarchA2.melody, {"C", "F G", "C Am", "G C"}, true};
static const Phrase kMarchB = {4,
    "A5:2 A5:2 A5:2 G5:2 F5:4 A5:4  G5:2 G5:2 G5:2 F5:2 E5:4 G5:4 "
    "F5:2 E5:2 D5:2 F5:2 E5:2 D5:2 C5:2 E5:2  D5:4 B4:4 G4:4 -:4",
    {"F", "C", "F G", "G7"}, true};
static const Phrase kMarchC = {4,
    "E5:3 E5:1 E5:2 C5:2 A4:4 -:4  F5:3 F5:1 F5:2 A5:2 C6:4 -:4 "
    "G5:2 E5:2 C5:2 E5:2 G5:2 E5:2 C5:4  D5:2 E5:2 F5:2 D5:2 G5:4 -:4",
    {"Am", "F", "C", "G"}, false};
static const Phrase* const kMarchForm[] = {&kMarchIntro, &kMarchA, &kMarchA2, &kMarchB,
                                           &kMarchA, &kMarchC, &kMarchA3};

// ---- Section 2: the swing (F major, 8 rows of swung eighths a bar) --------
static const Style kSwing = {8, 8, 64, 5, InsWhistle,
                             "R.T.F.T.", "...x...x",
                             "x...x...", "..x...x.", "xoxoxoxo"};

static const Phrase kSwingA = {4,
    "C5 D5 F5:2 A5:2 F5:2  A5 G5 F5 D5 F5:4  D5 E5 F5 G5 A5 G5 E5 C5  F5:2 -:1 C5 F5:2 -:2",
    {"F", "Dm", "Gm C7", "F"}, false};
static const Phrase kSwingA2 = {4,
    "C5 D5 F5:2 A5:2 F5:2  A5 Bb5 A5 F#5 D5:2 -:2  G5 A5 Bb5 G5 E5 F5 G5 E5  F5:4 -:4",
    {"F", "D7", "Gm C7", "F"}, true};
static const Phrase kSwingB = {4,
    "D6 C6 Bb5 A5 Bb5:2 D6:2  C6 A5 F5 A5 C6:4  B5 A5 G5 F5 G5:2 B5:2  C6:2 Bb5:2 G5:2 E5:2",
    {"Bb", "F", "G7", "C7"}, false};
static const Phrase kSwingTag = {4,
    "F5 G5 A5 Bb5 D6:2 Bb5:2  A5 C6 A5 F5 C5:4  G5 A5 G5 E5 C5:2 E5:2  F5:2 A5:2 C6:2 -:2",
    {"Bb", "F", "C7", "F"}, true};
static const Phrase kSwingTurn = {1, "G5 E5 C5 Bb4 -:4", {"C7"}, false};
static const Phrase* const kSwingForm[] = {&kSwingA, &kSwingA2, &kSwingB, &kSwingA, &kSwingTag,
                                           &kSwingTurn};

// ---- Section 3: the adventure (D major, 16 rows a bar, faster) ------------
static const Style kAdventure = {16, 6, 140, 0, InsPulseLead,
                                 "R.O.R.O.R.O.F.O.", "1.3.2.3.1.3.2.3.",
                                 "x.....x.x.......", "....x.......x..o", "xoxoxoxoxoxoxoxo"};

static const Phrase kAdvIntro = {2, ".:16 .:12 A4:4", {"D", "A"}, false};
static const Phrase kAdvA = {4,
    "A4:2 D5:2 F#5:2 A5:2 A5:3 F#5:1 D5:4  B5:2 A5:2 F#5:2 D5:2 F#5:4 B4:4 "
    "G5:2 F#5:2 E5:2 D5:2 B4:2 D5:2 G5:4  A5:6 G5:2 F#5:4 E5:4",
    {"D", "Bm", "G", "A"}, false};
static const Phrase kAdvA2 = {4,
    "A4:2 D5:2 F#5:2 A5:2 A5:3 F#5:1 D5:4  B5:2 A5:2 F#5:2 D5:2 F#5:4 B4:4 "
    "G5:2 B5:2 D6:4 A5:2 C#6:2 E6:4  D6:6 A5:2 F#5:2 A5:2 D6:4",
    {"D", "Bm", "G A", "D"}, true};
static const Phrase kAdvB = {4,
    "F#5:3 F#5:1 F#5:2 B5:2 A5:4 F#5:4  G5:3 G5:1 G5:2 B5:2 D6:4 B5:4 "
    "E5:2 G5:2 B5:2 E6:2 D6:2 B5:2 G5:2 E5:2  A5:4 C#6:4 E6:4 A5:4",
    {"Bm", "G", "Em", "A"}, true};
static const Phrase kAdvB2 = {4,
    "F#5:3 F#5:1 F#5:2 B5:2 A5:4 F#5:4  G5:3 G5:1 G5:2 B5:2 D6:4 B5:4 "
    "E5:2 G5:2 B5:2 G5:2 A5:2 C#6:2 E6:2 C#6:2  A5:8 G5:2 F#5:2 E5:2 C#5:2",
    {"Bm", "G", "Em A", "A7"}, false};
static const Phrase kAdvEnd = {4,
    "B5:2 A5:2 G5:2 A5:2 B5:4 D6:4  C#6:2 B5:2 A5:2 B5:2 C#6:4 E6:4 "
    "F#6:4 E6:2 D6:2 B5:4 A5:4  G5:2 F#5:2 E5:2 D5:2 E5:4 A4:4",
    {"G", "A", "D Bm", "G A"}, true};
static const Phrase* const kAdventureForm[] = {&kAdvIntro, &kAdvA, &kAdvA2, &kAdvB,
                                               &kAdvB2, &kAdvA, &kAdvEnd};

#define COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

static const SectionPlan kSections[3] = {
    {&kMarch, kMarchForm, COUNT(kMarchForm)},
    {&kSwing, kSwingForm, COUNT(kSwingForm)},
    {&kAdventure, kAdventureForm, COUNT(kAdventureForm)},
};

bool buildTune(XmModule* m) {
    m->name = "burrowbop";
    m->channels = TuneChannelCount;
    m->speed = kMarch.speed;
    m->tempo = kMarch.tempo;
    for (int i = 0; i < InstrumentCount; ++i) m->instruments.push_back(makeInstrument((InstrumentId)i));
    for (int s = 0; s < 3; ++s) {
        if ((int)m->orders.size() != kMusicSectionOrder[s]) {
            std::fprintf(stderr, "gen_music: section %d starts at order %d, the game wants %d\n",
                         s + 1, (int)m->orders.size(), kMusicSectionOrder[s]);
            return false;
        }
        if (!arrangeSection(m, kSections[s])) return false;
    }
    // The last section owns the end of the order list; should a player ever
    // run past its jump, it carries on from that section's start.
    m->restart = kMusicSectionOrder[2];
    return true;
}
