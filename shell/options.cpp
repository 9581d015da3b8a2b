// options.cpp -- the command line. With no option the game starts as it
// always does (on the remembered level and window mode).
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/shell.h"

#ifndef BURROWBOP_VERSION
// Builds that do not define the version report "burrowbop 0" for --version.
#define BURROWBOP_VERSION "0"
#endif

// Printed to stdout for --help, and to stderr after every usage error.
static const char kUsage[] =
    "Usage: burrowbop [OPTION]...\n"
    "A platform game for young children: dig, climb and take the gold.\n"
    "\n"
    "  --window        play in a window (F11 or Alt+Enter switch while playing)\n"
    "  --fullscreen    play on the full screen\n"
    "  --level N       the title starts on level N (1-50)\n"
    "  --speed N       the game's speed in percent: 50 (the snail), 75 (the\n"
    "                  tortoise) or 100 (the hare); the rules stay the same\n"
    "  --workshop      start in the workshop, where you make levels\n"
    "  --play CODE     play a level from its share code (or a file holding a\n"
    "                  code, or a level file)\n"
    "  --language LL   the spoken hints' language (fr, de, pt_BR, en, ...;\n"
    "                  by default the desktop's)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n";

// Prints the problem, then the whole usage, and returns 2. That value is not negative, so main
// returns it as the exit code and the game does not start.
static int usageError(const std::string& problem) {
    std::fprintf(stderr, "burrowbop: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// 1..kLastLevel written plainly; 0 otherwise.
static int parseLevelNumber(const char* text) {
    // At most three digits are read, so the sum cannot overflow. "007" gives 7, while "", "+5", "
    // 5", "5a" and "0" all give 0.
    int value = 0;
    if (!text || !*text || std::strlen(text) > 3) return 0;
    for (const char* c = text; *c; c++) {
        if (*c < '0' || *c > '9') return 0;
        value = value * 10 + (*c - '0');
    }
    return value >= 1 && value <= kLastLevel ? value : 0;
}

// Options that ask for two different starts: refused rather than one
// chosen silently (the child's parent typed both and meant one of them).
static int conflict(const char* a, const char* b) {
    std::fprintf(stderr, "burrowbop: %s and %s cannot be used together; choose one\n", a, b);
    return 2;
}

// Returns -1 to start the game, 0 after --help or --version, or 2 on any error. The arguments are
// read in order and the first problem stops the loop, so "--help" after a bad option is never
// seen. A repeated --level, --speed or --language keeps the last value.
int parseCommandLine(int argc, char** argv, LaunchOptions& options) {
    const char* playArgument = nullptr;
    bool window = false, fullscreen = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("burrowbop %s\n", BURROWBOP_VERSION);
            return 0;
        } else if (arg == "--window") {
            options.windowMode = 1;
            window = true;
        } else if (arg == "--fullscreen") {
            options.windowMode = 0;
            fullscreen = true;
        } else if (arg == "--level" || arg.compare(0, 8, "--level=") == 0) {
            const char* value = nullptr;
            // "--level" itself is 7 characters, so a longer argument can only be the "--level="
            // form, and the value starts after the '='. "--level=" alone gives "", which
            // parseLevelNumber refuses.
            if (arg.size() > 7)
                value = argv[i] + 8;
            else if (i + 1 < argc)
                value = argv[++i];
            if (!value) return usageError("--level needs a number from 1 to 50");
            options.level = parseLevelNumber(value);
            if (!options.level)
                return usageError("--level needs a number from 1 to 50, not '" + std::string(value) + "'");
        } else if (arg == "--speed" || arg.compare(0, 8, "--speed=") == 0) {
            // The same two forms as --level: "--speed=N", or "--speed N" taking the next argument.
            // Nothing follows the last "--speed", so the value is null.
            const char* value = arg.size() > 7 ? argv[i] + 8 : i + 1 < argc ? argv[++i] : nullptr;
            if (!value) return usageError("--speed needs 50, 75 or 100");
            std::string text = value;
            if (text != "50" && text != "75" && text != "100")
                return usageError("--speed needs 50, 75 or 100, not '" + text + "'");
            // The text is one of the three accepted strings, so std::stoi cannot fail here.
            options.speed = std::stoi(text);
        } else if (arg == "--language" || arg.compare(0, 11, "--language=") == 0) {
            // The value is kept in languageCode's form, so "fr_ca.UTF-8" is stored as "fr_CA" and
            // "C" as "en". A code it cannot read, such as "french", is refused.
            const char* value = arg.size() > 10 ? argv[i] + 11 : (i + 1 < argc ? argv[++i] : nullptr);
            if (!value || languageCode(value).empty())
                return usageError("--language needs a language code such as fr, de or pt_BR" +
                                  (value ? std::string(", not '") + value + "'" : std::string()));
            options.language = languageCode(value);
        } else if (arg == "--workshop") {
            options.workshop = true;
        } else if (arg == "--play") {
            if (i + 1 >= argc) return usageError("--play needs a level code or a file");
            // Only the separate form is taken: "--play=x" falls through to the unknown-option
            // error.
            playArgument = argv[++i];  // read once the whole line is known to make sense
        } else {
            return usageError("unknown option '" + arg + "'");
        }
    }
    // The conflicts are checked after the loop, so the order in which the options were given does
    // not matter.
    if (window && fullscreen) return conflict("--window", "--fullscreen");
    if (options.workshop && playArgument) return conflict("--workshop", "--play");
    if (playArgument) {
        std::string error;
        // The code or file is read only after every option was accepted. On success it fills
        // madeLevel and madeSolution, and any failure exits with 2 and the reader's message.
        if (!readPlayArgument(playArgument, options.madeLevel, options.madeSolution, error)) {
            std::fprintf(stderr, "burrowbop: --play: %s\n", error.c_str());
            return 2;
        }
        options.playMade = true;
    }
    return -1;
}
