// levelc -- compiles the level sources into the game's level files.
//
//   levelc OUTDIR levels/level01.txt ... levels/level50.txt
//       writes OUTDIR/e1sN.pak (900 bytes each) for every levelNN.txt, after
//       checking it (counts, monsters, a route, no traps). The build runs this.
//   levelc --show levels/level07.txt ...
//       checks and prints each level as text with the cells the hero can
//       reach and the route found, then what the generous cell model says
//       with each lesson denied (level_needs.h), and writes nothing.
//   levelc --code levels/level07.txt [SOLUTION.replay]
//       checks the level and prints its share code (with the solution's
//       input when a replay is given), as the workshop would share it.
// Any error is printed as "file:line: message" and makes the exit code 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ground/made_level.h"
#include "shell/shell.h"
#include "tools/lib/levels/level_check.h"
#include "tools/lib/levels/level_needs.h"
#include "tools/lib/levels/level_preview.h"
#include "tools/lib/levels/level_source.h"

// --code: the share code of one level source, and of its solution.
static int printCode(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: levelc --code levelNN.txt [SOLUTION.replay]\n");
        return 1;
    }
    LevelSource source;
    std::string error;
    if (!readLevelFile(argv[2], source, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    LevelReport report = checkLevel(source);
    for (const std::string& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!report.errors.empty()) return 1;
    MadeLevel level;
    for (int i = 0; i < kGridCells; i++) level.cells[i] = source.cells[i];
    Replay solution;
    if (argc == 4 && !loadReplay(argv[3], solution, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bool withSolution = false;
    std::string code = shareableCode(level, solution.masks, &withSolution);
    if (code.empty()) {
        std::fprintf(stderr, "%s: no share code: %s\n", argv[2], levelProblem(checkMadeLevel(level)).c_str());
        return 1;
    }
    if (!solution.masks.empty() && !withSolution)
        std::fprintf(stderr, "%s: the solution makes the code longer than %zu characters: the level alone\n",
                     argv[3], kShareCodeMaxChars);
    std::printf("%s\n", code.c_str());
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--code") return printCode(argc, argv);
    bool show = argc > 1 && std::string(argv[1]) == "--show";
    int first = show ? 2 : 2;
    if (argc < 3) {
        std::fprintf(stderr, "usage: levelc OUTDIR levelNN.txt...\n       levelc --show levelNN.txt...\n");
        return 1;
    }
    std::string outDir = show ? "" : argv[1];
    if (!show) {
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
    }
    bool ok = true;
    for (int i = first; i < argc; i++) {
        std::string path = argv[i];
        int number = levelNumberFromPath(path);
        if (number < 0) {
            std::fprintf(stderr, "%s: name it levelNN.txt (NN the level number)\n", path.c_str());
            ok = false;
            continue;
        }
        LevelSource level;
        std::string error;
        if (!readLevelFile(path, level, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
            continue;
        }
        LevelReport report = checkLevel(level);
        if (show) {
            std::fputs(levelPreviewText(level, report).c_str(), stdout);
            struct Denial {
                const char* what;
                LevelRules rules;
            } denials[] = {{"everything allowed", {true, true, true, true}},
                           {"no bombs", {false, true, true, true}},
                           {"no bombs, no bad marks", {false, false, true, true}},
                           {"no ropes", {true, true, false, true}},
                           {"no trampolines", {true, true, true, false}}};
            for (const Denial& d : denials) {
                std::string why;
                bool may = mayBeWon(level, d.rules, &why);
                std::printf("%-24s %s\n", d.what, may ? "a way may exist" : ("no way: " + why).c_str());
            }
        }
        for (const std::string& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
        if (!report.errors.empty()) {
            ok = false;
            continue;
        }
        if (!show && !writeLevelFile(outDir, number, level)) ok = false;
    }
    return ok ? 0 : 1;
}
