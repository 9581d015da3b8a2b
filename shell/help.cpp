// help.cpp -- help that finds a child who is stuck, and the parent's music
// switch.
//
// In the levels with a spoken hint (1-5) the hint speaks again after 15 s
// of play without progress -- no gold bag taken, the hero never more than
// a cell from where he was -- at most three times in one go at the level.
// After the same level has started again three times (the hero caught or
// spiked), the film camera of "show me how" blinks in the status bar, and
// a click or a tap on it starts the demo, as H does.
//
// The hints speak the child's language (GCompris-style): the parent's
// --language, else the desktop's preferred languages in their order, each
// by its whole code ("pt_BR"), then its language ("fr" for "fr_CA.UTF-8"),
// then the language with any country ("pt" finds "pt_BR"); English when
// English comes first or nothing is found. The voices are Ogg files,
// voices/LL/learnN.ogg beside sfx/; a hint a language lacks, or whose
// file is damaged, is spoken in English -- quietly when it is missing.
//
// Nothing here changes the rules of play: it speaks, draws and starts a
// demo (input). Its fields are left out of the state hash.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "play/play.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "shell/shell.h"

static const float kHintAgainMs = 15000.0f;
static const int kHintAgainMost = 3;
static const int kRestartsBeforeCamera = 3;
static const float kProgressPixels = 32.0f;  // a cell

// The camera's place in the status bar, grown a little for a finger.
static const int kCameraSlack = 8;

static void markProgress(const Actor* hero) {
    session.hintIdleMs = 0;
    session.hintAnchorX = hero->x;
    session.hintAnchorY = hero->y;
    session.hintGoldSeen = session.goldLeft;
}

// Called by startLevel once the hero stands on the start cell.
void resetHelpForLevelStart() {
    useHintVoices();
    session.hintRepeats = 0;
    if (const Actor* h = findActor(Hero)) markProgress(h);
}

// Called in every Playing frame (after the hero's rules).
void watchForStuckChild() {
    if (session.currentLevel > kHintLevels || session.demoMode != DemoOff) return;
    const Actor* h = findActor(Hero);
    if (!h) return;
    if (session.goldLeft != session.hintGoldSeen || std::fabs(h->x - session.hintAnchorX) > kProgressPixels ||
        std::fabs(h->y - session.hintAnchorY) > kProgressPixels) {
        markProgress(h);
        return;
    }
    session.hintIdleMs += session.frameStep;
    if (session.hintIdleMs < kHintAgainMs || session.hintRepeats >= kHintAgainMost) return;
    session.hintIdleMs = 0;
    session.hintRepeats++;
    playHint(session.currentLevel);
}

bool cameraOffered() {
    int state = session.screenState;
    bool inLevel = state == LevelIntro || state == Playing || state == Paused || state == HeroDied;
    return inLevel && session.demoMode == DemoOff && session.restartCount >= kRestartsBeforeCamera;
}

// A new click (or tap) on the offered camera. Called by runDemoInput.
bool cameraClicked() {
    bool down = isMouseDown();
    bool pressed = down && !session.helpClickHeld;
    session.helpClickHeld = down;
    if (!pressed || !cameraOffered()) return false;
    const SheetRect& s = kDemoSign;
    int top = session.screenHeight - 24;
    int x = mouseX(), y = mouseY();
    return x >= kDemoSignX - kCameraSlack && x < kDemoSignX + s.w + kCameraSlack && y >= top - kCameraSlack &&
           y < session.screenHeight;
}

// M (or the pad's Start + Back): once per press, in every screen.
void runMusicSwitch(InputMask mask) {
    bool down = mask & InputMusic;
    if (down && !session.musicKeyHeld) switchMusic();
    session.musicKeyHeld = down;
}

// While the music is switched off, a small crossed-out note says so: in the
// status bar, or at the title's top right corner.
void drawMusicOffSign() {
    if (!musicSwitchedOff()) return;
    int state = session.screenState;
    const SheetRect& s = kMusicOffSign;
    if (state == Title) {
        drawSprite(session.spriteSheet, s.x, s.y, session.screenWidth - s.w - 8, 8, s.w, s.h);
        return;
    }
    bool statusBar = state == LevelIntro || state == Playing || state == Paused || state == HeroDied;
    if (statusBar)
        drawSprite(session.spriteSheet, s.x, s.y, kMusicOffSignX, session.screenHeight - 24 + (24 - s.h) / 2, s.w, s.h);
}

// ---- the hints' language -------------------------------------------------------------------

// The parent's --language ("" none): replaces the desktop's list. Like the
// voices loaded below, it is the running program's, not the game's state.
static std::string parentLanguage;

std::string languageCode(const std::string& name) {
    std::string text = name.substr(0, name.find_first_of(".@"));
    if (text == "C" || text == "POSIX") return "en";
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t cut = text.find_first_of("_-", from);
        parts.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    auto allOf = [](const std::string& part, bool digits) {
        for (unsigned char c : part)
            if (digits ? !std::isdigit(c) : !std::isalpha(c)) return false;
        return true;
    };
    std::string language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !allOf(language, false)) return "";
    for (char& c : language) c = (char)std::tolower((unsigned char)c);
    // A script ("zh-Hant-TW") is passed over; the country is two letters or three digits.
    size_t next = 1;
    if (next < parts.size() && parts[next].size() == 4 && allOf(parts[next], false)) next++;
    if (next >= parts.size()) return language;
    std::string country = parts[next];
    bool letters = country.size() == 2 && allOf(country, false);
    bool digits = country.size() == 3 && allOf(country, true);
    if (!letters && !digits) return "";
    for (char& c : country) c = (char)std::toupper((unsigned char)c);
    return language + "_" + country;
}

std::string pickHintLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& shipped) {
    for (const std::string& name : preferred) {
        std::string code = languageCode(name);
        if (code.empty()) continue;
        std::string language = code.substr(0, code.find('_'));
        if (language == "en") return "";
        for (const std::string& have : shipped)
            if (have == code) return have;
        for (const std::string& have : shipped)
            if (have == language) return have;
        for (const std::string& have : shipped)
            if (have.compare(0, language.size() + 1, language + "_") == 0) return have;
    }
    return "";
}

// The voice folders the game has: names that are language codes as written.
static std::vector<std::string> shippedLanguages() {
    std::vector<std::string> shipped;
    for (const std::string& name : folderNames(makeGamePath("voices")))
        if (!name.empty() && languageCode(name) == name) shipped.push_back(name);
    return shipped;
}

std::string hintLanguage() {
    std::vector<std::string> preferred =
        parentLanguage.empty() ? preferredLanguages() : std::vector<std::string>{parentLanguage};
    return pickHintLanguage(preferred, shippedLanguages());
}

void chooseHintLanguage(const std::string& parentChoice) {
    parentLanguage = parentChoice;
    if (!parentChoice.empty() && languageCode(parentChoice) != "en" && hintLanguage().empty())
        std::fprintf(stderr, "burrowbop: --language %s: no hints in that language, they speak English\n",
                     parentChoice.c_str());
    useHintVoices();
}

// What each hint's slot holds: the Sound it was loaded into and from which
// file (a new sound bank holds the English files again).
static const Sound* voiceSound[kHintLevels + 1];
static std::string voiceFile[kHintLevels + 1];
static std::string voiceRefused[kHintLevels + 1];  // a damaged voice, not tried again

void useHintVoices() {
    std::string language;
    bool asked = false;
    for (int level = 1; level <= kHintLevels; level++) {
        Sound* sound = session.soundBank[CueHintBase + level].sound;
        if (!sound) continue;
        const char* file = kCueTable[CueHintBase + level].file;
        std::string english = makeGamePath((std::string("sfx\\") + file).c_str());
        if (voiceSound[level] != sound) {
            voiceSound[level] = sound;
            voiceFile[level] = english;
        }
        if (!asked) {
            language = hintLanguage();
            asked = true;
        }
        std::string wanted = english;
        if (!language.empty()) {
            std::string voice = makeGamePath(("voices\\" + language + "\\" + file).c_str());
            if (fileExists(voice) && voice != voiceRefused[level]) wanted = voice;
        }
        if (wanted == voiceFile[level]) continue;
        if (!loadSample(sound, wanted.c_str(), 100, false, 1) && wanted != english) {
            reportFileProblem(wanted, "not an Ogg Vorbis sound: that hint speaks English");
            voiceRefused[level] = wanted;
            loadSample(sound, english.c_str(), 100, false, 1);
            wanted = english;
        }
        voiceFile[level] = wanted;
    }
}
