// The hints speak the child's language: which locale names give which
// voices, the hint that is really played in level 1, the quiet fall-back to
// English, the parent's --language, and the voices the build made.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/audio.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/audio/audio_po.h"
#include "tools/lib/audio/audio_vorbis.h"
#include "tools/lib/driver/game_driver.h"

namespace fs = std::filesystem;

namespace {

TEST(HintLanguage, LocaleNamesBecomeTheGamesCodes) {
    const std::pair<const char*, const char*> kCases[] = {
        {"fr_FR.UTF-8", "fr_FR"}, {"fr", "fr"},          {"pt-br", "pt_BR"},     {"de_AT@euro", "de_AT"},
        {"es-419", "es_419"},      {"zh-Hant-TW", "zh_TW"}, {"C", "en"},            {"POSIX", "en"},
        {"C.UTF-8", "en"},         {"", ""},             {"f", ""},              {"../etc", ""},
        {"fr_FR/../../x", ""},     {"fr_", ""},          {"fr_FRANCE", ""},      {"1a", ""},
    };
    for (const auto& [name, code] : kCases) EXPECT_EQ(languageCode(name), code) << name;
}

TEST(HintLanguage, TheFirstPreferredLanguageWithVoicesWins) {
    const std::vector<std::string> shipped = {"de", "fr", "pt_BR", "sv"};
    struct Case {
        std::vector<std::string> preferred;
        const char* want;
    };
    const Case kCases[] = {
        {{"fr_FR.UTF-8"}, "fr"},       // the language alone
        {{"fr_CA", "de"}, "fr"},       // in the desktop's order
        {{"pt_BR"}, "pt_BR"},          // a country kept
        {{"pt_PT"}, "pt_BR"},          // the language with another country
        {{"xx_YY", "sv_SE"}, "sv"},    // an unknown language is passed over
        {{"en_GB", "fr"}, ""},         // English first: English
        {{"C"}, ""},                   // no language set
        {{"ja_JP"}, ""},               // none the game has: English
        {{}, ""},
        {{"../fr", "fr/..", "de"}, "de"},  // malformed names never reach a path
    };
    for (const Case& c : kCases) {
        std::string list;
        for (const std::string& p : c.preferred) list += p + " ";
        EXPECT_EQ(pickHintLanguage(c.preferred, shipped), c.want) << list;
    }
}

// A game folder of the built game's data, its voices as given by `voices`
// (a language folder linked whole, or made here file by file).
std::string folderWithVoices() {
    std::string folder = makeGameFolder({{1, flatLevel()}});
    fs::create_symlink(fs::path(GAME_DIR) / "voices", fs::path(folder) / "voices");
    return folder;
}

// Boots with the desktop's languages set to `preferred` (and the parent's
// choice), plays level 1 and returns the file of the hint it started.
std::string hintFilePlayed(const std::string& folder, const std::vector<std::string>& preferred,
                           const std::string& parent = "") {
    headlessSetPreferredLanguages(preferred);
    LaunchOptions options;
    options.language = parent;
    shutDownGame();
    headlessSetGameFolder(folder.c_str());
    headlessReleaseAllKeys();
    headlessSetMouse(0, 0, false);
    EXPECT_EQ(startUp(options), 0);
    takeCues();
    if (!playFromTitle(1)) return "no level";
    bool started = cueStarted(takeCues(), CueHintBase + 1);
    for (int frame = 0; frame < 120 && !started; frame++) {
        runFrames(1);
        started = cueStarted(takeCues(), CueHintBase + 1);
    }
    headlessSetPreferredLanguages({});
    if (!started) return "no hint";
    return headlessSoundFile(session.soundBank[CueHintBase + 1].sound);
}

std::string relative(const std::string& folder, const std::string& file) {
    return file.compare(0, folder.size() + 1, folder + "/") == 0 ? file.substr(folder.size() + 1) : file;
}

// LANG=fr_FR.UTF-8 on the desktop (SDL reads it; tests/sdl checks that
// part) gives the French hint in level 1; an unknown language, English.
TEST(HintLanguage, LevelOnePlaysTheHintOfTheDesktopsLanguage) {
    std::string folder = folderWithVoices();
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"fr_FR.UTF-8"})), "voices/fr/learn1.ogg");
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"pt_BR"})), "voices/pt_BR/learn1.ogg");
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"xx_XX.UTF-8"})), "sfx/learn1.ogg");
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {})), "sfx/learn1.ogg");
    // The parent's choice wins over the desktop's.
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"fr_FR"}, "de")), "voices/de/learn1.ogg");
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"fr_FR"}, "en")), "sfx/learn1.ogg");
    // Another start in English after French: the bank is English again.
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"fr"})), "voices/fr/learn1.ogg");
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"en_US"})), "sfx/learn1.ogg");
    shutDownGame();
}

// A voice file missing: English, without a word; a damaged one: English,
// one line naming it; a parent's language without voices: one line.
TEST(HintLanguage, MissingOrDamagedVoicesFallBackToEnglish) {
    std::string folder = makeGameFolder({{1, flatLevel()}});
    fs::path fr = fs::path(folder) / "voices" / "fr";
    fs::create_directories(fr);
    for (int level = 2; level <= kHintLevels; level++) {
        std::string name = "learn" + std::to_string(level) + ".ogg";
        fs::create_symlink(fs::path(GAME_DIR) / "voices" / "fr" / name, fr / name);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"fr_FR.UTF-8"})), "sfx/learn1.ogg");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(headlessSoundFile(session.soundBank[CueHintBase + 2].sound), (fr / "learn2.ogg").string());

    std::ofstream(fr / "learn1.ogg") << "not a sound";
    testing::internal::CaptureStderr();
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {"fr_FR.UTF-8"})), "sfx/learn1.ogg");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find((fr / "learn1.ogg").string()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    testing::internal::CaptureStderr();
    EXPECT_EQ(relative(folder, hintFilePlayed(folder, {}, "tr")), "sfx/learn1.ogg");
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "burrowbop: --language tr: no hints in that language, they speak English\n");
    shutDownGame();
}

TEST(HintLanguage, ParentsLanguageOnTheCommandLine) {
    struct Case {
        std::vector<std::string> words;
        int result;
        const char* language;
    };
    const Case kCases[] = {
        {{"--language", "fr"}, -1, "fr"},
        {{"--language=pt-BR"}, -1, "pt_BR"},
        {{"--language", "de_DE.UTF-8"}, -1, "de_DE"},
        {{"--language"}, 2, ""},
        {{"--language", "../../etc"}, 2, ""},
        {{"--language="}, 2, ""},
    };
    for (const Case& c : kCases) {
        ParsedCommandLine parsed = parseArgs(c.words);
        const std::string& said = parsed.err;
        EXPECT_EQ(parsed.result, c.result) << c.words[0];
        EXPECT_EQ(parsed.options.language, c.language) << c.words[0];
        if (c.result == 2) {
            EXPECT_NE(said.find("--language needs a language code"), std::string::npos) << said;
        }
    }
}

// Every language of po/LINGUAS has its five hints, spoken: short, as loud
// as the English ones, never clipped.
TEST(HintVoices, EveryLanguageSpeaksEveryHintShortAndClear) {
    std::vector<std::string> languages = readLinguas(std::string(SOURCE_DIR) + "/po/LINGUAS");
    EXPECT_GE(languages.size(), 10u);
    long bytes = 0;
    double longest = 0;
    for (const std::string& code : languages)
        for (int level = 1; level <= kHintLevels; level++) {
            std::string path = std::string(GAME_DIR) + "/voices/" + code + "/" + kCueTable[CueHintBase + level].file;
            SCOPED_TRACE(path);
            DecodedSound d = decodeOgg(path);
            ASSERT_TRUE(d.ok);
            double sum = 0;
            int peak = 0;
            for (int16_t s : d.pcm) sum += (double)s * s, peak = std::max(peak, std::abs((int)s));
            double seconds = (double)d.pcm.size() / d.channels / d.rate;
            double rmsDb = 20 * std::log10(std::sqrt(sum / d.pcm.size()) / 32768.0);
            EXPECT_GE(seconds, 0.8);
            EXPECT_LE(seconds, 4.0);  // most within 3 s
            EXPECT_NEAR(rmsDb, -17.0, 3.0);  // the cues' loudness, as every normal cue
            EXPECT_LE(20 * std::log10(peak / 32768.0), -1.0);
            bytes += (long)fs::file_size(path);
            longest = std::max(longest, seconds);
        }
    std::printf("%zu languages, %ld bytes of voices, the longest hint %.2f s\n", languages.size(), bytes, longest);
}

// The sentences come from the catalogues: the pot's English, each language
// its own; a fuzzy or empty translation is no translation.
TEST(HintVoices, CataloguesGiveTheSentences) {
    std::string error;
    PoCatalog english;
    ASSERT_TRUE(readPoFile(std::string(SOURCE_DIR) + "/po/burrowbop.pot", true, &english, &error)) << error;
    EXPECT_EQ(english.voice, "en-us+f3");
    for (int level = 1; level <= kHintLevels; level++) EXPECT_NE(poHint(english, level), "") << level;

    std::string path = makeTempFolder("burrowbop-po-") + "/xx.po";
    std::ofstream(path) << "# a comment\n"
                           "msgid \"\"\nmsgstr \"\"\n\"Language: xx\\n\"\n\"X-Voice: xx+f3\\n\"\n\n"
                           "msgctxt \"hint 1\"\nmsgid \"Take the gold\"\nmsgstr \"\"\n\"Tak \\\"the\\\" \"\n\"gold\"\n\n"
                           "#, fuzzy\nmsgctxt \"hint 2\"\nmsgid \"Climb\"\nmsgstr \"Clumb\"\n\n"
                           "msgctxt \"hint 3\"\nmsgid \"Hang\"\nmsgstr \"\"\n\n"
                           "msgid \"Platform game\"\nmsgstr \"Platform spel\"\n";
    PoCatalog xx;
    ASSERT_TRUE(readPoFile(path, false, &xx, &error)) << error;
    EXPECT_EQ(xx.language, "xx");
    EXPECT_EQ(xx.voice, "xx+f3");
    EXPECT_EQ(poHint(xx, 1), "Tak \"the\" gold");
    EXPECT_EQ(poHint(xx, 2), "");
    EXPECT_EQ(poHint(xx, 3), "");
    EXPECT_EQ(poHint(xx, 4), "");
    std::ofstream(path) << "msgid \"\"\nmsgstr \"\"\n\nmsgctxt \"hint 1\"\nmsgid \"cut\nmsgstr \"\"\n";
    EXPECT_FALSE(readPoFile(path, false, &xx, &error));
    EXPECT_NE(error.find(":5:"), std::string::npos) << error;
    EXPECT_FALSE(readPoFile(path + ".none", false, &xx, &error));
}

}  // namespace
