#!/bin/sh
# web_index.sh INDEX_IN DATA OUT -- the page with the size of its packed data
# (the loading bar's end) written over @BUNDLE_SIZE@.
set -eu
sed "s/@BUNDLE_SIZE@/$(stat -c %s "$2")/" "$1" > "$3"
