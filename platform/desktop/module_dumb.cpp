// module_dumb.cpp -- the music on the desktop: the XM module, read whole,
// walked by the XM check, and rendered by DUMB as it plays.
#include <dumb.h>

#include <string>

#include "../platform.h"
#include "../sound_backends.h"
#include "xm_check.h"

struct Module {
    DUH* duh;
};

struct ModulePlayer {
    DUH_SIGRENDERER* renderer;
};

const long kMaxModuleBytes = 64L << 20;  // ours is under 300 KB

Module* moduleLoad(const std::string& path) {
    std::string bytes;
    if (!readSmallFile(path.c_str(), bytes, kMaxModuleBytes)) return nullptr;
    if (!xmPlayable((const uint8_t*)bytes.data(), bytes.size())) return nullptr;
    // DUMB copies what it keeps: the bytes may go once it has read them.
    DUMBFILE* file = dumbfile_open_memory(bytes.data(), (long)bytes.size());
    if (!file) return nullptr;
    DUH* duh = dumb_read_xm_quick(file);
    dumbfile_close(file);
    return duh ? new Module{duh} : nullptr;
}

void moduleFree(Module* m) {
    if (!m) return;
    unload_duh(m->duh);
    delete m;
}

ModulePlayer* moduleStart(Module* m, int order, bool loop) {
    if (!m) return nullptr;
    DUH_SIGRENDERER* renderer = dumb_it_start_at_order(m->duh, 2, order);
    if (!renderer) return nullptr;
    if (!loop) {
        DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(renderer);
        dumb_it_set_loop_callback(it, dumb_it_callback_terminate, nullptr);
        dumb_it_set_xm_speed_zero_callback(it, dumb_it_callback_terminate, nullptr);
    }
    return new ModulePlayer{renderer};
}

void moduleStop(ModulePlayer* p) {
    if (!p) return;
    duh_end_sigrenderer(p->renderer);
    delete p;
}

long moduleRender(ModulePlayer* p, float volume, int16_t* out, long frames) {
    return duh_render(p->renderer, 16, 0, volume, 65536.0f / kMixRate, frames, out);
}
