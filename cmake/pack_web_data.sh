#!/bin/sh
# pack_web_data.sh HOST_BUILD WEB_BUILD FILE_PACKAGER -- the game folder as the
# page unpacks it to /game: the desktop build's data with the music as loops
# instead of the module, and the demos; packed by emscripten's file packager
# and gzip-compressed.
set -eu
host=$1 web=$2 packager=$3
rm -rf "$web/obj/game" && mkdir -p "$web/obj/game/music"
cp -r "$host/game/data.dat" "$host/game/sfx" "$host/game/quib" "$host/game/demo" "$web/obj/game/"
"$host/tools/music_loops" "$host/game/music/burrowbop.xm" "$web/obj/game/music"
cd "$web"
NODE_PATH=/usr/share/nodejs python3 "$packager" burrowbop-data.bin --preload obj/game@/game \
  --js-output=burrowbop-data.js --no-node >/dev/null 2>obj/packager.log || { cat obj/packager.log; exit 1; }
gzip -9 -n -c burrowbop-data.bin > burrowbop-data.bin.gz
mv burrowbop-data.bin.gz burrowbop-data.bin
echo "Game data for the page: $(stat -c %s burrowbop-data.bin) bytes compressed"
