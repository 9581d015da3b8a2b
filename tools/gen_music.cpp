// gen_music -- writes the game's music module (FastTracker 2 XM).
//
//   gen_music OUT.xm [--render PREFIX]
//
// The build runs it to make "music/burrowbop.xm" in the game folder. The
// instruments are synthesised and the tune arranged by tools/lib
// (audio_tunes.cpp); the XM writer is ours (audio_xm.cpp). With --render,
// it also plays 45 s of each section through DUMB into PREFIXN.wav
// (N = 1..3), for measuring with sox.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ground/sound_ids.h"
#include "tools/lib/audio/audio_render.h"
#include "tools/lib/audio/audio_tunes.h"
#include "tools/lib/audio/audio_vorbis.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_music OUT.xm [--render PREFIX]\n");
        return 2;
    }
    XmModule module;
    if (!buildTune(&module)) return 1;
    std::filesystem::path out(argv[1]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    if (!writeBytes(argv[1], writeXm(module))) {
        std::fprintf(stderr, "gen_music: cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 3 && std::strcmp(argv[2], "--render") == 0) {
        for (int s = 0; s < 3; ++s) {
            std::vector<int16_t> pcm;
            if (!renderModule(argv[1], kMusicSectionOrder[s], 45.0f, &pcm)) {
                std::fprintf(stderr, "gen_music: DUMB cannot load %s\n", argv[1]);
                return 1;
            }
            writeStereoWav(std::string(argv[3]) + std::to_string(s + 1) + ".wav", pcm);
        }
    }
    return 0;
}
