// gen_art -- draws every picture of the game and packs them into the
// picture archive the game mounts at start-up.
//
//   gen_art OUT/data.dat
//
// Everything is painted in code (tools/lib/art/art_*.cpp); the same sources
// always give the same bytes.
#include <cstdio>

#include "tools/lib/art/art_files.h"
#include "tools/lib/art/art_paint.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_art OUT/data.dat\n");
        return 2;
    }
    if (!writeFile(argv[1], encodeTar(paintAllPictures()))) {
        std::fprintf(stderr, "gen_art: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
