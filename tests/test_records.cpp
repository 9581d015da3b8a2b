// The records tell the truth: every field of GameSession (ground/session.h)
// names its writers in its comment, and every assignment to a field in the
// game's code (ground, audio, play, solve, shell) is in a file its comment
// names -- as the floors check holds the includes to the floors.
//
// A writer is named as "folder/file" (shell/states: shell/states.cpp and
// its siblings shell/states_*.cpp), "folder/" (the whole folder) or
// "start-up" (setStartupValues, play/start). A field's writers are the names in its
// comment and in the comment of its group ("---- the bomb and the hole
// (play/bombs) ----"); a field with no comment of its own, or one saying
// "likewise", has the writers of the field before it too. The plain records
// GameSession is made of besides GameState (DemoState, the shell's own
// records, ProgramHandles, ...) are all read, each as its struct lists it;
// the comment above such a record counts for each of its fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writer names in a comment: "shell/states", "solve/", "start-up".
std::set<std::string> writerNames(const std::string& comment) {
    std::set<std::string> names;
    static const std::regex path("\\b(ground|audio|play|solve|shell)/([a-z_]*)");
    for (std::sregex_iterator it(comment.begin(), comment.end(), path), end; it != end; ++it)
        names.insert((*it)[1].str() + "/" + (*it)[2].str());
    if (comment.find("start-up") != std::string::npos) names.insert("play/start");  // setStartupValues
    return names;
}

bool saysLikewise(const std::string& comment) {
    std::string c;
    for (char ch : comment)
        if (!std::isspace((unsigned char)ch) && ch != '/' && ch != '*') c += ch;
    return c.empty() || comment.find("likewise") != std::string::npos;
}

typedef std::map<std::string, std::set<std::string>> FieldWriters;

// The GAME_STATE_FIELDS list: F(record, type, name, extent, hashing) each
// followed by its comment; group headers are comments starting "----".
void readStateFieldList(const std::string& header, FieldWriters& out) {
    size_t begin = header.find("#define GAME_STATE_FIELDS(F)");
    ASSERT_NE(begin, std::string::npos);
    size_t end = begin;
    for (;;) {  // the macro ends at the first line without a continuation
        size_t eol = header.find('\n', end);
        ASSERT_NE(eol, std::string::npos);
        size_t last = header.find_last_not_of(" \t", eol - 1);
        end = eol + 1;
        if (header[last] != '\\') break;
    }
    std::string list = header.substr(begin, end - begin);
    static const std::regex item("F\\(\\s*(Game|Level)\\s*,[^,]*,\\s*(\\w+)\\s*,[^)]*\\)|/\\*([\\s\\S]*?)\\*/");
    std::set<std::string> group, previous;
    std::string field;
    std::string comment;
    auto close = [&]() {
        if (field.empty()) return;
        std::set<std::string> writers = writerNames(comment);
        writers.insert(group.begin(), group.end());
        if (saysLikewise(comment)) writers.insert(previous.begin(), previous.end());
        out[field] = writers;
        previous = writers;
        field.clear();
    };
    for (std::sregex_iterator it(list.begin(), list.end(), item), e; it != e; ++it) {
        if ((*it)[2].matched) {
            close();
            field = (*it)[2].str();
            comment.clear();
        } else {
            std::string text = (*it)[3].str();
            if (text.find("----") != std::string::npos && text.find_first_not_of(" \t\\\n") == text.find("----")) {
                close();
                group = writerNames(text);
            } else {
                comment += text;
            }
        }
    }
    close();
}

// A plain record: "struct Name {" with "type a, b;  // comment" lines (a
// comment may go on over the next lines); the comment just above the
// struct names writers for every field.
void readPlainRecord(const std::string& header, const std::string& name, FieldWriters& out) {
    size_t at = header.find("struct " + name + " {");
    ASSERT_NE(at, std::string::npos) << name;
    size_t above = header.rfind("\n\n", at);
    std::set<std::string> common = writerNames(header.substr(above, at - above));
    size_t close = header.find("\n};", at);
    std::istringstream body(header.substr(at, close - at));
    std::string line;
    std::getline(body, line);  // "struct Name {"
    std::vector<std::string> fields;
    std::string comment;
    std::set<std::string> previous;
    auto finish = [&]() {
        if (fields.empty()) return;
        std::set<std::string> writers = writerNames(comment);
        writers.insert(common.begin(), common.end());
        if (saysLikewise(comment)) writers.insert(previous.begin(), previous.end());
        for (const std::string& f : fields) out[f] = writers;
        previous = writers;
        fields.clear();
        comment.clear();
    };
    static const std::regex declaration("^\\s*[\\w:<>*]+[\\s*]+([\\w\\s,\\[\\]]+);\\s*(//(.*))?$");
    static const std::regex more("^\\s*//(.*)$");
    std::smatch m;
    while (std::getline(body, line)) {
        if (std::regex_match(line, m, declaration)) {
            finish();
            std::string names = m[1].str();
            static const std::regex word("(\\w+)(\\s*\\[\\w+\\])?\\s*(,|$)");
            for (std::sregex_iterator it(names.begin(), names.end(), word), e; it != e; ++it)
                fields.push_back((*it)[1].str());
            comment = m[3].str();
        } else if (std::regex_match(line, m, more)) {
            comment += " " + m[1].str();
        } else {
            finish();
        }
    }
    finish();
}

// The records "struct GameSession : GameState, DemoState, ... {}" is made of.
std::vector<std::string> sessionRecords(const std::string& header) {
    std::smatch m;
    static const std::regex session("struct\\s+GameSession\\s*:([^{]*)\\{");
    std::vector<std::string> names;
    if (!std::regex_search(header, m, session)) return names;
    std::string bases = m[1].str();
    static const std::regex word("\\w+");
    for (std::sregex_iterator it(bases.begin(), bases.end(), word), e; it != e; ++it)
        if (it->str() != "public") names.push_back(it->str());
    return names;
}

FieldWriters readSessionHeader(const std::string& header) {
    FieldWriters writers;
    readStateFieldList(header, writers);
    std::vector<std::string> records = sessionRecords(header);
    EXPECT_FALSE(records.empty()) << "no struct GameSession : ... {} in the header";
    for (const std::string& r : records)
        if (r != "GameState") readPlainRecord(header, r, writers);
    return writers;
}

// The text with comments and string literals blanked (lines kept).
std::string codeOnly(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); i++) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t e = out.find("*/", i + 2);
            e = e == std::string::npos ? out.size() : e + 2;
            for (; i < e; i++)
                if (out[i] != '\n') out[i] = ' ';
            i--;
        } else if (out[i] == '"' || out[i] == '\'') {
            char q = out[i++];
            while (i < out.size() && out[i] != q && out[i] != '\n') {
                if (out[i] == '\\') out[i++] = ' ';
                if (i < out.size()) out[i++] = ' ';
            }
        }
    }
    return out;
}

struct Write {
    std::string field;
    int line;
};

// Every place the code changes a field of `session`: an assignment (any
// of = += -= ... to the field, an element or a member of it), ++ or --, a
// non-const reference or pointer taken to it, or a copy into it.
std::vector<Write> writesIn(const std::string& text) {
    std::string code = codeOnly(text);
    std::vector<Write> writes;
    static const std::regex patterns[] = {
        // session.f[...].m op=   (not ==)
        std::regex("\\bsession\\s*\\.\\s*(\\w+)(\\s*\\[[^\\]]*\\])*(\\s*\\.\\s*\\w+)*\\s*"
                   "(=(?!=)|\\+=|-=|\\*=|/=|%=|\\|=|&=|\\^=|<<=|>>=|\\+\\+|--)"),
        std::regex("(\\+\\+|--)\\s*session\\s*\\.\\s*(\\w+)"),
        std::regex("(memcpy|memset|memmove|swap|fill|copy)\\s*\\(\\s*(&\\s*)?session\\s*\\.\\s*(\\w+)"),
        std::regex("(^|[^&\\w])&\\s*session\\s*\\.\\s*(\\w+)"),
        std::regex("([\\w>]+)\\s*&\\s*\\w+\\s*(=|:)\\s*session\\s*\\.\\s*(\\w+)"),
    };
    const int fieldGroup[] = {1, 2, 3, 2, 3};
    for (int p = 0; p < 5; p++) {
        for (std::sregex_iterator it(code.begin(), code.end(), patterns[p]), e; it != e; ++it) {
            if (p == 4) {  // a const reference is a reading
                size_t start = (size_t)it->position(0);
                size_t lineStart = code.rfind('\n', start);
                std::string before = code.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                                                 start - (lineStart == std::string::npos ? 0 : lineStart + 1));
                if (std::regex_search(before, std::regex("\\bconst\\s*$"))) continue;
                if ((*it)[1].str() == "const") continue;
            }
            int line = 1 + (int)std::count(code.begin(), code.begin() + it->position(0), '\n');
            writes.push_back({(*it)[fieldGroup[p]].str(), line});
        }
    }
    return writes;
}

// Whether `file` (relative to the source, "play/start.cpp") is one of `writers`.
bool named(const std::string& file, const std::set<std::string>& writers) {
    fs::path p(file);
    std::string folder = p.parent_path().string() + "/";
    std::string stem = p.stem().string();
    for (const std::string& w : writers) {
        if (w == folder) return true;
        if (w.compare(0, folder.size(), folder) != 0) continue;
        std::string name = w.substr(folder.size());
        if (stem == name || stem.compare(0, name.size() + 1, name + "_") == 0) return true;
    }
    return false;
}

// "file:line: ..." for every write outside the files its field names.
std::vector<std::string> untoldWrites(const FieldWriters& writers, const std::string& file, const std::string& text) {
    std::vector<std::string> faults;
    for (const Write& w : writesIn(text)) {
        auto it = writers.find(w.field);
        if (it == writers.end()) continue;  // not a field of the session's records
        if (named(file, it->second)) continue;
        std::string names;
        for (const std::string& n : it->second) names += " " + n;
        faults.push_back(file + ":" + std::to_string(w.line) + ": writes session." + w.field +
                         ", whose comment in ground/session.h names only:" + (names.empty() ? " nobody" : names));
    }
    return faults;
}

}  // namespace

// The checker itself, on a small made-up header and a few writes.
TEST(Records, TheCheckerFindsAWriteInAFileNotNamed) {
    const std::string header =
        "#define GAME_STATE_FIELDS(F) \\\n"
        "    /* ---- the bombs (play/bombs) ---- */ \\\n"
        "    F(Level, int, holeTimer, , Hashed) /* ms; startLevel (play/start) */ \\\n"
        "    F(Game, int, holeCell, , Hashed)   /* likewise */ \\\n"
        "    /* ---- the title ---- */ \\\n"
        "    F(Game, int16_t, selectedLevel, , Hashed) /* start-up, the title (shell/title) */ \\\n"
        "    F(Game, uint16_t, grid, [kGridCells], Hashed) /* cells; play/level */\n"
        "\n"
        "// What a demo keeps: written by shell/demo.\n"
        "struct DemoState {\n"
        "    int32_t demoMode;    // DemoMode\n"
        "    int demoX, demoY;    // where, pixels; also shell/title\n"
        "};\n"
        "\n"
        "struct ProgramHandles {\n"
        "    Picture* tileSheet;  // loadLevelPictures (shell/startup)\n"
        "};\n"
        "\n"
        "struct GameSession : GameState, DemoState, ProgramHandles {};\n";
    FieldWriters w = readSessionHeader(header);
    EXPECT_EQ(w["holeTimer"], (std::set<std::string>{"play/bombs", "play/start"}));
    EXPECT_EQ(w["holeCell"], (std::set<std::string>{"play/bombs", "play/start"}));
    EXPECT_EQ(w["selectedLevel"], (std::set<std::string>{"play/start", "shell/title"}));
    EXPECT_EQ(w["demoY"], (std::set<std::string>{"shell/demo", "shell/title"}));
    EXPECT_EQ(w["demoMode"], (std::set<std::string>{"shell/demo"}));
    EXPECT_EQ(w["tileSheet"], (std::set<std::string>{"shell/startup"}));

    const std::string code =
        "void f() {\n"
        "    session.holeTimer -= 16;\n"                       // 2
        "    session.grid[session.holeCell] = 48;\n"           // 3: grid
        "    if (session.holeCell == 3) return;\n"             // a reading
        "    session.selectedLevel++;\n"                        // 5
        "    std::memcpy(session.grid, cells, 900);\n"         // 6
        "    int16_t& l = session.selectedLevel;\n"            // 7
        "    const int16_t& r = session.selectedLevel;\n"      // a reading
        "    // session.holeCell = 1; (a comment)\n"
        "    session.demoX = 0;\n"                              // 10
        "}\n";
    std::vector<std::string> faults = untoldWrites(w, "shell/title_keys.cpp", code);
    std::vector<std::string> lines;
    for (const std::string& f : faults) lines.push_back(f.substr(0, f.find(" writes")));
    EXPECT_EQ(lines, (std::vector<std::string>{"shell/title_keys.cpp:2:", "shell/title_keys.cpp:3:",
                                               "shell/title_keys.cpp:6:"}))
        << testing::PrintToString(faults);
    EXPECT_TRUE(untoldWrites(w, "play/bombs.cpp", "void g() { session.holeCell = 2; ++session.holeTimer; }").empty());
    EXPECT_EQ(untoldWrites(w, "play/bombs.cpp", "void g() { session.grid[0] = 1; }").size(), 1u);
}

// The game's own code: every write is where session.h says.
TEST(Records, EveryWriteOfTheSessionIsInAFileItsCommentNames) {
    fs::path source(SOURCE_DIR);
    FieldWriters writers = readSessionHeader(readText(source / "ground" / "session.h"));
    EXPECT_GT(writers.size(), 50u);  // the records were read at all
    for (const char* f : {"selectedLevel", "demoMode", "titleLit", "hintIdleMs", "resumeHeld", "rewindHeld", "window"})
        EXPECT_EQ(writers.count(f), 1u) << f << ": its record was not read";
    for (const auto& w : writers) EXPECT_FALSE(w.second.empty()) << w.first << " names no writer";
    std::vector<std::string> faults;
    for (const char* floor : {"ground", "audio", "play", "solve", "shell"}) {
        for (const auto& e : fs::recursive_directory_iterator(source / floor)) {
            std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string file = fs::relative(e.path(), source).generic_string();
            if (file == "ground/session.h") continue;
            for (const std::string& f : untoldWrites(writers, file, readText(e.path()))) faults.push_back(f);
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

