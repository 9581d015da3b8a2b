// test_art.cpp -- the picture archive that gen_art draws: a valid ustar
// with the six pictures at the sizes the game needs, the same bytes on every
// run, every sprite inside its own rectangle of the layout table, tiles
// drawn by class, and pictures the platform layer can load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ground/sprite_layout.h"
#include "platform/platform.h"
#include "ground/tile_classes.h"
#include "tools/lib/art/art_files.h"
#include "tests/support/real_program.h"

namespace {

struct Named {
    std::string name;
    SheetRect r;
};

// Every rectangle the game reads from the sprite sheet.
std::vector<Named> allSpriteRects() {
    std::vector<Named> out;
    forEachSpriteRect([&](const std::string& name, const SheetRect& r) { out.push_back({name, r}); });
    return out;
}

bool inside(const SheetRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

int opaqueCount(const Canvas& c, const SheetRect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; y++)
        for (int x = r.x; x < r.x + r.w; x++) n += isOpaque(c, x, y);
    return n;
}

bool samePixels(const Canvas& c, const SheetRect& a, const SheetRect& b) {
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++)
            if (c.px[(a.y + y) * c.w + a.x + x] != c.px[(b.y + y) * c.w + b.x + x]) return false;
    return true;
}

// gen_art runs twice per test program: into two folders, for the
// determinism check; all other tests read the first archive.
class Art : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string base = ::testing::TempDir() + "burrowbop_art_" + std::to_string(::getpid());
        for (int i = 0; i < 2; i++) {
            paths[i] = base + "/" + std::to_string(i) + "/data.dat";
            std::string tool = std::string(TOOLS_DIR) + "/gen_art";
            ExitStatus made = runProgram({tool, paths[i]}, 120);
            ASSERT_TRUE(made.exitedWith(0)) << tool << " " << paths[i] << ": " << made.text();
            ASSERT_TRUE(readFile(paths[i], bytes[i]));
        }
        ASSERT_TRUE(decodeTar(bytes[0], entries));
        for (const ArchiveEntry& e : entries) ASSERT_TRUE(decodeBmp(e.data, pictures[e.name])) << e.name;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(paths[0]).parent_path().parent_path(), ec);
    }
    static std::string paths[2];
    static Bytes bytes[2];
    static std::vector<ArchiveEntry> entries;
    static std::map<std::string, Canvas> pictures;
};
std::string Art::paths[2];
Bytes Art::bytes[2];
std::vector<ArchiveEntry> Art::entries;
std::map<std::string, Canvas> Art::pictures;

TEST_F(Art, ArchiveIsUstarWithTheSixPicturesAtTheirSizes) {
    const struct {
        const char* name;
        int w, h;
    } want[] = {{"spriteszuns.bmp", kSpriteSheetWidth, kSpriteSheetHeight},
                {"table1zuns.bmp", kTileSheetWidth, kTileSheetHeight},
                {"bg1.bmp", 800, 600},
                {"panel.bmp", 800, 600},
                {"preszuns.bmp", 800, 600},
                {"credit.bmp", 800, 600}};
    ASSERT_EQ(entries.size(), 6u);
    for (const auto& w : want) {
        ASSERT_TRUE(pictures.count(w.name)) << w.name;
        EXPECT_EQ(pictures[w.name].w, w.w) << w.name;
        EXPECT_EQ(pictures[w.name].h, w.h) << w.name;
    }
    // Header fields the reader relies on, and the two zero blocks at the end.
    const Bytes& tar = bytes[0];
    ASSERT_EQ(tar.size() % 512, 0u);
    EXPECT_EQ(std::string((const char*)&tar[257], 5), "ustar");
    EXPECT_EQ(tar[156], '0');
    EXPECT_EQ(std::string((const char*)&tar[136], 11), "00000000000");  // mtime 0
    for (size_t i = tar.size() - 1024; i < tar.size(); i++) ASSERT_EQ(tar[i], 0) << i;
    // And the system's own tar agrees it is an archive.
    EXPECT_TRUE(runProgram({"tar", "-tf", paths[0]}, 60).exitedWith(0));
}

TEST_F(Art, TwoRunsWriteTheSameBytes) { EXPECT_TRUE(bytes[0] == bytes[1]); }

TEST_F(Art, FullScreenPicturesHaveNoTransparentHoles) {
    for (const char* name : {"bg1.bmp", "panel.bmp", "preszuns.bmp", "credit.bmp"}) {
        const Canvas& c = pictures[name];
        EXPECT_EQ(opaqueCount(c, {0, 0, c.w, c.h}), c.w * c.h) << name;
    }
}

TEST_F(Art, EverySpriteRectangleShowsSomething) {
    const Canvas& sheet = pictures["spriteszuns.bmp"];
    for (const Named& n : allSpriteRects()) EXPECT_GT(opaqueCount(sheet, n.r), 0) << n.name;
}

TEST_F(Art, NoSpriteSpillsOutsideTheRectangles) {
    const Canvas& sheet = pictures["spriteszuns.bmp"];
    std::vector<Named> rects = allSpriteRects();
    rects.push_back({"menu pointer", {kActorKinds[MenuPointer].x0, kActorKinds[MenuPointer].y0,
                                      kActorKinds[MenuPointer].w, kActorKinds[MenuPointer].h}});
    int stray = 0;
    for (int y = 0; y < sheet.h; y++)
        for (int x = 0; x < sheet.w; x++) {
            if (!isOpaque(sheet, x, y)) continue;
            bool covered = false;
            for (const Named& n : rects) covered = covered || inside(n.r, x, y);
            if (!covered && stray++ < 5) ADD_FAILURE() << "opaque pixel outside every sprite at " << x << "," << y;
        }
    EXPECT_EQ(stray, 0);
}

// Where two rectangles of the table overlap (big digits 3/4, 5/6, 8/9; the
// star and the bonus row), the shared pixels must stay empty, or one
// sprite would show a sliver of its neighbour. The two pointers share their
// corner on purpose: they are the same hand.
TEST_F(Art, OverlappingRectanglesLeaveTheirSharedPixelsEmpty) {
    const Canvas& sheet = pictures["spriteszuns.bmp"];
    std::vector<Named> rects = allSpriteRects();
    int overlaps = 0;
    for (size_t i = 0; i < rects.size(); i++)
        for (size_t j = i + 1; j < rects.size(); j++) {
            const SheetRect &a = rects[i].r, &b = rects[j].r;
            if (a.x == kCreditsPointer.x && a.y == kCreditsPointer.y) continue;
            if (b.x == kCreditsPointer.x && b.y == kCreditsPointer.y) continue;
            int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
            int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
            if (x0 >= x1 || y0 >= y1) continue;
            overlaps++;
            EXPECT_EQ(opaqueCount(sheet, {x0, y0, x1 - x0, y1 - y0}), 0) << rects[i].name << " / " << rects[j].name;
        }
    EXPECT_GE(overlaps, 3);  // the digit pairs at least: the check did look
}

TEST_F(Art, AnimationsMoveAndEndWhereTheGameStops) {
    const Canvas& sheet = pictures["spriteszuns.bmp"];
    for (int k = 0; k < ActorKindCount; k++) {
        const ActorKindInfo& a = kActorKinds[k];
        if (a.frames < 2) continue;
        for (int p = 0; p < a.poses; p++) {
            std::vector<SheetRect> frames;
            for (int f = 0; f < a.frames; f++) frames.push_back({a.x0 + f * a.w, a.y0 + p * a.h, a.w, a.h});
            int distinct = 0;
            for (int f = 0; f < a.frames; f++) {
                bool seen = false;
                for (int g = 0; g < f && !seen; g++) seen = samePixels(sheet, frames[f], frames[g]);
                distinct += !seen;
            }
            EXPECT_GE(distinct, (a.frames + 1) / 2) << a.name << " pose " << p;
        }
    }
    // The explosion ends as a wisp; the door's last frame is not its first.
    auto frame = [](int kind, int f) {
        const ActorKindInfo& a = kActorKinds[kind];
        return SheetRect{a.x0 + f * a.w, a.y0, a.w, a.h};
    };
    EXPECT_LT(opaqueCount(sheet, frame(Explosion, 22)) * 4, opaqueCount(sheet, frame(Explosion, 0)));
    EXPECT_FALSE(samePixels(sheet, frame(ExitDoor, 0), frame(ExitDoor, 6)));
    EXPECT_FALSE(samePixels(sheet, kTitleButtons[ButtonPlay].normal, kTitleButtons[ButtonPlay].lit));
}

TEST_F(Art, TilesAreDrawnByWhatTheyAre) {
    const Canvas& tiles = pictures["table1zuns.bmp"];
    for (int t = 1; t <= 255; t++) {
        if (isSpawnCode(codeOfTile(t))) continue;  // never drawn
        EXPECT_GT(opaqueCount(tiles, tileRect(t)), 0) << "tile " << t;
    }
    // A child must see what a bomb cannot dig: no diggable solid tile looks
    // like an indestructible one.
    for (int s : kSolidTiles) {
        if (s < 1 || tileInSet(kIndestructibleTiles, s)) continue;
        for (int i : kIndestructibleTiles) EXPECT_FALSE(samePixels(tiles, tileRect(s), tileRect(i))) << s << " vs " << i;
    }
    // The rope runs along the top of its cell: the hero hangs under it.
    for (int r : kRopeTiles) {
        SheetRect cell = tileRect(r);
        EXPECT_GT(opaqueCount(tiles, {cell.x, cell.y, 32, 8}), 100) << "rope " << r;
        EXPECT_EQ(opaqueCount(tiles, {cell.x, cell.y + 16, 32, 16}), 0) << "rope " << r;
    }
}

// The title leaves the buttons and the level number on a plain background.
TEST_F(Art, TitleKeepsTheButtonAndNumberPlacesPlain) {
    const Canvas& title = pictures["preszuns.bmp"];
    std::vector<SheetRect> places = {{360, 230, 80, 60}};
    for (const TitleButton& b : kTitleButtons) places.push_back({b.left, b.top, b.right - b.left, b.bottom - b.top});
    for (const SheetRect& r : places) {
        Rgb lo = {255, 255, 255}, hi = {0, 0, 0};
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.w; x++) {
                Rgb p = pixelRgb(title, x, y);
                lo = {std::min(lo.r, p.r), std::min(lo.g, p.g), std::min(lo.b, p.b)};
                hi = {std::max(hi.r, p.r), std::max(hi.g, p.g), std::max(hi.b, p.b)};
            }
        EXPECT_LE(hi.r - lo.r + hi.g - lo.g + hi.b - lo.b, 60) << "place at " << r.x << "," << r.y;
    }
}

TEST(ArtFiles, OpaquePureBlueStaysVisible) {
    Canvas c = makeCanvas(3, 2);
    setPixel(c, 0, 0, {0, 0, 255});
    setPixel(c, 2, 1, {10, 20, 30});
    Canvas back;
    ASSERT_TRUE(decodeBmp(encodeBmp(c), back));
    EXPECT_TRUE(isOpaque(back, 0, 0));
    EXPECT_FALSE(isOpaque(back, 1, 0));
    EXPECT_EQ(pixelRgb(back, 2, 1).g, 20);
}

// The game's own loader finds all six pictures in the archive.
TEST_F(Art, ThePlatformLoadsEveryPictureFromTheArchive) {
    ASSERT_EQ(mountArchive(paths[0].c_str()), 0);
    for (const ArchiveEntry& e : entries) {
        Picture* p = newPicture();
        setColorKey(p, true, 0, 0, 255);
        std::string name = e.name;
        EXPECT_TRUE(loadPicture(p, &name[0])) << e.name;
        EXPECT_EQ(getWidth(p), pictures[e.name].w) << e.name;
        EXPECT_EQ(getHeight(p), pictures[e.name].h) << e.name;
        deletePicture(p);
    }
}

}  // namespace
