// audio_po.cpp -- a small reader of gettext catalogues (see header): keywords
// msgctxt, msgid and msgstr, each followed by one or more quoted strings;
// '#' lines are comments, "#, fuzzy" marks the next entry as not yet translated.
#include "tools/lib/audio/audio_po.h"

#include <fstream>
#include <sstream>

// The body of a quoted string with its escapes undone; false when the line
// holds no whole string.
static bool unquote(const std::string& text, std::string* out) {
    // The body runs from the first quote to the last, so escaped quotes inside it are kept; a line
    // with one quote gives close == open and is rejected.
    size_t open = text.find('"');
    size_t close = text.rfind('"');
    if (open == std::string::npos || close == open) return false;
    out->clear();
    for (size_t i = open + 1; i < close; i++) {
        char c = text[i];
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        // A backslash just before the closing quote leaves nothing to escape, so a line like "a\"
        // counts as an unterminated string.
        if (++i >= close) return false;
        switch (text[i]) {
            case 'n': out->push_back('\n'); break;
            case 't': out->push_back('\t'); break;
            default: out->push_back(text[i]); break;
        }
    }
    // Only spaces, tabs or a carriage return may follow the closing quote.
    for (size_t i = close + 1; i < text.size(); i++)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r') return false;
    return true;
}

// Scans the header, whose \n escapes are already real newlines, for the first line starting with
// name and a colon. It trims leading spaces and trailing spaces or CR, so "Language: de" gives
// "de"; "" when no line matches.
static std::string headerField(const std::string& header, const std::string& name) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            std::string value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
            return value;
        }
    return "";
}

bool readPoFile(const std::string& path, bool isTemplate, PoCatalog* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    *out = PoCatalog{};
    // Collects one entry's strings until the next msgctxt, or a second msgid, starts another.
    struct Entry {
        std::string context, id, str;
        bool hasContext = false, hasId = false, fuzzy = false;
    } entry;
    std::string* open = nullptr;  // the string a continuation line adds to
    bool nextFuzzy = false;
    std::string header;
    // An empty msgid without context is the header. Keys join context and msgid with '\x04', so an
    // entry with no msgctxt gets a key that starts with '\x04'.
    auto finish = [&]() {
        if (!entry.hasId) return;
        if (entry.id.empty() && !entry.hasContext) {
            header = entry.str;
        } else if (isTemplate) {
            out->messages[entry.context + '\x04' + entry.id] = entry.id;
        } else if (!entry.fuzzy && !entry.str.empty()) {
            out->messages[entry.context + '\x04' + entry.id] = entry.str;
        }
        // Clears the flags so the next entry starts from nothing.
        entry = Entry{};
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        std::string text = line.substr(first);
        std::string value;
        if (text[0] == '#') {
            // The fuzzy mark waits in nextFuzzy until the next msgctxt or msgid claims it.
            if (text.compare(0, 2, "#,") == 0 && text.find("fuzzy") != std::string::npos) nextFuzzy = true;
            continue;
        }
        bool ok = true;
        if (text[0] == '"') {
            // A continuation line is valid only after a keyword has opened a string, and it is
            // appended to that string.
            ok = open && unquote(text, &value);
            if (ok) *open += value;
        } else if (text.compare(0, 8, "msgctxt ") == 0) {
            // A msgctxt always begins a new entry, so the pending one is stored first.
            finish();
            entry.hasContext = true;
            entry.fuzzy = nextFuzzy;
            nextFuzzy = false;
            ok = unquote(text.substr(8), &entry.context);
            open = &entry.context;
        } else if (text.compare(0, 6, "msgid ") == 0) {
            if (entry.hasId) finish();  // the entry before, which had no msgctxt of this one
            // When a msgctxt came first, it has already taken the fuzzy flag.
            if (!entry.hasContext) {
                entry.fuzzy = nextFuzzy;
                nextFuzzy = false;
            }
            entry.hasId = true;
            ok = unquote(text.substr(6), &entry.id);
            open = &entry.id;
        } else if (text.compare(0, 7, "msgstr ") == 0) {
            // A msgstr before any msgid is rejected.
            ok = entry.hasId && unquote(text.substr(7), &entry.str);
            open = &entry.str;
        } else {
            // Any other line is an error, including msgid_plural or msgstr[0], since neither
            // matches a keyword followed by a space.
            ok = false;
        }
        if (!ok) {
            *error = path + ":" + std::to_string(number) + ": not a gettext catalogue line";
            return false;
        }
    }
    // The last entry has no following keyword to store it.
    finish();
    out->language = headerField(header, "Language");
    out->voice = headerField(header, "X-Voice");
    return true;
}

std::string poHint(const PoCatalog& catalogue, int level) {
    // The trailing '\x04' keeps "hint 3" from matching "hint 30": in the ordered map, lower_bound
    // lands on the first key with exactly this context, whatever its msgid.
    std::string context = "hint " + std::to_string(level) + '\x04';
    auto it = catalogue.messages.lower_bound(context);
    if (it == catalogue.messages.end() || it->first.compare(0, context.size(), context) != 0) return "";
    return it->second;
}

std::vector<std::string> readLinguas(const std::string& path) {
    // A missing file gives an empty list, because reading a failed stream yields no lines.
    std::ifstream in(path);
    std::vector<std::string> codes;
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        while (words >> word) codes.push_back(word);
    }
    return codes;
}
