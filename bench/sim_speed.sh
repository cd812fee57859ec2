#!/usr/bin/env bash
# The simulator's speed: `stackchef sim` over DAYS days (300 by default) from a fresh account,
# whole process, RUNS times (5 by default); prints days per second min / median / max against
# the goal (at least 22 days a second).
#   bench/sim_speed.sh [RUNS] [DAYS]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
DAYS=${2:-300}
BIN=${BIN:-build/stackchef}
[ -x "$BIN" ] || { echo "build first: make build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rates=()
for i in $(seq 1 "$RUNS"); do
    rm -rf "$work/data"
    start=$(date +%s%N)
    "$BIN" sim --days "$DAYS" --seed 1 --data-dir "$work/data" --csv /dev/null 2> /dev/null
    end=$(date +%s%N)
    rate=$(awk -v d="$DAYS" -v ns="$((end - start))" 'BEGIN {printf "%.2f", d / (ns / 1e9)}')
    rates+=("$rate")
    echo "run $i: $rate days/s"
done
sorted=$(printf '%s\n' "${rates[@]}" | sort -g)
median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "simulator, $DAYS days over $RUNS runs: median $median days/s, min $(echo "$sorted" | head -1), max $(echo "$sorted" | tail -1) (goal >= 22 days/s)"
