#!/usr/bin/env bash
# Runs one fuzz target as a test: first every stored input and seed once (an input that once failed must
# keep passing), then a bounded fuzzing run. A new failure is saved into the stored corpus, where it stays
# as a regression input once the fault is mended.
#
# usage: run_fuzz.sh BINARY SECONDS CORPUS WORK DICT [SEED_FOLDER...]
set -euo pipefail
binary=$1 seconds=$2 corpus=$3 work=$4 dict=$5
shift 5
if [ ! -x "$binary" ]; then
    echo "$binary is not built (build the fuzzing build first, see README)" >&2
    exit 1
fi
mkdir -p "$corpus" "$work"
options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$corpus/")
[ -n "$dict" ] && options+=(-dict="$dict")
seeds=()
for s in "$@"; do [ -d "$s" ] && seeds+=("$s"); done

"$binary" "${options[@]}" -runs=0 "$corpus" "${seeds[@]}"
# New inputs go to the work folder in the build tree, not into the sources.
"$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work" "$corpus" "${seeds[@]}"
