#!/bin/sh
# pack_web_data.sh HOST_BUILD WEB_BUILD FILE_PACKAGER -- the game folder as the
# page unpacks it to /game: the desktop build's data with the music as loops
# instead of the module, and the demos; packed by emscripten's file packager
# and gzip-compressed in two parts. burrowbop-data.*: what the title needs,
# with the first music section (the one the title plays); the cues are opened
# at start-up, and the levels and demos weigh 3 KB each compressed, so they
# stay in it. burrowbop-more.*: the other music sections (1 MB of the 2.3),
# which the page loads once the title shows.
set -eu
host=$1 web=$2 packager=$3
rm -rf "$web/obj/game" "$web/obj/more" && mkdir -p "$web/obj/game/music" "$web/obj/more/music"
cp -r "$host/game/data.dat" "$host/game/sfx" "$host/game/quib" "$host/game/demo" "$web/obj/game/"
"$host/tools/music_loops" "$host/game/music/burrowbop.xm" "$web/obj/game/music"
for f in "$web"/obj/game/music/*.ogg; do
    case $f in *-order0.ogg) ;; *) mv "$f" "$web/obj/more/music/" ;; esac
done
cd "$web"
for part in data:game more:more; do
    name=burrowbop-${part%:*}
    NODE_PATH=/usr/share/nodejs python3 "$packager" "$name.bin" --preload "obj/${part#*:}@/game" \
      --js-output="$name.js" --no-node >/dev/null 2>obj/packager.log || { cat obj/packager.log; exit 1; }
    gzip -9 -n -c "$name.bin" > "$name.bin.gz"
    mv "$name.bin.gz" "$name.bin"
done
echo "Game data for the page: $(stat -c %s burrowbop-data.bin) bytes compressed for the title, $(stat -c %s burrowbop-more.bin) after"
