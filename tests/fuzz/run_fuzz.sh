#!/usr/bin/env bash
# run_fuzz.sh BUILD_FUZZ SECONDS JOBS [TARGETS] -- runs every fuzz target (or
# those named in TARGETS, space-separated) for SECONDS on top of its corpus,
# JOBS targets at a time, and prints one line per target: runs, speed,
# corpus size, coverage (libFuzzer's cov and ft), and the crashing input if
# one was found.
#
# Corpus folders, in the order libFuzzer is given them (new entries go to
# the first): BUILD_FUZZ/corpus/<t> (kept between runs, never in the source
# tree), BUILD_FUZZ/seeds/<t> (small seeds made by the build, cmake/fuzz.cmake),
# tests/regressions/<t> (inputs that once crashed). Crashing inputs land in
# BUILD_FUZZ/crashes/<t>/: copy them to tests/regressions/<t>/ once fixed.
set -u
cd "$(dirname "$0")/../.."
build=$1 seconds=$2 jobs=${3:-2}
targets=${4:-"archive picture level replay level_source sample module share_code deflate"}

run_one() {
    local t=$1 build=$2 seconds=$3
    mkdir -p "$build/corpus/$t" "$build/crashes/$t"
    local dirs=("$build/corpus/$t" "$build/seeds/$t")
    [ -d "tests/regressions/$t" ] && dirs+=("tests/regressions/$t")
    # Input caps: a little above the biggest seed, so the mutations stay
    # where the reader's branches are (a level file is 900 bytes; the game
    # reads no more of it).
    local maxLen
    case $t in
        archive) maxLen=16384 ;;
        picture|level_source|share_code|deflate) maxLen=4096 ;;
        level) maxLen=1024 ;;
        replay) maxLen=8192 ;;
        sample|module) maxLen=16384 ;;
    esac
    # Limits: a malloc of more than 512 MB or a run of more than 30 s is a
    # finding (a damaged file must not cost either; 30 s leaves room for a
    # busy machine). DUMB's own reader leaks a little on some damaged
    # modules: that leak is not reported (lsan.supp).
    # The bodies' scratch files go to a folder of this run (libFuzzer ends
    # without running atexit handlers, so they cannot clean up after
    # themselves); it is removed afterwards, unless the target failed.
    local scratch="$build/scratch/$t"
    rm -rf "$scratch" && mkdir -p "$scratch"
    TMPDIR="$scratch" ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=1536 -malloc_limit_mb=512 \
        -max_len=$maxLen -print_final_stats=1 -artifact_prefix="$build/crashes/$t/" "${dirs[@]}" \
        >"$build/fuzz_$t.log" 2>&1
    local rc=$?
    echo $rc >"$build/fuzz_$t.rc"
    [ "$rc" = 0 ] && rm -rf "$scratch"
}
export -f run_one
for t in $targets; do rm -f "$build/fuzz_$t.rc"; done
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds"

failed=0
printf '%-13s %10s %8s %6s %5s %6s %7s  %s\n' target runs runs/s corpus new cov ft finding
for t in $targets; do
    log="$build/fuzz_$t.log"
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | tail -1 | grep -o '[0-9]*$')
    speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | tail -1 | grep -o '[0-9]*$')
    corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    new=$(ls "$build/corpus/$t" | wc -l)
    cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -o '[0-9]*$')
    ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | grep -o '[0-9]*$')
    finding=""
    if [ "$(cat "$build/fuzz_$t.rc")" != 0 ]; then
        failed=1
        finding="$(grep -m1 -E 'ERROR: |runtime error|deadly signal|out-of-memory|timeout' "$log" | cut -c1-90)"
        finding="$finding -> $(ls -t "$build/crashes/$t" | head -1) (log: $log)"
    fi
    printf '%-13s %10s %8s %6s %5s %6s %7s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "${corpus:-?}" "$new" \
        "${cov:-?}" "${ft:-?}" "$finding"
done
exit $failed
