#!/bin/sh
# uninstall.sh BUILD PREFIX -- takes away what `cmake --install BUILD --prefix
# PREFIX` put under $DESTDIR: the same install is made into a scratch folder
# to learn its files, then those files (and the game's own folders, once
# empty) are removed. Shared folders such as share/applications stay.
set -eu
build=$1
prefix=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$stage" && find . ! -type d) | while read -r f; do
    rm -f "${DESTDIR:-}${f#.}"
done
(cd "$stage" && find . -depth -type d -path '*burrowbop*') | while read -r d; do
    rmdir "${DESTDIR:-}${d#.}" 2>/dev/null || true
done
# What installs before the CMake rules left behind.
rm -f "${DESTDIR:-}$prefix/share/applications/burrowbop.desktop"
# What installs before the data moved to share/games left behind: the game
# folder in lib/burrowbop and the command in bin/ linking into it.
old="${DESTDIR:-}$prefix/lib/burrowbop"
if [ -f "$old/data.dat" ] && [ -f "$old/burrowbop" ]; then
    rm -rf "$old"
fi
link="${DESTDIR:-}$prefix/bin/burrowbop"
if [ -L "$link" ]; then
    case $(readlink "$link") in
        */lib/burrowbop/burrowbop) rm -f "$link" ;;
    esac
fi
