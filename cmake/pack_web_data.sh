#!/bin/sh
# pack_web_data.sh HOST_BUILD WEB_BUILD FILE_PACKAGER -- the game folder as the
# page unpacks it to /game: the desktop build's data with the music as loops
# instead of the module, and the demos; packed by emscripten's file packager
# and gzip-compressed in two parts.
# burrowbop-data.*: what the title needs. Its data.dat holds only the two
# pictures the title shows (the sprite sheet and the title picture; 3.4 MB
# of the 8.5 to unpack and copy before the first frame), with the cues (opened
# at start-up), the levels and demos (3 KB each compressed) and the first
# music section (the one the title plays).
# burrowbop-more.*: the other pictures, as plain files beside data.dat (the
# game looks there for a picture its archive lacks, and waits for this part
# if it asks before it came), and the other music sections; the page loads it
# once the title shows; and the spoken hints in other languages (voices/).
set -eu
host=$1 web=$2 packager=$3
rm -rf "$web/obj/game" "$web/obj/more" && mkdir -p "$web/obj/game/music" "$web/obj/more/music"
cp -r "$host/game/sfx" "$host/game/quib" "$host/game/demo" "$web/obj/game/"
# The hints in other languages come with the rest: the game takes them at
# the start of a level.
cp -r "$host/game/voices" "$web/obj/more/"
title_pictures="spriteszuns.bmp preszuns.bmp"
rm -rf "$web/obj/pictures" && mkdir -p "$web/obj/pictures"
tar -xf "$host/game/data.dat" -C "$web/obj/pictures"
for picture in $title_pictures; do
    [ -f "$web/obj/pictures/$picture" ] || { echo "pack_web_data.sh: $picture is not in data.dat" >&2; exit 1; }
done
# A plain ustar archive as the desktop's (the same reader reads it), made the
# same way every time: the service worker's stamp changes only with the game.
tar --format=ustar --owner=0 --group=0 --numeric-owner --mtime=@0 \
    -cf "$web/obj/game/data.dat" -C "$web/obj/pictures" $title_pictures
for picture in "$web"/obj/pictures/*; do
    case " $title_pictures " in *" ${picture##*/} "*) ;; *) mv "$picture" "$web/obj/more/" ;; esac
done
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
