#!/usr/bin/env bash
# Cold start: from the moment the process is started to the first drawn frame of the home
# screen, through the real start-up (settings, texts, data, sound, the overlay), in a real
# window under Xvfb. Each run starts from an empty data folder; the picture and sound caches
# stay warm after the first run (pass --cold-cache to empty them before every run).
#   bench/cold_start.sh [RUNS] [--cold-cache]
# SCENE=Startup measures to the first frame of the start-up itself instead.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-7}
COLD_CACHE=${2:-}
SCENE=${SCENE:-HomeScreen}
BIN=${BIN:-build/stackchef}
[ -x "$BIN" ] || { echo "build first: make build" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "cold_start.sh needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=()
for i in $(seq 1 "$RUNS"); do
    rm -rf "$work/data"
    if [ "$COLD_CACHE" = "--cold-cache" ]; then rm -rf "$work/cache"; fi
    out=$(XDG_CACHE_HOME="$work/cache" xvfb-run -a -s "-screen 0 540x960x24" bash -c '
        start=$(date +%s%N)
        line=$("$0" play --data-dir "$1" --report-first-frame-of "$2" --frames 3000 2>/dev/null | grep "first frame of")
        echo "$start $line"' "$BIN" "$work/data" "$SCENE")
    start=${out%% *}
    drawn=$(echo "$out" | sed -n 's/.* drawn at \([0-9]*\) ns.*/\1/p')
    [ -n "$drawn" ] || { echo "run $i: $SCENE was never drawn" >&2; exit 1; }
    ms=$(( (drawn - start) / 1000000 ))
    times+=("$ms")
    echo "run $i: ${ms} ms"
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2))}')
cache=warm; [ "$COLD_CACHE" = "--cold-cache" ] && cache=cold
goal="goal: the first Startup frame <= 500 ms with empty caches; the first HomeScreen frame with empty caches <= 1000 ms after the warm one"
echo "cold start to the first $SCENE frame, $cache picture and sound cache, over $RUNS runs: median ${median} ms, min $(echo "$sorted" | head -1) ms, max $(echo "$sorted" | tail -1) ms ($goal)"
