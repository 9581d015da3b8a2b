// audio_po.h -- the spoken hints' sentences from gettext catalogues: gen_sfx
// reads po/burrowbop.pot (the English sentences are its msgids) and each
// po/LL.po named in po/LINGUAS. A hint is the entry of msgctxt "hint N".
#pragma once

#include <map>
#include <string>
#include <vector>

struct PoCatalog {
    std::string language;  // the header's Language ("" in the template)
    std::string voice;     // the header's X-Voice: the espeak-ng voice that speaks it
    // (msgctxt + '\x04' + msgid) -> msgstr, translated entries only (no fuzzy ones);
    // for the template, every msgid maps to itself.
    std::map<std::string, std::string> messages;
};

// Reads a .po or .pot file. False with `error` set when it cannot be read
// or is not a catalogue (an unterminated string, a keyword out of place).
bool readPoFile(const std::string& path, bool isTemplate, PoCatalog* out, std::string* error);

// The sentence of hint `level` (msgctxt "hint N"), "" when it has none.
std::string poHint(const PoCatalog& catalogue, int level);

// The language codes of po/LINGUAS (words split by spaces and lines, '#' comments).
std::vector<std::string> readLinguas(const std::string& path);
