#!/bin/sh
# share_code_seeds.sh LEVELC SOURCE_DIR OUT -- a few share codes, with their
# levels' solutions, as the share_code target's seeds.
set -eu
levelc=$1 src=$2 out=$3
mkdir -p "$out"
for n in 01 07 25 50; do
    "$levelc" --code "$src/levels/level$n.txt" "$src/levels/solutions/level$n.replay" > "$out/level$n.code"
done
