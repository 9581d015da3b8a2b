// sound_backends.h -- the two parts of the sound that differ between the
// desktop and the browser, each chosen at link time like the window:
//
//   reading Ogg Vorbis   desktop/vorbis_file.cpp (vorbisfile)
//                        web/vorbis_stb.cpp      (stb_vorbis)
//   playing the music    desktop/module_dumb.cpp (the XM module, rendered by DUMB)
//                        web/module_loops.cpp    (each section rendered ahead of
//                                                 time into an Ogg loop)
//
// The mixer (mixer.cpp) and the sample decoding (sample_decode.cpp) call
// these and nothing of the libraries behind them. Plain declarations: the
// web's native test compiles its backends with this header alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

const int kMixRate = 44100;  // what the mixer mixes and the music renders at

// ---- Ogg Vorbis -----------------------------------------------------------------
// Whether the file opens as Ogg Vorbis with at least one channel at 1000 to
// 384000 Hz.
bool vorbisFileOpens(const std::string& path);
// The whole file as interleaved 16-bit samples at its own rate and channel
// count. Decoding stops at the first chunk that takes it past maxFrames
// frames (that chunk is kept), and where a chained stream changes its
// channels or rate. False when the file does not open as above.
bool vorbisFileDecode(const std::string& path, long maxFrames, std::vector<int16_t>* interleaved,
                      int* channels, long* rate);

// ---- Music -------------------------------------------------------------------------
struct Module;        // a loaded song
struct ModulePlayer;  // one playing of it, from a given order

// Null when the file (or what stands for it) cannot be played; damage is
// refused here, before anything could fail while the music plays.
Module* moduleLoad(const std::string& path);
void moduleFree(Module* m);
// A playing from `order`; unlooped, it ends where the song would loop.
// Null when there is nothing to play from that order.
ModulePlayer* moduleStart(Module* m, int order, bool loop);
void moduleStop(ModulePlayer* p);
// Up to `frames` stereo frames at kMixRate into `out`, scaled by volume
// (0..1); at volume 0 the music keeps its place, and the samples may be
// left as they were. Returns the frames written: fewer once an unlooped
// song has ended.
long moduleRender(ModulePlayer* p, float volume, int16_t* out, long frames);
