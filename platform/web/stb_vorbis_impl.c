/* stb_vorbis_impl.c -- the one place the web build compiles stb_vorbis's
   decoder (Debian's libstb-dev ships it inside the header). */
#include <stb_vorbis.h> /* Debian libstb-dev: /usr/include/stb */
