#!/bin/sh
# package_check.sh BUILD -- makes the Debian package of the build (CPack) in
# a scratch folder, asks lintian about it (nothing but the placeholder
# maintainer address may be named, error or warning), then installs it with
# dpkg into a scratch root of its own and purges it: nothing may be left but
# dpkg's own records.
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package_check: $*" >&2; exit 1; }
cpack -G DEB -B "$tmp/pack" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(find "$tmp/pack" -maxdepth 1 -name 'burrowbop_*.deb')
[ -n "$deb" ] || fail "no package made"
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 || true
grep -E '^[EW]: ' "$tmp/lintian" | grep -vE ': bogus-mail-host(-in-debian-changelog)? ' >"$tmp/named" || true
[ ! -s "$tmp/named" ] || fail "lintian names more than the maintainer address:
$(cat "$tmp/named")"
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
dpkg_here() { dpkg --root="$root" --log=/dev/null --force-not-root --force-depends --force-script-chrootless "$@"; }
dpkg_here -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i failed"; }
[ -x "$root/usr/games/burrowbop" ] || fail "the package puts no program in /usr/games"
[ -f "$root/usr/share/games/burrowbop/data.dat" ] || fail "the package puts no data in /usr/share/games/burrowbop"
[ -f "$root/usr/share/doc/burrowbop/copyright" ] || fail "the package has no copyright file"
dpkg_here --purge burrowbop >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg --purge failed"; }
left=$(find "$root" ! -type d ! -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "left after purge: $left"
left=$(find "$root" -mindepth 1 -type d ! -path "$root/var" ! -path "$root/var/lib" ! -path "$root/var/lib/dpkg*")
[ -z "$left" ] || fail "folders left after purge: $left"
echo "package_check: ok ($(grep -cE '^[EW]: ' "$tmp/lintian") lintian tags, all the placeholder maintainer address)"
