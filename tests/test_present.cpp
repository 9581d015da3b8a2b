// test_present.cpp -- showing the frame cheaply: the fast scaler gives the
// very pixels of the plain nearest-neighbour rule at every window size, and
// the frame drawn only where it changed (with only those parts sent to the
// window) is the frame drawn whole, at every flip of a real game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tools/lib/driver/game_driver.h"
#include "tools/lib/driver/replay.h"

namespace {

const int kW = 800, kH = 600;

TEST(Scaler, FastGivesThePlainPixelsAtEveryWindowSize) {
    // Every source pixel different, so a wrong column or row shows.
    std::vector<uint32_t> src((size_t)kW * kH);
    uint32_t v = 12345;
    for (uint32_t& p : src) p = v = v * 1103515245u + 12345u;
    const int kSizes[][2] = {{1024, 768}, {1440, 1080}, {800, 600},  {1600, 1200}, {2400, 1800}, {960, 720},
                             {1280, 960}, {1200, 900},  {1400, 1050}, {1920, 1440}, {2880, 2160}, {1066, 800},
                             {1067, 801}, {1023, 767},  {801, 601},  {399, 301},   {1, 1},       {13, 7}};
    for (const auto& size : kSizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // The whole picture, and parts that start and end inside a period
        // of the column pattern, one pixel, one row, one column.
        const ScaleArea kAreas[] = {{0, 0, w, h},
                                    {w / 3 + 1, h / 4 + 1, w / 2 - 1, h / 3},
                                    {w - 1, h - 1, 1, 1},
                                    {0, h / 2, w, 1},
                                    {w / 2, 0, 1, h},
                                    {std::min(7, w - 1), std::min(5, h - 1), std::min(40, w - std::min(7, w - 1)),
                                     std::min(3, h - std::min(5, h - 1))}};
        const size_t pitch = (size_t)w + 3;  // a window row is longer than the picture
        std::vector<uint32_t> plain(pitch * h), fast(pitch * h);
        for (const ScaleArea& a : kAreas) {
            if (a.w <= 0 || a.h <= 0) continue;
            std::fill(plain.begin(), plain.end(), 0xDEADBEEFu);
            std::fill(fast.begin(), fast.end(), 0xDEADBEEFu);
            scaleNearestPlain(src.data(), kW, kH, plain.data(), pitch, w, h, a);
            scaleNearest(src.data(), kW, kH, fast.data(), pitch, w, h, a);
            ASSERT_TRUE(plain == fast) << "area " << a.x << "," << a.y << " " << a.w << " x " << a.h;
        }
    }
}

// The window part sent for a changed part of the frame is exactly the
// pixels that show it: change a rectangle of the frame, and the scaled
// picture changes inside that part, everywhere in it and nowhere else.
TEST(Scaler, TheScaledAreaOfAPartIsExactlyThePixelsShowingIt) {
    std::vector<uint32_t> before((size_t)kW * kH, 0x00112233u);
    const int kSizes[][2] = {{1024, 768}, {1440, 1080}, {1067, 801}, {800, 600}, {2400, 1800}, {399, 301}};
    const ScaleArea kParts[] = {{0, 0, kW, kH}, {10, 20, 32, 32}, {333, 111, 1, 1}, {799, 599, 1, 1}, {0, 575, 800, 25}};
    for (const auto& size : kSizes) {
        const int w = size[0], h = size[1];
        std::vector<uint32_t> shownBefore((size_t)w * h), shownAfter((size_t)w * h);
        scaleNearest(before.data(), kW, kH, shownBefore.data(), w, w, h, {0, 0, w, h});
        for (const ScaleArea& part : kParts) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", part at " + std::to_string(part.x) + "," +
                         std::to_string(part.y));
            std::vector<uint32_t> after = before;
            for (int y = part.y; y < part.y + part.h; y++)
                for (int x = part.x; x < part.x + part.w; x++) after[(size_t)y * kW + x] = 0x00FFEEDDu;
            scaleNearest(after.data(), kW, kH, shownAfter.data(), w, w, h, {0, 0, w, h});
            ScaleArea a = scaledArea(part, kW, kH, w, h);
            int wrong = 0;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
                    wrong += inside != (shownBefore[(size_t)y * w + x] != shownAfter[(size_t)y * w + x]);
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

struct Shown {
    std::vector<uint64_t> hashes;       // the frame after every flip
    std::vector<size_t> changedPixels;  // the area of the parts reported changed
    size_t paused = 0, credits = 0;     // where the pause and the credits begin
};

// One scripted game: the still title, a level played from its recorded
// solution, the pause sign, back to the title, the credits. With `whole`,
// every frame is drawn whole (as if nothing were ever compared). Checks at
// every flip that each pixel that changed lies inside a reported part.
Shown playScript(bool whole) {
    Shown shown;
    EXPECT_EQ(bootGame(builtGameFolder()), 0);
    Replay solution;
    std::string error;
    EXPECT_TRUE(loadReplay(std::string(SOURCE_DIR) + "/levels/solutions/level04.replay", solution, error)) << error;
    std::vector<uint32_t> before(headlessFramePixels(), headlessFramePixels() + kW * kH);
    int beforeFlip = headlessFlipCount();
    auto step = [&](InputMask mask) {
        if (whole) damageNoteEverything();
        stepFrame(mask);
        const uint32_t* now = headlessFramePixels();
        size_t area = 0;
        std::vector<int> left(kH, 0), right(kH, 0);  // the reported part of each row (bands never share rows)
        for (const DamageBand& b : headlessFrameDamage()) {
            area += (size_t)b.w * b.h;
            for (int y = b.y; y < b.y + b.h; y++) left[y] = b.x, right[y] = b.x + b.w;
        }
        shown.changedPixels.push_back(area);
        shown.hashes.push_back(headlessFrameHash());
        if (beforeFlip + 1 == headlessFlipCount()) {  // the frame just before was seen here too
            int outside = 0;
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++)
                    outside += now[y * kW + x] != before[(size_t)y * kW + x] && (x < left[y] || x >= right[y]);
            EXPECT_EQ(outside, 0) << "frame " << shown.hashes.size() << ": changed pixels outside the reported parts";
        }
        before.assign(now, now + kW * kH);
        beforeFlip = headlessFlipCount();
    };
    headlessSetMouse(700, 560, false);
    for (int i = 0; i < 40; i++) step(0);
    EXPECT_TRUE(playFromTitle(solution.level));
    for (size_t i = 0; i < solution.masks.size() && i < 600; i++) step(solution.masks[i]);
    step(InputPause);
    shown.paused = shown.hashes.size();
    for (int i = 0; i < 20; i++) step(0);
    step(InputPause);
    for (int i = 0; i < 20; i++) step(0);
    EXPECT_TRUE(openCreditsFromLevel());
    shown.credits = shown.hashes.size();
    for (int i = 0; i < 20; i++) step(0);
    shutDownGame();
    return shown;
}

TEST(ChangedParts, DrawingOnlyWhatChangedGivesTheWholeFrameAtEveryFlip) {
    Shown changed = playScript(false);
    Shown whole = playScript(true);
    ASSERT_EQ(changed.hashes.size(), whole.hashes.size());
    for (size_t i = 0; i < changed.hashes.size(); i++) ASSERT_EQ(changed.hashes[i], whole.hashes[i]) << "frame " << i;

    // The still title and the credits send nothing once they are up; the
    // pause sends only what still animates under the sign (a sprite or
    // two), and a level in play a small part of the frame (what moved).
    const size_t kFrame = (size_t)kW * kH;
    for (int i = 5; i < 40; i++) EXPECT_EQ(changed.changedPixels[i], 0u) << "title frame " << i;
    for (size_t i = changed.paused + 5; i < changed.paused + 20; i++)
        EXPECT_LT(changed.changedPixels[i], kFrame / 100) << "pause frame " << i;
    for (size_t i = changed.credits + 5; i < changed.credits + 20; i++)
        EXPECT_EQ(changed.changedPixels[i], 0u) << "credits frame " << i;
    size_t play = 0, frames = 0;
    for (size_t i = 100; i < 600 && i < changed.changedPixels.size(); i++, frames++) play += changed.changedPixels[i];
    EXPECT_LT(play, frames * kFrame / 4) << "on average " << play / std::max<size_t>(frames, 1) << " pixels a frame";
    for (size_t area : whole.changedPixels) EXPECT_EQ(area, kFrame);
}

}  // namespace
