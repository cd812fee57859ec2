#!/usr/bin/env bash
# Runs a libFuzzer target for a number of inputs in slices and sums up what they did.
#   scripts/fuzz.sh BINARY RUNS SLICES JOBS WORKDIR [SEED_DIR...] [-- LIBFUZZER_OPTION...]
# Each slice runs RUNS/SLICES inputs with a seed of its own, from the corpus the slices grow
# together in WORKDIR/corpus (plus the seed folders); JOBS slices run at a time. A slice that
# finds a crash, a hang or an input that takes too much memory leaves that input in
# WORKDIR/crashes/ and the others go on. The last line names the inputs run, the crashes and
# the peak memory of any slice (the fuzzer's whole process: sanitizer, corpus and input).
set -uo pipefail

if [ $# -lt 5 ]; then
  echo "usage: scripts/fuzz.sh BINARY RUNS SLICES JOBS WORKDIR [SEED_DIR...] [-- OPTION...]" >&2
  exit 2
fi
binary=$1 runs=$2 slices=$3 jobs=$4 work=$5
shift 5
seeds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do seeds+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
options=("$@")

name=$(basename "$binary")
mkdir -p "$work/corpus" "$work/crashes" "$work/logs"
per_slice=$(( (runs + slices - 1) / slices ))
start=$(date +%s)

slice() {
  "$binary" -runs="$per_slice" -seed="$1" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$work/crashes/" "${options[@]}" "$work/corpus" "${seeds[@]}" \
    > "$work/logs/slice-$1.log" 2>&1
  echo $? > "$work/logs/slice-$1.code"
}

for ((i = 1; i <= slices; i++)); do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  slice "$i" &
done
wait

executed=0 crashes=0 peak=0
for ((i = 1; i <= slices; i++)); do
  log="$work/logs/slice-$i.log"
  code=$(cat "$work/logs/slice-$i.code" 2>/dev/null || echo 1)
  done_here=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  executed=$((executed + ${done_here:-0}))
  [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak=$rss
  if [ "$code" -ne 0 ]; then
    crashes=$((crashes + 1))
    echo "$name: slice $i stopped with code $code: $(grep -m1 -E 'ERROR|SUMMARY|deadly|out-of-memory|timeout' "$log")"
  fi
  echo "$name: slice $i/$slices: ${done_here:-0} inputs, peak ${rss:-?} MB"
done
echo "$name: $executed inputs in $slices slices, $crashes crashes, peak memory $peak MB," \
  "$(( $(date +%s) - start )) s, corpus $(ls "$work/corpus" | wc -l) files"
[ $crashes -eq 0 ]
