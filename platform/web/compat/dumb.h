// dumb.h (web build only) -- DUMB has no WebAssembly build here, so the
// browser does not play the XM module itself. The build renders each music
// section with the real DUMB (tools/music_loops): "<module>-order<N>.ogg"
// beside the module holds the section starting at order N, its first pass
// and then the pass that repeats. These calls play those files for the
// shared mixer with the same start-at-order, stop, volume and end-of-song
// behaviour:
//   - a section plays its first pass, then its repeating pass for ever;
//   - with the terminate callbacks set it ends where DUMB sees the song loop;
//   - duh_render scales by the volume and keeps its place at volume 0.
// compat_dumb.cpp decodes them with stb_vorbis as they play.
#pragma once

struct DUH;
struct DUH_SIGRENDERER;
typedef DUH_SIGRENDERER DUMB_IT_SIGRENDERER;

void dumb_register_stdfiles();
// Null unless the loop of the first section is there.
DUH* dumb_load_xm_quick(const char* filename);
void unload_duh(DUH* duh);
// Null when no loop was rendered for `order` (the music stays silent).
DUH_SIGRENDERER* dumb_it_start_at_order(DUH* duh, int n_channels, int startorder);
DUMB_IT_SIGRENDERER* duh_get_it_sigrenderer(DUH_SIGRENDERER* sigrenderer);
int dumb_it_callback_terminate(void* data);
void dumb_it_set_loop_callback(DUMB_IT_SIGRENDERER* sigrenderer, int (*callback)(void* data), void* data);
void dumb_it_set_xm_speed_zero_callback(DUMB_IT_SIGRENDERER* sigrenderer, int (*callback)(void* data),
                                        void* data);
void duh_end_sigrenderer(DUH_SIGRENDERER* sigrenderer);
// 16-bit signed stereo only; `delta` must be 65536 / 44100 (the loops'
// own rate). Returns the frames written: fewer once an unlooped song ended.
long duh_render(DUH_SIGRENDERER* sigrenderer, int bits, int unsign, float volume, float delta,
                long size, void* sptr);
