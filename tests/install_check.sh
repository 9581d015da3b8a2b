#!/bin/sh
# install_check.sh BUILD SOURCE -- installs the built game into a scratch
# DESTDIR with another prefix, checks the layout (the program in games/, its
# data in share/games/burrowbop/) and that the installed program finds its
# data there, then uninstalls and expects nothing left.
set -eu
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install_check: $*" >&2; exit 1; }
DESTDIR=$tmp cmake --install "$build" --prefix /opt/bb >/dev/null
root=$tmp/opt/bb
data=$root/share/games/burrowbop
for f in games/burrowbop share/applications/org.burrowbop.burrowbop.desktop \
         share/metainfo/org.burrowbop.burrowbop.metainfo.xml share/man/man6/burrowbop.6.gz \
         share/doc/burrowbop/copyright share/doc/burrowbop/changelog.gz \
         share/icons/hicolor/32x32/apps/burrowbop.png share/icons/hicolor/48x48/apps/burrowbop.png \
         share/icons/hicolor/64x64/apps/burrowbop.png share/icons/hicolor/128x128/apps/burrowbop.png \
         share/icons/hicolor/256x256/apps/burrowbop.png; do
    [ -e "$root/$f" ] || fail "missing $f"
done
[ -x "$root/games/burrowbop" ] || fail "games/burrowbop is not a program"
for f in data.dat burrowbop.png sfx/learn1.ogg voices/fr/learn1.ogg music/burrowbop.xm quib/e1s50.pak; do
    [ -f "$data/$f" ] || fail "the data folder lacks $f"
done
[ -z "$(find "$root" -path "$root/lib*")" ] || fail "something went to lib/: $(find "$root" -path "$root/lib*")"
grep -q '^License: Expat' "$root/share/doc/burrowbop/copyright" || fail "the copyright file names no licence"
grep -q '<project_license>MIT</project_license>' "$root/share/metainfo/org.burrowbop.burrowbop.metainfo.xml" ||
    fail "the metainfo does not say MIT"
grep -q '^StartupWMClass=burrowbop$' "$root/share/applications/org.burrowbop.burrowbop.desktop" ||
    fail "the menu entry lacks StartupWMClass"
# The game is never run with the player's home (it remembers the level reached there).
mkdir -p "$tmp/home/home" "$tmp/home/state"
HOME=$tmp/home/home XDG_STATE_HOME=$tmp/home/state "$root/games/burrowbop" --version | grep -q '^burrowbop [0-9]' ||
    fail "--version through the command"
# The installed program looks for its data in share/games/burrowbop: with
# a data.dat there that is no archive it names that file and stops (exit 1).
cp "$data/data.dat" "$tmp/data.dat.kept"
printf 'not an archive' > "$data/data.dat"
status=0
HOME=$tmp/home/home XDG_STATE_HOME=$tmp/home/state SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$root/games/burrowbop" --window 2> "$tmp/said" || status=$?
[ "$status" = 1 ] || fail "the installed program with a broken data.dat exited with $status"
grep -qF "$data/data.dat" "$tmp/said" || fail "the installed program did not look in $data: $(cat "$tmp/said")"
mv "$tmp/data.dat.kept" "$data/data.dat"
rm -r "$tmp/home" "$tmp/said"
DESTDIR=$tmp sh "$source/dist/uninstall.sh" "$build" /opt/bb
left=$(find "$tmp" ! -type d)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$data" ] || fail "the data folder is still there"
echo "install_check: ok"
