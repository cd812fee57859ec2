#!/usr/bin/env bash
# Idle cost: the share of one core the whole game process (its renderer's threads included)
# uses while a screen sits in a window under Xvfb with the software renderer, read from
# /proc/PID/stat over a span after the screen has settled. One line per run, then the
# min / median / max against the goal.
#   bench/idle_cpu.sh CASE [RUNS] [SECONDS]
# CASE: home (the home screen, the rabbit walking), hidden (the home screen's window unmapped),
# pause (a day with its pause popup open: the pause button pressed; the account has played two
# days, so no tutorial opens), day (days played by the bot in attract mode).
set -euo pipefail
cd "$(dirname "$0")/.."
CASE=${1:-home}
RUNS=${2:-5}
SPAN=${3:-20}
SETTLE=${SETTLE:-6}
BIN=${BIN:-build/stackchef}
[ -x "$BIN" ] || { echo "build first: make build" >&2; exit 1; }
for tool in xvfb-run xdotool; do
    command -v $tool > /dev/null || { echo "idle_cpu.sh needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
case "$CASE" in
    home) goal=15; args="" ;;
    hidden) goal=3; args="" ;;
    pause) goal=3; args="--scene GameScreen" ;;
    day) goal=50; args="--autoplay" ;;
    *) echo "unknown case '$CASE' (home, hidden, pause, day)" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
figures=()
for i in $(seq 1 "$RUNS"); do
    rm -rf "$work/data"
    [ "$CASE" = pause ] && "$BIN" sim --days 2 --data-dir "$work/data" --csv /dev/null > /dev/null 2>&1
    pct=$(XDG_CACHE_HOME="$work/cache" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 540x960x24" bash -c '
        bin=$1 data=$2 case=$3 settle=$4 span=$5; shift 5
        "$bin" play --data-dir "$data" --seed 3 "$@" > /dev/null 2>&1 &
        pid=$!
        sleep "$settle"
        win=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
        case "$case" in
            hidden) [ -n "$win" ] && xdotool windowunmap "$win" ;;
            pause) xdotool mousemove 55 25 click 1; sleep 2 ;;
        esac
        sleep 1
        ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
        t0=$(ticks); s0=$(date +%s%N)
        sleep "$span"
        t1=$(ticks); s1=$(date +%s%N)
        kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
        hz=$(getconf CLK_TCK)
        awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((s1 - s0))" "BEGIN {printf \"%.1f\", 100 * t / hz / (ns / 1e9)}"
    ' _ "$BIN" "$work/data" "$CASE" "$SETTLE" "$SPAN" $args)
    figures+=("$pct")
    echo "run $i: ${pct} % of a core"
done
sorted=$(printf '%s\n' "${figures[@]}" | sort -g)
median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "idle CPU, $CASE, ${SPAN} s over $RUNS runs: median ${median} %, min $(echo "$sorted" | head -1) %, max $(echo "$sorted" | tail -1) % of a core (goal <= ${goal} %)"
