// What the screen shows: digits where they belong, and golden frames of the
// title, a level intro, a level in play, the pause sign, a demo with its
// sign and the credits,
// compared by pixel hash. When the pictures change on purpose, re-record
// with BURROWBOP_RECORD=1 and look at the PNGs written to /tmp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "play/play.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"

namespace {

std::vector<uint32_t> framePixels() {
    const uint32_t* p = headlessFramePixels();
    return std::vector<uint32_t>(p, p + 800 * 600);
}

void clearFrame() { clearWindow(session.window); }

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

// The title's level number sits centred between its two arrows, its
// digits evenly spaced: the columns that differ from the title picture
// there are one run of ink per digit, all runs as wide, the gaps between
// them equal and small, the margins to the arrows equal (within a pixel),
// and each run is its digit's glyph.
TEST(Frames, TitleNumberCentredBetweenTheArrowsWithEvenSpacing) {
    ASSERT_EQ(bootGame(builtGameFolder()), 0);
    ASSERT_EQ(session.screenState, Title);
    headlessSetMouse(700, 100, false);  // the pointer away from the number and the buttons
    const int left = kTitleButtons[ButtonPrevious].right + 1, right = kTitleButtons[ButtonNext].left;
    const int top = 230, bottom = 290, w = right - left;
    auto part = [&] {
        const uint32_t* p = headlessFramePixels();
        std::vector<uint32_t> pixels;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++) pixels.push_back(p[y * 800 + x] & 0xFFFFFF);
        return pixels;
    };
    auto pictureAlone = [&] {
        clearFrame();
        drawSprite(session.screenPicture, 0, 0, 0, 0, 800, 600);
    };
    pictureAlone();
    const std::vector<uint32_t> picture = part();
    // Runs of columns with ink (any pixel unlike the picture): first column, width.
    auto inkRuns = [&](const std::vector<uint32_t>& shown) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < w; x++) {
            bool ink = false;
            for (int y = 0; y < bottom - top; y++) ink = ink || shown[y * w + x] != picture[y * w + x];
            if (!ink) continue;
            if (!runs.empty() && runs.back().first + runs.back().second == x) runs.back().second++;
            else runs.push_back({x, 1});
        }
        return runs;
    };
    // Where a glyph's ink starts inside its sheet rectangle.
    auto inkOffset = [&](const SheetRect& g) {
        pictureAlone();
        drawSprite(session.spriteSheet, g.x, g.y, left, 235, g.w, g.h);
        std::vector<std::pair<int, int>> runs = inkRuns(part());
        return runs.empty() ? -1 : runs[0].first;
    };
    int offsets[10];
    for (int d = 0; d < 10; d++) {
        offsets[d] = inkOffset(kBigDigit[d]);
        ASSERT_GE(offsets[d], 0) << d;
    }
    for (int value : {1, 7, 9, 10, 19, 41, 44, 48, 49, 50}) {
        SCOPED_TRACE(value);
        session.selectedLevel = value;
        stepFrame(0);
        ASSERT_EQ(session.screenState, Title);
        std::vector<uint32_t> shown = part();
        std::vector<std::pair<int, int>> runs = inkRuns(shown);
        std::string digits = std::to_string(value);
        ASSERT_EQ(runs.size(), digits.size());
        int leftMargin = runs.front().first, rightMargin = w - (runs.back().first + runs.back().second);
        EXPECT_GE(leftMargin, 8);
        EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << leftMargin << " " << rightMargin;
        for (size_t i = 1; i < runs.size(); i++) {
            EXPECT_EQ(runs[i].second, runs[0].second);
            int gap = runs[i].first - runs[i - 1].first - runs[i - 1].second;
            EXPECT_GE(gap, 2);
            EXPECT_LE(gap, 8);
        }
        // Each run is its digit's glyph, put where its ink lands there.
        pictureAlone();
        for (size_t i = 0; i < runs.size(); i++) {
            int d = digits[i] - '0';
            const SheetRect& g = kBigDigit[d];
            drawSprite(session.spriteSheet, g.x, g.y, left + runs[i].first - offsets[d], 235, g.w, g.h);
        }
        EXPECT_TRUE(part() == shown);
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
        if (!record) {
            EXPECT_EQ(expected[name], hex) << name << " differs: see " << png;
        }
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

// ---- The panel wipe ----------------------------------------------------------------------
namespace {

// What the frames shown during one pass of the main loop looked like, next
// to the frame shown just before it.
struct WipeWatch {
    std::vector<uint32_t> before;   // the last frame shown before the pass
    std::vector<uint32_t> previous; // the frame of the flip before
    int base = 0;                   // flips before the pass
    std::vector<double> keptRight;  // per flip: share of the columns right of the panel as before
    std::vector<double> black;      // per flip: share of black pixels
    std::vector<bool> sameAsPrevious;
};
WipeWatch watch;

void watchFlip() {
    const uint32_t* p = headlessFramePixels();
    int k = headlessFlipCount() - watch.base;  // 1 = the first flip of the pass
    int w = std::min(800, 8 * k);
    size_t kept = 0, total = 0, black = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            uint32_t c = p[y * 800 + x] & 0xFFFFFF;
            black += c == 0;
            if (x < w) continue;
            total++;
            kept += c == (watch.before[y * 800 + x] & 0xFFFFFF);
        }
    watch.keptRight.push_back(total ? (double)kept / total : 1.0);
    watch.black.push_back((double)black / (800 * 600));
    std::vector<uint32_t> now(p, p + 800 * 600);
    watch.sameAsPrevious.push_back(now == watch.previous);
    watch.previous.swap(now);
}

// Steps with `mask` until a pass shows more than one frame (the wipe runs
// inside one pass); false if none did within maxFrames.
bool stepUntilWipe(InputMask mask, int maxFrames) {
    headlessSetFlipHook(watchFlip);
    for (int i = 0; i < maxFrames; i++) {
        watch = WipeWatch();
        watch.before = framePixels();
        watch.previous = watch.before;
        watch.base = headlessFlipCount();
        stepFrame(mask);
        if (headlessFlipCount() - watch.base > 1) break;
    }
    headlessSetFlipHook(nullptr);
    return watch.keptRight.size() > 1;
}

}  // namespace

// The panel grows over what the screen showed last -- the title at a new
// game, the level after a won level -- never over black, and the frame
// after the wipe is not black either. (The last level has no panel: the
// celebration follows its ring.)
TEST(Frames, PanelWipesOverTheLastPicture) {
    std::string folder = makeGameFolder({{1, flatLevel()}, {2, flatLevel()}});
    struct Case {
        const char* what;
        int level;       // 0: the new game from the title
        double keep;     // least share of the uncovered part kept from before
    } cases[] = {{"new game", 0, 1.0}, {"level won", 1, 0.9}};
    const InputMask skip = InputUp | InputKeyB | InputKeyS;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(bootGame(folder), 0);
        if (c.level == 0) {
            session.selectedLevel = 1;
            const TitleButton& play = kTitleButtons[ButtonPlay];
            headlessSetMouse((play.left + play.right) / 2, (play.top + play.bottom) / 2, false);
            stepFrame(0);
            ASSERT_TRUE(stepUntilWipe(InputSelect, 1));
        } else {
            ASSERT_TRUE(playFromTitle(c.level));
            headlessReleaseAllKeys();
            ASSERT_TRUE(runUntilState(Playing, 300));
            stepFrame(skip);
            ASSERT_TRUE(stepUntilWipe(0, 600));
        }
        ASSERT_EQ(watch.keptRight.size(), 102u);  // 100 growing, 1 full, then the pass's own flip
        for (int k = 0; k < 100; k++) {
            EXPECT_GE(watch.keptRight[k], c.keep) << "flip " << k + 1;
            EXPECT_LT(watch.black[k], 0.05) << "flip " << k + 1;
        }
        EXPECT_LT(watch.black[101], 0.05) << "the frame after the wipe";
        EXPECT_TRUE(watch.sameAsPrevious[101]) << "the frame after the wipe shows the panel";
        headlessReleaseAllKeys();
    }
}

// A panel started before anything of its frame was drawn -- by H, by a key
// that ends a demo, by a demo that ran out -- grows over the level shown
// last, not over black.
TEST(Frames, PanelAfterADemoWipesOverTheLevel) {
    std::string folder = makeGameFolder({{1, flatLevel()}});
    std::filesystem::create_directories(folder + "/demo");
    std::ofstream(folder + "/demo/level01.replay") << "burrowbop-replay 1\nlevel 1\nmasks 0 400\n";
    struct Case {
        const char* what;
        int framesBefore;  // into the demo before the wipe is watched
        InputMask key;     // what starts the watched wipe
    } cases[] = {{"H", -1, InputDemo}, {"a key ends the demo", 60, InputLeft}, {"the demo ran out", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(bootGame(folder), 0);
        ASSERT_TRUE(playFromTitle(1));
        ASSERT_TRUE(runUntilState(Playing, 300));
        runFrames(20);
        if (c.framesBefore >= 0) {
            stepFrame(InputDemo);
            stepFrame(0);
            ASSERT_EQ(session.demoMode, DemoInLevel);
            runFrames(c.framesBefore);
        }
        ASSERT_TRUE(stepUntilWipe(c.key, 800));
        ASSERT_EQ(watch.keptRight.size(), 102u);
        for (int k = 0; k < 100; k++) {
            EXPECT_GE(watch.keptRight[k], 0.9) << "flip " << k + 1;
            EXPECT_LT(watch.black[k], 0.05) << "flip " << k + 1;
        }
        headlessReleaseAllKeys();
    }
}
