// gen_icon -- the desktop icon: the hero standing, taken from the game's own
// sprite sheet and scaled up (nearest neighbour) to SIZE x SIZE pixels,
// default 128, as a PNG with transparency. The menu's icons at 32, 48, 64,
// 128 and 256 and the window's icon all come from here.
//   gen_icon DATA.DAT OUT.png [SIZE]
#include <cstdio>
#include <cstdlib>

#include "ground/sprite_layout.h"
#include "tools/lib/art/art_files.h"

int main(int argc, char** argv) {
    int size = argc == 4 ? std::atoi(argv[3]) : 128;
    if ((argc != 3 && argc != 4) || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: gen_icon DATA.DAT OUT.png [SIZE 16..1024]\n");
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
    const int sx = hero.x0, sy = hero.y0 + PoseStand * hero.h;
    Canvas icon = makeCanvas(size, size);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            icon.px[(size_t)y * size + x] =
                sheet.px[(size_t)(sy + y * hero.h / size) * sheet.w + sx + x * hero.w / size];
    if (!writePngWithAlpha(argv[2], icon)) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
