// preview_levels -- a picture of every level as the player first sees it,
// drawn by the game itself, headless: boot, Play at the level, run past the
// intro, save the frame. Then one overview sheet of all fifty, numbered.
//   preview_levels GAME_FOLDER OUT_FOLDER
// Writes OUT_FOLDER/levelNN.png (800 x 600) and OUT_FOLDER/overview.png
// (10 x 5 thumbnails of 160 x 120). `make levels-preview` runs it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "ground/session.h"
#include "tools/lib/art/art_canvas.h"
#include "tools/lib/art/art_files.h"
#include "tools/lib/art/art_font.h"
#include "tools/lib/driver/game_driver.h"

namespace {

const int kFrameW = 800, kFrameH = 600;
const int kScale = 5;  // 800 x 600 -> 160 x 120
const int kThumbW = kFrameW / kScale, kThumbH = kFrameH / kScale;
const int kColumns = 10, kRows = 5;
const int kGap = 8, kLabelH = 22;
const int kCellW = kThumbW + kGap, kCellH = kThumbH + kLabelH + kGap;
const int kAfterIntroFrames = 30;  // a moment of play: gold bags have landed

// Box-filtered thumbnail of the frame now composed, drawn onto the sheet.
void drawThumbnail(Canvas& sheet, int left, int top) {
    const uint32_t* frame = headlessFramePixels();
    for (int ty = 0; ty < kThumbH; ty++)
        for (int tx = 0; tx < kThumbW; tx++) {
            int r = 0, g = 0, b = 0;
            for (int y = 0; y < kScale; y++)
                for (int x = 0; x < kScale; x++) {
                    uint32_t p = frame[(ty * kScale + y) * kFrameW + tx * kScale + x];
                    r += (p >> 16) & 255;
                    g += (p >> 8) & 255;
                    b += p & 255;
                }
            const int n = kScale * kScale;
            setPixel(sheet, left + tx, top + ty, Rgb{(uint8_t)(r / n), (uint8_t)(g / n), (uint8_t)(b / n)});
        }
}

// The level running, just past its intro. False if it could not be started.
bool showLevel(const std::string& game, int level) {
    if (bootGame(game) != 0 || !playFromTitle(level)) return false;
    for (int i = 0; i < 1000 && session.screenState == LevelIntro; i++) stepFrame(0);
    for (int i = 0; i < kAfterIntroFrames; i++) stepFrame(0);
    return session.screenState == Playing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_levels GAME_FOLDER OUT_FOLDER\n");
        return 2;
    }
    std::string game = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    Canvas sheet = makeCanvas(kColumns * kCellW + kGap, kRows * kCellH + kGap);
    fillRect(sheet, 0, 0, sheet.w, sheet.h, Rgb{36, 30, 52});
    TextStyle label;
    label.sx = label.sy = 2;
    label.rimWidth = 1;
    int failures = 0;
    for (int level = 1; level <= kLastLevel; level++) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.png", level);
        std::string path = out + "/" + name;
        if (!showLevel(game, level) || !headlessSavePng(path.c_str())) {
            std::fprintf(stderr, "preview_levels: level %d could not be shown\n", level);
            failures++;
            continue;
        }
        int left = kGap + ((level - 1) % kColumns) * kCellW;
        int top = kGap + ((level - 1) / kColumns) * kCellH;
        drawThumbnail(sheet, left, top);
        drawTextCentred(sheet, std::to_string(level), left + kThumbW / 2.0f, top + kThumbH + 4.0f, label);
    }
    shutDownGame();
    std::string overview = out + "/overview.png";
    if (!writePng(overview, sheet)) {
        std::fprintf(stderr, "preview_levels: cannot write %s\n", overview.c_str());
        return 1;
    }
    std::printf("wrote %d level pictures and %s\n", kLastLevel - failures, overview.c_str());
    return failures == 0 ? 0 : 1;
}
