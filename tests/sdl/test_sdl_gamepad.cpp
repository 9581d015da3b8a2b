// A gamepad through the real SDL backend: SDL's virtual joystick, seen by
// the game controller layer like a plugged-in pad, under SDL's dummy video
// driver (no display needed). Linked with platform/sdl, not headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "play/play.h"
#include "platform/sdl/sdl_internal.h"  // SDL itself, and the shared platform internals
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

class SdlGamepad : public ::testing::Test {
protected:
    fs::path stateHome;
    SDL_Joystick* stick = nullptr;
    int stickIndex = -1;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus, and SDL drops pad
        // input for unfocused programs unless told otherwise.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        // The real backend keeps state: never the player's own file.
        stateHome = fs::temp_directory_path() / ("burrowbop-sdl-state-" + std::to_string(getpid()));
        fs::create_directories(stateHome);
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        setGameFolderOverride(GAME_DIR);
        ASSERT_EQ(startUp(), 0);
        setMaxFrameRate(session.window, 0);  // no pacing: frames as fast as they come
        ASSERT_TRUE(mainLoopPass());         // the first frame opens the controller layer
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(stateHome, ignored);
    }

    // Plugs in a virtual pad with every button and axis of the standard layout.
    void plugIn() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "BURROWBOP test pad";
        stickIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(stickIndex, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(stickIndex);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        frames(1);  // the device event reaches the game
    }
    void unplug() {
        SDL_JoystickClose(stick);
        stick = nullptr;
        SDL_JoystickDetachVirtual(stickIndex);
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(stick, a, (Sint16)value); }
    void frames(int n) {
        for (int i = 0; i < n; i++) ASSERT_TRUE(mainLoopPass());
    }
};

TEST_F(SdlGamepad, PressWalksRestingStickDoesNotUnplugReleases) {
    plugIn();
    // The title: right steps the level, A plays.
    ASSERT_EQ(session.screenState, Title);
    int level = session.selectedLevel;
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    frames(3);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frames(3);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    frames(1);
    EXPECT_EQ(session.selectedLevel, level);  // up one and back
    button(SDL_CONTROLLER_BUTTON_A, true);
    frames(2);  // SDL reads the pad when a frame ends: the next frame sees it
    button(SDL_CONTROLLER_BUTTON_A, false);
    ASSERT_EQ(session.screenState, LevelIntro);
    for (int i = 0; i < 400 && session.screenState != Playing; i++) frames(1);
    ASSERT_EQ(session.screenState, Playing);
    Actor* hero = findActor(Hero);
    ASSERT_NE(hero, nullptr);

    // A stick resting a little off centre, inside the dead zone: nothing moves.
    float x0 = hero->x;
    axis(SDL_CONTROLLER_AXIS_LEFTX, 6000);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -6000);
    frames(30);
    EXPECT_EQ(session.inputMask, 0u);
    EXPECT_EQ(hero->x, x0);

    // Pushed past it, the stick walks the hero like the arrow key.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    frames(20);
    EXPECT_EQ(session.inputMask, (InputMask)InputRight);
    EXPECT_GT(hero->x, x0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frames(1);

    // The d-pad too; pulled out while held, the key is let go.
    float x1 = hero->x;
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frames(10);
    EXPECT_EQ(session.inputMask, (InputMask)InputLeft);
    EXPECT_LT(hero->x, x1);
    unplug();
    frames(2);
    EXPECT_EQ(session.inputMask, 0u);
    EXPECT_FALSE(isPadDown(PadLeft));

    // Plugged in again, it works again; B goes back to the title.
    plugIn();
    button(SDL_CONTROLLER_BUTTON_B, true);
    frames(2);
    EXPECT_EQ(session.screenState, Title);
    button(SDL_CONTROLLER_BUTTON_B, false);
    unplug();
}

// The shoulders (the workshop's previous and next piece) read as their own
// controls, each alone.
TEST_F(SdlGamepad, ShouldersReadAsTheirOwnControls) {
    plugIn();
    const std::pair<SDL_GameControllerButton, int> shoulders[] = {
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadLeftShoulder}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadRightShoulder}};
    for (const auto& s : shoulders) {
        button(s.first, true);
        frames(2);
        for (int c : {(int)PadLeftShoulder, (int)PadRightShoulder}) EXPECT_EQ(isPadDown(c), c == s.second) << c;
        EXPECT_TRUE(isPadDown(PadAnyButton));
        button(s.first, false);
        frames(2);
        EXPECT_FALSE(isPadDown(s.second));
    }
    unplug();
}

}  // namespace

// The desktop's language through SDL (on Linux LANGUAGE, then LANG): the
// hints speak French under LANG=fr_FR.UTF-8, English under an unknown one.
TEST(SdlLocale, LangChoosesTheHintsLanguage) {
    const char* keep[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : keep)
        if (const char* value = std::getenv(name)) kept.push_back({name, value});
    for (const char* name : keep) unsetenv(name);
    setGameFolderOverride(GAME_DIR);

    setenv("LANG", "fr_FR.UTF-8", 1);
    std::vector<std::string> languages = preferredLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "fr_FR");
    chooseHintLanguage("");
    EXPECT_EQ(hintLanguage(), "fr");
    setenv("LANG", "xx_XX.UTF-8", 1);
    EXPECT_EQ(hintLanguage(), "");
    setenv("LANGUAGE", "pt_BR:fr", 1);
    EXPECT_EQ(hintLanguage(), "pt_BR");

    for (const char* name : keep) unsetenv(name);
    for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    setGameFolderOverride("");
}
