#!/bin/sh
# The game's floors, from the bottom: platform, ground, audio, play, solve, shell.
# A file may include its own floor and the floors below it, never one above;
# only the platform talks to SDL, DUMB, Vorbis, libpng, zlib or the browser.
# Prints every include that breaks this and exits 1; silent and 0 otherwise.
# Usage: check_floors.sh SOURCE_DIR
cd "${1:-.}" || exit 2
floors="platform ground audio play solve shell"
status=0
found=$(mktemp) || exit 2
level_of() {
    i=0
    for f in $floors; do
        [ "$f" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}
for floor in $floors; do
    own=$(level_of "$floor")
    for file in $(find "$floor" -name '*.cpp' -o -name '*.h' | sort); do
        # Quoted includes that name a floor folder.
        grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$file" |
        sed -E 's/^([0-9]+):.*#[[:space:]]*include[[:space:]]+"([a-z_]+)\/.*/\1 \2/' |
        while read -r line to; do
            other=$(level_of "$to")
            if [ "$other" -gt "$own" ]; then
                echo "$file:$line: $floor includes $to, a floor above it"
                echo x >&3
            fi
        done
        if [ "$floor" != platform ]; then
            grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|dumb|vorbis/|png|emscripten|zlib)' "$file" |
            while IFS=: read -r line rest; do
                echo "$file:$line: only the platform may include $rest"
                echo x >&3
            done
        fi
    done
done 3>"$found"
[ -s "$found" ] && status=1
rm -f "$found"
exit $status
