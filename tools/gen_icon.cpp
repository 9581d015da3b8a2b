// gen_icon -- the desktop icon: the hero standing, taken from the game's own
// sprite sheet and scaled up four times, as a 128 x 128 PNG with
// transparency.
//   gen_icon DATA.DAT OUT.png
#include <cstdio>

#include "actors/sprite_layout.h"
#include "tools/lib/art/art_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_icon DATA.DAT OUT.png\n");
        return 2;
    }
    Bytes tar;
    std::vector<ArchiveEntry> entries;
    Canvas sheet;
    bool found = false;
    if (readFile(argv[1], tar) && decodeTar(tar, entries))
        for (const ArchiveEntry& e : entries)
            if (e.name == "spriteszuns.bmp") found = decodeBmp(e.data, sheet);
    if (!found) {
        std::fprintf(stderr, "gen_icon: no sprite sheet in %s\n", argv[1]);
        return 1;
    }
    const ActorKindInfo& hero = kActorKinds[Hero];
    const int scale = 4, size = hero.w * scale;
    const int sx = hero.x0, sy = hero.y0 + PoseStand * hero.h;
    Canvas icon = makeCanvas(size, size);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            icon.px[(size_t)y * size + x] = sheet.px[(size_t)(sy + y / scale) * sheet.w + sx + x / scale];
    if (!writePngWithAlpha(argv[2], icon)) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
