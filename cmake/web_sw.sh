#!/bin/sh
# web_sw.sh SW_IN SW_OUT FILE... -- the service worker with a stamp of the
# files it keeps written over @BUILD_STAMP@: a hash of all of them, so any
# change to the game is a new worker and a new cache.
set -eu
in=$1 out=$2
shift 2
stamp=$(cat "$@" | sha256sum | cut -c1-16)
sed "s/@BUILD_STAMP@/$stamp/" "$in" > "$out"
