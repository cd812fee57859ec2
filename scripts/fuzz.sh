#!/usr/bin/env bash
# Runs a libFuzzer target for a number of inputs in slices and sums up what they did.
#   scripts/fuzz.sh BINARY RUNS SLICES WORKDIR [SEED_DIR...] [-- LIBFUZZER_OPTION...]
# Each slice starts from the corpus the earlier ones grew (WORKDIR/corpus) and a seed of its
# own; a slice that finds a crash leaves the input in WORKDIR/crashes/ and the next slice goes
# on. The last line names the inputs run, the crashes and the peak memory of any slice.
set -uo pipefail

if [ $# -lt 4 ]; then
  echo "usage: scripts/fuzz.sh BINARY RUNS SLICES WORKDIR [SEED_DIR...] [-- OPTION...]" >&2
  exit 2
fi
binary=$1 runs=$2 slices=$3 work=$4
shift 4
seeds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do seeds+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
options=("$@")

name=$(basename "$binary")
mkdir -p "$work/corpus" "$work/crashes" "$work/logs"
per_slice=$(( (runs + slices - 1) / slices ))
executed=0 crashes=0 peak=0
for ((i = 1; i <= slices; i++)); do
  log="$work/logs/slice-$i.log"
  "$binary" -runs="$per_slice" -seed="$i" -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "${options[@]}" "$work/corpus" "${seeds[@]}" > "$log" 2>&1
  code=$?
  done_here=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  executed=$((executed + ${done_here:-0}))
  [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak=$rss
  if [ $code -ne 0 ]; then
    crashes=$((crashes + 1))
    echo "$name: slice $i stopped with code $code (see $log)"
  fi
  echo "$name: slice $i/$slices: ${done_here:-0} inputs, peak ${rss:-?} MB, corpus $(ls "$work/corpus" | wc -l) files"
done
echo "$name: $executed inputs in $slices slices, $crashes crashes, peak memory $peak MB"
[ $crashes -eq 0 ]
