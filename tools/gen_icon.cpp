// gen_icon -- the desktop icon: the hero standing, taken from the game's own
// sprite sheet and scaled up (nearest neighbour) to SIZE x SIZE pixels,
// default 128, as a PNG with transparency. The menu's icons at 32, 48, 64,
// 128 and 256 and the window's icon all come from here. --maskable: the
// app icon a phone cuts to its own shape (a circle, a rounded square): the
// whole square filled with sky and the hero inside its middle 60 %, the
// part every shape keeps.
//   gen_icon DATA.DAT OUT.png [SIZE] [--maskable]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ground/sprite_layout.h"
#include "tools/lib/art/art_files.h"

int main(int argc, char** argv) {
    bool maskable = argc >= 4 && std::string(argv[argc - 1]) == "--maskable";
    if (maskable) argc--;
    int size = argc == 4 ? std::atoi(argv[3]) : 128;
    if ((argc != 3 && argc != 4) || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: gen_icon DATA.DAT OUT.png [SIZE 16..1024] [--maskable]\n");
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
    // The hero's square: all of the icon, or its middle 60 % on sky.
    int inner = maskable ? size * 3 / 5 : size, at = (size - inner) / 2;
    const uint32_t sky = 0xFF000000u | (150u << 16) | (206u << 8) | 242u;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            uint32_t p = maskable ? sky : 0u;
            int hx = x - at, hy = y - at;
            if (hx >= 0 && hy >= 0 && hx < inner && hy < inner) {
                uint32_t h = sheet.px[(size_t)(sy + hy * hero.h / inner) * sheet.w + sx + hx * hero.w / inner];
                if (h >> 24) p = h;
            }
            icon.px[(size_t)y * size + x] = p;
        }
    if (!writePngWithAlpha(argv[2], icon)) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
