#!/bin/sh
# translations_check.sh SOURCE DIST -- every catalogue of po/LINGUAS is well
# formed (msgfmt -c) and translates every sentence the menu entry and the
# metainfo templates hold and every spoken hint of po/burrowbop.pot (msgcmp);
# the menu entry and metainfo built in DIST carry each of those languages.
set -eu
source=$1
dist=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "translations_check: $*" >&2; exit 1; }
cd "$tmp"
xgettext --from-code=UTF-8 -o templates.pot "$source/dist/org.burrowbop.burrowbop.desktop.in" \
    "$source/dist/org.burrowbop.burrowbop.metainfo.xml.in"
# The template catalogue holds every sentence of the templates.
msgcmp --use-untranslated "$source/po/burrowbop.pot" templates.pot || fail "po/burrowbop.pot lacks a sentence of dist/"
languages=$(sed 's/#.*//' "$source/po/LINGUAS")
[ -n "$languages" ] || fail "po/LINGUAS names no language"
for ll in $languages; do
    po="$source/po/$ll.po"
    [ -f "$po" ] || fail "po/LINGUAS names $ll, but there is no po/$ll.po"
    msgfmt -c -o /dev/null "$po" || fail "po/$ll.po is not a sound catalogue"
    msgcmp "$po" templates.pot || fail "po/$ll.po leaves a sentence of the menu entry or metainfo untranslated"
    msgcmp "$po" "$source/po/burrowbop.pot" || fail "po/$ll.po leaves a sentence untranslated"
    grep -q "^X-Voice: \|^\"X-Voice: " "$po" || fail "po/$ll.po names no espeak-ng voice (X-Voice)"
    grep -q "^Comment\[$ll\]=" "$dist/org.burrowbop.burrowbop.desktop" || fail "the menu entry lacks $ll"
    grep -q "<summary xml:lang=\"$ll\">" "$dist/org.burrowbop.burrowbop.metainfo.xml" || fail "the metainfo lacks $ll"
    grep -q "<lang percentage=\"100\">$ll</lang>" "$dist/org.burrowbop.burrowbop.metainfo.xml" ||
        fail "the metainfo does not list $ll among its languages"
done
echo "translations_check: ok ($languages)"
