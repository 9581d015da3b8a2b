// contact_sheet -- one PNG showing every sprite and tile of a data.dat at
// twice their size on a grey checker (so transparency shows), each labelled:
// kind, pose and frame for sprites; index and class for tiles. For looking
// at the art as a whole.
//
//   contact_sheet BUILD/game/data.dat out.png
#include <cstdio>
#include <string>
#include <vector>

#include "ground/sprite_layout.h"
#include "ground/tile_classes.h"
#include "tools/lib/art/art_files.h"
#include "tools/lib/art/art_font.h"

namespace {

const int kScale = 2;
const int kPageWidth = 1800;

struct Item {
    std::string label;
    SheetRect r;
    bool tiles;  // taken from the tile sheet
};

void checker(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            setPixel(c, x + i, y + j, ((i / 8 + j / 8) % 2) ? Rgb{200, 200, 200} : Rgb{235, 235, 235});
}

TextStyle labelStyle() {
    TextStyle st;
    st.sx = st.sy = 1.2f;
    st.stroke = 0.6f;
    st.rimWidth = 0;
    st.fill = {30, 30, 30};
    return st;
}

void label(Canvas& c, const std::string& s, int x, int y) { drawText(c, s, x, y, labelStyle()); }

const char* tileClass(int t) {
    if (isSpawnCode(codeOfTile(t))) return "spawn";
    if (tileInSet(kIndestructibleTiles, t)) return tileInSet(kSolidTiles, t) ? "steel" : "grate";
    if (tileInSet(kSolidTiles, t)) return "solid";
    if (tileInSet(kLadderTiles, t)) return "ladder";
    if (tileInSet(kRopeTiles, t)) return "rope";
    if (tileInSet(kSpikeTiles, t)) return "spikes";
    return "scenery";
}

std::vector<Item> listItems() {
    std::vector<Item> items;
    forEachSpriteRect([&](const std::string& name, const SheetRect& r) { items.push_back({name, r, false}); });
    for (int t = 1; t < kTileCount; t++) items.push_back({std::to_string(t) + " " + tileClass(t), tileRect(t), true});
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact_sheet data.dat out.png\n");
        return 2;
    }
    Bytes tar;
    std::vector<ArchiveEntry> files;
    if (!readFile(argv[1], tar) || !decodeTar(tar, files)) {
        std::fprintf(stderr, "contact_sheet: cannot read the archive %s\n", argv[1]);
        return 1;
    }
    Canvas sprites, tiles;
    for (const ArchiveEntry& e : files) {
        if (e.name == "spriteszuns.bmp") decodeBmp(e.data, sprites);
        if (e.name == "table1zuns.bmp") decodeBmp(e.data, tiles);
    }
    if (!sprites.w || !tiles.w) {
        std::fprintf(stderr, "contact_sheet: the archive lacks a sprite or tile sheet\n");
        return 1;
    }
    // Flow the items left to right in rows; each cell is the sprite at 2x
    // with its label underneath.
    std::vector<Item> items = listItems();
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    int x = 8, y = 8, rowH = 0;
    for (const Item& it : items) {
        int w = std::max(it.r.w * kScale, (int)textWidth(it.label, labelStyle()) + 2);
        int h = it.r.h * kScale + 14;
        if (x + w > kPageWidth - 8) {
            x = 8;
            y += rowH + 8;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + 8;
        rowH = std::max(rowH, h);
    }
    Canvas page = makeCanvas(kPageWidth, y + rowH + 8);
    fillRect(page, 0, 0, page.w, page.h, {250, 250, 250});
    for (size_t i = 0; i < items.size(); i++) {
        const Item& it = items[i];
        checker(page, at[i].x, at[i].y, it.r.w * kScale, it.r.h * kScale);
        Canvas part = crop(it.tiles ? tiles : sprites, it.r.x, it.r.y, it.r.w, it.r.h);
        blit(page, scaleUp(part, kScale), at[i].x, at[i].y);
        label(page, it.label, at[i].x, at[i].y + it.r.h * kScale + 2);
    }
    if (!writePng(argv[2], page)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
