// What the screen shows: digits where they belong, and golden frames of the
// title, a level intro, a level in play, the pause sign, a demo with its
// sign and the credits,
// compared by pixel hash. When the pictures change on purpose, re-record
// with BURROWBOP_RECORD=1 and look at the PNGs written to /tmp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "actors/actors.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/game_driver.h"

namespace {

std::vector<uint32_t> framePixels() {
    const uint32_t* p = headlessFramePixels();
    return std::vector<uint32_t>(p, p + 800 * 600);
}

void clearFrame() { setWorldView(session.window, 0, 0, 0, 1, true); }

}  // namespace

TEST(Frames, StatusNumbersAdvanceSixteenPixels) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    struct Row {
        int value;
        std::vector<int> digits;
    } rows[] = {{105, {1, 0, 5}}, {0, {0}}, {9, {9}}, {-3, {0}}};
    for (const Row& r : rows) {
        clearFrame();
        drawStatusNumber(r.value, 130, 577);
        std::vector<uint32_t> drawn = framePixels();
        clearFrame();
        for (size_t i = 0; i < r.digits.size(); i++) {
            int d = r.digits[i];
            drawSprite(session.spriteSheet, kSmallDigitX[d], kSmallDigitY, 130 + 16 * (int)i, 577, kSmallDigitW[d],
                       kSmallDigitH);
        }
        EXPECT_TRUE(drawn == framePixels()) << r.value;
    }
}

TEST(Frames, TitleNumberStartsAt385Or370) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    struct Row {
        int value, x;
        std::vector<int> digits;
    } rows[] = {{9, 385, {9}}, {10, 370, {1, 0}}, {50, 370, {5, 0}}};
    for (const Row& r : rows) {
        clearFrame();
        drawNumber(r.value, r.x, 235, 0);
        std::vector<uint32_t> drawn = framePixels();
        clearFrame();
        int x = r.x;
        for (int d : r.digits) {
            const SheetRect& g = kBigDigit[d];
            drawSprite(session.spriteSheet, g.x, g.y, x, 235, g.w, g.h);
            x += g.w;
        }
        EXPECT_TRUE(drawn == framePixels()) << r.value;
    }
}

TEST(Frames, GoldenScreens) {
    const std::string golden = std::string(SOURCE_DIR) + "/tests/golden/frames.txt";
    const bool record = std::getenv("BURROWBOP_RECORD") != nullptr;
    std::map<std::string, std::string> expected;
    {
        std::ifstream in(golden);
        std::string name, hash;
        while (in >> name >> hash) expected[name] = hash;
    }
    std::map<std::string, std::string> seen;
    auto check = [&](const std::string& name) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)headlessFrameHash());
        seen[name] = hex;
        std::string png = "/tmp/burrowbop-frame-" + name + ".png";
        if (record || expected[name] != hex) headlessSavePng(png.c_str());
        if (!record) EXPECT_EQ(expected[name], hex) << name << " differs: see " << png;
    };

    // A small level of its own, so the level designs can change freely.
    std::string folder = makeGameFolder({{1, levelRows({{12, "......H.........$........"},
                                                        {13, "###...H..####..XXX...----"},
                                                        {14, "......H.................."},
                                                        {15, "......H.................."},
                                                        {16, "..@...H...T..m....C...D.."}})}});
    std::filesystem::create_directories(folder + "/demo");
    std::ofstream(folder + "/demo/level01.replay") << "burrowbop-replay 1\nlevel 1\nmasks 0 150\nmasks 8 300\n";
    ASSERT_EQ(bootGame(folder), 0);
    headlessSetMouse(395, 325, false);
    stepFrame(0);
    check("title");
    ASSERT_TRUE(playFromTitle(1));
    runFrames(100);
    check("intro");
    runFrames(80);
    check("level");
    stepFrame(InputPause);
    check("pause");
    stepFrame(0);
    stepFrame(InputPause);
    stepFrame(InputDemo);
    runFrames(200);
    check("demo");  // the sign is on in its fifth blink
    stepFrame(InputLeft);
    ASSERT_TRUE(openCreditsFromLevel());
    check("credits");

    if (record) {
        std::ofstream out(golden);
        for (const auto& [name, hash] : seen) out << name << " " << hash << "\n";
    }
}
