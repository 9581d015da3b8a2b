#!/bin/sh
# install_check.sh BUILD SOURCE -- installs the built game into a scratch
# DESTDIR with another prefix, checks the layout and that the `burrowbop`
# command reaches the program, then uninstalls and expects nothing left.
set -eu
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install_check: $*" >&2; exit 1; }
DESTDIR=$tmp cmake --install "$build" --prefix /opt/bb >/dev/null
root=$tmp/opt/bb
for f in bin/burrowbop share/applications/org.burrowbop.burrowbop.desktop \
         share/metainfo/org.burrowbop.burrowbop.metainfo.xml share/man/man6/burrowbop.6.gz \
         share/icons/hicolor/32x32/apps/burrowbop.png share/icons/hicolor/48x48/apps/burrowbop.png \
         share/icons/hicolor/64x64/apps/burrowbop.png share/icons/hicolor/128x128/apps/burrowbop.png \
         share/icons/hicolor/256x256/apps/burrowbop.png; do
    [ -e "$root/$f" ] || fail "missing $f"
done
game=$(readlink -f "$root/bin/burrowbop")
[ -x "$game" ] || fail "bin/burrowbop does not reach the program"
gamedir=$(dirname "$game")
for f in data.dat burrowbop.png music/burrowbop.xm quib/e1s50.pak; do
    [ -f "$gamedir/$f" ] || fail "the game folder lacks $f"
done
# The game is never run with the player's home (it remembers the level reached there).
mkdir -p "$tmp/home/home" "$tmp/home/state"
HOME=$tmp/home/home XDG_STATE_HOME=$tmp/home/state "$root/bin/burrowbop" --version | grep -q '^burrowbop [0-9]' ||
    fail "--version through the command"
rm -r "$tmp/home"
DESTDIR=$tmp sh "$source/dist/uninstall.sh" "$build" /opt/bb
left=$(find "$tmp" ! -type d)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$gamedir" ] || fail "the game folder is still there"
echo "install_check: ok"
