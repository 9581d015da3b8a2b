// gen_icon -- the desktop icon: the hero standing, taken from the game's own
// sprite sheet and scaled up four times, as a 128 x 128 PNG with
// transparency.
//   gen_icon DATA.DAT OUT.png
#include <png.h>

#include <cstdio>
#include <vector>

#include "actors/sprite_layout.h"
#include "tools/lib/art_files.h"

static bool writeRgbaPng(const char* path, int w, int h, const std::vector<uint8_t>& rgba) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) png_write_row(png, rgba.data() + (size_t)y * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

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
    std::vector<uint8_t> rgba((size_t)size * size * 4, 0);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            uint32_t p = sheet.px[(size_t)(sy + y / scale) * sheet.w + sx + x / scale];
            if (!(p >> 24)) continue;
            uint8_t* out = &rgba[((size_t)y * size + x) * 4];
            out[0] = (p >> 16) & 255;
            out[1] = (p >> 8) & 255;
            out[2] = p & 255;
            out[3] = 255;
        }
    if (!writeRgbaPng(argv[2], size, size, rgba)) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
