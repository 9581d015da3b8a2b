// SDL.h (web build only) -- the browser build has no SDL. The shared platform
// code (picture.cpp, platform_internal.h) keeps its pictures and the frame
// in SDL surfaces and reads BMPs through SDL; this header gives it exactly
// those few calls, for 32-bit ARGB surfaces, implemented in compat_sdl.cpp.
// The include path of the web build puts this folder first; the desktop
// build never sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>  // SDL.h brings the C library's basics with it
#include <cstdlib>
#include <cstring>

typedef uint8_t Uint8;
typedef uint16_t Uint16;
typedef uint32_t Uint32;
typedef int16_t Sint16;
typedef int32_t Sint32;

enum { SDL_PIXELFORMAT_ARGB8888 = 0x16362004 };  // SDL's own value

struct SDL_Surface {
    Uint32 format;  // always SDL_PIXELFORMAT_ARGB8888
    int w, h;
    int pitch;      // bytes per row: w * 4
    void* pixels;
};

// Bytes to read a BMP from.
struct SDL_RWops {
    const uint8_t* data;
    size_t size;
};

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                            Uint32 format);
void SDL_FreeSurface(SDL_Surface* surface);
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size);
// BMP, 24 or 32 bit uncompressed (or 32 bit with bit fields), either row
// order, to an ARGB8888 surface. Null for anything else or anything broken.
// Closes `src` when freesrc is set.
SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc);
// Only ARGB8888 to ARGB8888 (a copy): all SDL_LoadBMP_RW makes.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 format, Uint32 flags);

#define SDL_assert(condition) ((void)0)
